// A 3D ray from a base point along a direction (parameters from 0 up).
#pragma once

#include "Host/AcGeLinearEnt3d.h"

class AcGeRay3d : public AcGeLinearEnt3d {
public:
  AcGeRay3d();  // from the origin along +x
  AcGeRay3d(const AcGePoint3d& pnt, const AcGeVector3d& vec);
  AcGeRay3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

  AcGeRay3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);
  AcGeRay3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

  AcGe::EntityId type() const override { return AcGe::kRay3d; }
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeRay3d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
};
