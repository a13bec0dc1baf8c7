// Mesh strips where a wall face meets columns: the face cut by each
// column's outline, a strip at each end of a piece outside it that lies on
// the outline, the internal-corner test and the height wall and column
// share.
#include <algorithm>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "CmdCore/GeLineOpr.h"
#include "Host/AcGePlane.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

#include "EntityModeBag.h"
#include "MeshSteps.h"

namespace sfmeshpoles {

constexpr double kOnOutline = 1.0;
constexpr double kParallelAngle = 0.087;

// A contact of the face with the column side at a point that is not one of
// the face's ends: the face crosses the side there.
bool CrossesSide(const CGeBorder& face, const CGeBorder& side)
{
    int count = 0;
    AcGePoint3dArray points;
    if (!face.IntersectWith(side, count, points, kOnOutline)) return false;
    return std::any_of(points.begin(), points.end(), [&](const AcGePoint3d& p) {
        return sfmesh::Plan(p).distanceTo(sfmesh::Plan(face.GetPointBegin())) > kOnOutline &&
               sfmesh::Plan(p).distanceTo(sfmesh::Plan(face.GetPointEnd())) > kOnOutline;
    });
}

}  // namespace sfmeshpoles

int CCalAlgMethodWall::IsYinJiaoAtPole(CCalEntity* entity, const CGeBorder& face, AcGePoint3d point,
                                       const AcDbPolyline* column, double w)
{
    using namespace sfmeshpoles;
    CGeArea area;
    if (!column || !area.ResignFrom(column)) return 0;
    int i = -1;
    if (!area.GetPtOn(point, i, kOnOutline) || i < 0) return 0;
    const int n = area.GetBorderCount();
    if (n == 0) return 0;
    const CGeBorder& joint = area.GetBorder((n + i) % n);
    const CGeBorder& before = area.GetBorder((n + i - 1) % n);
    const CGeBorder& after = area.GetBorder((i + n + 1) % n);

    // The face's free side: 1 when its left lies outside the wall.
    int freeLeft = 1;
    CGeArea wall;
    const AcGePoint3d probe = face.GetPointLCent() + face.GetLeftVector() * 5.0;
    if (sfmesh::AreaOf(entity, wall) && wall.IsPtIn(probe) == 1) freeLeft = 0;

    const int relation = face.GetRelationWith(joint, kOnOutline);
    if (relation == eGeBorderAlong || relation == eGeBorderOnOther) return 0;
    if (relation == eGeBorderMeet && CrossesSide(face, joint)) return 0;

    for (const CGeBorder* side : {&before, &after}) {
        const AcGePoint3d mid = side->GetPointLCent();
        const int left = face.IsLeft(mid) ? 1 : 0;
        const double gap = face.GetClosestDist(mid, 1);
        const bool counts = qncommon::CompareDbl(gap, 1.0) != 1 || left == freeLeft;
        if (!counts || !CGeLineOpr::Instance()->IsParallel(face, *side, kParallelAngle, 1.0)) continue;
        // How far the column stands out of the face line.
        const double out = side->GetPointBegin().distanceTo(face.GetClosestPoint(side->GetPointBegin(), 1));
        return CCalAlg_Common::CompareWithPrecision(out, w, 3) == -1 ? 0 : 1;
    }
    return 1;
}

