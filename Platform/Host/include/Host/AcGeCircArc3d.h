// A 3D circular arc or full circle: centre, unit normal, unit reference
// vector in the arc's plane, radius and angles from the reference vector,
// counter-clockwise seen from the normal's tip. The angles satisfy
// startAng <= endAng <= startAng + 2pi; the parameter is the angle.
#pragma once

#include "Host/AcGeCurve3d.h"

class AcGeLinearEnt3d;
class AcGeLine3d;
class AcGePlane;
class AcGePlanarEnt;

class AcGeCircArc3d : public AcGeCurve3d {
public:
  AcGeCircArc3d();  // unit circle about the origin in the XY plane
  AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius);
  AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec, double radius,
                double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  // The arc from startPoint through secondPoint to endPoint.
  AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& secondPoint, const AcGePoint3d& endPoint);

  AcGeCircArc3d& set(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius);
  AcGeCircArc3d& set(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec,
                     double radius, double startAngle, double endAngle);
  AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& secondPoint, const AcGePoint3d& endPoint);

  // Crossings with a linear entity (within its bounds and the arc's):
  // numInt 0, 1 or 2; true when numInt > 0.
  Adesk::Boolean intersectWith(const AcGeLinearEnt3d& line, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  // Crossings with a coplanar arc; concentric or non-coplanar arcs report none.
  Adesk::Boolean intersectWith(const AcGeCircArc3d& arc, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  // Crossings of the arc with a plane.
  Adesk::Boolean intersectWith(const AcGePlanarEnt& plane, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean tangent(const AcGePoint3d& pnt, AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  // Within the full circle's disc (on its plane); the circle counts as inside.
  Adesk::Boolean isInside(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGePoint3d center() const { return m_center; }
  AcGeVector3d normal() const { return m_normal; }
  AcGeVector3d refVec() const { return m_refVec; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;
  AcGePoint3d midPoint() const;
  // The arc's plane: origin the centre, normal the arc's normal.
  void getPlane(AcGePlane& plane) const;

  AcGeCircArc3d& setCenter(const AcGePoint3d& cent);
  AcGeCircArc3d& setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec);
  AcGeCircArc3d& setRadius(double radius);
  AcGeCircArc3d& setAngles(double startAngle, double endAngle);

  AcGe::EntityId type() const override { return AcGe::kCircArc3d; }
  Adesk::Boolean isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeCircArc3d(*this); }
  Adesk::Boolean isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;
  void getInterval(AcGeInterval& intrvl) const override;
  AcGePoint3d evalPoint(double param) const override;
  double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  using AcGeCurve3d::length;
  Adesk::Boolean isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGeCurve3d& reverseParam() override;
  AcGeExtents3d boundBlock() const override;

  bool angleWithin(double ang, double angTol) const;
  // The angle of a point (projected onto the arc's plane) from the
  // reference vector, in [startAng, startAng + 2pi).
  double angleOf(const AcGePoint3d& pnt) const;

private:
  AcGePoint3d m_center;
  AcGeVector3d m_normal{0.0, 0.0, 1.0};
  AcGeVector3d m_refVec{1.0, 0.0, 0.0};
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 6.28318530717958647692;
};
