#pragma once
// Stand-in elevation mode: answers as the base.
#include "QuantCore/EntityMode.h"

class CEntityModeSTJSJ : public CEntityMode {
    DECLARE_DYNCREATE(CEntityModeSTJSJ)
public:
    CEntityModeSTJSJ();
    ~CEntityModeSTJSJ() override = default;
};
