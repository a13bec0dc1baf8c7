// An infinite 2D line.
#pragma once

#include "Host/AcGeLinearEnt2d.h"

// Adds construction, a kind and an interval to AcGeLinearEnt2d, whose base point and vector hold
// the state; evaluation, projection and intersection are inherited.
class AcGeLine2d : public AcGeLinearEnt2d {
public:
  AcGeLine2d();  // the x axis
  AcGeLine2d(const AcGePoint2d& pnt, const AcGeVector2d& vec);
  AcGeLine2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

  static const AcGeLine2d kXAxis;
  static const AcGeLine2d kYAxis;

  AcGeLine2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);
  AcGeLine2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

  AcGe::EntityId type() const override { return AcGe::kLine2d; }
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeLine2d(*this); }
  // An interval open at either end gives -1 from length(), so callers test isBounded() first.
  void getInterval(AcGeInterval& intrvl) const override;
};
