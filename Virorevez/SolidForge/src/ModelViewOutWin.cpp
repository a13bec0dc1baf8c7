/*
 * Lets MFC create CModelViewOutWin by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewOutWin.h"

IMPLEMENT_DYNCREATE(CModelViewOutWin, CModelView)

CModelViewOutWin::CModelViewOutWin() = default;
