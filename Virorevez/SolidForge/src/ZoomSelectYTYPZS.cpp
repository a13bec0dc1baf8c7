/*
 * Lets MFC create CZoomSelectYTYPZS by runtime class, as a CZoomSelect.
 */
#include "SolidForge/ZoomSelectYTYPZS.h"

IMPLEMENT_DYNCREATE(CZoomSelectYTYPZS, CZoomSelect)

CZoomSelectYTYPZS::CZoomSelectYTYPZS() = default;
