// CQnSizeShowCtrl: whether size texts are shown for a component type.
//
// The switch of each type is read once, when the instance is made, from the
// section "ShowSize" of SysData/QnConfig.ini in the installation data folder:
// the key is the type number ("302=0"); a type without a key shows sizes.
// SetShowSize changes the switch for the session (not written back).
#pragma once

#include <map>

class CQnSizeShowCtrl {
public:
    static CQnSizeShowCtrl* Instance();
    static void Release();

    int IsShowSize(int comType) const;
    void SetShowSize(int comType, int show);
    // Reads the settings file again (session changes are dropped).
    void Reload();

private:
    CQnSizeShowCtrl();
    std::map<int, int> m_show;
    static CQnSizeShowCtrl* s_instance;
};
