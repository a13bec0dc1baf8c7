#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropSunshade_Roofing : public CComProp {
    DECLARE_DYNCREATE(CComPropSunshade_Roofing)
public:
    CComPropSunshade_Roofing();
    ~CComPropSunshade_Roofing() override = default;
};
