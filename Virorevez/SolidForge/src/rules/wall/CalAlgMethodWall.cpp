/*
 * Runs one numbered calculation rule on a wall's item and records the resulting volume, area or
 * length on the method object. DoCal strips the offset from the rule number and either measures a
 * body, adds a quantity or deducts from the item's solids. Neighbouring common deductions are
 * computed in one call: the first reports its share at once, the rest wait in per-thread state
 * until the engine reaches them. That state depends on the rules arriving in the item's own order
 * with the solids unchanged; otherwise it is dropped and the rule is computed afresh.
 */
#include "SolidForge/CalAlgMethodWall.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

#include "DeductSteps.h"
#include "EntityModeBag.h"

namespace sfwalldispatch {

// Shared by the common deductions and the interference test that decides whether an opening
// pierces the wall.
constexpr double kTol = 0.01;
constexpr int kOpeningType = 607;
constexpr int kExtraHeightItem = 30203;

// The deductions that work on each of the item's solids in turn.
constexpr int kPerSolidDeductions[] = {3002, 3003, 3004, 3005, 3006, 3007, 3010, 3011, 3012, 3013, 3014,
                                       3015, 3018, 3019, 3020, 3021, 3022, 3033, 3034, 3037, 3038, 3039,
                                       3040, 3041, 3043, 3044, 3046, 3047, 3049, 3079, 3084, 3085, 3088,
                                       3092, 3097, 3099, 3101, 3107, 3112, 3113, 3136};

// Expects the number without its offset: 3002 is found, 13002 is not.
bool IsPerSolidDeduction(int rule)
{
    return std::find(std::begin(kPerSolidDeductions), std::end(kPerSolidDeductions), rule) !=
           std::end(kPerSolidDeductions);
}

// These items are totalled by length and turned into area with the mesh width, so they stay out of
// the volume and area route.
bool IsMeshItem(int itemId) { return itemId == 30405 || itemId == 30505 || itemId == 30602; }

// Whether the rule (without its offset) deducts from the item through the
// common deduction of each of its solids: DoCal's route, and which rules
// after it may be cut in the same call.
bool TakesCommonDeduction(CCalItem* item, int rule)
{
    return IsPerSolidDeduction(rule) && !IsMeshItem(item->GetCalItemID()) && item->GetUnit() != "m2";
}

// The shares of what one deduction of several rules at once took, kept for
// the item's later rules of it: each is taken when the engine runs that rule
// next on the item, its solids as the deduction left them. Any other run
// forgets them.
struct LaterShares {
    // Both pointers serve for identity comparison only; nothing here owns or dereferences them.
    CCalEntity* entity = nullptr;
    CCalItem* item = nullptr;
    std::vector<AcDbEntity*> slots;
    // Full rule numbers, offset included, parallel to volumes and areas. Entry 0 is the rule that
    // did the cutting.
    std::vector<int> rules;
    std::vector<double> volumes, areas;
    std::size_t next = 0;
};
// One pending set per thread, so items calculated on different threads do not disturb each other's
// shares.
thread_local LaterShares t_later;

bool TakeLaterShare(CCalEntity* entity, CCalItem* item, int ruleId, double& volume, double& area)
{
    LaterShares& later = t_later;
    // The bounds test comes first because the empty state has no rules to index. Comparing the
    // slots pointer by pointer catches a solid replaced or added since the shared deduction.
    const bool due = later.next < later.rules.size() && later.entity == entity && later.item == item &&
                     later.rules[later.next] == ruleId && later.slots == item->GetCalSolidSlots();
    if (!due) {
        later = LaterShares();
        return false;
    }
    volume = later.volumes[later.next];
    area = later.areas[later.next];
    // Dropping the state after the last share keeps old entity and item pointers from matching a
    // later calculation.
    if (++later.next == later.rules.size()) later = LaterShares();
    return true;
}

// The rule (as the engine numbers it) and the item's rules right after it
// that the engine runs through the wall's common deduction too, each once.
std::vector<int> CommonDeductionRun(CCalItem* item, int ruleId)
{
    // Filled in step, so one index serves both the rule object and its number.
    std::vector<CCalAlgRule*> rules;
    std::vector<int> ids;
    for (int i = 0; i < item->GetCalAlgRuleCount(); ++i) {
        CCalAlgRule* rule = nullptr;
        int id = 0;
        item->GetCalAlgRule(rule, id, i);
        rules.push_back(rule);
        ids.push_back(id);
    }
    // A rule listed twice adds up its results, taken in turn: the place the
    // engine runs it from is not known.
    if (std::count(ids.begin(), ids.end(), ruleId) != 1) return {};
    // With ids 13002, 13003, 13072 and a start at 13002, the run is {13002, 13003}: 3072 is no
    // per-solid deduction and ends it. A rule of another class or a repeated id ends it too, since
    // only an unbroken stretch keeps the engine's order.
    std::vector<int> run = {ruleId};
    for (auto i = std::find(ids.begin(), ids.end(), ruleId) - ids.begin() + 1; i < std::ssize(ids); ++i) {
        if (!dynamic_cast<CCalAlgMethodWall*>(rules[i]) || !TakesCommonDeduction(item, ids[i] % 10000) ||
            std::count(ids.begin(), ids.end(), ids[i]) != 1)
            break;
        run.push_back(ids[i]);
    }
    return run;
}

// Gives 0 for an item without rules, which matches none of the numbers DoCal compares it with.
int FirstRule(CCalItem* item)
{
    if (item->GetCalAlgRuleCount() == 0) return 0;
    CCalAlgRule* rule = nullptr;
    int id = 0;
    item->GetCalAlgRule(rule, id, 0);
    return id % 10000;
}

}  // namespace sfwalldispatch

