/*
 * Lets MFC create CModelViewWindowsill by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewWindowsill.h"

IMPLEMENT_DYNCREATE(CModelViewWindowsill, CModelView)

CModelViewWindowsill::CModelViewWindowsill() = default;
