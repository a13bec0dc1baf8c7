#pragma once
// Property loader of free bodies (904): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropBody : public CComProp {
    DECLARE_DYNCREATE(CComPropBody)
public:
    CComPropBody() = default;
    ~CComPropBody() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
