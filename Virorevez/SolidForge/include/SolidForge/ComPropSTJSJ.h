#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropSTJSJ : public CComProp {
    DECLARE_DYNCREATE(CComPropSTJSJ)
public:
    CComPropSTJSJ();
    ~CComPropSTJSJ() override = default;
};
