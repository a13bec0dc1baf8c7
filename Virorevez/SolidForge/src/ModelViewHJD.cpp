/*
 * Lets MFC create CModelViewHJD by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewHJD.h"

IMPLEMENT_DYNCREATE(CModelViewHJD, CModelView)

CModelViewHJD::CModelViewHJD() = default;
