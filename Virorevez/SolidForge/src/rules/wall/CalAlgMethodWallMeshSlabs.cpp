// Mesh strips where a wall meets the slabs over it: the slabs that touch the
// wall, the parts of a face under each, and the joint of the slab's
// underside with the wall's top along each part.
#include <cmath>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "Host/AcGePlane.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"

#include "DeductSteps.h"
#include "EntityModeBag.h"
#include "MeshSteps.h"

namespace sfmeshslabs {

constexpr double kRestNudge = 0.03;
constexpr int kFlat = 0;
constexpr int kSloped = 1;

int Cmp(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 6); }

// Whether the slab's solid meets the wall's, also when it only rests on the
// wall's top (tried again 0.03 lower, then put back).
bool Meets(AcDbEntity* wall, AcDbEntity* slab)
{
    if (sfdeductsteps::Interferes(wall, slab)) return true;
    sfdeductsteps::Move(slab, AcGeVector3d(0, 0, -kRestNudge));
    const bool resting = sfdeductsteps::Interferes(wall, slab);
    sfdeductsteps::Move(slab, AcGeVector3d(0, 0, kRestNudge));
    return resting;
}

// The plane of the slab's underside; `down` becomes straight down for a
// flat slab and stays as it is for a sloped one. false for a slab of
// another kind (arched, domed, ...) or a sloped one whose three points give
// no plane, or an upright one: its underside is not known, and no joint is
// laid under it.
bool Underside(CComProp* slab, AcGePlane& under, AcGeVector3d& down)
{
    const double thick = sfbag::Number(slab, "Width");
    const int kind = sfbag::Integer(slab, "BANTYPE");
    if (kind == kFlat) {
        down = AcGeVector3d(0, 0, -1);
        under = AcGePlane(AcGePoint3d(0, 0, sfbag::Number(slab, "TOPBG") - thick), AcGeVector3d(0, 0, 1));
        return true;
    }
    if (kind == kSloped) {
        const AcGePoint3d b1 = sfbag::Point(slab, "PTBASE1");
        const AcGePoint3d b2 = sfbag::Point(slab, "PTBASE2");
        const AcGePoint3d b3 = sfbag::Point(slab, "PTBASE3");
        AcGeVector3d n = (b2 - b1).crossProduct(b3 - b1);
        // Three points in an upright plane give no underside to stand on.
        if (n.length() > 1e-9 && std::fabs(n.normal().z) > 1e-9) {
            n = n.normal();
            if (Cmp(n.angleTo(AcGeVector3d(0, 0, 1)), sfmesh::kHalfPi) == -1) n = -n;
            under = AcGePlane(b1 + n * thick, n);
            return true;
        }
    }
    return false;
}

