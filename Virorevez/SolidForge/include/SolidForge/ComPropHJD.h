#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropHJD : public CComProp {
    DECLARE_DYNCREATE(CComPropHJD)
public:
    CComPropHJD();
    ~CComPropHJD() override = default;
};
