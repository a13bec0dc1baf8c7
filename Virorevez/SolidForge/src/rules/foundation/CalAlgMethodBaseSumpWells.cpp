// The rules of pits (510) and solid sump wells (511): the pits' formwork,
// the well bodies, the formwork taken from the pits around a well, the
// excavation, brick mould and cushions of the wells, and their deductions.
#include <algorithm>
#include <memory>
#include <vector>

#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ComPropSTJSJ.h"
#include "SolidForge/ModelViewSTJSJ.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "FoundationResults.h"

namespace foundwells {

using sfbag::IsOneOf;

// Null when the entity's view is of another class, so callers test the result.
CModelViewSTJSJ* WellView(CCalEntity* e) { return dynamic_cast<CModelViewSTJSJ*>(e->GetModelView()); }

// Empty when the properties are of another class, so loops over the wells simply do nothing.
std::vector<CComPropSTJSJ::CSTJSJInfo*> Wells(CCalEntity* e)
{
    auto* prop = dynamic_cast<CComPropSTJSJ*>(e->GetPropW());
    return prop ? prop->GetSTJSJInfos() : std::vector<CComPropSTJSJ::CSTJSJInfo*>();
}

// The item attribute under the first name when present, else the second.
double Either(CCalItem* item, const char* first, const char* second)
{
    // The choice depends on presence, not value: a first attribute that is present but 0 is still
    // used.
    return sfbag::ItemValue(item, first) ? sfbag::ItemNumber(item, first) : sfbag::ItemNumber(item, second);
}

// Unites the solids (taken) into one; null for none.
AcDbEntity* United(std::vector<AcDbEntity*>& solids)
{
    // Clones that came back null are dropped first, so one failed copy does not spoil the union.
    std::erase(solids, nullptr);
    AcDbEntity* united = nullptr;
    if (solids.empty() || !CCalAlg_Common::UnitEntity(solids, united)) return nullptr;
    return united;
}

// Copies of one formwork solid of every pit among the well's neighbours,
// united.
AcDbEntity* PitsFormwork(CCalEntity* well, bool side)
{
    // The pits' views keep their own formwork. Only clones go into the list, because United takes
    // what it is given.
    std::vector<AcDbEntity*> copies;
    std::unique_ptr<std::vector<CCalEntity*>> pits(CCalEntitesManager::Instance()->GetCalEntitys(well, 510));
    if (pits)
        for (CCalEntity* pit : *pits) {
            CModelViewSTJSJ* view = pit ? WellView(pit) : nullptr;
            AcDbEntity* formwork = view ? (side ? view->GetSideMoBanSolid(pit) : view->GetBottomMoBanSolid(pit)) : nullptr;
            if (formwork) copies.push_back(CEntityFactory::Instance()->clone(formwork));
        }
    return United(copies);
}

// Cuts the well's own bodies out of a cushion when it has more than one well.
void CutOwnBodies(CCalEntity* well, AcDbEntity*& solid)
{
    // With a single well there is nothing to cut. The solid is passed by reference, so the caller
    // goes on with whatever the cuts leave in it.
    if (Wells(well).size() <= 1 || !solid) return;
    CModelView* view = well->GetModelView();
    if (!view) return;
    for (AcDbEntity* body : view->GetSolidEntity()) {
        AcDbEntity* tool = body;
        if (solid) CEntityFactory::Instance()->checkInterference_booleanOper(CEntityFactory::kSubtract, solid, tool, 1, 0.01);
    }
}

// Measures the solid into the rule and hands it to the item: 1; 0 for none.
int Measured(CCalAlgRule& rule, CCalItem* item, AcDbEntity* solid)
{
    if (!solid) return 0;
    sfresults::SetMeasured(rule, item, solid);
    return 1;
}

}  // namespace foundwells

// Item 51001 takes the pit's side formwork and 51002 the bottom one. The result is 0 for other
// items or when no formwork solid is there. The view keeps its solid; a clone is measured and
// handed to the item.
int CCalAlgMethodBase::DoCal_Pit(CCalEntity* entity, CCalItem* item, int)
{
    const int id = item->GetCalItemID();
    if (id != 51001 && id != 51002) return 0;
    CModelViewSTJSJ* view = foundwells::WellView(entity);
    AcDbEntity* formwork = view ? (id == 51001 ? view->GetSideMoBanSolid(entity) : view->GetBottomMoBanSolid(entity))
                                : nullptr;
    if (!formwork) return 0;
    AcDbEntity* copy = CEntityFactory::Instance()->clone(formwork);
    if (!copy) return 0;
    double volume = 0.0, area = 0.0;
    sfresults::Measure(copy, volume, area);
    SetVolume(volume);
    SetArea(area);
    item->AddCalSolid(copy);
    return 1;
}

