#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropBase : public CComProp {
    DECLARE_DYNCREATE(CComPropBase)
public:
    CComPropBase();
    ~CComPropBase() override = default;
};
