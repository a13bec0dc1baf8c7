/*
 * Lets MFC create CComPropOutWin by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropOutWin.h"

IMPLEMENT_DYNCREATE(CComPropOutWin, CComProp)

CComPropOutWin::CComPropOutWin() = default;
