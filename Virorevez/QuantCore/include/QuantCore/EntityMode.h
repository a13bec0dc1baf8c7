#pragma once
// Elevation modes: the top and bottom elevation of one calculation entity,
// per component type, and the floor's highest top and lowest bottom gathered
// once the floor is initialised (the range is anchored at 0).

#include <unordered_map>

#include "ClassLib/Object.h"

class CCalEntity;

class CEntityMode : public CObject {
    DECLARE_DYNCREATE(CEntityMode)
public:
    CEntityMode() = default;
    ~CEntityMode() override = default;
    // Writes both elevations and answers non-zero when the kind knows them;
    // the base writes nothing and answers 0.
    virtual int GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom);
};

class CEntityModeManager {
public:
    static CEntityModeManager* Instance();
    static void Release();
    virtual ~CEntityModeManager() = default;

    void RegisterEntityMode(int comType, CRuntimeClass* rc);
    // A new object of the type's class (CEntityMode without one); caller owns it.
    CEntityMode* GetEntityMode_Control(int comType);
    // Top and bottom back to 0.
    void ReSetValueInfo();
    // Raises the top and lowers the bottom by the initialised entities of the
    // store and hands the range to the translation service; 1.
    int CalEntityTop_BottomBG();
    void GetEntityMostBG(double& top, double& bottom) const;

private:
    CEntityModeManager() = default;
    static CEntityModeManager* m_instance;
    std::unordered_map<int, CRuntimeClass*> m_map;
    double m_dMaxTop = 0.0;
    double m_dMinBottom = 0.0;
};
