/*
 * Lets MFC create CZoomSelectWall by runtime class, as a CZoomSelect.
 */
#include "SolidForge/ZoomSelectWall.h"

IMPLEMENT_DYNCREATE(CZoomSelectWall, CZoomSelect)

CZoomSelectWall::CZoomSelectWall() = default;
