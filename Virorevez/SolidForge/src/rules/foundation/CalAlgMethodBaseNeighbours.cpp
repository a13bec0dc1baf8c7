// The neighbour chain of foundations: the neighbours' bodies and cushions,
// excavations, bodies and original-soil tamping, and brick moulds, of the
// types the rule table names for the entity's type and key, cut out of the
// item's solids without a give-way decision; and the own brick mould.
#include <memory>
#include <vector>

#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidForge/ModelViewSTJSJ.h"

#include "EntityModeBag.h"
#include "FoundationDeduct.h"

namespace foundneighbours {

using sfbag::IsOneOf;

enum class Member { Cushion, Excavation, Tamping, BrickMould };

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool IsCushionItem(int id)
{
    return IsOneOf(id, {50103, 50104, 50202, 50203, 50303, 50304, 50403, 50404, 50703, 50704, 50903, 50904, 51105,
                        51106, 51206, 51207});
}

// Key 3123 on a brick-mould item: only other types' cushions are cut.
bool IsMouldMode(int id, int key) { return key == 3123 && IsOneOf(id, {50107, 50307, 50407, 50907, 51104}); }

bool Gate(Member member, int id, int key)
{
    switch (member) {
    case Member::Cushion:
        return (InRange(key, 3043, 3049) || IsOneOf(key, {3103, 3112, 3113, 3123, 3132})) &&
               (IsCushionItem(id) || IsMouldMode(id, key));
    case Member::Excavation:
        return InRange(key, 3054, 3061) || InRange(key, 3114, 3117) || key == 3133;
    case Member::Tamping:
        return IsOneOf(key, {3090, 3091, 3093, 3094});
    case Member::BrickMould:
        return (key == 3045 || InRange(key, 3124, 3130) || key == 3134) &&
               IsOneOf(id, {50107, 50307, 50407, 50703, 50704, 50708, 50907, 51205});
    }
    return false;
}

const char* TimingName(Member member)
{
    switch (member) {
    case Member::Cushion: return "CCalAlgMethodBase::DoCal_AlgRuleSubtract_SpecSolidDC";
    case Member::Excavation: return "CCalAlgMethodBase::DoCal_AlgRuleSubtract_SpecWTF";
    case Member::Tamping: return "CCalAlgMethodBase::DoCal_AlgRuleSubtract_SpecYTDH";
    case Member::BrickMould: return "CCalAlgMethodBase::AlgRuleSubtract_SolidZTM";
    }
    return "";
}

bool IsStrip(int t) { return t == 501 || t == 502; }
bool IsFooting(int t) { return t == 503 || t == 504 || t == 509; }
bool IsEarthBeam(int t) { return t == 104 || t == 107 || t == 113; }

// The neighbour's part the member cuts besides its body (none: empty).
std::vector<AcDbEntity*> Part(CCalAlgMethodBase& rule, Member member, CCalEntity* entity, CCalItem* item,
                              CCalEntity* nb)
{
    const int t = nb->GetComType();
    CModelView* view = nb->GetModelView();
    if (auto* v = dynamic_cast<CModelViewBase*>(view)) {
        const bool widened = rule.IsNotRule1102(entity, item) != 0;
        switch (member) {
        case Member::Cushion:
            if (IsStrip(t)) return {widened ? v->GetTTJ_DCModelView(entity, item, nb) : v->GetTTJ_DCNoKZModelView(nb)};
            if (IsFooting(t)) return {widened ? v->GetDLJ_DCModelView(entity, nb) : v->GetDLJ_DCNoKZModelView(entity, nb)};
            if (t == 507) return {widened ? v->GetMTJ_DCModelView(entity, nb) : v->GetMTJ_DCNoKZModelView(nb)};
            if (t == 512) return {v->GetZD_DCModelView(entity, nb)};
            return {};
        case Member::Excavation:
            if (IsStrip(t)) return {v->GetTTJ_NormalWTFModelView(entity, item, nb)};
            if (IsFooting(t)) return {v->GetDLJ_NormalWTFModelView(entity, item, nb)};
            if (t == 507) return {v->GetMTJ_NormalWTFModelView(entity, item, nb)};
            if (t == 512) return {v->GetZD_WTFModelView(entity, item, nb)};
            return {};
        case Member::Tamping:
            if (IsStrip(t)) return {v->GetTTJ_YTDHModelView(entity, nb)};
            if (IsFooting(t)) return {v->GetDLJ_YTDHModelView(entity, nb)};
            if (t == 507) return {v->GetMTJ_YTDHModelView(entity, nb)};
            return {};
        case Member::BrickMould:
            if (IsStrip(t)) return {v->GetTTJ_ZTMModelView(entity, nb)};
            if (IsFooting(t)) return {v->GetDLJ_ZTMModelView(entity, nb)};
            if (t == 507) return {v->GetMTJ_ZTMModelView(entity, nb)};
            if (t == 512) return {v->GetZD_ZTMModelView(entity, nb)};
            return {};
        }
        return {};
    }
    if (auto* v = dynamic_cast<CModelViewGrider*>(view); v && IsEarthBeam(t)) {
        const bool widened = rule.IsNotRule1102(entity, item) != 0;
        switch (member) {
        case Member::Cushion: return {widened ? v->GetCushionSolid(entity, nb) : v->GetCushionSolidNoExtend(nb)};
        case Member::Excavation: return {v->GetNormalWTFModelView(entity, item, nb)};
        case Member::Tamping: return {v->GetTampingSolid(entity, nb)};
        case Member::BrickMould: return {v->GetBrickMouldSolid(entity, nb)};
        }
        return {};
    }
    if (auto* v = dynamic_cast<CModelViewSTJSJ*>(view); v && t == 511) {
        if (member == Member::Cushion) return {v->GetBottomCushionSolid(nb), v->GetSideCushionSolid(nb)};
        if (member == Member::Excavation) return {v->GetWTFSolid(nb)};
        if (member == Member::BrickMould) return {v->GetZTMSolid(nb)};
        return {};
    }
    if (auto* v = dynamic_cast<CModelViewDrain*>(view); v && t == 808 && member == Member::Excavation)
        return {v->GetWTFModelView(nb)};
    return {};
}

// The summed mass properties of the solids.
void Total(const std::vector<AcDbEntity*>& solids, double& volume, double& area)
{
    volume = area = 0.0;
    for (AcDbEntity* s : solids) {
        double v = 0.0, a = 0.0;
        sfdeductsteps::Measure(s, v, a);
        volume += v;
        area += a;
    }
}

// One member of the chain: 0 when its gate or the rule table refuses the
// pair, else 1 with what the item's solids lost.
int RunMember(CCalAlgMethodBase& rule, Member member, CCalEntity* entity, CCalItem* item, int key)
{
    const int id = item->GetCalItemID();
    if (!Gate(member, id, key)) return 0;
    CTiming timing(TimingName(member), "全局统计");
    const int own = entity->GetComType();
    std::vector<int> types;
    const bool dropOwn = member == Member::Excavation || member == Member::Tamping;
    if (!sfdeductsteps::RuleTypes(own, key, dropOwn, types)) return 0;
    std::vector<CCalEntity*> list = sfdeductsteps::Related(entity, types);
    if (member == Member::Excavation && IsOneOf(sffounddeduct::FirstRule(item), {1021, 1022, 1041, 1042}))
        CCalAlg_Common::FilterByGJRelation(entity, list);
    if (list.empty()) return 1;

    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    double v0 = 0.0, a0 = 0.0;
    Total(slots, v0, a0);
    const bool mouldMode = member == Member::Cushion && IsMouldMode(id, key);
    for (CCalEntity* nb : list) {
        CModelView* view = nb->GetModelView();
        if (!view) continue;
        if (member == Member::Excavation || member == Member::BrickMould) view->GetSolidEntity();
        const int t = nb->GetComType();
        std::vector<AcDbEntity*> cuts;
        if (member == Member::Tamping || (member == Member::Cushion && !mouldMode)) cuts = view->GetSolidEntity();
        const bool partTaken = member == Member::BrickMould ? t != own : member != Member::Cushion || t != own;
        if (partTaken)
            for (AcDbEntity* x : Part(rule, member, entity, item, nb)) cuts.push_back(x);
        for (AcDbEntity*& s : slots) sffounddeduct::CutNeighbour(s, cuts, entity, item, nb);
    }
    double v1 = 0.0, a1 = 0.0;
    Total(slots, v1, a1);
    rule.SetVolume(v0 - v1);
    rule.SetArea(a0 - a1);
    return 1;
}

}  // namespace foundneighbours

