#include "SolidForge/ModelViewDrain.h"

IMPLEMENT_DYNCREATE(CModelViewDrain, CModelView)

CModelViewDrain::CModelViewDrain() = default;
