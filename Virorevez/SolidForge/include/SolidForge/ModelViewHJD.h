#pragma once
// The model view of building-area components (809); it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewHJD : public CModelView {
    DECLARE_DYNCREATE(CModelViewHJD)
public:
    CModelViewHJD();
    ~CModelViewHJD() override = default;
};
