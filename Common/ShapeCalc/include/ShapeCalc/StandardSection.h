// The normal form of a closed section: counter-clockwise, starting at its
// left-most (then lowest) vertex. Coordinates are not changed.
#pragma once

#include <vector>

#include "Host/AcGePoint2d.h"

class AcDbPolyline;

class CStandardSection {
public:
  CStandardSection() = default;
  virtual ~CStandardSection() = default;

  // Outputs written only when the input passes its checks (at least 2
  // points, one bulge per point).
  static bool Standardization(const AcGePoint2dArray& points, const std::vector<double>& bulges,
                              AcGePoint2dArray& outPoints, std::vector<double>& outBulges);
  static bool Standardization(AcGePoint2dArray& points, std::vector<double>& bulges);
  static bool Standardization(const AcGePoint2dArray& points, AcGePoint2dArray& outPoints);
  static bool Standardization(AcGePoint2dArray& points);
  // False, target untouched, for an open source or one of fewer than 2
  // vertices; source and target may be the same polyline.
  static bool Standardization(const AcDbPolyline& source, AcDbPolyline& target);
  static bool Standardization(AcDbPolyline& poly);
};
