#pragma once
// Stand-in elevation mode: answers as the base.
#include "QuantCore/EntityMode.h"

class CEntityModeBoard : public CEntityMode {
    DECLARE_DYNCREATE(CEntityModeBoard)
public:
    CEntityModeBoard();
    ~CEntityModeBoard() override = default;
};
