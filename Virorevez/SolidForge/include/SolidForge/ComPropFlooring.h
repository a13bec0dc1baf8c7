#pragma once
// Property loader of floor finishes (702): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropFlooring : public CComProp {
    DECLARE_DYNCREATE(CComPropFlooring)
public:
    CComPropFlooring() = default;
    ~CComPropFlooring() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
