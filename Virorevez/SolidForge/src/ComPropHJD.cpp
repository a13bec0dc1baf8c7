/*
 * Lets MFC create CComPropHJD by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropHJD.h"

IMPLEMENT_DYNCREATE(CComPropHJD, CComProp)

CComPropHJD::CComPropHJD() = default;
