/*
 * Holds a point entity's geometry in four private fields, read through inline getters that return
 * copies and changed through setters that report an Acad::ErrorStatus. The transform, extents and
 * DWG/DXF filing overrides let code holding only an AcDbEntity move, measure and store it.
 */
#pragma once
// A point entity: world position, normal, thickness and the rotation of its
// display about the normal.
#include "Host/AcDbEntity.h"

class AcDbPoint : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbPoint);

 public:
  AcDbPoint();
  // Explicit, so a bare AcGePoint3d never converts silently into an entity.
  explicit AcDbPoint(const AcGePoint3d& position);
  ~AcDbPoint() override;

  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  double ecsRotation() const { return m_ecsRotation; }
  Acad::ErrorStatus setEcsRotation(double rotation);

  // AcDbEntity: any affine matrix.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcGePoint3d m_position;
  // World Z unless a constructor sets another normal; a zero vector here would leave ecsRotation
  // without an axis.
  AcGeVector3d m_normal{0.0, 0.0, 1.0};
  double m_thickness = 0.0;
  double m_ecsRotation = 0.0;
};
