/*
 * Handles single plan pieces, a line or an arc given by two ends and a bulge, and the loops made
 * of them. The constructor derives centre, radius, start angle and signed sweep, and the other
 * methods work from those with a parameter t running from 0 at the start to 1 at the end.
 * CarrierHits crosses the unbounded lines and circles, OverlapOn compares pieces on the same one,
 * and SegHits combines both and keeps what lies on the pieces. The loop functions sum over pieces
 * and expect them to join end to end into a closed run.
 */
#include "AreaGeom/PlanGeom.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace qnarea {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}  // namespace

// Brings an angle into the range from 0 up to but excluding a full turn. The last test matters for
// tiny negative input: -1e-20 plus a full turn rounds to exactly a full turn and has to become 0.
double NormAngle(double a)
{
    double r = std::fmod(a, kTwoPi);
    if (r < 0.0) r += kTwoPi;
    if (r >= kTwoPi) r -= kTwoPi;
    return r;
}

// The bulge is the tangent of a quarter of the sweep, positive for counter-clockwise. A zero or
// non-finite bulge, or coinciding ends, gives a straight piece.
PlanSeg::PlanSeg(const V2& a, const V2& b, double bulge) : m_a(a), m_b(b), m_bulge(bulge)
{
    const double chord = Dist(a, b);
    if (bulge == 0.0 || !std::isfinite(bulge) || chord <= 0.0) {
        m_bulge = 0.0;
        return;
    }
    // Centre at the chord's middle moved along the chord's left normal by
    // chord * (1 - b^2) / (4b); radius chord * (1 + b^2) / (4|b|).
    const V2 m = (a + b) * 0.5;
    const V2 n = (b - a).unit().left();
    // From (0,0) to (2,0) with bulge 0.5 the centre moves 0.75 to the left, to (1, 0.75), and the
    // radius is 1.25. A negative bulge flips the sign and puts the centre on the right.
    m_c = m + n * (chord * (1.0 - bulge * bulge) / (4.0 * bulge));
    m_r = std::fabs(chord * (1.0 + bulge * bulge) / (4.0 * bulge));
    m_a0 = std::atan2(a.y - m_c.y, a.x - m_c.x);
    m_sw = 4.0 * std::atan(bulge);
    m_arc = true;
}

double PlanSeg::Length() const
{
    return m_arc ? m_r * std::fabs(m_sw) : Dist(m_a, m_b);
}

V2 PlanSeg::At(double t) const
{
    // Ends are returned exactly as stored, since going through sine and cosine would shift them by
    // rounding and neighbouring pieces would no longer meet.
    if (t == 0.0) return m_a;
    if (t == 1.0) return m_b;
    if (!m_arc) return m_a + (m_b - m_a) * t;
    const double ang = m_a0 + m_sw * t;
    return {m_c.x + m_r * std::cos(ang), m_c.y + m_r * std::sin(ang)};
}

V2 PlanSeg::Tangent(double t) const
{
    if (!m_arc) return (m_b - m_a).unit();
    const double ang = m_a0 + m_sw * t;
    const V2 radial{std::cos(ang), std::sin(ang)};
    // Turning the radius left gives the counter-clockwise direction; a clockwise arc runs the
    // other way.
    return m_sw > 0.0 ? radial.left() : radial.left() * -1.0;
}

// Not limited to 0..1: points before the start give negative values and points past the end give
// more than 1.
double PlanSeg::ParamOf(const V2& p) const
{
    if (!m_arc) {
        const V2 d = m_b - m_a;
        const double l2 = d.dot(d);
        return l2 > 0.0 ? (p - m_a).dot(d) / l2 : 0.0;
    }
    const double ang = std::atan2(p.y - m_c.y, p.x - m_c.x);
    const double off = m_sw > 0.0 ? NormAngle(ang - m_a0) : NormAngle(m_a0 - ang);
    double t = off / std::fabs(m_sw);
    const double k = kTwoPi / std::fabs(m_sw);
    // A full circle spans k in t, and the gap outside the arc is split in the middle between its
    // two ends. For a quarter arc k is 4 and the limit 2.5, so a point 45 degrees before the start
    // comes out as 3.5 and is turned into -0.5.
    if (t > 1.0 + (k - 1.0) / 2.0) t -= k;
    return t;
}

