// The foundation view's companion solids for the rules: each built on first
// request and kept under its own name in the cache of the current solid
// service mode (a failed build kept as null), with the excavation variants
// chosen by the asking item's first rule, and the excavations with shoring
// united once.
#include <string>
#include <utility>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"
#include "EarthworkParts.h"
#include "EntityModeBag.h"
#include "UnitedParts.h"

namespace viewcaches {

// The names of one companion in the mode-1 cache and in the other one.
struct Keys {
    // Chosen when CEntityFactory::GetMode() returns 1 at the time of the request.
    const char* mode1;
    // Chosen for any mode value other than 1, so two modes that are both not 1 share this entry.
    const char* other;
};

// Strip foundations (501, 502).
constexpr Keys kTTJ_DC{"m_TTJ_DCobjectID", "m_AmTTJ_DCobjectID"};
// The slab built with ext 0. It needs a name apart from kTTJ_DC, otherwise whichever form was
// asked for first would be handed out for both.
constexpr Keys kTTJ_NormalDC{"m_TTJ_NormalDCobjectID", "m_AmTTJ_NormalDCobjectID"};
constexpr Keys kTTJ_ZTM{"m_TTJ_ZTMobjectID", "m_AmTTJ_ZTMobjectID"};
constexpr Keys kTTJ_TFZH{"m_TTJ_TFZHobjectID", "m_AmTTJ_TFZHobjectID"};
// The ext 0 counterpart of kTTJ_TFZH, kept apart for the same reason as the two slab names.
constexpr Keys kTTJ_NormalTFZH{"m_TTJ_NormalTFZHobjectID", "m_AmTTJ_NormalTFZHobjectID"};
constexpr Keys kTTJ_YTDH{"m_TTJ_YTDHobjectID", "m_AmTTJ_YTDHobjectID"};
constexpr Keys kTTJ_DCNoKZ{"m_TTJ_DCNoKZobjectID", "m_AmTTJ_DCNoKZobjectID"};
constexpr Keys kTTJ_NormalSolid{"m_TTJ_NormalSolidobjectID", "m_AmTTJ_NormalSolidobjectID"};
// Both members hold the same text, so the mode does not change the name that is looked up; the
// same goes for the other pairs that repeat their m_Am name.
constexpr Keys kTTJ_WallSolid{"m_AmTTJ_WallSolidobjectID", "m_AmTTJ_WallSolidobjectID"};
constexpr Keys kTTJ_LiangSolid{"m_AmTTJ_LiangSolidobjectID", "m_AmTTJ_LiangSolidobjectID"};
// The excavation without the slab united to it, for a nonzero f; kTTJ_WTFSolid holds the union
// with the slab, for f equal to 0.
constexpr Keys kTTJ_WTFSolidDC{"m_TTJ_WTFSolidobjectID_DC", "m_AmTTJ_WTFSolidobjectID_DC"};
constexpr Keys kTTJ_WTFSolid{"m_TTJ_WTFSolidobjectID", "m_AmTTJ_WTFSolidobjectID"};
constexpr Keys kTTJ_WTFGC{"m_TTJ_WTFGCobjectID", "m_AmTTJ_WTFGCobjectID"};
// Pairs ending in _DC like this one hold the build for f == 1, and the plain name next to it holds
// the build for other values of f.
constexpr Keys kTTJ_WTFDCut{"m_TTJ_WTFobjectID_DC", "m_AmTTJ_WTFobjectID_DC"};
constexpr Keys kTTJ_WTF{"m_TTJ_WTFobjectID", "m_AmTTJ_WTFobjectID"};
constexpr Keys kTTJ_NormalWTFDCut{"m_TTJ_NormalWTFobjectID_DC", "m_AmTTJ_NormalWTFobjectID_DC"};
constexpr Keys kTTJ_NormalWTF{"m_AmTTJ_NormalWTFobjectID", "m_AmTTJ_NormalWTFobjectID"};
constexpr Keys kTTJ_WTFDC{"m_TTJ_WTFDCobjectID", "m_AmTTJ_WTFDCobjectID"};
// Isolated footings and the other section-based foundations.
constexpr Keys kDLJ_DC{"m_AmDLJ_DCobjectID", "m_AmDLJ_DCobjectID"};
constexpr Keys kDLJ_DCNoKZ{"m_DLJ_DCNoKZobjectID", "m_AmDLJ_DCNoKZobjectID"};
constexpr Keys kDLJ_ZTM{"m_DLJ_ZTMobjectID", "m_AmDLJ_ZTMobjectID"};
constexpr Keys kDLJ_TFZH{"m_DLJ_TFZHobjectID", "m_AmDLJ_TFZHobjectID"};
constexpr Keys kDLJ_YTDH{"m_AmDLJ_YTDHobjectID", "m_AmDLJ_YTDHobjectID"};
constexpr Keys kDLJ_WTFDCut{"m_DLJ_WTFobjectID_DC", "m_AmDLJ_WTFobjectID_DC"};
constexpr Keys kDLJ_WTF{"m_DLJ_WTFobjectID", "m_AmDLJ_WTFobjectID"};
constexpr Keys kDLJ_WTFDC{"m_DLJ_WTFDCobjectID", "m_AmDLJ_WTFDCobjectID"};
// Rafts (507).
constexpr Keys kMTJ_DC{"m_MTJ_DCobjectID", "m_AmMTJ_DCobjectID"};
constexpr Keys kMTJ_DCNoKZ{"m_MTJ_DCNoKZobjectID", "m_AmMTJ_DCNoKZobjectID"};
constexpr Keys kMTJ_ZTM{"m_MTJ_ZTMobjectID", "m_AmMTJ_ZTMobjectID"};
constexpr Keys kMTJ_TFZH{"m_MTJ_TFZHobjectID", "m_AmMTJ_TFZHobjectID"};
constexpr Keys kMTJ_YTDH{"m_AmMTJ_YTDHobjectID", "m_AmMTJ_YTDHobjectID"};
constexpr Keys kMTJ_WTF{"m_MTJ_WTFobjectID", "m_AmMTJ_WTFobjectID"};
constexpr Keys kMTJ_WTFDC{"m_MTJ_WTFDCobjectID", "m_AmMTJ_WTFDCobjectID"};
constexpr Keys kMTJ_MaxBox{"m_MTJ_MaxBoxobjectID", "m_AmMTJ_MaxBoxobjectID"};
// Sump wells and type-512 foundations.
constexpr Keys kJSJ_DC{"m_JSJ_DCobjectID", "m_AmJSJ_DCobjectID"};
constexpr Keys kZD_DC{"m_ZD_DCobjectID", "m_AmZD_DCobjectID"};
constexpr Keys kZD_WTF{"m_ZD_WTFobjectID", "m_AmZD_WTFobjectID"};
constexpr Keys kZD_ZTM{"m_ZD_ZTMobjectID", "m_AmZD_ZTMobjectID"};

// The current mode's entry of the companion, built on a miss and kept (a
// null build too); an exception of the build stores nothing.
template <class Build>
AcDbEntity* Kept(CModeSolidMap& cache, const Keys& keys, Build&& build)
{
    // The mode is read at each request, so after a mode switch the same getter looks under the
    // other name and builds again there if that entry is missing. The builder runs within this
    // call, which is why the getters may hand over lambdas that capture their parameters by
    // reference.
    return cache.GetOrBuildKeepNull(CEntityFactory::GetMode() == 1 ? keys.mode1 : keys.other,
                                    std::forward<Build>(build));
}

// The item's first rule id, 0 for none.
int FirstRule(CCalItem* item)
{
    // A result of 0 matches no case in the switches below, so an item without rules ends in their
    // default branch; where the id is just compared with 1024, it counts as a different rule.
    if (!item || item->GetCalAlgRuleCount() < 1) return 0;
    CCalAlgRule* rule = nullptr;
    int id = 0;
    // Index 0 is the one rule read. Further rules of the item have no influence on which solid is
    // chosen.
    item->GetCalAlgRule(rule, id, 0);
    return id;
}

// The union of the pieces that were built (null without any); a failed
// union throws.
AcDbEntity* United(std::initializer_list<AcDbEntity*> pieces)
{
    // The callers' braced lists build the pieces from left to right before anything is united. If
    // the union throws inside a builder, the exception passes through Kept, so no entry is stored
    // and the next request tries again.
    sfparts::UnitedParts parts;
    for (AcDbEntity* piece : pieces) parts.Add(piece);
    return parts.Unite();
}

// A null entity counts as not a strip, so a null requester follows the same path as one of another
// component type.
bool IsStrip(CCalEntity* e) { return e && (e->GetComType() == 501 || e->GetComType() == 502); }

// Returns null so that a switch can end with a plain return of this call. It runs outside Kept, so
// an unknown rule leaves no null entry behind, and the message is sent again on the next request.
AcDbEntity* NoRule(const char* getter, int rule)
{
    // The text joins the getter's name and the rule id, so a rule such as 1030 reaching the raft
    // getter shows as CModelViewBase::GetMTJ_NormalWTFModelView, the fixed text and then 1030.
    SL_UIFunction::sendErrorMsg(std::string("CModelViewBase::") + getter + "::没有找到指定的计算规则," +
                                    std::to_string(rule),
                                1000);
    return nullptr;
}

}  // namespace viewcaches

