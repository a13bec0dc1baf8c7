/*
 * Lets MFC create CComPropDrain by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropDrain.h"

IMPLEMENT_DYNCREATE(CComPropDrain, CComProp)

CComPropDrain::CComPropDrain() = default;