// With extend the whole line or circle counts, otherwise the piece itself. From the centre of a
// circle no direction is nearer than another, so the start is taken. tOut may be null.
V2 PlanSeg::Closest(const V2& p, bool extend, double* tOut) const
{
    double t = ParamOf(p);
    V2 q;
    if (!m_arc) {
        if (!extend) t = std::clamp(t, 0.0, 1.0);
        q = At(t);
    } else if (extend || (t >= 0.0 && t <= 1.0)) {
        const V2 d = p - m_c;
        const double l = d.len();
        q = l > 0.0 ? m_c + d * (m_r / l) : m_a;
        if (l <= 0.0) t = 0.0;
    } else {
        // The foot on the circle lies outside the arc, so the nearest point must be one of the
        // ends.
        const bool toStart = Dist(p, m_a) <= Dist(p, m_b);
        t = toStart ? 0.0 : 1.0;
        q = toStart ? m_a : m_b;
    }
    if (tOut) *tOut = t;
    return q;
}

PlanSeg PlanSeg::Part(double t0, double t1) const
{
    const V2 p0 = At(t0), p1 = At(t1);
    if (!m_arc) return PlanSeg(p0, p1, 0.0);
    // The sweep scales with the parameter, the bulge does not: half of a half circle with bulge 1
    // has bulge tan(pi/8), about 0.414.
    return PlanSeg(p0, p1, std::tan(m_sw * (t1 - t0) / 4.0));
}

// Area between arc and chord, signed by the arc's sense, as a correction to the straight-sided sum
// in LoopArea. A counter-clockwise half circle of radius 1 gives about 1.571.
double PlanSeg::SegmentArea() const
{
    if (!m_arc) return 0.0;
    const double th = std::fabs(m_sw);
    const double area = 0.5 * m_r * m_r * (th - std::sin(th));
    return m_sw > 0.0 ? area : -area;
}

