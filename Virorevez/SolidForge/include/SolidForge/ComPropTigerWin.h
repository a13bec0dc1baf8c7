#pragma once
// Property loader of dormer windows (606): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropTigerWin : public CComProp {
    DECLARE_DYNCREATE(CComPropTigerWin)
public:
    CComPropTigerWin() = default;
    ~CComPropTigerWin() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
