/*
 * Hands out four wall solids: the wall, its axis solid, the coping and the attached wall. Each
 * getter passes its slot the matching creation method, and those return null here. ReleaseSolids
 * empties the slots, and the destructor goes through it.
 */
#include "SolidForge/ModelViewWall.h"

IMPLEMENT_DYNCREATE(CModelViewWall, CModelView)

CModelViewWall::CModelViewWall() = default;

CModelViewWall::~CModelViewWall() { CModelViewWall::ReleaseSolids(); }

AcDbEntity* CModelViewWall::GetWallSolid()
{
    return m_wallSolid.GetOrBuild([this] { return CreateWallSolid(); });
}

AcDbEntity* CModelViewWall::GetWallAxisSolid()
{
    return m_wallAxisSolid.GetOrBuild([this] { return CreateWallAxisSolid(); });
}

AcDbEntity* CModelViewWall::GetCopingSolid()
{
    return m_copingSolid.GetOrBuild([this] { return CreateCopingSolid(); });
}

AcDbEntity* CModelViewWall::GetAttachedWallSolid()
{
    return m_attachedWallSolid.GetOrBuild([this] { return CreateAttachedWallSolid(); });
}

AcDbEntity* CModelViewWall::CreateWallSolid() { return nullptr; }
AcDbEntity* CModelViewWall::CreateWallAxisSolid() { return nullptr; }
AcDbEntity* CModelViewWall::CreateCopingSolid() { return nullptr; }
AcDbEntity* CModelViewWall::CreateAttachedWallSolid() { return nullptr; }

void CModelViewWall::ReleaseSolids()
{
    // A slot added to the class has to join this list, or ReleaseSolids will pass it by.
    for (CModeSolidSlot* slot : {&m_wallSolid, &m_wallAxisSolid, &m_copingSolid, &m_attachedWallSolid})
        slot->Release();
    CModelView::ReleaseSolids();
}
