// Signed area and orientation of closed outlines, straight or with arcs.
#pragma once

#include <vector>

#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"

class AcDbPolyline;

class CClockWiseJudge {
public:
  CClockWiseJudge() = default;
  virtual ~CClockWiseJudge() = default;

  // Signed area of the implicitly closed polygon, positive counter-clockwise;
  // 0 for fewer than 3 points.
  static double AreaOfPolygon(const AcGePoint2dArray& points);
  static double AreaOfPolygon(const AcGePoint3dArray& points);

  static bool IsConterClock(const AcGePoint2dArray& points);
  static bool IsConterClock(const AcGePoint3dArray& points);
  // With one bulge per vertex; fewer than 2 points or a bulge array of
  // another length count as counter-clockwise.
  static bool IsConterClock(const AcGePoint2dArray& points, const std::vector<double>& bulges);
  // The polyline's vertices in its own coordinates with their bulges,
  // whether it is closed or not.
  static bool IsConterClock(const AcDbPolyline* poly);

  static bool IsClockWise(const AcGePoint2dArray& points);
  static bool IsClockWise(const AcGePoint3dArray& points);
  static bool IsClockWise(const AcGePoint2dArray& points, const std::vector<double>& bulges);
  static bool IsClockWise(const AcDbPolyline* poly);
};
