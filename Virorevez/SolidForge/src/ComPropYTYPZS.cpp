/*
 * Lets MFC create CComPropYTYPZS by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropYTYPZS.h"

IMPLEMENT_DYNCREATE(CComPropYTYPZS, CComProp)

CComPropYTYPZS::CComPropYTYPZS() = default;
