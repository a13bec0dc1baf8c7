/*
 * Lets MFC create CModelViewBal_Awning by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewBal_Awning.h"

IMPLEMENT_DYNCREATE(CModelViewBal_Awning, CModelView)

CModelViewBal_Awning::CModelViewBal_Awning() = default;
