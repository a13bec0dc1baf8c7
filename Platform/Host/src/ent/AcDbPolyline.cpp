/*
 * Implements a planar polyline stored as 2D vertices in the plane set by m_normal and m_elevation,
 * where a vertex holds the bulge and widths of the segment leaving it. Segment code pairs a vertex
 * with its successor in a Seg2, which does the arc mathematics for hit tests, splitting, extending
 * and 3D spans. Curve parameters count vertices: segment i covers i to i + 1, and closing adds one
 * segment back to vertex 0. Edits pass assertWriteEnabled first, and the DWG and DXF readers
 * gather this class's values in locals before assigning members.
 */
#include "Host/AcDbPolyline.h"

#include <algorithm>
#include <cmath>

#include "ent/CurvePath.h"
#include "ent/EntFiler.h"
#include "ent/EntGeom.h"
#include "ent/SplitParams.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, LWPOLYLINE, Host)

using namespace qnent;

namespace {

// Bulges smaller than this are straight: their arcs would have radii beyond
// any drawing (a sagitta of 5e-10 of the chord).
constexpr double kStraightBulge = 1e-9;

// NaN and infinity count as straight too, so a non-finite bulge yields a chord instead of
// spreading through the trigonometry in Seg2::make.
bool isArcBulge(double b) { return std::fabs(b) >= kStraightBulge && std::isfinite(b); }

// One segment in object coordinates: a chord, or an arc with centre,
// radius, start angle and signed sweep (positive counter-clockwise).
struct Seg2 {
  bool arc = false;
  AcGePoint2d p0, p1, c;
  double r = 0.0, a0 = 0.0, sweep = 0.0;

  // The bulge is the tangent of a quarter of the swept angle, positive for counter-clockwise.
  // Coincident ends or a straight bulge return early with arc false, which also keeps the
  // divisions by L and by the bulge below from meeting zero.
  static Seg2 make(const AcGePoint2d& p0, const AcGePoint2d& p1, double bulge) {
    Seg2 s;
    s.p0 = p0;
    s.p1 = p1;
    double L = dist2d(p0, p1);
    if (L <= 0.0 || !isArcBulge(bulge)) return s;
    s.arc = true;
    AcGeVector2d left((p0.y - p1.y) / L, (p1.x - p0.x) / L);
    AcGePoint2d mid((p0.x + p1.x) / 2, (p0.y + p1.y) / 2);
    // The centre lies on the perpendicular through the chord's middle. From (0,0) to (2,0) with
    // bulge 1 the offset is 0, so the centre is (1,0), the radius 1, the start angle pi and the
    // sweep pi. A bulge above 1 turns the offset negative and puts the centre on the other side,
    // as an arc of more than half a circle needs.
    s.c = mid + left * (L * (1.0 - bulge * bulge) / (4.0 * bulge));
    s.r = L * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    s.a0 = std::atan2(p0.y - s.c.y, p0.x - s.c.x);
    s.sweep = 4.0 * std::atan(bulge);
    return s;
  }
  // The point at a fraction of the segment (beyond [0, 1] on its extension).
  AcGePoint2d at(double f) const {
    // The ends come back exactly as stored, so neighbouring segments meet in the same point
    // without rounding from cos and sin.
    if (f == 0.0) return p0;
    if (f == 1.0) return p1;
    if (!arc) return p0 + (p1 - p0) * f;
    double a = a0 + sweep * f;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
  }
  double length() const { return arc ? r * std::fabs(sweep) : dist2d(p0, p1); }
};

// The bulge of the stretch of a segment between two fractions.
double subBulge(double bulge, double f0, double f1) {
  // The angle, not the bulge, scales with the fraction. Half of a semicircle (bulge 1) gives
  // tan(pi/4 * 0.5) = 0.4142, a quarter circle. A range wider than 1 gives the bulge of a
  // lengthened arc, which is how extend uses it.
  if (!isArcBulge(bulge)) return 0.0;
  return std::tan(std::atan(bulge) * (f1 - f0));
}

}  // namespace

AcDbPolyline::AcDbPolyline() = default;
// The count only reserves capacity, capped at 65536 so that a huge value cannot force a huge
// allocation; the polyline still starts without vertices.
AcDbPolyline::AcDbPolyline(unsigned int numVerts) { m_verts.reserve(std::min(numVerts, 1u << 16)); }
AcDbPolyline::~AcDbPolyline() = default;

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& p) const { return ocsToWcs(m_normal, p.x, p.y, m_elevation); }

