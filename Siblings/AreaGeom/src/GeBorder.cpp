/*
 * Describes one side of an outline as two 3D ends and a bulge, and answers geometric questions by
 * building a plan segment from them through Plan. Positions along the side are parameters t, 0 at
 * the begin and 1 at the end, and Point3 turns a plan point and its t back into 3D. The editing
 * methods change the ends and the bulge together, because the bulge holds the arc's sweep as
 * tan(sweep / 4).
 */
#include "AreaGeom/GeBorder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "AreaGeom/AreaOpr.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "PlanConv.h"

using qnarea::PlanSeg;
using qnarea::V2;
using qnarea::P2;
using qnarea::V3;

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

CGeBorder::CGeBorder(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge)
    : m_begin(begin), m_end(end), m_bulge(bulge)
{
}

void CGeBorder::Set(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge)
{
    m_begin = begin;
    m_end = end;
    m_bulge = bulge;
}

PlanSeg CGeBorder::Plan() const { return PlanSeg(P2(m_begin), P2(m_end), m_bulge); }

// A plan segment carries no heights, so the caller supplies those of both ends.
CGeBorder CGeBorder::FromPlan(const PlanSeg& seg, double z0, double z1)
{
    return CGeBorder(AcGePoint3d(seg.A().x, seg.A().y, z0), AcGePoint3d(seg.B().x, seg.B().y, z1), seg.Bulge());
}

// t outside 0 to 1 extrapolates: heights 2 and 6 give 8 at t = 1.5.
double CGeBorder::ZAt(double t) const { return m_begin.z + (m_end.z - m_begin.z) * t; }

AcGePoint3d CGeBorder::Point3(const V2& p, double t) const { return {p.x, p.y, ZAt(t)}; }

int CGeBorder::IsArc() const { return Plan().IsArc() ? 1 : 0; }

// Measured in plan, so a border whose ends differ only in height is null.
int CGeBorder::IsNull() const { return GetLength() <= qnarea::kGeTol ? 1 : 0; }

double CGeBorder::GetLength() const { return Plan().Length(); }

// For an arc this is the circle's centre, which is off the curve; GetPointLCent gives the middle
// of the curve itself. Both take the mean height.
AcGePoint3d CGeBorder::GetPointCent() const
{
    const PlanSeg s = Plan();
    return s.IsArc() ? Point3(s.Center(), 0.5) : Point3(s.At(0.5), 0.5);
}

double CGeBorder::GetRadius() const { return Plan().Radius(); }

AcGePoint3d CGeBorder::GetPointLCent() const { return Point3(Plan().At(0.5), 0.5); }

AcGeVector3d CGeBorder::GetVectorBegin() const { return V3(Plan().Tangent(0.0)); }

AcGeVector3d CGeBorder::GetVectorEnd() const { return V3(Plan().Tangent(1.0)); }

AcGeVector3d CGeBorder::GetVectorLCent() const { return V3(Plan().Tangent(0.5)); }

// The closest point is sought on the extended line or circle, so a point beyond the ends still
// gets a tangent.
AcGeVector3d CGeBorder::GetTanVct(const AcGePoint3d& pt) const
{
    const PlanSeg s = Plan();
    double t = 0.0;
    s.Closest(P2(pt), true, &t);
    return V3(s.Tangent(t));
}

AcGeVector3d CGeBorder::GetDirectVct() const { return V3((P2(m_end) - P2(m_begin)).unit()); }

AcGeVector3d CGeBorder::GetLeftVector() const { return V3(Plan().Tangent(0.5).left()); }

// Takes the side from the tangent at the closest point of the extended border. For (0,0) to (10,0)
// and the point (3,2), the cross product of (1,0) and (0,2) is 2, so the answer is 1. The answer 0
// covers the right side, points on the border and a null border.
int CGeBorder::IsLeft(const AcGePoint3d& pt) const
{
    const PlanSeg s = Plan();
    if (s.Length() <= qnarea::kGeTol) return 0;
    double t = 0.0;
    const V2 p = P2(pt);
    const V2 q = s.Closest(p, true, &t);
    if (qnarea::Dist(p, q) <= qnarea::kGeTol) return 0;
    return s.Tangent(t).cross(p - q) > 0.0 ? 1 : 0;
}

