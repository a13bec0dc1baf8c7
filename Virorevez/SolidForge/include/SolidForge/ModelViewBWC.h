#pragma once
// The model view of insulation layers; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewBWC : public CModelView {
    DECLARE_DYNCREATE(CModelViewBWC)
public:
    CModelViewBWC();
    ~CModelViewBWC() override = default;
};
