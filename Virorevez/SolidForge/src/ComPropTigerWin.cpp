/*
 * Lets MFC create CComPropTigerWin by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropTigerWin.h"

IMPLEMENT_DYNCREATE(CComPropTigerWin, CComProp)

CComPropTigerWin::CComPropTigerWin() = default;
