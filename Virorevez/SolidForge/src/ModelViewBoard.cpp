/*
 * Builds the slab solid on first request and keeps it until ReleaseSolids or destruction; the
 * creation and prism methods here return null.
 */
#include "SolidForge/ModelViewBoard.h"

#include "Host/AcDbEntity.h"

IMPLEMENT_DYNCREATE(CModelViewBoard, CModelView)

CModelViewBoard::CModelViewBoard() = default;

CModelViewBoard::~CModelViewBoard() { CModelViewBoard::ReleaseSolids(); }

AcDbEntity* CModelViewBoard::GetBoardSolid()
{
    // A null result is not remembered, so the next call tries to build again. The view keeps
    // ownership of what it returns.
    if (!m_pBoardSolid)
        m_pBoardSolid = CreateBoardSolid();
    return m_pBoardSolid;
}

AcDbEntity* CModelViewBoard::CreateBoardSolid() { return nullptr; }

void CModelViewBoard::ReleaseSolids()
{
    delete m_pBoardSolid;
    // Cleared so that a later request rebuilds and a second release deletes nothing.
    m_pBoardSolid = nullptr;
    CModelView::ReleaseSolids();
}

AcDbEntity* CModelViewBoard::GetPrismCutByTopFace(double, double, int) { return nullptr; }

AcDbEntity* CModelViewBoard::GetPrismCutBySpiralBoard(double, double, int) { return nullptr; }
