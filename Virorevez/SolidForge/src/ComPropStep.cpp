/*
 * Lets MFC create CComPropStep by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropStep.h"

IMPLEMENT_DYNCREATE(CComPropStep, CComProp)

CComPropStep::CComPropStep() = default;
