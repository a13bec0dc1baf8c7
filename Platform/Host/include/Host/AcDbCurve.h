#pragma once
// Curves: entities with a parameter range, points and derivatives along it.
// Parameters follow the host: a line runs from 0 to its length, an arc from
// its start angle to its end angle (radians, the end above the start), a
// circle from 0 to 2pi, an ellipse by its eccentric-anomaly parameter, a
// polyline by vertex index (segment i from i to i+1; an arc segment is
// parameterised by angle, so by arc length).
//
// The curve classes of this library describe their geometry to this base
// class as a chain of straight and conic spans (getCurvePath), and the base
// answers the parameter, distance, derivative, closest-point, area, extents
// and intersection queries from it. A class derived outside this library
// that gives no chain overrides the queries it supports; the others answer
// eNotImplementedYet.
//
// Tolerances: a point counts as on the curve within AcGeContext::gTol's
// equal-point distance, widened to 1e-12 of the coordinates' size (so that
// drawing coordinates of 1e5 mm carried through arithmetic still count).
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcGeVector3d.h"

class AcGeCurve3d;
namespace qnent {
class CurvePath;
struct CurveSpan;
}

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
  // Parameters outside [start, end] give eInvalidInput.
  virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  // eInvalidInput for a point that is not on the curve.
  virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  // Distances outside [0, length] give eInvalidInput.
  virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
  virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
  // Derivatives by the curve parameter (so of length 1 on a
  // line, the radius on an arc, the segment's length on a straight polyline
  // segment). At a polyline vertex the segment starting there is used.
  virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const;
  virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const;
  virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const;
  // With extend, an open curve continues beyond its ends (lines and
  // straight end segments as rays, arcs as their whole circles).
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              bool extend = false) const;
  // Area enclosed by the curve closed by its chord (0 for open lines),
  // always positive; arcs and bulges count exactly.
  virtual Acad::ErrorStatus getArea(double& area) const;
  // The curve cut at the given parameters (any order; those at the ends or
  // outside are ignored) into new non-resident curves appended to
  // `curveSegments` (caller owns them). A closed curve cut at k parameters
  // gives k curves, the last running on through the start.
  virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                           std::vector<AcDbCurve*>& curveSegments) const;
  // The same at points on the curve.
  virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                           std::vector<AcDbCurve*>& curveSegments) const;
  virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, std::vector<AcDbCurve*>& offsetCurves) const;
  virtual Acad::ErrorStatus reverseCurve();
  // Lengthens (or shortens) the curve so that it starts or ends at the
  // given parameter: below the start parameter moves the start, above the
  // end parameter moves the end, along the curve's own line or circle.
  virtual Acad::ErrorStatus extend(double newParam);
  // Moves the start (or the end) to a point on the curve's extension.
  virtual Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint);
  // The curve as a geometry-library curve (new; caller deletes).
  virtual Acad::ErrorStatus getAcGeCurve(AcGeCurve3d*& curve) const;

  // Extents of the curve's chain (tight around arcs).
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  // Intersections with another curve (line, arc, circle, ellipse, polyline,
  // 3D polyline, or a class derived from them). Segments that are parallel
  // or colinear meet in no point, nor do concentric arcs; a point where
  // several spans meet is given once. Another kind of entity is asked in
  // turn with the roles swapped.
  Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, AcGePoint3dArray& points,
                                  Adesk::GsMarker thisGsMarker = 0,
                                  Adesk::GsMarker otherGsMarker = 0) const override;
  // The same with both curves projected onto the plane first; the points
  // are given on this curve.
  Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, const AcGePlane& projPlane,
                                  AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                  Adesk::GsMarker otherGsMarker = 0) const override;

  // The curve's geometry as a chain of spans for the services above
  // (internal to this library; false when the class gives none).
  virtual bool getCurvePath(qnent::CurvePath& path) const;
};
