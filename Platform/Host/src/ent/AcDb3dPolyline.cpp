/*
 * Keeps a 3D polyline as a plain vertex array with a type code and a closed flag, and derives its
 * geometry from those three. getCurvePath turns the vertices into straight spans whose parameters
 * are vertex indices, so 2.5 lies halfway along the third segment; getSplitCurves builds on that
 * numbering to mix cut points with original vertices. Editing methods check write access before
 * they touch the array. Both readers collect into locals and assign the members last, so a failed
 * read leaves these three as they were.
 */
#include "Host/AcDb3dPolyline.h"

#include <algorithm>
#include <cmath>

#include "ent/CurvePath.h"
#include "ent/EntEdit.h"
#include "ent/EntFiler.h"
#include "ent/EntGeom.h"
#include "ent/SplitParams.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POLYLINE, Host)

using namespace qnent;

AcDb3dPolyline::AcDb3dPolyline() = default;
AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed)
    : m_type(type), m_verts(vertices), m_closed(closed) {}
AcDb3dPolyline::~AcDb3dPolyline() = default;

Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type) {
  // The last argument is the validity test; dwgInFields and dxfInFields apply the same range to
  // the type they read.
  return setIfWritable(this, m_type, type, type >= AcDb::k3dSimplePoly && type <= AcDb::k3dCubicSplinePoly);
}

Acad::ErrorStatus AcDb3dPolyline::setVertices(const AcGePoint3dArray& vertices) {
  return setIfWritable(this, m_verts, vertices);
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(const AcGePoint3d& pt) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_verts.push_back(pt);
  return es;
}

