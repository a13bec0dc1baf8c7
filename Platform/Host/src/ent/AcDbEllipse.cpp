/*
 * Models an ellipse or elliptical arc by its center, normal, major axis vector, ratio of minor to
 * major radius and a parameter range. The range holds ellipse parameters, not true angles;
 * paramAtAngle and angleAtParam convert between the two, and set is the entry that takes angles.
 * Edits keep the start within one turn and the end above it by at most a full turn, so an arc
 * crossing 0 has an end beyond 2pi. The minor axis is never stored but derived from the normal and
 * the major axis, which is why flipping or mirroring must also remap the range.
 */
#include "Host/AcDbEllipse.h"

#include <cmath>

#include "ent/CurvePath.h"
#include "ent/EntEdit.h"
#include "ent/EntFiler.h"
#include "ent/EntGeom.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, ELLIPSE, Host)

using namespace qnent;

namespace {

// The sweep from a to b counter-clockwise, in (0, 2pi].
double sweepBetween(double a, double b) {
  // Going from 3pi/2 to pi/2 gives -pi, which normalizes to pi. Equal angles give 0 and are read
  // as a whole turn, so a range can never be empty.
  double s = normAngle(b - a);
  return s == 0.0 ? kTwoPi : s;
}

}  // namespace

AcDbEllipse::AcDbEllipse() = default;

AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle) {
  if (set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle) != Acad::eOk) {
    // Keep a usable unit circle rather than bad geometry.
    m_center = center;
  }
}

AcDbEllipse::~AcDbEllipse() = default;

Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  double ml = len(majorAxis);
  AcGeVector3d n = unit(unitNormal);
  // The axis must be perpendicular to the normal within a tolerance that scales with its length:
  // for a length of 100, a component of up to 1e-7 along the normal is accepted. Writing !(ml >
  // 0.0) also turns away NaN.
  if (!(ml > 0.0) || len(n) == 0.0 || std::fabs(dot(majorAxis, n)) > 1e-9 * ml) return Acad::eInvalidInput;
  if (!(radiusRatio > 0.0) || radiusRatio > 1.0 + 1e-12 || !std::isfinite(startAngle) || !std::isfinite(endAngle))
    return Acad::eInvalidInput;
  m_center = center;
  m_normal = n;
  m_majorAxis = majorAxis;
  // Rounding may push the ratio of a circular ellipse just past 1, so it is accepted up to 1e-12
  // over and clamped. It must be stored before the parameters are computed, because paramAtAngle
  // reads it.
  m_radiusRatio = std::min(radiusRatio, 1.0);
  // Judged on the raw angles, since normalizing loses whole turns: 0 to 3pi is a full ellipse
  // here, but sweepBetween alone would make it a half.
  bool full = endAngle - startAngle >= kTwoPi - 1e-12;
  m_startParam = normAngle(paramAtAngle(startAngle));
  m_endParam = full ? m_startParam + kTwoPi : m_startParam + sweepBetween(m_startParam, paramAtAngle(endAngle));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& center) { return setIfWritable(this, m_center, center); }

AcGeVector3d AcDbEllipse::minorAxis() const {
  // With normal (0, 0, 1), major axis (4, 0, 0) and ratio 0.5 this gives (0, 2, 0), a quarter turn
  // counter-clockwise from the major axis.
  return unit(cross(m_normal, m_majorAxis)) * (m_radiusRatio * len(m_majorAxis));
}

Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double ratio) {
  // The parameter range stays as it is, so on an arc the true angles of the ends shift with the
  // ratio.
  return setIfWritable(this, m_radiusRatio, std::min(ratio, 1.0), ratio > 0.0 && !(ratio > 1.0 + 1e-12));
}

double AcDbEllipse::majorRadius() const { return len(m_majorAxis); }
double AcDbEllipse::minorRadius() const { return m_radiusRatio * len(m_majorAxis); }

Acad::ErrorStatus AcDbEllipse::setStartParam(double param) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!std::isfinite(param)) return Acad::eInvalidInput;
  double s = normAngle(param);
  // The end point stays in place while its number is lifted above the new start: with range [0,
  // pi] and a new start of 3pi/2, the sweep is 3pi/2 and the end becomes 3pi.
  m_endParam = s + sweepBetween(s, m_endParam);
  m_startParam = s;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setEndParam(double param) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!std::isfinite(param)) return Acad::eInvalidInput;
  // An end equal to the start closes the ellipse. With start pi/2, a param of 0 is stored as 2pi.
  m_endParam = m_startParam + sweepBetween(m_startParam, param);
  return Acad::eOk;
}

double AcDbEllipse::paramAtAngle(double angle) const {
  // tan(u) = tan(angle) / ratio, in the angle's quadrant.
  double u = std::atan2(std::sin(angle), m_radiusRatio * std::cos(angle));
  // atan2 forgets whole turns, so they are added back: 3pi gives one turn plus pi, and -pi/2 gives
  // minus one turn plus 3pi/2.
  return std::floor(angle / kTwoPi) * kTwoPi + normAngle(u);
}

