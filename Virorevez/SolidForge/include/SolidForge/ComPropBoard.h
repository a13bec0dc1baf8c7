#pragma once
// Property loader of slabs (401, 402, 404-406): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropBoard : public CComProp {
    DECLARE_DYNCREATE(CComPropBoard)
public:
    CComPropBoard() = default;
    ~CComPropBoard() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
