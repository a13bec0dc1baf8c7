// The finish deductions of the neighbours the rule table names and of the
// stairs standing on the finish.
#include <memory>
#include <string>
#include <vector>

#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/ModelViewDoor.h"
#include "SolidForge/ModelViewOutWin.h"

#include "FinishBySteps.h"
#include "FinishSteps.h"

// Gathers the related entities of the given types and, for rule 3015 alone, drops those that
// KeptForDeduction turns down. AlgRuleSubtract_ByRule takes an empty list to mean there is nothing
// to deduct.
std::vector<CCalEntity*> sffinishby::RuleNeighbours(CCalEntity* entity, const std::vector<int>& types, int ruleId)
{
    std::vector<CCalEntity*> out;
    for (CCalEntity* nb : sfdeductsteps::Related(entity, types))
        if (ruleId != 3015 || sfdeductsteps::KeptForDeduction(entity, nb, ruleId)) out.push_back(nb);
    return out;
}

// Chooses by rule what a neighbour cuts with: DeductedSolids for 3015, at most one opening for the
// door and window rules, the view's own solids otherwise. An empty list means the neighbour cuts
// nothing.
std::vector<AcDbEntity*> sffinishby::DeductionSolids(CCalEntity* nb, int ruleId)
{
    CModelView* view = nb->GetModelView();
    if (!view) return {};
    if (ruleId == 3015) return sfdeductsteps::DeductedSolids(view, ruleId);
    if (ruleId == 3037 || ruleId == 3038 || ruleId == 3040 || ruleId == 3079) {
        // A door or window gives its opening solid, a bay window its hole.
        AcDbEntity* opening = nullptr;
        if (auto* door = dynamic_cast<CModelViewDoor*>(view))
            opening = door->GetOpeningSolid(nb->GetComID());
        else if (auto* bay = dynamic_cast<CModelViewOutWin*>(view))
            opening = bay->GetHoleSolid();
        if (!opening) return {};
        return {opening};
    }
    return view->GetSolidEntity();
}

// Measures the solids once before and once after all the cuts, so material two neighbours share
// counts once: two that each take 10 and overlap by 4 add 16 to the volume, not 20. The totals are
// added to, not overwritten. It returns 0 only when RuleTypes fails; without neighbours it returns
// 1 and leaves the totals alone.
int CCalAlgMethodDecorate::AlgRuleSubtract_ByRule(CCalEntity* entity, std::vector<AcDbEntity*>& solids, int comType,
                                                  int ruleId, const std::string&, double& volume, double& area,
                                                  double&)
{
    using namespace sffinish;
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(comType, ruleId, true, types)) return 0;
    const std::vector<CCalEntity*> neighbours = sffinishby::RuleNeighbours(entity, types, ruleId);
    if (neighbours.empty()) return 1;
    const Mass before = Measure(solids);
    for (AcDbEntity*& solid : solids) {
        for (CCalEntity* nb : neighbours) {
            for (AcDbEntity* cut : sffinishby::DeductionSolids(nb, ruleId)) {
                if (!solid) break;
                // The call works on a copy of the pointer, so "cut" still names the neighbour's
                // solid for MarkShown whatever happens to the argument.
                AcDbEntity* kept = cut;
                if (Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, solid, kept, 1, kTol))
                    sfdeductsteps::MarkShown(nb, cut);
            }
        }
    }
    const Mass after = Measure(solids);
    volume += before.volume - after.volume;
    area += before.area - after.area;
    return 1;
}

// Works out only the height and leaves the cutting and the totals to CutStairFootprints. A floor
// at elevation 100 with a thickness of 50 gives 150.03 for unit m3 and 100.03 otherwise; types
// other than floor and ceiling keep 0.
int CCalAlgMethodDecorate::SubtractStairs(CCalEntity* entity, CCalItem* item, std::vector<AcDbEntity*>& solids,
                                          CComProp* props, int ruleId, const std::string& unit, double& volume,
                                          double& area)
{
    using namespace sffinish;
    // The height the footprint reaches from its plane: the finish surface.
    double h = 0.0;
    double elevation = 0.0;
    const bool hasElevation = viewbag::Real(props, "d_dBgForNoXie", elevation);
    switch (entity->GetComType()) {
    case kFloorType: {
        if (hasElevation) h = elevation + 0.03;
        double thickness = 0.0;
        if (unit == "m3" && ItemNumber(item, "厚度(mm)", thickness)) h += thickness;
        break;
    }
    case kCeilingType:
        if (sfbag::Integer(props, "b_Type") != 0)
            h = sfbag::Point(props, "Pt_BotMost").z;
        else if (hasElevation)
            h = elevation + 0.03;
        break;
    default:
        break;
    }
    return CutStairFootprints(entity, solids, ruleId, h, volume, area);
}
