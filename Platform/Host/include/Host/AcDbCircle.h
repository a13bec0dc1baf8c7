#pragma once
// A full circle: world centre, radius and normal, with a thickness along
// the normal. Parameter: the angle from the x axis of the normal's object
// coordinate system, counter-clockwise seen from the normal's tip, 0 to 2pi.
#include "Host/AcDbCurve.h"

class AcDbCircle : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbCircle);

 public:
  AcDbCircle();
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  ~AcDbCircle() override;

  AcGePoint3d center() const { return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const { return m_radius; }
  // eInvalidInput for a radius that is not positive.
  Acad::ErrorStatus setRadius(double radius);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  double circumference() const;
  double diameter() const { return 2.0 * m_radius; }

  // AcDbCurve
  bool isClosed() const override { return true; }
  bool isPeriodic() const override { return true; }
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const override;
  // Arcs between the cut angles (at least one parameter).
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                   std::vector<AcDbCurve*>& curveSegments) const override;
  using AcDbCurve::getSplitCurves;
  // The concentric circle of radius + offsetDist.
  Acad::ErrorStatus getOffsetCurves(double offsetDist, std::vector<AcDbCurve*>& offsetCurves) const override;
  // Flips the normal, so the parameter runs the other way.
  Acad::ErrorStatus reverseCurve() override;
  // A full AcGeCircArc3d.
  Acad::ErrorStatus getAcGeCurve(AcGeCurve3d*& curve) const override;
  bool getCurvePath(qnent::CurvePath& path) const override;

  // AcDbEntity: similarity matrices only (eNotApplicable for a
  // non-uniform scaling or a shear).
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcGePoint3d m_center;
  double m_radius = 1.0;
  AcGeVector3d m_normal{0.0, 0.0, 1.0};
  double m_thickness = 0.0;
};
