// The common engine's deduction that keeps the own type, the cuts by sloped
// and spiral slabs, the unions by pairs and the subtraction of a set of
// cutters.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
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

#include "DeductSteps.h"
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

// The neighbours' solids a deduction under the rule takes, the entity's
// own never.
sfdeductsteps::Cuts RuleCuts(CCalEntity* entity, const std::vector<CCalEntity*>& neighbours, int ruleId)
{
    sfdeductsteps::Cuts cuts;
    const AcDbObjectId own = entity->GetAcdbID();
    for (CCalEntity* neighbour : neighbours) {
        if (neighbour->GetAcdbID() == own) continue;
        if (CModelView* view = neighbour->GetModelView()) cuts.Add(neighbour, DeductingSolids(neighbour, view, ruleId));
    }
    return cuts;
}

// Subtracts from the solid in its slot every cut that interferes with it, in
// one call of the solid service where it can, shows the neighbours deducted,
// gives a refused one an error line, and adds what went to the outputs.
void DeductNeighbours(CCalEntity* entity, const sfdeductsteps::Cuts& cuts, int ruleId, double tol,
                      AcDbEntity*& solid, double v0, double a0, double& volume, double& area)
{
    const std::vector<int> done = sfdeductsteps::SubtractInterfering(solid, cuts.solids, tol);
    for (size_t k = 0; k < done.size(); ++k) {
        if (done[k] == 1)
            sfdeductsteps::MarkShown(cuts.owners[k], cuts.solids[k]);
        else if (done[k] < 0)
            sfdeductsteps::ReportRefused(entity, ruleId, cuts.owners[k]);
    }
    double v1 = 0.0, a1 = 0.0;
    CEntityFactory::Instance()->getMassProp(solid, v1, a1);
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

// An operand the solid service is done with, freed as it frees a consumed
// one: an entity resident in a drawing is left to its database.
void Consume(AcDbEntity*& e)
{
    if (e && e->objectId().isNull()) {
        delete e;
        e = nullptr;
    }
}

// Whether the bodies are all solids or all sheets (empty ones aside): one
// boolean of them all then gives what booleans of them two at a time give,
// whereas a solid and a sheet make a body holding both, unfused.
bool OneKind(std::vector<AcDbEntity*>::const_iterator begin, std::vector<AcDbEntity*>::const_iterator end)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    bool solid = false, sheet = false;
    for (auto it = begin; it != end; ++it) {
        double v = 0.0, a = 0.0;
        if (!*it || !factory->getMassProp(*it, v, a)) continue;
        if (v != 0.0)
            solid = true;
        else if (a != 0.0)
            sheet = true;
    }
    return !(solid && sheet);
}

// Unites the slots [begin, end) into the first as passes by pairs over them
// would, leaving the others null: in one call of the solid service when the
// first holds a body to unite into and the run is of one kind, else, and when
// that call fails, by pairs (a failed union throws).
void UniteRun(std::vector<AcDbEntity*>& slots, size_t begin, size_t end)
{
    if (end - begin < 2) return;
    const auto first = slots.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = slots.begin() + static_cast<std::ptrdiff_t>(end);
    // A null first takes over the object of the first solid by pairs, which
    // one call cannot.
    if (end - begin > 2 && slots[begin] && OneKind(first, last)) {
        std::vector<AcDbEntity*> rest(first + 1, last);
        // The others kept until the union holds, so that a failed call leaves
        // them for the union by pairs.
        if (CEntityFactory::Instance()->booleanOperMany(CEntityFactory::kUnion, slots[begin], rest, 1, kTol)) {
            for (auto it = first + 1; it != last; ++it) Consume(*it);
            return;
        }
    }
    std::vector<size_t> live(end - begin);
    for (size_t i = 0; i < live.size(); ++i) live[i] = begin + i;
    while (live.size() > 1) UnitePairs(slots, live);
}

// Subtracts the cutters from the solid in one call of the solid service
// where the cutters are of one kind, else, and when that call fails, one by
// one (a failed subtraction throws); keep 0 consumes the cutters.
void CutByAll(AcDbEntity*& solid, std::vector<AcDbEntity*>& cutters, int keep)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    if (cutters.size() > 1 && OneKind(cutters.begin(), cutters.end()) &&
        factory->booleanOperMany(CEntityFactory::kSubtract, solid, cutters, 1, kTol)) {
        if (keep == 0)
            for (AcDbEntity*& cutter : cutters) Consume(cutter);
        return;
    }
    for (AcDbEntity*& cutter : cutters)
        if (!factory->booleanOper(CEntityFactory::kSubtract, solid, cutter, keep, kTol)) ThrowBoolFailed();
}

// How far apart two extents must lie for their solids to count as apart:
// well past the fuzzy value and the tolerances the modeller leaves on its
// results.
constexpr double kApart = 10 * kTol;

bool ExtentsMeet(const AcDbExtents& a, const AcDbExtents& b)
{
    const AcGePoint3d &p = a.minPoint(), &q = a.maxPoint(), &r = b.minPoint(), &s = b.maxPoint();
    return p.x - kApart <= s.x && r.x <= q.x + kApart && p.y - kApart <= s.y && r.y <= q.y + kApart &&
           p.z - kApart <= s.z && r.z <= q.z + kApart;
}

