// Minimal forms of two engine operations that the solid construction needs,
// until their full forms arrive: edge pairing of two outlines and the outline
// of a simple closed polyline.
#include <cmath>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "SolidForge/CalAlg_Common.h"

namespace sftempstandin {

struct Segment {
    AcGePoint3d begin, end;
    double bulge = 0.0;
};

// The segments of the outline, the last one back to vertex 0.
std::vector<Segment> Segments(const AcDbPolyline* poly)
{
    std::vector<Segment> out;
    // A null outline gives no segments, which lets the caller skip its own check.
    const unsigned n = poly ? poly->numVerts() : 0;
    for (unsigned i = 0; i < n; ++i) {
        Segment s;
        poly->getPointAt(i, s.begin);
        // The wrap closes the outline whether or not the polyline is flagged closed.
        poly->getPointAt((i + 1) % n, s.end);
        poly->getBulgeAt(i, s.bulge);
        out.push_back(s);
    }
    return out;
}

// Opposite directions count as parallel, within 0.0001 radians. A zero-length segment has no
// direction and matches nothing.
bool Parallel(const Segment& a, const Segment& b)
{
    const AcGeVector3d da = (a.end - a.begin), db = (b.end - b.begin);
    if (da.length() == 0.0 || db.length() == 0.0) return false;
    const double angle = da.normal().angleTo(db.normal());
    return angle <= 0.0001 || M_PI - angle <= 0.0001;
}

}  // namespace sftempstandin

// Pairs segments greedily in outline order: entry i of listA belongs to entry i of listB. The
// borders are allocated here and not freed here. The result is 1 even when nothing pairs.
int CCalAlg_Common::MatchParallelBorders(AcDbPolyline* outlineA, AcDbPolyline* outlineB, std::vector<CGeBorder*>& listA,
                                         std::vector<CGeBorder*>& listB)
{
    using namespace sftempstandin;
    const std::vector<Segment> a = Segments(outlineA), b = Segments(outlineB);
    std::size_t next = 0;
    for (const Segment& sb : b) {
        for (std::size_t j = next; j < a.size(); ++j) {
            // Two arcs pair on being curved alone; otherwise the chords must be parallel, so an
            // arc can also pair with a straight segment.
            const bool arcs = std::fabs(a[j].bulge) > 0.0001 && std::fabs(sb.bulge) > 0.0001;
            if (!arcs && !Parallel(a[j], sb)) continue;
            listA.push_back(new CGeBorder(a[j].begin, a[j].end, a[j].bulge));
            listB.push_back(new CGeBorder(sb.begin, sb.end, sb.bulge));
            // Segments of A passed over are not tried again: once a[2] is taken, the search
            // resumes at a[3].
            next = j + 1;
            break;
        }
    }
    return 1;
}

// Returns a new polyline that the caller must release, or null for fewer than three vertices.
AcDbPolyline* CCalAlg_Common::GetOutlineOfAreas(AcDbPolyline* polyline)
{
    if (!polyline || polyline->numVerts() < 3) return nullptr;
    auto* out = new AcDbPolyline();
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint2d p;
        double bulge = 0.0;
        polyline->getPointAt(i, p);
        polyline->getBulgeAt(i, bulge);
        out->addVertexAt(i, p, bulge);
    }
    // The 2D vertices lie in the polyline's own plane, so normal and elevation are needed to put
    // the copy in the same place.
    out->setNormal(polyline->normal());
    out->setElevation(polyline->elevation());
    out->setClosed(true);
    return out;
}
