/*
 * Builds the drain body on request and frees the view's four solids on destruction.
 */
#include "SolidForge/ModelViewDrain.h"

#include "Host/AcDbEntity.h"

IMPLEMENT_DYNCREATE(CModelViewDrain, CModelView)

CModelViewDrain::CModelViewDrain() = default;

CModelViewDrain::~CModelViewDrain()
{
    // Pointers to the members are walked, so each member itself is nulled after its delete.
    for (AcDbEntity** slot : {&m_pWTFSolid, &m_pDrainSolid, &m_pDrainSolidInset, &m_pCushionSolid}) {
        delete *slot;
        *slot = nullptr;
    }
}

AcDbEntity* CModelViewDrain::GetDrainBodySolid()
{
    if (!m_pDrainSolid)
        m_pDrainSolid = CreateDrainBodySolid();
    return m_pDrainSolid;
}

AcDbEntity* CModelViewDrain::CreateDrainBodySolid() { return nullptr; }
