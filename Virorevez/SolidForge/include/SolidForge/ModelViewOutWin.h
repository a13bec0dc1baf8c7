#pragma once
// The model view of bay windows (type 604) and corner bay windows (605):
// the window's bodies, lifted to its bottom elevation, and last the hole it
// opens in its wall, which the display never shows.
#include "QuantCore/ModelView.h"

class CModelViewOutWin : public CModelView {
    DECLARE_DYNCREATE(CModelViewOutWin)
public:
    CModelViewOutWin();
    ~CModelViewOutWin() override = default;

    // Bodies from the window builders towards the wall (-"DIRECTION"), then
    // the hole: "PLYPCHOLE" extruded by the record's H1. 1 with the hole
    // handed over; 0 without "PTBASE", "DIRECTION" or "BOTTOMBG" (and, for a
    // corner window, its sizes and angle) before anything is built, or
    // without a hole after the bodies were handed over. Without a hole an
    // empty slot ends the bodies, so the last solid is always the hole's.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
    // As the base, then hides each mode's hole, found by identity.
    void ShowModelViewEntity() override;
    // As the base; a hole taken or deleted with its array is forgotten.
    int GetNeedShowIDArr(std::vector<AcDbEntity*>& out) override;
    // As the base, and both holes are forgotten.
    void ReleaseSolids() override;
    // A non-zero flag sets colour index 0 (by block) on every solid.
    virtual void SetModelViewColorByBlock(int flag);
    // The hole the current mode's build opens in the wall, or null: what a
    // finish loses to the window under the opening deductions.
    AcDbEntity* GetHoleSolid();

protected:
    // The hole of each mode's last build (null when none resulted), as the
    // arrays hold it: the arrays own it, the fields only say which it is.
    AcDbEntity* m_pHoleSolid_Mode1 = nullptr;
    AcDbEntity* m_pHoleSolid = nullptr;
};
