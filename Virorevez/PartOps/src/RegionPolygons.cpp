// How two plan outlines lie to each other.
#include <vector>

#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/GeArea.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/SLPubFun.h"

namespace SLPubFun {

namespace {

// The tolerance of a border piece lying in an area.
constexpr double kBorderInTol = 1e-6;

// 1 when the closed `outer` holds every border piece of `inner` (none
// counts as held).
int HoldsAllPieces(const AcDbPolyline& outer, const std::vector<CGeBorder>& inner)
{
    if (!outer.isClosed()) return 0;
    std::vector<CGeBorder> pieces;
    AreaOpr::GetBorderFrom(&outer, pieces);
    const CGeArea area(pieces);
    for (const CGeBorder& piece : inner)
        if (!area.IsBorderIn(piece, kBorderInTol)) return 0;
    return 1;
}

}  // namespace

int IsObjIntersectWith(const AcDbPolyline& a, const AcDbPolyline& b)
{
    if (a.numVerts() == 0 || b.numVerts() == 0) return 0;
    AcGePoint3dArray points;
    if (a.intersectWith(&b, AcDb::kOnBothOperands, points) == Acad::eOk && !points.empty()) return 1;
    std::vector<CGeBorder> piecesA, piecesB;
    AreaOpr::GetBorderFrom(&a, piecesA);
    AreaOpr::GetBorderFrom(&b, piecesB);
    return HoldsAllPieces(a, piecesB) || HoldsAllPieces(b, piecesA) ? 1 : 0;
}

}  // namespace SLPubFun
