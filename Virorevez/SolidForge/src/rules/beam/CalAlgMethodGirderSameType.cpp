// The same-type deduction of beams (rule 3001) and the give-way tests that
// decide, for each pair of overlapping beams, which one loses the overlap.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "ConvKit/Timing.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidMaker/EntityFactory.h"

#include "DeductSteps.h"
#include "EdgeAttribute.h"
#include "EntityModeBag.h"
#include "GirderDeductSteps.h"
#include "ViewBagValues.h"

namespace girdersametype {

using namespace sfgirderdeduct;

// What a same-type deduction compares of a beam.
struct Facts {
    int type = 0, mode = 1;
    double w = 0, h = 0, z = 0;
    int pathClass = -1;
};

Facts Read(CCalEntity* e)
{
    Facts f;
    CComProp* prop = e->GetPropW();
    f.type = e->GetComType();
    CComponentsContainer::CheckVectorMode(e->GetComID(), f.mode);
    f.w = sfbag::Number(prop, "JMWidth");
    f.h = sfbag::Number(prop, "JMHeight");
    f.z = sfbag::Point(prop, "startpoint").z;
    f.pathClass = CCalAlgMethodGirder::GetPathDirType(viewbag::Polyline(prop, "path"));
    return f;
}

constexpr double kT = 0.03;

}  // namespace girdersametype

int CCalAlgMethodGirder::ReadEdgeFlags(CCalEntity* entity, std::vector<std::string>& flags)
{
    std::string text;
    if (!sfedge::ReadEdgeText(entity->GetComID(), text)) return 0;
    std::vector<std::string> codes;
    SplitAttributeText(nullptr, text, flags, codes);
    return 1;
}

int CCalAlgMethodGirder::IsNotRule1102(CCalEntity*, CCalItem* item)
{
    return sfgirderdeduct::FirstRule(item) == 1102 ? 0 : 1;
}

int CCalAlgMethodGirder::IsSubordinate(const std::vector<CCalEntity*>& list, CCalEntity* own, CCalEntity* other)
{
    using girdersametype::kT;
    const girdersametype::Facts a = girdersametype::Read(own), b = girdersametype::Read(other);
    if (a.type < b.type) return 0;
    if (a.type > b.type) return 1;
    if (a.mode == 0 && b.mode != 0) return 0;
    if (a.mode != 0 && b.mode == 0) return 1;
    if (std::fabs(a.w - b.w) > kT) return a.w - b.w > kT ? 0 : 1;
    const double dz = a.z - b.z, dh = a.h - b.h;
    if (std::fabs(dz) > kT || std::fabs(dh) > kT) {
        const bool level = IsFoundationBeam(a.type)
                               ? std::fabs(dz) < kT || std::fabs((a.z + a.h) - (b.z + b.h)) < kT
                               : std::fabs(dz) < kT || std::fabs((a.z - a.h) - (b.z - b.h)) < kT;
        // Each step decides only on a difference beyond the tolerance either
        // way, so that of two beams exactly one gives way whichever asks;
        // within it the next step runs.
        if (level) {
            if (dh > kT) return 0;
            if (dh < -kT) return 1;
        }
        if (std::fabs(dz) > kT) {
            const double d = a.type == 104 ? dz : (a.z - a.h) - (b.z - b.h);
            if (d < -kT) return 0;
            if (d > kT) return 1;
        }
    }
    if (a.pathClass > b.pathClass) return 1;
    if (a.pathClass < b.pathClass) return 0;
    return GetListOrder(list, own, other) == 1 ? 0 : 1;
}

int CCalAlgMethodGirder::IsSubordinateExact(const std::vector<CCalEntity*>& list, CCalEntity* own, CCalEntity* other)
{
    const girdersametype::Facts a = girdersametype::Read(own), b = girdersametype::Read(other);
    const bool fb = IsFoundationBeam(a.type);
    if (a.w > b.w) return 0;
    if (a.w < b.w) return 1;
    if (a.h == b.h) {
        if (a.z == b.z) {
            if (a.pathClass < b.pathClass) return 0;
            if (a.pathClass > b.pathClass) return 1;
            return GetListOrder(list, own, other) == 1 ? 1 : 0;
        }
        if (a.z > b.z) return fb ? 1 : 0;
        return fb ? 0 : 1;
    }
    if (a.z == b.z && a.h > b.h) return 0;
    if (b.z > a.z) return fb ? 1 : 0;
    return fb ? 0 : 1;
}

