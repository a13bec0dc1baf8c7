#pragma once
// The model view of ramps; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewRamp : public CModelView {
    DECLARE_DYNCREATE(CModelViewRamp)
public:
    CModelViewRamp();
    ~CModelViewRamp() override = default;
};
