// Mesh strips where a wall face meets other walls: the regions the walls
// bound, a strip at each crossing of the face with a region's outline, the
// internal-corner test and the height the walls share there.
#include <algorithm>
#include <cmath>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "CmdCore/AreaOprFast.h"
#include "Host/AcGePlane.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

#include "EntityModeBag.h"
#include "MeshSteps.h"

namespace sfmeshwalls {

constexpr double kParallelAngle = 0.08726646259971647;  // 5 degrees
constexpr double kPi = 3.14159265358979323846;
constexpr double kLook = 2.0;

bool IsZero(double v) { return CCalAlg_Common::CompareWithPrecision(v, 0.0, 6) == 0; }

// One wall's bottom and top at the plan point.
void WallRange(CComProp* bag, const AcGePoint3d& point, double& bottom, double& top)
{
    const AcGePoint3d start = sfbag::Point(bag, "Pt_StartPtOfZx");
    const double topStart = sfbag::Number(bag, "d_BgOfStartPt");
    const double bottomStart = sfbag::Number(bag, "d_dStartDibg");
    bottom = std::min(bottomStart, sfbag::Number(bag, "d_dEndDibg"));
    top = std::max(topStart, sfbag::Number(bag, "d_BgOfEndPt"));
    if (const CPropVariant* v = sfbag::Value(bag, "TopVector"))
        top = sfmesh::HeightAbove(point, AcGePlane(AcGePoint3d(start.x, start.y, topStart), v->GetAsVector3d()));
    if (const CPropVariant* v = sfbag::Value(bag, "DownVector"))
        bottom = sfmesh::HeightAbove(point, AcGePlane(AcGePoint3d(start.x, start.y, bottomStart), v->GetAsVector3d()));
}

// The polylines that bound the listed walls' regions: each wall's edge and
// end lines and its outline, the entity itself left out.
std::vector<AcDbPolyline*> RegionLines(CCalEntity* entity, const std::vector<CCalEntity*>& walls)
{
    std::vector<AcDbPolyline*> lines;
    for (CCalEntity* wall : walls) {
        if (!wall || wall == entity) continue;
        for (const char* key : {"LeftBxOfWall", "RightBxOfWall", "BeginBxOfWall", "EndBxOfWall"}) {
            CPropVariant* v = sfbag::Value(wall->GetPropW(), key);
            if (AcDbPolyline* line = v ? v->GetAsPolyline() : nullptr) lines.push_back(line);
        }
        if (AcDbPolyline* outline = wall->GetBoundPoly()) lines.push_back(outline);
    }
    return lines;
}

// A candidate neighbour point: on the piece, not in the wall, and off the
// wall's outline unless it lies on the face.
bool Takes(const CGeBorder& piece, const AcGePoint3d& c, const CGeArea& wall, const CGeBorder& face)
{
    if (piece.IsPtOn(c, 1.0) != 1) return false;
    if (wall.IsPtIn(c) == 1) return false;
    return wall.IsPtOn(c, 0.1) != 1 || face.IsPtOn(c, 0.3) == 1;
}

struct Neighbour {
    AcGePoint3d point;
    double bulge = 0.0;
    CGeBorder piece;
    int atBegin = 1;
};

// The point 2.0 from p along the region's outline on the side the wall
// leaves free: forward on the piece holding p, else forward on the next
// piece, else back on it, else back on the piece before.
bool FindNeighbour(const CGeArea& region, int i, const AcGePoint3d& p, const CGeArea& wall, const CGeBorder& face,
                   Neighbour& out)
{
    const int n = region.GetBorderCount();
    struct Look {
        int index;
        double dist;
        int atBegin;
    };
    bool onHere = false;
    auto tryLook = [&](const Look& look, bool& onPiece) {
        const CGeBorder& piece = region.GetBorder(look.index);
        AcGePoint3d c;
        double d = 0.0;
        if (!piece.GetPtAtDist(p, look.dist, c, d)) return false;
        onPiece = piece.IsPtOn(c, 1.0) == 1;
        if (!Takes(piece, c, wall, face)) return false;
        out = {c, d, piece, look.atBegin};
        return true;
    };
    if (tryLook({i, kLook, 1}, onHere)) return true;
    bool unused = false;
    if (!onHere && tryLook({(i + 1) % n, kLook, 1}, unused)) return true;
    bool backOnHere = false;
    if (tryLook({i, -kLook, 0}, backOnHere)) return true;
    if (!backOnHere && tryLook({(i + n - 1) % n, -kLook, 0}, unused)) return true;
    return false;
}

}  // namespace sfmeshwalls

