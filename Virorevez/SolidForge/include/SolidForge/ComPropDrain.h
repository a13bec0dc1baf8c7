#pragma once
// Property loader of drain ditches (808): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropDrain : public CComProp {
    DECLARE_DYNCREATE(CComPropDrain)
public:
    CComPropDrain() = default;
    ~CComPropDrain() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
