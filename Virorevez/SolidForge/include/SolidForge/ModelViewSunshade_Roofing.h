#pragma once
// The model view of ceiling and roof finishes: a plate 0.03 thick, flat at
// one elevation or under a sloped surface, over the finish's outline, with
// its openings cut out.
#include "QuantCore/ModelView.h"

class CModelViewSunshade_Roofing : public CModelView {
    DECLARE_DYNCREATE(CModelViewSunshade_Roofing)
public:
    CModelViewSunshade_Roofing();
    ~CModelViewSunshade_Roofing() override = default;

    // Builds the plate, cuts the openings and hands it over: 1, or 0 when
    // nothing was built.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
};
