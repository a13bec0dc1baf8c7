// Union formulas of united walls, and two helpers of the wall rules that
// look at neighbours: window sills taken out of a solid, and the joint count
// where two walls meet.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/ModelViewDoor.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "RuleErrorLine.h"

namespace wallunions {

constexpr int kMeshRule = 1050;
constexpr double kPointTolerance = 2.0;

bool IsOneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// A size attribute of the item in millimetres, or the fallback when missing.
double ItemSize(CCalItem* item, const char* name, double fallback)
{
    // A missing attribute gives the fallback, but a value that is present and does not start with
    // a number gives 0, because strtod finds nothing to convert.
    CPropVariant* v = nullptr;
    if (!item || !item->GetAccesProp()->GetValue(name, v) || !v) return fallback;
    return std::strtod(v->GetAsString().c_str(), nullptr);
}

std::string Metres(double mm) { return qncommon::SimpleStr(mm / 1000.0, 3); }

// The number of walls meeting at an end as the bag counts them; 2 when absent.
int EndCount(CComProp* prop, const char* key)
{
    // The default of 2 matters to CheckZxJointCount: it lies above that method's limit of 1, so a
    // wall without a recorded count is not turned down for it.
    int count = 2;
    if (prop) VF::GetValueFromVariants(*prop->GetProps(), key, count);
    return count;
}

}  // namespace wallunions

// Writes the formula text for a united result from the totals already held by the rule object, so
// volume, area and length must be set before the call. The totals themselves are not changed. The
// item id picks the shape of the formula and the unit picks its factors. Factors that are not
// stored as attributes are worked back from the totals.
int CCalAlgMethodWall::ReSumUnionResult(CCalEntity* entity, CCalItem* item, int ruleId,
                                        std::vector<CCalEntity*>& members, std::vector<CCalItem*>& memberItems)
{
    using namespace wallunions;
    // Ids from 2000 up are left wholly to the base class.
    if (ruleId >= 2000) return CCalAlgRule::ReSumUnionResult(entity, item, ruleId, members, memberItems);
    // These cases count as handled: 1 is returned and the formula stays as it was.
    if (ruleId == kMeshRule || members.empty() || !item) return 1;

    // The first member's width stands for the whole union and stays 0 when it has none.
    double width = 0.0;
    CPropVariant* v = nullptr;
    if (members.front() && members.front()->GetPropW() && members.front()->GetPropW()->GetPropW("Width", v) && v)
        width = std::strtod(v->GetAsString().c_str(), nullptr);
    const std::string& unit = item->GetUnit();
    const int itemId = item->GetCalItemID();
    const double volume = GetVolume(), area = GetArea(), length = GetLength();
    // Guards the branches that divide by the length; without a positive length they leave the
    // formula alone.
    const bool hasLength = qncommon::CompareDbl(length, 0) == 1;

    if (IsOneOf(itemId, {30202, 30302, 30802, 30203, 30303, 30803})) {
        // An area of 24000000 and a length of 3000 give 24000000 / 4 / 3000 = 2000, so the factors
        // are 2, 2 and 3, and their product is half the area in square metres.
        if (hasLength) SetCalFormula("2*" + Metres(area / 4 / length) + "*" + Metres(length));
    } else if (IsOneOf(itemId, {30205, 30305, 30403, 30503, 30805})) {
        // An attached wall without its own thickness takes the wall's width; a missing height
        // shows as 0. Nothing is divided here, so no length check is needed.
        const double thick = ItemSize(item, "附墙厚度(mm)", width);
        const double height = ItemSize(item, "附墙高度(mm)", 0.0);
        if (unit == "m2")
            SetCalFormula(Metres(height) + "*" + Metres(length));
        else
            SetCalFormula("(" + Metres(thick) + "*" + Metres(height) + ")*" + Metres(length));
    } else if (IsOneOf(itemId, {30206, 30306, 30404, 30504, 30806})) {
        const double copingWidth = ItemSize(item, "压顶断面宽度(mm)", 0.0);
        const double copingThick = ItemSize(item, "压顶断面厚度(mm)", 0.0);
        // As for one wall: a coping measured by length shows its length, one
        // measured by area its width and length.
        if (unit == "m")
            SetCalFormula(Metres(length));
        else if (unit == "m2")
            SetCalFormula(Metres(copingWidth) + "*" + Metres(length));
        else
            SetCalFormula("(" + Metres(copingWidth) + "*" + Metres(copingThick) + ")*" + Metres(length));
    } else if (hasLength) {
        if (unit == "m2") {
            // Halving the area leaves one side's height: 30000000 / 5000 / 2 = 3000, shown as 3 by
            // 5.
            SetCalFormula(Metres(area / length / 2) + "*" + Metres(length));
        } else if (qncommon::CompareDbl(width, 0) == 0) {
            // A first member without a width gives no factors to show.
            sferrline::Report(members.front(), item, ruleId, sferrline::kNoWidth);
        } else {
            // The height is worked back from the volume: 3000000000 with length 5000 and width 200
            // gives 3000, so the factors are 0.2, 3 and 5. The branch above keeps a zero width out
            // of this division.
            SetCalFormula("(" + Metres(width) + "*" + Metres(volume / length / width) + ")*" + Metres(length));
        }
    }
    return 1;
}

