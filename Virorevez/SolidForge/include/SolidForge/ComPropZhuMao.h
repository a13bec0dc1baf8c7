#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropZhuMao : public CComProp {
    DECLARE_DYNCREATE(CComPropZhuMao)
public:
    CComPropZhuMao();
    ~CComPropZhuMao() override = default;
};
