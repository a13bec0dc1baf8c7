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
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
    // As the base, then hides the hole.
    void ShowModelViewEntity() override;
    void ReleaseSolids() override;
    // A non-zero flag sets colour index 0 (by block) on every solid.
    virtual void SetModelViewColorByBlock(int flag);

protected:
    // The hole of the last build that reached it (null when none resulted);
    // the arrays own it, the field only says whether there is one.
    AcDbEntity* m_pHoleSolid = nullptr;
};
