/*
 * Lets MFC create CModelViewTigerWin by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewTigerWin.h"

IMPLEMENT_DYNCREATE(CModelViewTigerWin, CModelView)

CModelViewTigerWin::CModelViewTigerWin() = default;
