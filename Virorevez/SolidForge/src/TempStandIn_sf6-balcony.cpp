// Stand-ins for the band and circle point until they land.
#include <cmath>

#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "SolidForge/CalAlg_Common.h"

int CCalAlg_Common::SegmentToBand(std::vector<AcGePoint3d>& points, std::vector<double>& bulges,
                                  const AcGeVector3d& normal, double width)
{
    // Takes a single segment only; anything else returns 0 with both arrays untouched. On success
    // they are replaced by the band's four-cornered outline.
    if (points.size() != 2 || bulges.empty()) return 0;
    const AcGePoint3d p = points[0], q = points[1];
    const double b = bulges[0];
    if (std::fabs(b) < 1e-6) {
        const AcGeVector3d o = normal.crossProduct(q - p).normal() * (width / 2);
        points = {p + o, p - o, q - o, q + o};
        bulges = {0, 0, 0, 0};
        return 1;
    }
    // Arc: centre from chord and bulge.
    const AcGeVector3d chord = q - p;
    // s and r carry the bulge's sign, which puts the centre on the correct side: chord 4 and bulge
    // 0.5 give s 1, r 2.5 and a centre 1.5 to the left.
    const double c = chord.length(), s = b * c / 2, r = (c * c / 4 + s * s) / (2 * s);
    const AcGePoint3d mid = p + chord / 2;
    const AcGeVector3d left = normal.crossProduct(chord).normal();
    const AcGePoint3d centre = mid + left * (r - s);
    auto off = [&](const AcGePoint3d& x, double d) { return x + (x - centre).normal() * d; };
    const double hw = width / 2;
    points = {off(p, -hw), off(p, hw), off(q, hw), off(q, -hw)};
    // Concentric offsets keep the arc's angle and so its bulge; the inner edge runs back from q to
    // p, hence -b.
    bulges = {0, b, 0, -b};
    return 1;
}

// Angles run from +X towards +Y, and the point keeps the centre's z.
void CCalAlg_Common::GetPointOnCircle(double radius, const AcGePoint3d& centre, double degrees, AcGePoint3d& point)
{
    const double a = degrees / 180 * M_PI;
    point = centre + AcGeVector3d(radius * std::cos(a), radius * std::sin(a), 0);
}
