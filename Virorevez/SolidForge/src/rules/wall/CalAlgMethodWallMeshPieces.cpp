// Upright mesh pieces at joints turned into face bodies: raised (or leaning
// with a slanted wall) from the cross-section of their two legs, less the
// full cover and the walls in their way, then counted.
#include <cmath>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "CadGlue/PropVariant.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "DeductSteps.h"
#include "EntityModeBag.h"
#include "MeshSteps.h"

namespace sfmeshpieces {

using sfdeductsteps::Factory;

struct Profile {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
};

// The legs brought to the start's height, the cross-section ptLeg1 ->
// ptStart -> ptLeg2 (one leg when both coincide) and the strip's height.
Profile Section(TswPiece& piece, double& height)
{
    piece.ptLeg1.z = piece.ptStart.z;
    piece.ptLeg2.z = piece.ptStart.z;
    height = CCalAlg_Common::GetSegmentLength(piece.ptStart, piece.ptEnd, piece.dBulge);
    Profile p{{piece.ptLeg1, piece.ptStart, piece.ptLeg2}, {-piece.dBulge1, piece.dBulge2}};
    if (CCalAlg_Common::CompareWithPrecision(piece.dBulge1, piece.dBulge2, 6) == 0 &&
        sfmesh::Near(piece.ptLeg1, piece.ptLeg2)) {
        p.points.pop_back();
        p.bulges.pop_back();
    }
    return p;
}

// Subtracts every solid of the entity's view from the body, neighbours kept.
void CutOut(CCalEntity* nb, AcDbEntity*& body)
{
    CModelView* view = nb ? nb->GetModelView() : nullptr;
    if (!view) return;
    for (AcDbEntity* solid : view->GetSolidEntity()) {
        if (!body) return;
        if (!solid) continue;
        AcDbEntity* kept = solid;
        Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, body, kept, 1, sfmesh::kTol);
    }
}

// Whether the wall's edge line meets or runs along one of the legs.
bool Spared(CCalEntity* nb, const CGeBorder& leg1, const CGeBorder& leg2)
{
    for (const char* key : {"LeftBxOfWall", "RightBxOfWall"}) {
        CPropVariant* v = sfbag::Value(nb->GetPropW(), key);
        const AcDbPolyline* poly = v ? v->GetAsPolyline() : nullptr;
        if (!poly) continue;
        AcGePoint3d s, e;
        poly->getStartPoint(s);
        poly->getEndPoint(e);
        double bulge = 0.0;
        poly->getBulgeAt(0, bulge);
        const CGeBorder edge(s, e, bulge);
        if (edge.GetRelationWith(leg1, 1e-6) >= eGeBorderMeet || edge.GetRelationWith(leg2, 1e-6) >= eGeBorderMeet)
            return true;
    }
    return false;
}

// Takes the full cover at the piece's corner and the listed entities out of
// the body (with `spare`, not a wall whose edge line meets or runs along a
// leg). false, the body freed, when nothing is left.
bool CutPiece(AcDbEntity*& body, const TswPiece& piece, double height, const std::vector<CGeBorder>& borders,
              int flag, const std::vector<CCalEntity*>* cut, bool spare)
{
    if (!body) return false;
    const AcGePoint3d corner = sfmesh::Plan(piece.ptStart);
    CCalAlgMethodWall::SubtractManpuAtPoint(borders, flag, body, corner, piece.ptStart.z + height, piece.ptStart.z);
    const CGeBorder leg1(corner, sfmesh::Plan(piece.ptLeg1), piece.dBulge1);
    const CGeBorder leg2(corner, sfmesh::Plan(piece.ptLeg2), piece.dBulge2);
    if (cut)
        for (CCalEntity* nb : *cut)
            if (nb && !(spare && Spared(nb, leg1, leg2))) CutOut(nb, body);
    return body != nullptr;
}

}  // namespace sfmeshpieces

void CCalAlgMethodWall::CountMeshBody(AcDbEntity* body, CCalItem* item, CPropVariants* bag, int& count, int kind)
{
    double volume = 0.0, area = 0.0;
    CEntityFactory::Instance()->getMassProp(body, volume, area);
    SetArea(GetArea() + area);
    AddMeshBody(body, item, bag, count, kind);
}

void CCalAlgMethodWall::AddMeshBody(AcDbEntity* body, CCalItem* item, CPropVariants* bag, int& count, int kind)
{
    item->AddCalSolid(body);
    ++count;
    if (kind >= 0 && bag) bag->AddValue(sfmesh::WayKey(count), CPropVariant(kind));
}

int CCalAlgMethodWall::CreateTSWPieceEnt(TswPiece& piece, const std::vector<CGeBorder>& borders, int flag,
                                         int& count, CCalItem* item, CPropVariants* bag,
                                         const std::vector<CCalEntity*>* cut)
{
    using namespace sfmeshpieces;
    double height = 0.0;
    const Profile p = Section(piece, height);
    AcDbEntity* body = Factory()->CreateFaceBody_extrude(p.points, p.bulges, AcGeVector3d(0, 0, 1), height);
    if (!CutPiece(body, piece, height, borders, flag, cut, false)) return 1;
    if (item)
        CountMeshBody(body, item, bag, count, 0);
    else
        delete body;
    return 1;
}

int CCalAlgMethodWall::CreateTSWPieceEnt_XQiang(TswPiece& piece, const std::vector<CGeBorder>& borders, int flag,
                                                int& count, CCalItem* item, CPropVariants* bag,
                                                const std::vector<CCalEntity*>* cut)
{
    using namespace sfmeshpieces;
    double height = 0.0;
    const Profile p = Section(piece, height);
    const CPropVariant* slanted = sfmesh::BagValue(bag, "n_nIsXQiang");
    // Along the lean so far that the body rises by the height (a lean given
    // downwards rises along its opposite); a lean without rise, or no lean
    // at all, stands upright.
    const AcGeVector3d lean = slanted && slanted->GetAsInteger() != 0 ? sfmesh::FaceLean(bag, piece.ptLeg1) : AcGeVector3d(0, 0, 0);
    const double rise = lean.length() > 0.0 ? lean.normal().z : 0.0;
    AcDbEntity* body = std::fabs(rise) > 1e-9
                           ? Factory()->CreateFaceBody_extrude(p.points, p.bulges, AcGeVector3d(0, 0, 1),
                                                               lean.normal() * (height / rise))
                           : Factory()->CreateFaceBody_extrude(p.points, p.bulges, AcGeVector3d(0, 0, 1), height);
    if (!CutPiece(body, piece, height, borders, flag, cut, true)) return 1;
    if (item)
        CountMeshBody(body, item, bag, count, 0);
    else
        delete body;
    return 1;
}
