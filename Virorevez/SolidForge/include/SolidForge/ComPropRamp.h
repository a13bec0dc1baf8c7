#pragma once
// Property loader of ramps (807): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropRamp : public CComProp {
    DECLARE_DYNCREATE(CComPropRamp)
public:
    CComPropRamp() = default;
    ~CComPropRamp() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
