#pragma once
// Top and bottom elevations of slabs, by the slab kind "BANTYPE".

#include "QuantCore/EntityMode.h"

class CEntityModeBoard : public CEntityMode {
    DECLARE_DYNCREATE(CEntityModeBoard)
public:
    CEntityModeBoard() = default;
    ~CEntityModeBoard() override = default;
    int GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom) override;
};
