#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropWall : public CComProp {
    DECLARE_DYNCREATE(CComPropWall)
public:
    CComPropWall();
    ~CComPropWall() override = default;
};
