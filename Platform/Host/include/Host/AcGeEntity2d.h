// Base of the 2D geometric entities.
#pragma once

#include "Host/AcGeDefs.h"
#include "Host/AcGeMatrix2d.h"
#include "Host/AcGePoint2d.h"

class AcGeLine2d;

class AcGeEntity2d {
public:
  virtual ~AcGeEntity2d() = default;

  virtual AcGe::EntityId type() const = 0;
  // True for the entity's own kind and every kind it derives from.
  virtual Adesk::Boolean isKindOf(AcGe::EntityId entType) const;
  // A new copy owned by the caller.
  virtual AcGeEntity2d* copy() const = 0;
  // Same kind and same geometry within tol.
  virtual Adesk::Boolean isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const = 0;
  bool operator==(const AcGeEntity2d& ent) const { return isEqualTo(ent) != 0; }
  bool operator!=(const AcGeEntity2d& ent) const { return !isEqualTo(ent); }

  virtual AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) = 0;
  AcGeEntity2d& translateBy(const AcGeVector2d& translateVec);
  AcGeEntity2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = AcGePoint2d::kOrigin);
  AcGeEntity2d& mirror(const AcGeLine2d& line);
  AcGeEntity2d& scaleBy(double scaleFactor, const AcGePoint2d& wrtPoint = AcGePoint2d::kOrigin);

  virtual Adesk::Boolean isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const = 0;

protected:
  AcGeEntity2d() = default;
  AcGeEntity2d(const AcGeEntity2d&) = default;
  AcGeEntity2d& operator=(const AcGeEntity2d&) = default;
};
