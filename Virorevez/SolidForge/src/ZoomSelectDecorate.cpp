/*
 * Lets MFC create CZoomSelectDecorate by runtime class, as a CZoomSelect.
 */
#include "SolidForge/ZoomSelectDecorate.h"

IMPLEMENT_DYNCREATE(CZoomSelectDecorate, CZoomSelect)

CZoomSelectDecorate::CZoomSelectDecorate() = default;