// The thousands of the rule id choose the branch: 1 builds and measures a solid, 2 takes the
// bottom formwork, 3 deducts, and other values return 1 with nothing done. 3054 / 1000 is 3, for
// example. The well data must be set up first, so a failed start returns 0.
int CCalAlgMethodBase::DoCal_STJSJ(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace foundwells;
    if (!InitSTJSJ_MTJInfo(entity)) return 0;
    const int id = item->GetCalItemID();
    switch (ruleId / 1000) {
    case 1: {
        CModelViewSTJSJ* view = WellView(entity);
        if (!view || !IsOneOf(id, {51101, 51102, 51103, 51104, 51105, 51106})) return 0;
        AcDbEntity* solid = nullptr;
        switch (id) {
        case 51101: {
            std::vector<AcDbEntity*> copies;
            // Cloned because the union takes its inputs while the view still needs its bodies.
            for (AcDbEntity* body : view->GetSolidEntity()) copies.push_back(CEntityFactory::Instance()->clone(body));
            solid = United(copies);
            if (!solid) return 1;
            view->SubtractRaftBox(entity, solid);
            // These two only satisfy the call; the final figures are measured from the finished
            // solid below.
            double v = 0.0, a = 0.0;
            if (solid) CCalAlg_Common::AlgRuleSubtract_Common_OOwn(entity, solid, entity->GetComType(), 3100, v, a);
            break;
        }
        case 51102:
            // The side formwork comes from the neighbouring pits, not from the well. The bottom
            // formwork of the same item is measured under the 2000 rules.
            solid = PitsFormwork(entity, true);
            break;
        case 51103: {
            const double face = sfbag::ItemNumber(item, "土方工作面宽度(mm)");
            const int method = static_cast<int>(sfbag::ItemNumber(item, "工作面计算方法"));
            double width = 0.0, depth = 0.0;
            GetDCWidthDepth(entity, width, depth);
            // Method 0 widens the pit by the work face alone. With a face of 0.3 and a cushion
            // width of 0.1 the offset is 0.3, and 0.4 for the other methods.
            if (method == 0) width = 0.0;
            const double thick = -depth;
            double floor = 0.0;
            if (!GetFloorElevation(entity, floor)) return 1;
            // The ground level is taken relative to the floor: ground at -0.3 and floor at -3.0
            // give 2.7.
            const double ground = sfbag::NaturalGround() - floor;
            std::vector<AcDbEntity*> pits;
            // Starts high so that the first built pit replaces it. Wells whose pit could not be
            // built do not count.
            double lowest = 1000.0;
            for (CComPropSTJSJ::CSTJSJInfo* well : Wells(entity))
                if (AcDbEntity* pit = view->CreateOffsetPitSolid(entity, face + width, thick, well)) {
                    pits.push_back(pit);
                    lowest = std::min(lowest, well->m_dDepth);
                }
            // The excavation reaches the cushion's underside, below the well;
            // with no well built there is no depth to record.
            if (!pits.empty()) SetWTFHeight(entity->GetPropW(), ground, lowest - thick, lowest);
            solid = United(pits);
            if (solid) view->SubtractRaftBox(entity, solid);
            break;
        }
        case 51104:
            // The attribute names occur in two spellings, so each value is looked up under both.
            solid = view->CreateBrickMouldSolid(entity, Either(item, "砖胎模高度(mm)", "砖胎膜高度(mm)"),
                                                Either(item, "砖胎模厚度(mm)", "砖胎膜厚度(mm)"));
            break;
        case 51105: {
            double offset = 0.0, widest = 0.0, total = 0.0;
            // Only offset is used afterwards; the other two results are ignored.
            CCalAlg_Common::GetCushionParams(entity, item, offset, widest, total);
            const double w = sfbag::ItemNumber(item, "垫层外伸宽度(mm)"), t = sfbag::ItemNumber(item, "垫层厚度(mm)");
            const CPropVariant* position = sfbag::ItemValue(item, "垫层相对位置");
            // Position "2" asks for the slice cushion. Any other value, or none, gives the bottom
            // cushion.
            solid = position && position->GetAsString() == "2" ? view->CreateCushionSliceSolid(entity, offset, w, t)
                                                               : view->CreateBottomCushionSolid(entity, offset, w, t);
            if (solid) view->SubtractRaftBox(entity, solid);
            // Runs after the raft cut, on whatever that left, and does nothing when the solid is
            // null.
            CutOwnBodies(entity, solid);
            break;
        }
        case 51106:
            solid = view->CreateSideCushionSolid(entity, sfbag::ItemNumber(item, "垫层厚度(mm)"));
            if (solid) view->SubtractRaftBox(entity, solid);
            CutOwnBodies(entity, solid);
            break;
        default:
            break;
        }
        // The result is ignored on purpose of the return below: a known item counts as handled
        // even when no solid came out, and then nothing is measured.
        Measured(*this, item, solid);
        return 1;
    }
    case 2:
        // Unlike the 1000 rules, this returns 0 when the neighbouring pits yield no formwork.
        return id == 51102 ? Measured(*this, item, PitsFormwork(entity, false)) : 0;
    case 3:
        // The deductions are tried from special to general, and the first that applies ends the
        // search. A special one that returns 0 lets the rule pass on to the next test.
        if (DoCal_AlgRuleSubtract_SpecSolidDC(entity, item, ruleId)) return 1;
        if (IsOneOf(ruleId, {3054, 3055, 3057, 3058, 3060, 3062}) && DoCal_AlgRuleSubtract_SpecWTF(entity, item, ruleId))
            return 1;
        if (IsOneOf(ruleId, {3103, 3114}) && IsOneOf(id, {51101, 51103, 51104, 51105, 51106}))
            return AlgRuleSubtract_STJSJ_ZXJ(entity, item);
        // What no special case has taken is deducted here, including 3103 and 3114 for item 51102.
        return DeductOwnType(entity, item, ruleId);
    default:
        return 1;
    }
}
