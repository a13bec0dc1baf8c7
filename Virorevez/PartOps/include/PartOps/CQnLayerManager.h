#pragma once
// Layer visibility for the time of a command. CQnLayerManager records the
// visible layers when made, changes visibility on request and puts the
// layers back when reset or destroyed. CPreShowLayer shows, for as long as
// it lives, the hidden layers of the listed component types that belong with
// the current component.

#include <map>
#include <string>
#include <vector>

#include "CadGlue/QnCls.h"

class CQnLayerManager {
public:
    CQnLayerManager();
    virtual ~CQnLayerManager();
    CQnLayerManager(const CQnLayerManager&) = delete;
    CQnLayerManager& operator=(const CQnLayerManager&) = delete;

    // The layer names of the component types, in order (the array replaced);
    // 0 for an empty type list.
    static int GetLayerNameByComIds(const std::vector<int>& comTypes, std::vector<std::string>& names);
    // Of the recorded layers, shows those of the types and hides the rest.
    void ShowLayersOnly(const std::vector<int>& comTypes);
    void HideLayerOnly(std::string name);
    void HideLayerOnly(const std::vector<std::string>& names);
    // Flag 1 shows the types' hidden layers, 0 hides their visible ones,
    // remembering each changed layer's state before.
    void LayersOperate(const std::vector<int>& comTypes, int flag);
    // Shows the recorded layers, then puts every changed layer back.
    void Reset();

private:
    std::vector<std::string> m_recorded;
    std::map<std::string, QnCls::cad::CLayerStatus> m_changed;
};

class CPreShowLayer {
public:
    enum EFindMode_T { eCurrentType = 1, eSameFamily = 2, eAllListed = 3 };

    CPreShowLayer() = default;
    ~CPreShowLayer() = default;

    void AppendComType(int comType) { m_comTypes.push_back(comType); }
    // Shows the layers of the mode's types for the current component; 0
    // without a current component.
    int ApplySet(EFindMode_T mode);

protected:
    int ApplySetByComId(EFindMode_T mode, int comType);

private:
    std::vector<int> m_comTypes;
    CQnLayerManager m_layers;
};
