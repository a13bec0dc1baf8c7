// The same-type deductions of foundations: strips, footings (and piers
// against footings), rafts and sump wells cut the overlapping parts of the
// related foundations of their kind where they give way to them, and the
// raft loses the bodies of its type-508 foundations.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "ConvKit/Timing.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/ComPropSTJSJ.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/ModelViewSTJSJ.h"

#include "EntityModeBag.h"
#include "FoundationDeduct.h"
#include "RaftParts.h"

namespace foundsametype {

using sfbag::IsOneOf;

constexpr double kMinArea = 0.0001;

// The related entities of the types, in the order of the types and of the
// entity's relation record; the entity itself may be among them.
std::vector<CCalEntity*> Listed(CCalEntity* entity, std::initializer_list<int> types)
{
    std::vector<CCalEntity*> out;
    for (int type : types) {
        std::unique_ptr<std::vector<CCalEntity*>> related(CCalEntitesManager::Instance()->GetCalEntitys(entity, type));
        if (!related) continue;
        for (CCalEntity* e : *related)
            if (e) out.push_back(e);
    }
    return out;
}

// One neighbour's part: the solids cut, and those always cut (its bodies
// for a brick-mould item).
struct Parts {
    std::vector<AcDbEntity*> cut;
    bool bodiesAlways = false;
};

// Decides, per neighbour, what is cut and whether this entity gives way.
struct Kind {
    std::function<Parts(CCalEntity* nb)> parts;
    std::function<int(std::vector<CCalEntity*>& list, CCalEntity* nb)> givesWay;
    bool askBodyFirst = true;
    bool skipBrothers = false;
    bool show = true;  // a cut neighbour part is shown
};

// The cut shared by the same-type routines, against the related entities
// of the types: volume and area of what the item's solids lost.
void CutSameType(CCalAlgRule& rule, CCalEntity* entity, CCalItem* item, std::initializer_list<int> types,
                 const Kind& kind)
{
    std::vector<CCalEntity*> list = Listed(entity, types);
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& s : item->GetCalSolidSlots()) {
        if (!s) continue;
        double vb = 0.0, ab = 0.0;
        sfdeductsteps::Measure(s, vb, ab);
        if (ab < kMinArea) continue;
        for (CCalEntity* nb : list) {
            if (nb == entity || (kind.skipBrothers && entity->IsBrother(nb))) continue;
            CModelView* view = nb->GetModelView();
            if (!view) continue;
            if (kind.askBodyFirst) view->GetSolidEntity();
            const Parts parts = kind.parts(nb);
            const std::vector<AcDbEntity*> bodies =
                parts.bodiesAlways ? view->GetSolidEntity() : std::vector<AcDbEntity*>();
            int flag = kind.givesWay(list, nb);
            std::vector<AcDbEntity*> cuts;
            for (AcDbEntity* x : parts.cut) {
                if (!x) continue;
                if (std::find(bodies.begin(), bodies.end(), x) != bodies.end()) flag = 1;
                if (flag == 1) cuts.push_back(x);
            }
            sffounddeduct::CutNeighbour(s, cuts, entity, item, nb, sfdeductsteps::kTol, kind.show);
        }
        // An emptied solid measures 0: its whole volume was removed.
        double va = 0.0, aa = 0.0;
        sfdeductsteps::Measure(s, va, aa);
        volume += vb - va;
        area += ab - aa;
    }
    rule.SetVolume(volume);
    rule.SetArea(area);
}

std::vector<AcDbEntity*> Bodies(CCalEntity* nb)
{
    CModelView* view = nb->GetModelView();
    return view ? view->GetSolidEntity() : std::vector<AcDbEntity*>();
}

// `first` followed by the neighbour's bodies.
Parts WithBodies(AcDbEntity* first, CCalEntity* nb, bool always = false)
{
    Parts p;
    p.cut.push_back(first);
    for (AcDbEntity* b : Bodies(nb)) p.cut.push_back(b);
    p.bodiesAlways = always;
    return p;
}

Parts Only(AcDbEntity* x) { return Parts{{x}, false}; }
Parts BodiesOnly(CCalEntity* nb) { return Parts{Bodies(nb), false}; }

CModelViewBase* BaseView(CCalEntity* nb) { return dynamic_cast<CModelViewBase*>(nb->GetModelView()); }

// The deepest well of a sump well, 0 when none is deeper.
double DeepestWell(CCalEntity* well)
{
    double deepest = 0.0;
    if (auto* prop = dynamic_cast<CComPropSTJSJ*>(well->GetPropW()))
        for (const CComPropSTJSJ::CSTJSJInfo* w : prop->GetSTJSJInfos())
            if (w) deepest = std::min(deepest, w->m_dDepth);
    return deepest;
}

}  // namespace foundsametype

