// A bounded 2D line segment; parameter 0 at the start, 1 at the end.
#pragma once

#include "Host/AcGeLinearEnt2d.h"

class AcGeLineSeg2d : public AcGeLinearEnt2d {
public:
  AcGeLineSeg2d();  // from (0,0) to (1,0)
  AcGeLineSeg2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);
  // From pnt to pnt + vec.
  AcGeLineSeg2d(const AcGePoint2d& pnt, const AcGeVector2d& vec);

  AcGeLineSeg2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);
  AcGeLineSeg2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);

  AcGePoint2d startPoint() const { return m_point; }
  AcGePoint2d endPoint() const { return m_point + m_vec; }
  AcGePoint2d midPoint() const { return m_point + m_vec * 0.5; }
  // The point (1 - blendCoeff) * start + blendCoeff * end.
  AcGePoint2d baryComb(double blendCoeff) const { return evalPoint(blendCoeff); }
  // The perpendicular bisector.
  void getBisector(AcGeLine2d& line) const;

  AcGe::EntityId type() const override { return AcGe::kLineSeg2d; }
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeLineSeg2d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
};