AcGePoint3d CGeBorder::GetClosestPoint(const AcGePoint3d& pt, int extend) const
{
    const PlanSeg s = Plan();
    double t = 0.0;
    const V2 q = s.Closest(P2(pt), extend != 0, &t);
    return Point3(q, t);
}

// The point is written even for a null border, where the answer is 0.
int CGeBorder::GetClosestPoint(const AcGePoint3d& pt, AcGePoint3d& out, int extend) const
{
    out = GetClosestPoint(pt, extend);
    return IsNull() ? 0 : 1;
}

double CGeBorder::GetClosestDist(const AcGePoint3d& pt, int extend) const
{
    return Plan().Distance(P2(pt), extend != 0);
}

int CGeBorder::IsPtOn(const AcGePoint3d& pt, double tol) const
{
    return Plan().Distance(P2(pt)) <= tol ? 1 : 0;
}

// dist is written in either case and is signed. On a border of length 10, t = -0.2 gives -2 and
// the answer 0, because the point falls before the begin.
int CGeBorder::GetDistAtPoint(const AcGePoint3d& pt, double& dist) const
{
    const PlanSeg s = Plan();
    const double len = s.Length();
    double t = 0.0;
    s.Closest(P2(pt), true, &t);
    dist = t * len;
    const double eps = len > 0.0 ? qnarea::kGeTol / len : 0.0;
    return (t >= -eps && t <= 1.0 + eps) ? 1 : 0;
}

// Walks dist along the border from the point nearest to pt; a negative dist walks back. From t0 =
// 0.2 on length 10, a dist of 3 reaches t = 0.5. The bulge returned is that of the walked piece,
// so on an arc sweeping pi it is tan(0.3 pi / 4), about 0.24.
int CGeBorder::GetPtAtDist(const AcGePoint3d& pt, double dist, AcGePoint3d& out, double& bulge) const
{
    const PlanSeg s = Plan();
    const double len = s.Length();
    if (len <= 0.0) return 0;
    double t0 = 0.0;
    s.Closest(P2(pt), false, &t0);
    double t = t0 + dist / len;
    const double eps = qnarea::kGeTol / len;
    if (t < -eps || t > 1.0 + eps) return 0;
    // An overshoot within the tolerance is pulled back to the end, and the bulge then uses the
    // corrected t.
    t = std::clamp(t, 0.0, 1.0);
    out = Point3(s.At(t), t);
    bulge = s.IsArc() ? std::tan(s.Sweep() * (t - t0) / 4.0) : 0.0;
    return 1;
}

// The bulge is that of the part from a to b; its sign turns over when b comes before a along the
// arc.
double CGeBorder::GetBulgeBetween(const AcGePoint3d& a, const AcGePoint3d& b) const
{
    const PlanSeg s = Plan();
    if (!s.IsArc()) return 0.0;
    const double ta = s.ParamOf(P2(a)), tb = s.ParamOf(P2(b));
    return std::tan(s.Sweep() * (tb - ta) / 4.0);
}

// Moves one end to the point of the extended border closest to pt, which may lengthen or shorten
// it. With atBegin 1 the begin moves, otherwise the end; nothing changes when the answer is 0.
int CGeBorder::Extend(int atBegin, const AcGePoint3d& pt)
{
    const PlanSeg s = Plan();
    const double len = s.Length();
    if (len <= qnarea::kGeTol) return 0;
    double t = 0.0;
    const V2 q = s.Closest(P2(pt), true, &t);
    const double eps = qnarea::kGeTol / len;
    if (atBegin == 1) {
        // The begin may not reach or pass the end, as the border would vanish or turn round.
        if (t >= 1.0 - eps) return 0;
        // The sweep left runs from t to 1: a quarter arc with t = -1 becomes a half circle with
        // bulge 1.
        const double sweep = s.Sweep() * (1.0 - t);
        if (s.IsArc() && std::fabs(sweep) >= kTwoPi - 1e-9) return 0;
        m_begin = Point3(q, t);
        if (s.IsArc()) m_bulge = std::tan(sweep / 4.0);
    } else {
        if (t <= eps) return 0;
        const double sweep = s.Sweep() * t;
        if (s.IsArc() && std::fabs(sweep) >= kTwoPi - 1e-9) return 0;
        const double z = ZAt(t);
        m_end = AcGePoint3d(q.x, q.y, z);
        if (s.IsArc()) m_bulge = std::tan(sweep / 4.0);
    }
    return 1;
}

