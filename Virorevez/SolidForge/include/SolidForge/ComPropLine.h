#pragma once
// Property loader of line items (902): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropLine : public CComProp {
    DECLARE_DYNCREATE(CComPropLine)
public:
    CComPropLine() = default;
    ~CComPropLine() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
