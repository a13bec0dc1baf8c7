/*
 * Lets MFC create CComPropSunshade_Roofing by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropSunshade_Roofing.h"

IMPLEMENT_DYNCREATE(CComPropSunshade_Roofing, CComProp)

CComPropSunshade_Roofing::CComPropSunshade_Roofing() = default;
