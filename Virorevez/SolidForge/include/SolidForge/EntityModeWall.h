#pragma once
// Stand-in elevation mode: answers as the base.
#include "QuantCore/EntityMode.h"

class CEntityModeWall : public CEntityMode {
    DECLARE_DYNCREATE(CEntityModeWall)
public:
    CEntityModeWall();
    ~CEntityModeWall() override = default;
};
