// An infinite 3D line.
#pragma once

#include "Host/AcGeLinearEnt3d.h"

// Concrete straight curve in space: copy() can create one because AcGeLinearEnt3d supplies the
// curve operations not overridden here.
class AcGeLine3d : public AcGeLinearEnt3d {
public:
  AcGeLine3d();  // the x axis
  AcGeLine3d(const AcGePoint3d& pnt, const AcGeVector3d& vec);
  AcGeLine3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

  // These constants are defined outside the class, so a static initialiser in another source file
  // may run before they are constructed.
  static const AcGeLine3d kXAxis;
  static const AcGeLine3d kYAxis;
  static const AcGeLine3d kZAxis;

  AcGeLine3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);
  AcGeLine3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

  AcGe::EntityId type() const override { return AcGe::kLine3d; }
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeLine3d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
};
