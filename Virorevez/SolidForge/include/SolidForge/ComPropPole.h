#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropPole : public CComProp {
    DECLARE_DYNCREATE(CComPropPole)
public:
    CComPropPole();
    ~CComPropPole() override = default;
};