int CCalAlgMethodGirder::CheckPathSubtract(CCalEntity* own, CCalEntity* other)
{
    CComProp* prop = own->GetPropW();
    const sfgirderdeduct::Segment p = sfgirderdeduct::FirstSegmentOf(prop);
    const sfgirderdeduct::Segment q = sfgirderdeduct::FirstSegmentOf(other->GetPropW());
    const CPropVariant* startValue = sfbag::Value(prop, "iStartInter");
    const CPropVariant* endValue = sfbag::Value(prop, "iEndInter");
    const int s = startValue ? startValue->GetAsInteger() : 1;
    const int e = endValue ? endValue->GetAsInteger() : 1;
    if (std::fabs(p.a.z - p.b.z) > 0.03 || std::fabs(q.a.z - q.b.z) > 0.03) return 1;
    const CGeBorder mine(p.a, p.b, p.bulge), theirs(q.a, q.b, q.bulge);
    const int code = mine.GetRelationWith(theirs, 1e-6);
    if (code == 2) {
        const double angle = mine.GetDirectVct().angleTo(theirs.GetDirectVct());
        if (angle < 0.03 || M_PI - angle < 0.03) return 1;
    } else if (code > 2) {
        return 1;
    }
    auto near = [](const AcGePoint3d& x, const AcGePoint3d& y) { return x.distanceTo(y) <= 1.0; };
    if ((near(p.a, q.a) || near(p.a, q.b)) && s <= 2) return 0;
    if ((near(p.b, q.a) || near(p.b, q.b)) && e <= 2) return 0;
    return 1;
}

int CCalAlgMethodGirder::DoCal_Kou_ZXJ(CCalEntity* entity, CCalItem* item)
{
    using namespace sfgirderdeduct;
    CTiming timing("CCalAlgMethodGirder::DoCal_Kou_ZXJ", "CCalAlgMethodGirder");
    CComProp* prop = entity->GetPropW();
    const Segment own = FirstSegmentOf(prop);
    const Family family = FamilyOf(item->GetCalItemID());
    std::vector<std::string> flags;
    std::vector<AcGePoint3d> vertices;
    if (family == Family::Edge) {
        if (!ReadEdgeFlags(entity, flags)) return 0;
        vertices = Vertices(viewbag::Polyline(prop, "JMPath"));
    }
    std::unique_ptr<std::vector<CCalEntity*>> list(
        CCalEntitesManager::Instance()->GetCalEntitys(entity, entity->GetComType()));
    const std::vector<CCalEntity*> neighbours = list ? *list : std::vector<CCalEntity*>();

    double volume = 0.0, area = 0.0;
    auto cutFace = [&](AcDbEntity*& solid, bool edgeTwo) {
        for (CCalEntity* nb : neighbours) {
            if (!nb) continue;
            CModelView* view = nb->GetModelView();
            if (view) view->GetSolidEntity();  // builds the neighbour's view
            if (sfdeductsteps::IsSelf(entity, nb) || !view) continue;
            auto* beamView = dynamic_cast<CModelViewGrider*>(view);
            std::vector<AcDbEntity*> cutters, always;
            int cut = 0;
            switch (family) {
            case Family::Cushion:
            case Family::CushionFormwork:
                if (beamView)
                    cutters.push_back(IsNotRule1102(entity, item) ? beamView->GetCushionSolid(entity, nb)
                                                                  : beamView->GetCushionSolidNoExtend(nb));
                for (AcDbEntity* s : view->GetSolidEntity()) cutters.push_back(s);
                cut = family == Family::CushionFormwork ? 1 : 0;
                break;
            case Family::Excavation:
                if (beamView) cutters.push_back(beamView->GetNormalWTFModelView(entity, item, nb));
                break;
            case Family::Shoring:
                if (beamView) cutters.push_back(beamView->GetShoringSolid(entity, nb));
                cut = 1;
                break;
            case Family::BrickMould:
                if (beamView) cutters.push_back(beamView->GetBrickMouldSolid(entity, nb));
                always = view->GetSolidEntity();
                cutters.insert(cutters.end(), always.begin(), always.end());
                break;
            case Family::Tamping:
                if (beamView) cutters.push_back(beamView->GetTampingSolid(entity, nb));
                break;
            case Family::Edge:
                cutters = view->GetSolidEntity();
                cut = edgeTwo ? 0 : 1;
                break;
            case Family::Other:
                cutters = view->GetSolidEntity();
                break;
            }
            if (!cut) cut = IsSubordinate(neighbours, entity, nb);
            if (cut) cut = CheckPathSubtract(entity, nb);
            for (AcDbEntity* x : cutters) {
                if (!x) continue;
                if (std::find(always.begin(), always.end(), x) != always.end()) cut = 1;
                if (cut) CutOne(solid, x, view);
            }
        }
    };
    CutEdgeFaces(item->GetCalSolidSlots(), flags, family == Family::Edge, vertices, own.b - own.a, 0.03, cutFace,
                 volume, area);
    SetVolume(volume);
    SetArea(area);
    return 1;
}
