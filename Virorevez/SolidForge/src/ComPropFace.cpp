/*
 * Lets MFC create CComPropFace by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropFace.h"

IMPLEMENT_DYNCREATE(CComPropFace, CComProp)

CComPropFace::CComPropFace() = default;
