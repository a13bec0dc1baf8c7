#pragma once
// The model view of columns. Its body solids come with the column's own
// builders; here the two companion solids the rules ask for, each kept per
// solid service mode.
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

    // Frees the companion solids, then the base's.
    void ReleaseSolids() override;

protected:
    // New solids for the current mode, or null; the base builds none.
    virtual AcDbEntity* CreatePoleSolid();
    virtual AcDbEntity* CreatePoleSubtractSolid();

private:
    CModeSolidSlot m_poleSolid;
    CModeSolidSlot m_subtractSolid;
};
