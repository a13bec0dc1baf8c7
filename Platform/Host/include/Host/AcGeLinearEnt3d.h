// Base of the 3D straight curves: infinite lines, rays and segments. Each
// keeps a base point and a direction vector; the parameter t stands for
// pointOnLine() + t * (the vector).
#pragma once

#include "Host/AcGeCurve3d.h"

class AcGeLine3d;
class AcGePlanarEnt;
class AcGePlane;

class AcGeLinearEnt3d : public AcGeCurve3d {
public:
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;

  // The two entities meet in one point (they are coplanar and cross within
  // both entities' bounds, by tol.equalPoint()); parallel entities never
  // intersect.
  Adesk::Boolean intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& intPnt,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  // Where the entity crosses the plane, within the entity's bounds; an
  // entity parallel to the plane does not intersect it.
  Adesk::Boolean intersectWith(const AcGePlanarEnt& plane, AcGePoint3d& intPnt,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  // The common part of two colinear entities (a new entity owned by the caller).
  Adesk::Boolean overlap(const AcGeLinearEnt3d& line, AcGeLinearEnt3d*& overlap,
                         const AcGeTol& tol = AcGeContext::gTol) const;

  using AcGeCurve3d::isOn;
  // The entity lies in the plane.
  Adesk::Boolean isOn(const AcGePlanarEnt& plane, const AcGeTol& tol = AcGeContext::gTol) const;

  // Direction tests use tol.equalVector() on the unit directions.
  Adesk::Boolean isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isParallelTo(const AcGePlanarEnt& plane, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGePlanarEnt& plane, const AcGeTol& tol = AcGeContext::gTol) const;
  // Parallel, and the other's base point within tol.equalPoint() of this line.
  Adesk::Boolean isColinearTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;

  // The plane through pnt with this entity's direction as normal.
  void getPerpPlane(const AcGePoint3d& pnt, AcGePlane& plane) const;
  // The infinite line this entity lies on.
  void getLine(AcGeLine3d& line) const;

  AcGePoint3d pointOnLine() const { return m_point; }
  // Unit direction.
  AcGeVector3d direction() const;

  AcGePoint3d evalPoint(double param) const override;
  double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  AcGeCurve3d& reverseParam() override;
  AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;
  AcGeExtents3d boundBlock() const override;
  Adesk::Boolean isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve3d::length;

protected:
  AcGeLinearEnt3d() = default;
  AcGeLinearEnt3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : m_point(pnt), m_vec(vec) {}
  double clampParam(double t) const;
  bool paramWithin(double t, double tolDist) const;

  AcGePoint3d m_point;
  AcGeVector3d m_vec{1.0, 0.0, 0.0};
};
