// The deduction chain of beams: the earthwork companions of neighbouring
// foundations, foundation beams, drains and sump wells (cushion, excavation,
// tamping, brick mould), the other types' bodies from the formwork faces and
// the members of large section.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/Qn3DOpr.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidForge/ModelViewSTJSJ.h"
#include "SolidMaker/EntityFactory.h"

#include "DeductSteps.h"
#include "EntityModeBag.h"
#include "GirderDeductSteps.h"
#include "ViewBagValues.h"

namespace girderneighbours {

using sfbag::IsOneOf;

// The chain places of the part handlers.
constexpr std::size_t kCushion = 0, kExcavation = 1, kTamping = 2, kBrickMould = 4;

// Subtracts every cutter from every working solid; a cutter that took
// something is shown with its view.
void CutAll(const std::vector<AcDbEntity**>& working, const std::vector<AcDbEntity*>& cutters, CModelView* view)
{
    for (AcDbEntity* x : cutters) {
        if (!x) continue;
        for (AcDbEntity** s : working) sfgirderdeduct::CutOne(*s, x, view);
    }
}

// The section area of a component, 0 without one.
double SectionArea(CCalEntity* e)
{
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    CreateEntityPubFun::GetSectionPolyLine(e->GetComID(), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0),
                                           AcGeVector3d(0, 0, 1), sections);
    if (sections.empty()) return 0.0;
    std::unique_ptr<AcDbPolyline> outline(CQn3DOpr::Instance()->CreatePolyline(
        sections.front().GetPtArr(), sections.front().GetBulgeArr(), AcGeVector3d(0, 1, 0), 1));
    double area = 0.0;
    if (!outline || outline->getArea(area) != Acad::eOk) return 0.0;
    return std::fabs(area);
}

}  // namespace girderneighbours

AcDbEntity* CCalAlgMethodGirder::NeighbourPart(std::size_t place, CCalEntity* entity, CCalItem* item, CCalEntity* nb)
{
    using namespace girderneighbours;
    CModelView* view = nb->GetModelView();
    const int t = nb->GetComType();
    const bool widened = IsNotRule1102(entity, item) != 0;
    if (auto* base = dynamic_cast<CModelViewBase*>(view)) {
        const bool strip = t == 501 || t == 502, footing = t == 503 || t == 504 || t == 509;
        switch (place) {
        case kCushion:
            if (strip) return widened ? base->GetTTJ_DCModelView(entity, item, nb) : base->GetTTJ_DCNoKZModelView(nb);
            if (footing) return widened ? base->GetDLJ_DCModelView(entity, nb) : base->GetDLJ_DCNoKZModelView(entity, nb);
            if (t == 507) return widened ? base->GetMTJ_DCModelView(entity, nb) : base->GetMTJ_DCNoKZModelView(nb);
            if (t == 512) return base->GetZD_DCModelView(entity, nb);
            return nullptr;
        case kExcavation:
            if (strip) return base->GetTTJ_NormalWTFModelView(entity, item, nb);
            if (footing) return base->GetDLJ_NormalWTFModelView(entity, item, nb);
            if (t == 507) return base->GetMTJ_NormalWTFModelView(entity, item, nb);
            if (t == 512) return base->GetZD_WTFModelView(entity, item, nb);
            return nullptr;
        case kTamping:
            if (strip) return base->GetTTJ_YTDHModelView(entity, nb);
            if (footing) return base->GetDLJ_YTDHModelView(entity, nb);
            if (t == 507) return base->GetMTJ_YTDHModelView(entity, nb);
            return nullptr;
        case kBrickMould:
            if (strip) return base->GetTTJ_ZTMModelView(entity, nb);
            if (t == 503 || t == 504) return base->GetDLJ_ZTMModelView(entity, nb);
            if (t == 507) return base->GetMTJ_ZTMModelView(entity, nb);
            if (t == 512) return base->GetZD_ZTMModelView(entity, nb);
            return nullptr;
        default:
            return nullptr;
        }
    }
    if (auto* well = dynamic_cast<CModelViewSTJSJ*>(view))
        return place == kBrickMould && t == 511 ? well->GetZTMSolid(nb) : nullptr;
    if (auto* drain = dynamic_cast<CModelViewDrain*>(view)) {
        if (t != 808) return nullptr;
        if (place == kCushion) return drain->GetCushionSolid(nb);
        if (place == kExcavation) return drain->GetWTFModelView(nb);
        return nullptr;
    }
    if (auto* beam = dynamic_cast<CModelViewGrider*>(view); beam && IsFoundationBeam(t)) {
        switch (place) {
        case kCushion: return widened ? beam->GetCushionSolid(entity, nb) : beam->GetCushionSolidNoExtend(nb);
        case kExcavation: return beam->GetNormalWTFModelView(entity, item, nb);
        case kTamping: return beam->GetTampingSolid(entity, nb);
        case kBrickMould: return beam->GetBrickMouldSolid(entity, nb);
        default: return nullptr;
        }
    }
    return nullptr;
}

