/*
 * Lets MFC create CComPropWindowsill by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropWindowsill.h"

IMPLEMENT_DYNCREATE(CComPropWindowsill, CComProp)

CComPropWindowsill::CComPropWindowsill() = default;