int CCalAlgMethodBase::IsNotRule1102(CCalEntity*, CCalItem* item)
{
    return sffounddeduct::FirstRule(item) == 1102 ? 0 : 1;
}

int CCalAlgMethodBase::IsDLJ_Subordinate(std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second)
{
    CComProp* a = first->GetPropW();
    CComProp* b = second->GetPropW();
    double za = sfbag::Number(a, "d_jdbg"), zb = sfbag::Number(b, "d_jdbg");
    if (first->GetComType() == 507) {
        za = raftparts::Bottom(a);
        zb = raftparts::Bottom(b);
    }
    // The band first: bottoms within 0.03 stand level, and of two level
    // foundations exactly one gives way.
    if (std::fabs(za - zb) < 0.03) return sffounddeduct::LevelTie(list, first, second);
    return zb > za ? 1 : 0;
}

int CCalAlgMethodBase::IsSTJSJ_Subordinate(std::vector<CCalEntity*>& list, CCalEntity* first, CCalEntity* second)
{
    const double a = foundsametype::DeepestWell(first), b = foundsametype::DeepestWell(second);
    if (std::fabs(b - a) >= 0.0001) return a > b ? 1 : 0;
    return sffounddeduct::LevelTie(list, first, second);
}

int CCalAlgMethodBase::DoCal_AlgRuleSubtract_DLJ_ZXJ(CCalEntity* entity, CCalItem* item)
{
    using namespace foundsametype;
    CTiming timing("CCalAlgMethodBase::DoCal_AlgRuleSubtract_DLJ_ZXJ", "全局统计");
    const int id = item->GetCalItemID();
    Kind kind;
    kind.parts = [&](CCalEntity* nb) {
        CModelViewBase* v = BaseView(nb);
        if (IsOneOf(id, {50303, 50304, 50403, 50404, 50903, 50904}))
            return WithBodies(v ? v->GetDLJ_DCModelView(entity, nb) : nullptr, nb);
        if (IsOneOf(id, {50305, 50405, 50905})) return Only(v ? v->GetDLJ_NormalWTFModelView(entity, item, nb) : nullptr);
        if (IsOneOf(id, {50306, 50406, 50906})) return Only(v ? v->GetDLJ_TFZHModelView(entity, nb) : nullptr);
        if (IsOneOf(id, {50307, 50407, 50907}))
            return WithBodies(v ? v->GetDLJ_ZTMModelView(entity, nb) : nullptr, nb, true);
        if (IsOneOf(id, {50308, 50408, 50908})) return Only(v ? v->GetDLJ_YTDHModelView(entity, nb) : nullptr);
        return BodiesOnly(nb);
    };
    kind.givesWay = [&](std::vector<CCalEntity*>& l, CCalEntity* nb) {
        // Formwork and cushion formwork always give way.
        if (IsOneOf(id, {50302, 50304, 50402, 50404, 50902, 50904})) return 1;
        return IsDLJ_Subordinate(l, entity, nb);
    };
    CutSameType(*this, entity, item, {503, 504, 509}, kind);
    return 1;
}

int CCalAlgMethodBase::DoCal_AlgRuleSubtract_TTJ_ZXJ(CCalEntity* entity, CCalItem* item)
{
    using namespace foundsametype;
    CTiming timing("CCalAlgMethodBase::DoCal_AlgRuleSubtract_TTJ_ZXJ", "全局统计");
    const int id = item->GetCalItemID();
    const int first = sffounddeduct::FirstRule(item);
    // Measured along its own path: the neighbours do not reach it.
    if (first == 1024 && !IsOneOf(id, {50106, 50204, 50205})) return 1;
    Kind kind;
    kind.skipBrothers = true;
    kind.parts = [&](CCalEntity* nb) {
        CModelViewBase* v = BaseView(nb);
        if (IsOneOf(id, {50103, 50104, 50202, 50203})) {
            AcDbEntity* cushion = nullptr;
            if (v) cushion = IsNotRule1102(entity, item) ? v->GetTTJ_DCModelView(entity, item, nb) : v->GetTTJ_DCNoKZModelView(nb);
            return WithBodies(cushion, nb);
        }
        if (IsOneOf(id, {50105, 50206})) return Only(v ? v->GetTTJ_NormalWTFModelView(entity, item, nb) : nullptr);
        if (id == 50106) return Only(v ? v->GetTTJ_TFZHModelView(entity, nb) : nullptr);
        if (id == 50107) return WithBodies(v ? v->GetTTJ_ZTMModelView(entity, nb) : nullptr, nb, true);
        if (IsOneOf(id, {50108, 50207})) return Only(v ? v->GetTTJ_YTDHModelView(entity, nb) : nullptr);
        if (IsOneOf(id, {50100, 50101, 50200, 50201, 50204, 50205}))
            return Only(v ? v->GetTTJ_SolidModelView(entity, item, nb) : nullptr);
        return BodiesOnly(nb);
    };
    kind.givesWay = [&](std::vector<CCalEntity*>& l, CCalEntity* nb) {
        int flag = IsOneOf(id, {50102, 50104, 50203, 50106, 50205}) ? 1 : IsTTJ_Subordinate(l, entity, nb);
        // Strips meeting end to end are not cut against each other.
        if (flag == 1) flag = IsPathEndJoined(entity, nb);
        ApplyTJModeRule1038(entity, nb, first, &flag);
        return flag;
    };
    CutSameType(*this, entity, item, {entity->GetComType()}, kind);
    return 1;
}