double AcDbEllipse::angleAtParam(double param) const {
  double a = std::atan2(m_radiusRatio * std::sin(param), std::cos(param));
  return std::floor(param / kTwoPi) * kTwoPi + normAngle(a);
}

bool AcDbEllipse::isFull() const { return m_endParam - m_startParam >= kTwoPi - 1e-12; }

bool AcDbEllipse::getCurvePath(CurvePath& path) const {
  path.spans.clear();
  // The span is numbered with the ellipse's own parameters, so values from the base queries can be
  // handed to setStartParam or setEndParam directly.
  path.spans.push_back(CurveSpan::conic(m_center, m_majorAxis, minorAxis(), m_startParam,
                                          m_endParam - m_startParam, m_startParam, m_endParam));
  path.closed = isFull();
  return true;
}

Acad::ErrorStatus AcDbEllipse::getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const {
  return flatPlane(m_center, m_normal, plane, planarity);
}

Acad::ErrorStatus AcDbEllipse::reverseCurve() {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // With the normal flipped the minor axis flips, so the point at u is now
  // the one at -u: the range [s, e] becomes [-e, -s].
  double s = m_startParam, e = m_endParam;
  m_normal = -m_normal;
  // As an example, [0, pi/2] becomes [3pi/2, 2pi]. Adding the old sweep, rather than normalizing
  // the end too, keeps a full ellipse full.
  m_startParam = normAngle(-e);
  m_endParam = m_startParam + (e - s);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  double s;
  bool mirrors;
  // Only uniform scaling keeps the axes perpendicular and their ratio fixed. The scale s needs no
  // further use, because the transformed major axis already carries it.
  if (!isSimilarity(xform, s, mirrors)) return Acad::eNotApplicable;
  m_center = xformPoint(xform, m_center);
  m_majorAxis = xformVector(xform, m_majorAxis);
  m_normal = unit(xformVector(xform, m_normal));
  // After a mirror, the minor axis derived from the new normal and major axis points opposite to
  // the mirrored one. Parameter u therefore becomes -u, and the two ends trade places.
  if (mirrors) {
    double a = m_startParam, b = m_endParam;
    m_startParam = normAngle(-b);
    m_endParam = m_startParam + (b - a);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeInt16(kEntityRecordVersion);
  filer->writePoint3d(m_center);
  filer->writeVector3d(m_normal);
  filer->writeVector3d(m_majorAxis);
  filer->writeDouble(m_radiusRatio);
  filer->writeDouble(m_startParam);
  filer->writeDouble(m_endParam);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEllipse::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  AcGePoint3d c;
  AcGeVector3d n, major;
  double ratio = 1.0, s = 0.0, e = 0.0;
  DwgReader in(filer);
  in.version()(c)(n)(major)(ratio)(s)(e);
  if (!in.ok()) return in.status();
  // Written as negated comparisons so that NaN fails as well. The range is taken over as stored,
  // so it must already run upwards.
  if (!(ratio > 0.0) || !(e > s)) return Acad::eFilerError;
  m_center = c;
  m_normal = n;
  m_majorAxis = major;
  m_radiusRatio = ratio;
  m_startParam = s;
  m_endParam = e;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(100, "AcDbEllipse");
  filer->writePoint3d(10, m_center);
  filer->writeVector3d(11, m_majorAxis);
  filer->writeVector3d(210, m_normal);
  filer->writeDouble(40, m_radiusRatio);
  filer->writeDouble(41, m_startParam);
  filer->writeDouble(42, m_endParam);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEllipse::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  AcGePoint3d c = m_center;
  AcGeVector3d n = m_normal, major = m_majorAxis;
  double ratio = m_radiusRatio, s = m_startParam, e = m_endParam;
  es = readDxfGroup(filer, "AcDbEllipse", [&](const resbuf& rb) {
    switch (rb.restype) {
      case 10: c = rbPoint(rb); break;
      case 11: major = rbVector(rb); break;
      case 210: n = safeNormal(rbVector(rb)); break;
      case 40: ratio = rb.resval.rreal; break;
      // Groups 41 and 42 hold ellipse parameters, so they bypass paramAtAngle, unlike the angles
      // given to set.
      case 41: s = rb.resval.rreal; break;
      case 42: e = rb.resval.rreal; break;
      default: break;
    }
    return true;
  });
  if (es != Acad::eOk) return es;
  if (!(ratio > 0.0) || ratio > 1.0 + 1e-12 || !(len(major) > 0.0)) return Acad::eInvalidDxfCode;
  m_center = c;
  m_normal = n;
  m_majorAxis = major;
  m_radiusRatio = std::min(ratio, 1.0);
  bool full = e - s >= kTwoPi - 1e-12;
  m_startParam = normAngle(s);
  // A file may give an end below the start: 3pi/2 to pi/2 is stored as 3pi/2 to 5pi/2.
  m_endParam = full ? m_startParam + kTwoPi : m_startParam + sweepBetween(m_startParam, e);
  return Acad::eOk;
}
