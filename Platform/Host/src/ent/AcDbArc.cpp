/*
 * Describes a circular arc by centre, normal, radius and two angles in the normal's OCS, running
 * counter-clockwise from start to end. totalAngle turns the two angles into a sweep, and the path,
 * splitting, extending and curve export take the end as start plus sweep, so parameters can exceed
 * 2π. Reversing and transforming fetch the end points in world space first and get the new angles
 * from angleOf, because the OCS axes change with the normal.
 */
#include "Host/AcDbArc.h"

#include <cmath>

#include "ent/CircleCore.h"
#include "ent/EntEdit.h"
#include "ent/SplitParams.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbArc, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, ARC, Host)

using namespace qnent;

namespace {


// The OCS angle of a world point about the centre.
double angleOf(const AcGeVector3d& n, const AcGePoint3d& c, const AcGePoint3d& p) {
  AcGeVector3d ax, ay;
  ocsAxes(n, ax, ay);
  AcGeVector3d d = p - c;
  // Only the components along the two OCS axes count, so a point off the arc's plane is measured
  // as if projected onto it.
  return normAngle(std::atan2(dot(d, ay), dot(d, ax)));
}

}  // namespace

AcDbArc::AcDbArc() = default;
AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : m_center(center), m_radius(radius), m_startAngle(normAngle(startAngle)), m_endAngle(normAngle(endAngle)) {}
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : m_center(center),
      m_radius(radius),
      m_startAngle(normAngle(startAngle)),
      m_endAngle(normAngle(endAngle)),
      m_normal(safeNormal(normal)) {}
AcDbArc::~AcDbArc() = default;

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center) { return setIfWritable(this, m_center, center); }

Acad::ErrorStatus AcDbArc::setRadius(double radius) {
  // The comparison already refuses NaN, zero and negative values; the finite test is there for
  // infinity.
  return setIfWritable(this, m_radius, radius, radius > 0.0 && std::isfinite(radius));
}

Acad::ErrorStatus AcDbArc::setStartAngle(double angle) { return setIfWritable(this, m_startAngle, normAngle(angle)); }
Acad::ErrorStatus AcDbArc::setEndAngle(double angle) { return setIfWritable(this, m_endAngle, normAngle(angle)); }

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal) {
  return setIfWritable(this, m_normal, safeNormal(normal));
}

Acad::ErrorStatus AcDbArc::setThickness(double thickness) { return setIfWritable(this, m_thickness, thickness); }

// Gives the counter-clockwise sweep from start to end. From 350 to 10 degrees the difference of
// -340 normalises to 20. Equal angles mean a full circle, so an arc of zero sweep cannot be
// expressed.
double AcDbArc::totalAngle() const {
  double s = normAngle(m_endAngle - m_startAngle);
  return s == 0.0 ? kTwoPi : s;
}

bool AcDbArc::getCurvePath(CurvePath& path) const {
  path.spans.clear();
  path.spans.push_back(circleSpan(m_center, m_normal, m_radius, m_startAngle, totalAngle()));
  // The path is reported as open even when the sweep is a full circle.
  path.closed = false;
  return true;
}

Acad::ErrorStatus AcDbArc::getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const {
  return flatPlane(m_center, m_normal, plane, planarity);
}

