#pragma once
// Stand-in elevation mode: answers as the base.
#include "QuantCore/EntityMode.h"

class CEntityModeGrider : public CEntityMode {
    DECLARE_DYNCREATE(CEntityModeGrider)
public:
    CEntityModeGrider();
    ~CEntityModeGrider() override = default;
};
