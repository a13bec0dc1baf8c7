/*
 * Lets MFC create CModelViewLinetypeCom by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewLinetypeCom.h"

IMPLEMENT_DYNCREATE(CModelViewLinetypeCom, CModelView)

CModelViewLinetypeCom::CModelViewLinetypeCom() = default;
