#pragma once
// Property loader of type 815 sporadic components: the component's parameters, then the
// drawing-side properties of its module; no keys of its own. It opens no timing scope of its own.
#include "QuantCore/ComProp.h"

class CComPropYTYPZS : public CComProp {
    DECLARE_DYNCREATE(CComPropYTYPZS)
public:
    CComPropYTYPZS() = default;
    ~CComPropYTYPZS() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
