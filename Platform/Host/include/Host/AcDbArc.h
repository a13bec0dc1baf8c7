#pragma once
// A circular arc: world centre, radius, normal and the start and end angles
// measured from the x axis of the normal's object coordinate system. The arc
// always runs counter-clockwise (seen from the normal's tip) from the start
// angle to the end angle; angles are kept in [0, 2pi). Parameter: the angle,
// from the start angle to the end angle (2pi is added to an end angle below
// the start one); equal angles give the whole circle.
#include "Host/AcDbCurve.h"

class AcDbArc : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbArc);

 public:
  AcDbArc();
  // In the world XY plane.
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  ~AcDbArc() override;

  AcGePoint3d center() const { return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const { return m_radius; }
  // eInvalidInput for a radius that is not positive.
  Acad::ErrorStatus setRadius(double radius);
  double startAngle() const { return m_startAngle; }
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const { return m_endAngle; }
  Acad::ErrorStatus setEndAngle(double angle);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  // The included angle, in (0, 2pi].
  double totalAngle() const;
  double length() const { return m_radius * totalAngle(); }

  // AcDbCurve
  bool isClosed() const override { return false; }
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const override;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                   std::vector<AcDbCurve*>& curveSegments) const override;
  using AcDbCurve::getSplitCurves;
  // The concentric arc of radius + offsetDist over the same angles.
  Acad::ErrorStatus getOffsetCurves(double offsetDist, std::vector<AcDbCurve*>& offsetCurves) const override;
  // Flips the normal and maps the angles, so the same points run from the
  // old end to the old start.
  Acad::ErrorStatus reverseCurve() override;
  // Moves the start angle (newParam below the start) or the end angle
  // (above the end); the arc cannot grow past a whole turn.
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint) override;
  // An AcGeCircArc3d with the same centre, normal and angles.
  Acad::ErrorStatus getAcGeCurve(AcGeCurve3d*& curve) const override;
  bool getCurvePath(qnent::CurvePath& path) const override;

  // AcDbEntity: similarity matrices only; a mirroring one swaps the ends so
  // the arc keeps running counter-clockwise about its new normal.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcGePoint3d m_center;
  double m_radius = 1.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  AcGeVector3d m_normal{0.0, 0.0, 1.0};
  double m_thickness = 0.0;
};
