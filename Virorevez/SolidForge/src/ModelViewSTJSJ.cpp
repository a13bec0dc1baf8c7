/*
 * Releases the view's companions before the base view's solids, also on destruction.
 */
#include "SolidForge/ModelViewSTJSJ.h"

IMPLEMENT_DYNCREATE(CModelViewSTJSJ, CModelView)

CModelViewSTJSJ::CModelViewSTJSJ() = default;

CModelViewSTJSJ::~CModelViewSTJSJ() { CModelViewSTJSJ::ReleaseSolids(); }

void CModelViewSTJSJ::ReleaseSolids()
{
    m_companions.Release();
    CModelView::ReleaseSolids();
}
