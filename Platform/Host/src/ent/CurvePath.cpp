/*
 * Measures, evaluates and intersects a curve made of a chain of spans, each a line segment or a
 * conic arc. Two parameters are in play: t runs along the chain and w within one span. A query by
 * t finds its span with spanAt, which also gives w, and the span then evaluates itself; wToT
 * carries results back. Closest points, extents, area and intersections visit the spans in turn
 * and combine what each yields. The t ranges must follow each other in ascending order, since
 * spanAt searches them by bisection.
 */
#include "ent/CurvePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ent/EntGeom.h"

namespace qnent {

// ---------------------------------------------------------------------------
// Spans

CurveSpan CurveSpan::segment(const AcGePoint3d& a, const AcGePoint3d& b, double t0, double t1) {
  CurveSpan p;
  p.kind = kSegment;
  p.p0 = a;
  p.p1 = b;
  p.t0 = t0;
  p.t1 = t1;
  return p;
}

CurveSpan CurveSpan::conic(const AcGePoint3d& c, const AcGeVector3d& u, const AcGeVector3d& v, double w0,
                             double sweep, double t0, double t1) {
  AcGePoint3d ps = c + u * std::cos(w0) + v * std::sin(w0);
  // A full turn reuses the start point, so the curve closes exactly; the cosine and sine of w0 +
  // sweep would differ from it by rounding.
  AcGePoint3d pe = sweep >= kTwoPi ? ps : c + u * std::cos(w0 + sweep) + v * std::sin(w0 + sweep);
  return conic(c, u, v, w0, sweep, t0, t1, ps, pe);
}

// Takes the end points as given instead of computing them, and at() hands them back unchanged at
// the ends. Neighbouring spans can thus share a joint to the last bit.
CurveSpan CurveSpan::conic(const AcGePoint3d& c, const AcGeVector3d& u, const AcGeVector3d& v, double w0,
                             double sweep, double t0, double t1, const AcGePoint3d& ps, const AcGePoint3d& pe) {
  CurveSpan p;
  p.kind = kConic;
  p.c = c;
  p.u = u;
  p.v = v;
  p.w0 = w0;
  p.sweep = sweep;
  p.t0 = t0;
  p.t1 = t1;
  p.ps = ps;
  p.pe = pe;
  return p;
}

// A linear map from the chain's range to the span's: with t0 = 2, t1 = 4 and w from 0 to 1, t = 3
// gives 0.5. An empty t range gives the start instead of dividing by zero.
double CurveSpan::tToW(double t) const {
  if (t1 == t0) return wStart();
  return wStart() + (t - t0) / (t1 - t0) * (wEnd() - wStart());
}

double CurveSpan::wToT(double w) const {
  double span = wEnd() - wStart();
  if (span == 0.0) return t0;
  return t0 + (w - wStart()) / span * (t1 - t0);
}

// The constant rate at which t advances with w. Zero marks a span that takes up no parameter
// range, and chainDeriv tests for it before dividing.
double CurveSpan::dtdw() const {
  double span = wEnd() - wStart();
  return span == 0.0 ? 0.0 : (t1 - t0) / span;
}

AcGePoint3d CurveSpan::at(double w) const {
  if (kind == kSegment) {
    // Adding p1 - p0 back to p0 can miss p1 by rounding, so the end is returned as stored.
    if (w == 1.0) return p1;
    return p0 + (p1 - p0) * w;
  }
  if (w == w0) return ps;
  if (w == w0 + sweep) return pe;
  // ps + u (cos w - cos w0) + v (sin w - sin w0), the differences written as
  // products so that they stay exact for small angles.
  double h = std::sin((w - w0) / 2), m = (w + w0) / 2;
  return ps + u * (-2.0 * std::sin(m) * h) + v * (2.0 * std::cos(m) * h);
}

// The derivative is by w, not by the chain's t; chainDeriv converts it.
AcGeVector3d CurveSpan::d1(double w) const {
  if (kind == kSegment) return p1 - p0;
  return u * -std::sin(w) + v * std::cos(w);
}

AcGeVector3d CurveSpan::d2(double w) const {
  if (kind == kSegment) return AcGeVector3d(0, 0, 0);
  return u * -std::cos(w) - v * std::sin(w);
}

// Both tests are relative to the longer axis, so the size of the circle does not matter. A conic
// with two zero axes is not circular, which lets callers divide by the length of u.
bool CurveSpan::isCircular() const {
  if (kind != kConic) return false;
  double lu = len(u), lv = len(v);
  double s = std::max(lu, lv);
  return s > 0 && std::fabs(lu - lv) <= 1e-12 * s && std::fabs(dot(u, v)) <= 1e-12 * s * s;
}

bool CurveSpan::isFullConic() const { return kind == kConic && sweep >= kTwoPi - 1e-12; }

namespace {

// Gauss-Legendre nodes and weights on [-1, 1], 8 points.
constexpr double kGx[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                           0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
constexpr double kGw[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                           0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

// Adds up the speed |X'(w)| over equal pieces, eight nodes to each. A quarter turn is cut into 8
// pieces, so it takes 64 evaluations. The factor h / 2 scales the rule from [-1, 1] to the piece.
double conicSpeedIntegral(const CurveSpan& p, double wa, double wb) {
  if (wb <= wa) return 0.0;
  // Sub-intervals of at most pi/16 keep the rule accurate to ~1e-14 for the
  // eccentricities of drawing ellipses.
  int n = std::max(1, static_cast<int>(std::ceil((wb - wa) / (kPi / 16.0))));
  double h = (wb - wa) / n, sum = 0.0;
  for (int k = 0; k < n; ++k) {
    double a = wa + k * h, mid = a + h / 2;
    for (int i = 0; i < 8; ++i) sum += kGw[i] * len(p.d1(mid + kGx[i] * h / 2)) * h / 2;
  }
  return sum;
}

}  // namespace

// The order of wa and wb does not matter. Segments and circles have closed formulas; other conics
// need the numeric integral.
double CurveSpan::length(double wa, double wb) const {
  if (wb < wa) std::swap(wa, wb);
  if (kind == kSegment) return len(p1 - p0) * (wb - wa);
  if (isCircular()) return len(u) * (wb - wa);
  return conicSpeedIntegral(*this, wa, wb);
}

// The inverse of length(), measured from the start of the span. Lengths outside 0..total give the
// nearer end, so the steps below can rely on a positive total.
double CurveSpan::wAtLength(double s) const {
  double total = length();
  if (s <= 0 || total <= 0) return wStart();
  if (s >= total) return wEnd();
  if (kind == kSegment) return s / total;
  if (isCircular()) return w0 + s / len(u);
  // Newton steps on the arc length, kept inside a bisection bracket.
  double lo = w0, hi = w0 + sweep, w = w0 + sweep * s / total;
  for (int it = 0; it < 60; ++it) {
    double f = conicSpeedIntegral(*this, w0, w) - s;
    if (std::fabs(f) <= 1e-12 * std::max(1.0, total)) break;
    // A positive f means w lies too far along and becomes the upper bound, otherwise the lower
    // one. A Newton step that leaves this bracket is replaced by its midpoint, so the search
    // cannot run off.
    if (f > 0) hi = w; else lo = w;
    double sp = len(d1(w));
    double next = sp > 0 ? w - f / sp : (lo + hi) / 2;
    w = (next > lo && next < hi) ? next : (lo + hi) / 2;
  }
  return w;
}

// For a conic, the cross product is the area spanned by the axes, hence the squared tolerance. It
// catches collapsed axes as well as parallel ones, such as an ellipse seen edge-on after
// projection.
bool CurveSpan::isDegenerate(double tol) const {
  if (kind == kSegment) return dist(p0, p1) <= tol;
  return len(cross(u, v)) <= tol * tol || sweep <= 0.0;
}

double CurveSpan::scale() const {
  if (kind == kSegment) return std::max(magnitude(p0), magnitude(p1));
  double own = std::max({magnitude(ps), magnitude(pe), length()});
  // The centre's share is capped so that a nearly flat arc with a remote centre does not inflate
  // the tolerances. An arc of own size 5 whose centre and radius reach 2e6 counts as 5000.
  return std::max(own, std::min(magnitude(c) + std::max(len(u), len(v)), 1e3 * std::max(1.0, own)));
}

namespace {

// theta - sin(theta), by its series where the difference would cancel.
double thetaMinusSin(double t) {
  if (std::fabs(t) < 1e-2) {
    double t2 = t * t;
    return t * t2 / 6.0 * (1.0 - t2 / 20.0 * (1.0 - t2 / 42.0));
  }
  return t - std::sin(t);
}

}  // namespace

// The signed area swept by the line from ref to a point moving along the span, seen along m. The
// spans of a chain must use the same ref, or their areas do not add up.
double CurveSpan::sweptArea(const AcGePoint3d& ref, const AcGeVector3d& m) const {
  if (kind == kSegment) return 0.5 * dot(cross(p0 - ref, p1 - ref), m);
  if (isCircular()) {
    // The chord's triangle plus the circular segment between chord and arc,
    // signed by the sense of the arc about m.
    double r = len(u);
    double sense = dot(cross(u, v), m) >= 0 ? 1.0 : -1.0;
    double chord = 0.5 * dot(cross(ps - ref, pe - ref), m);
    // The segment term is r²/2 (theta - sin theta): a half circle of radius 2 adds 2 pi to its
    // chord's triangle. Taking it from the chord avoids subtracting large areas measured from a
    // distant centre.
    return chord + sense * 0.5 * r * r * thetaMinusSin(sweep);
  }
  AcGeVector3d cr = c - ref;
  double wa = wStart(), wb = wEnd();
  // Integrates (X - ref) x X' exactly. The terms with cr depend on the end angles alone, and the
  // product of u and v gives a constant rate because cos² + sin² = 1.
  AcGeVector3d s = cross(cr, u) * (std::cos(wb) - std::cos(wa)) + cross(cr, v) * (std::sin(wb) - std::sin(wa)) +
                   cross(u, v) * (wb - wa);
  return 0.5 * dot(s, m);
}

// ---------------------------------------------------------------------------
// Chains: parameters and distances

AcGePoint3d CurvePath::startPoint() const { return spans.empty() ? AcGePoint3d() : spans.front().startPoint(); }
AcGePoint3d CurvePath::endPoint() const { return spans.empty() ? AcGePoint3d() : spans.back().endPoint(); }

double CurvePath::length() const {
  double s = 0.0;
  for (const auto& p : spans) s += p.length();
  return s;
}

double CurvePath::scale() const {
  double s = 0.0;
  for (const auto& p : spans) s = std::max(s, p.scale());
  return s;
}

double CurvePath::tol() const { return pointTol(scale()); }

// Gives the span index and sets w, or gives -1 for an empty chain or a parameter off its range,
// leaving w unset. Rounding beyond the ends is tolerated: on a range 0..4 the margin is 4e-10, and
// t is then clamped.
int CurvePath::spanAt(double t, double& w) const {
  if (spans.empty()) return -1;
  double span = std::fabs(endParam() - startParam());
  double eps = 1e-10 * std::max({1.0, span, std::fabs(endParam())});
  if (!(t >= startParam() - eps && t <= endParam() + eps)) return -1;  // NaN too
  t = std::clamp(t, startParam(), endParam());
  int n = static_cast<int>(spans.size());
  // Joints belong to the span that starts there; the end to the last one.
  int lo = 0, hi = n - 1;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    // With spans ending at 1, 2 and 3, t = 1 gives index 1, the span that starts there, while t =
    // 3 stays on index 2.
    if (t < spans[mid].t1) hi = mid; else lo = mid + 1;
  }
  w = spans[lo].tToW(t);
  return lo;
}

namespace {

// eInvalidInput for a parameter off the chain (no span index); otherwise
// runs fill, which sets the caller's result, and gives eOk.
template <class Fill>
Acad::ErrorStatus onSpan(int i, Fill fill) {
  if (i < 0) return Acad::eInvalidInput;
  fill();
  return Acad::eOk;
}

// The first (order 1) or second derivative of a span with respect to the
// chain's parameter; zero where the chain's parameter does not advance.
AcGeVector3d chainDeriv(const CurveSpan& p, double w, int order) {
  double k = p.dtdw();
  if (k == 0.0) return AcGeVector3d(0, 0, 0);
  // The chain rule for a linear map: dw/dt is 1/k, and its square applies to the second
  // derivative. A segment of length 10 over t = 0..10 has k = 10, so its first derivative has
  // length 1.
  return order == 1 ? p.d1(w) / k : p.d2(w) / (k * k);
}

}  // namespace

Acad::ErrorStatus CurvePath::pointAtParam(double t, AcGePoint3d& p) const {
  double w;
  int i = spanAt(t, w);
  return onSpan(i, [&] { p = spans[i].at(w); });
}

Acad::ErrorStatus CurvePath::firstDeriv(double t, AcGeVector3d& d) const {
  double w;
  int i = spanAt(t, w);
  return onSpan(i, [&] { d = chainDeriv(spans[i], w, 1); });
}

Acad::ErrorStatus CurvePath::secondDeriv(double t, AcGeVector3d& d) const {
  double w;
  int i = spanAt(t, w);
  return onSpan(i, [&] { d = chainDeriv(spans[i], w, 2); });
}

Acad::ErrorStatus CurvePath::distAtParam(double t, double& out) const {
  double w;
  int i = spanAt(t, w);
  // The indexing inside is valid because onSpan runs the function for a found span, when w is also
  // set.
  return onSpan(i, [&] {
    double s = 0.0;
    for (int k = 0; k < i; ++k) s += spans[k].length();
    out = s + spans[i].length(spans[i].wStart(), w);
  });
}

Acad::ErrorStatus CurvePath::paramAtDist(double d, double& t) const {
  if (spans.empty()) return Acad::eInvalidInput;
  double total = length();
  double eps = tol();
  if (d < -eps || d > total + eps || !std::isfinite(d)) return Acad::eInvalidInput;
  d = std::clamp(d, 0.0, total);
  for (size_t k = 0; k < spans.size(); ++k) {
    double l = spans[k].length();
    // With lengths 3 and 4, d = 5 leaves 2 for the second span. The last span takes whatever
    // remains, even if repeated subtraction has left d slightly above its length; the min then
    // holds it to the end.
    if (d <= l || k + 1 == spans.size()) {
      t = spans[k].wToT(spans[k].wAtLength(std::min(d, l)));
      return Acad::eOk;
    }
    d -= l;
  }
  return Acad::eInvalidInput;
}

// ---------------------------------------------------------------------------
// Closest points

namespace {

// The conic's own coordinates of a point: x - c = alpha u + beta v + h m.
struct ConicFrame {
  AcGeVector3d m;  // unit normal of the conic's plane
  double uu, uv, vv, det;
  double rmin;  // smaller semi-axis length, for tolerances

