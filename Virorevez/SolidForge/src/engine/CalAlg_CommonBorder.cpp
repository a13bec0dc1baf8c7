// Border and boundary operations of the common engine: borders of one
// component within another's boundary, the distance between borders, the
// splitting of a border by an outline and its relation to an outline.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/PlanGeom.h"
#include "CadGlue/QnFun.h"
#include "CmdCore/GeLineOpr.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "PartOps/CGjOp.h"
#include "PartOps/SLPubFun.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

namespace sfborder {

// Inside and intersection tests of borders against boundaries.
constexpr double kTol = 0.000001;
// The shortest piece of a border that counts as lying within a boundary.
constexpr double kMinInsideLength = 50.0;

// The component's boundary and its area; false when no operation object
// handles the drawing object.
bool ComponentArea(const AcDbObjectId& id, AcDbPolyline& boundary, CGeArea& area)
{
    CGjOp* op = SLPubFun::GetGJOpSuitable(id);
    if (!op) return false;
    op->GetBoundary(id, boundary);
    area.ResignFrom(&boundary);
    return true;
}

// The smallest distance between two borders: 0 where they meet, else the
// nearest of their end points to the other border.
double BorderDistance(const CGeBorder& a, const CGeBorder& b)
{
    int num = 0;
    AcGePoint3dArray pts;
    if (a.IntersectWith(b, num, pts, kTol)) return 0.0;
    return std::min({a.GetClosestDist(b.GetPointBegin()), a.GetClosestDist(b.GetPointEnd()),
                     b.GetClosestDist(a.GetPointBegin()), b.GetClosestDist(a.GetPointEnd())});
}

}  // namespace sfborder

int CCalAlg_Common::GetBordersInComBoundary(const AcDbObjectId& refId, const AcDbObjectId& examinedId,
                                            const std::vector<int>& skip, std::vector<CGeBorder>& result)
{
    AcDbPolyline refBoundary, examinedBoundary;
    CGeArea reference, examined;
    if (!sfborder::ComponentArea(refId, refBoundary, reference)) return 0;
    if (!sfborder::ComponentArea(examinedId, examinedBoundary, examined)) return 0;
    for (int i = 0; i < examined.GetBorderCount(); ++i) {
        if (std::find(skip.begin(), skip.end(), i) != skip.end()) continue;
        const CGeBorder& border = examined.GetBorder(i);
        int num = 0;
        AcGePoint3dArray pts;
        if (reference.IsBorderIn(border, sfborder::kTol) == 1 ||
            reference.IntersectWith(border, num, pts, sfborder::kTol))
            result.push_back(border);
    }
    return 1;
}

int CCalAlg_Common::IsBorderInComBoundary(const AcDbObjectId& id, const CGeBorder& border)
{
    AcDbPolyline boundary;
    CGeArea area;
    if (!sfborder::ComponentArea(id, boundary, area)) return 0;
    if (area.GetBorderCount() != 4) return 0;
    if (area.IsBorderIn(border, sfborder::kTol)) return 1;
    std::vector<CGeBorder> pieces;
    SplitBorderByPolyline(border, &boundary, pieces);
    for (const CGeBorder& piece : pieces)
        if (area.IsBorderIn(piece, sfborder::kTol) == 1 &&
            qncommon::CompareDbl(sfborder::kMinInsideLength, piece.GetLength()) != 1)
            return 1;
    return 0;
}

double CCalAlg_Common::GetMinBorderDistance(const CGeBorder& border, const std::vector<CGeBorder>& list)
{
    const bool arc = CompareWithPrecision(border.GetBulge(), 0.0, 6) != 0;
    const AcGePoint3d centre = border.GetPointCent();
    const double radius = centre.distanceTo(border.GetPointBegin());
    // The vertical plane along a straight border.
    const AcGeVector3d normal = border.GetVectorLCent().crossProduct(AcGeVector3d(0, 0, 1)).normal();
    auto seg = [](const CGeBorder& b) {
        return qnarea::PlanSeg(qnarea::V2(b.GetPointBegin().x, b.GetPointBegin().y),
                               qnarea::V2(b.GetPointEnd().x, b.GetPointEnd().y), b.GetBulge());
    };
    // Nothing to be near to: as far as can be.
    double best = std::numeric_limits<double>::infinity();
    for (const CGeBorder& other : list) {
        const bool otherArc = CompareWithPrecision(other.GetBulge(), 0.0, 6) != 0;
        const AcGePoint3d otherCentre = other.GetPointCent();
        double dist = 0.0;
        if (!arc && !otherArc) {
            // Two lines: across the plane, however far along it.
            dist = std::fabs((otherCentre - centre).dotProduct(normal));
        } else if (arc && otherArc && CompareWithPrecision(otherCentre.distanceTo(centre), 0.0, 6) == 0) {
            // Arcs about one centre: the difference of their radii.
            dist = std::fabs(other.GetPointBegin().distanceTo(otherCentre) - radius);
        } else {
            // A line and an arc, or arcs about different centres: their
            // nearest points in plan.
            dist = qnarea::SegDistance(seg(border), seg(other));
        }
        best = std::min(best, dist);
    }
    return best;
}

int CCalAlg_Common::SplitBorderByPolyline(const CGeBorder& border, const AcDbPolyline* polyline,
                                          std::vector<CGeBorder>& result)
{
    return SplitBorderByPolyline(border, polyline, result, sfborder::kTol);
}

int CCalAlg_Common::SplitBorderByPolyline(const CGeBorder& border, const AcDbPolyline* polyline,
                                          std::vector<CGeBorder>& result, double tol)
{
    CGeArea area;
    if (polyline) area.ResignFrom(polyline);
    int num = 0;
    AcGePoint3dArray crossings;
    if (!area.IntersectWith(border, num, crossings, tol)) {
        result.push_back(border);
        return 1;
    }
    // The border's own ends go first so that a crossing at an end merges
    // into it.
    AcGePoint3dArray pts{border.GetPointBegin(), border.GetPointEnd()};
    for (const AcGePoint3d& p : crossings) pts.push_back(border.GetClosestPoint(p));
    QnFun::ent::MoveSamePoints(pts, sfborder::kTol);
    if (!QnFun::ent::SortPoints(pts, border)) return 0;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        result.emplace_back(pts[i], pts[i + 1], border.GetBulgeBetween(pts[i], pts[i + 1]));
    return 1;
}

int CCalAlg_Common::GetBorderRelation(const AcDbPolyline* polyline, const CGeBorder& border)
{
    switch (CGeLineOpr::Instance()->GetBorderAllRelation(polyline, border, 1.0)) {
    case eBorderInside:
        return 1;
    case eBorderOn:
        return 2;
    case eBorderOutside:
        return 0;
    default:
        return 3;
    }
}

int CCalAlg_Common::HasParallelBorderNearby(const AcDbPolyline* polyline, const CGeBorder& border)
{
    // An outline without borders of length has nothing parallel nearby.
    if (!polyline) return 0;
    CGeArea area;
    area.ResignFrom(polyline);
    const CGeLineOpr* lines = CGeLineOpr::Instance();
    for (const CGeBorder& piece : area.Get()) {
        if (piece.GetPointBegin().isEqualTo(piece.GetPointEnd())) continue;
        if (lines->IsParallel(piece, border, 0.087, 1.0) &&
            qncommon::CompareDbl(sfborder::BorderDistance(piece, border), 1.0) != 1)
            return 1;
    }
    return 0;
}
