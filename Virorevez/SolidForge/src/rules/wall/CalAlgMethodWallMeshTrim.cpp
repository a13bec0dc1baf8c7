// Upright mesh strips trimmed by the elevations of the columns, beams and
// slabs that stand at their corner point: shortened, split around the
// neighbour or dropped.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/QNGeoOpr.h"
#include "CadGlue/QnFun.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGePlane.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"

#include "EntityModeBag.h"
#include "MeshSteps.h"

namespace sfmeshtrim {

constexpr double kHalfPi = 1.57079632679489661923;

int Cmp(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6); }

// Whether the plan point lies inside or on the neighbour's outline.
bool StandsAt(CCalEntity* nb, const AcGePoint3d& p)
{
    AcDbPolyline* outline = nb ? nb->GetBoundPoly() : nullptr;
    if (!outline) return false;
    if (CQNGeoOpr::Instance()->IsPtIn(p, outline) == 1) return true;
    CGeArea area;
    return area.ResignFrom(outline) && area.IsPtOn(p, 0.1) == 1;
}

// The z where the piece's line meets the plane; `fallback` when it misses.
double Meet(const TswPiece& piece, const AcGePoint3d& origin, const AcGeVector3d& normal, double fallback)
{
    if (normal.length() <= 0.0 || piece.ptStart.distanceTo(piece.ptEnd) <= 0.0) return fallback;
    AcGePoint3d hit;
    if (!AcGePlane(origin, normal).intersectWith(AcGeLine3d(piece.ptStart, piece.ptEnd), hit)) return fallback;
    return hit.z;
}

void ColumnRange(CComProp* bag, double& top, double& bottom)
{
    top = sfbag::Number(bag, "d_dDingbg");
    bottom = sfbag::Number(bag, "d_dDibg");
}

void BeamRange(CComProp* bag, const TswPiece& piece, double& top, double& bottom)
{
    const AcGePoint3d s = sfbag::Point(bag, "startpoint");
    const AcGePoint3d e = sfbag::Point(bag, "endpoint");
    const double h = sfbag::Number(bag, "JMHeight");
    const AcGeVector3d v = sfmesh::DownNormal(e - s);
    if (CCalAlg_Common::CompareWithPrecision(s.z, e.z, 3) == 0 || v.length() <= 0.0) {
        top = s.z;
        bottom = top - h;
        return;
    }
    top = Meet(piece, s, v, s.z);
    bottom = Meet(piece, s + v * h, v, top - h);
}

void SlabRange(CComProp* bag, const TswPiece& piece, double& top, double& bottom)
{
    const int kind = sfbag::Integer(bag, "BANTYPE");
    const double thick = sfbag::Number(bag, "Width");
    if (kind == 0) {
        top = sfbag::Number(bag, "TOPBG");
        bottom = top - thick;
        return;
    }
    if (kind != 1) {
        top = bottom = 0.0;
        return;
    }
    const AcGePoint3d b1 = sfbag::Point(bag, "PTBASE1");
    const AcGePoint3d b2 = sfbag::Point(bag, "PTBASE2");
    const AcGePoint3d b3 = sfbag::Point(bag, "PTBASE3");
    AcGeVector3d n = (b2 - b1).crossProduct(b3 - b1);
    double vertical = thick;
    if (n.length() > 0.0) {
        n = n.normal();
        if (Cmp(n.angleTo(AcGeVector3d(0, 0, 1)), kHalfPi) == -1) n = -n;
        const double c = std::fabs(std::cos(n.angleTo(AcGeVector3d(0, 0, 1))));
        if (sfbag::Point(bag, "PTBOTTOMMOST").z != sfbag::Point(bag, "PTTOPMOST").z && c > 0.0)
            vertical = thick / c;
    }
    top = Meet(piece, b1, n, 0.0);
    bottom = top - vertical;
}

}  // namespace sfmeshtrim