// Changes the length at the end when atEnd is 1, otherwise at the begin. A negative length
// shortens, and a change that would leave no border is refused.
int CGeBorder::Extend(double length, int atEnd)
{
    const PlanSeg s = Plan();
    const double len = s.Length();
    if (len <= qnarea::kGeTol) return 0;
    if (len + length <= qnarea::kGeTol) return 0;
    if (!s.IsArc()) {
        // With length 5 on a border of 10, the end moves to t = 1.5 or the begin to t = -0.5.
        const double t = atEnd == 1 ? 1.0 + length / len : -length / len;
        const V2 p = s.At(t);
        if (atEnd == 1)
            m_end = Point3(p, t);
        else
            m_begin = Point3(p, t);
        return 1;
    }
    const double sign = s.Sweep() > 0.0 ? 1.0 : -1.0;
    const double dth = length / s.Radius();
    const double sweep = s.Sweep() + sign * dth;
    if (std::fabs(sweep) >= kTwoPi - 1e-9) return 0;
    // On radius 10 with a quarter sweep, adding 5 pi of length adds another quarter turn, so the
    // end goes to t = 2 or the begin to t = -1.
    const double t = atEnd == 1 ? sweep / s.Sweep() : -dth * sign / s.Sweep();
    const V2 p = s.At(t);
    if (atEnd == 1)
        m_end = Point3(p, t);
    else
        m_begin = Point3(p, t);
    m_bulge = std::tan(sweep / 4.0);
    return 1;
}

// Shifts a straight border along dir, but gives an arc a new radius about the same centre.
int CGeBorder::MoveByZoom(const AcGeVector3d& dir, double dist)
{
    const V2 u = V2(dir.x, dir.y).unit();
    const PlanSeg s = Plan();
    const V2 radial = s.IsArc() ? (s.At(0.5) - s.Center()).unit() : V2{};
    const double along = radial.dot(u);
    // When dir is square to the arc's middle radius it points neither inwards nor outwards, so the
    // arc is shifted as well.
    if (!s.IsArc() || std::fabs(along) < 1e-9) {
        const AcGeVector3d off(u.x * dist, u.y * dist, 0.0);
        m_begin += off;
        m_end += off;
        return 1;
    }
    const double r = s.Radius() + (along > 0.0 ? dist : -dist);
    if (r <= qnarea::kGeTol) return 0;
    const double k = r / s.Radius();
    const V2 c = s.Center();
    const V2 a = c + (s.A() - c) * k, b = c + (s.B() - c) * k;
    // The bulge stays as it is because scaling about the centre keeps the sweep: radius 10 moved
    // outwards by 2 gives k = 1.2 for both ends.
    m_begin = AcGePoint3d(a.x, a.y, m_begin.z);
    m_end = AcGePoint3d(b.x, b.y, m_end.z);
    return 1;
}

int CGeBorder::TransformBy(const AcGeMatrix3d& mat)
{
    m_begin.transformBy(mat);
    m_end.transformBy(mat);
    // A negative determinant in the xy part means the plan is mirrored, which turns the arc's
    // sense.
    const double det = mat(0, 0) * mat(1, 1) - mat(0, 1) * mat(1, 0);
    if (det < 0.0) m_bulge = -m_bulge;
    return 1;
}

// Without the sign change, the swapped ends would put the arc on the other side of its chord.
void CGeBorder::Reverse()
{
    std::swap(m_begin, m_end);
    m_bulge = -m_bulge;
}

int CGeBorder::IntersectWith(const CGeBorder& other, int& num, AcGePoint3dArray& pts, double tol) const
{
    const auto hits = qnarea::SegHits(Plan(), other.Plan(), tol);
    // Clamping keeps the height between those of the two ends. IntersectSides leaves t free, since
    // hits on an extension lie beyond them.
    for (const auto& h : hits) pts.push_back(Point3(h.p, std::clamp(h.t1, 0.0, 1.0)));
    num = static_cast<int>(hits.size());
    return num > 0 ? 1 : 0;
}

