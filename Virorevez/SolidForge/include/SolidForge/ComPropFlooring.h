#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropFlooring : public CComProp {
    DECLARE_DYNCREATE(CComPropFlooring)
public:
    CComPropFlooring();
    ~CComPropFlooring() override = default;
};
