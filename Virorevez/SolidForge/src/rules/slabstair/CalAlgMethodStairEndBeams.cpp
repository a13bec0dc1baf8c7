// Stair runs and the beams that carry their ends: the finish allowance
// where no beam carries the high end, and the formwork of the end beams.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "SolidForge/CalAlgMethodStair.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "EntityModeBag.h"
#include "RuleSolidGuards.h"
#include "ViewBagValues.h"

namespace sfstairends {

constexpr double kTol = 0.01;
// How far a beam may cross the run's direction off the perpendicular.
constexpr double kSquare = 0.08726646259971647;  // 5 degrees
// A beam must reach more than this below a level to carry it.
constexpr double kBearing = 30.0;
constexpr int kTopBeamRule = 2059;

const AcGeVector3d kUp(0, 0, 1);

// The top of the run's treads at its high end.
double TopLevel(const CTBData& d, double z)
{
    switch (d.VectorID) {
    case 40801:
    case 40802:
    case 40805: return z + d.TBGD - d.hs - 1.0;
    case 40803:
    case 40804: return z + d.TBGD;
    default: return z;
    }
}

// The run's soffit levels at its low and its high end.
void SoffitLevels(const CTBData& d, double z, double& low, double& high)
{
    const double c = d.bs != 0.0 ? std::hypot(d.hs, d.bs) * d.tbh / d.bs : 0.0;
    const bool flatLow = d.VectorID == 40802 || d.VectorID == 40804;
    const bool flatHigh = d.VectorID == 40803 || d.VectorID == 40804;
    if (d.VectorID < 40801 || d.VectorID > 40805) {
        low = high = z;
        return;
    }
    low = flatLow ? z - d.tbh : z - c;
    high = flatHigh ? z + d.TBGD - d.tbh : z + d.TBGD - d.hs - c;
}

// A straight beam square to the run (steps 1, 2 and 4 of the end-beam
// test), with its top ("startpoint".z) and bottom (top less "JMHeight").
bool IsSquareBeam(CCalEntity* candidate, const AcGeVector3d& down, double& top, double& bottom)
{
    if (!candidate || candidate->GetComType() / 100 != 1) return false;
    CComProp* prop = candidate->GetPropW();
    top = sfbag::Point(prop, "startpoint").z;
    bottom = 0.0;
    if (const CPropVariant* height = sfbag::Value(prop, "JMHeight")) bottom = top - height->GetAsDouble();
    const AcDbPolyline* line = viewbag::Polyline(prop, "path");
    if (!line || line->numVerts() < 2) return false;
    double bulge = 0.0;
    line->getBulgeAt(0, bulge);
    if (qncommon::CompareDbl(bulge, 0.0) != 0) return false;
    AcGePoint3d p0, p1;
    line->getPointAt(0, p0);
    line->getPointAt(1, p1);
    return qncommon::IsPerpendicular(p1 - p0, down, kSquare) == 1;
}

// The point lies on the beam's plan outline or inside it.
bool Holds(CCalEntity* beam, const AcGePoint3d& point)
{
    CGeArea outline;
    outline.ResignFrom(beam->GetBoundPoly());
    return outline.IsPtOn(point, 1.0) == 1 || outline.IsPtIn(point) == 1;
}

// A beam carries the level when its top reaches it and its bottom lies more
// than the bearing depth below it.
bool Spans(double top, double bottom, double level, bool topMayTouch)
{
    const int reach = qncommon::CompareDbl(top, level);
    if (topMayTouch ? reach == -1 : reach != 1) return false;
    return qncommon::CompareDbl(bottom + kBearing, level) == -1;
}

// The first candidate that carries the level at the point; null for none.
CCalEntity* EndBeam(const std::vector<CCalEntity*>& candidates, const AcGeVector3d& down, double level,
                    const AcGePoint3d& point)
{
    for (CCalEntity* candidate : candidates) {
        double top = 0.0, bottom = 0.0;
        if (!IsSquareBeam(candidate, down, top, bottom)) continue;
        if (!Spans(top, bottom, level, true)) continue;
        if (Holds(candidate, point)) return candidate;
    }
    return nullptr;
}

// A copy of the beam's side formwork template united with its bottom
// template; null when the beam has no side template.
AcDbEntity* FormworkBody(CCalEntity* beam)
{
    auto* view = dynamic_cast<CModelViewGrider*>(beam->GetModelView());
    if (!view) return nullptr;
    AcDbEntity* side = nullptr;
    AcDbEntity* bottom = nullptr;
    view->GetMoBanSolids(beam, side, bottom);
    if (!side) return nullptr;
    AcDbEntity* body = CEntityFactory::Instance()->clone(side);
    if (body && bottom) CEntityFactory::Instance()->booleanOper(0, body, bottom, 1, kTol);
    return body;
}

// The horizontal direction across the run, d x (0, 0, -1).
AcGeVector3d Across(const AcGeVector3d& down) { return down.crossProduct(AcGeVector3d(0, 0, -1)).normal(); }

// Keeps the part of the body between the run's side edges, the plane through
// `edge` across the run's middle.
void CutToWidth(AcDbEntity*& body, const AcGePoint3d& edge, const AcGeVector3d& across, double width)
{
    const AcGePoint3d b = edge - across * (width / 2.0);
    viewbag::Slice(body, b, across);
    viewbag::Slice(body, b + across * width, -across);
}

// Hands a measured body to the item in colour 1.
void HandOver(CCalItem* item, AcDbEntity*& body)
{
    if (!body) return;
    body->setColorIndex(1, true);
    item->AddCalSolid(body);
    body = nullptr;
}

}  // namespace sfstairends

