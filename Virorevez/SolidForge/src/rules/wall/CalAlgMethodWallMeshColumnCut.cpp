// Path mesh pieces cut where they run into columns, brick walls or beams:
// the start or end moved back to the obstacle's outline, or the piece split
// around it, wherever the piece does not pass over (or under) it.
#include <algorithm>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "AreaGeom/QNGeoOpr.h"
#include "Host/AcGePlane.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"

#include "EntityModeBag.h"
#include "MeshSteps.h"

namespace sfmeshcut {

int Cmp(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6); }

// The plane that holds the piece's path and is level across it; the level
// plane through its start for a path without a plan direction.
AcGePlane PathPlane(const TswPiece& piece)
{
    const AcGeVector3d n = sfmesh::DownNormal(piece.ptEnd - piece.ptStart);
    return AcGePlane(piece.ptStart, n.length() > 0.0 ? n : AcGeVector3d(0, 0, 1));
}

// The path's elevation above the plan point; the start's when the plane
// stands upright.
double PathHeight(const AcGePlane& plane, const AcGePoint3d& q, double fallback)
{
    AcGePoint3d hit;
    const AcGeLine3d line(AcGePoint3d(q.x, q.y, 0.0), AcGePoint3d(q.x, q.y, 100.0));
    return plane.intersectWith(line, hit) ? hit.z : fallback;
}

// The height the piece is compared with at the obstacle; false for a wall
// the piece's plan border does not cross.
bool ReferenceHeight(CCalEntity* obstacle, const CGeBorder& reference, CCalAlgMethodWall::PathObstacles kind,
                     double& h)
{
    CComProp* bag = obstacle->GetPropW();
    if (kind == CCalAlgMethodWall::PathObstacles::kBeams) {
        h = std::min(sfbag::Point(bag, "startpoint").z, sfbag::Point(bag, "endpoint").z) -
            sfbag::Number(bag, "JMHeight");
        return true;
    }
    if (obstacle->GetComType() / 100 == 3) {
        int count = 0;
        AcGePoint3dArray hits;
        AcDbPolyline* outline = obstacle->GetBoundPoly();
        reference.IntersectWith(outline, count, hits, 1.0);
        // A piece the wall's outline holds whole is not crossed: the wall's
        // top is taken at the piece's start, so that it is cut as a column
        // holding it would be.
        AcGePoint3d at = reference.GetPointBegin();
        if (!hits.empty())
            at = hits.front();
        else if (CQNGeoOpr::Instance()->IsPtIn(at, outline) != 1)
            return false;
        double bottom = 0.0;
        h = 0.0;
        CCalAlgMethodWall::GetWallTopBottomBg(bag, at, h, bottom);
        return true;
    }
    h = sfbag::Number(bag, "d_dDingbg");
    return true;
}

// Whether the piece passes the obstacle at the part's two ends: over a
// column or brick wall, under a beam.
bool Passes(CCalAlgMethodWall::PathObstacles kind, double zb, double ze, double h)
{
    if (kind == CCalAlgMethodWall::PathObstacles::kBeams) return Cmp(zb, h) != 1 && Cmp(ze, h) != 1;
    return Cmp(zb, h) == 1 && Cmp(ze, h) == 1;
}

}  // namespace sfmeshcut

void CCalAlgMethodWall::CutTSWPiecesByObstacles(TswPieceArray& pieces, const std::vector<CCalEntity*>& obstacles,
                                                PathObstacles kind, bool skipSame)
{
    using namespace sfmeshcut;
    using sfmesh::Plan;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        TswPiece piece = pieces[i];
        if (skipSame && sfmesh::Near(piece.ptStart, piece.ptEnd)) continue;
        // R stays as the piece came; every new bulge is taken on it.
        const CGeBorder reference(Plan(piece.ptStart), Plan(piece.ptEnd), piece.dBulge);
        const AcGePlane plane = PathPlane(piece);
        const double fallback = piece.ptStart.z;
        // V follows the piece's cuts.
        CGeBorder working = reference;
        for (CCalEntity* obstacle : obstacles) {
            const AcDbPolyline* outline = obstacle ? obstacle->GetBoundPoly() : nullptr;
            if (!outline) continue;
            double h = 0.0;
            if (!ReferenceHeight(obstacle, reference, kind, h)) continue;
            std::vector<sfmesh::OutlinePart> parts = sfmesh::PartsAt(working, outline);
            bool restarted = false;
            for (std::size_t j = 0; j < parts.size() && j < 2; ++j) {
                if (parts[j].relation != 1 && parts[j].relation != 2) continue;
                const AcGePoint3d b = parts[j].part.GetPointBegin();
                const AcGePoint3d e = parts[j].part.GetPointEnd();
                const double zb = PathHeight(plane, b, fallback);
                const double ze = PathHeight(plane, e, fallback);
                if (Passes(kind, zb, ze, h)) continue;
                if (j == 0) {
                    // The piece starts in the obstacle.
                    piece.MoveStartTo(AcGePoint3d(e.x, e.y, ze));
                    piece.dBulge = reference.GetBulgeBetween(Plan(piece.ptStart), Plan(piece.ptEnd));
                } else if (parts.size() == 2) {
                    // It ends in the obstacle.
                    piece.ptEnd = AcGePoint3d(b.x, b.y, zb);
                    piece.dBulge = reference.GetBulgeBetween(Plan(piece.ptStart), Plan(piece.ptEnd));
                } else {
                    // The obstacle stands inside it: the part beyond goes on
                    // as a piece of its own, cut in its own turn.
                    TswPiece beyond = piece;
                    beyond.MoveStartTo(AcGePoint3d(e.x, e.y, ze));
                    beyond.dBulge = reference.GetBulgeBetween(Plan(beyond.ptStart), Plan(beyond.ptEnd));
                    piece.ptEnd = AcGePoint3d(b.x, b.y, zb);
                    piece.dBulge = reference.GetBulgeBetween(Plan(piece.ptStart), Plan(piece.ptEnd));
                    pieces[i] = piece;
                    pieces.push_back(beyond);
                }
                working = CGeBorder(Plan(piece.ptStart), Plan(piece.ptEnd), piece.dBulge);
                if (j == 0 && !restarted) {
                    // The rest of the path may run into the obstacle again
                    // further on: it is split anew, and its stretch from the
                    // new start is taken as the first part.
                    restarted = true;
                    parts = sfmesh::PartsAt(working, outline);
                    j = 0;
                }
            }
        }
        pieces[i] = piece;
    }
}

void CCalAlgMethodWall::CutTSWPiecesByColumns(TswPieceArray& pieces, const std::vector<CCalEntity*>& columns)
{
    CutTSWPiecesByObstacles(pieces, columns, PathObstacles::kColumnsAndBricks, false);
}
