// Outline, band and point operations of the common engine: the corners of
// two borders, self-crossing outlines, outlines lifted onto a sloped plane,
// bands along one segment, points placed by a frame, segment lengths, parts
// of arcs and points on circles.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "AreaGeom/QNGeoOpr.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeCircArc3d.h"
#include "Host/AcGeLineSeg2d.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlane.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"

namespace sfband {

// Bulges inside these bounds count as straight when a band is built around
// a segment (the bounds are not symmetric).
constexpr double kStraightBelow = 1e-7;
constexpr double kStraightAbove = -1e-8;
// Bulges below this count as straight when an arc is divided or cut.
constexpr double kArcBulge = 0.03;

bool IsStraightForBand(double bulge) { return kStraightAbove < bulge && bulge < kStraightBelow; }

// Radius of the segment's circle, signed like the bulge.
double SignedRadius(double chord, double bulge) { return chord / 4.0 * (bulge + 1.0 / bulge); }

// Centre of the arc from p0 to p1: from the chord's midpoint along `left`
// ((p0 - p1) x normal) by R - b c / 2. `left` must not be zero.
AcGePoint3d ArcCentre(const AcGePoint3d& p0, const AcGePoint3d& p1, double bulge, const AcGeVector3d& left)
{
    AcGePoint3d mid;
    CCreate3DEntity::GetMidpoint(p0, p1, mid);
    const double chord = p0.distanceTo(p1);
    const double d = SignedRadius(chord, bulge) - bulge * chord / 2.0;
    return mid + left.normal() * d;
}

}  // namespace sfband

int CCalAlg_Common::GetBorderEndPoints(const CGeBorder& a, const CGeBorder& b, std::vector<AcGePoint3d>& points)
{
    const AcGePoint3d a0 = a.GetPointBegin(), a1 = a.GetPointEnd();
    const AcGePoint3d b0 = b.GetPointBegin(), b1 = b.GetPointEnd();
    const AcGeLineSeg2d first(AcGePoint2d(a0.x, a0.y), AcGePoint2d(b0.x, b0.y));
    const AcGeLineSeg2d second(AcGePoint2d(a1.x, a1.y), AcGePoint2d(b1.x, b1.y));
    AcGePoint2d crossing;
    const bool crossed = first.intersectWith(second, crossing);
    points.push_back(a0);
    points.push_back(a1);
    points.push_back(crossed ? b0 : b1);
    points.push_back(crossed ? b1 : b0);
    return 1;
}

int CCalAlg_Common::IsSelfIntersect(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges,
                                    const AcGeVector3d& normal)
{
    if (points.size() <= 2) return 0;
    std::unique_ptr<AcDbPolyline> outline(CQn3DOpr::Instance()->CreatePolyline(points, bulges, normal.normal(), 1));
    if (!outline) return 0;
    return CQNGeoOpr::Instance()->IsSelfIntersect(outline.get()) ? 1 : 0;
}