namespace vc = viewcaches;

// --- strip foundations ---

AcDbEntity* CModelViewBase::GetTTJ_DCModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner)
{
    if (!owner) return nullptr;
    // Without a requester there is no rule to consult, and the slab is built with ext 1.
    int ext = 1;
    if (requester) {
        CCalItem* deciding = item;
        // An item of another component type does not decide the form of this owner's slab. The
        // owner's own last item with id 50103 or 50202 does, and if it has none the call returns
        // null without storing anything.
        if (requester->GetComType() != owner->GetComType()) {
            deciding = sfearth::LastItem(owner, {50103, 50202});
            if (!deciding) return nullptr;
        }
        if (vc::FirstRule(deciding) == 1024) ext = 0;
    }
    // The name and the builder's argument both follow ext and must change together, or one form of
    // the slab would be stored under the other's name.
    return vc::Kept(m_solids, ext ? vc::kTTJ_DC : vc::kTTJ_NormalDC, [&] { return CreateTTJ_DCSolid(owner, ext); });
}

AcDbEntity* CModelViewBase::GetTTJ_ZTMModelView(CCalEntity*, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kTTJ_ZTM, [&] { return CreateTTJ_ZTMSolid(owner); });
}

AcDbEntity* CModelViewBase::GetTTJ_TFZHModelView(CCalEntity* requester, CCalEntity* owner)
{
    // The rule is taken from the requester's items here, not the owner's; without such an item
    // nothing is built or stored.
    CCalItem* item = sfearth::LastItem(requester, {50106, 50202});
    if (!item) return nullptr;
    const int ext = vc::FirstRule(item) == 1024 ? 0 : 1;
    const int f = CCalAlgMethodBase().CheckRule1026(owner, item);
    return vc::Kept(m_solids, ext ? vc::kTTJ_TFZH : vc::kTTJ_NormalTFZH, [&] {
        // The excavation with faces is tried first, and the one without faces stands in just when
        // that build gives null. If both fail, the union still holds the remaining piece.
        AcDbEntity* dug = CreateTTJ_WTFSolid(owner, f);
        if (!dug) dug = CreateTTJ_WTFNoFaceSolid(owner);
        return vc::United({dug, CreateTTJ_TFZHSolid(owner, ext)});
    });
}

