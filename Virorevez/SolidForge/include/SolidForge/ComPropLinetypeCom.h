#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropLinetypeCom : public CComProp {
    DECLARE_DYNCREATE(CComPropLinetypeCom)
public:
    CComPropLinetypeCom();
    ~CComPropLinetypeCom() override = default;
};
