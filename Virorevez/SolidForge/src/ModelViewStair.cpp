/*
 * Lets MFC create CModelViewStair by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewStair.h"

IMPLEMENT_DYNCREATE(CModelViewStair, CModelView)

CModelViewStair::CModelViewStair() = default;