int CCalAlg_Common::ProjectPolylineToPlane(const AcDbPolyline* polyline, const AcGePlane& plane, int /*unused*/,
                                           std::vector<std::string>& texts, AcDbPolyline*& out)
{
    if (!polyline) return 0;
    // a x + b y + c z + d = 0 gives the height above each plan point; a
    // plane holding the vertical has none.
    double a = 0, b = 0, c = 0, d = 0;
    plane.getCoefficients(a, b, c, d);
    if (!(std::fabs(c) > 1e-9)) return 0;
    auto lift = [&](AcGePoint3d p) {
        p.z = -(a * p.x + b * p.y + d) / c;
        return p;
    };

    std::vector<AcGePoint3d> vertices, lifted;
    std::vector<double> vertexBulges;
    QnPoly::GetPlPtAndBugle(polyline, vertices, vertexBulges);
    std::vector<std::string> liftedTexts;
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const AcGePoint3d& p = vertices[i];
        const AcGePoint3d& q = vertices[(i + 1) % n];
        const double bulge = vertexBulges[i];
        const std::string text = i < texts.size() ? texts[i] : std::string();
        if (std::fabs(bulge) > sfband::kArcBulge) {
            std::vector<AcGePoint3d> pieces;
            std::vector<double> pieceBulges;
            SplitArcSegment(p, q, bulge, pieces, pieceBulges);
            // The last piece point is the next vertex, which its own edge adds.
            for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
                lifted.push_back(lift(pieces[k]));
                liftedTexts.push_back(text);
            }
        } else {
            lifted.push_back(lift(p));
            liftedTexts.push_back(text);
        }
    }
    AcDbPolyline* made = CQn3DOpr::Instance()->CreatePolyline(lifted, std::vector<double>(lifted.size(), 0.0),
                                                              plane.normal(), 1);
    if (!made) return 0;
    texts = std::move(liftedTexts);
    out = made;
    return 1;
}

int CCalAlg_Common::SegmentToBand(std::vector<AcGePoint3d>& points, std::vector<double>& bulges,
                                  const AcGeVector3d& normal, double width)
{
    if (points.size() != 2 || bulges.empty()) return 0;
    const AcGePoint3d p0 = points[0], p1 = points[1];
    const double b = bulges[0];
    const AcGeVector3d left = (p0 - p1).crossProduct(normal);
    if (left.isZeroLength()) return 0;

    if (sfband::IsStraightForBand(b)) {
        const AcGeVector3d n = left.normal() * (width / 2.0);
        points = {p0 + n, p0 - n, p1 - n, p1 + n};
        bulges.assign(4, 0.0);
        return 1;
    }
    // Each end moves along its radius by half the width; both long sides
    // stay concentric with the segment.
    const AcGePoint3d centre = sfband::ArcCentre(p0, p1, b, left);
    const double scale = width / (2.0 * sfband::SignedRadius(p0.distanceTo(p1), b));
    const AcGeVector3d r0 = (p0 - centre) * scale, r1 = (p1 - centre) * scale;
    points = {p0 + r0, p0 - r0, p1 - r1, p1 + r1};
    bulges = {0.0, b, 0.0, -b};
    return 1;
}

int CCalAlg_Common::SegmentToBandByDirs(std::vector<AcGePoint3d>& points, std::vector<double>& bulges,
                                        const AcGeVector3d& normal, const AcGeVector3d& side, double width)
{
    if (points.size() != 2 || bulges.empty() || side.isZeroLength()) return 0;
    const AcGePoint3d p0 = points[0], p1 = points[1];
    const double b = bulges[0];
    AcGeVector3d u0 = side.normal() * width, u1 = u0;
    std::vector<double> outBulges(4, 0.0);
    if (CompareWithPrecision(b, 0.0, 6) != 0) {
        const AcGeVector3d left = (p0 - p1).crossProduct(normal);
        if (left.isZeroLength()) return 0;
        const AcGePoint3d centre = sfband::ArcCentre(p0, p1, b, left);
        const bool inward = left.normal().isEqualTo(side.normal());
        u0 = inward ? centre - p0 : p0 - centre;
        u1 = inward ? centre - p1 : p1 - centre;
        u0 = u0.normal() * width;
        u1 = u1.normal() * width;
        outBulges = {b, 0.0, -b, 0.0};
    }
    points = {p0, p1, p1 + u1, p0 + u0};
    bulges = std::move(outBulges);
    return 1;
}

