/*
 * Works out calculation rules for beams by cutting the item's solids and recording volume and
 * area. DoCal reduces the rule id to four digits and sends it to one handler, or for other 3xxx
 * rules down a chain of deductions that ends with the beam's own type. The handlers share the
 * item's solid slots, where an empty slot is null and keeps its place, and the volume and area
 * held by this object. Further helpers clip solids to the storey, find parallel beams and look up
 * the floor's elevation.
 */
#include "SolidForge/CalAlgMethodGirder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "AreaGeom/GeBorder.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "GirderDeductSteps.h"
#include "RuleErrorLine.h"
#include "RuleSolidGuards.h"
#include "ViewBagValues.h"

namespace sfgirderdispatch {

// Slack below elevation 0 in ClipToFloor, so that a beam resting at 0 is not cut for rounding
// noise.
constexpr double kEps = 0.0001;
constexpr double kLintelTol = 0.01;

// The first segment of a beam's "path" as a border; 0 without a path of two
// vertices.
int FirstSegment(CComProp* prop, CGeBorder& border)
{
    const AcDbPolyline* path = viewbag::Polyline(prop, "path");
    // The border is left untouched on this return, so callers must check the result before using
    // it.
    if (!path || path->numVerts() < 2) return 0;
    AcGePoint3d start, end;
    double bulge = 0.0;
    path->getPointAt(0, start);
    path->getPointAt(1, end);
    path->getBulgeAt(0, bulge);
    border = CGeBorder(start, end, bulge);
    return 1;
}

// A rule whose measuring step is not there: nothing is measured, and the
// run's error list names the rule, so no quantity stands for it.
int NotMeasured(CCalEntity* entity, CCalItem* item, int rule)
{
    sferrline::Report(entity, item, rule, fmt::format("规则{}尚未实现，未计算", rule));
    return 0;
}

// Frees what is left of the cutters, however the deduction ends.
struct OwnedCutters {
    // Holds clones, never the lintel solids handed out by the views, because whatever remains here
    // is deleted.
    std::vector<AcDbEntity*> solids;
    ~OwnedCutters()
    {
        for (AcDbEntity* s : solids) delete s;
    }
};

}  // namespace sfgirderdispatch

CCalAlgMethodGirder::CCalAlgMethodGirder() = default;

// In ClipToFloor these types can escape the cut at elevation 0.
bool CCalAlgMethodGirder::IsFoundationBeam(int type) { return type == 104 || type == 107 || type == 113; }

int CCalAlgMethodGirder::DoCal(CCalEntity* entity, CCalItem* item, int ruleId)
{
    CTiming timing("CCalAlgMethodGirder::DoCal", "CreateEntity");
    if (!entity || !item) return 0;
    CreateNewPathPolyLine(entity);
    // Only the last four digits choose the rule: 13022 gives 3022.
    const int rule = ruleId % 10000;
    if (rule / 1000 == 1) return DoCal_JSFF(entity, item, rule) ? 1 : 0;

    // The 3xxx rules named here are caught before the general 3xxx test below, so they never enter
    // the deduction chain.
    switch (rule) {
    case 3022:
        return DoCal_Kou_GuoLiang(entity, item, rule);
    case 2020:
        return DoCal_Add_EndMoBan(entity, item, rule);
    case 2021:
        return DoCal_Add_EndDCMoBan(entity, item, rule);
    case 2028:
        return DoCal_Add_EndZTM(entity, item, rule);
    case 3001:
        return DoCal_Kou_ZXJ(entity, item);
    case 3080:
    case 3081:
    case 3082:
    case 3131:
    case 3135:
        return DoCal_Kou_MoBanBian(entity, item, rule);
    case 3095:
        return DoCal_AlgRuleSubtract_ZTM(entity, item, rule);
    default:
        break;
    }
    if (rule / 1000 == 3) {
        CTiming deductions("CCalAlgMethodGirder::DoCal_Kou", "CCalAlgMethodGirder");
        return RunDeductions(entity, item, rule, DeductionChain());
    }
    // A rule such as 2025 matches no case and is not a 3xxx rule; it returns 1 with no further
    // work.
    return 1;
}

std::vector<CCalAlgMethodGirder::DeductionHandler> CCalAlgMethodGirder::DeductionChain()
{
    // In order: the special cushion, excavation and tamping deductions, the
    // formwork deduction (3018, 3019, 3021), the brick-mould solid and the
    // large-section deduction.
    auto bind = [this](int (CCalAlgMethodGirder::*handler)(CCalEntity*, CCalItem*, int)) -> DeductionHandler {
        // The closure keeps a raw `this`, so the handlers must not outlive this object.
        return [this, handler](CCalEntity* e, CCalItem* i, int r) { return (this->*handler)(e, i, r); };
    };
    return {bind(&CCalAlgMethodGirder::DoCal_AlgRuleSubtract_SpecSolidDC),
            bind(&CCalAlgMethodGirder::DoCal_AlgRuleSubtract_SpecWTF),
            bind(&CCalAlgMethodGirder::DoCal_AlgRuleSubtract_SpecYTDH),
            bind(&CCalAlgMethodGirder::DoCal_Kou_MoBan),
            bind(&CCalAlgMethodGirder::AlgRuleSubtract_SolidZTM),
            bind(&CCalAlgMethodGirder::DoCal_Kou_LargeSection)};
}

