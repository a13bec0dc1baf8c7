#pragma once
// Top and bottom elevations of foundation beams: the beam between "MostLowBG"
// and "MostHighBG", raised by excavation items, lowered by the last cushion item.

#include "QuantCore/EntityMode.h"

class CEntityModeGrider : public CEntityMode {
    DECLARE_DYNCREATE(CEntityModeGrider)
public:
    CEntityModeGrider() = default;
    ~CEntityModeGrider() override = default;
    int GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom) override;
    // 1 with `straight` 0 when the first segment of "path" bends (|bulge| >
    // 0.03), else 1; 0 without a path.
    virtual int IsStraightPath(CCalEntity* entity, int& straight);
};
