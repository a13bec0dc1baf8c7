#pragma once
// The model view of ceiling and roof finishes; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewSunshade_Roofing : public CModelView {
    DECLARE_DYNCREATE(CModelViewSunshade_Roofing)
public:
    CModelViewSunshade_Roofing();
    ~CModelViewSunshade_Roofing() override = default;
};
