// The deductions of floor items with an upturn, which take the neighbour out
// of the floor and the upturn and build new upturn along it, and the length
// the openings take of a floor's perimeter.
#include <string>
#include <utility>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/QnFun.h"
#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

#include "FinishBySteps.h"
#include "FinishSteps.h"

namespace sfupturn {

using namespace sffinish;

// The upturn height of the item; 0 without the attribute.
double UpturnHeight(CCalItem* item)
{
    double h = 0.0;
    ItemNumber(item, "起卷高度(mm)", h);
    return h;
}

// The band new upturn may take: "Pl_Pl" h high at the finish elevation.
Owned FinishPrism(CComProp* props, double h)
{
    AcDbEntity* prism = CCreate3DEntity::EntityCreate(Outline(props), AcGeVector3d(0, 0, h));
    if (prism) sfdeductsteps::Move(prism, AcGeVector3d(0, 0, sfbag::Number(props, "d_dBgForNoXie")));
    return Owned(prism);
}

// What the upturn deductions build with: the finish elevation, the upturn
// height, the band new upturn may take and the lift to the elevation.
struct Upturn {
    double elevation = 0.0, h = 0.0;
    Owned band;
    AcGeMatrix3d lift;
};

Upturn UpturnOf(CComProp* props, CCalItem* item)
{
    Upturn u;
    u.elevation = sfbag::Number(props, "d_dBgForNoXie");
    u.h = UpturnHeight(item);
    u.band = FinishPrism(props, u.h);
    u.lift = AcGeMatrix3d::translation(AcGeVector3d(0, 0, u.elevation));
    return u;
}

// The floor's and the upturn's measures before the deduction; AddTo adds
// the changes since to the three totals.
class Changes {
public:
    Changes(const AcDbEntity* floor, const AcDbEntity* upturn) : m_floor(Measure(floor)), m_upturn(Measure(upturn))
    {
    }
    void AddTo(const AcDbEntity* floor, const AcDbEntity* upturn, double& volume, double& area,
               double& upturnArea) const
    {
        const Mass f = Measure(floor), u = Measure(upturn);
        volume += (m_floor.volume - f.volume) + (m_upturn.volume - u.volume);
        area += m_floor.area - f.area;
        upturnArea += m_upturn.area - u.area;
    }
    // Whether the floor has lost more than 1 since: by volume, or by area
    // for a floor measured as a face.
    bool FloorLost(const AcDbEntity* floor) const
    {
        const Mass f = Measure(floor);
        return sfdeductsteps::Exceeds(m_floor.volume - f.volume, 1.0) ||
               sfdeductsteps::Exceeds(m_floor.area - f.area, 1.0);
    }

private:
    Mass m_floor, m_upturn;
};

// Cuts the faces to the finish band and unites what is left into the
// upturn, the faces consumed. With `onlySizable` faces that keep no more
// than 1 (by volume, or by area for faces) are dropped.
void JoinUpturn(Owned faces, AcDbEntity* band, AcDbEntity*& upturn, bool onlySizable = false)
{
    if (!faces) return;
    AcDbEntity* cut = faces.release();
    AcDbEntity* kept = band;
    try {
        Intersect(cut, kept, 1);
    } catch (...) {
        delete cut;
        throw;
    }
    faces.reset(cut);
    if (!faces) return;
    if (onlySizable) {
        const Mass m = Measure(faces.get());
        if (!sfdeductsteps::Exceeds(m.volume, 1.0) && !sfdeductsteps::Exceeds(m.area, 1.0)) return;
    }
    AcDbEntity* part = faces.release();
    Unite(upturn, part);
}

// The upright faces h high along a wall's edge lines "LeftBxOfWall" and
// "RightBxOfWall", standing on the finish elevation (as the other new
// upturn is lifted to it), united.
Owned WallEdgeFaces(CComProp* wall, double h, double elevation)
{
    Owned faces;
    for (const char* key : {"LeftBxOfWall", "RightBxOfWall"}) {
        AcDbPolyline* edge = viewbag::Polyline(wall, key);
        if (!edge || edge->numVerts() < 2) continue;
        AcGePoint3d start, end;
        double bulge = 0.0;
        edge->getPointAt(0, start);
        edge->getPointAt(edge->numVerts() - 1, end);
        edge->getBulgeAt(0, bulge);
        start.z = end.z = elevation;
        AcDbEntity* face = CCreate3DEntity::CreateWall(bulge, start, end, h, h, 0.03, h);
        UniteInto(faces, face);
    }
    return faces;
}

// A deducted neighbour solid with its owner.
struct Deducted {
    CCalEntity* owner;
    AcDbEntity* solid;
};

std::vector<Deducted> ViewSolids(CCalEntity* entity, int firstType, int lastType)
{
    std::vector<Deducted> out;
    for (int type = firstType; type <= lastType; ++type)
        for (CCalEntity* nb : sfdeductsteps::Related(entity, {type}))
            if (CModelView* view = nb->GetModelView())
                for (AcDbEntity* s : view->GetSolidEntity())
                    if (s) out.push_back({nb, s});
    return out;
}

}  // namespace sfupturn

