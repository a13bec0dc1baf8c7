/*
 * Lets MFC create CComPropHandrail by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropHandrail.h"

IMPLEMENT_DYNCREATE(CComPropHandrail, CComProp)

CComPropHandrail::CComPropHandrail() = default;
