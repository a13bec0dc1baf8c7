#pragma once
// The model view of pits and sump wells; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewSTJSJ : public CModelView {
    DECLARE_DYNCREATE(CModelViewSTJSJ)
public:
    CModelViewSTJSJ();
    ~CModelViewSTJSJ() override = default;
};
