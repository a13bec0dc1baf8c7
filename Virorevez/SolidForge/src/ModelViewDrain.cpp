#include "SolidForge/ModelViewDrain.h"

#include "Host/AcDbEntity.h"

IMPLEMENT_DYNCREATE(CModelViewDrain, CModelView)

CModelViewDrain::CModelViewDrain() = default;

CModelViewDrain::~CModelViewDrain() { FreeKept(); }

AcDbEntity* CModelViewDrain::GetDrainBodySolid()
{
    if (!m_pDrainBody)
        m_pDrainBody = CreateDrainBodySolid();
    return m_pDrainBody;
}

AcDbEntity* CModelViewDrain::CreateDrainBodySolid() { return nullptr; }

void CModelViewDrain::ReleaseSolids()
{
    FreeKept();
    CModelView::ReleaseSolids();
}

void CModelViewDrain::FreeKept()
{
    delete m_pDrainBody;
    m_pDrainBody = nullptr;
}
