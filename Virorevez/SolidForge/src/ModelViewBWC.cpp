/*
 * Lets MFC create CModelViewBWC by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewBWC.h"

IMPLEMENT_DYNCREATE(CModelViewBWC, CModelView)

CModelViewBWC::CModelViewBWC() = default;
