/*
 * Lets MFC create CComPropLinetypeCom by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropLinetypeCom.h"

IMPLEMENT_DYNCREATE(CComPropLinetypeCom, CComProp)

CComPropLinetypeCom::CComPropLinetypeCom() = default;
