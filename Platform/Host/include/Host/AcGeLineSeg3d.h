// A bounded 3D line segment; parameter 0 at the start, 1 at the end.
#pragma once

#include "Host/AcGeLinearEnt3d.h"

class AcGeLineSeg3d : public AcGeLinearEnt3d {
public:
  AcGeLineSeg3d();  // from (0,0,0) to (1,0,0)
  AcGeLineSeg3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);
  // From pnt to pnt + vec.
  AcGeLineSeg3d(const AcGePoint3d& pnt, const AcGeVector3d& vec);

  AcGeLineSeg3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);
  AcGeLineSeg3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);

  AcGePoint3d startPoint() const { return m_point; }
  AcGePoint3d endPoint() const { return m_point + m_vec; }
  AcGePoint3d midPoint() const { return m_point + m_vec * 0.5; }
  AcGePoint3d baryComb(double blendCoeff) const { return evalPoint(blendCoeff); }
  // The plane through the midpoint perpendicular to the segment.
  void getBisector(AcGePlane& plane) const;

  AcGe::EntityId type() const override { return AcGe::kLineSeg3d; }
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeLineSeg3d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
};
