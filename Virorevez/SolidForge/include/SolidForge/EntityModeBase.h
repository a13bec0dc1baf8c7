#pragma once
// Stand-in elevation mode: answers as the base.
#include "QuantCore/EntityMode.h"

class CEntityModeBase : public CEntityMode {
    DECLARE_DYNCREATE(CEntityModeBase)
public:
    CEntityModeBase();
    ~CEntityModeBase() override = default;
};