AcDbEntity* CCalAlgMethodDecorate::CreateQjFaceBody(AcDbPolyline* polyline, double height, const AcGeMatrix3d& move)
{
    if (!polyline) return nullptr;
    AcDbEntity* faces = CCreate3DEntity::CreateFaceBody_By_Section(polyline, AcGeVector3d(0, 0, 1.0), height);
    if (faces) faces->transformBy(move);
    return faces;
}

int CCalAlgMethodDecorate::AlgRuleSubtract_Stairs_Qj(CCalEntity* entity, CCalItem* item, AcDbEntity*& floor,
                                                     AcDbEntity*& upturn, CComProp* props, int ruleId,
                                                     double& volume, double& area, double& upturnArea)
{
    using namespace sfupturn;
    const int type = ruleId == 3068 ? kStepType : kStairType;
    const std::vector<CCalEntity*> neighbours = sfdeductsteps::Related(entity, {type});
    if (neighbours.empty()) return 1;
    const Changes changes(floor, upturn);
    const Upturn up = UpturnOf(props, item);
    if (!up.band) return 0;
    for (CCalEntity* nb : neighbours) {
        AcDbPolyline* outline = nb->GetBoundPoly();
        if (!outline) continue;
        AcDbEntity* footprint = CuttingPrism(outline, up.elevation + up.h, {floor, upturn});
        if (!footprint) continue;
        try {
            AcDbEntity* kept = footprint;
            Subtract(floor, kept, 1);
        } catch (...) {
            delete footprint;
            throw;
        }
        Subtract(upturn, footprint, 0);
        JoinUpturn(Owned(CreateQjFaceBody(outline, up.h, up.lift)), up.band.get(), upturn);
    }
    changes.AddTo(floor, upturn, volume, area, upturnArea);
    return 1;
}

int CCalAlgMethodDecorate::AlgRuleSubtract_IndPole(CCalEntity* entity, CCalItem* item, AcDbEntity*& floor,
                                                   AcDbEntity*& upturn, int ruleId, double& volume, double& area,
                                                   double& upturnArea)
{
    using namespace sfupturn;
    CTiming timing("CCalAlgMethodDecorate::AlgRuleSubtract_IndPole", "CCalAlgMethodDecorate");
    const std::vector<Deducted> walls = ViewSolids(entity, 302, 309);
    std::vector<Deducted> deducted;
    if (ruleId == 3086) {
        for (const Deducted& column : ViewSolids(entity, 201, 204)) {
            bool free = true;
            for (const Deducted& wall : walls)
                if (sfdeductsteps::Interferes(column.solid, wall.solid)) free = false;
            if (free) deducted.push_back(column);
        }
    } else {
        deducted = walls;
    }
    if (deducted.empty()) return 1;
    CComProp* props = entity->GetPropW();
    const Upturn up = UpturnOf(props, item);
    if (!up.band) return 0;
    const Changes changes(floor, upturn);
    for (const Deducted& d : deducted) {
        AcDbEntity* cut = d.solid;
        if (!Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, floor, cut, 1, kTol)) continue;
        Subtract(upturn, cut, 1);
        CComProp* owner = d.owner->GetPropW();
        Owned faces;
        if (ruleId == 3086) {
            const CPropVariant* points = viewbag::Find(owner, "PtArr_PtArrOfJm");
            const CPropVariant* bulges = viewbag::Find(owner, "dArr_dBugleArrOfJm");
            std::unique_ptr<AcDbPolyline> section(CQn3DOpr::Instance()->CreatePolyline(
                points ? points->GetAsPoint3dArray() : AcGePoint3dArray{},
                bulges ? bulges->GetAsDoubleArray() : AcGeDoubleArray{}, AcGeVector3d(0, 0, 1), 1));
            faces.reset(CreateQjFaceBody(section.get(), up.h, up.lift));
        } else {
            faces.reset(CreateQjFaceBody(viewbag::Polyline(owner, "Poly"), up.h, up.lift));
        }
        JoinUpturn(std::move(faces), up.band.get(), upturn);
        sfdeductsteps::MarkShown(d.owner, d.solid);
    }
    changes.AddTo(floor, upturn, volume, area, upturnArea);
    return 1;
}

