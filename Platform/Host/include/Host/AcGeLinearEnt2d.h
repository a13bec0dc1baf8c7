// Base of the 2D straight curves: infinite lines, rays and segments. Each
// keeps a base point and a direction vector; the parameter t stands for
// pointOnLine() + t * (the vector).
#pragma once

#include "Host/AcGeCurve2d.h"

class AcGeLine2d;

class AcGeLinearEnt2d : public AcGeCurve2d {
public:
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;

  // The two entities meet in one point, within both entities' bounds (by
  // tol.equalPoint()); parallel entities never intersect.
  Adesk::Boolean intersectWith(const AcGeLinearEnt2d& line, AcGePoint2d& intPnt,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  // The common part of two colinear entities (a new entity owned by the
  // caller, a segment unless both are unbounded the same way).
  Adesk::Boolean overlap(const AcGeLinearEnt2d& line, AcGeLinearEnt2d*& overlap,
                         const AcGeTol& tol = AcGeContext::gTol) const;

  // Direction tests use tol.equalVector() on the unit directions.
  Adesk::Boolean isParallelTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  // Parallel, and the other's base point within tol.equalPoint() of this line.
  Adesk::Boolean isColinearTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;

  // The infinite line through pnt perpendicular to this one.
  void getPerpLine(const AcGePoint2d& pnt, AcGeLine2d& perpLine) const;
  // The infinite line this entity lies on.
  void getLine(AcGeLine2d& line) const;

  AcGePoint2d pointOnLine() const { return m_point; }
  // Unit direction.
  AcGeVector2d direction() const;

  AcGePoint2d evalPoint(double param) const override;
  double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  AcGeCurve2d& reverseParam() override;
  AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) override;
  AcGeExtents2d boundBlock() const override;
  Adesk::Boolean isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve2d::length;

protected:
  AcGeLinearEnt2d() = default;
  AcGeLinearEnt2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : m_point(pnt), m_vec(vec) {}
  // Parameter clamped to the entity's bounds.
  double clampParam(double t) const;
  // Whether parameter t lies within the bounds, widened by the parameter
  // equivalent of a distance tolerance.
  bool paramWithin(double t, double tolDist) const;

  AcGePoint2d m_point;
  AcGeVector2d m_vec{1.0, 0.0};
};
