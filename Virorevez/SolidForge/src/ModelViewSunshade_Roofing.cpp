/*
 * Lets MFC create CModelViewSunshade_Roofing by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewSunshade_Roofing.h"

IMPLEMENT_DYNCREATE(CModelViewSunshade_Roofing, CModelView)

CModelViewSunshade_Roofing::CModelViewSunshade_Roofing() = default;
