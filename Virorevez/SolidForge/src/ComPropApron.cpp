/*
 * Lets MFC create CComPropApron by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropApron.h"

IMPLEMENT_DYNCREATE(CComPropApron, CComProp)

CComPropApron::CComPropApron() = default;
