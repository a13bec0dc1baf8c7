/*
 * Lets MFC create CModelViewBase by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewBase.h"

IMPLEMENT_DYNCREATE(CModelViewBase, CModelView)

CModelViewBase::CModelViewBase() = default;
