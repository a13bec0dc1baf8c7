#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropHandrail : public CComProp {
    DECLARE_DYNCREATE(CComPropHandrail)
public:
    CComPropHandrail();
    ~CComPropHandrail() override = default;
};
