// A 2D ray from a base point along a direction (parameters from 0 up).
#pragma once

#include "Host/AcGeLinearEnt2d.h"

class AcGeRay2d : public AcGeLinearEnt2d {
public:
  AcGeRay2d();  // from the origin along +x
  AcGeRay2d(const AcGePoint2d& pnt, const AcGeVector2d& vec);
  AcGeRay2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

  AcGeRay2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);
  AcGeRay2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

  AcGe::EntityId type() const override { return AcGe::kRay2d; }
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeRay2d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
};