void PlanSeg::Box(double& x0, double& y0, double& x1, double& y1) const
{
    x0 = std::min(m_a.x, m_b.x);
    x1 = std::max(m_a.x, m_b.x);
    y0 = std::min(m_a.y, m_b.y);
    y1 = std::max(m_a.y, m_b.y);
    if (!m_arc) return;
    // Axis extremes of the circle that the arc passes.
    const double start = m_sw > 0.0 ? m_a0 : m_a0 + m_sw;
    const double span = std::fabs(m_sw);
    for (int k = 0; k < 4; ++k) {
        const double ang = k * std::numbers::pi / 2.0;
        if (NormAngle(ang - start) <= span) {
            const V2 p{m_c.x + m_r * std::cos(ang), m_c.y + m_r * std::sin(ang)};
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
}

bool PlanSeg::SameCarrier(const PlanSeg& o, double tol) const
{
    if (m_arc != o.m_arc) return false;
    if (m_arc) return Dist(m_c, o.m_c) <= tol && std::fabs(m_r - o.m_r) <= tol;
    if (Length() <= 0.0 || o.Length() <= 0.0) return false;
    // The shorter lies along the longer's line.
    const PlanSeg& lng = Length() >= o.Length() ? *this : o;
    const PlanSeg& sht = Length() >= o.Length() ? o : *this;
    return lng.Distance(sht.m_a, true) <= tol && lng.Distance(sht.m_b, true) <= tol;
}

// ------------------------------------------------------------------ crossings

std::vector<SegHit> CarrierHits(const PlanSeg& s1, const PlanSeg& s2, double tol)
{
    // Hits are reported with their parameters on both pieces even where these lie outside 0..1;
    // callers do the filtering.
    std::vector<SegHit> out;
    auto add = [&](const V2& p) { out.push_back({p, s1.ParamOf(p), s2.ParamOf(p)}); };
    if (!s1.IsArc() && !s2.IsArc()) {
        const V2 d1 = s1.B() - s1.A(), d2 = s2.B() - s2.A();
        const double den = d1.cross(d2);
        // Compared with the product of the lengths, the cross product is the sine of the angle, so
        // the test for parallel lines does not depend on their size.
        if (std::fabs(den) <= 1e-14 * d1.len() * d2.len() || den == 0.0) return out;
        const double t = (s2.A() - s1.A()).cross(d2) / den;
        add(s1.A() + d1 * t);
        return out;
    }
    if (s1.IsArc() != s2.IsArc()) {
        const PlanSeg& line = s1.IsArc() ? s2 : s1;
        const PlanSeg& arc = s1.IsArc() ? s1 : s2;
        const V2 u = (line.B() - line.A()).unit();
        if (u.len() == 0.0) return out;
        const V2 f = line.A() + u * (arc.Center() - line.A()).dot(u);
        const double d = Dist(f, arc.Center());
        const double r = arc.Radius();
        if (d > r + tol) return out;
        if (std::fabs(d - r) <= tol) {
            // Touching (within the tolerance): the point of the circle
            // nearest to the line.
            const V2 dir = (f - arc.Center()).unit();
            add(d > 0.0 ? arc.Center() + dir * r : f);
            return out;
        }
        // The foot f halves the chord cut from the line: radius 5 at distance 3 gives h = 4.
        // Clamping at zero protects the root from a slightly negative difference.
        const double h = std::sqrt(std::max(0.0, r * r - d * d));
        add(f - u * h);
        add(f + u * h);
        return out;
    }
    const V2 c1 = s1.Center(), c2 = s2.Center();
    const double r1 = s1.Radius(), r2 = s2.Radius();
    const double d = Dist(c1, c2);
    if (d <= tol) return out;  // concentric (or one circle)
    if (d > r1 + r2 + tol || d < std::fabs(r1 - r2) - tol) return out;
    const V2 u = (c2 - c1) / d;
    // Distance from the first centre to the common chord, along the line of centres. Two circles
    // of radius 5 with centres 6 apart give a = 3 and h2 = 16, so the crossings lie 4 to either
    // side.
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    const double h2 = r1 * r1 - a * a;
    const bool tangent = std::fabs(d - (r1 + r2)) <= tol || std::fabs(d - std::fabs(r1 - r2)) <= tol;
    if (tangent || h2 <= 0.0) {
        // When the first circle touches the second from inside, the contact is on the side away
        // from the second centre. Radii 1 and 3 with centres 2 apart give a = -1, hence the
        // negative sign.
        const double s = (a >= 0.0) ? r1 : -r1;
        add(c1 + u * s);
        return out;
    }
    const double h = std::sqrt(h2);
    add(c1 + u * a - u.left() * h);
    add(c1 + u * a + u.left() * h);
    return out;
}

// Gives the shared stretches as ascending intervals in the parameter of s1; a mere touch comes out
// as an interval of zero length.
std::vector<std::pair<double, double>> OverlapOn(const PlanSeg& s1, const PlanSeg& s2, double tol)
{
    std::vector<std::pair<double, double>> out;
    if (!s1.SameCarrier(s2, tol)) return out;
    const double len1 = s1.Length();
    if (len1 <= 0.0) return out;
    const double eps = tol / len1;
    if (!s1.IsArc()) {
        const double u0 = s1.ParamOf(s2.A()), u1 = s1.ParamOf(s2.B());
        double lo = std::max(0.0, std::min(u0, u1)), hi = std::min(1.0, std::max(u0, u1));
        if (hi < lo - eps) return out;
        // A gap within the tolerance counts as touching at its middle: lo = 1.005 and hi = 1
        // become 1.0025 for both.
        if (hi < lo) lo = hi = (lo + hi) / 2.0;
        out.emplace_back(lo, hi);
        return out;
    }
    // Both as counter-clockwise angular intervals.
    const double start1 = s1.Sweep() > 0 ? s1.StartAngle() : s1.StartAngle() + s1.Sweep();
    const double span1 = std::fabs(s1.Sweep());
    const double start2 = s2.Sweep() > 0 ? s2.StartAngle() : s2.StartAngle() + s2.Sweep();
    const double span2 = std::fabs(s2.Sweep());
    const double aeps = tol / s1.Radius();
    const double d = NormAngle(start2 - start1);
    std::vector<std::pair<double, double>> pieces;
    // The second arc may wrap past the start of the first and overlap it twice. If the first
    // covers 0 to 270 degrees and the second starts at 180 and spans 270, the offsets 180 and -180
    // give the overlaps 180..270 and 0..90.
    for (double off : {d, d - kTwoPi}) {
        double lo = std::max(0.0, off), hi = std::min(span1, off + span2);
        if (hi < lo - aeps) continue;
        if (hi < lo) lo = hi = (lo + hi) / 2.0;
        pieces.emplace_back(lo, hi);
    }
    for (auto [lo, hi] : pieces) {
        double t0 = lo / span1, t1 = hi / span1;
        if (s1.Sweep() < 0) {
            // The intervals run counter-clockwise, against a clockwise s1, so its parameters are
            // mirrored.
            const double a = 1.0 - t1, b = 1.0 - t0;
            t0 = a;
            t1 = b;
        }
        out.emplace_back(std::clamp(t0, 0.0, 1.0), std::clamp(t1, 0.0, 1.0));
    }
    std::sort(out.begin(), out.end());
    (void)eps;
    return out;
}

std::vector<SegHit> SegHits(const PlanSeg& s1, const PlanSeg& s2, double tol, int ext1, int ext2)
{
    std::vector<SegHit> hits;
    const double len1 = s1.Length(), len2 = s2.Length();
    if (len1 <= 0.0 || len2 <= 0.0) return hits;
    // Pieces on one carrier have no single crossing, so the ends of the overlap serve as hits, and
    // one hit is enough if the overlap is no longer than the tolerance. The extension flags play
    // no part here.
    if (s1.SameCarrier(s2, tol)) {
        for (auto [lo, hi] : OverlapOn(s1, s2, tol)) {
            const V2 p = s1.At(lo);
            hits.push_back({p, lo, s2.ParamOf(p)});
            if ((hi - lo) * len1 > tol) {
                const V2 q = s1.At(hi);
                hits.push_back({q, hi, s2.ParamOf(q)});
            }
        }
        return hits;
    }
    auto within = [&](double t, double len, int ext, bool arc) {
        // Extending an arc in either direction means its full circle, where no parameter is out of
        // range.
        if (arc && ext != 0) return true;
        const double lo = (ext & eGeExtendBegin) ? -std::numeric_limits<double>::infinity() : -tol / len;
        const double hi = (ext & eGeExtendEnd) ? std::numeric_limits<double>::infinity() : 1.0 + tol / len;
        return t >= lo && t <= hi;
    };
    for (const SegHit& h : CarrierHits(s1, s2, tol)) {
        if (within(h.t1, len1, ext1, s1.IsArc()) && within(h.t2, len2, ext2, s2.IsArc())) {
            SegHit c = h;
            if (ext1 == 0) c.t1 = std::clamp(c.t1, 0.0, 1.0);
            if (ext2 == 0) c.t2 = std::clamp(c.t2, 0.0, 1.0);
            hits.push_back(c);
        }
    }
    // Ends lying on the other segment within the tolerance meet it, also
    // where the carriers cross far away (nearly parallel lines).
    if (ext1 == 0 && ext2 == 0) {
        for (const V2& e : {s2.A(), s2.B()}) {
            double t = 0.0;
            const V2 q = s1.Closest(e, false, &t);
            if (Dist(q, e) <= tol) hits.push_back({e, t, s2.ParamOf(e)});
        }
        for (const V2& e : {s1.A(), s1.B()}) {
            double t = 0.0;
            const V2 q = s2.Closest(e, false, &t);
            if (Dist(q, e) <= tol) hits.push_back({e, s1.ParamOf(e), t});
        }
    }
    // Sorting first means that of several hits within the tolerance of each other, the one
    // earliest along s1 is kept.
    std::sort(hits.begin(), hits.end(), [](const SegHit& a, const SegHit& b) { return a.t1 < b.t1; });
    std::vector<SegHit> unique;
    for (const SegHit& h : hits) {
        bool dup = false;
        for (const SegHit& u : unique)
            if (Dist(u.p, h.p) <= tol) dup = true;
        if (!dup) unique.push_back(h);
    }
    return unique;
}

// Zero if the pieces meet. Otherwise the minimum starts from the distances of the four ends and is
// lowered by pairs of inner points, which count only where they lie on the arcs themselves.
double SegDistance(const PlanSeg& s1, const PlanSeg& s2)
{
    if (!SegHits(s1, s2, 0.0).empty()) return 0.0;
    double best = std::min({s1.Distance(s2.A()), s1.Distance(s2.B()), s2.Distance(s1.A()), s2.Distance(s1.B())});
    // Interior pairs: the foot of a circle's centre on a line, and the
    // points of two circles on the line through their centres.
    auto probe = [&](const PlanSeg& on, const V2& p) {
        double t = 0.0;
        on.Closest(p, true, &t);
        if (t >= 0.0 && t <= 1.0) return true;
        return false;
    };
    if (s1.IsArc() && !s2.IsArc()) {
        const V2 f = s2.Closest(s1.Center(), false);
        if (probe(s1, f)) best = std::min(best, s1.Distance(f));
    } else if (!s1.IsArc() && s2.IsArc()) {
        const V2 f = s1.Closest(s2.Center(), false);
        if (probe(s2, f)) best = std::min(best, s2.Distance(f));
    } else if (s1.IsArc() && s2.IsArc()) {
        const V2 u = (s2.Center() - s1.Center()).unit();
        // Both signs are needed for both circles. Centres 10 apart with radii 2 and 3 are nearest
        // between the centres, at 5; for a circle nested in another the nearest pair lies on the
        // same side.
        for (double k1 : {-1.0, 1.0})
            for (double k2 : {-1.0, 1.0}) {
                const V2 p1 = s1.Center() + u * (k1 * s1.Radius());
                const V2 p2 = s2.Center() + u * (k2 * s2.Radius());
                double t1 = s1.ParamOf(p1), t2 = s2.ParamOf(p2);
                if (t1 >= 0 && t1 <= 1 && t2 >= 0 && t2 <= 1) best = std::min(best, Dist(p1, p2));
            }
    }
    return best;
}

// ---------------------------------------------------------------------- loops

double LoopArea(const Loop& loop)
{
    // Positive for a counter-clockwise loop. The cross products add up to the area of the polygon
    // through the ends, and the arcs add or remove their segments.
    double a = 0.0;
    for (const PlanSeg& s : loop) a += 0.5 * s.A().cross(s.B()) + s.SegmentArea();
    return a;
}

double LoopLength(const Loop& loop)
{
    double l = 0.0;
    for (const PlanSeg& s : loop) l += s.Length();
    return l;
}

// Adds up how far the direction from p turns along the loop; 0 means outside. A point on the loop
// itself gives no dependable count, which is why LoopClassify checks the distance first.
int LoopWinding(const Loop& loop, const V2& p)
{
    double total = 0.0;
    for (const PlanSeg& s : loop) {
        const V2 a = s.A() - p, b = s.B() - p;
        // From inside the circle an arc can turn the view by more than half a turn, which the
        // angle between the ends cannot express: a three-quarter arc seen from its centre turns
        // 270 degrees, not -90.
        if (s.IsArc() && Dist(p, s.Center()) < s.Radius()) {
            // Seen from inside its circle, the direction to a point running
            // along the arc turns steadily the arc's way: by the angle from
            // a to b taken in that sense.
            const double turn = std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
            total += s.Sweep() > 0 ? NormAngle(turn) : -NormAngle(-turn);
        } else {
            total += std::atan2(a.cross(b), a.dot(b));
        }
    }
    return static_cast<int>(std::lround(total / kTwoPi));
}

// An empty loop gives infinity and index -1; on equal distances the earlier piece wins.
double LoopDistance(const Loop& loop, const V2& p, int* index)
{
    double best = std::numeric_limits<double>::infinity();
    int bi = -1;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double d = loop[i].Distance(p);
        if (d < best) {
            best = d;
            bi = static_cast<int>(i);
        }
    }
    if (index) *index = bi;
    return best;
}

// Returns 0 for outside, 1 for inside and 2 for on the loop within the tolerance.
int LoopClassify(const Loop& loop, const V2& p, double tol)
{
    if (loop.empty()) return 0;
    if (LoopDistance(loop, p) <= tol) return 2;
    return LoopWinding(loop, p) != 0 ? 1 : 0;
}

}  // namespace qnarea
