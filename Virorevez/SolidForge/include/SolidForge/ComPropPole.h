#pragma once
// Property loader of columns (201-204): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropPole : public CComProp {
    DECLARE_DYNCREATE(CComPropPole)
public:
    CComPropPole() = default;
    ~CComPropPole() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
