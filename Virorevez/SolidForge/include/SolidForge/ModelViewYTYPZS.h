#pragma once
// The model view of type-815 plates: the plan outline extruded by the
// thickness, its top at the top elevation.
#include "QuantCore/ModelView.h"

class CModelViewYTYPZS : public CModelView {
    DECLARE_DYNCREATE(CModelViewYTYPZS)
public:
    CModelViewYTYPZS();
    ~CModelViewYTYPZS() override = default;

    // 1 with the plate handed over; 0 when "POLY", "TOPGB" or "hd" is absent
    // or the outline gives no solid.
    int DoGenModelView(AcDbObjectId objectId, int comId, int comType) override;
};
