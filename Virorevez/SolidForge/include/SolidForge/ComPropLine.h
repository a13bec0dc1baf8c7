#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropLine : public CComProp {
    DECLARE_DYNCREATE(CComPropLine)
public:
    CComPropLine();
    ~CComPropLine() override = default;
};
