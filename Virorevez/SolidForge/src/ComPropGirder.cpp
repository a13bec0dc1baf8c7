#include "SolidForge/ComPropGirder.h"

IMPLEMENT_DYNCREATE(CComPropGirder, CComProp)

CComPropGirder::CComPropGirder() = default;