int CCalAlgMethodStair::GetCandidates(CCalEntity* entity, int ruleId, std::vector<CCalEntity*>& candidates)
{
    const int own = entity->GetComType();
    std::vector<int> types;
    if (!CRuleDesc_Manager::Instance()->GetCalRule_ComType(own, ruleId, types)) return 0;
    auto self = std::find(types.begin(), types.end(), own);
    if (self != types.end()) types.erase(self);
    for (int type : types) {
        std::unique_ptr<std::vector<CCalEntity*>> related(CCalEntitesManager::Instance()->GetCalEntitys(entity, type));
        if (related) candidates.insert(candidates.end(), related->begin(), related->end());
    }
    return 1;
}

int CCalAlgMethodStair::GetFrameAndCandidates(CCalEntity* entity, int ruleId, RunFrame& frame,
                                              std::vector<CCalEntity*>& candidates)
{
    if (!GetRunFrame(entity, frame)) return 0;
    return GetCandidates(entity, ruleId, candidates);
}

void CCalAlgMethodStair::AddNoBeamFinishWidth(CCalEntity* entity, CCalItem* item)
{
    using namespace sfstairends;
    if (!entity || !item) return;
    const double width = sfbag::ItemNumber(item, "无梁处面层粉刷附加宽度(mm)");
    if (qncommon::CompareDbl(width, 0.0) != 1) return;
    RunFrame frame;
    std::vector<CCalEntity*> candidates;
    if (!GetFrameAndCandidates(entity, kTopBeamRule, frame, candidates)) return;
    if (EndBeam(candidates, frame.down, TopLevel(frame.data, frame.base.z), frame.high)) return;
    SetArea(GetArea() + width * frame.data.ltk * 2.0);
}

int CCalAlgMethodStair::DoCal_TopBeamMoBan(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfstairends;
    if (!entity || !item) return 0;
    RunFrame frame;
    std::vector<CCalEntity*> candidates;
    if (!GetFrameAndCandidates(entity, ruleId, frame, candidates)) return 0;
    const double top = TopLevel(frame.data, frame.base.z);
    CCalEntity* beam = EndBeam(candidates, frame.down, top, frame.high);
    if (!beam) return 1;
    sfguards::HeldBody formwork(FormworkBody(beam));
    if (!formwork.body) return 1;

    const AcGeVector3d down = frame.down.normal();
    const AcGeVector3d across = Across(down);
    // The run's side of a plane 1 mm beyond the high edge, above the top.
    AcGePoint3d a = frame.high - down;
    viewbag::Slice(formwork.body, a, down);
    a.z = top;
    viewbag::Slice(formwork.body, a, kUp);
    CutToWidth(formwork.body, a, across, frame.data.ltk);

    double volume = 0.0, area = 0.0;
    if (formwork.body) CEntityFactory::Instance()->getMassProp(formwork.body, volume, area);
    SetVolume(volume);
    SetArea(area);
    HandOver(item, formwork.body);
    return 1;
}

int CCalAlgMethodStair::DoCal_EndBeamMoBan(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfstairends;
    if (!entity || !item) return 0;
    RunFrame frame;
    std::vector<CCalEntity*> candidates;
    if (!GetFrameAndCandidates(entity, ruleId, frame, candidates)) return 0;
    double low = 0.0, high = 0.0;
    SoffitLevels(frame.data, frame.base.z, low, high);

    CCalEntity* highBeam = nullptr;
    CCalEntity* lowBeam = nullptr;
    for (CCalEntity* candidate : candidates) {
        double top = 0.0, bottom = 0.0;
        if (!IsSquareBeam(candidate, frame.down, top, bottom)) continue;
        if (!highBeam && Spans(top, bottom, high, false)) {
            if (Holds(candidate, frame.high)) highBeam = candidate;
        } else if (!lowBeam && Spans(top, bottom, low, false)) {
            if (Holds(candidate, frame.low)) lowBeam = candidate;
        }
        if (highBeam && lowBeam) break;
    }

    const AcGeVector3d down = frame.down.normal();
    const AcGeVector3d across = Across(down);
    CEntityFactory* factory = CEntityFactory::Instance();
    double volume = 0.0, area = 0.0;
    struct End {
        CCalEntity* beam;
        AcGePoint3d edge;    // the middle of the run's edge there
        AcGeVector3d into;   // towards the run
        double soffit;
    } ends[] = {{highBeam, frame.high, down, high}, {lowBeam, frame.low, -down, low}};
    for (const End& end : ends) {
        if (!end.beam) continue;
        sfguards::HeldBody formwork(FormworkBody(end.beam));
        if (!formwork.body) continue;
        // The part on the run's side of the end, above the soffit: what the
        // run's slab covers.
        AcDbEntity* covered = factory->clone(formwork.body);
        AcGePoint3d a = end.edge - end.into;
        viewbag::Slice(covered, a, end.into);
        a.z = end.soffit;
        viewbag::Slice(covered, a, kUp);
        CutToWidth(formwork.body, a, across, frame.data.ltk);
        factory->booleanOper(1, formwork.body, covered, 0, kTol);
        double v = 0.0, s = 0.0;
        if (formwork.body) factory->getMassProp(formwork.body, v, s);
        volume += v;
        area += s;
        HandOver(item, formwork.body);
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}