AcDbEntity* CModelViewBase::GetTTJ_YTDHModelView(CCalEntity*, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kTTJ_YTDH, [&] { return CreateTTJ_YTDHSolid(owner); });
}

AcDbEntity* CModelViewBase::GetTTJ_DCNoKZModelView(CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kTTJ_DCNoKZ, [&] { return CreateTTJ_DCNoKZSolid(owner); });
}

AcDbEntity* CModelViewBase::GetTTJ_SolidModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner)
{
    // These refusals come before the cache is touched, so they leave no null entry that would
    // block a later valid request.
    if (!requester || !owner || !item || requester->IsBrother(owner)) return nullptr;
    // The choice takes two steps: the rule picks a kind, then a special rule may override it, and
    // the solid is fetched for the final kind.
    enum Kind { kPlain, kWalls, kBeams, kOwnBody } kind = kPlain;
    const int rule = vc::FirstRule(item);
    switch (rule) {
    case 1024:
    case 1047:
    case 1048:
        kind = kPlain;
        break;
    case 1038:
        kind = kWalls;
        break;
    case 1039:
    case 1046:
        kind = kBeams;
        break;
    case 1040:
        kind = kOwnBody;
        break;
    default:
        return vc::NoRule("GetTTJ_SolidModelView", rule);
    }
    // This runs after the switch, so it turns any accepted kind into walls, including the owner's
    // own body from rule 1040. A rule the switch does not know has already returned and cannot be
    // rescued here.
    if (CCalAlgMethodBase().IsTTJ_SpecRule(requester, item) && sfbag::Integer(owner->GetPropW(), "iHasWTJ") == 1)
        kind = kWalls;
    switch (kind) {
    case kPlain:
        return vc::Kept(m_solids, vc::kTTJ_NormalSolid, [&] { return CreateTTJ_NormalSolid(owner, 0); });
    case kWalls:
        return vc::Kept(m_solids, vc::kTTJ_WallSolid, [&] {
            // Recorded wall widths select the wall solid; a missing or empty array falls back to
            // the normal solid with flag 1, where the plain kind passes 0. Both outcomes are kept
            // under the wall name.
            const CPropVariant* walls = sfbag::Value(owner->GetPropW(), "dArr_WidthOfWallOnMe");
            if (walls && !walls->GetAsDoubleArray().empty()) return CreateTTJ_WallSolid(owner);
            return CreateTTJ_NormalSolid(owner, 1);
        });
    case kBeams:
        return vc::Kept(m_solids, vc::kTTJ_LiangSolid, [&] { return CreateTTJ_LiangSolid(owner); });
    case kOwnBody:
        break;
    }
    // The own body comes from this view's generated solids instead of the companion cache, so the
    // view is generated first if that has not happened. A component type of 0 or a failed
    // generation gives null.
    if (!IsGenViewCreate()) {
        const int type = CSLComponentManager::Instance()->GetComType(m_nComID);
        if (type == 0 || !DoGenModelView(AcDbObjectId(), m_nComID, type)) return nullptr;
    }
    const std::vector<AcDbEntity*> solids = GetSolidEntity();
    // Just the first solid is returned, even when the view holds several.
    return solids.empty() ? nullptr : solids.front();
}

