/*
 * Lets MFC create CComPropFlooring by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropFlooring.h"

IMPLEMENT_DYNCREATE(CComPropFlooring, CComProp)

CComPropFlooring::CComPropFlooring() = default;
