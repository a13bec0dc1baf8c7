/*
 * Lets MFC create CComPropLine by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropLine.h"

IMPLEMENT_DYNCREATE(CComPropLine, CComProp)

CComPropLine::CComPropLine() = default;
