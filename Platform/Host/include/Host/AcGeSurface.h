// Base of the surfaces. A surface maps a 2D parameter onto points.
#pragma once

#include "Host/AcGeEntity3d.h"

class AcGeSurface : public AcGeEntity3d {
public:
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;

  virtual AcGePoint3d evalPoint(const AcGePoint2d& param) const = 0;
  virtual AcGePoint2d paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  virtual AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  double distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // On the surface: no farther than tol.equalPoint() from it.
  Adesk::Boolean isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  Adesk::Boolean isOn(const AcGePoint3d& pnt, AcGePoint2d& paramPoint, const AcGeTol& tol = AcGeContext::gTol) const;

protected:
  AcGeSurface() = default;
  AcGeSurface(const AcGeSurface&) = default;
  AcGeSurface& operator=(const AcGeSurface&) = default;
};
