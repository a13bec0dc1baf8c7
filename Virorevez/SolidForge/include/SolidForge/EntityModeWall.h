#pragma once
// Top and bottom elevations of walls: the higher end top and the lower end
// bottom.

#include "QuantCore/EntityMode.h"

class CEntityModeWall : public CEntityMode {
    DECLARE_DYNCREATE(CEntityModeWall)
public:
    CEntityModeWall() = default;
    ~CEntityModeWall() override = default;
    int GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom) override;
};
