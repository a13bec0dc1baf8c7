#pragma once
// The model view of walls. Its body comes with the wall's own builders; here
// the four companion solids the rules ask for, each kept per solid service mode.
#include "QuantCore/ModelView.h"
#include "SolidForge/CompanionSolids.h"

class CModelViewWall : public CModelView {
    DECLARE_DYNCREATE(CModelViewWall)
public:
    CModelViewWall();
    ~CModelViewWall() override;

    // The cached solids of the current mode, built on first use; the view
    // owns them. Null when one cannot be built (the next call tries again).
    AcDbEntity* GetWallSolid();
    AcDbEntity* GetWallAxisSolid();
    AcDbEntity* GetCopingSolid();
    AcDbEntity* GetAttachedWallSolid();

    // Frees the companion solids, then the base's.
    void ReleaseSolids() override;

protected:
    // New solids for the current mode, or null; the base builds none.
    virtual AcDbEntity* CreateWallSolid();
    virtual AcDbEntity* CreateWallAxisSolid();
    virtual AcDbEntity* CreateCopingSolid();
    virtual AcDbEntity* CreateAttachedWallSolid();

private:
    CModeSolidSlot m_wallSolid;
    CModeSolidSlot m_wallAxisSolid;
    CModeSolidSlot m_copingSolid;
    CModeSolidSlot m_attachedWallSolid;
};
