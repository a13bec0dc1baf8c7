#pragma once
// Property loader of entrance steps (806): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropStep : public CComProp {
    DECLARE_DYNCREATE(CComPropStep)
public:
    CComPropStep() = default;
    ~CComPropStep() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
