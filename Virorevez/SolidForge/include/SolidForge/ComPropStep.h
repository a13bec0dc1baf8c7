#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropStep : public CComProp {
    DECLARE_DYNCREATE(CComPropStep)
public:
    CComPropStep();
    ~CComPropStep() override = default;
};