int CCalAlgMethodWall::GetCommonBgWithPole(CComProp* wall, CComProp* column, AcGePoint3d point, double& bottom,
                                           double& top)
{
    using namespace sfmeshpoles;
    const AcGePoint3d start = sfbag::Point(wall, "Pt_StartPtOfZx");
    const AcGePoint3d end = sfbag::Point(wall, "Pt_EndPtOfZx");
    const double topStart = sfbag::Number(wall, "d_BgOfStartPt");
    const double topEnd = sfbag::Number(wall, "d_BgOfEndPt");
    const double bottomStart = sfbag::Number(wall, "d_dStartDibg");
    double wallBottom = std::min(bottomStart, sfbag::Number(wall, "d_dEndDibg"));
    double wallTop = std::max(topStart, topEnd);
    if (CCalAlg_Common::CompareWithPrecision(topStart, topEnd, 3) != 0) {
        // The plane of the top edge, level across the wall.
        const AcGePoint3d a(start.x, start.y, topStart);
        const AcGePoint3d b(end.x, end.y, topEnd);
        const AcGeVector3d along = AcGeVector3d(b.x - a.x, b.y - a.y, 0.0);
        const AcGeVector3d across = along.crossProduct(AcGeVector3d(0, 0, 1));
        if (across.length() > 0.0) wallTop = sfmesh::HeightAbove(point, AcGePlane(a, (a - b).crossProduct(across)));
    }
    if (const CPropVariant* v = sfbag::Value(wall, "DownVector"))
        wallBottom = sfmesh::HeightAbove(point, AcGePlane(AcGePoint3d(start.x, start.y, bottomStart), v->GetAsVector3d()));
    bottom = std::max(wallBottom, sfbag::Number(column, "d_dDibg"));
    top = std::min(wallTop, sfbag::Number(column, "d_dDingbg"));
    return 1;
}

void CCalAlgMethodWall::CreateTSWAtPoleJoints(TswPieceArray& pieces, CCalEntity* entity, CComProp* prop,
                                              const std::vector<CCalEntity*>& columns, AcGePoint3d faceStart,
                                              AcGePoint3d faceEnd, double faceBulge, double shortSide,
                                              double width, int cornerFlag)
{
    using namespace sfmeshpoles;
    // The corner test and the corner leg need the wall's outline.
    AcDbPolyline* wallOutline = entity ? entity->GetBoundPoly() : nullptr;
    if (!wallOutline) return;
    const CGeBorder face(faceStart, faceEnd, faceBulge);

    for (CCalEntity* column : columns) {
        AcDbPolyline* outline = column ? column->GetBoundPoly() : nullptr;
        if (!outline) continue;
        CGeArea area;
        if (!area.ResignFrom(outline)) continue;
        CComProp* bag = column->GetPropW();

        auto lay = [&](const AcGePoint3d& p, const AcGePoint3d& e, double b) {
            const int corner = IsYinJiaoAtPole(entity, face, p, outline, shortSide);
            if (corner == 1 && cornerFlag == 0) return false;
            double z0 = 0.0, z1 = 0.0;
            GetCommonBgWithPole(prop, bag, p, z0, z1);
            if (qncommon::CompareDbl(z0, z1) != -1) return true;
            TswPiece piece = sfmesh::UprightPiece(p, z0, z1);
            GetTSWLegsAtPole(p, e, b, wallOutline, outline, width / 2.0, corner, piece.ptLeg1, piece.dBulge1,
                             piece.ptLeg2, piece.dBulge2);
            pieces.push_back(piece);
            return true;
        };

        std::vector<CGeBorder> parts;
        CCalAlg_Common::SplitBorderByPolyline(face, outline, parts, kOnOutline);
        if (parts.empty()) {
            // The crossings could not be ordered along the face.
            if (area.IsPtOn(faceStart, 0.1) == 1)
                lay(faceStart, faceEnd, faceBulge);
            else if (area.IsPtOn(faceEnd, 0.1) == 1)
                lay(faceEnd, faceStart, -faceBulge);
            continue;
        }
        for (int k = static_cast<int>(parts.size()) - 1; k >= 0; --k)
            if (CCalAlg_Common::GetBorderRelation(outline, parts[static_cast<std::size_t>(k)]) != 0)
                parts.erase(parts.begin() + k);
        // Each end on the outline is a joint: a piece that leaves the column
        // and comes back to it (in the notch of an L, T or U) has two.
        for (const CGeBorder& part : parts) {
            const AcGePoint3d ps = part.GetPointBegin();
            const AcGePoint3d pe = part.GetPointEnd();
            if (area.IsPtOn(ps, kOnOutline) == 1) lay(ps, pe, part.GetBulge());
            if (area.IsPtOn(pe, kOnOutline) == 1) lay(pe, ps, -part.GetBulge());
        }
    }
}
