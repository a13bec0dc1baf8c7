// A 2D circular arc or full circle: centre, radius, a reference direction
// and start and end angles measured from it, counter-clockwise for an arc
// running counter-clockwise and clockwise for a clockwise arc. The angles
// satisfy startAng <= endAng <= startAng + 2pi; the parameter is the angle.
#pragma once

#include "Host/AcGeCurve2d.h"

class AcGeLinearEnt2d;
class AcGeLine2d;

class AcGeCircArc2d : public AcGeCurve2d {
public:
  AcGeCircArc2d();  // unit circle about the origin
  AcGeCircArc2d(const AcGePoint2d& cent, double radius);
  AcGeCircArc2d(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                const AcGeVector2d& refVec = AcGeVector2d::kXAxis,
                Adesk::Boolean isClockWise = Adesk::kFalse);
  // The arc from startPoint through point to endPoint.
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint);
  // The arc from startPoint to endPoint. With bulgeFlag true the bulge is
  // the signed height of the arc's midpoint over the chord; with false it is
  // the polyline bulge tan(sweep / 4). Positive bulges run counter-clockwise,
  // negative ones clockwise; the reference vector is the x axis. A zero
  // bulge or coincident points give a degenerate arc of radius 0.
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                Adesk::Boolean bulgeFlag = Adesk::kTrue);

  AcGeCircArc2d& set(const AcGePoint2d& cent, double radius);
  AcGeCircArc2d& set(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                     const AcGeVector2d& refVec = AcGeVector2d::kXAxis,
                     Adesk::Boolean isClockWise = Adesk::kFalse);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                     Adesk::Boolean bulgeFlag = Adesk::kTrue);

  // Crossings with a line, ray or segment (within its bounds and the arc's):
  // numInt is 0, 1 (touching counts once) or 2; true when numInt > 0.
  Adesk::Boolean intersectWith(const AcGeLinearEnt2d& line, int& numInt, AcGePoint2d& p1, AcGePoint2d& p2,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  // Crossings with another arc; concentric arcs report none.
  Adesk::Boolean intersectWith(const AcGeCircArc2d& arc, int& numInt, AcGePoint2d& p1, AcGePoint2d& p2,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  // The tangent line at a point of the arc, directed as the arc runs.
  Adesk::Boolean tangent(const AcGePoint2d& pnt, AcGeLine2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  // Inside the full circle; a point on the circle (within tol.equalPoint())
  // counts as inside.
  Adesk::Boolean isInside(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  Adesk::Boolean isClockWise() const { return m_clockWise; }
  AcGeVector2d refVec() const { return m_refVec; }
  AcGePoint2d startPoint() const;
  AcGePoint2d endPoint() const;
  AcGePoint2d midPoint() const;
  // Signed sweep: endAng - startAng, negative for a clockwise arc.
  double sweep() const;

  AcGeCircArc2d& setCenter(const AcGePoint2d& cent);
  AcGeCircArc2d& setRadius(double radius);
  AcGeCircArc2d& setAngles(double startAng, double endAng);
  AcGeCircArc2d& setToComplement();
  AcGeCircArc2d& setRefVec(const AcGeVector2d& vec);

  AcGe::EntityId type() const override { return AcGe::kCircArc2d; }
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeCircArc2d(*this); }
  Adesk::Boolean isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) override;
  void getInterval(AcGeInterval& intrvl) const override;
  AcGePoint2d evalPoint(double param) const override;
  double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  using AcGeCurve2d::length;
  Adesk::Boolean isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGeCurve2d& reverseParam() override;
  AcGeExtents2d boundBlock() const override;

  // Whether the angle (from the reference vector, in the arc's sense) lies
  // within the arc, widened by angTol at each end.
  bool angleWithin(double ang, double angTol) const;
  // The angle of a point in the arc's sense, in [startAng, startAng + 2pi).
  double angleOf(const AcGePoint2d& pnt) const;

private:
  void keepEnds(const AcGePoint2d& start, const AcGePoint2d& end);

  AcGePoint2d m_center;
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 6.28318530717958647692;
  AcGeVector2d m_refVec{1.0, 0.0};
  bool m_clockWise = false;
  // The end points as given to the point-based constructors: an arc of a
  // very flat bulge has its centre far away, and the ends recomputed from
  // it would drift from the polyline's vertices.
  AcGePoint2d m_startPt;
  AcGePoint2d m_endPt;
  bool m_exactEnds = false;
};
