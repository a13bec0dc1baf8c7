// Mesh strips where a wall meets the beams along it: the beams that run
// along the wall, the stretches of a face under or beside each, and the
// joints of the beam's underside and top edge with the wall along them.
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "Host/AcGePlane.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

#include "DeductSteps.h"
#include "EntityModeBag.h"
#include "MeshSteps.h"

namespace sfmeshbeams {

constexpr double kShortestPart = 3.0;

int Cmp(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6); }

// One joint line along the stretch at its heights.
struct Joint {
    AcGePoint3d s, e;
    double bulge, zs, ze;
};

// The joint between the beam plane and the wall top along P1 -> P2 by the
// two comparisons (plane against top at each end): both at or below -> the
// whole stretch; above at one end and below at the other -> from or to the
// crossing. `strict` rules out the level cases (the top edge's).
enum Row { kNone, kWhole, kFromCrossing, kToCrossing };

Row Along(const AcGePlane& top, const AcGePlane& beam, const AcGePoint3d& p1, const AcGePoint3d& p2, double bulge,
          bool strict, Joint& joint)
{
    const double w1 = sfmesh::HeightAbove(p1, top);
    const double w2 = sfmesh::HeightAbove(p2, top);
    const double h1 = sfmesh::HeightAbove(p1, beam);
    const double h2 = sfmesh::HeightAbove(p2, beam);
    const int c1 = Cmp(h1, w1);
    const int c2 = Cmp(h2, w2);
    joint = {p1, p2, bulge, h1, h2};
    if (strict ? (c1 == -1 && c2 == -1) : (c1 <= 0 && c2 <= 0)) return kWhole;
    if (!((c1 == 1 && c2 == -1) || (c1 == -1 && c2 == 1))) return kNone;
    AcGePoint3d x;
    double before = 0.0, after = 0.0;
    if (!sfmesh::TraceCrossing(top, beam, p1, p2, bulge, x, before, after)) return kNone;
    const double topX = sfmesh::HeightAbove(x, top);
    if (c1 == 1) {
        joint = {x, p2, after, topX, h2};
        return kFromCrossing;
    }
    joint = {p1, x, before, h1, topX};
    return kToCrossing;
}

void Record(TswPieceArray& pieces, const AcDbPolyline* outline, CComProp* wall, bool slanted, const Joint& j,
            const AcGeVector3d& d, double width, int fold)
{
    if (slanted)
        CCalAlgMethodWall::AddTSWPieceByPoly_XQiang(pieces, wall, outline, j.s, j.e, j.bulge, j.zs, j.ze, d, width,
                                                   fold);
    else
        CCalAlgMethodWall::AddTSWPieceByPoly(pieces, outline, j.s, j.e, j.bulge, j.zs, j.ze, d, width, fold);
}

}  // namespace sfmeshbeams

int CCalAlgMethodWall::CreateTSWPieceOfLiang(TswPieceArray& pieces, const AcDbPolyline* outline, CComProp* wall,
                                             CComProp* beam, AcGePoint3d p1, AcGePoint3d p2, double bulge,
                                             double width, int fold, int beside)
{
    using namespace sfmeshbeams;
    const AcGePlane top = sfmesh::WallTopPlane(wall);
    const AcGePoint3d bs = sfbag::Point(beam, "startpoint");
    const AcGePoint3d be = sfbag::Point(beam, "endpoint");
    // An axis standing upright (or without length) gives no beam plane.
    const AcGeVector3d nb = sfmesh::DownNormal(be - bs);
    if (nb.length() <= 0.0) return 1;
    const AcGePlane beamTop(bs, nb);
    const AcGePlane beamBottom(bs + nb * sfbag::Number(beam, "JMHeight"), nb);
    const bool slanted = sfbag::Integer(wall, "n_nIsXQiang") != 0;

    Joint joint;
    if (const Row row = Along(top, beamBottom, p1, p2, bulge, false, joint); row != kNone) {
        // Along the whole stretch the first leg runs down the wall under the
        // beam, or up the beam's side beside it; from a crossing, down.
        const AcGeVector3d d = row == kWhole && beside ? -nb : nb;
        Record(pieces, outline, wall, slanted, joint, d, width, fold);
    }
    if (Along(top, beamTop, p1, p2, bulge, true, joint) != kNone)
        Record(pieces, outline, wall, slanted, joint, -nb, width, fold);
    return 1;
}