// The last vertex starts a segment only when the polyline is closed. With 4 vertices, index 3 is a
// segment if closed and none if open. Fewer than two vertices make no segment, even when closed.
bool AcDbPolyline::segmentExists(unsigned int index) const {
  unsigned int n = numVerts();
  if (n < 2 || index >= n) return false;
  return m_closed || index + 1 < n;
}

// Needs at least one vertex, as the modulo would otherwise divide by zero; the callers here test
// segmentExists first.
unsigned int AcDbPolyline::nextIndex(unsigned int index) const { return (index + 1) % numVerts(); }

// ---------------------------------------------------------------- vertices

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge,
                                            double startWidth, double endWidth) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  // An index equal to the vertex count is allowed and appends.
  if (index > m_verts.size()) return Acad::eInvalidIndex;
  Vertex v;
  v.pt = pt;
  v.bulge = bulge;
  // A negative width is a request for the polyline's constant width, not a value to store.
  v.startWidth = startWidth < 0.0 ? m_constantWidth : startWidth;
  v.endWidth = endWidth < 0.0 ? m_constantWidth : endWidth;
  m_verts.insert(m_verts.begin() + index, v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!validIndex(index)) return Acad::eInvalidIndex;
  m_verts.erase(m_verts.begin() + index);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reset(bool reuse, unsigned int numVerts) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!reuse) {
    m_verts.clear();
  } else if (numVerts < m_verts.size()) {
    // Reuse keeps the leading vertices and cuts off the rest. A count at or above the present size
    // changes nothing, so no blank vertices are added.
    m_verts.resize(numVerts);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  pt = m_verts[index].pt;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  pt = toWorld(m_verts[index].pt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!validIndex(index)) return Acad::eInvalidIndex;
  m_verts[index].pt = pt;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  bulge = m_verts[index].bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!validIndex(index)) return Acad::eInvalidIndex;
  if (!std::isfinite(bulge)) return Acad::eInvalidInput;
  m_verts[index].bulge = bulge;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  if (!validIndex(index)) return Acad::eInvalidIndex;
  startWidth = m_verts[index].startWidth;
  endWidth = m_verts[index].endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!validIndex(index)) return Acad::eInvalidIndex;
  // Written as negated comparisons so that NaN, which fails every comparison, is refused along
  // with negative widths.
  if (!(startWidth >= 0.0) || !(endWidth >= 0.0)) return Acad::eInvalidInput;
  m_verts[index].startWidth = startWidth;
  m_verts[index].endWidth = endWidth;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
  // Without vertices there is nothing to compare, so the stored default answers.
  if (m_verts.empty()) {
    width = m_constantWidth;
    return Acad::eOk;
  }
  // The width is constant only if both widths at all vertices match exactly; m_constantWidth is
  // not consulted, since setWidthsAt can change a vertex without touching it. dxfOutFields relies
  // on this result to choose how widths are written.
  double w = m_verts.front().startWidth;
  for (const auto& v : m_verts)
    if (v.startWidth != w || v.endWidth != w) return Acad::eInvalidInput;
  width = w;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (!(width >= 0.0)) return Acad::eInvalidInput;
  // Kept besides the vertex widths because addVertexAt hands it to later vertices that are given
  // negative widths.
  m_constantWidth = width;
  for (auto& v : m_verts) v.startWidth = v.endWidth = width;
  return Acad::eOk;
}