AcDbEntity* CModelViewBase::GetTTJ_NormalWTFModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner)
{
    if (!owner) return nullptr;
    // Generating the owner's view writes its extended paths.
    if (CModelView* view = owner->GetModelView()) view->GetSolidEntity();
    int ext = 1;
    // A strip requester keeps ext at 1. For others the owner's own last item with id 50105 or
    // 50206 decides, and its absence ends the call before the asking item's rule is looked at.
    if (!vc::IsStrip(requester)) {
        CCalItem* own = sfearth::LastItem(owner, {50105, 50206});
        if (!own) return nullptr;
        if (vc::FirstRule(own) == 1024) ext = 0;
    }
    // f comes from the asking item, while ext above comes from the owner's item, so the two can
    // follow different rules.
    const int f = CCalAlgMethodBase().CheckRule1026(owner, item);
    const int rule = vc::FirstRule(item);
    switch (rule) {
    case 1021:
    case 1041:
        // This is the one branch that uses ext, because its solid may include the slab, which has
        // two forms.
        return GetTTJ_WTFSolidModelView(requester, owner, f, ext);
    case 1022:
    case 1042:
        return vc::Kept(m_solids, vc::kTTJ_WTFGC, [&] { return CreateTTJ_WTFGCSolid(owner); });
    case 1023:
    case 1040:
    case 1043:
        // The name tests f against 1 while the builder receives f itself, so values other than 1
        // share the plain name.
        return vc::Kept(m_solids, f == 1 ? vc::kTTJ_WTFDCut : vc::kTTJ_WTF, [&] { return CreateTTJ_WTFSolid(owner, f); });
    case 1024:
        return vc::Kept(m_solids, f == 1 ? vc::kTTJ_NormalWTFDCut : vc::kTTJ_NormalWTF,
                        [&] { return CreateTTJ_WTFSolid(owner, f); });
    case 1044:
        return vc::Kept(m_solids, vc::kTTJ_WTFDC, [&] { return CreateTTJ_WTFDCSolid(owner); });
    default:
        return vc::NoRule("GetTTJ_NormalWTFModelView", rule);
    }
}

