// An infinite plane.
#pragma once

#include "Host/AcGePlanarEnt.h"

class AcGeLine3d;

class AcGePlane : public AcGePlanarEnt {
public:
  AcGePlane();  // the XY plane
  // Through origin with the given normal; the in-plane axes follow the
  // arbitrary-axis rule (the XY plane gets x and y).
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
  // Through three points with org as origin: u = pntU - org, v = pntV - org,
  // normal = unit(u x v).
  AcGePlane(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV);
  AcGePlane(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  // a x + b y + c z + d = 0.
  AcGePlane(double a, double b, double c, double d);

  static const AcGePlane kXYPlane;
  static const AcGePlane kYZPlane;
  static const AcGePlane kZXPlane;

  // Positive on the side the normal points to.
  double signedDistanceTo(const AcGePoint3d& pnt) const;

  using AcGePlanarEnt::intersectWith;
  // The line where two non-parallel planes meet.
  Adesk::Boolean intersectWith(const AcGePlane& otherPln, AcGeLine3d& resultLine,
                               const AcGeTol& tol = AcGeContext::gTol) const;

  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane& set(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV);
  AcGePlane& set(double a, double b, double c, double d);
  AcGePlane& set(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);

  AcGe::EntityId type() const override { return AcGe::kPlane; }
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGePlane(*this); }
  // The same point set (coplanar) and the same normal direction.
  Adesk::Boolean isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;
};
