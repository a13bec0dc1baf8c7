/*
 * Lets MFC create CComPropBoard by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropBoard.h"

IMPLEMENT_DYNCREATE(CComPropBoard, CComProp)

CComPropBoard::CComPropBoard() = default;
