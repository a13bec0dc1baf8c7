/*
 * Lets MFC create CModelViewApron by runtime class, with CModelView as base.
 */
#include "SolidForge/ModelViewApron.h"

IMPLEMENT_DYNCREATE(CModelViewApron, CModelView)

CModelViewApron::CModelViewApron() = default;
