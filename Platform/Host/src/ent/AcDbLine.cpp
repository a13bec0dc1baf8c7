/*
 * Models a straight segment between two stored points, with a normal and a thickness for its
 * extrusion. Its parameter is the distance from the start point, from 0 to the length, and
 * splitting and extending rely on that same measure. Moving the start therefore renumbers the
 * whole line. Splitting and offsetting build new lines that take over the properties, normal and
 * thickness, and add them to the caller's list. The file readers assign the fields only after the
 * whole record has been read without error.
 */
#include "Host/AcDbLine.h"

#include <cmath>
#include <memory>

#include "Host/AcGeLineSeg3d.h"
#include "ent/CurvePath.h"
#include "ent/EntEdit.h"
#include "ent/EntFiler.h"
#include "ent/EntGeom.h"
#include "ent/SplitParams.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLine, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, LINE, Host)

using namespace qnent;

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
AcDbLine::~AcDbLine() = default;

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& pt) { return setIfWritable(this, m_start, pt); }
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& pt) { return setIfWritable(this, m_end, pt); }
Acad::ErrorStatus AcDbLine::setThickness(double thickness) { return setIfWritable(this, m_thickness, thickness); }

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& normal) {
  return setIfWritable(this, m_normal, safeNormal(normal));
}

bool AcDbLine::getCurvePath(CurvePath& path) const {
  path.spans.clear();
  path.closed = false;
  // Using the length as the end parameter makes parameter and distance the same number on a line.
  path.spans.push_back(CurveSpan::segment(m_start, m_end, 0.0, dist(m_start, m_end)));
  return true;
}

