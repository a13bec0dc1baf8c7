// Centroids of point polygons and of polylines' vertices.
#pragma once

#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"

class AcDbPolyline;

class CBarycenter {
public:
  // False, output untouched, for fewer than 3 points or a polygon without
  // area.
  static bool GetBarycenter(const AcGePoint2dArray& points, AcGePoint2d& center);
  // On X and Y; the output becomes (cx, cy, 0).
  static bool GetBarycenter(const AcGePoint3dArray& points, AcGePoint3d& center);
  // False for an open polyline or one of fewer than 2 vertices; 2 vertices
  // give their midpoint; arcs count as their chords.
  static bool GetBarycenter(const AcDbPolyline& poly, AcGePoint2d& center);
  // Writes X and Y; Z stays as the caller set it.
  static bool GetBarycenter(const AcDbPolyline& poly, AcGePoint3d& center);

private:
  CBarycenter() = default;
  ~CBarycenter() = default;
};
