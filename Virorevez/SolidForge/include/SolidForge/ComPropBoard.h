#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropBoard : public CComProp {
    DECLARE_DYNCREATE(CComPropBoard)
public:
    CComPropBoard();
    ~CComPropBoard() override = default;
};
