#pragma once
// The model view of entrance steps; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewStep : public CModelView {
    DECLARE_DYNCREATE(CModelViewStep)
public:
    CModelViewStep();
    ~CModelViewStep() override = default;
};
