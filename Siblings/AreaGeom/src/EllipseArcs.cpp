/*
 * Approximates an ellipse by circular arcs, working in 2D along the major and minor axes and
 * mapping each result back to world space. Every piece is a circumcircle of three sampled points,
 * and neighbouring pieces share a sample parameter, so the chain has no gaps.
 */
#include "EllipseArcs.h"

#include <cmath>
#include <numbers>

#include "AreaGeom/PlanGeom.h"
#include "Host/AcDbEllipse.h"
#include "Host/AcGeMatrix3d.h"

namespace qnarea {

std::vector<EllipseArc> EllipseArcs(const AcDbEllipse& e, int n)
{
    std::vector<EllipseArc> out;
    const double a = e.majorRadius(), b = e.minorRadius();
    if (n < 1 || !(a > 0.0) || !(b > 0.0)) return out;
    const AcGeVector3d ua = e.majorAxis().normal(), ub = e.minorAxis().normal(), nrm = e.normal().normal();
    const AcGePoint3d c0 = e.center();
    double u0 = e.startParam(), u1 = e.endParam();
    if (e.isFull()) {
        u0 = 0.0;
        u1 = 2.0 * std::numbers::pi;
    } else if (u1 <= u0) {
        // The end must lie after the start: a range from 5.0 to 1.0 becomes 5.0 to about 7.28,
        // which crosses parameter zero.
        u1 += 2.0 * std::numbers::pi;
    }
    auto at2 = [&](double u) { return V2{a * std::cos(u), b * std::sin(u)}; };
    auto world = [&](const V2& p) { return c0 + ua * p.x + ub * p.y; };
    const AcGeMatrix3d toOcs = AcGeMatrix3d::worldToPlane(nrm);
    auto ocsAngle = [&](const AcGePoint3d& centre, const AcGePoint3d& p) {
        AcGeVector3d v = p - centre;
        v.transformBy(toOcs);
        return NormAngle(std::atan2(v.y, v.x));
    };
    for (int i = 0; i < n; ++i) {
        const double s = u0 + (u1 - u0) * i / n, t = u0 + (u1 - u0) * (i + 1) / n;
        const V2 p0 = at2(s), pm = at2((s + t) / 2.0), p1 = at2(t);
        // Circle through the three points.
        const double d = 2.0 * (p0.x * (pm.y - p1.y) + pm.x * (p1.y - p0.y) + p1.x * (p0.y - pm.y));
        // Three points in a line have no circle, so the whole result is dropped rather than
        // returned with a missing piece.
        if (std::fabs(d) < 1e-300) return {};
        const double s0 = p0.dot(p0), sm = pm.dot(pm), s1 = p1.dot(p1);
        const V2 c{(s0 * (pm.y - p1.y) + sm * (p1.y - p0.y) + s1 * (p0.y - pm.y)) / d,
                   (s0 * (p1.x - pm.x) + sm * (p0.x - p1.x) + s1 * (pm.x - p0.x)) / d};
        EllipseArc arc;
        arc.start = world(p0);
        arc.end = world(p1);
        arc.center = world(c);
        arc.normal = nrm;
        arc.radius = Dist(c, p0);
        arc.startAngle = ocsAngle(arc.center, arc.start);
        arc.endAngle = ocsAngle(arc.center, arc.end);
        // Pieces run counter-clockwise in the axis frame, so the sweep is taken as a positive
        // angle; a quarter turn gives tan(pi/8), about 0.414. The next line negates it when the
        // normal points down, because the arc then looks clockwise from above.
        const double sweep = NormAngle(std::atan2((p0 - c).cross(p1 - c), (p0 - c).dot(p1 - c)));
        arc.planBulge = std::tan(sweep / 4.0) * (nrm.z < 0.0 ? -1.0 : 1.0);
        out.push_back(arc);
    }
    // The pieces meet exactly at the ellipse's points.
    return out;
}

}  // namespace qnarea
