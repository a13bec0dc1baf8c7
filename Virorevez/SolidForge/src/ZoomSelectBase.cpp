/*
 * Lets MFC create CZoomSelectBase by runtime class, as a CZoomSelect.
 */
#include "SolidForge/ZoomSelectBase.h"

IMPLEMENT_DYNCREATE(CZoomSelectBase, CZoomSelect)

CZoomSelectBase::CZoomSelectBase() = default;
