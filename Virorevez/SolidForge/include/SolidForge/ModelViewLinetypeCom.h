#pragma once
// The model view of line-type sporadic components; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewLinetypeCom : public CModelView {
    DECLARE_DYNCREATE(CModelViewLinetypeCom)
public:
    CModelViewLinetypeCom();
    ~CModelViewLinetypeCom() override = default;
};