// Tries the handlers in order. A non-zero result means the handler took the rule and ends the run;
// 0 passes the rule on, so an earlier handler has precedence over a later one.
int CCalAlgMethodGirder::RunDeductions(CCalEntity* entity, CCalItem* item, int rule,
                                       const std::vector<DeductionHandler>& chain)
{
    for (std::size_t place = 0; place < chain.size(); ++place) {
        const DeductionHandler& handler = chain[place];
        if (handler) {
            if (handler(entity, item, rule)) return 1;
        } else if (sfgirderdeduct::ChainServes(place, item, rule)) {
            // The handler that takes the rule is not there yet: the own-type
            // deduction would stand in for a cut of other neighbours.
            return sfgirderdispatch::NotMeasured(entity, item, rule);
        }
    }
    // Reached only when no handler took the rule.
    return DeductOwnType(entity, item, rule);
}

// Cuts the item's solids by the entity's own component type. The results replace the stored volume
// and area, whereas DoCal_Kou_GuoLiang adds to them; on failure both keep their old values.
int CCalAlgMethodGirder::DeductOwnType(CCalEntity* entity, CCalItem* item, int rule)
{
    const double tol = UseFineTolerance(item) ? 0.01 : 1.0;
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    double volume = 0.0, area = 0.0;
    if (!CCalAlg_Common::AlgRuleSubtract_Common_OOwn(entity, slots, entity->GetComType(), rule, volume, area, tol))
        return 0;
    SetVolume(volume);
    SetArea(area);
    return 1;
}

// The first three item ids get the fine tolerance in any unit, the others only when measured in
// m2: item 10407 in m2 is cut with 0.01, in another unit with 1.0.
int CCalAlgMethodGirder::UseFineTolerance(CCalItem* item)
{
    if (!item) return 0;
    const int id = item->GetCalItemID();
    if (id == 10102 || id == 10103 || id == 10104) return 1;
    if ((id == 10407 || id == 10707 || id == 11307) && item->GetUnit() == "m2") return 1;
    return 0;
}

// Deducts the lintels of neighbouring beams. It collects neighbours of the types the rule names,
// clones each lintel that touches one of the item's solids, subtracts the clones, and adds the
// loss in volume and area to the stored totals. It returns 0 only if the rule's types cannot be
// found.
int CCalAlgMethodGirder::DoCal_Kou_GuoLiang(CCalEntity* entity, CCalItem* item, int rule)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    const int comType = entity->GetComType();
    std::vector<int> types;
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(comType, rule, types)) return 0;
    // Beams of the entity's own type are not asked for their lintels under this rule.
    if (auto own = std::find(types.begin(), types.end(), comType); own != types.end()) types.erase(own);

    std::vector<CCalEntity*> neighbours;
    for (int type : types) CCalEntitesManager::Instance()->GetCalEntitys(entity, type, neighbours);

    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    sfgirderdispatch::OwnedCutters cutters;
    for (CCalEntity* neighbour : neighbours) {
        // A null neighbour and a view of another class both end up as a null view and are skipped.
        auto* view = dynamic_cast<CModelViewGrider*>(neighbour ? neighbour->GetModelView() : nullptr);
        if (!view) continue;
        view->GetSolidEntity();  // the lintel comes with the view's own solids
        AcDbEntity* lintel = view->GetLintelSolid(neighbour);
        if (!lintel) continue;
        const bool hits = std::any_of(slots.begin(), slots.end(), [&](const AcDbEntity* solid) {
            return solid && factory->checkInterference(solid, lintel, sfgirderdispatch::kLintelTol);
        });
        if (!hits) continue;
        // The cutter list deletes what it holds, so it gets a copy and the view's lintel survives.
        cutters.solids.push_back(factory->clone(lintel));
        view->SetModelViewShowMode(1);
        for (AcDbEntity* shown : view->GetSolidEntity())
            if (shown) shown->setVisibility(AcDb::kVisible, true);
    }
    std::erase(cutters.solids, nullptr);
    // With nothing to cut the rule still counts as done, and the totals stay unchanged.
    if (cutters.solids.empty()) return 1;

    double v0 = 0.0, a0 = 0.0, v1 = 0.0, a1 = 0.0;
    MeasureSolids(slots, v0, a0);
    // Empty slots stay in place (a subtraction from none changes nothing):
    // a face item's solid j belongs to its section edge j.
    CCalAlg_Common::SubtractSolids(slots, cutters.solids);
    MeasureSolids(slots, v1, a1);
    // The difference is what the cut removed: 5.0 before and 4.2 after adds 0.8. The area term can
    // be negative, as a cut may expose more surface than it takes away.
    SetVolume(GetVolume() + (v0 - v1));
    SetArea(GetArea() + (a0 - a1));
    return 1;
}

