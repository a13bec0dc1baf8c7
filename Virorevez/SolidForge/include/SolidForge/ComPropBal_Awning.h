#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropBal_Awning : public CComProp {
    DECLARE_DYNCREATE(CComPropBal_Awning)
public:
    CComPropBal_Awning();
    ~CComPropBal_Awning() override = default;
};