// The joint along the part P -> Q: heights taken along `lean` (straight up
// on an upright wall), the record built by the slanted builder when asked.
void Joint(TswPieceArray& pieces, CComProp* wall, CComProp* slab, const AcGePoint3d& p, const AcGePoint3d& q,
           double bulge, double width, int inside, bool slanted)
{
    // Out from the centre line through the face the part belongs to.
    const CGeBorder centre(sfmesh::Plan(sfbag::Point(wall, "Pt_StartPtOfZx")),
                           sfmesh::Plan(sfbag::Point(wall, "Pt_EndPtOfZx")), sfbag::Number(wall, "d_ZxBugle"));
    const AcGePoint3d pp = sfmesh::Plan(p);
    const AcGeVector3d out = (pp - sfmesh::Plan(centre.GetClosestPoint(pp, 1))).normal();

    const AcGePlane top = sfmesh::WallTopPlane(wall);
    AcGeVector3d down = top.normal();
    AcGePlane under;
    if (!Underside(slab, under, down)) return;
    AcGeVector3d lean(0, 0, 1);
    if (slanted) {
        const AcGeVector3d face = sfmesh::FaceLean(wall ? wall->GetProps() : nullptr, p);
        // A face direction without rise reaches no height: the wall is taken
        // as upright.
        if (face.length() > 0.0 && std::fabs(face.normal().z) > 1e-9) {
            lean = face;
            down = (-lean).normal();
        } else {
            slanted = false;
        }
    }
    const double topP = sfmesh::HeightAlong(pp, lean, top);
    const double topQ = sfmesh::HeightAlong(sfmesh::Plan(q), lean, top);
    const double bottomP = sfmesh::HeightAlong(pp, lean, under);
    const double bottomQ = sfmesh::HeightAlong(sfmesh::Plan(q), lean, under);
    const int c1 = Cmp(bottomP, topP);
    const int c2 = Cmp(bottomQ, topQ);

    AcGePoint3d s = p, e = q;
    double b = bulge, zs = bottomP, ze = bottomQ;
    if (c1 <= 0 && c2 <= 0) {
        // The underside at or below the top all along the part.
    } else if ((c1 == 1 && c2 == -1) || (c1 == -1 && c2 == 1)) {
        AcGePoint3d x;
        double before = 0.0, after = 0.0;
        if (!sfmesh::TraceCrossing(top, under, p, q, bulge, x, before, after)) return;
        const double topX = sfmesh::HeightAbove(x, top);
        if (c1 == 1) {
            s = x;
            b = after;
            zs = topX;
        } else {
            e = x;
            b = before;
            ze = topX;
        }
    } else {
        return;
    }
    if (slanted)
        CCalAlgMethodWall::AddTSWPiece_XQiang(pieces, out, s, e, b, zs, ze, down, width, inside);
    else
        CCalAlgMethodWall::AddTSWPiece(pieces, out, s, e, b, zs, ze, down, width, inside);
}

}  // namespace sfmeshslabs

void CCalAlgMethodWall::CreateTSWPieceOfBan(TswPieceArray& pieces, CComProp* wall, CComProp* slab, AcGePoint3d p,
                                            AcGePoint3d q, double bulge, double width, int inside)
{
    sfmeshslabs::Joint(pieces, wall, slab, p, q, bulge, width, inside, false);
}

void CCalAlgMethodWall::CreateTSWPieceOfBan_XQiang(TswPieceArray& pieces, CComProp* wall, CComProp* slab,
                                                   AcGePoint3d p, AcGePoint3d q, double bulge, double width,
                                                   int inside)
{
    sfmeshslabs::Joint(pieces, wall, slab, p, q, bulge, width, inside, true);
}

void CCalAlgMethodWall::CreateTSWPiecesOfBan(TswPieceArray& pieces, CCalEntity* entity, CComProp* prop,
                                             const std::vector<CCalEntity*>& slabs, AcGePoint3d faceStart,
                                             AcGePoint3d faceEnd, double faceBulge, double /*shortSide*/,
                                             double width)
{
    using namespace sfmeshslabs;
    AcDbEntity* wallSolid = sfmesh::OnlySolid(entity);
    if (!wallSolid) return;
    CGeArea wallArea;
    if (!sfmesh::AreaOf(entity, wallArea)) return;
    const CGeBorder face(faceStart, faceEnd, faceBulge);
    if (!sfmesh::RunsAlongSides(wallArea, face)) return;
    const bool slanted = sfbag::Integer(prop, "n_nIsXQiang") != 0;

    for (CCalEntity* slab : slabs) {
        AcDbEntity* slabSolid = sfmesh::FirstSolid(slab);
        if (!slabSolid || !Meets(wallSolid, slabSolid)) continue;
        for (const sfmesh::OutlinePart& part : sfmesh::PartsAt(face, slab->GetBoundPoly())) {
            if (part.relation != 1 && part.relation != 2) continue;
            const int inside = part.relation == 1 ? 1 : 0;
            if (slanted)
                CreateTSWPieceOfBan_XQiang(pieces, prop, slab->GetPropW(), part.part.GetPointBegin(),
                                           part.part.GetPointEnd(), part.part.GetBulge(), width, inside);
            else
                CreateTSWPieceOfBan(pieces, prop, slab->GetPropW(), part.part.GetPointBegin(),
                                    part.part.GetPointEnd(), part.part.GetBulge(), width, inside);
        }
    }
}
