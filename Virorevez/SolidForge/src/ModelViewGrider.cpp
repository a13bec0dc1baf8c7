/*
 * Frees a beam view's companion solids and its trash list; the trash can also be cleared alone,
 * leaving the companions in place.
 */
#include "SolidForge/ModelViewGrider.h"

IMPLEMENT_DYNCREATE(CModelViewGrider, CModelView)

CModelViewGrider::CModelViewGrider() { m_trash.reserve(8); }

CModelViewGrider::~CModelViewGrider() { CModelViewGrider::ReleaseSolids(); }

void CModelViewGrider::FreeTrash()
{
    // Taken by reference so that the list's own entry is nulled, not a copy.
    for (AcDbEntity*& solid : m_trash) {
        delete solid;
        solid = nullptr;
    }
    m_trash.clear();
}

void CModelViewGrider::ClearModelViewTrash()
{
    FreeTrash();
    CModelView::ClearModelViewTrash();
}

void CModelViewGrider::ReleaseSolids()
{
    CModeSolidMap::Release(m_companions.Mode1());
    FreeTrash();
    CModeSolidMap::Release(m_companions.OtherModes());
    CModelView::ReleaseSolids();
}
