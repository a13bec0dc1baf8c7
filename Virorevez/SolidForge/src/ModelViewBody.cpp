/*
 * Lets MFC create CModelViewBody by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewBody.h"

IMPLEMENT_DYNCREATE(CModelViewBody, CModelView)

CModelViewBody::CModelViewBody() = default;
