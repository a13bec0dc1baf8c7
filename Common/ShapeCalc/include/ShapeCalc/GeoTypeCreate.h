// Builds the outline of a section record as a closed polyline.
#pragma once

#include <vector>

#include "Host/AcGePoint3d.h"
#include "ShapeCalc/GeoTypeParam.h"

class AcDbPolyline;

class CGeoTypeCreate {
public:
  // The outline in the section's own frame, standardised; the caller passes
  // an empty polyline (the vertices go in front of any it has). False, the
  // polyline untouched, for an unknown type, a wrong number of sizes or a
  // size that is not above 0 (an I2's haunches may be 0).
  static bool CreateOriginalGeo(AcDbPolyline& poly, const CGeoTypeParam& param);
  // The same as points (Z = 0) and bulges; both arrays untouched on failure.
  static bool CreateOriginalGeo(AcGePoint3dArray& points, std::vector<double>& bulges, const CGeoTypeParam& param);
  // The outline placed by the record's matrix; replaces the polyline's
  // vertices on success, leaves it untouched on failure.
  static bool CreateFromGeoParam(AcDbPolyline& poly, const CGeoTypeParam& param);

private:
  CGeoTypeCreate() = default;
  virtual ~CGeoTypeCreate() = default;

  using Dims = std::vector<double>;
  static bool CreateRectange(AcDbPolyline& poly, const Dims& dims);
  static bool CreateCircle(AcDbPolyline& poly, const Dims& dims);
  static bool CreateT(AcDbPolyline& poly, const Dims& dims);
  static bool CreateL(AcDbPolyline& poly, const Dims& dims);
  static bool CreateSemiCircle(AcDbPolyline& poly, const Dims& dims);
  static bool CreateCross(AcDbPolyline& poly, const Dims& dims);
  static bool CreateZ(AcDbPolyline& poly, const Dims& dims);
  static bool CreateIsoscelesTrapezoidParam(AcDbPolyline& poly, const Dims& dims);
  static bool CreateEvenPolygon(AcDbPolyline& poly, const Dims& dims, int sides);
  static bool CreateI1Param(AcDbPolyline& poly, const Dims& dims);
  static bool CreateI2Param(AcDbPolyline& poly, const Dims& dims);
  static bool CreateFParam(AcDbPolyline& poly, const Dims& dims);
  static bool CreateSzctzjbParam(AcDbPolyline& poly, const Dims& dims);
  static bool CreateZdcszctParam(AcDbPolyline& poly, const Dims& dims);
};