// Sums over the filled slots, starting from zero, so earlier contents of volume and area are lost.
void CCalAlgMethodGirder::MeasureSolids(const std::vector<AcDbEntity*>& solids, double& volume, double& area)
{
    volume = area = 0.0;
    for (const AcDbEntity* solid : solids) {
        if (!solid) continue;
        double v = 0.0, a = 0.0;
        CEntityFactory::Instance()->getMassProp(solid, v, a);
        volume += v;
        area += a;
    }
}

// Trims the solids of a beam that leaves its storey to the range from 0 to the storey height h.
// Returns 0 without an entity or floor record or when no limit applied, and 1 when one did. A beam
// whose IsOutFloor is not 1 also returns 1, uncut.
int CCalAlgMethodGirder::ClipToFloor(CCalEntity* entity, std::vector<AcDbEntity*>& solids)
{
    using sfgirderdispatch::kEps;
    CEntityFactory* factory = CEntityFactory::Instance();
    const int floor = CCalEntitesManager::Instance()->GetCurCalFloorID();
    CAccessProject_FloorTable floors;
    int storey = 0;
    if (!entity || !floors.GetFloorCg(floor, storey)) return 0;
    const double h = storey;

    CComProp* prop = entity->GetPropW();
    const AcGePoint3d start = sfbag::Point(prop, "startpoint");
    const double high = sfbag::Number(prop, "MostHighBG");
    const double low = sfbag::Number(prop, "MostLowBG");
    const CPropVariant* host = sfbag::Value(prop, "ISHOST");
    if (sfbag::Integer(prop, "IsOutFloor") != 1) return 1;

    // A foundation beam counts as hosted unless ISHOST is present and 0; a missing value means
    // hosted.
    const bool hosted = IsFoundationBeam(entity->GetComType()) && (!host || host->GetAsInteger());
    const bool top = floors.IsTopFloor(floor) != 0;
    int changed = 0;
    // Taken by reference so that a deleted solid leaves null in its slot; the number and order of
    // slots do not change.
    for (AcDbEntity*& solid : solids) {
        if (!solid) continue;
        AcDbExtents box;
        factory->GetExtents(solid, box);
        AcDbEntity* rest = nullptr;
        // The cut at 0 is skipped for hosted foundation beams and on floor 0.
        if (low < -kEps && !hosted && floor != 0) {
            changed = 1;
            if (high < -kEps || box.maxPoint().z < -kEps) {
                delete solid;
                solid = nullptr;
                continue;
            }
            // The plane's normal points into the storey: up here, down for the cut at h.
            factory->getSlice(AcGePoint3d(start.x, start.y, 0.0), AcGeVector3d::kZAxis, solid, 0, rest);
            // The slice may leave no solid, and the upper cut below needs one.
            if (!solid) continue;
        }
        // With h = 3000, a beam whose MostHighBG is 3200 is cut at 3000, except on the top floor,
        // where it may rise above h.
        if (high > h && !top) {
            changed = 1;
            if (low > h || box.minPoint().z > h) {
                delete solid;
                solid = nullptr;
                continue;
            }
            factory->getSlice(AcGePoint3d(start.x, start.y, h), -AcGeVector3d::kZAxis, solid, 0, rest);
        }
    }
    return changed;
}

// Collects the beams of four types whose first path segment runs parallel to that of the entity.
// Only the first segment is compared, so later bends in a path have no effect.
int CCalAlgMethodGirder::GetParallelGirders(CCalEntity* entity, std::vector<CCalEntity*>& out)
{
    CGeBorder own;
    if (!entity || !sfgirderdispatch::FirstSegment(entity->GetPropW(), own)) return 0;
    for (int type : {101, 102, 105, 106}) CCalEntitesManager::Instance()->GetCalEntitys(entity, type, out);
    for (std::size_t i = 0; i < out.size();) {
        CGeBorder other;
        // One entry that is null or has no usable path ends the search with 0 and leaves the list
        // partly filtered, so it should be used only after a result of 1.
        if (!out[i] || !sfgirderdispatch::FirstSegment(out[i]->GetPropW(), other)) return 0;
        if (other.IsParallelTo(own))
            ++i;
        else
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));  // the next entry moves into i
    }
    return 1;
}

int CCalAlgMethodGirder::GetFloorElevation(CCalEntity* entity, double& elevation)
{
    // Set first so that a null entity gives 0 instead of the caller's old value.
    elevation = 0.0;
    if (!entity) return 0;
    return CProjectFloorOpr::GetFloorLDMBG(entity->GetFloorID(), elevation) ? 1 : 0;
}
