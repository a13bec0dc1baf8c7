/*
 * Lets MFC create CComPropPole by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropPole.h"

IMPLEMENT_DYNCREATE(CComPropPole, CComProp)

CComPropPole::CComPropPole() = default;
