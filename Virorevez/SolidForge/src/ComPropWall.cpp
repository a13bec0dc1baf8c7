/*
 * Lets MFC create CComPropWall by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropWall.h"

IMPLEMENT_DYNCREATE(CComPropWall, CComProp)

CComPropWall::CComPropWall() = default;
