#include "SolidForge/ModelViewPole.h"

IMPLEMENT_DYNCREATE(CModelViewPole, CModelView)

CModelViewPole::CModelViewPole() = default;
