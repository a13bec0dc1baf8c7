#pragma once
// A straight line between two world points, with an extrusion direction
// (normal) and a thickness along it. Parameter: the distance from the start
// point, from 0 to the length.
#include "Host/AcDbCurve.h"

class AcDbLine : public AcDbCurve {
  ACRX_DECLARE_MEMBERS(AcDbLine);

 public:
  AcDbLine();
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
  ~AcDbLine() override;

  AcGePoint3d startPoint() const { return m_start; }
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& pt);
  AcGePoint3d endPoint() const { return m_end; }
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& pt);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  // AcDbCurve
  bool isClosed() const override { return false; }
  // The plane through the line and its normal (kLinear).
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const override;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                   std::vector<AcDbCurve*>& curveSegments) const override;
  using AcDbCurve::getSplitCurves;
  // The parallel line offset by the distance to the right of the direction
  // seen from the normal's tip (a negative distance to the left).
  Acad::ErrorStatus getOffsetCurves(double offsetDist, std::vector<AcDbCurve*>& offsetCurves) const override;
  Acad::ErrorStatus reverseCurve() override;
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint) override;
  // An AcGeLineSeg3d.
  Acad::ErrorStatus getAcGeCurve(AcGeCurve3d*& curve) const override;
  bool getCurvePath(qnent::CurvePath& path) const override;

  // AcDbEntity: any affine matrix.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // Includes the thickness.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcGePoint3d m_start, m_end;
  AcGeVector3d m_normal{0.0, 0.0, 1.0};
  double m_thickness = 0.0;
};
