#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropBody : public CComProp {
    DECLARE_DYNCREATE(CComPropBody)
public:
    CComPropBody();
    ~CComPropBody() override = default;
};
