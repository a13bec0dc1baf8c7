/*
 * Models a point entity with a position, a normal, a thickness and a rotation. It derives from
 * AcDbEntity directly, so it has no curve path and works out its own extents. The setters and
 * transformBy change fields only when the object is open for writing. The rotation is kept in
 * radians in memory and in DWG records, and only the DXF methods convert it to degrees.
 */
#include "Host/AcDbPoint.h"

#include "ent/EntEdit.h"
#include "ent/EntFiler.h"
#include "ent/EntGeom.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POINT, Host)

using namespace qnent;

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : m_position(position) {}
AcDbPoint::~AcDbPoint() = default;

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& position) {
  return setIfWritable(this, m_position, position);
}

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& normal) {
  return setIfWritable(this, m_normal, safeNormal(normal));
}

Acad::ErrorStatus AcDbPoint::setThickness(double thickness) { return setIfWritable(this, m_thickness, thickness); }

Acad::ErrorStatus AcDbPoint::setEcsRotation(double rotation) {
  return setIfWritable(this, m_ecsRotation, rotation);
}

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // The check comes before the first assignment, so a refused matrix leaves position, normal and
  // thickness as they were.
  if (!isAffine(xform)) return Acad::eNotApplicable;
  m_position = xformPoint(xform, m_position);
  // Normal and thickness are handed over together, since scaling along the normal affects the
  // height as well as the direction.
  transformNormal(xform, m_normal, m_thickness);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& extents) const {
  AcDbExtents e;
  // With a thickness the point becomes a short vertical segment along its normal, so the box has
  // to cover more than the position.
  addRaisedPoint(e, m_position, m_normal, m_thickness);
  extents = e;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeInt16(kEntityRecordVersion);
  filer->writePoint3d(m_position);
  filer->writeVector3d(m_normal);
  filer->writeDouble(m_thickness);
  filer->writeDouble(m_ecsRotation);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  AcGePoint3d p;
  AcGeVector3d n;
  double t = 0.0, r = 0.0;
  DwgReader in(filer);
  // The same sequence as in dwgOutFields, with thickness before rotation; both are plain doubles,
  // so swapping them would go unnoticed.
  in.version()(p)(n)(t)(r);
  if (!in.ok()) return in.status();
  m_position = p;
  m_normal = n;
  m_thickness = t;
  m_ecsRotation = r;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(100, "AcDbPoint");
  filer->writePoint3d(10, m_position);
  filer->writeDouble(39, m_thickness);
  filer->writeVector3d(210, m_normal);
  // A rotation of pi/2 is written as 90, and group 50 is divided by the same factor on reading.
  filer->writeDouble(50, m_ecsRotation * kDeg);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // The handler below changes only these copies. Groups may arrive in any order, and a missing one
  // keeps the current value.
  AcGePoint3d p = m_position;
  AcGeVector3d n = m_normal;
  double t = m_thickness, r = m_ecsRotation;
  es = readDxfGroup(filer, "AcDbPoint", [&](const resbuf& rb) {
    switch (rb.restype) {
      case 10: p = rbPoint(rb); break;
      case 39: t = rb.resval.rreal; break;
      case 210: n = safeNormal(rbVector(rb)); break;
      case 50: r = rb.resval.rreal / kDeg; break;
      default: break;
    }
    return true;
  });
  if (es != Acad::eOk) return es;
  m_position = p;
  m_normal = n;
  m_thickness = t;
  m_ecsRotation = r;
  return Acad::eOk;
}
