#include "SolidForge/ModelViewSTJSJ.h"

IMPLEMENT_DYNCREATE(CModelViewSTJSJ, CModelView)

CModelViewSTJSJ::CModelViewSTJSJ() = default;