AcDbEntity* CModelViewBase::GetTTJ_WTFSolidModelView(CCalEntity*, CCalEntity* owner, int f, int ext)
{
    // Any nonzero f leaves the slab out. With f equal to 0 the slab is united with the excavation
    // below.
    if (f) return vc::Kept(m_solids, vc::kTTJ_WTFSolidDC, [&] { return CreateTTJ_WTFNoFaceSolid(owner); });
    // The slab is built anew rather than fetched through GetTTJ_DCModelView, so the union works on
    // its own pieces and not on the slab kept in the cache.
    return vc::Kept(m_solids, vc::kTTJ_WTFSolid,
                    [&] { return vc::United({CreateTTJ_WTFNoFaceSolid(owner), CreateTTJ_DCSolid(owner, ext)}); });
}

// --- isolated footings ---

AcDbEntity* CModelViewBase::GetDLJ_DCModelView(CCalEntity* requester, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kDLJ_DC, [&] { return CreateDLJ_DCSolid(requester, owner, 1); });
}

AcDbEntity* CModelViewBase::GetDLJ_DCNoKZModelView(CCalEntity* requester, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kDLJ_DCNoKZ, [&] { return CreateDLJ_DCNoKZSolid(requester, owner); });
}

AcDbEntity* CModelViewBase::GetDLJ_ZTMModelView(CCalEntity* requester, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kDLJ_ZTM, [&] { return CreateDLJ_ZTMSolid(requester, owner, 1); });
}

AcDbEntity* CModelViewBase::GetDLJ_TFZHModelView(CCalEntity* requester, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kDLJ_TFZH, [&] {
        // Same fallback as for strips: the sloped excavation first, then the CreateDLJ_WTFDCSolid
        // one if that gives null, then the union with the remaining piece.
        AcDbEntity* dug = CreateDLJ_WTFSlopeSolid(requester, owner, 1);
        if (!dug) dug = CreateDLJ_WTFDCSolid(requester, owner, 1);
        return vc::United({dug, CreateDLJ_TFZHSolid(requester, owner, 1)});
    });
}

AcDbEntity* CModelViewBase::GetDLJ_YTDHModelView(CCalEntity* requester, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kDLJ_YTDH, [&] { return CreateDLJ_YTDHSolid(requester, owner, 1); });
}

AcDbEntity* CModelViewBase::GetDLJ_WTFModelView(CCalEntity* requester, CCalEntity* owner, int f)
{
    // f == 1 has its own name because f changes what the builder is asked for; sharing one name
    // would return the first variant to both kinds of request.
    return vc::Kept(m_solids, f == 1 ? vc::kDLJ_WTFDCut : vc::kDLJ_WTF,
                    [&] { return CreateDLJ_WTFSlopeSolid(requester, owner, f); });
}

AcDbEntity* CModelViewBase::GetDLJ_NormalWTFModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner)
{
    // f matters just for rules 1023, 1040 and 1043; the other branches do not read it.
    const int f = CCalAlgMethodBase().CheckRule1026(owner, item);
    const int rule = vc::FirstRule(item);
    switch (rule) {
    // Rules 1021 and 1041 build the trench with 0 as the last argument, 1022 and 1042 with 2.
    case 1021:
    case 1041:
    case 1022:
    case 1042: {
        // The crossing trench is built per call; the trash list owns it.
        AcDbEntity* cross = CreateDLJ_CrossTrenchSolid(requester, owner, rule == 1021 || rule == 1041 ? 0 : 2);
        // A null trench is not listed. Unlike the kept solids, two calls give two separate
        // trenches and add two entries to the list.
        if (cross) m_trash.push_back(cross);
        return cross;
    }
    case 1023:
    case 1040:
    case 1043:
        return GetDLJ_WTFModelView(requester, owner, f);
    // Both rules lead to the same solid and so to one entry, whichever of them asks first.
    case 1024:
    case 1044:
        return vc::Kept(m_solids, vc::kDLJ_WTFDC, [&] { return CreateDLJ_WTFDCSolid(requester, owner, 1); });
    default:
        return vc::NoRule("GetDLJ_NormalWTFModelView", rule);
    }
}

// --- rafts ---

AcDbEntity* CModelViewBase::GetMTJ_DCModelView(CCalEntity*, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kMTJ_DC, [&] { return CreateMTJ_DCSolid(owner); });
}

