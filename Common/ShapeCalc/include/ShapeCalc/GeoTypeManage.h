// Recognition: whether a closed outline is a section of the catalogue and,
// when it is, its record (type, dimensions in the catalogue's order,
// placement). A failed call leaves the record as it was.
#pragma once

#include <vector>

#include "Host/AcGeCircArc2d.h"
#include "Host/AcGeLineSeg2d.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "ShapeCalc/GeoTypeParam.h"

class AcDbPolyline;
class AcGeLinearEnt2d;

class CGeoTypeManage {
public:
  static bool GetGeoParam(CGeoTypeParam& param, const AcDbPolyline& poly);
  static bool GetGeoParam(CGeoTypeParam& param, const AcGePoint2dArray& points);
  static bool GetGeoParam(CGeoTypeParam& param, const AcGePoint3dArray& points);
  static bool GetGeoParam(CGeoTypeParam& param, const AcGePoint2dArray& points, const std::vector<double>& bulges);
  static bool GetGeoParam(CGeoTypeParam& param, const AcGePoint3dArray& points, const std::vector<double>& bulges);

  // The code GetGeoParam writes into a fresh record, 0 when it fails.
  static CGeoTypeParam::GeometricalType GetGeoType(const AcDbPolyline& poly);
  static CGeoTypeParam::GeometricalType GetGeoType(const AcGePoint2dArray& points);
  static CGeoTypeParam::GeometricalType GetGeoType(const AcGePoint3dArray& points);
  static CGeoTypeParam::GeometricalType GetGeoType(const AcGePoint2dArray& points, const std::vector<double>& bulges);
  static CGeoTypeParam::GeometricalType GetGeoType(const AcGePoint3dArray& points, const std::vector<double>& bulges);

private:
  CGeoTypeManage() {}
  ~CGeoTypeManage() {}

  using Sides = std::vector<AcGeLineSeg2d>;

  // Zero test of bulges; the least tolerance of the regularity test's corner
  // angles.
  static const double s_maxZero;
  // Equality of sides, sums of sides and vector sums, in drawing units.
  static const double s_LenTol;

  static void Trans2d(const AcGePoint3dArray& from, AcGePoint2dArray& to);
  static bool IsAllZero(const std::vector<double>& values);
  static bool IsAllPerpendicular(const Sides& sides);
  static bool IsPolygon(const AcGePoint2dArray& points);
  static bool IsParallelTo(const AcGeLinearEnt2d& a, const AcGeLinearEnt2d& b);
  static bool IsPerpendicularTo(const AcGeLinearEnt2d& a, const AcGeLinearEnt2d& b);
  static int GetValidVal(int a, int n);
  static void Swap(double& a, double& b);
  static bool IsIn(const AcGeLineSeg2d& a, const AcGeLineSeg2d& b, const AcGeLineSeg2d& c);
  // The record's matrix from its mirror flag, angle and base point.
  static void SetMatrix(CGeoTypeParam& param);
  // Writes the base point's X and Y, the angle and the mirror flag, then the
  // matrix.
  static void SetPlacement(CGeoTypeParam& param, const AcGePoint2d& base, double angle, int mirrored);
  // Whether the record rebuilds onto the drawn outline, corner for corner.
  static bool IsRebuildOn(const CGeoTypeParam& param, const Sides& sides);

  static bool GetCircArcParam(CGeoTypeParam& param, const AcGePoint2dArray& points, const std::vector<double>& bulges);
  static void CreateSemiCircle(CGeoTypeParam& param, const AcGeCircArc2d& arc);

  static bool CreateRectangeParam(CGeoTypeParam& param, const Sides& sides);
  static bool CreateIsoscelesTrapezoidParam(CGeoTypeParam& param, const Sides& sides);
  static bool CreateOrthogonalTrapezoidParam(CGeoTypeParam& param, const Sides& sides);
  static bool CreateEvenPolygonParam(CGeoTypeParam& param, const Sides& sides, int n);
  static bool CreateLParam(CGeoTypeParam& param, const Sides& sides);
  static bool CreateTParam(CGeoTypeParam& param, const Sides& sides);
  static bool CreateZParam(CGeoTypeParam& param, const Sides& sides);
  static bool CreateFParam(CGeoTypeParam& param, const Sides& sides);
  static bool CreateCrossParam(CGeoTypeParam& param, const Sides& sides);
  static bool CreateI1Param(CGeoTypeParam& param, const Sides& sides);
  static bool CreateI2Param(CGeoTypeParam& param, const Sides& sides);
  static bool CreateSZCTParam(CGeoTypeParam& param, const Sides& sides);
  // One reading of the sloped six-sided section with side k as an end face.
  static bool MeasureSZCT(CGeoTypeParam& param, const Sides& sides, int k);
};
