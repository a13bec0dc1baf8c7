#pragma once
// Property loader of bay windows (604, 605): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropOutWin : public CComProp {
    DECLARE_DYNCREATE(CComPropOutWin)
public:
    CComPropOutWin() = default;
    ~CComPropOutWin() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
