#pragma once
// The model view of foundations; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewBase : public CModelView {
    DECLARE_DYNCREATE(CModelViewBase)
public:
    CModelViewBase();
    ~CModelViewBase() override = default;
};
