// The dispatch of the foundation rules by component type, the shape every
// kind's entry shares (base rules, additions, deductions in a fixed order)
// and the own-type fallback deduction.
#include <vector>

#include "ConvKit/Timing.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "ProjectDb/CSLComponentManager.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"

#include "EntityModeBag.h"

namespace foundationdispatch {

using sfbag::IsOneOf;

constexpr int kRaft = 507;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// The members of the neighbour chain, in the order they are tried: the
// neighbours' cushions, excavations, original-soil tamping and brick moulds.
enum class ChainMember { Cushion, Excavation, Tamping, BrickMould };
constexpr ChainMember kChain[] = {ChainMember::Cushion, ChainMember::Excavation, ChainMember::Tamping,
                                  ChainMember::BrickMould};

// Whether the member's gate takes the item and key.
bool Gate(ChainMember member, int itemId, int key)
{
    switch (member) {
    case ChainMember::Cushion: {
        if (!(InRange(key, 3043, 3049) || IsOneOf(key, {3103, 3112, 3113, 3123, 3132}))) return false;
        const bool cushionItem = IsOneOf(itemId, {50103, 50104, 50202, 50203, 50303, 50304, 50403, 50404, 50703,
                                                  50704, 50903, 50904, 51105, 51106, 51206, 51207});
        const bool mouldItem = key == 3123 && IsOneOf(itemId, {50107, 50307, 50407, 50907, 51104});
        return cushionItem || mouldItem;
    }
    case ChainMember::Excavation:
        return InRange(key, 3054, 3061) || InRange(key, 3114, 3117) || key == 3133;
    case ChainMember::Tamping:
        return IsOneOf(key, {3090, 3091, 3093, 3094});
    case ChainMember::BrickMould:
        return (key == 3045 || InRange(key, 3124, 3130) || key == 3134) &&
               IsOneOf(itemId, {50107, 50307, 50407, 50703, 50704, 50708, 50907, 51205});
    }
    return false;
}

// A member claims the pair when its gate takes it and the rule table
// describes the key for the entity's type; none of them is built yet, so a
// claimed pair is not measured (the run says so) rather than falling back
// to a deduction of other neighbours.
bool ChainClaims(CCalEntity* entity, CCalItem* item, int key)
{
    const int itemId = item->GetCalItemID();
    for (ChainMember member : kChain) {
        if (!Gate(member, itemId, key)) continue;
        std::vector<int> types;
        if (CRuleDesc_Manager::Instance()->GetCalRule_ComType(entity->GetComType(), key, types)) return true;
    }
    return false;
}

// Whether the raft has a related foundation of type 508, which its own
// deduction of those foundations (not built yet) would cut.
bool RaftHas508(CCalEntity* raft)
{
    std::vector<CCalEntity*> found;
    CCalEntitesManager::Instance()->GetCalEntitys(raft, 508, found);
    return !found.empty();
}

}  // namespace foundationdispatch

int CCalAlgMethodBase::DoCal(CCalEntity* entity, CCalItem* item, int ruleId)
{
    CTiming timing("CCalAlgMethodBase::DoCal", "CreateEntity");
    if (!entity || !item) return 0;
    switch (entity->GetComType()) {
    case 501:
    case 502:
        return DoCal_TTJ(entity, item, ruleId);
    case 503:
    case 504:
    case 509:
        return DoCal_DLJ(entity, item, ruleId);
    case 505:
        return DoCal_Parm505(entity, item, ruleId);
    case 506:
        return DoCal_PileEntry(entity, item, ruleId);
    case 507:
        return DoCal_MTJ(entity, item, ruleId);
    case 508:
        return DoCal_Parm508(entity, item, ruleId);
    case 512:
        return DoCal_ZD(entity, item, ruleId);
    case 510:
    case 511:
        // Pits and sump wells measure with their own members, which are not
        // here yet.
        return CCalMethod::DoCal(entity, item, ruleId);
    default:
        return 0;
    }
}