AcDbEntity* CModelViewBase::GetMTJ_DCNoKZModelView(CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kMTJ_DCNoKZ, [&] { return CreateMTJ_DCNoKZSolid(owner); });
}

AcDbEntity* CModelViewBase::GetMTJ_ZTMModelView(CCalEntity*, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kMTJ_ZTM, [&] { return BuildMTJ_ZTMSolid(owner); });
}

AcDbEntity* CModelViewBase::GetMTJ_TFZHModelView(CCalEntity* requester, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kMTJ_TFZH, [&] {
        // The plain raft excavation is preferred, and the fallback takes the same arguments as the
        // kMTJ_WTFDC build below, yet is built separately so that the union has its own piece.
        AcDbEntity* dug = BuildMTJ_WTFSolid(requester, owner);
        if (!dug) dug = BuildMTJ_WTFDCSolid(requester, owner, nullptr, 1, 1);
        return vc::United({dug, BuildMTJ_TFZHSolid(requester, owner, 1)});
    });
}

AcDbEntity* CModelViewBase::GetMTJ_YTDHModelView(CCalEntity* requester, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kMTJ_YTDH, [&] { return BuildMTJ_YTDHSolid(requester, owner, 1); });
}

AcDbEntity* CModelViewBase::GetMTJ_WTFModelView(CCalEntity* requester, CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kMTJ_WTF, [&] { return BuildMTJ_WTFSolid(requester, owner); });
}

AcDbEntity* CModelViewBase::GetMTJ_NormalWTFModelView(CCalEntity* requester, CCalItem* item, CCalEntity* owner)
{
    // Unlike the strip and footing getters, this one does not call CheckRule1026, so the asking
    // item affects the choice by its first rule alone.
    const int rule = vc::FirstRule(item);
    switch (rule) {
    // These seven rules share one excavation; the distinctions the other foundation types draw
    // between them do not apply to rafts here.
    case 1021:
    case 1022:
    case 1023:
    case 1040:
    case 1041:
    case 1042:
    case 1043:
        return GetMTJ_WTFModelView(requester, owner);
    case 1024:
    case 1044:
        return vc::Kept(m_solids, vc::kMTJ_WTFDC,
                        [&] { return BuildMTJ_WTFDCSolid(requester, owner, nullptr, 1, 1); });
    default:
        return vc::NoRule("GetMTJ_NormalWTFModelView", rule);
    }
}

AcDbEntity* CModelViewBase::GetMTJ_MaxBoxModelView(CCalEntity* raft)
{
    return vc::Kept(m_solids, vc::kMTJ_MaxBox, [&] { return CreateMTJ_MaxBoxSolid(raft); });
}

// --- sump wells and type 512 ---

AcDbEntity* CModelViewBase::GetJSJ_DCModelView(CCalEntity* owner)
{
    return vc::Kept(m_solids, vc::kJSJ_DC, [&] { return CreateJSJ_DCSolid(owner); });
}

AcDbEntity* CModelViewBase::GetZD_DCModelView(CCalEntity*, CCalEntity* owner)
{
    // The builder unites the slab with the layer on the sloped faces. If the slab fails, the layer
    // is deleted and the null is kept; if just the layer fails, the slab alone is kept.
    return vc::Kept(m_solids, vc::kZD_DC, [&] { return BuildZD_DCSolid(owner); });
}

AcDbEntity* CModelViewBase::GetZD_WTFModelView(CCalEntity*, CCalItem*, CCalEntity* owner)
{
    // The asking item is ignored, since the builder takes the owner's first item with id 51204. An
    // owner without one gives null, which is kept, so adding the item later does not by itself
    // cause a rebuild under the same name.
    return vc::Kept(m_solids, vc::kZD_WTF, [&] { return BuildZD_WTFSolid(owner); });
}

AcDbEntity* CModelViewBase::GetZD_ZTMModelView(CCalEntity*, CCalEntity* owner)
{
    // The builder takes the largest height and the largest thickness over the owner's 51205 items,
    // each on its own: items of 600 by 120 and 400 by 240 give walls 600 high and 240 thick. A
    // largest value below 0.0001 gives null, which is kept too.
    return vc::Kept(m_solids, vc::kZD_ZTM, [&] { return BuildZD_ZTMSolid(owner); });
}
