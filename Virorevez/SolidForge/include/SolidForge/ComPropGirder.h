#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropGirder : public CComProp {
    DECLARE_DYNCREATE(CComPropGirder)
public:
    CComPropGirder();
    ~CComPropGirder() override = default;
};