Acad::ErrorStatus AcDbArc::getSplitCurves(const AcGeDoubleArray& params, std::vector<AcDbCurve*>& out) const {
  // The end is not wrapped: an arc from 350 to 10 degrees is split over the range 350 to 370,
  // which keeps the cuts in ascending order.
  double s = m_startAngle, e = m_startAngle + totalAngle();
  std::vector<double> cuts = interiorParams(params, s, e, 1e-12);
  cuts.insert(cuts.begin(), s);
  cuts.push_back(e);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    // The constructor normalises the angles again, so a cut at 365 degrees is stored as 5.
    auto* arc = new AcDbArc(m_center, m_normal, m_radius, cuts[i], cuts[i + 1]);
    arc->setPropertiesFrom(this);
    // Thickness is not a constructor argument and has to be carried over separately.
    arc->m_thickness = m_thickness;
    out.push_back(arc);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getOffsetCurves(double offsetDist, std::vector<AcDbCurve*>& out) const {
  // A positive distance enlarges the arc and a negative one shrinks it about the same centre with
  // the same angles. A radius of 5 offset by -5 leaves 0 and is refused.
  double r = m_radius + offsetDist;
  if (!(r > 0.0)) return Acad::eInvalidInput;
  auto* arc = new AcDbArc(m_center, m_normal, r, m_startAngle, m_endAngle);
  arc->setPropertiesFrom(this);
  arc->m_thickness = m_thickness;
  out.push_back(arc);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::reverseCurve() {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // The ends must be taken before the normal is flipped, since they are evaluated from it. With
  // the normal reversed, counter-clockwise runs the other way, so the old end becomes the start.
  AcGePoint3d ps, pe;
  getStartPoint(ps);
  getEndPoint(pe);
  bool full = totalAngle() >= kTwoPi;
  m_normal = -m_normal;
  m_startAngle = angleOf(m_normal, m_center, pe);
  // For a full circle both ends are the same point, and rounding could leave a tiny sweep between
  // two computed angles. Copying the start angle keeps the circle full.
  m_endAngle = full ? m_startAngle : angleOf(m_normal, m_center, ps);
  return Acad::eOk;
}

// Lengthens the arc to a parameter outside its present range; one inside the range is refused.
Acad::ErrorStatus AcDbArc::extend(double newParam) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  double s = m_startAngle, sweep = totalAngle(), e = s + sweep;
  if (!std::isfinite(newParam)) return Acad::eInvalidInput;
  if (newParam < s) {
    // The new sweep may reach a full circle but not pass it. For an arc from 0 to 90 degrees, -270
    // is accepted, and both angles then become 90, which totalAngle reads as full.
    if (e - newParam > kTwoPi + 1e-12) return Acad::eInvalidInput;
    m_startAngle = normAngle(newParam);
  } else if (newParam > e) {
    if (newParam - s > kTwoPi + 1e-12) return Acad::eInvalidInput;
    m_endAngle = normAngle(newParam);
  } else {
    return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::extend(bool extendStart, const AcGePoint3d& toPoint) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  AcGeVector3d d = toPoint - m_center;
  double h = dot(d, m_normal);
  double tol = pointTol(std::max(magnitude(toPoint), magnitude(m_center) + m_radius));
  // The point must lie in the arc's plane and on its circle. The distance along the normal is
  // taken out first so that the remaining length compares directly with the radius.
  if (std::fabs(h) > tol || std::fabs(len(d - m_normal * h) - m_radius) > tol) return Acad::eInvalidInput;
  double a = angleOf(m_normal, m_center, toPoint);
  if (extendStart) m_startAngle = a; else m_endAngle = a;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getAcGeCurve(AcGeCurve3d*& curve) const {
  // The end is passed as start plus sweep and therefore exceeds the start even when the stored end
  // angle is smaller.
  curve = newCircArc(m_center, m_normal, m_radius, m_startAngle, m_startAngle + totalAngle());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  bool full = totalAngle() >= kTwoPi;
  AcGePoint3d ps, pe;
  // transformCircle overwrites the centre, radius and normal, so the old end points have to be
  // evaluated before it runs.
  getStartPoint(ps);
  getEndPoint(pe);
  bool mirrors;
  if (!transformCircle(xform, m_center, m_radius, m_normal, m_thickness, mirrors)) return Acad::eNotApplicable;
  ps = xformPoint(xform, ps);
  pe = xformPoint(xform, pe);
  // A mirror turns the sense of travel: the arc now runs counter-clockwise
  // from the old end to the old start.
  if (mirrors) std::swap(ps, pe);
  m_startAngle = angleOf(m_normal, m_center, ps);
  m_endAngle = full ? m_startAngle : angleOf(m_normal, m_center, pe);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& extents) const {
  Acad::ErrorStatus es = AcDbCurve::getGeomExtents(extents);
  // The thickness is not part of the curve path, so the box is widened along the normal
  // afterwards.
  if (es == Acad::eOk) addThickness(extents, m_normal, m_thickness);
  return es;
}

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // dwgInFields reads these values in the same order: version, centre, radius, angles in radians,
  // normal, thickness.
  filer->writeInt16(kEntityRecordVersion);
  filer->writePoint3d(m_center);
  filer->writeDouble(m_radius);
  filer->writeDouble(m_startAngle);
  filer->writeDouble(m_endAngle);
  filer->writeVector3d(m_normal);
  filer->writeDouble(m_thickness);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  AcGePoint3d c;
  AcGeVector3d n;
  double r = 0.0, a0 = 0.0, a1 = 0.0, t = 0.0;
  DwgReader in(filer);
  in.version()(c)(r)(a0)(a1)(n)(t);
  if (!in.ok()) return in.status();
  m_center = c;
  m_radius = r;
  m_startAngle = a0;
  m_endAngle = a1;
  m_normal = n;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  writeCircleDxf(filer, m_center, m_radius, m_normal, m_thickness);
  filer->writeString(100, "AcDbArc");
  // DXF holds angles in degrees, so π/2 is written as 90; dxfInFields divides by the same factor.
  filer->writeDouble(50, m_startAngle * kDeg);
  filer->writeDouble(51, m_endAngle * kDeg);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Starting from the current values means a group that is absent keeps what the arc already had.
  AcGePoint3d c = m_center;
  AcGeVector3d n = m_normal;
  double r = m_radius, t = m_thickness, a0 = m_startAngle, a1 = m_endAngle;
  // The circle's groups come before the arc's own, matching the order in which dxfOutFields writes
  // them.
  es = readCircleDxf(filer, c, r, n, t);
  if (es != Acad::eOk) return es;
  es = readDxfGroup(filer, "AcDbArc", [&](const resbuf& rb) {
    if (rb.restype == 50) a0 = normAngle(rb.resval.rreal / kDeg);
    if (rb.restype == 51) a1 = normAngle(rb.resval.rreal / kDeg);
    return true;
  });
  if (es != Acad::eOk) return es;
  // The radius is tested after both groups are read and before any member is set, so a bad one
  // leaves the arc's own data unchanged.
  if (!(r > 0.0)) return Acad::eInvalidDxfCode;
  m_center = c;
  m_radius = r;
  m_normal = n;
  m_thickness = t;
  m_startAngle = a0;
  m_endAngle = a1;
  return Acad::eOk;
}
