#include "Host/AcDbCircle.h"

#include <cmath>

#include "Host/AcDbArc.h"
#include "Host/AcGeCircArc3d.h"
#include "ent/CurvePath.h"
#include "ent/EntFiler.h"
#include "ent/EntGeom.h"
#include "ent/SplitParams.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, CIRCLE, Host)

using namespace qnent;

AcDbCircle::AcDbCircle() = default;
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center), m_radius(radius), m_normal(safeNormal(normal)) {}
AcDbCircle::~AcDbCircle() = default;

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_center = center;
  return es;
}

Acad::ErrorStatus AcDbCircle::setRadius(double radius) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!(radius > 0.0) || !std::isfinite(radius)) return Acad::eInvalidInput;
  m_radius = radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_normal = safeNormal(normal);
  return es;
}

Acad::ErrorStatus AcDbCircle::setThickness(double thickness) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_thickness = thickness;
  return es;
}

double AcDbCircle::circumference() const { return kTwoPi * m_radius; }

bool AcDbCircle::getCurvePath(CurvePath& path) const {
  AcGeVector3d ax, ay;
  ocsAxes(m_normal, ax, ay);
  path.spans.clear();
  path.spans.push_back(CurveSpan::conic(m_center, ax * m_radius, ay * m_radius, 0.0, kTwoPi, 0.0, kTwoPi));
  path.closed = true;
  return true;
}

Acad::ErrorStatus AcDbCircle::getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const {
  plane.set(m_center, m_normal);
  planarity = AcGe::kPlanar;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getSplitCurves(const AcGeDoubleArray& params, std::vector<AcDbCurve*>& out) const {
  std::vector<double> angles;
  for (double t : params) angles.push_back(normAngle(t));
  std::vector<double> cuts = interiorParams(angles, -1.0, kTwoPi + 1.0, 1e-12);
  // Angles just below 2pi are the same cut as 0.
  while (cuts.size() > 1 && kTwoPi - cuts.back() + cuts.front() <= 1e-12) cuts.pop_back();
  if (cuts.empty()) return Acad::eInvalidInput;
  for (size_t i = 0; i < cuts.size(); ++i) {
    double a = cuts[i], b = cuts[(i + 1) % cuts.size()];
    auto* arc = new AcDbArc(m_center, m_normal, m_radius, a, b);
    arc->setPropertiesFrom(this);
    arc->setThickness(m_thickness);
    out.push_back(arc);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getOffsetCurves(double offsetDist, std::vector<AcDbCurve*>& out) const {
  double r = m_radius + offsetDist;
  if (!(r > 0.0)) return Acad::eInvalidInput;
  auto* c = new AcDbCircle(m_center, m_normal, r);
  c->setPropertiesFrom(this);
  c->m_thickness = m_thickness;
  out.push_back(c);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::reverseCurve() {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_normal = -m_normal;
  return es;
}

Acad::ErrorStatus AcDbCircle::getAcGeCurve(AcGeCurve3d*& curve) const {
  AcGeVector3d ax, ay;
  ocsAxes(m_normal, ax, ay);
  curve = new AcGeCircArc3d(m_center, m_normal, ax, m_radius, 0.0, kTwoPi);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  double s;
  bool mirrors;
  if (!isSimilarity(xform, s, mirrors)) return Acad::eNotApplicable;
  m_center = xformPoint(xform, m_center);
  m_radius *= s;
  m_normal = unit(xformVector(xform, m_normal));
  m_thickness *= s;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& extents) const {
  Acad::ErrorStatus es = AcDbCurve::getGeomExtents(extents);
  if (es == Acad::eOk) addThickness(extents, m_normal, m_thickness);
  return es;
}

Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeInt16(kEntityRecordVersion);
  filer->writePoint3d(m_center);
  filer->writeDouble(m_radius);
  filer->writeVector3d(m_normal);
  filer->writeDouble(m_thickness);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  AcGePoint3d c;
  AcGeVector3d n;
  double r = 0.0, t = 0.0;
  DwgReader in(filer);
  in.version()(c)(r)(n)(t);
  if (!in.ok()) return in.status();
  m_center = c;
  m_radius = r;
  m_normal = n;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(100, "AcDbCircle");
  filer->writeDouble(39, m_thickness);
  filer->writePoint3d(10, m_center);
  filer->writeDouble(40, m_radius);
  filer->writeVector3d(210, m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  AcGePoint3d c = m_center;
  AcGeVector3d n = m_normal;
  double r = m_radius, t = m_thickness;
  es = readDxfGroup(filer, "AcDbCircle", [&](const resbuf& rb) {
    switch (rb.restype) {
      case 10: c = rbPoint(rb); break;
      case 40: r = rb.resval.rreal; break;
      case 39: t = rb.resval.rreal; break;
      case 210: n = safeNormal(rbVector(rb)); break;
      default: break;
    }
    return true;
  });
  if (es != Acad::eOk) return es;
  if (!(r > 0.0)) return Acad::eInvalidDxfCode;
  m_center = c;
  m_radius = r;
  m_normal = n;
  m_thickness = t;
  return Acad::eOk;
}
