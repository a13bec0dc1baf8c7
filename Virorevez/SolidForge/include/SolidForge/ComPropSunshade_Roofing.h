#pragma once
// Property loader of ceiling and roof finishes (710, 711): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropSunshade_Roofing : public CComProp {
    DECLARE_DYNCREATE(CComPropSunshade_Roofing)
public:
    CComPropSunshade_Roofing() = default;
    ~CComPropSunshade_Roofing() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
