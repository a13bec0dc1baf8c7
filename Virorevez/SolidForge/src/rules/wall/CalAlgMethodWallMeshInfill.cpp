// Mesh strips of an infill wall against the walls it stands on or under,
// flush with their face: flat strips over the level joints at its bottom
// and at its top.
#include <cmath>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeLineSeg3d.h"
#include "Host/AcGePlane.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"

#include "EntityModeBag.h"
#include "MeshSteps.h"

namespace sfmeshinfill {

constexpr int kInfillWall = 306;
constexpr int kOnOutline = 2;

// A wall's top or bottom plane: through the plan point of its centre line's
// start at the elevation, with the bag's normal or the level default.
AcGePlane WallPlane(CComProp* bag, double z, const char* key, const AcGeVector3d& level)
{
    const AcGePoint3d s = sfbag::Point(bag, "Pt_StartPtOfZx");
    const CPropVariant* v = sfbag::Value(bag, key);
    AcGeVector3d n = v ? v->GetAsVector3d() : level;
    // A normal without rise gives an upright plane, which no vertical line
    // meets: taken as absent.
    if (n.length() <= 0.0 || std::fabs(n.normal().z) <= 1e-9) n = level;
    return AcGePlane(AcGePoint3d(s.x, s.y, z), n);
}

// Appends a flat strip a -> b (bulge), its legs W/2 up and down.
void Strip(TswPieceArray& pieces, const AcGePoint3d& a, const AcGePoint3d& b, double bulge, double z1, double z2,
           double width)
{
    CCalAlgMethodWall::AddTSWPieceByPoly(pieces, nullptr, a, b, bulge, z1, z2, AcGeVector3d(0, 0, 1), width, 0);
}

// The same for a strip that starts or ends at a crossing: one of no length
// is no joint.
void StripToCrossing(TswPieceArray& pieces, const AcGePoint3d& a, const AcGePoint3d& b, double bulge, double z1,
                     double z2, double width)
{
    if (sfmesh::Near(sfmesh::Plan(a), sfmesh::Plan(b))) return;
    Strip(pieces, a, b, bulge, z1, z2, width);
}

}  // namespace sfmeshinfill

int CCalAlgMethodWall::CreateTSWPieceOfTcq(TswPieceArray& pieces, CComProp* wall, CComProp* other, AcGePoint3d pa,
                                           AcGePoint3d pb, double bulge, double width)
{
    using namespace sfmeshinfill;
    const AcGeVector3d up(0, 0, 1);
    const double ts = sfbag::Number(wall, "d_BgOfStartPt");
    const AcGePlane infillTop = WallPlane(wall, ts, "TopVector", -up);
    const AcGePlane infillBottom = WallPlane(wall, sfbag::Number(wall, "d_dStartDibg"), "DownVector", up);
    const AcGePlane otherTop = WallPlane(other, sfbag::Number(other, "d_BgOfStartPt"), "TopVector", -up);
    const AcGePlane otherBottom = WallPlane(other, sfbag::Number(other, "d_dStartDibg"), "DownVector", up);

    // The infill wall starts higher than the other wall: the joint at its
    // bottom. The two bottoms are compared above one point, at each end of
    // the stretch, so that the answer does not hang on the way the face is
    // drawn. The joint follows the infill wall's bottom above the ends.
    const double iBa = sfmesh::HeightAbove(pa, infillBottom);
    const double iB = sfmesh::HeightAbove(pb, infillBottom);
    if (CCalAlg_Common::CompareWithPrecision(iBa, sfmesh::HeightAbove(pa, otherBottom), 6) == 1 ||
        CCalAlg_Common::CompareWithPrecision(iB, sfmesh::HeightAbove(pb, otherBottom), 6) == 1)
        Strip(pieces, pa, pb, bulge, iBa, iB, width);

    // The infill wall's top above the stretch's ends: the joint runs along
    // it, also over a stretch that is only part of the face.
    const double za = sfmesh::HeightAbove(pa, infillTop);
    const double zb = sfmesh::HeightAbove(pb, infillTop);
    if (otherTop.isParallelTo(infillTop)) {
        // The other wall rises above the infill wall's top.
        if (CCalAlg_Common::CompareWithPrecision(ts, sfbag::Number(other, "d_BgOfStartPt"), 6) == -1)
            Strip(pieces, pa, pb, bulge, za, zb, width);
        return 1;
    }
    // The top edge and the start post; the strip lies where the other
    // wall's top rises above the top edge: all along it, or on the side of
    // the crossing X where it does (none where it lies below all along).
    const AcGeLineSeg3d topEdge(AcGePoint3d(pa.x, pa.y, za), AcGePoint3d(pb.x, pb.y, zb));
    const AcGeLineSeg3d startPost(AcGePoint3d(pa.x, pa.y, iB), AcGePoint3d(pa.x, pa.y, za));
    AcGePoint3d x, post;
    const bool onEdge = otherTop.intersectWith(topEdge, x);
    const bool onPost = otherTop.intersectWith(startPost, post);
    const bool aboveAtStart = CCalAlg_Common::CompareWithPrecision(sfmesh::HeightAbove(pa, otherTop), za, 6) == 1;
    const bool aboveAtEnd = CCalAlg_Common::CompareWithPrecision(sfmesh::HeightAbove(pb, otherTop), zb, 6) == 1;
    const CGeBorder stretch(sfmesh::Plan(pa), sfmesh::Plan(pb), bulge);
    const AcGePoint3d xp = sfmesh::Plan(x);
    const double zx = sfmesh::HeightAbove(xp, infillTop);
    if (!onEdge) {
        if (!onPost && aboveAtStart) Strip(pieces, pa, pb, bulge, za, zb, width);
    } else if (aboveAtEnd) {
        StripToCrossing(pieces, xp, pb, stretch.GetBulgeBetween(xp, sfmesh::Plan(pb)), zx, zb, width);
    } else if (aboveAtStart) {
        StripToCrossing(pieces, pa, xp, stretch.GetBulgeBetween(sfmesh::Plan(pa), xp), za, zx, width);
    }
    return 1;
}

void CCalAlgMethodWall::CreateTSWPiecesOfTcq(TswPieceArray& pieces, CCalEntity* entity, CComProp* prop,
                                             const std::vector<CCalEntity*>& walls, AcGePoint3d faceStart,
                                             AcGePoint3d faceEnd, double faceBulge, double shortSide,
                                             double width, int cornerFlag)
{
    using namespace sfmeshinfill;
    if (!entity || entity->GetComType() != kInfillWall) return;
    const CGeBorder face(faceStart, faceEnd, faceBulge);
    for (CCalEntity* other : walls) {
        if (!other || other == entity) continue;
        AcDbPolyline* outline = other->GetBoundPoly();
        CGeArea area;
        if (!outline || !area.ResignFrom(outline)) continue;
        if (!sfmesh::RunsAlongSides(area, face)) continue;
        std::vector<CGeBorder> on;
        for (const sfmesh::OutlinePart& part : sfmesh::PartsAt(face, outline))
            if (part.relation == kOnOutline) on.push_back(part.part);
        if (on.empty()) continue;
        // An internal corner without corner strips: this wall gives none,
        // the walls after it still do.
        if (IsYinJiaoOverFace(entity, face, on.front().GetPointBegin(), outline, shortSide) == 1 && cornerFlag == 0)
            continue;
        for (const CGeBorder& part : on)
            CreateTSWPieceOfTcq(pieces, prop, other->GetPropW(), part.GetPointBegin(), part.GetPointEnd(),
                                part.GetBulge(), width);
    }
}
