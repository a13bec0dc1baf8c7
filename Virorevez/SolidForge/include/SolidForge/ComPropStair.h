#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropStair : public CComProp {
    DECLARE_DYNCREATE(CComPropStair)
public:
    CComPropStair();
    ~CComPropStair() override = default;
};
