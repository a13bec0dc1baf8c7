#pragma once
// The model view of insulation layers (type 712): a band of the layer's
// thickness beside its base line, between its bottom and top elevations,
// trimmed by its related wall's top or bottom where the layer follows it and
// by its own sloped top and bottom.
#include "QuantCore/ModelView.h"

class CModelViewBWC : public CModelView {
    DECLARE_DYNCREATE(CModelViewBWC)
public:
    CModelViewBWC();
    ~CModelViewBWC() override = default;

    // 1 with the band handed over; 0 when a required property is absent,
    // the layer has no height or thickness, or no band can be built.
    int DoGenModelView(AcDbObjectId objectId, int comId, int comType) override;
};
