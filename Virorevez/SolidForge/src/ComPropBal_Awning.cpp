/*
 * Lets MFC create CComPropBal_Awning by runtime class, with CComProp as base.
 */
#include "SolidForge/ComPropBal_Awning.h"

IMPLEMENT_DYNCREATE(CComPropBal_Awning, CComProp)

CComPropBal_Awning::CComPropBal_Awning() = default;
