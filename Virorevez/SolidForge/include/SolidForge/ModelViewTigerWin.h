#pragma once
// The model view of dormer windows (type 606): the dormer's bodies on the
// roof, and last the hole it opens in the roof, which the display never
// shows and the dormer rules leave out.
#include "QuantCore/ModelView.h"

class CModelViewTigerWin : public CModelView {
    DECLARE_DYNCREATE(CModelViewTigerWin)
public:
    CModelViewTigerWin();
    ~CModelViewTigerWin() override = default;

    // Bodies from the dormer builder at "PTBASE" moved 0.2 along the roof
    // normal "DIRECTION", then the hole through the roof of thickness "BH".
    // 1 with the hole handed over; 0 without one of the three before
    // anything is built, or without a hole after the bodies were handed.
    // Without a hole an empty slot ends the bodies, so the rules that take
    // every solid but the last still take every body.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
    // As the base, then hides each mode's hole, found by identity.
    void ShowModelViewEntity() override;
    // As the base; a hole taken or deleted with its array is forgotten.
    int GetNeedShowIDArr(std::vector<AcDbEntity*>& out) override;
    // As the base, and both holes are forgotten.
    void ReleaseSolids() override;
    // A non-zero flag sets colour index 0 (by block) on every solid.
    virtual void SetModelViewColorByBlock(int flag);

protected:
    // The hole of each mode's last build (null when none resulted), as the
    // arrays hold it: the arrays own it, the fields only say which it is.
    AcDbEntity* m_pHoleSolid_Mode1 = nullptr;
    AcDbEntity* m_pHoleSolid = nullptr;
};