int CCalAlgMethodBase::DoCal_AlgRuleSubtract_SpecSolidDC(CCalEntity* entity, CCalItem* item, int ruleId)
{
    return foundneighbours::RunMember(*this, foundneighbours::Member::Cushion, entity, item, ruleId);
}

int CCalAlgMethodBase::DoCal_AlgRuleSubtract_SpecWTF(CCalEntity* entity, CCalItem* item, int ruleId)
{
    return foundneighbours::RunMember(*this, foundneighbours::Member::Excavation, entity, item, ruleId);
}

int CCalAlgMethodBase::DoCal_AlgRuleSubtract_SpecYTDH(CCalEntity* entity, CCalItem* item, int ruleId)
{
    return foundneighbours::RunMember(*this, foundneighbours::Member::Tamping, entity, item, ruleId);
}

int CCalAlgMethodBase::AlgRuleSubtract_SolidZTM(CCalEntity* entity, CCalItem* item, int ruleId)
{
    return foundneighbours::RunMember(*this, foundneighbours::Member::BrickMould, entity, item, ruleId);
}

int CCalAlgMethodBase::DoCal_AlgRuleSubtract_ZTM(CCalEntity* entity, CCalItem* item, int)
{
    using namespace foundneighbours;
    CTiming timing("CCalAlgMethodBase::DoCal_AlgRuleSubtract_ZTM", "CCalAlgMethodBase");
    double volume = 0.0, area = 0.0;
    CModelView* view = entity->GetModelView();
    auto* base = dynamic_cast<CModelViewBase*>(view);
    const int t = entity->GetComType();
    for (AcDbEntity*& s : item->GetCalSolidSlots()) {
        if (!s || !base) continue;
        view->GetSolidEntity();
        AcDbEntity* mould = nullptr;
        if (IsStrip(t)) mould = base->GetTTJ_ZTMModelView(nullptr, entity);
        else if (IsFooting(t)) mould = base->GetDLJ_ZTMModelView(nullptr, entity);
        else if (t == 507) mould = base->GetMTJ_ZTMModelView(nullptr, entity);
        if (!mould) continue;
        const sfdeductsteps::Loss loss(s);
        if (sffounddeduct::CutNeighbour(s, {mould}, entity, item, entity, 0.001)) loss.AddTo(s, volume, area);
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}
