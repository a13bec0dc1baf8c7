/*
 * Sends a slab's rule number to the calculation it belongs to: building the body, collecting
 * opening pieces, or deducting from solids. Deductions walk the solids the item already holds, so
 * the rule that builds the body has to run first for them to find anything to cut. The stair
 * cut-outs are done here too, and the top level they need also sets the sweep height of the
 * openings.
 */
#include "SolidForge/CalAlgMethodBoard.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

#include "BoardRuleSteps.h"
#include "EntityModeBag.h"

namespace sfboardrule {

constexpr int kStairType = 403;

// The deductions whose neighbour types the rule table names.
constexpr int kTableDeductions[] = {3003, 3004, 3005, 3006, 3007, 3011, 3013, 3014, 3015, 3018, 3019, 3020,
                                    3021, 3033, 3034, 3087, 3088, 3092, 3096, 3098, 3099, 3101, 3107, 3109,
                                    3113};

bool IsDeduction(int rule)
{
    // These four have branches of their own in CalDeduction; the numbers in the table go to the
    // common subtraction there.
    if (rule == 3001 || rule == 3035 || rule == 3036 || rule == 3083) return true;
    return std::find(std::begin(kTableDeductions), std::end(kTableDeductions), rule) != std::end(kTableDeductions);
}

// The plan area above which a stair is cut out under the rule; 0 for a rule
// that cuts no stairs.
double StairAreaBound(int ruleId)
{
    // Bounds are in mm², so this one is 0.3 m².
    if (ruleId == 3035) return 300000.0;
    if (ruleId == 3083) return 1000000.0;
    return 0.0;
}

}  // namespace sfboardrule

CCalAlgMethodBoard::CCalAlgMethodBoard() = default;

int CCalAlgMethodBoard::DoCal(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfboardrule;
    CTiming timing("CCalAlgMethodBoard::DoCal", "CreateEntity");
    if (!entity || !item) return 0;
    CComProp* prop = entity->GetPropW();
    const int comType = entity->GetComType();
    const std::string unit = item->GetUnit();
    // Digits above the fourth are dropped: 13035 and 3035 both give 3035, and the methods below
    // receive the short number.
    const int rule = ruleId % 10000;

    if (rule >= 1033 && rule <= 1036) return CalBoardSolid(entity, item, rule, prop, comType, unit);
    if (rule == 2005 || rule == 2025) {
        // The second item of a type-402 slab has no opening pieces.
        if (comType == 402 && item->GetCalItemID() % 10 == 2) return 1;
        return CalOpeningAddition(entity, item, rule, prop);
    }
    if (IsDeduction(rule)) return CalDeduction(entity, item, rule, prop, comType);
    return 0;
}

double CCalAlgMethodBoard::TopElevation(CComProp* prop)
{
    using sfbag::Number;
    using sfbag::Point;
    switch (sfbag::Integer(prop, "BANTYPE")) {
    case 0:
    case 4:
        return Number(prop, "TOPBG");
    case 1:
        return Point(prop, "PTTOPMOST").z;
    case 2:
        return Point(prop, "GBAN_PTBEGIN").z + Number(prop, "GBAN_GG");
    case 3:
        return Point(prop, "PTINSERT").z + Number(prop, "GG");
    case 6:
        // The highest of the four levels counts: 3000, 3000, 3200 and 3100 give 3200.
        return std::max({Number(prop, "BG1"), Number(prop, "BG2"), Number(prop, "BG3"), Number(prop, "BG4")});
    default:
        return 0.0;
    }
}

// CalDeduction calls this once per solid and passes running totals, so the losses are added, not
// assigned. Having nothing to cut still returns 1, because a 0 would end the caller's walk before
// it sets its values.
int CCalAlgMethodBoard::SubtractStairs(CCalEntity* entity, AcDbEntity*& solid, CComProp* prop, int ruleId,
                                       double& volume, double& area)
{
    using namespace sfboardrule;
    using namespace sfboardsteps;
    const double top = TopElevation(prop);
    const double thickness = sfbag::Number(prop, "Width");
    if (!entity) return 1;
    std::unique_ptr<std::vector<CCalEntity*>> stairs(
        CCalEntitesManager::Instance()->GetCalEntitys(entity, kStairType));
    if (!stairs || stairs->empty()) return 1;

    const Mass before = Measure(solid);
    const double bound = StairAreaBound(ruleId);
    for (CCalEntity* stair : *stairs) {
        AcDbPolyline* outline = stair ? stair->GetBoundPoly() : nullptr;
        const double plan = OutlineArea(outline);
        // A stair of exactly 300000 stays uncut under 3035, since the bound must be exceeded.
        if (bound <= 0.0 || !Exceeds(plan, bound)) continue;
        // A top of 3000 and a thickness of 120 sweep 3120, one thickness past the top for an
        // outline at level 0.
        AcDbEntity* prism = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, top + thickness));
        if (!prism) continue;
        Subtract(solid, prism, 0);
    }
    // Measuring once after the loop counts the overlap of two stairs a single time.
    const Mass after = Measure(solid);
    volume += before.volume - after.volume;
    area += before.area - after.area;
    return 1;
}
