/*
 * Implements a full circle held as a center, radius, normal and thickness. General curve queries
 * in the AcDbCurve base reach it through getCurvePath, which turns those fields into a single
 * closed span, with angles in radians as parameters. Edits pass a write check before a field
 * changes. Splitting and offsetting leave this circle alone and append new curves to the caller's
 * list. The DWG and DXF readers fill locals first, so a failed read leaves the shape fields as
 * they were.
 */
#include "Host/AcDbCircle.h"

#include <cmath>

#include "Host/AcDbArc.h"
#include "ent/CircleCore.h"
#include "ent/EntEdit.h"
#include "ent/SplitParams.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, CIRCLE, Host)

using namespace qnent;

AcDbCircle::AcDbCircle() = default;
// The radius is stored as given, so callers must pass a positive one, as getOffsetCurves does
// after its own test.
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center), m_radius(radius), m_normal(safeNormal(normal)) {}
AcDbCircle::~AcDbCircle() = default;

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center) { return setIfWritable(this, m_center, center); }

Acad::ErrorStatus AcDbCircle::setRadius(double radius) {
  // The last argument decides whether the value is accepted: zero, negatives and NaN fail the
  // comparison, and infinity fails isfinite.
  return setIfWritable(this, m_radius, radius, radius > 0.0 && std::isfinite(radius));
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal) {
  return setIfWritable(this, m_normal, safeNormal(normal));
}

Acad::ErrorStatus AcDbCircle::setThickness(double thickness) { return setIfWritable(this, m_thickness, thickness); }

double AcDbCircle::circumference() const { return kTwoPi * m_radius; }

bool AcDbCircle::getCurvePath(CurvePath& path) const {
  path.spans.clear();
  path.spans.push_back(circleSpan(m_center, m_normal, m_radius, 0.0, kTwoPi));
  path.closed = true;
  return true;
}

Acad::ErrorStatus AcDbCircle::getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const {
  return flatPlane(m_center, m_normal, plane, planarity);
}

Acad::ErrorStatus AcDbCircle::getSplitCurves(const AcGeDoubleArray& params, std::vector<AcDbCurve*>& out) const {
  std::vector<double> angles;
  for (double t : params) angles.push_back(normAngle(t));
  // The limits lie 1 radian outside the turn so that an angle at or near 0 still counts as
  // interior; on a circle, 0 is an ordinary place to cut.
  std::vector<double> cuts = interiorParams(angles, -1.0, kTwoPi + 1.0, 1e-12);
  // Angles just below 2pi are the same cut as 0.
  while (cuts.size() > 1 && kTwoPi - cuts.back() + cuts.front() <= 1e-12) cuts.pop_back();
  if (cuts.empty()) return Acad::eInvalidInput;
  for (size_t i = 0; i < cuts.size(); ++i) {
    // Each arc runs to the next cut and the last wraps round to the first: cuts 0, 1 and 3 give
    // arcs 0 to 1, 1 to 3 and 3 to 0. A single cut gives one arc with equal start and end angles.
    double a = cuts[i], b = cuts[(i + 1) % cuts.size()];
    auto* arc = new AcDbArc(m_center, m_normal, m_radius, a, b);
    arc->setPropertiesFrom(this);
    arc->setThickness(m_thickness);
    out.push_back(arc);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getOffsetCurves(double offsetDist, std::vector<AcDbCurve*>& out) const {
  // A positive distance grows the circle: radius 5 with 2 gives 7, while -5 gives 0 and is
  // refused.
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
  curve = newCircArc(m_center, m_normal, m_radius, 0.0, kTwoPi);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  bool mirrors;
  // The mirrors result goes unused because a full circle stores no start or end angle to remap.
  if (!transformCircle(xform, m_center, m_radius, m_normal, m_thickness, mirrors)) return Acad::eNotApplicable;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& extents) const {
  // The base box covers only the flat circle, so the thickness has to be added afterwards.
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
  // The read order must match dwgOutFields exactly, since the values carry no tags; here the
  // radius comes before the normal.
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
  writeCircleDxf(filer, m_center, m_radius, m_normal, m_thickness);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Starting from the current fields means that a value the reader leaves untouched keeps its
  // present setting.
  AcGePoint3d c = m_center;
  AcGeVector3d n = m_normal;
  double r = m_radius, t = m_thickness;
  es = readCircleDxf(filer, c, r, n, t);
  if (es != Acad::eOk) return es;
  if (!(r > 0.0)) return Acad::eInvalidDxfCode;
  m_center = c;
  m_radius = r;
  m_normal = n;
  m_thickness = t;
  return Acad::eOk;
}