  explicit ConicFrame(const CurveSpan& p) {
    m = unit(cross(p.u, p.v));
    uu = dot(p.u, p.u);
    uv = dot(p.u, p.v);
    vv = dot(p.v, p.v);
    // The determinant of the axes' dot products, zero when u and v are parallel. coords() divides
    // by it, so it must be positive before that call.
    det = uu * vv - uv * uv;
    rmin = std::min(std::sqrt(uu), std::sqrt(vv));
  }
  // Solves for the coordinates without needing perpendicular axes, which matters after
  // projectSpan. Points of the conic satisfy a² + b² = 1, and their angle is atan2(b, a); any
  // offset along the normal drops out.
  void coords(const CurveSpan& p, const AcGeVector3d& x, double& a, double& b) const {
    double xu = dot(x, p.u), xv = dot(x, p.v);
    a = (vv * xu - uv * xv) / det;
    b = (uu * xv - uv * xu) / det;
  }
};

// Whether a conic angle lies in the span's range, widened by angTol; the
// angle is then moved into [w0, w0 + sweep].
bool angleInRange(const CurveSpan& p, double& w, double angTol) {
  if (p.isFullConic()) {
    w = p.w0 + normAngle(w - p.w0);
    return true;
  }
  double d = normAngle(w - p.w0);
  if (d <= p.sweep + angTol) {
    w = p.w0 + std::min(d, p.sweep);
    return true;
  }
  // An angle just before w0 shows up as nearly a full turn, so it is caught here and moved to the
  // start.
  if (d >= kTwoPi - angTol) {
    w = p.w0;
    return true;
  }
  return false;
}

// Nearest point of one span; the flags let a segment run on beyond its
// ends and a conic take in its whole closed curve.
AcGePoint3d closestOnSpan(const CurveSpan& p, const AcGePoint3d& q, bool extStart, bool extEnd, double& wOut) {
  if (p.kind == CurveSpan::kSegment) {
    AcGeVector3d d = p.p1 - p.p0;
    double dd = dot(d, d);
    double s = dd > 0 ? dot(q - p.p0, d) / dd : 0.0;
    if (!extStart) s = std::max(s, 0.0);
    if (!extEnd) s = std::min(s, 1.0);
    wOut = s;
    return p.at(s);
  }
  // One open end is enough to admit the whole closed curve, since running on from either end
  // covers it.
  bool whole = extStart || extEnd || p.isFullConic();
  if (p.isCircular()) {
    ConicFrame f(p);
    double a, b;
    f.coords(p, q - p.c, a, b);
    // At the centre's axis each point of the circle is equally near, so the start angle is chosen.
    double w = (a == 0.0 && b == 0.0) ? p.w0 : std::atan2(b, a);
    if (whole) {
      wOut = p.w0 + normAngle(w - p.w0);
      return p.at(wOut);
    }
    double ds = dist(q, p.startPoint()), de = dist(q, p.endPoint());
    if (angleInRange(p, w, 0.0)) {
      // The end points themselves are exact; prefer them when they are as near.
      AcGePoint3d on = p.at(w);
      double d = dist(q, on);
      if (ds <= d) {
        wOut = p.wStart();
        return p.startPoint();
      }
      if (de <= d) {
        wOut = p.wEnd();
        return p.endPoint();
      }
      wOut = w;
      return on;
    }
    // The nearest point of the full circle lies off the arc, so the nearer end is the answer.
    wOut = ds <= de ? p.wStart() : p.wEnd();
    return p.at(wOut);
  }
  // A general conic: coarse samples, then Newton steps on (X - q) . X' = 0.
  double lo = whole ? 0.0 : p.w0, hi = whole ? kTwoPi : p.w0 + p.sweep;
  const int n = 128;
  double best = lo, bestD = std::numeric_limits<double>::max();
  for (int k = 0; k <= n; ++k) {
    double w = lo + (hi - lo) * k / n;
    double dd = len(p.at(w) - q);
    if (dd < bestD) {
      bestD = dd;
      best = w;
    }
  }
  double w = best;
  for (int it = 0; it < 30; ++it) {
    AcGeVector3d r = p.at(w) - q, t1 = p.d1(w), t2 = p.d2(w);
    // g is half the derivative of the squared distance and gp is the derivative of g. Newton alone
    // could settle on a farthest point, which is why the samples choose the starting angle.
    double g = dot(r, t1), gp = dot(t1, t1) + dot(r, t2);
    if (gp == 0.0) break;
    double next = w - g / gp;
    if (!whole) next = std::clamp(next, lo, hi);
    if (std::fabs(next - w) < 1e-15) {
      w = next;
      break;
    }
    w = next;
  }
  // If the steps ended farther away than the best sample, that sample is used instead.
  if (len(p.at(w) - q) > bestD) w = best;
  wOut = w;
  return p.at(w);
}

}  // namespace

// Extension applies to the outer ends of an open chain. Degenerate spans are passed over: if the
// first span has no length, the next one is extended instead. A single usable span gets both
// flags.
void CurvePath::extendFlags(int i, bool extend, bool& atStart, bool& atEnd) const {
  atStart = atEnd = false;
  if (!extend || closed) return;
  double t = tol();
  int first = -1, last = -1;
  for (int k = 0; k < static_cast<int>(spans.size()); ++k) {
    if (spans[k].isDegenerate(t)) continue;
    if (first < 0) first = k;
    last = k;
  }
  atStart = i == first;
  atEnd = i == last;
}

Acad::ErrorStatus CurvePath::closestPoint(const AcGePoint3d& q, bool extend, AcGePoint3d& out) const {
  if (spans.empty()) return Acad::eInvalidInput;
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < static_cast<int>(spans.size()); ++i) {
    bool es, ee;
    extendFlags(i, extend, es, ee);
    double w;
    AcGePoint3d p = closestOnSpan(spans[i], q, es, ee, w);
    double d = dist(p, q);
    // The strict comparison keeps the earlier span on a tie, as at a joint.
    if (d < best) {
      best = d;
      out = p;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus CurvePath::paramAtPoint(const AcGePoint3d& q, double& t) const {
  if (spans.empty()) return Acad::eInvalidInput;
  double best = std::numeric_limits<double>::max(), bestT = 0.0;
  for (const auto& p : spans) {
    double w;
    AcGePoint3d c = closestOnSpan(p, q, false, false, w);
    double d = dist(c, q);
    if (d < best) {
      best = d;
      bestT = p.wToT(w);
    }
  }
  // The point must lie on the unextended curve within tolerance. The size of q counts too, because
  // its own coordinates limit how exactly it can be placed.
  if (best > pointTol(std::max(scale(), magnitude(q)))) return Acad::eInvalidInput;
  t = bestT;
  return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Extents and area

void CurvePath::addExtents(AcDbExtents& ext) const {
  for (const auto& p : spans) {
    ext.addPoint(p.startPoint());
    ext.addPoint(p.endPoint());
    if (p.kind != CurveSpan::kConic) continue;
    // Coordinate k is c_k + u_k cos w + v_k sin w: extreme at atan2(v_k, u_k)
    // and half a turn on.
    for (int k = 0; k < 3; ++k) {
      double uk = p.u[k], vk = p.v[k];
      if (uk == 0.0 && vk == 0.0) continue;
      double base = std::atan2(vk, uk);
      for (double w : {base, base + kPi}) {
        // Turning points off the arc are left out. For a quarter circle from 0 to pi/2 about the
        // origin, x turns at 0 and pi, and just the first is added.
        if (angleInRange(p, w, 0.0)) ext.addPoint(p.at(w));
      }
    }
  }
}

double CurvePath::signedArea(const AcGeVector3d& normal) const {
  if (spans.empty()) return 0.0;
  AcGeVector3d m = unit(normal);
  // Measuring from the chain's own start keeps the products small when the curve lies far from the
  // origin. A unit square run counterclockwise about the normal gives +1, and clockwise -1.
  AcGePoint3d ref = startPoint();
  double a = 0.0;
  for (const auto& p : spans) a += p.sweptArea(ref, m);
  // The closing chord from the end back to ref adds nothing.
  return a;
}

// ---------------------------------------------------------------------------
// Intersections

namespace {

struct Hit {
  AcGePoint3d p;
  double wa;  // span parameter on the first span
};

struct Ext {
  bool start = false, end = false;
  bool any() const { return start || end; }
};

// Turns the distance tolerance into one on the parameter: 0.001 on a segment of length 10 allows
// 0.0001 beyond each end. An open end is not checked.
bool segParamOk(double s, double segLen, const Ext& e, double tol) {
  double ts = segLen > 0 ? tol / segLen : 0.0;
  return (e.start || s >= -ts) && (e.end || s <= 1.0 + ts);
}

// Takes w by value, so it tests the angle without moving it; callers that want it inside the arc
// call angleInRange themselves.
bool conicParamOk(const CurveSpan& p, double w, const Ext& e, double tol, double rmin) {
  if (e.any()) return true;
  double angTol = rmin > 0 ? tol / rmin : 0.0;
  return angleInRange(p, w, angTol);
}

// Brings a parameter accepted within tolerance back to the closed end, so the reported point does
// not overshoot the segment.
double clampSeg(double s, const Ext& e) {
  if (!e.start) s = std::max(s, 0.0);
  if (!e.end) s = std::min(s, 1.0);
  return s;
}

void segSeg(const CurveSpan& a, const Ext& ea, const CurveSpan& b, const Ext& eb, double tol,
            std::vector<Hit>& hits) {
  AcGeVector3d d1 = a.p1 - a.p0, d2 = b.p1 - b.p0, r = a.p0 - b.p0;
  double A = dot(d1, d1), B = dot(d1, d2), C = dot(d2, d2), D = dot(d1, r), E = dot(d2, r);
  // This is A C times the squared sine of the angle between the lines, so the threshold below
  // stands for a sine of 1e-12. Zero-length segments are caught there as well.
  double den = A * C - B * B;
  // Parallel (and colinear) segments give no point, as the host does.
  if (den <= 1e-24 * A * C || A == 0.0 || C == 0.0) return;
  double s = (B * E - C * D) / den, t = (A * E - B * D) / den;
  AcGePoint3d P = a.p0 + d1 * s, Q = b.p0 + d2 * t;
  // P and Q are the nearest points of the two lines; in space they can pass each other without
  // meeting.
  if (dist(P, Q) > tol) return;
  if (!segParamOk(s, std::sqrt(A), ea, tol) || !segParamOk(t, std::sqrt(C), eb, tol)) return;
  s = clampSeg(s, ea);
  hits.push_back({a.p0 + d1 * s, s});
}

// Segment a against conic b: points with the segment parameter and the conic angle.
void segConic(const CurveSpan& a, const Ext& ea, const CurveSpan& b, const Ext& eb, double tol,
              std::vector<std::pair<double, double>>& out) {
  ConicFrame f(b);
  if (!(f.det > 0)) return;
  AcGeVector3d d = a.p1 - a.p0;
  double dl = len(d);
  if (dl == 0.0) return;
  AcGeVector3d x0 = a.p0 - b.c;
  double h = dot(x0, f.m), dn = dot(d, f.m);
  std::vector<double> ss;
  if (std::fabs(dn) <= 1e-12 * dl) {
    if (std::fabs(h) > tol) return;
    double a0, b0, ad, bd;
    f.coords(b, x0, a0, b0);
    f.coords(b, d, ad, bd);
    // In the conic's coordinates the line meets the unit circle where qa s² + 2 qb s + qc = 0. For
    // a unit circle and a segment from (-2, 0) to (2, 0), these are 16, -8 and 3, giving s = 0.25
    // and 0.75.
    double qa = ad * ad + bd * bd, qb = a0 * ad + b0 * bd, qc = a0 * a0 + b0 * b0 - 1.0;
    if (qa <= 0) return;
    double disc = qb * qb - qa * qc;
    double ftol = 2.0 * tol / f.rmin;
    // disc / qa equals 1 minus the squared distance of the line from the centre in unit
    // coordinates. Close to zero the line touches, and one point replaces two nearly equal ones.
    if (std::fabs(disc) / qa <= ftol) {
      ss.push_back(-qb / qa);
    } else if (disc > 0) {
      double sq = std::sqrt(disc);
      ss.push_back((-qb - sq) / qa);
      ss.push_back((-qb + sq) / qa);
    }
  } else {
    // The line crosses the conic's plane at a single point, which counts if it lies on the curve
    // within tolerance.
    double s = -h / dn;
    double al, be;
    f.coords(b, x0 + d * s, al, be);
    if (std::fabs(std::hypot(al, be) - 1.0) * f.rmin <= tol) ss.push_back(s);
  }
  for (double s : ss) {
    if (!segParamOk(s, dl, ea, tol)) continue;
    s = clampSeg(s, ea);
    double al, be;
    f.coords(b, x0 + d * s, al, be);
    double w = std::atan2(be, al);
    if (!conicParamOk(b, w, eb, tol, f.rmin)) continue;
    out.emplace_back(s, w);
  }
}

// Roots in [0, 2pi) of f(w) = rho_b(X_a(w))^2 - 1 for two coplanar conics:
// sign changes between samples, and touching points where |f| comes down to
// the tolerance without changing sign. Near-zero samples are refined where
// they lie, so a touching point that rounding splits into a sign change is
// found once.
void coplanarConicRoots(const CurveSpan& a, const CurveSpan& b, const ConicFrame& fb, double tol,
                        std::vector<double>& ws) {
  // Negative inside b, zero on it and positive outside. Near the curve it is about twice the
  // relative distance, hence the factor 2 in ftol.
  auto f = [&](double w) {
    double al, be;
    fb.coords(b, a.at(w) - b.c, al, be);
    return al * al + be * be - 1.0;
  };
  // Ternary search: each round keeps two thirds of the interval, so it needs |f| to have a single
  // dip between lo and hi.
  auto minimiseAbs = [&](double lo, double hi) {
    for (int it = 0; it < 100; ++it) {
      double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (std::fabs(f(m1)) < std::fabs(f(m2))) hi = m2; else lo = m1;
    }
    return (lo + hi) / 2;
  };
  const int n = 720;
  const double step = kTwoPi / n;
  const double ftol = 2.0 * tol / fb.rmin;
  std::vector<double> vals(n + 1);
  for (int k = 0; k <= n; ++k) vals[k] = f(step * k);
  std::vector<double> found;
  std::vector<bool> near(n + 1);
  for (int k = 0; k <= n; ++k) near[k] = std::fabs(vals[k]) <= ftol;
  for (int k = 0; k <= n; ++k) {
    if (near[k]) {
      // A run of near-zero samples is one root.
      int e = k;
      while (e + 1 <= n && near[e + 1]) ++e;
      // The interval reaches one sample beyond the run on each side, since the lowest point may
      // lie between samples.
      double w = minimiseAbs(step * std::max(k - 1, 0), step * std::min(e + 1, n));
      if (std::fabs(f(w)) <= ftol) found.push_back(w);
      k = e;
      continue;
    }
    if (k == 0) continue;
    double f0 = vals[k - 1], f1 = vals[k];
    if (!near[k - 1] && (f0 < 0) != (f1 < 0)) {
      double lo = step * (k - 1), hi = step * k, flo = f0;
      for (int it = 0; it < 80; ++it) {
        double mid = (lo + hi) / 2, fm = f(mid);
        if ((fm < 0) == (flo < 0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      // Next comes a dip of |f| without a sign change: the curves may touch between samples that
      // are themselves not near zero.
      found.push_back((lo + hi) / 2);
    } else if (k < n && !near[k + 1] && std::fabs(f1) <= std::fabs(f0) && std::fabs(f1) <= std::fabs(vals[k + 1]) &&
               (f1 < 0) == (f0 < 0) && (f1 < 0) == (vals[k + 1] < 0)) {
      double w = minimiseAbs(step * (k - 1), step * (k + 1));
      if (std::fabs(f(w)) <= ftol) found.push_back(w);
    }
  }
  // One root found from both sides of 2pi, or twice at a joint, counts once.
  for (double w : found) {
    w = normAngle(w);
    bool dup = false;
    for (double x : ws) {
      double d = std::fabs(w - x);
      if (std::min(d, kTwoPi - d) <= 1e-7) dup = true;
    }
    if (!dup) ws.push_back(w);
  }
}

// Collects candidate points on the full curves first, then keeps those within both spans' ranges.
void conicConic(const CurveSpan& a, const Ext& ea, const CurveSpan& b, const Ext& eb, double tol,
                std::vector<Hit>& hits) {
  ConicFrame fa(a), fb(b);
  if (!(fa.det > 0) || !(fb.det > 0)) return;
  std::vector<AcGePoint3d> cand;
  std::vector<double> candW;  // angle on a
  bool parallel = len(cross(fa.m, fb.m)) <= 1e-12;
  if (parallel) {
    if (std::fabs(dot(b.c - a.c, fa.m)) > tol) return;
    if (a.isCircular() && b.isCircular()) {
      double ra = len(a.u), rb = len(b.u);
      AcGeVector3d dc = b.c - a.c;
      dc = dc - fa.m * dot(dc, fa.m);
      double d = len(dc);
      if (d <= tol) return;  // concentric (or the same circle): no single points
      AcGeVector3d e = dc / d, nrm = cross(fa.m, e);
      // The distance from a's centre to the line through both crossings. Radii 5 and 5 with
      // centres 6 apart give x = 3 and h2 = 16, so the points lie 4 to either side.
      double x = (d * d + ra * ra - rb * rb) / (2 * d);
      double h2 = ra * ra - x * x;
      // Circles touch from outside when d is the sum of the radii, from inside when it is their
      // difference. This is checked by distance because rounding can give h2 either sign there.
      bool touchOut = std::fabs(d - (ra + rb)) <= tol, touchIn = std::fabs(d - std::fabs(ra - rb)) <= tol;
      if (h2 <= 0 || touchOut || touchIn) {
        if (!(touchOut || touchIn) && h2 < 0) return;
        cand.push_back(a.c + e * std::clamp(x, -ra, ra));
      } else {
        double hh = std::sqrt(h2);
        if (hh <= tol) {
          cand.push_back(a.c + e * x);
        } else {
          cand.push_back(a.c + e * x + nrm * hh);
          cand.push_back(a.c + e * x - nrm * hh);
        }
      }
      for (const auto& p : cand) {
        double al, be;
        fa.coords(a, p - a.c, al, be);
        candW.push_back(std::atan2(be, al));
      }
    } else {
      std::vector<double> ws;
      coplanarConicRoots(a, b, fb, tol, ws);
      for (double w : ws) {
        cand.push_back(a.at(w));
        candW.push_back(w);
      }
    }
  } else {
    // Conic a meets the plane of b where k + p cos w + q sin w = 0.
    double k = dot(a.c - b.c, fb.m), p = dot(a.u, fb.m), q = dot(a.v, fb.m);
    double R = std::hypot(p, q);
    if (R <= 0) return;
    // The condition becomes cos(w - phi) = ratio, with phi from atan2(q, p). If a's centre lies in
    // b's plane, the ratio is 0 and the two angles are half a turn apart.
    double ratio = -k / R;
    double rtol = tol / R;
    if (std::fabs(ratio) > 1.0 + rtol) return;
    ratio = std::clamp(ratio, -1.0, 1.0);
    double phi = std::atan2(q, p), dw = std::acos(ratio);
    std::vector<double> ws{phi + dw};
    if (dw * R > tol) ws.push_back(phi - dw);
    for (double w : ws) {
      AcGePoint3d pt = a.at(w);
      double al, be;
      fb.coords(b, pt - b.c, al, be);
      if (std::fabs(std::hypot(al, be) - 1.0) * fb.rmin > tol) continue;
      cand.push_back(pt);
      candW.push_back(w);
    }
  }
  for (size_t i = 0; i < cand.size(); ++i) {
    double wa = candW[i];
    if (!conicParamOk(a, wa, ea, tol, fa.rmin)) continue;
    double al, be;
    fb.coords(b, cand[i] - b.c, al, be);
    if (!conicParamOk(b, std::atan2(be, al), eb, tol, fb.rmin)) continue;
    // Moves the accepted angle into a's own range, so the hit is evaluated on the arc and not
    // slightly past its end.
    if (!ea.any()) angleInRange(a, wa, tol / fa.rmin);
    hits.push_back({a.at(wa), wa});
  }
}

// Hits carry the parameter on a, whichever kind a is. When b is the segment the roles are swapped
// for segConic, and the conic angle of each result is the one kept.
void intersectSpans(const CurveSpan& a, const Ext& ea, const CurveSpan& b, const Ext& eb, double tol,
                     std::vector<Hit>& hits) {
  if (a.kind == CurveSpan::kSegment && b.kind == CurveSpan::kSegment) {
    segSeg(a, ea, b, eb, tol, hits);
  } else if (a.kind == CurveSpan::kSegment) {
    std::vector<std::pair<double, double>> sw;
    segConic(a, ea, b, eb, tol, sw);
    for (auto& [s, w] : sw) hits.push_back({a.at(s), s});
  } else if (b.kind == CurveSpan::kSegment) {
    std::vector<std::pair<double, double>> sw;
    segConic(b, eb, a, ea, tol, sw);
    for (auto& [s, w] : sw) {
      double wa = w;
      double rmin = std::min(len(a.u), len(a.v));
      if (!ea.any() && rmin > 0) angleInRange(a, wa, tol / rmin);
      hits.push_back({a.at(wa), wa});
    }
  } else {
    conicConic(a, ea, b, eb, tol, hits);
  }
}

// Flattens the span onto the plane through o with normal n. Projection is linear, so the same w
// still names the matching point on the original span; u and v may lose their right angle.
CurveSpan projectSpan(const CurveSpan& p, const AcGeVector3d& n, const AcGePoint3d& o) {
  CurveSpan q = p;
  auto pp = [&](const AcGePoint3d& x) { return x - n * dot(x - o, n); };
  auto pv = [&](const AcGeVector3d& v) { return v - n * dot(v, n); };
  if (p.kind == CurveSpan::kSegment) {
    q.p0 = pp(p.p0);
    q.p1 = pp(p.p1);
  } else {
    q.c = pp(p.c);
    q.u = pv(p.u);
    q.v = pv(p.v);
    q.ps = pp(p.ps);
    q.pe = pp(p.pe);
  }
  return q;
}

}  // namespace

void CurvePath::intersect(const CurvePath& a, bool extendA, const CurvePath& b, bool extendB, AcGePoint3dArray& out,
                          const AcGeVector3d* projNormal, const AcGePoint3d* projOrigin) {
  double tol = pointTol(std::max(a.scale(), b.scale()));
  AcGeVector3d n = projNormal ? unit(*projNormal) : AcGeVector3d(0, 0, 1);
  AcGePoint3d o = projOrigin ? *projOrigin : AcGePoint3d(0, 0, 0);
  std::vector<AcGePoint3d> found;
  for (int i = 0; i < static_cast<int>(a.spans.size()); ++i) {
    const CurveSpan& pa0 = a.spans[i];
    CurveSpan pa = projNormal ? projectSpan(pa0, n, o) : pa0;
    // Tested after projection, because a span seen end-on or edge-on collapses only then.
    if (pa.isDegenerate(tol)) continue;
    Ext ea;
    a.extendFlags(i, extendA, ea.start, ea.end);
    for (int j = 0; j < static_cast<int>(b.spans.size()); ++j) {
      CurveSpan pb = projNormal ? projectSpan(b.spans[j], n, o) : b.spans[j];
      if (pb.isDegenerate(tol)) continue;
      Ext eb;
      b.extendFlags(j, extendB, eb.start, eb.end);
      std::vector<Hit> hits;
      intersectSpans(pa, ea, pb, eb, tol, hits);
      for (const auto& h : hits) {
        // The match was found in the projection plane, but the point is reported on a's real curve
        // at the same parameter.
        AcGePoint3d p = projNormal ? pa0.at(h.wa) : h.p;
        bool dup = false;
        for (const auto& f : found) {
          // A crossing at a joint is found from both adjoining spans; the wider tolerance merges
          // the two.
          if (dist(f, p) <= 10.0 * tol) {
            dup = true;
            break;
          }
        }
        if (!dup) found.push_back(p);
      }
    }
  }
  // Appends, so earlier entries of out stay and are not checked for duplicates.
  out.insert(out.end(), found.begin(), found.end());
}

}  // namespace qnent
