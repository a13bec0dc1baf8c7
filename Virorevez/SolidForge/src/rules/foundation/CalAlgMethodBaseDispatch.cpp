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

constexpr int kRaft = 507;

}  // namespace foundationdispatch

// Component types that share a construction share an entry, and the rule number is passed on
// unchanged for that entry to sort. An unlisted type returns 0, whereas a rule that DoCal_TTJ does
// not know returns 1, so the two cases stay apart for the caller.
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
        return DoCal_Pit(entity, item, ruleId);
    case 511:
        return DoCal_STJSJ(entity, item, ruleId);
    default:
        return 0;
    }
}

int CCalAlgMethodBase::DoCal_TTJ(CCalEntity* entity, CCalItem* item, int ruleId)
{
    CreateNewPathPolyLine(entity);
    // Integer division gives the rule group: 1017 falls in 1, 2028 in 2 and 3044 in 3.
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

// Tries the deductions from the most specific to the most general, and the first route that claims
// the rule ends the search. Moving a route changes which one answers: 3095 leaves before the chain
// for footings and rafts, but only after it for strips and type 512.
int CCalAlgMethodBase::DoCal_Deductions(CCalEntity* entity, CCalItem* item, int ruleId)
{
    namespace fd = foundationdispatch;
    const int type = entity->GetComType();
    const bool strip = type == 501 || type == 502;
    const bool footing = type == 503 || type == 504 || type == 509;
    const bool raft = type == fd::kRaft;

    // The routes before the chain: the same-type deductions of footings and
    // rafts and their own brick mould; the raft's type-508 foundations.
    if (footing) {
        if (sfbag::IsOneOf(ruleId, {3044, 3055, 3091})) return DoCal_AlgRuleSubtract_DLJ_ZXJ(entity, item);
        if (ruleId == 3095) return DoCal_AlgRuleSubtract_ZTM(entity, item, ruleId);
    }
    if (raft) {
        if (ruleId == 3095) return DoCal_AlgRuleSubtract_ZTM(entity, item, ruleId);
        if (sfbag::IsOneOf(ruleId, {3043, 3054, 3090})) return AlgRuleSubtract_MTJ_ZXJ(entity, item);
        // Its values stay for the chain or the fallback to add to.
        AlgRuleSubtract_MTJ_Type508(entity, item, ruleId);
    }
    // The tests short-circuit, so a deduction that reports nonzero keeps the later ones from
    // running at all.
    if (DoCal_AlgRuleSubtract_SpecSolidDC(entity, item, ruleId) || DoCal_AlgRuleSubtract_SpecWTF(entity, item, ruleId) ||
        DoCal_AlgRuleSubtract_SpecYTDH(entity, item, ruleId) || AlgRuleSubtract_SolidZTM(entity, item, ruleId))
        return 1;
    // The routes after the chain: the own brick mould (3095) and the
    // same-type deduction (3001) of strips and piers.
    if (strip || type == 512) {
        if (ruleId == 3095) return DoCal_AlgRuleSubtract_ZTM(entity, item, ruleId);
        if (ruleId == 3001)
            return strip ? DoCal_AlgRuleSubtract_TTJ_ZXJ(entity, item) : DoCal_AlgRuleSubtract_DLJ_ZXJ(entity, item);
    }
    return DeductOwnType(entity, item, ruleId);
}

int CCalAlgMethodBase::DeductOwnType(CCalEntity* entity, CCalItem* item, int ruleId)
{
    const bool raft = entity->GetComType() == foundationdispatch::kRaft;
    // A raft's type is looked up by its component id; the others use the type held by the entity
    // itself.
    const int type = raft ? CSLComponentManager::Instance()->GetComType(entity->GetComID()) : entity->GetComType();
    double volume = 0.0, area = 0.0;
    // Rule 3001 skips the common deduction, so volume and area stay 0: a raft then keeps the
    // values it had, and any other type has its values set to 0.
    if (ruleId > 3001 && !CCalAlg_Common::AlgRuleSubtract_Common_OOwn(entity, item->GetCalSolidSlots(), type, ruleId,
                                                                      volume, area, 0.01))
        return 0;
    // A raft adds to what AlgRuleSubtract_MTJ_Type508 left behind: 2.0 already there and 0.5 found
    // here give 2.5. Plain setting would lose the first part.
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

// The order of the item's rules decides, because the walk stops at the first 1026 or 1027. The
// list 1040, 1026 gives first 0 and second 1; 1040, 1027 gives 1 and 1; 1026, 1040 gives 1 and 0,
// since 1040 is never reached.
int CCalAlgMethodBase::GetRule1027Flags(CCalEntity* entity, CCalItem* item, int& first, int& second)
{
    first = second = 0;
    bool held = false;
    // The item counts as held when the entity has one with the same id, so it need not be the same
    // object.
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
    // Without a 1040 seen in time the first flag is set, which also covers a null argument and an
    // item the entity does not hold.
    if (second == 0) first = 1;
    return 1;
}
