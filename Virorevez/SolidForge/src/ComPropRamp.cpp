/*
 * Lets MFC create CComPropRamp by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropRamp.h"

IMPLEMENT_DYNCREATE(CComPropRamp, CComProp)

CComPropRamp::CComPropRamp() = default;
