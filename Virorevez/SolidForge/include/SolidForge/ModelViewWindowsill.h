#pragma once
// The model view of window sills (type 608): the board's section swept along
// the sill's path at its bottom elevation.
#include "QuantCore/ModelView.h"

class CModelViewWindowsill : public CModelView {
    DECLARE_DYNCREATE(CModelViewWindowsill)
public:
    CModelViewWindowsill();
    ~CModelViewWindowsill() override = default;

    // The section swept along a copy of "PATH" raised by "CTDBG", facing
    // "BEGINDIRC" (the zero vector when absent) at the start. 1 with the
    // solid handed over; 0 without "CTDBG" or "PATH", or when the sweep gives
    // nothing. The bag's path is never changed.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
};
