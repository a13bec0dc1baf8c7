/*
 * Answers general curve queries by way of a path of spans. A derived class describes its shape in
 * getCurvePath, and the methods here build that path afresh on each call and pass the question to
 * it, so nothing is cached and an edit shows up at once. A class that supplies no path gets
 * eNotImplementedYet from these queries. Operations that need to know the concrete shape, such as
 * offsetting or reversing, are stubs for derived classes to override. Intersection works path
 * against path, and otherwise hands the job to the other entity with the roles exchanged.
 */
#include "Host/AcDbCurve.h"

#include <algorithm>
#include <cmath>

#include "ent/CurvePath.h"
#include "ent/EntGeom.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

using qnent::CurvePath;

namespace {

// Another kind of entity is asked to intersect with the roles swapped; a
// second swap inside that call means neither side knows the other.
thread_local int t_swapDepth = 0;

// Raises the depth for one delegated call and lowers it again on every way out, including an
// exception, so a later intersection on the same thread starts from the right count.
struct SwapGuard {
  SwapGuard() { ++t_swapDepth; }
  ~SwapGuard() { --t_swapDepth; }
};

// Exchanges the two one-sided modes, because the entity that was the argument becomes the caller.
// Modes that treat both sides alike pass through unchanged.
AcDb::Intersect swapped(AcDb::Intersect t) {
  if (t == AcDb::kExtendThis) return AcDb::kExtendArg;
  if (t == AcDb::kExtendArg) return AcDb::kExtendThis;
  return t;
}

bool extendsThis(AcDb::Intersect t) { return t == AcDb::kExtendThis || t == AcDb::kExtendBoth; }
bool extendsArg(AcDb::Intersect t) { return t == AcDb::kExtendArg || t == AcDb::kExtendBoth; }

}  // namespace

bool AcDbCurve::getCurvePath(CurvePath&) const { return false; }

// A curve without a path counts as open, since the && stops before the closed flag is read.
bool AcDbCurve::isClosed() const {
  CurvePath p;
  return getCurvePath(p) && p.closed;
}

bool AcDbCurve::isPeriodic() const { return false; }

Acad::ErrorStatus AcDbCurve::getPlane(AcGePlane&, AcGe::Planarity&) const { return Acad::eNotApplicable; }

// Two failures are kept apart here and in the other end queries: eNotImplementedYet means the
// class has no path, eDegenerateGeometry means it has one without spans. The output is written
// only on success.
Acad::ErrorStatus AcDbCurve::getStartParam(double& param) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  if (p.empty()) return Acad::eDegenerateGeometry;
  param = p.startParam();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndParam(double& param) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  if (p.empty()) return Acad::eDegenerateGeometry;
  param = p.endParam();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  if (p.empty()) return Acad::eDegenerateGeometry;
  point = p.startPoint();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  if (p.empty()) return Acad::eDegenerateGeometry;
  point = p.endPoint();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double param, AcGePoint3d& point) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  return p.pointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  return p.paramAtPoint(point, param);
}

Acad::ErrorStatus AcDbCurve::getDistAtParam(double param, double& dist) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  return p.distAtParam(param, dist);
}

Acad::ErrorStatus AcDbCurve::getParamAtDist(double dist, double& param) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  return p.paramAtDist(dist, param);
}

// Goes through the parameter: the point is turned into one, then the length up to it is measured
// on the same path. A point for which no parameter is found returns that error and leaves dist
// alone.
Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  double t;
  Acad::ErrorStatus es = p.paramAtPoint(point, t);
  if (es != Acad::eOk) return es;
  return p.distAtParam(t, dist);
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  double t;
  Acad::ErrorStatus es = p.paramAtDist(dist, t);
  if (es != Acad::eOk) return es;
  return p.pointAtParam(t, point);
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  return p.firstDeriv(param, firstDeriv);
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  double t;
  Acad::ErrorStatus es = p.paramAtPoint(point, t);
  if (es != Acad::eOk) return es;
  return p.firstDeriv(t, firstDeriv);
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(double param, AcGeVector3d& secDeriv) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  return p.secondDeriv(param, secDeriv);
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                               bool extend) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  return p.closestPoint(givenPoint, extend, pointOnCurve);
}