void CCalAlgMethodWall::GetWallTopBottomBg(CComProp* prop, AcGePoint3d point, double& top, double& bottom)
{
    top = 0.0;
    bottom = 0.0;
    for (const char* key :
         {"d_BgOfStartPt", "d_BgOfEndPt", "d_dStartDibg", "d_dEndDibg", "Pt_StartPtOfZx", "Pt_EndPtOfZx"})
        if (!sfbag::Value(prop, key)) return;
    const AcGePoint3d s = sfbag::Point(prop, "Pt_StartPtOfZx");
    const AcGePoint3d e = sfbag::Point(prop, "Pt_EndPtOfZx");
    auto at = [&](double zs, double ze) {
        const AcGePoint3d a(s.x, s.y, zs);
        const AcGePoint3d b(e.x, e.y, ze);
        const AcGeVector3d across = (b - a).crossProduct(AcGeVector3d(0, 0, 1));
        // A centre line without plan length: the level plane at its start.
        if (across.length() <= 0.0) return zs;
        const AcGePlane plane(b, a, a + across.normal() * 1000.0);
        return QnFun::geo::GetProjectionPoint(plane, point, 1).z;
    };
    top = at(sfbag::Number(prop, "d_BgOfStartPt"), sfbag::Number(prop, "d_BgOfEndPt"));
    bottom = at(sfbag::Number(prop, "d_dStartDibg"), sfbag::Number(prop, "d_dEndDibg"));
}

void CCalAlgMethodWall::TrimTSWPieceByBg(TswPiece& piece, double top, double bottom, std::vector<int>& removal,
                                         TswPieceArray& pieces, int& removed, int index)
{
    using sfmeshtrim::Cmp;
    const double lo = piece.ptStart.z;
    const double hi = piece.ptEnd.z;
    const bool coversTop = Cmp(top, hi) >= 0;
    const bool coversBottom = Cmp(bottom, lo) <= 0;
    if (coversTop && coversBottom) {
        removed = 1;
        removal.push_back(index);
    } else if (coversTop) {
        if (Cmp(bottom, hi) == -1) piece.ptEnd.z = bottom;
    } else if (coversBottom) {
        if (Cmp(top, lo) == 1) piece.ptStart.z = top;
    } else {
        // The neighbour sits inside the strip: the part above it goes on as
        // a piece of its own. The piece is finished before the list grows.
        TswPiece upper = piece;
        upper.ptStart.z = top;
        piece.ptEnd.z = bottom;
        pieces.push_back(upper);
    }
}

void CCalAlgMethodWall::TrimTSWPiecesByNeighbours(TswPieceArray& pieces, const std::vector<CCalEntity*>& beams,
                                                  const std::vector<CCalEntity*>* columns,
                                                  const std::vector<CCalEntity*>& slabs)
{
    using namespace sfmeshtrim;
    std::vector<int> removal;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        const AcGePoint3d p = sfmesh::Plan(pieces[static_cast<std::size_t>(i)].ptStart);
        int removed = 0;
        // Each call reads the piece afresh: a split may have moved the list.
        auto trim = [&](double top, double bottom) {
            TrimTSWPieceByBg(pieces[static_cast<std::size_t>(i)], top, bottom, removal, pieces, removed, i);
        };
        // Columns (when given), then beams, then slabs, until one drops it.
        using Range = void (*)(CComProp*, const TswPiece&, double&, double&);
        const std::pair<const std::vector<CCalEntity*>*, Range> kinds[] = {
            {columns, [](CComProp* bag, const TswPiece&, double& top, double& bottom) { ColumnRange(bag, top, bottom); }},
            {&beams, BeamRange},
            {&slabs, SlabRange}};
        for (const auto& [list, range] : kinds) {
            if (!list) continue;
            for (CCalEntity* nb : *list) {
                if (removed) break;
                if (!StandsAt(nb, p)) continue;
                double top = 0.0, bottom = 0.0;
                range(nb->GetPropW(), pieces[static_cast<std::size_t>(i)], top, bottom);
                trim(top, bottom);
            }
            if (removed) break;
        }
    }
    for (auto it = removal.rbegin(); it != removal.rend(); ++it)
        pieces.erase(pieces.begin() + *it);
}
