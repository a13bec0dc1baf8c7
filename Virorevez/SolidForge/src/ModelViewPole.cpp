#include "SolidForge/ModelViewPole.h"

#include "Host/AcDbEntity.h"
#include "SolidMaker/EntityFactory.h"

IMPLEMENT_DYNCREATE(CModelViewPole, CModelView)

CModelViewPole::CModelViewPole() = default;

CModelViewPole::~CModelViewPole() { FreeKept(); }

AcDbEntity* CModelViewPole::GetPoleSubtractSolid()
{
    AcDbEntity*& slot = CEntityFactory::GetMode() == 1 ? m_pSubtractSolid_Mode1 : m_pSubtractSolid;
    if (!slot)
        slot = CreatePoleSubtractSolid();
    return slot;
}

AcDbEntity* CModelViewPole::CreatePoleSubtractSolid() { return nullptr; }

void CModelViewPole::ReleaseSolids()
{
    FreeKept();
    CModelView::ReleaseSolids();
}

void CModelViewPole::FreeKept()
{
    delete m_pSubtractSolid_Mode1;
    m_pSubtractSolid_Mode1 = nullptr;
    delete m_pSubtractSolid;
    m_pSubtractSolid = nullptr;
}
