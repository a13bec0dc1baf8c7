#pragma once
// An ellipse or elliptical arc: world centre, unit normal, major axis (a
// world vector, half the major diameter), the ratio of minor to major
// radius, and the start and end parameters. The point at parameter u is
// centre + cos(u) * major + sin(u) * minor, with minor = ratio * |major| *
// unit(normal x major), so the curve runs counter-clockwise seen from the
// normal's tip. Angles (startAngle, endAngle) are the true angles from the
// major axis of the points at the start and end parameters.
#include "Host/AcDbCurve.h"

class AcDbEllipse : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbEllipse);

 public:
  AcDbEllipse();
  AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
              double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  ~AcDbEllipse() override;

  // eInvalidInput for a zero major axis, a major axis not perpendicular to
  // the normal, or a ratio outside (0, 1].
  Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                        double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);

  AcGePoint3d center() const { return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  AcGeVector3d normal() const { return m_normal; }
  AcGeVector3d majorAxis() const { return m_majorAxis; }
  AcGeVector3d minorAxis() const;
  double radiusRatio() const { return m_radiusRatio; }
  Acad::ErrorStatus setRadiusRatio(double ratio);
  double majorRadius() const;
  double minorRadius() const;

  double startAngle() const { return angleAtParam(m_startParam); }
  double endAngle() const { return angleAtParam(m_endParam); }
  Acad::ErrorStatus setStartAngle(double angle) { return setStartParam(paramAtAngle(angle)); }
  Acad::ErrorStatus setEndAngle(double angle) { return setEndParam(paramAtAngle(angle)); }
  double startParam() const { return m_startParam; }
  double endParam() const { return m_endParam; }
  Acad::ErrorStatus setStartParam(double param);
  Acad::ErrorStatus setEndParam(double param);
  // Conversions between parameters and true angles from the major axis.
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;
  // Parameters cover the whole ellipse.
  bool isFull() const;

  // AcDbCurve
  bool isClosed() const override { return isFull(); }
  bool isPeriodic() const override { return isFull(); }
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const override;
  Acad::ErrorStatus reverseCurve() override;
  bool getCurvePath(qnent::CurvePath& path) const override;

  // AcDbEntity: similarity matrices only.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcGePoint3d m_center;
  AcGeVector3d m_normal{0.0, 0.0, 1.0};
  AcGeVector3d m_majorAxis{1.0, 0.0, 0.0};
  double m_radiusRatio = 1.0;
  double m_startParam = 0.0;
  double m_endParam = 6.28318530717958647692;
};
