#pragma once
// Property loader of column caps (205): the component's parameters, then the
// drawing-side properties of its module; no keys of its own. It opens no timing scope of its own.
#include "QuantCore/ComProp.h"

class CComPropZhuMao : public CComProp {
    DECLARE_DYNCREATE(CComPropZhuMao)
public:
    CComPropZhuMao() = default;
    ~CComPropZhuMao() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