Acad::ErrorStatus AcDbCurve::getArea(double& area) const {
  CurvePath p;
  if (!getCurvePath(p)) return Acad::eNotImplementedYet;
  AcGePlane plane;
  AcGe::Planarity planarity = AcGe::kPlanar;
  Acad::ErrorStatus es = getPlane(plane, planarity);
  if (es != Acad::eOk) return es;
  // A linear curve lies in many planes, so the plane it reports is arbitrary and its area is set
  // to 0. For the others fabs drops the sign, which would otherwise depend on the direction of
  // travel.
  area = planarity == AcGe::kLinear ? 0.0 : std::fabs(p.signedArea(plane.normal()));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray&, std::vector<AcDbCurve*>&) const {
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points,
                                            std::vector<AcDbCurve*>& curveSegments) const {
  // Every point is converted before any splitting starts, so one bad point fails the call with
  // curveSegments still untouched. The parameters keep the order of the points; the overload for
  // parameters has to cope with any order.
  AcGeDoubleArray params;
  for (const auto& pt : points) {
    double t;
    Acad::ErrorStatus es = getParamAtPoint(pt, t);
    if (es != Acad::eOk) return es;
    params.push_back(t);
  }
  return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, std::vector<AcDbCurve*>&) const {
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::reverseCurve() { return Acad::eNotImplementedYet; }

Acad::ErrorStatus AcDbCurve::extend(double) { return Acad::eNotImplementedYet; }

Acad::ErrorStatus AcDbCurve::extend(bool, const AcGePoint3d&) { return Acad::eNotImplementedYet; }

Acad::ErrorStatus AcDbCurve::getAcGeCurve(AcGeCurve3d*&) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus AcDbCurve::getGeomExtents(AcDbExtents& extents) const {
  CurvePath p;
  if (!getCurvePath(p)) return AcDbEntity::getGeomExtents(extents);
  if (p.empty()) return Acad::eInvalidExtents;
  // Collecting into a fresh box means the result replaces what the caller passed in rather than
  // growing it.
  AcDbExtents e;
  p.addExtents(e);
  extents = e;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, AcGePoint3dArray& points,
                                           Adesk::GsMarker, Adesk::GsMarker) const {
  if (!ent) return Acad::eNullEntityPointer;
  CurvePath a, b;
  if (!getCurvePath(a)) return Acad::eNotImplementedYet;
  const AcDbCurve* other = AcDbCurve::cast(ent);
  if (other && other->getCurvePath(b)) {
    // Each path gets its own extend flag: kExtendThis lengthens only a, kExtendArg only b, and
    // kExtendBoth both.
    CurvePath::intersect(a, extendsThis(intType), b, extendsArg(intType), points);
    return Acad::eOk;
  }
  // Without this stop, two entities that cannot handle each other would pass the call back and
  // forth until the stack ran out.
  if (t_swapDepth > 0) return Acad::eNotImplementedYet;
  SwapGuard guard;
  // The points can go straight to the caller, since a true intersection in space lies on both
  // entities and needs no mapping back.
  return ent->intersectWith(this, swapped(intType), points);
}

Acad::ErrorStatus AcDbCurve::intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, const AcGePlane& projPlane,
                                           AcGePoint3dArray& points, Adesk::GsMarker, Adesk::GsMarker) const {
  if (!ent) return Acad::eNullEntityPointer;
  CurvePath a, b;
  if (!getCurvePath(a)) return Acad::eNotImplementedYet;
  const AcDbCurve* other = AcDbCurve::cast(ent);
  if (other && other->getCurvePath(b)) {
    AcGeVector3d n = projPlane.normal();
    AcGePoint3d o = projPlane.pointOnPlane();
    // Passing the normal and a point of the plane makes this an apparent intersection, where the
    // curves need to meet only as seen along the normal.
    CurvePath::intersect(a, extendsThis(intType), b, extendsArg(intType), points, &n, &o);
    return Acad::eOk;
  }
  if (t_swapDepth > 0) return Acad::eNotImplementedYet;
  SwapGuard guard;
  // The results go to a local list first because they lie on the other entity, and they must be
  // moved before the caller sees them.
  AcGePoint3dArray found;
  Acad::ErrorStatus es = ent->intersectWith(this, swapped(intType), projPlane, found);
  if (es != Acad::eOk) return es;
  // The other side gives its own points; bring them onto this curve along
  // the projection direction.
  AcGeVector3d n = qnent::unit(projPlane.normal());
  for (const auto& q : found) {
    // The nearest point on this curve is the fallback for when the projection line misses it. If
    // even that cannot be found, the point is dropped.
    AcGePoint3d onThis;
    if (a.closestPoint(q, false, onThis) == Acad::eOk) {
      // Search this curve for the point whose projection is q's.
      AcGePoint3d qp = q - n * qnent::dot(q - projPlane.pointOnPlane(), n);
      CurvePath line;
      // The line runs through qp along the normal. With the plane z = 0 and q = (3, 4, 7), the dot
      // product is 7, qp is (3, 4, 0) and the segment goes from (3, 4, -1) to (3, 4, 1). It is
      // short, but the true flag below extends it, so its length does not limit the search.
      line.spans.push_back(qnent::CurveSpan::segment(qp - n, qp + n, 0.0, 1.0));
      AcGePoint3dArray hits;
      CurvePath::intersect(a, false, line, true, hits);
      points.push_back(hits.empty() ? onThis : hits.front());
    }
  }
  return Acad::eOk;
}
