#pragma once
// QnPoly::GetPolyDirc: which way a closed outline runs. The answer is the
// polyline's normal scaled by the sign of its signed area (arcs included):
// z > 0 for an outline that runs counter-clockwise seen from above, z < 0
// for a clockwise one, the zero vector for an outline without area.
#include "Host/AcGeVector3d.h"

class AcDbPolyline;

namespace QnPoly {

AcGeVector3d GetPolyDirc(const AcDbPolyline* pl);
// The same into `dir`; 0 (dir zero) for null or an outline without area.
int GetPolyDirc(const AcDbPolyline* pl, AcGeVector3d& dir);

}  // namespace QnPoly
