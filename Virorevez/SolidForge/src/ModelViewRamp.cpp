/*
 * Lets MFC create CModelViewRamp by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewRamp.h"

IMPLEMENT_DYNCREATE(CModelViewRamp, CModelView)

CModelViewRamp::CModelViewRamp() = default;