CCalAlgMethodWall::CCalAlgMethodWall() = default;

int CCalAlgMethodWall::DoCal(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfwalldispatch;
    CTiming timing("CCalAlgMethodWall::DoCal", "CreateEntity");
    if (!entity || !item) return 0;
    double taken = 0.0, takenArea = 0.0;
    // Must precede the dispatch: the solids already carry this rule's cut, and a run that does not
    // match has to clear the pending shares.
    if (TakeLaterShare(entity, item, ruleId, taken, takenArea)) {
        SetDeducted(item, taken, takenArea);
        return 1;
    }
    const int comType = entity->GetComType();
    CComProp* prop = entity->GetPropW();
    // 23002 and 3002 both dispatch as 3002; ruleId itself is kept for matching the item's rule
    // list.
    const int rule = ruleId % 10000;

    switch (rule) {
    case 1001:
    case 1002:
    case 1003:
    case 1005:
    case 1006:
        return AlgRuleBody(entity, prop, item, FloorOf(entity));
    case 2001:
    case 2002:
    case 2003:
    case 2024:
    case 2026:
    case 2027:
        return AddByRule(entity, prop, item, comType, rule);
    case 2004:
        return AddOpeningLinings(entity);
    case 2020:
        CalEndBxMoBan(entity, item, prop);
        return 1;
    case 3001: {
        // Only the centre-line and face items settle overlaps between walls.
        const int first = FirstRule(item);
        if (first == 1002 || first == 1003 || first == 1005) return AlgRuleSubtract_ZXJ(entity, item);
        return 1;
    }
    case 3030:
    case 3081:
        return AlgRuleSubtract_BothSides(entity, prop, item, comType, rule);
    case 3072:
    case 3073:
        return AlgRuleSubtract_Parallel(entity, item, rule, prop, comType);
    case 3082:
        return AlgRuleSubtract_CutAtBx(entity, prop, item, comType);
    case 1050:
        return CreateTSWEnt(entity, prop, item);
    default:
        break;
    }
    if (TakesCommonDeduction(item, rule)) {
        // A zero means no shared run was possible, and the rule is then deducted alone below.
        if (DeductRunAtOnce(entity, item, comType, ruleId)) return 1;
        return DeductEachSolid(item, [&](AcDbEntity*& solid, double& volume, double& area) {
            return CCalAlg_Common::AlgRuleSubtract_Common(entity, solid, comType, rule, kTol, volume, area);
        });
    }
    if (!IsPerSolidDeduction(rule)) return 0;
    if (IsMeshItem(item->GetCalItemID())) {
        const double width = sfbag::ItemNumber(item, "钢丝网片宽度(mm)");
        return DeductMeshSolids(item, [&](AcDbEntity*& solid, int index, double& length) {
            return AlgRuleSubtract_TSW(entity, prop, solid, comType, rule, width, index, length);
        });
    }
    // What is left: faces' items, measured in m2.
    return DeductEachSolid(item, [&](AcDbEntity*& solid, double& volume, double& area) {
        return AlgRuleSubtract_Area(entity, solid, prop, comType, rule, volume, area);
    });
}

// Returns 0 when fewer than two rules can be joined or the shared deduction fails. The caller then
// falls back to the single rule.
int CCalAlgMethodWall::DeductRunAtOnce(CCalEntity* entity, CCalItem* item, int comType, int ruleId)
{
    using namespace sfwalldispatch;
    const std::vector<int> run = CommonDeductionRun(item, ruleId);
    if (run.size() < 2) return 0;
    std::vector<int> rules;
    for (int id : run) rules.push_back(id % 10000);
    std::vector<double> volumes, areas;
    if (!CCalAlg_Common::AlgRulesSubtract_Common(entity, item->GetCalSolidSlots(), comType, rules, kTol, volumes,
                                                 areas))
        return 0;
    SetDeducted(item, volumes[0], areas[0]);
    LaterShares& later = t_later;
    // The slots are copied after the cut, so the next rule is compared with the solids as they now
    // stand. Starting at 1 skips the share just reported: for {3002, 3003, 3005}, 3003 takes
    // volumes[1].
    later = LaterShares{entity, item, item->GetCalSolidSlots(), run, volumes, areas, 1};
    return 1;
}

