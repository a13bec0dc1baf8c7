// The common engine's deduction that keeps the own type, the cuts by sloped
// and spiral slabs, the unions by pairs and the subtraction of a set of
// cutters.
#include <memory>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBoard.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"

namespace sfunion {

const char* const kBoolFailed = "BOOL操作失败，导致实体被清空。";
constexpr double kTol = 0.01;
constexpr double kTiny = 0.0001;
constexpr int kSlabType = 401;
constexpr int kDrainType = 808;

[[noreturn]] void ThrowBoolFailed() { throw CPropException(kBoolFailed, 0); }

// The related entities of every listed type, in list order.
std::vector<CCalEntity*> Neighbours(CCalEntity* entity, const std::vector<int>& types)
{
    std::vector<CCalEntity*> out;
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    for (int type : types) {
        std::unique_ptr<std::vector<CCalEntity*>> related(store->GetCalEntitys(entity, type));
        for (CCalEntity* e : *related)
            if (e) out.push_back(e);
    }
    return out;
}

// The solids a neighbour deducts under the rule: the column deduction solid
// for the column rules, the drain body of a drain, else its view's solids.
std::vector<AcDbEntity*> DeductingSolids(CCalEntity* neighbour, CModelView* view, int ruleId)
{
    AcDbEntity* only = nullptr;
    if ((ruleId >= 3014 && ruleId <= 3017) || ruleId == 3087) {
        auto* pole = dynamic_cast<CModelViewPole*>(view);
        only = pole ? pole->GetPoleSubtractSolid() : nullptr;
    } else if (neighbour->GetComType() == kDrainType) {
        auto* drain = dynamic_cast<CModelViewDrain*>(view);
        only = drain ? drain->GetDrainBodySolid() : nullptr;
    } else {
        return view->GetSolidEntity();
    }
    return only ? std::vector<AcDbEntity*>{only} : std::vector<AcDbEntity*>{};
}

// Deducts the neighbours (never the entity itself) from the solid in its
// slot and adds what went to the outputs.
void DeductNeighbours(CCalEntity* entity, const std::vector<CCalEntity*>& neighbours, int ruleId, double tol,
                      AcDbEntity*& solid, double v0, double a0, double& volume, double& area)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    const AcDbObjectId own = entity->GetAcdbID();
    for (CCalEntity* neighbour : neighbours) {
        if (neighbour->GetAcdbID() == own) continue;
        CModelView* view = neighbour->GetModelView();
        if (!view) continue;
        for (AcDbEntity* other : DeductingSolids(neighbour, view, ruleId)) {
            if (!other) continue;
            if (factory->checkInterference_booleanOper(CEntityFactory::kSubtract, solid, other, 1, tol)) {
                view->SetModelViewShowMode(1);
                other->setVisibility(AcDb::kVisible, true);
            }
        }
    }
    double v1 = 0.0, a1 = 0.0;
    factory->getMassProp(solid, v1, a1);
    volume += v0 - v1;
    area += a0 - a1;
}

// The rule's types (the own type stays) and the neighbours of those types;
// false when the rule is not described or there is no entity.
bool RuleNeighbours(CCalEntity* entity, int comType, int ruleId, std::vector<CCalEntity*>& neighbours)
{
    std::vector<int> types;
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(comType, ruleId, types)) return false;
    if (!entity) return false;
    neighbours = Neighbours(entity, types);
    return true;
}

// One pass of the unions by pairs over the live slots: the second of each
// pair is united into the first and its slot left null by the union; the
// firsts, and a last unpaired slot, stay live.
void UnitePairs(std::vector<AcDbEntity*>& slots, std::vector<size_t>& live)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    std::vector<size_t> next;
    next.reserve((live.size() + 1) / 2);
    for (size_t i = 0; i < live.size(); i += 2) {
        if (i + 1 < live.size() &&
            !factory->booleanOper(CEntityFactory::kUnion, slots[live[i]], slots[live[i + 1]], 0, kTol))
            ThrowBoolFailed();
        next.push_back(live[i]);
    }
    live.swap(next);
}

