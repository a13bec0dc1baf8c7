// Base of the flat surfaces: an origin and two in-plane axes u and v (not
// necessarily perpendicular or of unit length); the normal is unit(u x v)
// and the parameter (s, t) stands for origin + s * u + t * v.
#pragma once

#include "Host/AcGeSurface.h"

class AcGeLinearEnt3d;

class AcGePlanarEnt : public AcGeSurface {
public:
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;

  // Where the linear entity crosses the plane, within the entity's bounds;
  // a parallel entity does not intersect.
  Adesk::Boolean intersectWith(const AcGeLinearEnt3d& linEnt, AcGePoint3d& pnt,
                               const AcGeTol& tol = AcGeContext::gTol) const;

  // Direction tests use tol.equalVector() on unit vectors.
  Adesk::Boolean isParallelTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isParallelTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // Parallel, and the other's origin within tol.equalPoint() of this plane.
  Adesk::Boolean isCoplanarTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;

  void get(AcGePoint3d& origin, AcGeVector3d& uVec, AcGeVector3d& vVec) const;
  AcGePoint3d pointOnPlane() const { return m_origin; }
  AcGeVector3d normal() const;
  // a x + b y + c z + d = 0 with (a, b, c) the unit normal.
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  // The origin and an orthonormal pair of in-plane axes: axis1 along u,
  // axis2 = normal x axis1.
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;

  AcGePoint3d evalPoint(const AcGePoint2d& param) const override;
  AcGePoint2d paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;

protected:
  AcGePlanarEnt();
  AcGePlanarEnt(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v)
      : m_origin(origin), m_u(u), m_v(v) {}

  AcGePoint3d m_origin;
  AcGeVector3d m_u{1.0, 0.0, 0.0};
  AcGeVector3d m_v{0.0, 1.0, 0.0};
};
