#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropOutWin : public CComProp {
    DECLARE_DYNCREATE(CComPropOutWin)
public:
    CComPropOutWin();
    ~CComPropOutWin() override = default;
};