std::vector<size_t> AllSlots(const std::vector<AcDbEntity*>& slots)
{
    std::vector<size_t> live(slots.size());
    for (size_t i = 0; i < live.size(); ++i) live[i] = i;
    return live;
}

struct SlabCut {
    const char* attribute;
    int kind;
    const char* top;
    const char* bottom;
    AcDbEntity* (CModelViewBoard::*prism)(double, double, int);
};

const SlabCut kSlopeCut{"与斜现浇板相交时计算部位", 1, "MostHighBG", "MostLowBG",
                        &CModelViewBoard::GetPrismCutByTopFace};
const SlabCut kSpiralCut{"与螺旋板相交时计算部位", 4, "TOPBG", "DOWNBG", &CModelViewBoard::GetPrismCutBySpiralBoard};

// Subtracts from the solid the part of each neighbouring slab of the kind
// that lies on the side the item's attribute asks for.
int CutBySlabs(const SlabCut& cut, CCalEntity* entity, AcDbEntity*& solid, CCalItem* item, CComProp* prop)
{
    const CPropVariant* choice = sfbag::ItemValue(item, cut.attribute);
    if (!choice) return 0;
    const std::string text = choice->GetAsString();
    int side = 0;
    if (text == "1")
        side = 1;
    else if (text != "2")
        return 0;

    const double ownTop = sfbag::Number(prop, "MostHighBG");
    const double ownBottom = sfbag::Number(prop, "MostLowBG");
    if (!entity) return 1;
    CEntityFactory* factory = CEntityFactory::Instance();
    for (CCalEntity* slab : Neighbours(entity, {kSlabType})) {
        auto* view = dynamic_cast<CModelViewBoard*>(slab->GetModelView());
        if (!view) continue;
        const CPropVariant* kind = sfbag::Value(slab->GetPropW(), "BANTYPE");
        if (!kind || kind->GetAsInteger() != cut.kind) continue;
        const double slabTop = sfbag::Number(slab->GetPropW(), cut.top);
        const double slabBottom = sfbag::Number(slab->GetPropW(), cut.bottom);
        const double low = ownBottom < slabBottom ? ownBottom : slabBottom;
        const double high = slabTop > ownTop ? slabTop : ownTop;
        AcDbEntity* prism = (view->*cut.prism)(low, high, side);
        if (!prism) continue;
        if (!factory->booleanOper(CEntityFactory::kSubtract, solid, prism, 0, kTol)) ThrowBoolFailed();
    }
    return 1;
}

}  // namespace sfunion

int CCalAlg_Common::AlgRuleSubtract_Common_OOwn(CCalEntity* entity, std::vector<AcDbEntity*>& solids, int comType,
                                                int ruleId, double& volume, double& area, double tol)
{
    CTiming timing("CCalAlg_Common::AlgRuleSubtract_Common_OOwn", true, "CommonFuntion", false);
    std::vector<CCalEntity*> neighbours;
    if (!sfunion::RuleNeighbours(entity, comType, ruleId, neighbours)) return 0;
    CEntityFactory* factory = CEntityFactory::Instance();
    for (AcDbEntity*& solid : solids) {
        double v0 = 0.0, a0 = 0.0;
        factory->getMassProp(solid, v0, a0);
        if (a0 < sfunion::kTiny) continue;
        sfunion::DeductNeighbours(entity, neighbours, ruleId, tol, solid, v0, a0, volume, area);
    }
    return 1;
}

int CCalAlg_Common::AlgRuleSubtract_Common_OOwn(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId,
                                                double& volume, double& area)
{
    CTiming timing("CCalAlg_Common::AlgRuleSubtract_Common_OOwn", true, "CommonFuntion", false);
    std::vector<CCalEntity*> neighbours;
    if (!sfunion::RuleNeighbours(entity, comType, ruleId, neighbours)) return 0;
    double v0 = 0.0, a0 = 0.0;
    CEntityFactory::Instance()->getMassProp(solid, v0, a0);
    if (v0 < sfunion::kTiny) return 1;
    sfunion::DeductNeighbours(entity, neighbours, ruleId, sfunion::kTol, solid, v0, a0, volume, area);
    return 1;
}

