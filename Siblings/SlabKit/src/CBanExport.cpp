/*
 * Stores a yes/no flag on slab entities as xdata and finds the edges two slab outlines have in
 * common. The flag calls pass the slab class to the xdata helpers, which limits them to slabs and
 * its subclasses. The outline search compares each border of the first area with each of the
 * second: straight pairs go to StraightOverlap, arc pairs first to SameArc and, if they differ, to
 * ArcOverlaps. Results follow the first outline's direction and are appended, so the caller's
 * earlier pieces stay and the count covers this call only.
 */
#include "SlabKit/CBanExport.h"

#include "CadGlue/QnXdataFlag.h"
#include "ShapeKinds/QnDbEntBase.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kFlagApp = "QN_BANZS";
constexpr double kTol = 0.001;

// The overlap of two straight borders on one line, in the direction of the
// first; false when they are not collinear or share no length.
bool StraightOverlap(const CGeBorder& a, const CGeBorder& b, CGeBorder& piece)
{
    const AcGeVector3d dir = a.GetDirectVct();
    const double length = a.GetLength();
    // Removes the part of v along dir; what remains is the distance from a's line. Both ends of b
    // are tested, so a border that merely crosses the line is rejected.
    const auto offLine = [&](const AcGePoint3d& p) {
        const AcGeVector3d v = p - a.GetPointBegin();
        return (v - dir * v.dotProduct(dir)).length() > kTol;
    };
    if (offLine(b.GetPointBegin()) || offLine(b.GetPointEnd())) return false;
    const double t0 = (b.GetPointBegin() - a.GetPointBegin()).dotProduct(dir);
    const double t1 = (b.GetPointEnd() - a.GetPointBegin()).dotProduct(dir);
    // The min and max make b's direction irrelevant. With a running from y = 0 to 8000 and b from
    // 10000 down to 2000, t0 = 10000 and t1 = 2000, so the overlap is 2000 to 8000.
    const double lo = std::max(0.0, std::min(t0, t1)), hi = std::min(length, std::max(t0, t1));
    // Borders that only touch give 0 and separate ones a negative length; both end here.
    if (hi - lo < kTol) return false;
    piece = CGeBorder(a.GetPointBegin() + dir * lo, a.GetPointBegin() + dir * hi, 0.0);
    return true;
}

// An arc run backwards has its ends swapped and its bulge negated, so the reversed case tests the
// sum of the bulges against zero.
bool SameArc(const CGeBorder& a, const CGeBorder& b)
{
    const AcGePoint3d a0 = a.GetPointBegin(), a1 = a.GetPointEnd(), b0 = b.GetPointBegin(), b1 = b.GetPointEnd();
    const bool same = a0.distanceTo(b0) < kTol && a1.distanceTo(b1) < kTol && std::fabs(a.GetBulge() - b.GetBulge()) < kTol;
    const bool reversed =
        a0.distanceTo(b1) < kTol && a1.distanceTo(b0) < kTol && std::fabs(a.GetBulge() + b.GetBulge()) < kTol;
    return same || reversed;
}

// The pieces two arcs of one circle share, in the direction of the first,
// appended; their count.
int ArcOverlaps(const CGeBorder& a, const CGeBorder& b, std::vector<CGeBorder>& pieces)
{
    const AcGePoint3d c = a.GetPointCent();
    const double r = a.GetRadius();
    if (c.distanceTo(b.GetPointCent()) > kTol || std::fabs(r - b.GetRadius()) > kTol || r <= 0.0) return 0;
    constexpr double kTwoPi = 6.283185307179586;
    // A bulge is the tangent of a quarter of the swept angle, positive when anticlockwise, so the
    // sweeps keep their sign.
    const double sweepA = 4.0 * std::atan(a.GetBulge()), sweepB = 4.0 * std::atan(b.GetBulge());
    const double side = sweepA > 0 ? 1.0 : -1.0;
    const double start = std::atan2(a.GetPointBegin().y - c.y, a.GetPointBegin().x - c.x);
    // The angle of a point from a's begin, turning a's way, in [0, 2pi).
    const auto along = [&](const AcGePoint3d& p) {
        const double t = side * (std::atan2(p.y - c.y, p.x - c.x) - start);
        return t - kTwoPi * std::floor(t / kTwoPi);
    };
    const double lengthA = std::fabs(sweepA), lengthB = std::fabs(sweepB);
    // b from the end it starts at when run a's way.
    const double from = along(sweepB * side > 0 ? b.GetPointBegin() : b.GetPointEnd());
    int count = 0;
    // Angles wrap, so b is also tried one full turn earlier. If b starts 10 degrees before a, from
    // is 350 degrees and only the -10 position overlaps. Two long arcs can share two pieces: a of
    // 300 degrees and b of 200 starting at 200 share 200 to 300 and 0 to 40.
    for (const double u : {from, from - kTwoPi}) {
        const double lo = std::max(0.0, u), hi = std::min(lengthA, u + lengthB);
        // Angle times radius is arc length, so the tolerance means the same as for straight
        // borders.
        if ((hi - lo) * r < kTol) continue;
        const auto at = [&](double t) {
            const double angle = start + side * t;
            return AcGePoint3d(c.x + r * std::cos(angle), c.y + r * std::sin(angle), a.GetPointBegin().z);
        };
        // The piece gets the bulge of its own sweep with a's sign: 45 shared degrees give tan(45/4
        // degrees), about 0.1989.
        pieces.emplace_back(at(lo), at(hi), side * std::tan((hi - lo) / 4.0));
        ++count;
    }
    return count;
}

}  // namespace

int CBanExport::SetBanLiangZS(AcDbObjectId id, int flag)
{
    // Any nonzero flag is stored as 1.
    return QnFun::dat::SetXdataFlag(id, kFlagApp, flag ? 1 : 0, CQnDbBan::desc());
}

int CBanExport::IsBanLiangZS(AcDbObjectId id)
{
    return QnFun::dat::GetXdataFlag(id, kFlagApp, CQnDbBan::desc()) ? 1 : 0;
}

int CBanExport::GetSuperpositionEdge(CGeArea a, CGeArea b, std::vector<CGeBorder>& pieces)
{
    int count = 0;
    for (int i = 0; i < a.GetBorderCount(); ++i) {
        const CGeBorder& ea = a.GetBorder(i);
        if (ea.IsNull()) continue;
        for (int j = 0; j < b.GetBorderCount(); ++j) {
            const CGeBorder& eb = b.GetBorder(j);
            // A straight border and an arc can share no length worth keeping, so only borders of
            // the same kind are compared.
            if (eb.IsNull() || ea.IsArc() != eb.IsArc()) continue;
            CGeBorder piece;
            if (ea.IsArc() && !SameArc(ea, eb)) {
                count += ArcOverlaps(ea, eb, pieces);
            } else if (ea.IsArc() || StraightOverlap(ea, eb, piece)) {
                // An arc gets here only when SameArc held, so a's own border is returned unchanged
                // instead of being recomputed from angles.
                pieces.push_back(ea.IsArc() ? ea : piece);
                ++count;
            }
        }
    }
    return count;
}
