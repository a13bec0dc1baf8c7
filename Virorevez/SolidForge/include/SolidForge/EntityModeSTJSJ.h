#pragma once
// Top and bottom elevations of pits and sump wells: the deepest well (at least
// 2100 down) less the thickest cushion.

#include "QuantCore/EntityMode.h"

class CEntityModeSTJSJ : public CEntityMode {
    DECLARE_DYNCREATE(CEntityModeSTJSJ)
public:
    CEntityModeSTJSJ() = default;
    ~CEntityModeSTJSJ() override = default;
    int GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom) override;
    // Always 1; `straight` is left as it is.
    virtual int IsStraightPath(CCalEntity* entity, int& straight);
};
