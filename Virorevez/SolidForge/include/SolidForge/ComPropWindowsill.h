#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropWindowsill : public CComProp {
    DECLARE_DYNCREATE(CComPropWindowsill)
public:
    CComPropWindowsill();
    ~CComPropWindowsill() override = default;
};
