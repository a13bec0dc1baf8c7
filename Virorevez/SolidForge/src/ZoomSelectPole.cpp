#include "SolidForge/ZoomSelectPole.h"

IMPLEMENT_DYNCREATE(CZoomSelectPole, CZoomSelect)

CZoomSelectPole::CZoomSelectPole() = default;
