/*
 * Lets MFC create CComPropDoor by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropDoor.h"

IMPLEMENT_DYNCREATE(CComPropDoor, CComProp)

CComPropDoor::CComPropDoor() = default;
