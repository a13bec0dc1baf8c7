#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropFace : public CComProp {
    DECLARE_DYNCREATE(CComPropFace)
public:
    CComPropFace();
    ~CComPropFace() override = default;
};