int CCalAlgMethodDecorate::AlgRuleSubtract_ByRule_Qj(CCalEntity* entity, CCalItem* item, CComProp* props,
                                                     AcDbEntity*& floor, int comType, int ruleId, AcDbEntity*& upturn,
                                                     double& volume, double& area, double& upturnArea)
{
    using namespace sfupturn;
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(comType, ruleId, true, types)) return 0;
    const std::vector<CCalEntity*> neighbours = sffinishby::RuleNeighbours(entity, types, ruleId);
    if (neighbours.empty()) return 1;
    const Upturn up = UpturnOf(props, item);
    if (!up.band) return 0;
    const Changes changes(floor, upturn);
    for (CCalEntity* nb : neighbours) {
        for (AcDbEntity* solid : sffinishby::DeductionSolids(nb, ruleId)) {
            AcDbEntity* cut = solid;
            if (!Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, floor, cut, 1, kTol)) continue;
            sfdeductsteps::MarkShown(nb, solid);
            Subtract(upturn, cut, 1);
            if (!changes.FloorLost(floor)) continue;
            Owned faces = nb->GetComType() / 100 == 3 ? WallEdgeFaces(nb->GetPropW(), up.h, up.elevation)
                                                      : Owned(CreateQjFaceBody(nb->GetBoundPoly(), up.h, up.lift));
            JoinUpturn(std::move(faces), up.band.get(), upturn, true);
        }
    }
    changes.AddTo(floor, upturn, volume, area, upturnArea);
    return 1;
}

void CCalAlgMethodDecorate::AlgRuleSubtract_OpeningLength(CCalEntity* entity, int comType, int ruleId,
                                                          CComProp* props)
{
    using namespace sffinish;
    AcDbPolyline* outline = Outline(props);
    if (!outline) return;
    double perimeter = 0.0;
    QnFun::geo::GetLenth(outline, perimeter);
    const double elevation = sfbag::Number(props, "d_dBgForNoXie");
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(comType, ruleId, true, types)) return;
    std::vector<AcDbPolyline*> openings;
    for (CCalEntity* nb : sfdeductsteps::Related(entity, types)) {
        const CPropVariant* bottom = viewbag::Find(nb->GetPropW(), "BOTTOMBG");
        if (!bottom || qncommon::CompareDbl(elevation, bottom->GetAsDouble()) == -1) continue;
        if (AcDbPolyline* plan = nb->GetBoundPoly()) openings.push_back(plan);
    }
    if (openings.empty()) return;
    CGeArea area;
    area.ResignFrom(outline);
    double outside = 0.0;
    for (const CGeBorder& border : area.Get()) {
        std::vector<CGeBorder> pieces;
        CCalAlg_Common::CutBorderByPolylines(border, openings, pieces, 1);
        for (const CGeBorder& piece : pieces) outside += piece.GetLength();
    }
    SetLength(perimeter - outside);
}