int CCalAlg_Common::TransformPoints(std::vector<AcGePoint3d>& points, const AcGePoint3d& base,
                                    const AcGeVector3d& normal, double angle)
{
    const AcGeVector3d up(0, 0, 1);
    const AcGeVector3d n = normal.normal();
    // A zero normal names no frame: the points stay in theirs.
    if (!n.isZeroLength() && !n.isEqualTo(up) && !n.isEqualTo(-up)) {
        const AcGeVector3d x = n.crossProduct(-up).normal();
        const AcGeVector3d y = n.crossProduct(x).normal();
        for (AcGePoint3d& p : points) p = AcGePoint3d::kOrigin + x * p.x + y * p.y + n * p.z;
    }
    // Small and negative angles are not applied.
    if (angle > 0.03) {
        for (AcGePoint3d& p : points) p.rotateBy(angle, up);
    }
    for (AcGePoint3d& p : points) p += base.asVector();
    return 1;
}

double CCalAlg_Common::GetSegmentLength(const AcGePoint3d& first, const AcGePoint3d& second, double bulge)
{
    const double chord = first.distanceTo(second);
    if (CompareWithPrecision(bulge, 0.0, 6) == 0) return chord;
    return std::fabs(4.0 * std::atan(std::fabs(bulge)) * sfband::SignedRadius(chord, bulge));
}

AcDbPolyline* CCalAlg_Common::CreateSubSegmentPolyline(const AcDbPolyline* polyline, const AcGePoint3d& a,
                                                       const AcGePoint3d& b, const AcGeVector3d& turn)
{
    if (!polyline) return nullptr;
    std::vector<AcGePoint3d> vertices;
    std::vector<double> vertexBulges;
    QnPoly::GetPlPtAndBugle(polyline, vertices, vertexBulges);
    const double bulge = vertexBulges.empty() ? 0.0 : vertexBulges[0];
    const AcGeVector3d normal = polyline->normal();
    double result = 0.0;
    if (std::fabs(bulge) >= sfband::kArcBulge) {
        if (vertices.size() < 2) return nullptr;
        const AcGePoint3d p0 = vertices[0], p1 = vertices[1];
        if (p0.isEqualTo(a) && p1.isEqualTo(b)) {
            result = bulge;
        } else {
            const double chord = p0.distanceTo(p1);
            AcGeVector3d across = (p0 - p1).rotateBy(std::numbers::pi / 2.0, turn);
            if (!(chord > 0.0) || turn.isZeroLength() || across.isZeroLength() || a.isEqualTo(b)) return nullptr;
            // The arc's middle: from the chord's midpoint by the sagitta,
            // across the chord.
            const double radius = sfband::SignedRadius(chord, bulge);
            const double half = 2.0 * std::atan(std::fabs(bulge));
            const double rise = std::fabs(bulge) <= 1.0 ? radius - radius * std::cos(half)
                                                        : radius + radius * std::cos(half);
            AcGePoint3d chordMid;
            CCreate3DEntity::GetMidpoint(p0, p1, chordMid);
            const AcGePoint3d middle = chordMid + (-across).normal() * rise;
            const AcGeCircArc3d circle(p0, middle, p1);
            if (!(circle.radius() > 0.0)) return nullptr;
            const AcGePoint3d centre = circle.center();
            // The centre in the plane of A along the polyline's normal.
            const AcGeVector3d n = normal.normal();
            const AcGePoint3d x = centre - n * (centre - a).dotProduct(n);
            AcGePoint3d abMid;
            CCreate3DEntity::GetMidpoint(a, b, abMid);
            const double r = a.distanceTo(x), e = abMid.distanceTo(x);
            const double sagitta = std::fabs(bulge) > 1.0 ? r + e : r - e;
            result = sagitta / a.distanceTo(abMid);
            if (bulge < sfband::kArcBulge) result = -result;
        }
    }
    return CQn3DOpr::Instance()->CreatePolyline({a, b}, {result}, normal, 0);
}

void CCalAlg_Common::GetPointOnCircle(double radius, const AcGePoint3d& centre, double degrees, AcGePoint3d& point)
{
    const double angle = degrees / 180.0 * std::numbers::pi;
    point = centre + AcGeVector3d(std::cos(angle), std::sin(angle), 0.0) * radius;
}
