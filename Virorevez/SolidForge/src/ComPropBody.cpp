/*
 * Lets MFC create CComPropBody by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropBody.h"

IMPLEMENT_DYNCREATE(CComPropBody, CComProp)

CComPropBody::CComPropBody() = default;
