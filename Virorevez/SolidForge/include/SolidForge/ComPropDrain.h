#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropDrain : public CComProp {
    DECLARE_DYNCREATE(CComPropDrain)
public:
    CComPropDrain();
    ~CComPropDrain() override = default;
};