// ---------------------------------------------------------------- segments

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
  unsigned int n = numVerts();
  if (n == 0 || index >= n) return kEmpty;
  if (n == 1) return kPoint;
  if (!segmentExists(index)) return kEmpty;
  const Vertex& a = m_verts[index];
  const Vertex& b = m_verts[nextIndex(index)];
  // Coincidence is tested before the bulge, so a segment with nearly equal ends is neither line
  // nor arc, and getLineSegAt and getArcSegAt both refuse it with eNotApplicable.
  if (dist2d(a.pt, b.pt) <= AcGeContext::gTol.equalPoint()) return kCoincident;
  return isArcBulge(a.bulge) ? kArc : kLine;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& ln) const {
  if (!segmentExists(index)) return Acad::eInvalidIndex;
  if (segType(index) != kLine) return Acad::eNotApplicable;
  ln.set(m_verts[index].pt, m_verts[nextIndex(index)].pt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& ln) const {
  if (!segmentExists(index)) return Acad::eInvalidIndex;
  if (segType(index) != kLine) return Acad::eNotApplicable;
  ln.set(toWorld(m_verts[index].pt), toWorld(m_verts[nextIndex(index)].pt));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const {
  if (!segmentExists(index)) return Acad::eInvalidIndex;
  if (segType(index) != kArc) return Acad::eNotApplicable;
  arc.set(m_verts[index].pt, m_verts[nextIndex(index)].pt, m_verts[index].bulge, Adesk::kFalse);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const {
  if (!segmentExists(index)) return Acad::eInvalidIndex;
  if (segType(index) != kArc) return Acad::eNotApplicable;
  Seg2 s = Seg2::make(m_verts[index].pt, m_verts[nextIndex(index)].pt, m_verts[index].bulge);
  AcGePoint3d c = toWorld(s.c), p0 = toWorld(s.p0);
  // A clockwise segment is the counter-clockwise arc about the reversed normal.
  AcGeVector3d n = s.sweep > 0 ? m_normal : -m_normal;
  // The reference vector points from the centre to the segment's start, so the arc runs from angle
  // 0 to the size of the sweep and keeps the direction of the polyline.
  arc.set(c, n, unit(p0 - c), s.r, 0.0, std::fabs(s.sweep));
  return Acad::eOk;
}

bool AcDbPolyline::onSegAt(unsigned int index, const AcGePoint2d& pt2d, double& param) const {
  if (!segmentExists(index)) return false;
  Seg2 s = Seg2::make(m_verts[index].pt, m_verts[nextIndex(index)].pt, m_verts[index].bulge);
  // The tolerance is derived from the largest coordinate involved, since rounding errors grow with
  // distance from the origin.
  double tol = pointTol(std::max({std::fabs(pt2d.x), std::fabs(pt2d.y), std::fabs(s.p0.x), std::fabs(s.p0.y)}));
  double f;
  if (!s.arc) {
    AcGeVector2d d = s.p1 - s.p0;
    double dd = d.x * d.x + d.y * d.y;
    // Both ends are equal, so there is no direction to project on; the segment is hit only at its
    // point, with fraction 0.
    if (dd == 0.0) {
      if (dist2d(pt2d, s.p0) > tol) return false;
      f = 0.0;
    } else {
      // The projection on the chord gives the fraction along it. The tolerance is a distance, so
      // it is divided by the length to compare with fractions, and a hit just past an end is
      // clamped back to that end.
      f = ((pt2d.x - s.p0.x) * d.x + (pt2d.y - s.p0.y) * d.y) / dd;
      double l = std::sqrt(dd);
      if (f < -tol / l || f > 1.0 + tol / l || dist2d(s.at(std::clamp(f, 0.0, 1.0)), pt2d) > tol) return false;
      f = std::clamp(f, 0.0, 1.0);
    }
  } else {
    if (std::fabs(dist2d(pt2d, s.c) - s.r) > tol) return false;
    double a = std::atan2(pt2d.y - s.c.y, pt2d.x - s.c.x);
    // The angle travelled from the start is measured in the direction of the sweep, so clockwise
    // and counter-clockwise arcs share the tests below.
    double d = s.sweep > 0 ? normAngle(a - s.a0) : normAngle(s.a0 - a);
    double sw = std::fabs(s.sweep), angTol = tol / s.r;
    // A point a hair before the start shows up as almost a full turn. It is taken as the start if
    // within tolerance; other angles beyond the sweep miss the arc.
    if (d > sw + angTol) {
      if (d < kTwoPi - angTol) return false;
      d = 0.0;
    }
    f = std::min(d, sw) / sw;
  }
  // On a closed polyline the far end of the closing segment gives n, not 0.
  param = index + f;
  return true;
}

bool AcDbPolyline::isOnlyLines() const {
  unsigned int n = numVerts();
  // A bulge stored on the last vertex of an open polyline is ignored, because no segment starts
  // there.
  for (unsigned int i = 0; i < n; ++i)
    if (segmentExists(i) && isArcBulge(m_verts[i].bulge)) return false;
  return true;
}

bool AcDbPolyline::hasBulges() const { return !isOnlyLines(); }

bool AcDbPolyline::hasWidth() const {
  for (const auto& v : m_verts)
    if (v.startWidth != 0.0 || v.endWidth != 0.0) return true;
  return false;
}

void AcDbPolyline::setClosed(bool closed) {
  // No status is returned, so a caller cannot tell from this call that a refused write left the
  // flag as it was.
  if (assertWriteEnabled() == Acad::eOk) m_closed = closed;
}

void AcDbPolyline::setPlinegen(bool plinegen) {
  if (assertWriteEnabled() == Acad::eOk) m_plinegen = plinegen;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal) {
  Acad::ErrorStatus es = assertWriteEnabled();
  // The vertices keep their plane coordinates, so changing the normal moves the polyline in space;
  // the same holds for the elevation.
  if (es == Acad::eOk) m_normal = safeNormal(normal);
  return es;
}

Acad::ErrorStatus AcDbPolyline::setElevation(double elevation) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_elevation = elevation;
  return es;
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es == Acad::eOk) m_thickness = thickness;
  return es;
}

// ---------------------------------------------------------------- curve

CurveSpan AcDbPolyline::segmentSpan(unsigned int i) const {
  const unsigned int n = numVerts();
  AcGeVector3d ax, ay;
  ocsAxes(m_normal, ax, ay);
  auto world = [&](const AcGePoint2d& p) { return pnt(ax * p.x + ay * p.y + m_normal * m_elevation); };
  auto worldVec = [&](double x, double y) { return ax * x + ay * y; };
  const Vertex& a = m_verts[i];
  const Vertex& b = m_verts[(i + 1) % n];
  AcGePoint3d w0 = world(a.pt), w1 = world(b.pt);
  Seg2 s = Seg2::make(a.pt, b.pt, a.bulge);
  if (!s.arc) return CurveSpan::segment(w0, w1, i, i + 1.0);
  double ex = std::cos(s.a0), ey = std::sin(s.a0);
  double turn = s.sweep > 0 ? 1.0 : -1.0;
  // u points from the centre to the start and v a quarter turn on in the direction of travel. The
  // sign in turn reverses v for clockwise arcs, so the span's angle can run upward from 0 to the
  // size of the sweep.
  AcGeVector3d u = worldVec(ex * s.r, ey * s.r);
  AcGeVector3d v = worldVec(-ey * s.r * turn, ex * s.r * turn);
  // The stored end points are passed along with the arc, as they are exact where the evaluated
  // ones carry rounding.
  return CurveSpan::conic(world(s.c), u, v, 0.0, std::fabs(s.sweep), i, i + 1.0, w0, w1);
}

bool AcDbPolyline::getCurvePath(CurvePath& path) const {
  path.spans.clear();
  unsigned int n = numVerts();
  path.closed = m_closed && n >= 2;
  if (n == 0) return true;
  if (n == 1) {
    AcGePoint3d p = toWorld(m_verts[0].pt);
    // A single vertex becomes one span of no length over parameters 0 to 0; an empty polyline
    // succeeds with no spans.
    path.spans.push_back(CurveSpan::segment(p, p, 0.0, 0.0));
    return true;
  }
  unsigned int nseg = m_closed ? n : n - 1;
  path.spans.reserve(nseg);
  for (unsigned int i = 0; i < nseg; ++i) path.spans.push_back(segmentSpan(i));
  return true;
}

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double param, AcGePoint3d& point) const {
  // Walking the vertices by parameter is common: only the segment that
  // holds the parameter is built, not the whole path, as the path would
  // choose it (a joint belongs to the segment that starts there).
  const unsigned int n = numVerts();
  if (n < 2) return AcDbCurve::getPointAtParam(param, point);
  const double nseg = m_closed ? n : n - 1.0;
  const double eps = 1e-10 * std::max(1.0, nseg);
  // Phrased as a negated range test so that NaN is refused. Values within eps outside the range
  // are clamped to it just below.
  if (!(param >= -eps && param <= nseg + eps)) return Acad::eInvalidInput;
  const double t = std::clamp(param, 0.0, nseg);
  // The minimum keeps the very end in the last segment. With four vertices closed, nseg is 4 and
  // parameter 4 gives segment 3 at its far end, which is vertex 0; parameter 2 gives segment 2 at
  // its start.
  const auto i = static_cast<unsigned int>(std::min(std::floor(t), nseg - 1.0));
  CurvePath one;
  one.spans.push_back(segmentSpan(i));
  return one.pointAtParam(t, point);
}

