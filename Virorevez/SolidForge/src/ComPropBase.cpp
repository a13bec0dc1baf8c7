/*
 * Lets MFC create CComPropBase by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropBase.h"

IMPLEMENT_DYNCREATE(CComPropBase, CComProp)

CComPropBase::CComPropBase() = default;
