#pragma once
// Top and bottom elevations of foundations: the body around "d_jdbg", raised by
// excavation items, lowered by the first cushion item.

#include "QuantCore/EntityMode.h"

class CEntityModeBase : public CEntityMode {
    DECLARE_DYNCREATE(CEntityModeBase)
public:
    CEntityModeBase() = default;
    ~CEntityModeBase() override = default;
    int GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom) override;
};
