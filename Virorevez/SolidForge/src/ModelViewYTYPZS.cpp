/*
 * Lets MFC create CModelViewYTYPZS by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewYTYPZS.h"

IMPLEMENT_DYNCREATE(CModelViewYTYPZS, CModelView)

CModelViewYTYPZS::CModelViewYTYPZS() = default;