int CCalAlgMethodBase::AlgRuleSubtract_MTJ_ZXJ(CCalEntity* entity, CCalItem* item)
{
    using namespace foundsametype;
    CTiming timing("CCalAlgMethodBase::AlgRuleSubtract_MTJ_ZXJ", "全局统计");
    const int id = item->GetCalItemID();
    Kind kind;
    kind.parts = [&](CCalEntity* nb) {
        CModelViewBase* v = BaseView(nb);
        if (IsOneOf(id, {50703, 50704})) return WithBodies(v ? v->GetMTJ_DCModelView(entity, nb) : nullptr, nb);
        if (id == 50705) return Only(v ? v->GetMTJ_NormalWTFModelView(entity, item, nb) : nullptr);
        if (id == 50706) return Only(v ? v->GetMTJ_TFZHModelView(entity, nb) : nullptr);
        if (id == 50708) return WithBodies(v ? v->GetMTJ_ZTMModelView(entity, nb) : nullptr, nb, true);
        if (id == 50709) return Only(v ? v->GetMTJ_YTDHModelView(entity, nb) : nullptr);
        return BodiesOnly(nb);
    };
    kind.givesWay = [&](std::vector<CCalEntity*>& l, CCalEntity* nb) {
        if (IsOneOf(id, {50702, 50704})) return 1;
        return IsDLJ_Subordinate(l, entity, nb);
    };
    CutSameType(*this, entity, item, {507}, kind);
    return 1;
}

int CCalAlgMethodBase::AlgRuleSubtract_STJSJ_ZXJ(CCalEntity* entity, CCalItem* item)
{
    using namespace foundsametype;
    CTiming timing("CCalAlgMethodBase::AlgRuleSubtract_STJSJ_ZXJ", "全局统计");
    const int id = item->GetCalItemID();
    Kind kind;
    kind.askBodyFirst = false;
    kind.parts = [&](CCalEntity* nb) {
        auto* v = dynamic_cast<CModelViewSTJSJ*>(nb->GetModelView());
        if (id == 51103) return Only(v ? v->GetWTFSolid(nb) : nullptr);
        if (id == 51104) return WithBodies(v ? v->GetZTMSolid(nb) : nullptr, nb, true);
        if (IsOneOf(id, {51105, 51106})) {
            Parts p = WithBodies(v ? v->GetSideCushionSolid(nb) : nullptr, nb);
            p.cut.insert(p.cut.begin(), v ? v->GetBottomCushionSolid(nb) : nullptr);
            return p;
        }
        return BodiesOnly(nb);
    };
    kind.givesWay = [&](std::vector<CCalEntity*>& l, CCalEntity* nb) { return IsSTJSJ_Subordinate(l, entity, nb); };
    CutSameType(*this, entity, item, {511}, kind);
    return 1;
}

int CCalAlgMethodBase::AlgRuleSubtract_MTJ_Type508(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace foundsametype;
    if (ruleId != 3050 || !IsOneOf(item->GetCalItemID(), {50700, 50701, 50703})) return 0;
    // Timed with the raft's same-type deduction.
    CTiming timing("CCalAlgMethodBase::AlgRuleSubtract_MTJ_ZXJ", "全局统计");
    Kind kind;
    // No display marking: type 508 is never shown.
    kind.show = false;
    kind.parts = [&](CCalEntity* nb) {
        CModelViewBase* base = BaseView(nb);
        return Only(base ? base->GetFirstSolid(entity, nb) : nullptr);
    };
    kind.givesWay = [](std::vector<CCalEntity*>&, CCalEntity*) { return 1; };
    CutSameType(*this, entity, item, {508}, kind);
    return 1;
}
