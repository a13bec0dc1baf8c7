#pragma once
// The model view of type-815 components; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewYTYPZS : public CModelView {
    DECLARE_DYNCREATE(CModelViewYTYPZS)
public:
    CModelViewYTYPZS();
    ~CModelViewYTYPZS() override = default;
};
