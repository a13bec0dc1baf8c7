#pragma once
// Property loader of balconies and awnings (801, 802): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropBal_Awning : public CComProp {
    DECLARE_DYNCREATE(CComPropBal_Awning)
public:
    CComPropBal_Awning() = default;
    ~CComPropBal_Awning() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
