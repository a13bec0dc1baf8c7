#pragma once
// The model view of balconies and awnings; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class CModelViewBal_Awning : public CModelView {
    DECLARE_DYNCREATE(CModelViewBal_Awning)
public:
    CModelViewBal_Awning();
    ~CModelViewBal_Awning() override = default;
};