int CCalAlgMethodBase::DoCal_TTJ(CCalEntity* entity, CCalItem* item, int ruleId)
{
    CreateNewPathPolyLine(entity);
    switch (ruleId / 1000) {
    case 1:
        return DoCal_TTJ_BaseItem(entity, item, ruleId);
    case 2:
        if (ruleId == 2020) return DoCal_AlgRuleAdd_TTJ_MoBan(entity, item, ruleId);
        if (ruleId == 2021) return DoCal_AlgRuleAdd_TTJ_DCMoBan(entity, item, ruleId);
        if (ruleId == 2028) return DoCal_AlgRuleAdd_TTJ_ZTM(entity, item, ruleId);
        return 1;
    case 3:
        return DoCal_Deductions(entity, item, ruleId);
    default:
        return 1;
    }
}

int CCalAlgMethodBase::DoCal_Deductions(CCalEntity* entity, CCalItem* item, int ruleId)
{
    namespace fd = foundationdispatch;
    const int type = entity->GetComType();
    const bool strip = type == 501 || type == 502;
    const bool footing = type == 503 || type == 504 || type == 509;
    const bool raft = type == fd::kRaft;

    // The routes before the chain: the same-type deductions of footings and
    // rafts and their own brick mould (members not built yet).
    if (footing && (sfbag::IsOneOf(ruleId, {3044, 3055, 3091, 3095}))) return CCalMethod::DoCal(entity, item, ruleId);
    if (raft) {
        if (sfbag::IsOneOf(ruleId, {3095, 3043, 3054, 3090})) return CCalMethod::DoCal(entity, item, ruleId);
        if (fd::RaftHas508(entity)) return CCalMethod::DoCal(entity, item, ruleId);
    }
    if (fd::ChainClaims(entity, item, ruleId)) return CCalMethod::DoCal(entity, item, ruleId);
    // The routes after the chain: the own brick mould (3095) and the
    // same-type deduction (3001) of strips and piers.
    if ((strip || type == 512) && (ruleId == 3095 || ruleId == 3001)) return CCalMethod::DoCal(entity, item, ruleId);
    return DeductOwnType(entity, item, ruleId);
}

int CCalAlgMethodBase::DeductOwnType(CCalEntity* entity, CCalItem* item, int ruleId)
{
    const bool raft = entity->GetComType() == foundationdispatch::kRaft;
    const int type = raft ? CSLComponentManager::Instance()->GetComType(entity->GetComID()) : entity->GetComType();
    double volume = 0.0, area = 0.0;
    if (ruleId > 3001 && !CCalAlg_Common::AlgRuleSubtract_Common_OOwn(entity, item->GetCalSolidSlots(), type, ruleId,
                                                                      volume, area, 0.01))
        return 0;
    if (raft) {
        SetVolume(GetVolume() + volume);
        SetArea(GetArea() + area);
    } else {
        SetVolume(volume);
        SetArea(area);
    }
    return 1;
}

int CCalAlgMethodBase::CheckRule1026(CCalEntity*, CCalItem* item) { return sfbag::DigsCushion(item); }

int CCalAlgMethodBase::GetRule1027Flags(CCalEntity* entity, CCalItem* item, int& first, int& second)
{
    first = second = 0;
    bool held = false;
    if (entity && item)
        for (CCalItem* own : *entity->GetCalItems())
            if (own && own->GetCalItemID() == item->GetCalItemID()) held = true;
    if (held) {
        for (int i = 0; i < item->GetCalAlgRuleCount(); ++i) {
            CCalAlgRule* rule = nullptr;
            int id = 0;
            item->GetCalAlgRule(rule, id, i);
            if (id == 1027) {
                first = 1;
                break;
            }
            if (id == 1026) break;
            if (id == 1040) second = 1;
        }
    }
    if (second == 0) first = 1;
    return 1;
}
