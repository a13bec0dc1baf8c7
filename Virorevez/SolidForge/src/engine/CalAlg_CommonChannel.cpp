// The channel body along a straight-segmented path with sloped segments.
#include <cmath>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

namespace sfchannel {

// The body of the section along one segment from a to b, running beyond
// both ends by the slope allowance and trimmed by the vertical planes
// through a and b; null when the segment has no plan length or nothing is
// left.
AcDbEntity* SegmentBody(const AcGePoint3d& a, const AcGePoint3d& b, double sectionHeight,
                        const std::vector<AcGePoint3d>& section, const std::vector<double>& bulges, int faceBody)
{
    // Without plan length there are no vertical end planes to trim by.
    const double plan = std::hypot(b.x - a.x, b.y - a.y);
    if (!(plan > 0.0) || !std::isfinite(plan) || !std::isfinite(b.z - a.z)) return nullptr;
    AcGeVector3d dir = b - a;
    const AcGeVector3d unit = dir.normal();
    AcGePoint3d start = a;
    if (qncommon::CompareDbl(a.z, b.z) != 0) {
        // The sloped section must reach past the vertical planes at both ends.
        const double allowance = std::fabs((b.z - a.z) * sectionHeight / plan);
        if (!std::isfinite(allowance)) return nullptr;
        dir = unit * (dir.length() + 2.0 * allowance);
        start = a - unit * allowance;
    }
    const AcGeVector3d side = AcGeVector3d(0, 0, -1).crossProduct(dir).normal();
    const AcGeVector3d up = side.crossProduct(dir).normal();
    AcGeMatrix3d frame;
    frame.setCoordSystem(AcGePoint3d::kOrigin, side, unit, up);
    std::vector<AcGePoint3d> placed;
    placed.reserve(section.size());
    for (const AcGePoint3d& p : section) placed.push_back(AcGePoint3d(p).transformBy(frame) + start.asVector());
    if (placed.empty()) return nullptr;

    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* body = faceBody == 0 ? factory->extrude(placed, bulges, placed.front(), unit, dir, 1.0, 0.0)
                                     : factory->CreateFaceBody_extrude(placed, bulges, unit, dir.length());
    if (!body) return nullptr;
    AcDbEntity* rest = nullptr;
    factory->getSlice(a, AcGeVector3d(dir.x, dir.y, 0), body, 0, rest);
    factory->getSlice(b, AcGeVector3d(-dir.x, -dir.y, 0), body, 0, rest);
    return body;
}

}  // namespace sfchannel

int CCalAlg_Common::IsArcOrLevelPath(const AcDbPolyline* path, const std::vector<double>& elevations)
{
    if (path) {
        for (unsigned i = 0; i < path->numVerts(); ++i) {
            double bulge = 0.0;
            path->getBulgeAt(i, bulge);
            if (qncommon::CompareDbl(bulge, 0.0) != 0) return 1;
        }
    }
    if (elevations.empty()) return 1;
    for (double z : elevations)
        if (qncommon::CompareDbl(z, elevations.front()) != 0) return 0;
    return 1;
}

AcDbEntity* CCalAlg_Common::CreateChannelSolidAlongPath(const AcDbPolyline* path, const std::vector<double>& elevations,
                                                        double sectionHeight, const std::vector<AcGePoint3d>& section,
                                                        const std::vector<double>& bulges, const AcGePoint3d& start,
                                                        int faceBody)
{
    // Each segment is trimmed at its own start vertex: a plane through the
    // path's start would cut away the segments that head back towards it.
    (void)start;
    if (!path || elevations.empty()) return nullptr;
    const unsigned count = path->numVerts();
    // Every vertex needs its own elevation: one that is missing is not 0.
    if (elevations.size() < count) return nullptr;
    // A closed path runs back to its first vertex: directly when the list
    // ends with the first elevation again or holds one per vertex, through
    // the closing point of the further entry otherwise.
    const bool closing = path->isClosed() && (elevations.size() == count ||
                                              qncommon::CompareDbl(elevations.front(), elevations.back()) == 0);

    std::vector<AcGePoint3d> points;
    for (unsigned i = 0; i < count; ++i) {
        AcGePoint2d p;
        path->getPointAt(i, p);
        points.emplace_back(p.x, p.y, elevations[i]);
    }
    if (!closing && elevations.size() > count && count > 0)
        points.emplace_back(points.front().x, points.front().y, elevations[count]);

    const std::size_t segments = closing ? points.size() : (points.empty() ? 0 : points.size() - 1);
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* result = nullptr;
    for (std::size_t i = 0; i < segments; ++i) {
        AcDbEntity* body = sfchannel::SegmentBody(points[i], points[(i + 1) % points.size()], sectionHeight, section,
                                                  bulges, faceBody);
        if (!body) continue;
        if (!result) {
            result = body;
            continue;
        }
        factory->booleanOper(CEntityFactory::kUnion, result, body, 0, CEntityFactory::kDefaultTol);
    }
    return result;
}