void CCalAlgMethodWall::CreateTSWPiecesOfLiang(TswPieceArray& pieces, CCalEntity* entity, CComProp* prop,
                                               const std::vector<CCalEntity*>& beams, AcGePoint3d faceStart,
                                               AcGePoint3d faceEnd, double faceBulge, double shortSide,
                                               double width, int cornerFlag)
{
    using namespace sfmeshbeams;
    AcDbEntity* wallSolid = sfmesh::OnlySolid(entity);
    if (!wallSolid) return;
    CGeArea wallArea;
    if (!sfmesh::AreaOf(entity, wallArea)) return;
    const CGeBorder face(faceStart, faceEnd, faceBulge);
    if (!sfmesh::RunsAlongSides(wallArea, face)) return;
    AcDbPolyline* wallOutline = entity->GetBoundPoly();
    const AcGePoint3d zxStart = sfbag::Point(prop, "Pt_StartPtOfZx");
    const AcGePoint3d zxEnd = sfbag::Point(prop, "Pt_EndPtOfZx");
    const double zxBulge = sfbag::Number(prop, "d_ZxBugle");

    for (CCalEntity* beam : beams) {
        AcDbEntity* beamSolid = sfmesh::FirstSolid(beam);
        if (!beamSolid || !sfdeductsteps::Interferes(wallSolid, beamSolid)) continue;
        if (IsParallelToZx(zxStart, zxEnd, zxBulge, beam) != 1) continue;
        CComProp* bag = beam->GetPropW();
        AcDbPolyline* outline = beam->GetBoundPoly();
        if (!outline) continue;

        std::vector<CGeBorder> kept;
        for (const sfmesh::OutlinePart& part : sfmesh::PartsAt(face, outline))
            if (qncommon::CompareDbl(part.part.GetLength(), kShortestPart) == 1 &&
                (part.relation == 1 || part.relation == 2))
                kept.push_back(part.part);

        if (kept.empty()) {
            // Beside the beam: the face projected onto its nearer side.
            CGeArea beamArea;
            if (!beamArea.ResignFrom(outline) || beamArea.GetBorderCount() < 3) continue;
            const CGeBorder& side0 = beamArea.GetBorder(0);
            const CGeBorder& side2 = beamArea.GetBorder(2);
            const bool far0 = qncommon::CompareDbl(faceStart.distanceTo(side0.GetClosestPoint(faceStart, 0)),
                                                   faceStart.distanceTo(side2.GetClosestPoint(faceStart, 0))) == 1;
            const CGeBorder& side = far0 ? side2 : side0;
            const AcGePoint3d q1 = side.GetClosestPoint(faceStart, 0);
            const AcGePoint3d q2 = side.GetClosestPoint(faceEnd, 0);
            const CGeBorder projected(q1, q2, side.GetBulgeBetween(q1, q2));
            if (projected.IsNull()) continue;
            const double setBack = faceStart.distanceTo(projected.GetClosestPoint(faceStart, 1));
            const int corner = CCalAlg_Common::CompareWithPrecision(setBack, shortSide, 3) != -1 ? 1 : 0;
            if (corner == 1 && cornerFlag == 0) continue;
            CreateTSWPieceOfLiang(pieces, outline, prop, bag, q1, q2, projected.GetBulge(), width, corner, 1);
            continue;
        }
        // Under the beam.
        const int corner = IsYinJiaoOverFace(entity, face, kept.front().GetPointBegin(), outline, shortSide);
        if (corner == 1 && cornerFlag == 0) continue;
        for (const CGeBorder& part : kept)
            CreateTSWPieceOfLiang(pieces, wallOutline, prop, bag, part.GetPointBegin(), part.GetPointEnd(),
                                  part.GetBulge(), width, corner, 0);
    }
}
