#include "SolidForge/ZoomSelectYTYPZS.h"

IMPLEMENT_DYNCREATE(CZoomSelectYTYPZS, CZoomSelect)

void CZoomSelectYTYPZS::GetZoomInfo(CCalEntity*, double& margin) { margin = -2.0; }
