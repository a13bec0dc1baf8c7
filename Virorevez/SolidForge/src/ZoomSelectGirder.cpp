/*
 * Lets MFC create CZoomSelectGirder by runtime class, as a CZoomSelect.
 */
#include "SolidForge/ZoomSelectGirder.h"

IMPLEMENT_DYNCREATE(CZoomSelectGirder, CZoomSelect)

CZoomSelectGirder::CZoomSelectGirder() = default;
