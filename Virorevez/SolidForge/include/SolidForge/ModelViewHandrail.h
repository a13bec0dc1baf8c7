#pragma once
// The model view of handrails; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewHandrail : public CModelView {
    DECLARE_DYNCREATE(CModelViewHandrail)
public:
    CModelViewHandrail();
    ~CModelViewHandrail() override = default;
};
