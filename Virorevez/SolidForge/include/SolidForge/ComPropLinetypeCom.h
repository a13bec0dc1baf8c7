#pragma once
// Property loader of line-type sporadic components (805, 811-814, 816, 817): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropLinetypeCom : public CComProp {
    DECLARE_DYNCREATE(CComPropLinetypeCom)
public:
    CComPropLinetypeCom() = default;
    ~CComPropLinetypeCom() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
