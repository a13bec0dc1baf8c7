// Builders of path mesh pieces: a joint line at its heights and the two
// legs of its cross-section, flat across the joint, out under a slab, or
// folded into a corner with the sideways leg turned away from an outline.
#include <cmath>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/QNGeoOpr.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"

#include "MeshSteps.h"

namespace sfmeshbuilders {

// The piece from s to e at the heights, its legs still to set.
TswPiece PathPiece(const AcGePoint3d& s, const AcGePoint3d& e, double bulge, double zs, double ze)
{
    TswPiece piece;
    piece.ptStart = AcGePoint3d(s.x, s.y, zs);
    piece.ptEnd = AcGePoint3d(e.x, e.y, ze);
    piece.dBulge = bulge;
    piece.dBulge1 = 0.0;
    piece.dBulge2 = 0.0;
    return piece;
}

// Whether the plan point lies inside the outline or within 0.1 of its edge.
bool InOrOn(const AcDbPolyline* outline, const AcGePoint3d& q)
{
    if (!outline || outline->numVerts() == 0) return false;
    if (CQNGeoOpr::Instance()->IsPtIn(q, outline)) return true;
    CGeArea area;
    return area.ResignFrom(outline) && area.IsPtOn(q, 0.1) == 1;
}

// Fills the legs: the first along h; the second against h, or (folded)
// along the sideways direction `side`, or its opposite when the point one
// unit that way from the start lies in or on the outline.
void Legs(TswPiece& piece, const AcDbPolyline* outline, const AcGeVector3d& h, int fold, const AcGeVector3d& side,
          double width)
{
    piece.ptLeg1 = piece.ptStart + h;
    if (fold == 0) {
        piece.ptLeg2 = piece.ptStart - h;
        return;
    }
    const AcGePoint3d q(piece.ptStart.x + side.x, piece.ptStart.y + side.y, 0.0);
    const AcGeVector3d leg = side * (width / 2.0);
    piece.ptLeg2 = piece.ptStart + (InOrOn(outline, q) ? -leg : leg);
}

// The sideways direction of an upright wall's folded strip: at right angles
// to the first leg and to the joint's start direction.
AcGeVector3d Sideways(const AcGePoint3d& pa, const AcGePoint3d& pb, double bulge, const AcGeVector3d& h)
{
    const AcGeVector3d t = CGeBorder(sfmesh::Plan(pa), sfmesh::Plan(pb), bulge).GetVectorBegin();
    return h.crossProduct(t).normal();
}

}  // namespace sfmeshbuilders

void CCalAlgMethodWall::AddTSWPiece(TswPieceArray& pieces, AcGeVector3d out, AcGePoint3d s, AcGePoint3d e,
                                    double bulge, double zs, double ze, AcGeVector3d down, double width, int inside)
{
    TswPiece piece = sfmeshbuilders::PathPiece(s, e, bulge, zs, ze);
    const AcGeVector3d h = down.normal() * (width / 2.0);
    piece.ptLeg1 = piece.ptStart + h;
    piece.ptLeg2 = inside ? piece.ptStart + out.normal() * (width / 2.0) : piece.ptStart - h;
    pieces.push_back(piece);
}

void CCalAlgMethodWall::AddTSWPiece_XQiang(TswPieceArray& pieces, AcGeVector3d out, AcGePoint3d s, AcGePoint3d e,
                                           double bulge, double zs, double ze, AcGeVector3d down, double width,
                                           int inside)
{
    const AcGeVector3d u = (-down).normal();
    const double rise = u.length() > 0.0 ? u.z : 0.0;
    // A face without rise has no point at a height: the strip stands at the
    // plan points as on an upright wall.
    if (std::fabs(rise) <= 1e-9) {
        AddTSWPiece(pieces, out, s, e, bulge, zs, ze, down, width, inside);
        return;
    }
    TswPiece piece = sfmeshbuilders::PathPiece(s, e, bulge, zs, ze);
    piece.ptStart = s + u * (zs / rise);
    piece.ptEnd = e + u * (ze / rise);
    const AcGeVector3d h = down.normal() * (width / 2.0);
    piece.ptLeg1 = piece.ptStart + h;
    piece.ptLeg2 = inside ? piece.ptStart + out.normal() * (width / 2.0) : piece.ptStart - h;
    pieces.push_back(piece);
}

void CCalAlgMethodWall::AddTSWPieceByPoly(TswPieceArray& pieces, const AcDbPolyline* outline, AcGePoint3d pa,
                                          AcGePoint3d pb, double bulge, double z1, double z2, AcGeVector3d d,
                                          double width, int fold)
{
    using namespace sfmeshbuilders;
    TswPiece piece = PathPiece(pa, pb, bulge, z1, z2);
    const AcGeVector3d h = d.normal() * (width / 2.0);
    const AcGeVector3d side = fold ? Sideways(pa, pb, bulge, h) : AcGeVector3d(0, 0, 0);
    Legs(piece, outline, h, fold, side, width);
    pieces.push_back(piece);
}

void CCalAlgMethodWall::AddTSWPieceByPoly_XQiang(TswPieceArray& pieces, CComProp* wall, const AcDbPolyline* outline,
                                                 AcGePoint3d pa, AcGePoint3d pb, double bulge, double z1, double z2,
                                                 AcGeVector3d d, double width, int fold)
{
    using namespace sfmeshbuilders;
    CPropVariants* bag = wall ? wall->GetProps() : nullptr;
    if (!sfmesh::BagValue(bag, "n_nIsXQiang")) {
        AddTSWPieceByPoly(pieces, outline, pa, pb, bulge, z1, z2, d, width, fold);
        return;
    }
    TswPiece piece = PathPiece(pa, pb, bulge, z1, z2);
    const AcGeVector3d h = d.normal() * (width / 2.0);
    // On a slanted wall the sideways leg runs down the face it lies on.
    const AcGeVector3d side = fold ? (-sfmesh::FaceLean(bag, pa)).normal() : AcGeVector3d(0, 0, 0);
    Legs(piece, outline, h, fold, side, width);
    pieces.push_back(piece);
}
