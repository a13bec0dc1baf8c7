#pragma once
// Property loader of window sills (608): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropWindowsill : public CComProp {
    DECLARE_DYNCREATE(CComPropWindowsill)
public:
    CComPropWindowsill() = default;
    ~CComPropWindowsill() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
