/*
 * Lets MFC create CComPropStair by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropStair.h"

IMPLEMENT_DYNCREATE(CComPropStair, CComProp)

CComPropStair::CComPropStair() = default;
