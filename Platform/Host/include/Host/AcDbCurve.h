#pragma once
// Curves: entities with a parameter range, points and derivatives along it.
// Parameters follow the host: a line runs from 0 to its length, an arc or a
// circle by angle in radians, a polyline by vertex index (segment i from i to
// i+1).
#include "Host/AcDbEntity.h"
#include "Host/AcGeVector3d.h"

class AcGeCurve3d;

class AcDbCurve : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbCurve);

 public:
  virtual bool isClosed() const;
  virtual bool isPeriodic() const;
  virtual bool isPlanar() const { return true; }
  virtual Acad::ErrorStatus getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const;

  virtual Acad::ErrorStatus getStartParam(double& param) const;
  virtual Acad::ErrorStatus getEndParam(double& param) const;
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
  virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const;
  virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const;
  virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const;
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              bool extend = false) const;
  // Area enclosed by the curve closed by its chord (0 for open lines).
  virtual Acad::ErrorStatus getArea(double& area) const;
  // Pieces of the curve cut at the given parameters (sorted), as new
  // non-resident entities appended to `curveSegments` (caller owns them).
  virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                           std::vector<AcDbCurve*>& curveSegments) const;
  virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, std::vector<AcDbCurve*>& offsetCurves) const;
  virtual Acad::ErrorStatus reverseCurve();
  // The curve as a geometry-library curve (new; caller deletes).
  virtual Acad::ErrorStatus getAcGeCurve(AcGeCurve3d*& curve) const;
};
