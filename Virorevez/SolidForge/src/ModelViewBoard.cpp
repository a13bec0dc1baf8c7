#include "SolidForge/ModelViewBoard.h"

IMPLEMENT_DYNCREATE(CModelViewBoard, CModelView)

CModelViewBoard::CModelViewBoard() = default;
