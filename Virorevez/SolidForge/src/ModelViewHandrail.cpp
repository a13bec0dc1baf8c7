/*
 * Lets MFC create CModelViewHandrail by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewHandrail.h"

IMPLEMENT_DYNCREATE(CModelViewHandrail, CModelView)

CModelViewHandrail::CModelViewHandrail() = default;