int CGeBorder::IntersectWith(const AcDbPolyline* poly, int& num, AcGePoint3dArray& pts, double tol) const
{
    num = 0;
    if (!poly) return 0;
    std::vector<CGeBorder> sides;
    AreaOpr::GetBorderFrom(poly, sides);
    const PlanSeg s = Plan();
    std::vector<qnarea::SegHit> all;
    for (const CGeBorder& side : sides) {
        for (const auto& h : qnarea::SegHits(s, side.Plan(), tol)) {
            bool dup = false;
            // Adjoining sides both report a hit at their shared corner; only the first is kept.
            for (const auto& u : all)
                if (qnarea::Dist(u.p, h.p) <= tol) dup = true;
            if (!dup) all.push_back(h);
        }
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.t1 < b.t1; });
    for (const auto& h : all) pts.push_back(Point3(h.p, std::clamp(h.t1, 0.0, 1.0)));
    num = static_cast<int>(all.size());
    return num > 0 ? 1 : 0;
}

int CGeBorder::IntersectSides(const CGeBorder& other, int extThis, int extOther, AcGePoint3dArray& pts,
                              double tol) const
{
    const auto hits = qnarea::SegHits(Plan(), other.Plan(), tol, extThis, extOther);
    for (const auto& h : hits) pts.push_back(Point3(h.p, h.t1));
    return static_cast<int>(hits.size());
}

// Tells how this border lies to the other, so swapping the two can change the answer: a short
// border on a longer one is eGeBorderOnOther, the longer one seen from it is eGeBorderAlong.
int CGeBorder::GetRelationWith(const CGeBorder& other, double tol) const
{
    const PlanSeg s1 = Plan(), s2 = other.Plan();
    const double len1 = s1.Length();
    if (len1 <= tol || s2.Length() <= tol) {
        // A point-like border meets what it lies on.
        const double d = len1 <= tol ? s2.Distance(s1.At(0.5)) : s1.Distance(s2.At(0.5));
        return d <= tol ? eGeBorderMeet : eGeBorderApart;
    }
    if (s1.SameCarrier(s2, tol)) {
        const auto ov = qnarea::OverlapOn(s1, s2, tol);
        double stretch = 0.0;
        // Overlaps are parameter ranges of this border: 0.2 to 0.5 on length 10 adds 3.
        for (auto [lo, hi] : ov) stretch += (hi - lo) * len1;
        if (stretch > tol) {
            const bool whole = s2.Distance(s1.A()) <= tol && s2.Distance(s1.B()) <= tol &&
                               s2.Distance(s1.At(0.5)) <= tol;
            return whole ? eGeBorderOnOther : eGeBorderAlong;
        }
        // On one carrier, an overlap no longer than the tolerance is just a touch.
        return ov.empty() ? eGeBorderApartOnCarrier : eGeBorderMeet;
    }
    return qnarea::SegHits(s1, s2, tol).empty() ? eGeBorderApart : eGeBorderMeet;
}

// Arcs count as parallel when concentric, with the tolerance scaled by the larger radius: 0.001 at
// radius 100 allows 0.1. Straight borders may run in opposite directions.
int CGeBorder::IsParallelTo(const CGeBorder& other, double angTol) const
{
    const PlanSeg s1 = Plan(), s2 = other.Plan();
    if (s1.Length() <= qnarea::kGeTol || s2.Length() <= qnarea::kGeTol) return 0;
    if (s1.IsArc() != s2.IsArc()) return 0;
    if (s1.IsArc())
        return qnarea::Dist(s1.Center(), s2.Center()) <= angTol * std::max(s1.Radius(), s2.Radius()) ? 1 : 0;
    const V2 d1 = s1.Tangent(0.5), d2 = s2.Tangent(0.5);
    const double ang = std::atan2(std::fabs(d1.cross(d2)), std::fabs(d1.dot(d2)));
    return ang <= angTol ? 1 : 0;
}

// The caller owns the new curve; a null border gives nullptr.
AcDbCurve* CGeBorder::GetCurve() const
{
    if (IsNull()) return nullptr;
    const PlanSeg s = Plan();
    if (!s.IsArc()) return new AcDbLine(m_begin, m_end);
    double start = s.StartAngle(), end = s.StartAngle() + s.Sweep();
    // AcDbArc runs counter-clockwise, so a clockwise arc swaps its angles: from 90 degrees with
    // sweep -90 it is stored as 0 to 90.
    if (s.Sweep() < 0.0) std::swap(start, end);
    const AcGePoint3d c(s.Center().x, s.Center().y, m_begin.z);
    return new AcDbArc(c, s.Radius(), qnarea::NormAngle(start), qnarea::NormAngle(end));
}
