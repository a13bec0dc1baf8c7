#include "SolidForge/ModelViewWall.h"

IMPLEMENT_DYNCREATE(CModelViewWall, CModelView)

CModelViewWall::CModelViewWall() = default;
