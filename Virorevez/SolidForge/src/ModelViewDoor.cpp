/*
 * Hands out a door's opening solid through a slot that ReleaseSolids and the destructor empty.
 */
#include "SolidForge/ModelViewDoor.h"

IMPLEMENT_DYNCREATE(CModelViewDoor, CModelView)

CModelViewDoor::CModelViewDoor() = default;

CModelViewDoor::~CModelViewDoor() { CModelViewDoor::ReleaseSolids(); }

AcDbEntity* CModelViewDoor::GetOpeningSolid(int comId)
{
    // comId goes to the builder alone; the slot is not given it.
    return m_openingSolid.GetOrBuild([this, comId] { return CreateOpeningSolid(comId); });
}

AcDbEntity* CModelViewDoor::CreateOpeningSolid(int) { return nullptr; }

void CModelViewDoor::ReleaseSolids()
{
    m_openingSolid.Release();
    CModelView::ReleaseSolids();
}
