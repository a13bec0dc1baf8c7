#pragma once
// The model view of ramps: the ramp solid from its shape parameters, placed
// at the component's base point and bottom elevation.
#include "QuantCore/ModelView.h"

class CModelViewRamp : public CModelView {
    DECLARE_DYNCREATE(CModelViewRamp)
public:
    CModelViewRamp();
    ~CModelViewRamp() override = default;

    // As the step view's build, with the ramp builder.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
};