Acad::ErrorStatus AcDbLine::getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const {
  AcGeVector3d d = unit(m_end - m_start);
  // The double cross product removes the part of the normal that runs along the line: for
  // direction (1, 0, 0) and normal (0.6, 0, 0.8) it leaves (0, 0, 0.8), which becomes (0, 0, 1).
  // The plane then contains the line and leans as little as possible from the normal.
  AcGeVector3d n = unit(cross(d, cross(m_normal, d)));
  // Nothing is left when the line is parallel to its normal or has no length. Any perpendicular
  // direction then serves, taken from the axes built around the line or, failing that, the normal.
  if (len(n) == 0.0) {
    AcGeVector3d ax, ay;
    ocsAxes(len(d) > 0 ? d : m_normal, ax, ay);
    n = ax;
  }
  plane.set(m_start, n);
  planarity = AcGe::kLinear;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getSplitCurves(const AcGeDoubleArray& params, std::vector<AcDbCurve*>& out) const {
  double l = dist(m_start, m_end);
  std::vector<double> cuts = interiorParams(params, 0.0, l, pointTol(l));
  // Adding both ends turns the cuts into a chain of pieces: a line of length 10 cut at 4 gives 0,
  // 4, 10 and so two lines. With no interior cut the result is one copy of the whole line.
  cuts.insert(cuts.begin(), 0.0);
  cuts.push_back(l);
  AcGeVector3d d = l > 0 ? (m_end - m_start) / l : AcGeVector3d(0, 0, 0);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    // The last piece takes m_end itself instead of a computed point, so rounding cannot shift the
    // far end.
    auto* span = new AcDbLine(m_start + d * cuts[i], i + 2 == cuts.size() ? m_end : m_start + d * cuts[i + 1]);
    span->setPropertiesFrom(this);
    span->m_normal = m_normal;
    span->m_thickness = m_thickness;
    out.push_back(span);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getOffsetCurves(double offsetDist, std::vector<AcDbCurve*>& out) const {
  AcGeVector3d d = unit(m_end - m_start);
  // Positive distances go to the right of the direction of travel, seen with the normal pointing
  // at the viewer: along +X with normal +Z the side is -Y. A line parallel to its normal has no
  // such side and is refused below.
  AcGeVector3d side = unit(cross(d, m_normal));
  if (len(side) == 0.0) return Acad::eDegenerateGeometry;
  auto* line = new AcDbLine(m_start + side * offsetDist, m_end + side * offsetDist);
  line->setPropertiesFrom(this);
  line->m_normal = m_normal;
  line->m_thickness = m_thickness;
  out.push_back(line);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::reverseCurve() {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) std::swap(m_start, m_end);
  return es;
}

Acad::ErrorStatus AcDbLine::extend(double newParam) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  double l = dist(m_start, m_end);
  if (l == 0.0 || !std::isfinite(newParam)) return Acad::eDegenerateGeometry;
  AcGeVector3d d = (m_end - m_start) / l;
  // This only lengthens. For a line from 0 to 10 on the X axis, -3 moves the start to -3 and 12
  // moves the end to 12, while anything from 0 to 10 is refused.
  if (newParam < 0.0) {
    m_start = m_start + d * newParam;
  } else if (newParam > l) {
    m_end = m_start + d * newParam;
  } else {
    return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::extend(bool extendStart, const AcGePoint3d& toPoint) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  double l = dist(m_start, m_end);
  if (l == 0.0) return Acad::eDegenerateGeometry;
  AcGeVector3d d = (m_end - m_start) / l;
  // Projects the point onto the infinite line through the segment; the gap between projection and
  // point must stay within a tolerance based on the size of the coordinates. The point itself is
  // then stored, not its projection.
  double s = dot(toPoint - m_start, d);
  if (dist(m_start + d * s, toPoint) > pointTol(std::max(magnitude(toPoint), magnitude(m_start))))
    return Acad::eInvalidInput;
  if (extendStart) m_start = toPoint; else m_end = toPoint;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getAcGeCurve(AcGeCurve3d*& curve) const {
  curve = new AcGeLineSeg3d(m_start, m_end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // Any affine map keeps a line straight, so uneven scaling is allowed here, unlike for an
  // ellipse.
  if (!isAffine(xform)) return Acad::eNotApplicable;
  m_start = xformPoint(xform, m_start);
  m_end = xformPoint(xform, m_end);
  transformNormal(xform, m_normal, m_thickness);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& extents) const {
  AcDbExtents e;
  // A segment's box is fixed by its two ends, so they are added directly with their thickness and
  // no path is built.
  addRaisedPoint(e, m_start, m_normal, m_thickness);
  addRaisedPoint(e, m_end, m_normal, m_thickness);
  extents = e;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeInt16(kEntityRecordVersion);
  filer->writePoint3d(m_start);
  filer->writePoint3d(m_end);
  filer->writeVector3d(m_normal);
  filer->writeDouble(m_thickness);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  AcGePoint3d s, e;
  AcGeVector3d n;
  double t = 0.0;
  DwgReader in(filer);
  // Must follow the order of dwgOutFields: version, start, end, normal, thickness.
  in.version()(s)(e)(n)(t);
  if (!in.ok()) return in.status();
  m_start = s;
  m_end = e;
  m_normal = n;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(100, "AcDbLine");
  filer->writeDouble(39, m_thickness);
  filer->writePoint3d(10, m_start);
  filer->writePoint3d(11, m_end);
  filer->writeVector3d(210, m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Groups absent from the file leave these copies at the current values, which are then simply
  // written back.
  AcGePoint3d s = m_start, e = m_end;
  AcGeVector3d n = m_normal;
  double t = m_thickness;
  es = readDxfGroup(filer, "AcDbLine", [&](const resbuf& rb) {
    switch (rb.restype) {
      case 10: s = rbPoint(rb); break;
      case 11: e = rbPoint(rb); break;
      case 39: t = rb.resval.rreal; break;
      case 210: n = safeNormal(rbVector(rb)); break;
      default: break;
    }
    return true;
  });
  if (es != Acad::eOk) return es;
  m_start = s;
  m_end = e;
  m_normal = n;
  m_thickness = t;
  return Acad::eOk;
}