// The same as the overload that takes the entity first: a type the run has
// no list of has no neighbours either way.
int CCalAlg_Common::ModelViewSubtract_Common(AcDbEntity*& solid, std::vector<int>& types, CCalEntity* entity)
{
    return ModelViewSubtract_Common(entity, solid, types);
}

int CCalAlg_Common::CheckInterference_SameComType(CCalEntity* entity, AcDbEntity* solid, int comType)
{
    CTiming timing("CCalAlg_Common::CheckInterference_SameComType", true, "CommonFuntion", false);
    if (!solid || !entity) return 0;
    CEntityFactory* factory = CEntityFactory::Instance();
    const AcDbObjectId own = entity->GetAcdbID();
    for (CCalEntity* neighbour : sfunion::Neighbours(entity, {comType})) {
        CModelView* view = neighbour->GetModelView();
        if (neighbour->GetAcdbID() == own || !view) continue;
        for (AcDbEntity* other : view->GetSolidEntity())
            if (factory->checkInterference(solid, other, sfunion::kTol)) return 1;
    }
    return 0;
}

int CCalAlg_Common::CutBySlopeBoard(CCalEntity* entity, AcDbEntity*& solid, CCalItem* item, CComProp* prop)
{
    return sfunion::CutBySlabs(sfunion::kSlopeCut, entity, solid, item, prop);
}

int CCalAlg_Common::CutBySpiralBoard(CCalEntity* entity, AcDbEntity*& solid, CCalItem* item, CComProp* prop)
{
    return sfunion::CutBySlabs(sfunion::kSpiralCut, entity, solid, item, prop);
}

int CCalAlg_Common::UnitEntity(std::vector<AcDbEntity*>& solids, int passLimit)
{
    CTiming timing("CCalAlg_Common::UnitEntity Num", true, "UnitEntity", false);
    std::vector<size_t> live = sfunion::AllSlots(solids);
    for (int passes = passLimit - 1; passes > 0 && live.size() > 1; --passes) sfunion::UnitePairs(solids, live);
    std::vector<AcDbEntity*> united;
    united.reserve(live.size());
    for (size_t slot : live) united.push_back(solids[slot]);
    solids.swap(united);
    return 1;
}

int CCalAlg_Common::UnitEntity(std::vector<AcDbEntity*>& solids, AcDbEntity*& result)
{
    CTiming timing("CCalAlg_Common::UnitEntity", true, "UnitEntity", false);
    if (solids.empty()) return 0;
    std::vector<size_t> live = sfunion::AllSlots(solids);
    while (live.size() > 1) sfunion::UnitePairs(solids, live);
    result = solids[live.front()];
    solids[live.front()] = nullptr;
    return 1;
}

int CCalAlg_Common::SubtractSolids(std::vector<AcDbEntity*>& solids, std::vector<AcDbEntity*>& cutters)
{
    UnitEntity(cutters, 6);
    CEntityFactory* factory = CEntityFactory::Instance();
    for (size_t i = 0; i < solids.size(); ++i) {
        const int keep = i + 1 < solids.size() ? 1 : 0;
        for (AcDbEntity*& cutter : cutters)
            if (!factory->booleanOper(CEntityFactory::kSubtract, solids[i], cutter, keep, sfunion::kTol))
                sfunion::ThrowBoolFailed();
    }
    return 1;
}

double CCalAlg_Common::ConvertUnit(double value, const std::string& unit)
{
    if (unit == "m3") return value / 1e9;
    if (unit == "m2") return value / 1e6;
    if (unit == "m") return value / 1e3;
    return value;
}
