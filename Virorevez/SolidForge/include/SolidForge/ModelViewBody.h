#pragma once
// The model view of free bodies; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewBody : public CModelView {
    DECLARE_DYNCREATE(CModelViewBody)
public:
    CModelViewBody();
    ~CModelViewBody() override = default;
};
