/*
 * Lets MFC create CComPropSTJSJ by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropSTJSJ.h"

IMPLEMENT_DYNCREATE(CComPropSTJSJ, CComProp)

CComPropSTJSJ::CComPropSTJSJ() = default;
