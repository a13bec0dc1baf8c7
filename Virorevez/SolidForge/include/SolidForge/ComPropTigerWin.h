#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropTigerWin : public CComProp {
    DECLARE_DYNCREATE(CComPropTigerWin)
public:
    CComPropTigerWin();
    ~CComPropTigerWin() override = default;
};
