#include "SolidForge/ModelViewGrider.h"

IMPLEMENT_DYNCREATE(CModelViewGrider, CModelView)

CModelViewGrider::CModelViewGrider() = default;
