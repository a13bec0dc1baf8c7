#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropMetope_Cylinder : public CComProp {
    DECLARE_DYNCREATE(CComPropMetope_Cylinder)
public:
    CComPropMetope_Cylinder();
    ~CComPropMetope_Cylinder() override = default;
};