// Adds what the solid loses to the running volume and area, so the caller must set both
// beforehand. Returns 0 only when the rule's types cannot be read; having no neighbours is a
// success with nothing added.
int CCalAlgMethodWall::SubtractSillSolids(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                          double& volume, double& area)
{
    std::vector<int> types;
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(comType, ruleId, types)) return 0;
    // The entity's own type is dropped so that its like are not gathered as neighbours.
    if (auto own = std::find(types.begin(), types.end(), comType); own != types.end()) types.erase(own);

    std::vector<CCalEntity*> related;
    for (int type : types) CCalEntitesManager::Instance()->GetCalEntitys(entity, type, related);
    if (related.empty()) return 1;

    CEntityFactory* factory = CEntityFactory::Instance();
    double volumeBefore = 0.0, areaBefore = 0.0;
    // Measured before the loop, since the cuts change the solid in place. The area difference can
    // be negative, as a cut may expose new faces.
    factory->getMassProp(solid, volumeBefore, areaBefore);
    for (CCalEntity* neighbour : related) {
        AcDbEntity* sill = CModelViewDoor::GetSillSolid(neighbour);
        if (!sill || !solid) continue;
        // Only a neighbour whose sill gives the result 1 is shown in the view.
        if (factory->checkInterference_booleanOper(1, solid, sill, 1, 0.01) == 1) {
            CModelView* view = neighbour->GetModelView();
            view->SetModelViewShowMode(1);
            view->ShowModelViewEntity();
        }
    }
    double volumeAfter = 0.0, areaAfter = 0.0;
    factory->getMassProp(solid, volumeAfter, areaAfter);
    volume += volumeBefore - volumeAfter;
    area += areaBefore - areaAfter;
    return 1;
}

// Returns 0 when an end of the first wall that touches an end of the second has a recorded count
// of 1 or less, otherwise 1. Missing walls, walls of different types and walls that do not touch
// also give 1.
int CCalAlgMethodWall::CheckZxJointCount(CCalEntity* first, CCalEntity* second)
{
    using namespace wallunions;
    if (!first || !second || first->GetComType() != second->GetComType()) return 1;
    CComProp* prop = first->GetPropW();
    CComProp* other = second->GetPropW();
    auto point = [](CComProp* p, const char* key) {
        AcGePoint3d pt;
        if (p) VF::GetValueFromVariants(*p->GetProps(), key, pt);
        return pt;
    };
    const AcGePoint3d s1 = point(prop, "Pt_StartPtOfZx"), e1 = point(prop, "Pt_EndPtOfZx");
    const AcGePoint3d s2 = point(other, "Pt_StartPtOfZx"), e2 = point(other, "Pt_EndPtOfZx");
    auto meets = [&](const AcGePoint3d& p) {
        return p.distanceTo(s2) <= kPointTolerance || p.distanceTo(e2) <= kPointTolerance;
    };
    // 1 stands for the start, 2 for the end and 3 for both. With only the end touching, k is 2 and
    // just the end count decides: 1 returns 0, 2 returns 1. With both touching, one low count is
    // enough.
    const int k = (meets(s1) ? 1 : 0) + (meets(e1) ? 2 : 0);
    const int startCount = EndCount(prop, "n_InStartCount");
    const int endCount = EndCount(prop, "n_InEndCount");
    if ((k == 1 && startCount <= 1) || (k == 2 && endCount <= 1) || (k == 3 && (startCount <= 1 || endCount <= 1)))
        return 0;
    return 1;
}
