#pragma once
// Property loader of type 809 sporadic components: the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropHJD : public CComProp {
    DECLARE_DYNCREATE(CComPropHJD)
public:
    CComPropHJD() = default;
    ~CComPropHJD() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
