#pragma once
// Property loader of face items (903): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropFace : public CComProp {
    DECLARE_DYNCREATE(CComPropFace)
public:
    CComPropFace() = default;
    ~CComPropFace() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
