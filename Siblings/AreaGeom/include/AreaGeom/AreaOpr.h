// AreaOpr: the borders of drawing objects, in plan.
#pragma once

#include <vector>

#include "AreaGeom/GeBorder.h"

class AcDbCurve;
class AcDbPolyline;

namespace AreaOpr {

// Appends one border per segment of the polyline, in vertex order, the
// closing segment last when it is closed; points are world points, and a
// polyline seen from below (normal z < 0) has its bulges turned to plan.
// A segment between coincident vertices gives a null border (IsNull), so
// that a caller can tell a polyline of no length. 1 when any border was
// appended.
int GetBorderFrom(const AcDbPolyline* poly, std::vector<CGeBorder>& borders);
// A line, arc, circle (two half circles), polyline, or ellipse (as arcs,
// see CQNGeoOpr::ExplodeEllipse, 16 of them for a whole ellipse).
int GetBorderFrom(const AcDbCurve* curve, std::vector<CGeBorder>& borders);
// The same for a drawing object; the borders carry its id (SetAttachObj).
// 0 when it does not open as one of those curves.
int GetBorderFrom(const AcDbObjectId& id, std::vector<CGeBorder>& borders);

}  // namespace AreaOpr
