// Base of the 3D geometric entities.
#pragma once

#include "Host/AcGeDefs.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"

class AcGePlane;

class AcGeEntity3d {
public:
  virtual ~AcGeEntity3d() = default;

  virtual AcGe::EntityId type() const = 0;
  // True for the entity's own kind and every kind it derives from.
  virtual Adesk::Boolean isKindOf(AcGe::EntityId entType) const;
  // A new copy owned by the caller.
  virtual AcGeEntity3d* copy() const = 0;
  // Same kind and same geometry within tol.
  virtual Adesk::Boolean isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  bool operator==(const AcGeEntity3d& ent) const { return isEqualTo(ent) != 0; }
  bool operator!=(const AcGeEntity3d& ent) const { return !isEqualTo(ent); }

  virtual AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) = 0;
  AcGeEntity3d& translateBy(const AcGeVector3d& translateVec);
  AcGeEntity3d& rotateBy(double angle, const AcGeVector3d& vec,
                         const AcGePoint3d& wrtPoint = AcGePoint3d::kOrigin);
  AcGeEntity3d& mirror(const AcGePlane& plane);
  AcGeEntity3d& scaleBy(double scaleFactor, const AcGePoint3d& wrtPoint = AcGePoint3d::kOrigin);

  virtual Adesk::Boolean isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;

protected:
  AcGeEntity3d() = default;
  AcGeEntity3d(const AcGeEntity3d&) = default;
  AcGeEntity3d& operator=(const AcGeEntity3d&) = default;
};