void CCalAlgMethodWall::SetDeducted(CCalItem* item, double volume, double area)
{
    SetVolume(volume);
    SetArea(area);
    // Copings measured in m are built 100 wide, and two such faces give 200 of area per unit of
    // length: an area of 600000 yields 3000.
    if (item->GetUnit() == "m") SetLength(area / 200.0);
}

// The step gets each slot by reference, so a solid it replaces stays in the item. The same totals
// pass through all steps and are recorded only if none fails; an item without solids records zeros
// and succeeds.
int CCalAlgMethodWall::DeductEachSolid(CCalItem* item, const SolidDeduction& step)
{
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : slots) {
        if (!step(solid, volume, area)) return 0;
    }
    SetDeducted(item, volume, area);
    return 1;
}

int CCalAlgMethodWall::DeductMeshSolids(CCalItem* item, const MeshDeduction& step)
{
    const double width = sfbag::ItemNumber(item, "钢丝网片宽度(mm)");
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    double length = 0.0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!step(slots[i], static_cast<int>(i), length)) return 0;
    }
    SetLength(length);
    // Both sides of the mesh count: length 2000 at width 300 gives 1200000.
    SetArea(length * width * 2.0);
    return 1;
}

// Answers 1 only for the extra-height item when the wall's higher end does not rise above the
// threshold; AddByRule then adds nothing.
int CCalAlgMethodWall::EndsBelowThreshold(CCalItem* item, CComProp* prop, int floorId)
{
    if (!item || item->GetCalItemID() != sfwalldispatch::kExtraHeightItem) return 0;
    const double bottom = sfbag::ItemNumber(item, "底层底标高(mm)");
    const double start = sfbag::ItemNumber(item, "超高模板起算高度(mm)");
    const double top = std::max(sfbag::Number(prop, "d_BgOfStartPt"), sfbag::Number(prop, "d_BgOfEndPt"));
    // On floor 1 the start height counts from the bottom level: bottom -100 and start 3600 give
    // 3500. A top of exactly 3500 still counts as below, as in AlgRuleBody.
    const double threshold = floorId == 1 ? bottom + start : start;
    return threshold >= top ? 1 : 0;
}

int CCalAlgMethodWall::FloorOf(CCalEntity* entity)
{
    int floor = 0;
    // An unknown floor becomes 0, so threshold calculations treat it like any floor other than 1.
    if (!entity || !CSLComponentManager::Instance()->GetFloorId(entity->GetComID(), floor)) return 0;
    return floor;
}

int CCalAlgMethodWall::AddByRule(CCalEntity* entity, CComProp* prop, CCalItem* item, int comType, int rule)
{
    if (EndsBelowThreshold(item, prop, FloorOf(entity))) return 0;
    AcDbEntity* wall = sfdeductsteps::WallSolid(entity);
    if (!wall) return 0;
    // The engine may replace or empty the copy; the guard frees whatever is
    // left, also when a failed boolean throws.
    sfdeductsteps::OwnedSolid copy{CEntityFactory::Instance()->clone(wall)};
    if (!copy.body) return 0;
    double volume = 0.0, area = 0.0;
    const int ok = CCalAlg_Common::AlgRuleADD_Common(entity, copy.body, comType, rule, volume, area);
    if (!ok) return 0;
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodWall::AddOpeningLinings(CCalEntity* entity)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* wall = sfdeductsteps::WallSolid(entity);
    // The returned list is freed here; the openings in it are not.
    std::unique_ptr<std::vector<CCalEntity*>> openings(
        CCalEntitesManager::Instance()->GetCalEntitys(entity, sfwalldispatch::kOpeningType));
    double volume = 0.0, area = 0.0;
    if (wall && openings) {
        for (CCalEntity* opening : *openings) {
            CModelView* view = opening ? opening->GetModelView() : nullptr;
            if (!view) continue;
            const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
            // One touching solid is enough, so an opening with several solids contributes its
            // lining once.
            const bool pierces = std::any_of(solids.begin(), solids.end(), [&](const AcDbEntity* s) {
                return s && factory->checkInterference(s, wall, sfwalldispatch::kTol);
            });
            if (!pierces) continue;
            // Each lining exists only to be measured and is freed at the end of its pass.
            std::unique_ptr<AcDbEntity> lining(GetOpeningRevealSolid(opening, opening->GetComID()));
            if (!lining) continue;
            double v = 0.0, a = 0.0;
            factory->getMassProp(lining.get(), v, a);
            volume += v;
            area += a;
        }
    }
    // Without a wall solid or a piercing opening, zeros are recorded and the rule still succeeds.
    SetVolume(volume);
    SetArea(area);
    return 1;
}
