#pragma once
// The model view of walls (types 302 to 309): the wall body, its outline
// extruded between bottom and top (along the slant of a slanted wall), trimmed
// by its top and bottom planes, with the neighbouring openings taken out; and
// the four companion solids the rules ask for, each kept per solid service mode.
#include "QuantCore/ModelView.h"
#include "SolidForge/CompanionSolids.h"

class CModelViewWall : public CModelView {
    DECLARE_DYNCREATE(CModelViewWall)
public:
    CModelViewWall();
    ~CModelViewWall() override;

    // Builds the wall body and hands it over: 1, or 0 when none was made.
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;

    // The cached solids of the current mode, built on first use; the view
    // owns them. Null when one cannot be built (the next call tries again).
    AcDbEntity* GetWallSolid();
    AcDbEntity* GetWallAxisSolid();
    AcDbEntity* GetCopingSolid();
    AcDbEntity* GetAttachedWallSolid();

    // Frees the companion solids, then the base's.
    void ReleaseSolids() override;

protected:
    // New solids for the current mode, or null: the plain upright body, the
    // body on the centre line (0.12 wider than the wall, untrimmed), the
    // coping on the top and the attached wall along the wall.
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