Acad::ErrorStatus AcDbPolyline::getPlane(AcGePlane& plane, AcGe::Planarity& planarity) const {
  plane.set(pnt(m_normal * m_elevation), m_normal);
  planarity = AcGe::kPlanar;
  return Acad::eOk;
}

// Appends new polylines to out as raw pointers that the caller must take over. An open polyline is
// cut into pieces between its ends; a closed one is cut into as many pieces as there are distinct
// cuts, the last running through vertex 0. The error returns come before anything is appended.
Acad::ErrorStatus AcDbPolyline::getSplitCurves(const AcGeDoubleArray& params, std::vector<AcDbCurve*>& out) const {
  unsigned int n = numVerts();
  if (n < 2) return Acad::eDegenerateGeometry;
  const unsigned int nseg = m_closed ? n : n - 1;
  const double E = nseg;
  const double eps = 1e-10 * std::max(1.0, E);

  // The stretch between parameters ta < tb as vertices.
  auto between = [&](double ta, double tb, std::vector<Vertex>& vs) {
    auto locate = [&](double t, bool atEnd) {
      unsigned int k = static_cast<unsigned int>(std::floor(t));
      // A stretch ending on a vertex ends in the segment before it, while one starting there
      // begins in the segment after. From 1 to 3 this gives segments 1 and 2 with end fraction 1,
      // so no empty piece follows.
      if (atEnd && k > 0 && t == std::floor(t)) --k;
      k = std::min(k, nseg - 1);
      return k;
    };
    unsigned int ka = locate(ta, false), kb = locate(tb, true);
    double fa = ta - ka, fb = tb - kb;
    for (unsigned int k = ka; k <= kb; ++k) {
      const Vertex& a = m_verts[k];
      const Vertex& b = m_verts[(k + 1) % n];
      Seg2 s = Seg2::make(a.pt, b.pt, a.bulge);
      double f0 = k == ka ? fa : 0.0, f1 = k == kb ? fb : 1.0;
      if (f1 - f0 <= 0.0 && k != ka) continue;
      Vertex v;
      v.pt = s.at(f0);
      v.bulge = subBulge(a.bulge, f0, f1);
      // Widths vary linearly along a segment, so a cut takes the value in between: from 0 to 2, a
      // cut at 0.25 gets 0.5.
      v.startWidth = a.startWidth + (a.endWidth - a.startWidth) * f0;
      v.endWidth = a.startWidth + (a.endWidth - a.startWidth) * f1;
      vs.push_back(v);
    }
    // The loop writes the start of each segment, so the end of the last one still has to be added.
    // It starts no segment, and both its widths take the width at the cut.
    const Vertex& a = m_verts[kb];
    Seg2 s = Seg2::make(a.pt, m_verts[(kb + 1) % n].pt, a.bulge);
    Vertex last;
    last.pt = s.at(fb);
    last.startWidth = last.endWidth = a.startWidth + (a.endWidth - a.startWidth) * fb;
    vs.push_back(last);
  };
  auto emit = [&](std::vector<Vertex>&& vs) {
    // The closed flag is deliberately absent from the copied members: a piece has two free ends.
    auto* pl = new AcDbPolyline();
    pl->setPropertiesFrom(this);
    pl->m_verts = std::move(vs);
    pl->m_normal = m_normal;
    pl->m_elevation = m_elevation;
    pl->m_thickness = m_thickness;
    pl->m_plinegen = m_plinegen;
    pl->m_constantWidth = m_constantWidth;
    out.push_back(pl);
  };

  if (!m_closed) {
    std::vector<double> cuts = interiorParams(params, 0.0, E, eps);
    // The ends act as cuts too, so without interior cuts the result is one piece from 0 to E.
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(E);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
      std::vector<Vertex> vs;
      between(cuts[i], cuts[i + 1], vs);
      emit(std::move(vs));
    }
    return Acad::eOk;
  }

  // Closed: parameters 0 and the end are the same cut.
  std::vector<double> wrapped;
  for (double t : params) {
    if (!std::isfinite(t) || t < -eps || t > E + eps) continue;
    // Both 0 and E name the start vertex, so either becomes 0 and a request holding both cuts
    // there once.
    wrapped.push_back(std::fabs(t - E) <= eps || std::fabs(t) <= eps ? 0.0 : t);
  }
  // The lower bound lies below 0 so that a cut at the start vertex counts as interior. Unlike the
  // open case, no cut at all is an error, as a loop needs one to be opened.
  std::vector<double> cuts = interiorParams(wrapped, -1.0, E, eps);
  if (cuts.empty()) return Acad::eInvalidInput;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    std::vector<Vertex> vs;
    between(cuts[i], cuts[i + 1], vs);
    emit(std::move(vs));
  }
  // The last span runs on through the start.
  std::vector<Vertex> vs;
  between(cuts.back(), E, vs);
  // With four vertices and cuts at 1 and 3, the loop emits vertices 1, 2, 3; this piece joins 3 to
  // 4 with 0 to 1 and gives vertices 3, 0, 1. A first cut at 0 needs no head, since the span
  // already ends there.
  if (cuts.front() > eps) {
    std::vector<Vertex> head;
    between(0.0, cuts.front(), head);
    // The joint is the start vertex; it carries the head's first segment.
    vs.back() = head.front();
    vs.insert(vs.end(), head.begin() + 1, head.end());
  }
  emit(std::move(vs));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reverseCurve() {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  const size_t n = m_verts.size();
  if (n < 2) return Acad::eOk;
  std::vector<Vertex> r(n);
  for (size_t i = 0; i < n; ++i) {
    r[i].pt = m_verts[n - 1 - i].pt;
    // New segment i is old segment (n - 2 - i) run backwards (for a closed
    // polyline the closing segment comes round to the end).
    size_t old = (n - 2 - i + n) % n;
    // With four vertices, new segments 0, 1, 2 come from old 2, 1, 0, and closed segment 3 stays
    // 3. Running backwards flips the bulge sign and swaps the two widths.
    bool exists = m_closed || i + 1 < n;
    if (exists) {
      r[i].bulge = -m_verts[old].bulge;
      r[i].startWidth = m_verts[old].endWidth;
      r[i].endWidth = m_verts[old].startWidth;
    } else {
      r[i].startWidth = m_verts[0].startWidth;
      r[i].endWidth = m_verts[0].endWidth;
    }
  }
  m_verts = std::move(r);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::extend(double newParam) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  unsigned int n = numVerts();
  if (m_closed) return Acad::eNotApplicable;
  if (n < 2 || !std::isfinite(newParam)) return Acad::eDegenerateGeometry;
  double E = n - 1;
  unsigned int k;
  double t;
  // The parameter must lie outside 0 to E. With three vertices, 2.5 takes segment 1 to fraction
  // 1.5, and -0.5 takes segment 0 back to fraction -0.5. The end vertex moves and no vertex is
  // added, so the range is again 0 to E afterwards.
  if (newParam > E) {
    k = n - 2;
    t = newParam - k;
  } else if (newParam < 0.0) {
    k = 0;
    t = newParam;
  } else {
    return Acad::eInvalidInput;
  }
  Vertex& a = m_verts[k];
  Vertex& b = m_verts[k + 1];
  Seg2 s = Seg2::make(a.pt, b.pt, a.bulge);
  if (dist2d(a.pt, b.pt) <= AcGeContext::gTol.equalPoint()) return Acad::eDegenerateGeometry;
  if (newParam > E) {
    // A bulge cannot describe a full circle, as the tangent of a quarter of it has no finite
    // value.
    if (s.arc && std::fabs(s.sweep * t) >= kTwoPi) return Acad::eInvalidInput;
    b.pt = s.at(t);
    // The bulge must grow with the segment, or the longer chord would carry an arc of another
    // radius.
    a.bulge = subBulge(a.bulge, 0.0, t);
  } else {
    if (s.arc && std::fabs(s.sweep * (1.0 - t)) >= kTwoPi) return Acad::eInvalidInput;
    a.pt = s.at(t);
    a.bulge = subBulge(a.bulge, t, 1.0);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::extend(bool extendStart, const AcGePoint3d& toPoint) {
  unsigned int n = numVerts();
  if (m_closed) return Acad::eNotApplicable;
  if (n < 2) return Acad::eDegenerateGeometry;
  // The point is brought into the polyline's plane coordinates, where z must match the elevation,
  // and then turned into a parameter for the other overload, which also checks for write access.
  AcGeVector3d o = wcsToOcs(m_normal, toPoint);
  double tol = pointTol(magnitude(toPoint));
  if (std::fabs(o.z - m_elevation) > tol) return Acad::eInvalidInput;
  AcGePoint2d q(o.x, o.y);
  unsigned int k = extendStart ? 0 : n - 2;
  Seg2 s = Seg2::make(m_verts[k].pt, m_verts[k + 1].pt, m_verts[k].bulge);
  double f;
  if (!s.arc) {
    AcGeVector2d d = s.p1 - s.p0;
    double dd = d.x * d.x + d.y * d.y;
    if (dd == 0.0) return Acad::eDegenerateGeometry;
    f = ((q.x - s.p0.x) * d.x + (q.y - s.p0.y) * d.y) / dd;
    // The projection is not clamped, because the point should lie beyond the segment; it must
    // still be on the same straight line.
    if (dist2d(s.p0 + d * f, q) > tol) return Acad::eInvalidInput;
  } else {
    if (std::fabs(dist2d(q, s.c) - s.r) > tol) return Acad::eInvalidInput;
    double a = std::atan2(q.y - s.c.y, q.x - s.c.x), sw = std::fabs(s.sweep), dir = s.sweep > 0 ? 1.0 : -1.0;
    // The angle is measured outward from the chosen end in the direction of extension. For a
    // quarter arc, a point 45 degrees past the end gives f = 1.5. A point on the arc itself wraps
    // to so large an angle that the full-circle limit in the other overload refuses it.
    if (extendStart)
      f = -normAngle((s.a0 - a) * dir) / sw;
    else
      f = 1.0 + normAngle((a - (s.a0 + s.sweep)) * dir) / sw;
  }
  double param = k + f;
  if ((extendStart && param >= 0.0) || (!extendStart && param <= n - 1.0)) return Acad::eInvalidInput;
  return extend(param);
}

// ---------------------------------------------------------------- entity

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform) {
  Acad::ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  double s;
  bool mirrors;
  // Only uniform scaling, with rotation, translation and mirroring, keeps circular arcs circular,
  // and a bulge can describe nothing else.
  if (!isSimilarity(xform, s, mirrors)) return Acad::eNotApplicable;
  AcGeVector3d n = unit(xformVector(xform, m_normal));
  AcGePoint3d planePoint = xformPoint(xform, pnt(m_normal * m_elevation));
  std::vector<AcGePoint3d> world;
  world.reserve(m_verts.size());
  // World points are taken before m_normal and m_elevation change, since toWorld reads both.
  for (const auto& v : m_verts) world.push_back(xformPoint(xform, toWorld(v.pt)));
  m_normal = n;
  m_elevation = dot(vec(planePoint), n);
  for (size_t i = 0; i < m_verts.size(); ++i) {
    AcGeVector3d o = wcsToOcs(n, world[i]);
    m_verts[i].pt.set(o.x, o.y);
    // A mirror reverses the sense of rotation relative to the transformed normal, so arcs would
    // bend to the wrong side without the sign change.
    if (mirrors) m_verts[i].bulge = -m_verts[i].bulge;
    m_verts[i].startWidth *= s;
    m_verts[i].endWidth *= s;
  }
  m_constantWidth *= s;
  m_thickness *= s;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& extents) const {
  Acad::ErrorStatus es = AcDbCurve::getGeomExtents(extents);
  if (es == Acad::eOk) addThickness(extents, m_normal, m_thickness);
  return es;
}

// ---------------------------------------------------------------- filing

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // The order and types written here must stay in step with dwgInFields, which reads the values
  // back by position.
  filer->writeInt16(kEntityRecordVersion);
  filer->writeBool(m_closed);
  filer->writeBool(m_plinegen);
  filer->writeDouble(m_constantWidth);
  filer->writeVector3d(m_normal);
  filer->writeDouble(m_elevation);
  filer->writeDouble(m_thickness);
  filer->writeUInt32(static_cast<std::uint32_t>(m_verts.size()));
  for (const auto& v : m_verts) {
    filer->writePoint2d(v.pt);
    filer->writeDouble(v.bulge);
    filer->writeDouble(v.startWidth);
    filer->writeDouble(v.endWidth);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  bool closed = false, plinegen = false;
  double cw = 0.0, elev = 0.0, thick = 0.0;
  AcGeVector3d n;
  std::uint32_t count = 0;
  DwgReader in(filer);
  in.version()(closed)(plinegen)(cw)(n)(elev)(thick)(count);
  std::vector<Vertex> verts =
      in.items<Vertex>(count, [](DwgReader& r, Vertex& v) { r(v.pt)(v.bulge)(v.startWidth)(v.endWidth); });
  if (!in.ok()) return in.status();
  // Reached only after a complete read, so a failure part-way leaves these members as they were.
  m_closed = closed;
  m_plinegen = plinegen;
  m_constantWidth = cw;
  m_normal = n;
  m_elevation = elev;
  m_thickness = thick;
  m_verts = std::move(verts);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  double cw = 0.0;
  bool constant = getConstantWidth(cw) == Acad::eOk;
  filer->writeString(100, "AcDbPolyline");
  filer->writeInt32(90, static_cast<std::int32_t>(m_verts.size()));
  filer->writeInt16(70, static_cast<std::int16_t>((m_closed ? 1 : 0) | (m_plinegen ? 128 : 0)));
  // Group 43 stands in for groups 40 and 41 on the vertices, so it is written only when one width
  // fits them all.
  if (constant) filer->writeDouble(43, cw);
  filer->writeDouble(38, m_elevation);
  filer->writeDouble(39, m_thickness);
  for (const auto& v : m_verts) {
    // The point goes first because the reader starts a new vertex at group 10 and gives the
    // following widths and bulge to it.
    writeDxfPoint2d(filer, 10, v.pt);
    if (!constant) {
      filer->writeDouble(40, v.startWidth);
      filer->writeDouble(41, v.endWidth);
    }
    filer->writeDouble(42, v.bulge);
  }
  filer->writeVector3d(210, m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  std::vector<Vertex> verts;
  std::int16_t flags = 0;
  bool haveConstant = false;
  double cw = 0.0, elev = 0.0, thick = 0.0;
  AcGeVector3d n(0, 0, 1);
  es = readDxfGroup(filer, "AcDbPolyline", [&](const resbuf& rb) {
    switch (rb.restype) {
      case 10: {
        Vertex v;
        v.pt.set(rb.resval.rpoint[0], rb.resval.rpoint[1]);
        verts.push_back(v);
        break;
      }
      case 40:
      case 41:
      case 42:
        // Widths and bulges belong to the latest vertex, so one that arrives before the first
        // point is refused.
        if (verts.empty()) return false;
        if (rb.restype == 40) verts.back().startWidth = rb.resval.rreal;
        if (rb.restype == 41) verts.back().endWidth = rb.resval.rreal;
        if (rb.restype == 42) verts.back().bulge = rb.resval.rreal;
        break;
      case 43:
        haveConstant = true;
        cw = rb.resval.rreal;
        break;
      case 70: flags = rb.resval.rint; break;
      case 38: elev = rb.resval.rreal; break;
      case 39: thick = rb.resval.rreal; break;
      case 210: n = safeNormal(rbVector(rb)); break;
      default: break;
    }
    return true;
  });
  if (es != Acad::eOk) return es;
  // Applied after the whole group is read, so it covers the vertices wherever group 43 stood, and
  // it overrides widths given per vertex.
  if (haveConstant)
    for (auto& v : verts) v.startWidth = v.endWidth = cw;
  m_verts = std::move(verts);
  // Bit 1 of group 70 means closed and bit 128 continuous linetype generation, matching
  // dxfOutFields.
  m_closed = (flags & 1) != 0;
  m_plinegen = (flags & 128) != 0;
  m_constantWidth = haveConstant ? cw : 0.0;
  m_elevation = elev;
  m_thickness = thick;
  m_normal = n;
  return Acad::eOk;
}
