#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropApron : public CComProp {
    DECLARE_DYNCREATE(CComPropApron)
public:
    CComPropApron();
    ~CComPropApron() override = default;
};