// Cutters that are solids lying apart from each other, kept as copies (a
// copy shares its solid's shape) with their extents. Their union is then
// only the solids side by side, and a cut by it is the cut by the members
// whose extents meet the solid's: the others are too far to touch it.
class ApartCutters {
public:
    // None unless there are two cutters or more, each a solid, all apart.
    explicit ApartCutters(const std::vector<AcDbEntity*>& cutters)
    {
        if (cutters.size() < 2) return;
        CEntityFactory* factory = CEntityFactory::Instance();
        for (AcDbEntity* c : cutters) {
            double v = 0.0, a = 0.0;
            AcDbExtents box;
            if (!c || !factory->getMassProp(c, v, a) || !(v > 0.0) || !factory->GetExtents(c, box)) return;
            m_boxes.push_back(box);
        }
        // A sweep along x: each is compared with those whose x range reaches its own.
        std::vector<size_t> order(m_boxes.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t i, size_t j) { return m_boxes[i].minPoint().x < m_boxes[j].minPoint().x; });
        std::vector<size_t> open;
        for (size_t i : order) {
            std::erase_if(open, [&](size_t j) { return m_boxes[j].maxPoint().x + kApart < m_boxes[i].minPoint().x; });
            if (std::any_of(open.begin(), open.end(), [&](size_t j) { return ExtentsMeet(m_boxes[i], m_boxes[j]); })) {
                m_boxes.clear();
                return;
            }
            open.push_back(i);
        }
        for (AcDbEntity* c : cutters) m_copies.push_back(factory->clone(c));
        if (std::find(m_copies.begin(), m_copies.end(), nullptr) != m_copies.end()) Free();
    }
    ~ApartCutters() { Free(); }
    ApartCutters(const ApartCutters&) = delete;
    ApartCutters& operator=(const ApartCutters&) = delete;

    // Cuts the solid by the members that meet it, as the cut by their union
    // would, the members kept; false, the solid unchanged, when there are
    // no members or the solid service refuses. With no member near, one far
    // member is cut all the same: the solid comes back tidied as a cut by
    // the union leaves it.
    bool CutFrom(AcDbEntity*& solid) const
    {
        CEntityFactory* factory = CEntityFactory::Instance();
        AcDbExtents box;
        if (m_copies.empty() || !solid || !factory->GetExtents(solid, box)) return false;
        std::vector<AcDbEntity*> near;
        for (size_t i = 0; i < m_copies.size(); ++i)
            if (ExtentsMeet(box, m_boxes[i])) near.push_back(m_copies[i]);
        if (near.empty()) near.push_back(m_copies.front());
        if (near.size() == 1) return factory->booleanOper(CEntityFactory::kSubtract, solid, near.front(), 1, kTol) != 0;
        return factory->booleanOperMany(CEntityFactory::kSubtract, solid, near, 1, kTol) != 0;
    }

private:
    void Free()
    {
        for (AcDbEntity*& c : m_copies) delete c;
        m_copies.clear();
    }
    std::vector<AcDbExtents> m_boxes;
    std::vector<AcDbEntity*> m_copies;
};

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
    std::optional<sfdeductsteps::Cuts> cuts;
    for (AcDbEntity*& solid : solids) {
        double v0 = 0.0, a0 = 0.0;
        factory->getMassProp(solid, v0, a0);
        if (a0 < sfunion::kTiny) continue;
        if (!cuts) cuts = sfunion::RuleCuts(entity, neighbours, ruleId);
        sfunion::DeductNeighbours(entity, *cuts, ruleId, tol, solid, v0, a0, volume, area);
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
    sfunion::DeductNeighbours(entity, sfunion::RuleCuts(entity, neighbours, ruleId), ruleId, sfunion::kTol, solid, v0,
                              a0, volume, area);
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
    // After n passes by pairs each live slot holds the union of a run of 2^n
    // slots, the run starting at it; each run is united at once.
    size_t run = 1;
    for (int passes = passLimit - 1; passes > 0 && run < solids.size(); --passes) run *= 2;
    std::vector<AcDbEntity*> united;
    united.reserve((solids.size() + run - 1) / run);
    for (size_t begin = 0; begin < solids.size(); begin += run)
        sfunion::UniteRun(solids, begin, std::min(begin + run, solids.size()));
    for (size_t begin = 0; begin < solids.size(); begin += run) united.push_back(solids[begin]);
    solids.swap(united);
    return 1;
}

int CCalAlg_Common::UnitEntity(std::vector<AcDbEntity*>& solids, AcDbEntity*& result)
{
    CTiming timing("CCalAlg_Common::UnitEntity", true, "UnitEntity", false);
    if (solids.empty()) return 0;
    sfunion::UniteRun(solids, 0, solids.size());
    result = solids.front();
    solids.front() = nullptr;
    return 1;
}

int CCalAlg_Common::SubtractSolids(std::vector<AcDbEntity*>& solids, std::vector<AcDbEntity*>& cutters)
{
    const sfunion::ApartCutters apart(solids.empty() ? std::vector<AcDbEntity*>{} : cutters);
    UnitEntity(cutters, 6);
    for (size_t i = 0; i < solids.size(); ++i) {
        const int keep = i + 1 < solids.size() ? 1 : 0;
        if (!apart.CutFrom(solids[i])) {
            sfunion::CutByAll(solids[i], cutters, keep);
        } else if (keep == 0) {
            for (AcDbEntity*& cutter : cutters) sfunion::Consume(cutter);
        }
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
