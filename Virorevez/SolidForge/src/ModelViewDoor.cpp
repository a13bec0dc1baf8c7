#include "SolidForge/ModelViewDoor.h"

IMPLEMENT_DYNCREATE(CModelViewDoor, CModelView)

CModelViewDoor::CModelViewDoor() = default;
