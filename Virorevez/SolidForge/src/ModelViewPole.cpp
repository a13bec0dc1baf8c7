/*
 * Hands out a column's solid and its subtraction solid, each through its own slot and its own
 * creation method; the creation methods here return null.
 */
#include "SolidForge/ModelViewPole.h"

IMPLEMENT_DYNCREATE(CModelViewPole, CModelView)

CModelViewPole::CModelViewPole() = default;

// Both slots are emptied through the class's own ReleaseSolids, named explicitly.
CModelViewPole::~CModelViewPole() { CModelViewPole::ReleaseSolids(); }

AcDbEntity* CModelViewPole::GetPoleSolid()
{
    return m_poleSolid.GetOrBuild([this] { return CreatePoleSolid(); });
}

AcDbEntity* CModelViewPole::GetPoleSubtractSolid()
{
    return m_subtractSolid.GetOrBuild([this] { return CreatePoleSubtractSolid(); });
}

AcDbEntity* CModelViewPole::CreatePoleSolid() { return nullptr; }

AcDbEntity* CModelViewPole::CreatePoleSubtractSolid() { return nullptr; }

void CModelViewPole::ReleaseSolids()
{
    m_poleSolid.Release();
    m_subtractSolid.Release();
    CModelView::ReleaseSolids();
}