Acad::ErrorStatus AcDb3dPolyline::insertVertexAt(unsigned int index, const AcGePoint3d& pt) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // An index equal to the size is allowed and appends: with 3 vertices, 3 adds at the end and 4 is
  // refused.
  if (index > m_verts.size()) return Acad::eInvalidIndex;
  m_verts.insert(m_verts.begin() + index, pt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::removeVertexAt(unsigned int index) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // Stricter than insertVertexAt, since there must be a vertex at the index to erase.
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  m_verts.erase(m_verts.begin() + index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::vertexAt(unsigned int index, AcGePoint3d& pt) const {
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  pt = m_verts[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::setVertexAt(unsigned int index, const AcGePoint3d& pt) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  m_verts[index] = pt;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeClosed() { return setClosed(true); }
Acad::ErrorStatus AcDb3dPolyline::makeOpen() { return setClosed(false); }

Acad::ErrorStatus AcDb3dPolyline::setClosed(bool closed) { return setIfWritable(this, m_closed, closed); }

bool AcDb3dPolyline::getCurvePath(CurvePath& path) const {
  path.spans.clear();
  size_t n = m_verts.size();
  // A lone vertex never gives a closed path, even when the flag is set.
  path.closed = m_closed && n >= 2;
  if (n == 0) return true;
  // One vertex becomes a zero-length span over the parameter range 0 to 0, so the path still has a
  // point to evaluate.
  if (n == 1) {
    path.spans.push_back(CurveSpan::segment(m_verts[0], m_verts[0], 0.0, 0.0));
    return true;
  }
  // Closing adds one segment, from the last vertex back to the first. With 4 vertices an open
  // polyline has 3 spans; a closed one has 4, and the modulo below makes the last run from vertex
  // 3 to vertex 0 over parameters 3 to 4.
  size_t nseg = m_closed ? n : n - 1;
  path.spans.reserve(nseg);
  for (size_t i = 0; i < nseg; ++i)
    path.spans.push_back(CurveSpan::segment(m_verts[i], m_verts[(i + 1) % n], double(i), double(i + 1)));
  return true;
}

Acad::ErrorStatus AcDb3dPolyline::getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const {
  size_t n = m_verts.size();
  if (n == 0) return Acad::eDegenerateGeometry;
  // Newell's normal of the closed vertex loop.
  AcGeVector3d nrm(0, 0, 0);
  // Measuring from the first vertex keeps the products small when the polyline lies far from the
  // origin, where full coordinates would cost precision.
  const AcGePoint3d& o = m_verts[0];
  for (size_t i = 0; i < n; ++i) nrm += cross(m_verts[i] - o, m_verts[(i + 1) % n] - o);
  double scale = 0.0;
  for (const auto& p : m_verts) scale = std::max(scale, dist(p, o));
  double tol = pointTol(scale + magnitude(o));
  // The summed normal is twice the enclosed area (length 2 for a unit square), so it is compared
  // with a length tolerance times a length. The floor of 1.0 stops the limit from shrinking
  // further for tiny polylines.
  if (len(nrm) <= tol * std::max(scale, 1.0)) {
    // Straight (or a single point): a plane through the line.
    AcGeVector3d d(0, 0, 0);
    // The vertex farthest from the first gives the steadiest direction. If all vertices coincide,
    // d stays zero and Z stands in for it, because a zero vector cannot be normalised.
    for (const auto& p : m_verts)
      if (len(p - o) > len(d)) d = p - o;
    AcGeVector3d ax, ay;
    ocsAxes(len(d) > 0 ? unit(d) : AcGeVector3d(0, 0, 1), ax, ay);
    plane.set(o, ax);
    planarity = AcGe::kLinear;
    return Acad::eOk;
  }
  nrm = unit(nrm);
  plane.set(o, nrm);
  planarity = AcGe::kPlanar;
  // One vertex farther off than the tolerance makes the result non-planar, but the plane is still
  // returned with eOk, so callers must look at planarity too.
  for (const auto& p : m_verts)
    if (std::fabs(dot(p - o, nrm)) > tol) planarity = AcGe::kNonPlanar;
  return Acad::eOk;
}

bool AcDb3dPolyline::isPlanar() const {
  AcGePlane plane;
  AcGe::Planarity planarity;
  // A straight polyline counts as planar; an empty one does not, because getPlane fails for it.
  return getPlane(plane, planarity) == Acad::eOk && planarity != AcGe::kNonPlanar;
}

// Appends newly allocated open polylines to out, in order along the curve; nothing here deletes
// them. The error returns all come before the first append.
Acad::ErrorStatus AcDb3dPolyline::getSplitCurves(const AcGeDoubleArray& params, std::vector<AcDbCurve*>& out) const {
  size_t n = m_verts.size();
  if (n < 2) return Acad::eDegenerateGeometry;
  size_t nseg = m_closed ? n : n - 1;
  double E = double(nseg), eps = 1e-10 * std::max(1.0, E);
  CurvePath path;
  getCurvePath(path);
  // Collects the point at ta, the vertices strictly between, and the point at tb. From 0.5 to 2.25
  // that is the point at 0.5, vertices 1 and 2, and the point at 2.25. The eps keeps a vertex
  // lying at tb from being added twice.
  auto between = [&](double ta, double tb) {
    AcGePoint3dArray pts;
    AcGePoint3d p;
    path.pointAtParam(ta, p);
    pts.push_back(p);
    for (size_t k = static_cast<size_t>(std::floor(ta)) + 1; double(k) < tb - eps; ++k) pts.push_back(m_verts[k % n]);
    path.pointAtParam(tb, p);
    pts.push_back(p);
    return pts;
  };
  auto emit = [&](AcGePoint3dArray&& pts) {
    auto* pl = new AcDb3dPolyline(m_type, pts, false);
    pl->setPropertiesFrom(this);
    out.push_back(pl);
  };
  if (!m_closed) {
    std::vector<double> cuts = interiorParams(params, 0.0, E, eps);
    // With 0 and E around them, k cuts give k + 1 pieces; without cuts the result is one copy of
    // the whole polyline.
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(E);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) emit(between(cuts[i], cuts[i + 1]));
    return Acad::eOk;
  }
  std::vector<double> wrapped;
  for (double t : params) {
    if (!std::isfinite(t) || t < -eps || t > E + eps) continue;
    // On a closed polyline 0 and E are the same point, so both become 0 and cannot produce two
    // cuts there.
    wrapped.push_back(std::fabs(t - E) <= eps || std::fabs(t) <= eps ? 0.0 : t);
  }
  // The lower bound of -1 lets a cut at 0 count as interior, since the seam of a loop is an
  // ordinary place to cut.
  std::vector<double> cuts = interiorParams(wrapped, -1.0, E, eps);
  // An uncut loop has no ends to make pieces from, so this is an error, unlike in the open case.
  if (cuts.empty()) return Acad::eInvalidInput;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) emit(between(cuts[i], cuts[i + 1]));
  // The last piece crosses the seam. With 4 vertices and cuts at 1 and 3, the loop above gives 1
  // to 3, and this one joins 3 to 4 with 0 to 1. The head's first point is dropped because vertex
  // 0 already ends the tail. A single cut yields one open piece running all the way round.
  AcGePoint3dArray last = between(cuts.back(), E);
  if (cuts.front() > eps) {
    AcGePoint3dArray head = between(0.0, cuts.front());
    last.insert(last.end(), head.begin() + 1, head.end());
  }
  emit(std::move(last));
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::reverseCurve() {
  Acad::ErrorStatus es = assertWriteEnabled();
  // On a closed polyline this also moves the start: A B C D becomes D C B A, so parameter 0 now
  // lies at D.
  if (es == Acad::eOk) std::reverse(m_verts.begin(), m_verts.end());
  return es;
}

Acad::ErrorStatus AcDb3dPolyline::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // Any affine map will do, uneven scaling included, because straight segments stay straight under
  // it.
  if (!isAffine(xform)) return Acad::eNotApplicable;
  for (auto& p : m_verts) p = xformPoint(xform, p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // The order of version, type, closed flag, count and points is the record layout; dwgInFields
  // must read it in exactly this order.
  filer->writeInt16(kEntityRecordVersion);
  filer->writeInt16(static_cast<std::int16_t>(m_type));
  filer->writeBool(m_closed);
  filer->writeUInt32(static_cast<std::uint32_t>(m_verts.size()));
  for (const auto& p : m_verts) filer->writePoint3d(p);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  std::int16_t type = 0;
  bool closed = false;
  std::uint32_t count = 0;
  DwgReader in(filer);
  in.version()(type)(closed)(count);
  AcGePoint3dArray pts = in.items<AcGePoint3d>(count, [](DwgReader& r, AcGePoint3d& p) { r(p); });
  // The reader's state is tested before the type, so a broken stream reports its own status and
  // not a bad type.
  if (!in.ok()) return in.status();
  if (type < AcDb::k3dSimplePoly || type > AcDb::k3dCubicSplinePoly) return Acad::eFilerError;
  m_type = static_cast<AcDb::Poly3dType>(type);
  m_closed = closed;
  m_verts = std::move(pts);
  return Acad::eOk;
}

// DXF files a 3D polyline as vertex entities; here it is one group: 70
// flags (8 for 3D, 1 closed), 75 curve type, 90 count, then 10 per vertex.
Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(100, "AcDb3dPolyline");
  filer->writeInt16(70, static_cast<std::int16_t>(8 | (m_closed ? 1 : 0)));
  filer->writeInt16(75, static_cast<std::int16_t>(m_type));
  filer->writeInt32(90, static_cast<std::int32_t>(m_verts.size()));
  for (const auto& p : m_verts) filer->writePoint3d(10, p);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolyline::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // These defaults apply when a group is absent. Code 90 is not read: the number of vertices is
  // the number of 10 groups found.
  std::int16_t flags = 8, type = 0;
  AcGePoint3dArray pts;
  es = readDxfGroup(filer, "AcDb3dPolyline", [&](const resbuf& rb) {
    if (rb.restype == 70) flags = rb.resval.rint;
    if (rb.restype == 75) type = rb.resval.rint;
    if (rb.restype == 10) pts.push_back(rbPoint(rb));
    return true;
  });
  if (es != Acad::eOk) return es;
  if (type < AcDb::k3dSimplePoly || type > AcDb::k3dCubicSplinePoly) return Acad::eInvalidDxfCode;
  m_type = static_cast<AcDb::Poly3dType>(type);
  m_closed = (flags & 1) != 0;
  m_verts = std::move(pts);
  return Acad::eOk;
}
