/*
 * Lets MFC create CComPropMetope_Cylinder by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropMetope_Cylinder.h"

IMPLEMENT_DYNCREATE(CComPropMetope_Cylinder, CComProp)

CComPropMetope_Cylinder::CComPropMetope_Cylinder() = default;