int CCalAlgMethodWall::IsYinJiao(AcGePoint3d p1, AcGePoint3d p2, double b1, AcGePoint3d p3, AcGePoint3d p4,
                                 double b2, double w)
{
    using namespace sfmeshwalls;
    if (IsZero(b1) != IsZero(b2)) return 1;
    const AcGeVector3d u = p1 - p2;
    const AcGeVector3d v = p3 - p4;
    // A segment without length has no direction: no corner.
    if (u.length() <= 0.0 || v.length() <= 0.0) return 0;
    const double a = u.normal().angleTo(v.normal());
    if (CCalAlg_Common::CompareWithPrecision(a, kParallelAngle, 6) == -1) return 0;
    if (CCalAlg_Common::CompareWithPrecision(kPi - a, kParallelAngle, 6) == -1) return 0;
    const double m = std::min(p1.distanceTo(p2), p3.distanceTo(p4));
    return CCalAlg_Common::CompareWithPrecision(m, w, 3) == -1 ? 0 : 1;
}

int CCalAlgMethodWall::GetCommonBgOfWalls(CComProp* first, CComProp* second, AcGePoint3d point, double& bottom,
                                          double& top)
{
    double b1 = 0.0, t1 = 0.0, b2 = 0.0, t2 = 0.0;
    sfmeshwalls::WallRange(first, point, b1, t1);
    sfmeshwalls::WallRange(second, point, b2, t2);
    bottom = std::max(b1, b2);
    top = std::min(t1, t2);
    return 1;
}

int CCalAlgMethodWall::IsPtNotOnOtherGJ(AcGePoint3d point, CCalEntity* entity, const std::vector<CCalEntity*>& list)
{
    for (CCalEntity* other : list) {
        if (!other || other == entity) continue;
        CGeArea area;
        if (!sfmesh::AreaOf(other, area)) continue;
        if (area.IsPtOn(point, 0.1) == 1) return 0;
    }
    return 1;
}

void CCalAlgMethodWall::CreateTSWAtWallJoints(TswPieceArray& pieces, CCalEntity* entity, CComProp* prop,
                                              const std::vector<CCalEntity*>& walls, AcGePoint3d faceStart,
                                              AcGePoint3d faceEnd, double faceBulge, double shortSide,
                                              double width, int cornerFlag)
{
    using namespace sfmeshwalls;
    CGeArea wallArea;
    if (!sfmesh::AreaOf(entity, wallArea)) return;
    const CGeBorder face(faceStart, faceEnd, faceBulge);
    const double faceLength = face.GetLength();
    if (faceLength <= 0.0) return;

    std::vector<AcDbPolyline*> lines = RegionLines(entity, walls);
    if (lines.empty()) return;
    std::vector<CGeArea> regions;
    CAreaOprFast().AnalyseAreas_Large(lines, regions, 0);

    for (const CGeArea& region : regions) {
        int count = 0;
        AcGePoint3dArray crossings;
        if (!region.IntersectWith(face, count, crossings, 1e-6)) continue;
        for (const AcGePoint3d& p : crossings) {
            int i = -1;
            if (!region.GetPtOn(p, i, 0.1) || i < 0) continue;

            // Which way the face runs from p: the far end and the bulge
            // of the face piece from p to it.
            const AcGeVector3d t = face.GetTanVct(p).normal();
            const AcGePoint3d q = p + t;
            AcGePoint3d e = faceEnd;
            double b = face.GetBulgeBetween(p, faceEnd);
            if (region.IsPtOn(q, 0.1) == 1 || region.IsPtIn(q) == 1) {
                if (sfmesh::Near(p, faceStart)) continue;
                e = faceStart;
                b = face.GetBulgeBetween(p, faceStart);
            }

            Neighbour nb;
            if (!FindNeighbour(region, i, p, wallArea, face, nb)) continue;
            nb.piece.Extend(nb.atBegin, p);
            const int corner = IsYinJiao(e, p, b, nb.piece.GetPointBegin(), nb.piece.GetPointEnd(),
                                         nb.piece.GetBulge(), shortSide);
            if (corner == 1 && cornerFlag == 0) continue;

            // The height the walls meeting at p share with this one.
            double z0 = 0.0, z1 = 0.0;
            bool first = true;
            for (CCalEntity* wall : walls) {
                if (!wall || wall == entity) continue;
                CGeArea other;
                if (!sfmesh::AreaOf(wall, other) || other.IsPtOn(p, 0.1) != 1) continue;
                double bw = 0.0, tw = 0.0;
                GetCommonBgOfWalls(prop, wall->GetPropW(), p, bw, tw);
                z0 = first ? bw : std::max(z0, bw);
                z1 = first ? tw : std::min(z1, tw);
                first = false;
            }
            if (qncommon::CompareDbl(z0, z1) != -1) continue;

            TswPiece piece = sfmesh::UprightPiece(p, z0, z1);
            GetTSWLegsAtWall(p, e, b, nb.point, nb.bulge, width / 2.0, corner, piece.ptLeg1, piece.dBulge1,
                             piece.ptLeg2, piece.dBulge2);
            pieces.push_back(piece);
        }
    }
}
