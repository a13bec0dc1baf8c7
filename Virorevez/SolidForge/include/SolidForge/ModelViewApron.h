#pragma once
// The model view of aprons; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewApron : public CModelView {
    DECLARE_DYNCREATE(CModelViewApron)
public:
    CModelViewApron();
    ~CModelViewApron() override = default;
};
