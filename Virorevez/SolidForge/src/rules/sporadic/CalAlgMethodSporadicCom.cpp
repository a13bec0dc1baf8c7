/*
 * Sends a calculation to the handler for the entity's component type, and itself measures building
 * areas from plan outlines and type 815 from solids. DoCal checks its pointers and picks the
 * handler; the two handlers written out below first check the rule and return 1 without setting a
 * result when it is not theirs. Results do not come back through the return value: they are left
 * through SetArea and SetVolume, and for type 815 also as a solid handed to the item. The plan
 * areas are stored doubled.
 */
#include "SolidForge/CalAlgMethodSporadicCom.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "CadGlue/QnPoly.h"
#include "CmdCore/AreaOprFast.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcGeMatrix3d.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/SLPubFun.h"
#include "QuantCore/CalEntitesManager.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"

#include "SporadicSteps.h"

namespace sfsporadicdispatch {

using namespace sfsporadic;

// The area of the drawing object's plan outline; 0 when it has none.
double OutlineArea(const AcDbObjectId& id, AcDbPolyline& outline)
{
    double area = 0.0;
    if (QnPoly::AssignPoly(id, outline)) outline.getArea(area);
    return area;
}

}  // namespace sfsporadicdispatch

CCalAlgMethodSporadicCom::CCalAlgMethodSporadicCom() = default;

int CCalAlgMethodSporadicCom::DoCal(CCalEntity* entity, CCalItem* item, int ruleId)
{
    CTiming timing("CCalAlgMethodSporadicCom::DoCal", "CreateEntity");
    // A null pointer and an unlisted component type both give 0, which differs from the 1 the
    // handlers below give for a rule they do not compute.
    if (!entity || !item) return 0;
    switch (entity->GetComType()) {
    case 803: return DoCal_Handrail(entity, item, ruleId);
    case 804: return DoCal_Apron(entity, item, ruleId);
    case 805:
    case 811:
    case 813:
    case 814: return DoCal_Linetype(entity, item, ruleId);
    case 806: return DoCal_Step(entity, item, ruleId);
    case 807: return DoCal_Ramp(entity, item, ruleId);
    case 812: return DoCal_BuildingArea(entity, item, ruleId);
    case 815: return DoCal_YTYPZS(entity, item, ruleId);
    case 816: return DoCal_SolidStep(entity, item);
    case 817: return DoCal_SolidRamp(entity, item);
    case 801:
    case 802: return DoCal_YT_YP(entity, item, ruleId);
    case 808: return DoCal_Drain(entity, item, ruleId);
    default: return 0;
    }
}

int CCalAlgMethodSporadicCom::DoCal_BuildingArea(CCalEntity* entity, CCalItem*, int rule)
{
    using namespace sfsporadicdispatch;
    if (rule != 1001 && rule != 3001) return 1;
    const AcDbObjectId own = entity->GetAcdbID();
    AcDbObjectIdArray others;
    SLPubFun::GetObjsOfKey(acdbHostApplicationServices()->workingDatabase(), CRegistOpSingle::eOpBuildingArea,
                           others);
    // The own object is taken out so that it cannot be compared with itself or cut its own area
    // away.
    std::erase(others, own);

    if (rule == 1001) {
        SetArea(2.0 * sfbag::Number(entity->GetPropW(), "AREA"));
        return 1;
    }

    AcDbObjectIdArray meeting;
    SLPubFun::GetObjIn(own, others, meeting);
    AcDbPolyline outline;
    const double ownArea = OutlineArea(own, outline);
    CAreaOprFast areas;
    // The others that cross the area or lie within it (smaller than it).
    std::vector<AcDbObjectId> occupying;
    for (const AcDbObjectId& other : meeting) {
        const int relation = areas.GetAreaRelation(own, other);
        if (relation == eAreaIntersect) {
            occupying.push_back(other);
        } else if (relation == eAreaContains) {
            AcDbPolyline inner;
            // The relation alone does not settle which of the two is the inner one, so the areas
            // decide: an outline as large as the own one, or larger, is left out.
            if (ownArea > OutlineArea(other, inner)) occupying.push_back(other);
        }
    }

    // What none of them covers: the own area cut by each in turn, so that
    // a part two of them share is taken once and a crossing band that
    // splits the area leaves both pieces.
    std::vector<CGeArea> rest(1);
    if (occupying.empty() || !rest[0].ResignFrom(&outline)) {
        SetArea(0.0);
        return 1;
    }
    for (const AcDbObjectId& other : occupying) {
        AcDbPolyline drawn;
        CGeArea cutter;
        if (!QnPoly::AssignPoly(other, drawn) || !cutter.ResignFrom(&drawn)) continue;
        std::vector<CGeArea> next;
        for (const CGeArea& piece : rest) {
            std::vector<CGeArea> pieces;
            // When the split reports failure the piece stays whole in the remainder, so that
            // neighbour takes nothing from it.
            if (areas.SplitArea(piece, cutter, pieces, eSplitOutside))
                next.insert(next.end(), pieces.begin(), pieces.end());
            else
                next.push_back(piece);
        }
        rest = std::move(next);
    }
    double remaining = 0.0;
    for (const CGeArea& piece : rest) remaining += piece.GetArea();
    remaining = std::clamp(remaining, 0.0, ownArea);
    // With an own area of 100 and two others covering 30 and 20 that share 5, the remainder is 55
    // and the stored value is 2 * 45 = 90.
    SetArea(2.0 * (ownArea - remaining));
    return 1;
}

