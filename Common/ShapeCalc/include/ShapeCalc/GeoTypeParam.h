// The parametric section record: a type code of the section catalogue, the
// dimensions in the catalogue's order, and the placement of the section's
// own frame in the drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"

class CGeoTypeParam {
public:
  // Section type codes. 6 and 10 are produced and built by nothing; 11 (a
  // regular pentagon) is recognised but has no builder.
  enum GeometricalType : std::int32_t {
    kNoType = 0,
    kRectangle = 1,
    kCircle = 2,
    kTSection = 3,
    kLSection = 4,
    kCircularSegment = 5,
    kUnused6 = 6,
    kCross = 7,
    kZSection = 8,
    kIsoscelesTrapezoid = 9,
    kUnused10 = 10,
    kPentagon = 11,
    kHexagon = 12,
    kOctagon = 13,
    kI1Section = 14,
    kI2Section = 15,
    kFSection = 16,
    kSZCT = 17,
    kZDCSZCT = 18,
  };

  CGeoTypeParam();
  CGeoTypeParam(const CGeoTypeParam&) = default;
  CGeoTypeParam& operator=(const CGeoTypeParam&) = default;
  virtual ~CGeoTypeParam();

  GeometricalType m_type = kNoType;
  std::vector<double> m_dims;
  // 1 when the drawn section is the mirror image of the built one (already
  // part of m_matrix); nothing reads it.
  std::int32_t m_mirrored = 0;
  AcGePoint3d m_basePoint;
  double m_angle = 0.0;
  // Maps the section as built (own frame, standardised) into the drawing.
  AcGeMatrix3d m_matrix;
};
