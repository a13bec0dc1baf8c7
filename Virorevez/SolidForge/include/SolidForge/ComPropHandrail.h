#pragma once
// Property loader of handrails (803): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropHandrail : public CComProp {
    DECLARE_DYNCREATE(CComPropHandrail)
public:
    CComPropHandrail() = default;
    ~CComPropHandrail() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