int CCalAlgMethodSporadicCom::DoCal_YTYPZS(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfsporadicdispatch;
    if (rule != 1113) return 1;
    CComProp* prop = entity->GetPropW();
    AcDbPolyline* outline = Polyline(prop, "POLY");
    const double top = sfbag::Number(prop, "TOPGB");
    const double thickness = sfbag::Number(prop, "hd");
    if (qncommon::CompareDbl(thickness, 0) != 1 || !outline) return 1;

    Held body(CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, thickness)));
    // A top of 3000 and a thickness of 100 shift the body by 2900, so that it ends at the top
    // level.
    if (body.body) body.body->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, top - thickness)));
    // The top layer, 0.03 thick just under the top, measures the area the
    // deductions take off the top of the region.
    Held layer(CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, 0.03)));
    if (layer.body) layer.body->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, top - 0.03)));

    std::vector<CCalEntity*> neighbours;
    for (int type : {101, 102, 401, 811}) {
        std::unique_ptr<std::vector<CCalEntity*>> related(CCalEntitesManager::Instance()->GetCalEntitys(entity, type));
        if (related) neighbours.insert(neighbours.end(), related->begin(), related->end());
    }
    Held measured;
    for (CCalEntity* nb : neighbours) {
        CModelView* view = nb ? nb->GetModelView() : nullptr;
        if (!view || !body.body) continue;
        for (AcDbEntity* solid : view->GetSolidEntity()) {
            if (!solid || !Factory()->checkInterference(body.body, solid, 0.01)) continue;
            // The intersection changes its first operand, so it works on a copy and the
            // neighbour's view keeps its solid. The region's body is needed again for the next
            // solid and is deleted only after the loop.
            AcDbEntity* piece = Factory()->clone(solid);
            // A failed intersection leaves the copy whole: it is no part of the region.
            if (!Factory()->booleanOper(CEntityFactory::kIntersect, piece, body.body, 1, 0.01)) {
                delete piece;
                continue;
            }
            Unite(measured.body, piece, false);
        }
    }
    delete body.Release();
    if (!measured.body) return 1;

    double removedFromTop = 0.0;
    // The item's other rules run as deductions, once on the measured solid and once on the thin
    // layer. Only the layer's removed volume is summed; what the solid loses shows when it is
    // measured after the loop.
    for (int i = 0; i < item->GetCalAlgRuleCount(); ++i) {
        CCalAlgRule* other = nullptr;
        int id = 0;
        item->GetCalAlgRule(other, id, i);
        if (id == 1113) continue;
        double v = 0.0, a = 0.0;
        if (!CCalAlg_Common::AlgRuleSubtract_Common(entity, measured.body, 815, id, v, a)) return 0;
        double tv = 0.0, ta = 0.0;
        if (!CCalAlg_Common::AlgRuleSubtract_Common(entity, layer.body, 815, id, tv, ta)) return 0;
        removedFromTop += tv;
    }
    // The deductions take the solid by reference and may leave nothing of it, hence the second
    // check.
    if (!measured.body) return 1;

    double outlineArea = 0.0;
    outline->getArea(outlineArea);
    // Dividing by the layer's thickness turns volume into area: 3000 removed is 100000 of area,
    // and an outline of 1000000 then gives 2 * 900000.
    SetArea(2.0 * (outlineArea - removedFromTop / 0.03));
    double volume = 0.0, area = 0.0;
    Measure(measured.body, volume, area);
    // The added volume is scaled by 1.0e9, from cubic metres to cubic millimetres: 0.5 adds 5.0e8.
    if (const CPropVariant* added = sfbag::ItemValue(item, "附加体积"))
        volume += added->GetAsDouble() * 1.0e9;
    SetVolume(volume);
    if (item->GetUnit() == "m3")
        item->AddCalSolid(measured.Release());
    else if (layer.body)
        item->AddCalSolid(layer.Release());
    return 1;
}
