#pragma once
// Property loader of doors, windows, openings and niches (601-603, 607): the component's parameters, then the
// drawing-side properties of its module; no keys of its own.
#include "QuantCore/ComProp.h"

class CComPropDoor : public CComProp {
    DECLARE_DYNCREATE(CComPropDoor)
public:
    CComPropDoor() = default;
    ~CComPropDoor() override = default;

    void InitProp(const AcDbObjectId& id, int comId, int comType) override;
};
