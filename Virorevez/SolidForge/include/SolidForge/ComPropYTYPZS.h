#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropYTYPZS : public CComProp {
    DECLARE_DYNCREATE(CComPropYTYPZS)
public:
    CComPropYTYPZS();
    ~CComPropYTYPZS() override = default;
};
