#pragma once
// The model view of columns: the column body, and the two companion solids
// the rules ask for, each kept per solid service mode.
#include "QuantCore/ModelView.h"
#include "SolidForge/CompanionSolids.h"

class CModelViewPole : public CModelView {
    DECLARE_DYNCREATE(CModelViewPole)
public:
    CModelViewPole();
    ~CModelViewPole() override;

    // The column solid of the current mode, built on first use; the view
    // owns it. Null when it cannot be built (the next call tries again).
    AcDbEntity* GetPoleSolid();
    // The solid that other components deduct for the column, kept the same way.
    AcDbEntity* GetPoleSubtractSolid();

    // The column body from the column builder (with its growth into the
    // walls and strip foundations for kind 20201); 1 when it was handed over.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;
    // Like the base's, but every solid is shown, invisible ones included.
    int GetNeedShowIDArr(std::vector<AcDbEntity*>& out) override;

    // Frees the companion solids, then the base's.
    void ReleaseSolids() override;

protected:
    // New solids for the current mode, or null. The column solid stands on
    // the outdoor design ground on floor 1; the deduction solid is the body
    // with, for kind 20201, its flanges where walls and strip foundations
    // adjoin.
    virtual AcDbEntity* CreatePoleSolid();
    virtual AcDbEntity* CreatePoleSubtractSolid();

private:
    CModeSolidSlot m_poleSolid;
    CModeSolidSlot m_subtractSolid;
};
