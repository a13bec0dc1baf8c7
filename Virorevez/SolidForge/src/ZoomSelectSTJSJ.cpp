/*
 * Lets MFC create CZoomSelectSTJSJ by runtime class, as a CZoomSelect.
 */
#include "SolidForge/ZoomSelectSTJSJ.h"

IMPLEMENT_DYNCREATE(CZoomSelectSTJSJ, CZoomSelect)

CZoomSelectSTJSJ::CZoomSelectSTJSJ() = default;
