#include "SolidForge/ModelViewBoard.h"

IMPLEMENT_DYNCREATE(CModelViewBoard, CModelView)

CModelViewBoard::CModelViewBoard() = default;

AcDbEntity* CModelViewBoard::GetPrismCutByTopFace(double, double, int) { return nullptr; }

AcDbEntity* CModelViewBoard::GetPrismCutBySpiralBoard(double, double, int) { return nullptr; }