int CCalAlgMethodGirder::RunPartHandler(std::size_t place, CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace girderneighbours;
    if (!sfgirderdeduct::ChainServes(place, item, ruleId)) return 0;
    const bool mouldOnly = place == kCushion && ruleId == 3123 && IsOneOf(item->GetCalItemID(), {10407, 10707, 11307});
    std::unique_ptr<CTiming> timing;
    if (place == kBrickMould)
        timing = std::make_unique<CTiming>("CCalAlgMethodGirder::AlgRuleSubtract_SolidZTM", "全局统计");
    const int own = entity->GetComType();
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(own, ruleId, place == kExcavation || place == kTamping, types)) return 0;
    std::vector<CCalEntity*> neighbours = sfdeductsteps::Related(entity, types);
    if (place == kExcavation && IsOneOf(sfgirderdeduct::FirstRule(item), {1021, 1022, 1041, 1042}))
        CCalAlg_Common::FilterByGJRelation(entity, neighbours);

    // The item's own slots, cut in place; handlers 1 and 5 pass over
    // solids without area.
    std::vector<AcDbEntity**> working;
    for (AcDbEntity*& s : item->GetCalSolidSlots()) {
        if (!s) continue;
        double v = 0.0, a = 0.0;
        sfdeductsteps::Measure(s, v, a);
        if ((place == kCushion || place == kBrickMould) && a < 0.0001) continue;
        working.push_back(&s);
    }
    SetVolume(0.0);
    SetArea(0.0);
    if (neighbours.empty()) return 1;
    std::vector<sfdeductsteps::Loss> losses;
    for (AcDbEntity** s : working) losses.emplace_back(*s);
    for (CCalEntity* nb : neighbours) {
        CModelView* view = nb->GetModelView();
        if (!view) continue;
        if (place != kCushion) view->GetSolidEntity();
        std::vector<AcDbEntity*> cutters;
        if (place == kTamping || (place == kCushion && !mouldOnly)) cutters = view->GetSolidEntity();
        if (nb->GetComType() != own) cutters.push_back(NeighbourPart(place, entity, item, nb));
        CutAll(working, cutters, view);
    }
    double volume = 0.0, area = 0.0;
    for (std::size_t i = 0; i < working.size(); ++i) losses[i].AddTo(*working[i], volume, area);
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodGirder::DoCal_AlgRuleSubtract_SpecSolidDC(CCalEntity* entity, CCalItem* item, int rule)
{
    return RunPartHandler(girderneighbours::kCushion, entity, item, rule);
}

int CCalAlgMethodGirder::DoCal_AlgRuleSubtract_SpecWTF(CCalEntity* entity, CCalItem* item, int rule)
{
    return RunPartHandler(girderneighbours::kExcavation, entity, item, rule);
}

int CCalAlgMethodGirder::DoCal_AlgRuleSubtract_SpecYTDH(CCalEntity* entity, CCalItem* item, int rule)
{
    return RunPartHandler(girderneighbours::kTamping, entity, item, rule);
}

int CCalAlgMethodGirder::AlgRuleSubtract_SolidZTM(CCalEntity* entity, CCalItem* item, int rule)
{
    return RunPartHandler(girderneighbours::kBrickMould, entity, item, rule);
}

int CCalAlgMethodGirder::DoCal_Kou_MoBan(CCalEntity* entity, CCalItem* item, int rule)
{
    using namespace sfgirderdeduct;
    if (!sfbag::IsOneOf(rule, {3018, 3019, 3021, 3022}) ||
        !sfbag::IsOneOf(item->GetCalItemID(), {10102, 10103, 10202, 10203, 10502, 10602}))
        return 0;
    CComProp* prop = entity->GetPropW();
    const bool drawn = entity->GetComType() == 106;
    const Segment own = FirstSegmentOf(prop, drawn ? "path" : "ExtendSolidPath");
    std::vector<std::string> flags;
    if (!ReadEdgeFlags(entity, flags)) return 0;
    const std::vector<AcGePoint3d> vertices = Vertices(viewbag::Polyline(prop, drawn ? "JMPath" : "ExtendSolidJMPath"));
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(entity->GetComType(), rule, true, types)) return 0;
    const std::vector<CCalEntity*> neighbours = sfdeductsteps::Related(entity, types);
    // The give-way test's last tie-break looks the two beams up in the
    // beam's own same-type list, which holds the beam itself in drawing id
    // order: two beams of one type find each other in one order whichever
    // asks (the neighbour list leaves the beam out).
    std::unique_ptr<std::vector<CCalEntity*>> sameType(
        CCalEntitesManager::Instance()->GetCalEntitys(entity, entity->GetComType()));
    const std::vector<CCalEntity*> order = sameType ? *sameType : std::vector<CCalEntity*>();

    double volume = 0.0, area = 0.0;
    auto cutFace = [&](AcDbEntity*& solid, bool edgeTwo) {
        for (CCalEntity* nb : neighbours) {
            CModelView* view = nb->GetModelView();
            if (!view || (edgeTwo && !IsSubordinate(order, entity, nb))) continue;
            for (AcDbEntity* x : view->GetSolidEntity()) CutOne(solid, x, view);
        }
    };
    // Into the beam, unlike the same-type test that moves out of it.
    CutEdgeFaces(item->GetCalSolidSlots(), flags, true, vertices, own.b - own.a, -0.03, cutFace, volume, area);
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodGirder::DoCal_Kou_LargeSection(CCalEntity* entity, CCalItem* item, int rule)
{
    if (rule != 3041) return 0;
    std::vector<CCalEntity*> related;
    if (!CCalAlg_Common::GetRuleRelatedEntities(entity, rule, related)) return 0;
    SetVolume(0.0);
    SetArea(0.0);
    // The beam itself is no neighbour of its own, as in every deduction.
    std::vector<CCalEntity*> large;
    for (CCalEntity* e : related)
        if (e && !sfdeductsteps::IsSelf(entity, e) && girderneighbours::SectionArea(e) > 300000.0) large.push_back(e);

    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        const sfdeductsteps::Loss loss(solid);
        for (CCalEntity* e : large) {
            CModelView* view = e->GetModelView();
            const std::vector<AcDbEntity*> shown = view ? view->GetSolidEntity() : std::vector<AcDbEntity*>();
            if (!shown.empty()) sfgirderdeduct::CutOne(solid, shown.front(), view);
        }
        loss.AddTo(solid, volume, area);
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}
