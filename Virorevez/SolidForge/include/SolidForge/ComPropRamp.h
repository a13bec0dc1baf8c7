#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropRamp : public CComProp {
    DECLARE_DYNCREATE(CComPropRamp)
public:
    CComPropRamp();
    ~CComPropRamp() override = default;
};
