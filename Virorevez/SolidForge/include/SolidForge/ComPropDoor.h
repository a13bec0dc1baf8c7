#pragma once
// Stand-in property loader: loads as the base bag.
#include "QuantCore/ComProp.h"

class CComPropDoor : public CComProp {
    DECLARE_DYNCREATE(CComPropDoor)
public:
    CComPropDoor();
    ~CComPropDoor() override = default;
};
