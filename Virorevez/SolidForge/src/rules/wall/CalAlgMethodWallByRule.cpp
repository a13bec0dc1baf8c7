// Wall deductions by rule: faces against the neighbours they touch, both
// sides of the centre line, neighbours along or across the wall, and
// neighbours cut where the wall's edge lines run along their outlines.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeTol.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "ToolChest/QnCommon.h"
#include "EntityModeBag.h"
#include "ViewBagValues.h"
#include "DeductSteps.h"

namespace sfwallbyrule {

using namespace sfdeductsteps;

constexpr double kContactShift = 0.03;
constexpr double kFaceTol = 0.3;
constexpr double kBothSidesTol = 0.1;
constexpr double kCentreTol = 2.0;
constexpr double kCutterWidth = 2.0;

// The rules whose neighbours must also enter the wall's body.
bool NeedsBodyContact(int ruleId) { return sfbag::IsOneOf(ruleId, {3037, 3038, 3039, 3040, 3041, 3079, 3084, 3085}); }

// Moves a neighbour solid for the subtraction and back on every way out.
using Placed = ShiftedFor;

bool IsZero6(double v) { return CCalAlg_Common::CompareWithPrecision(v, 0.0, 6) == 0; }

// The plan centre of the arc from a to b with the bulge (not 0).
AcGePoint3d ArcCentre(const AcGePoint3d& a, const AcGePoint3d& b, double bulge)
{
    const AcGePoint3d p(a.x, a.y, 0), q(b.x, b.y, 0);
    const AcGeVector3d chord = q - p;
    const double c = chord.length();
    if (c <= 0.0) return p;
    const AcGeVector3d left = AcGeVector3d(-chord.y, chord.x, 0) / c;
    const double sagitta = bulge * c / 2.0;
    const double offset = (c * c / 4.0 - sagitta * sagitta) / (2.0 * sagitta);
    return p + chord / 2.0 + left * offset;
}

AcGeVector3d PlanDirection(const AcGePoint3d& a, const AcGePoint3d& b)
{
    AcGeVector3d d = b - a;
    if (d.length() > 0.0) d = d.normal();
    d.z = 0.0;
    return d;
}

// An edge line of the wall as a border from its start to its end.
bool EdgeBorder(CComProp* prop, const char* key, CGeBorder& border)
{
    const AcDbPolyline* line = viewbag::Polyline(prop, key);  // the bag's own
    if (!line || line->numVerts() < 2) return false;
    AcGePoint3d s, e;
    double bulge = 0.0;
    line->getStartPoint(s);
    line->getEndPoint(e);
    line->getBulgeAt(0, bulge);
    border = CGeBorder(s, e, bulge);
    return true;
}

// The strips of the neighbour's outline that the edge lines run along, as
// one solid 2.0 wide and h high, or null when no edge line runs along it.
AcDbEntity* EdgeCutter(const std::vector<CGeBorder>& parts, double h)
{
    AcDbEntity* cutter = nullptr;
    for (const CGeBorder& part : parts) {
        AcDbEntity* strip = CCreate3DEntity::CreateWall(part.GetBulge(), part.GetPointBegin(), part.GetPointEnd(),
                                                        h, h, kCutterWidth, h);
        if (!strip) continue;
        if (!cutter)
            cutter = strip;
        else
            Factory()->booleanOper(CEntityFactory::kUnion, cutter, strip, 0, kTol);
    }
    return cutter;
}

}  // namespace sfwallbyrule

int CCalAlgMethodWall::AlgRuleSubtract_Area(CCalEntity* entity, AcDbEntity*& solid, CComProp* props, int wallType,
                                            int ruleId, double& volume, double& area)
{
    using namespace sfwallbyrule;
    std::vector<int> types;
    if (!RuleTypes(wallType, ruleId, true, types)) return 0;
    if (!entity) return 1;
    std::vector<CCalEntity*> neighbours = Related(entity, types);
    std::erase_if(neighbours, [&](CCalEntity* nb) { return !KeptForDeduction(entity, nb, ruleId); });
    if (neighbours.empty()) return 1;

    const Loss loss(solid);
    const AcGeVector3d d = WallAcross(props) * kContactShift;
    AcDbEntity* body = NeedsBodyContact(ruleId) ? WallSolid(entity) : nullptr;
    // Neighbours in the face as they are wait to be cut in one call; a
    // neighbour near a waiting one, or brought in by the shift, goes after
    // the waiting cuts are made. A refused neighbour gives an error line.
    CutBatch batch(entity, ruleId, kFaceTol);
    for (CCalEntity* nb : neighbours) {
        for (AcDbEntity* other : RuleSolids(nb, ruleId)) {
            if (!other) continue;
            if (NeedsBodyContact(ruleId) && !Interferes(body, other)) continue;
            if (batch.Near(other)) batch.Flush(solid);
            if (Interferes(solid, other)) {
                batch.Add(nb, other);
                continue;
            }
            // A neighbour lying against the face is brought into it.
            AcGeVector3d shift(0, 0, 0);
            if (InterferesShifted(solid, other, d))
                shift = -d;
            else if (InterferesShifted(solid, other, -d))
                shift = d;
            else
                continue;
            batch.Flush(solid);
            Placed placed(other, shift);
            batch.CutNow(solid, nb, other);
        }
    }
    batch.Flush(solid);
    loss.AddTo(solid, volume, area);
    return 1;
}

int CCalAlgMethodWall::AlgRuleSubtract_BothSides(CCalEntity* entity, CComProp* props, CCalItem* item, int wallType,
                                                 int ruleId)
{
    using namespace sfwallbyrule;
    const bool straight = IsZero6(sfbag::Number(props, "d_ZxBugle"));
    const AcGeVector3d d = WallAcross(props) * kContactShift;
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : slots) {
        std::vector<int> types;
        if (!RuleTypes(wallType, ruleId, false, types)) return 0;
        const std::vector<CCalEntity*> neighbours = Related(entity, types);
        if (neighbours.empty()) continue;
        const Loss loss(solid);
        for (CCalEntity* nb : neighbours) {
            for (AcDbEntity* other : RuleSolids(nb, ruleId)) {
                if (!other || !Interferes(solid, other)) continue;
                if (straight && !(InterferesShifted(solid, other, d) && InterferesShifted(solid, other, -d))) continue;
                SubtractKeeping(solid, other, kBothSidesTol);
                MarkShown(nb, other);
            }
        }
        loss.AddTo(solid, volume, area);
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodWall::AlgRuleSubtract_Parallel(CCalEntity* entity, CCalItem* item, int ruleId, CComProp* props,
                                                int wallType)
{
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    const std::string unit = item->GetUnit();
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : slots)
        if (!AlgRuleSubtract_ParallelSolid(entity, solid, props, wallType, ruleId, unit, volume, area)) return 0;
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodWall::AlgRuleSubtract_ParallelSolid(CCalEntity* entity, AcDbEntity*& solid, CComProp* props,
                                                     int wallType, int ruleId, std::string unit, double& volume,
                                                     double& area)
{
    using namespace sfwallbyrule;
    std::vector<int> types;
    if (!RuleTypes(wallType, ruleId, true, types)) return 0;
    const std::vector<CCalEntity*> neighbours = Related(entity, types);
    if (neighbours.empty()) return 1;

    const AcGePoint3d p = sfbag::Point(props, "Pt_StartPtOfZx"), q = sfbag::Point(props, "Pt_EndPtOfZx");
    const double bulge = sfbag::Number(props, "d_ZxBugle");
    AcGeVector3d shift = AcGeVector3d(0, 0, 1).crossProduct(p - q);
    if (shift.length() > 0.0) shift = shift.normal() * kContactShift;

    const Loss loss(solid);
    for (CCalEntity* nb : neighbours) {
        CModelView* view = nb->GetModelView();
        if (!view) continue;
        for (AcDbEntity* other : view->GetSolidEntity()) {
            if (!other || !Interferes(solid, other)) continue;
            const int along = qncommon::CompareDbl(bulge, 0.0) == 0 ? IsParallelToZx(p, q, bulge, nb) : 1;
            if ((ruleId == 3072) != (along == 1)) continue;
            MarkShown(nb, other);
            AcGeVector3d moved(0, 0, 0);
            if (unit == "m2") {
                SubtractKeeping(solid, other, kFaceTol);
                // A face the neighbour took whole has nothing left to cut.
                if (!solid) break;
                // What is left of a face lies on one side: the neighbour is
                // moved 0.03 towards it.
                moved = InterferesShifted(solid, other, shift) ? -shift : shift;
            }
            Placed placed(other, moved);
            // A cut the solid service refuses leaves the item an error line;
            // the other neighbours are still cut.
            if (SubtractInterfering(solid, {other}, kFaceTol).front() < 0) ReportRefused(entity, ruleId, nb);
        }
    }
    loss.AddTo(solid, volume, area);
    return 1;
}

int CCalAlgMethodWall::IsParallelToZx(AcGePoint3d start, AcGePoint3d end, double bulge, CCalEntity* other)
{
    using namespace sfwallbyrule;
    CComProp* prop = other ? other->GetPropW() : nullptr;
    const double otherBulge = sfbag::Number(prop, "Bulge");
    const AcGePoint3d os = sfbag::Point(prop, "startpoint"), oe = sfbag::Point(prop, "endpoint");
    const bool arc = !IsZero6(bulge), otherArc = !IsZero6(otherBulge);
    if (arc && otherArc)
        return ArcCentre(start, end, bulge).distanceTo(ArcCentre(os, oe, otherBulge)) <= kCentreTol ? 1 : 0;
    if (arc != otherArc) return 0;
    AcGeTol tol;
    tol.setEqualVector(0.001);
    return PlanDirection(start, end).isParallelTo(PlanDirection(os, oe), tol) ? 1 : 0;
}

int CCalAlgMethodWall::AlgRuleSubtract_CutAtBx(CCalEntity* entity, CComProp* props, CCalItem* item, int wallType)
{
    using namespace sfwallbyrule;
    std::vector<int> types;
    if (!RuleTypes(wallType, 3082, false, types)) return 0;
    const std::vector<CCalEntity*> neighbours = Related(entity, types);
    if (neighbours.empty()) return 1;

    std::vector<CGeBorder> edges;
    for (const char* key : {"LeftBxOfWall", "RightBxOfWall"}) {
        CGeBorder border;
        if (EdgeBorder(props, key, border)) edges.push_back(border);
    }
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    double volume = 0.0, area = 0.0;
    for (CCalEntity* nb : neighbours) {
        const AcDbPolyline* outline = nb->GetBoundPoly();
        CModelView* view = nb->GetModelView();
        // The kernel gives an empty outline when the component has none.
        if (!outline || outline->numVerts() == 0 || !view) continue;
        std::vector<CGeBorder> along;
        for (const CGeBorder& edge : edges) {
            std::vector<CGeBorder> parts;
            CCalAlg_Common::SplitBorderByPolyline(edge, outline, parts, 1.0);
            for (const CGeBorder& part : parts)
                if (CCalAlg_Common::GetBorderRelation(outline, part) == 2) along.push_back(part);
        }
        for (AcDbEntity* other : view->GetSolidEntity()) {
            AcDbExtents box;
            if (!other || !Factory()->GetExtents(other, box)) continue;
            const double zMin = box.minPoint().z, h = box.maxPoint().z - zMin;
            AcDbEntity* copy = Factory()->clone(other);
            if (AcDbEntity* cutter = EdgeCutter(along, h)) {
                Move(cutter, AcGeVector3d(0, 0, zMin));
                Factory()->booleanOper(CEntityFactory::kSubtract, copy, cutter, 0, kTol);
            }
            for (AcDbEntity*& solid : slots) {
                if (!Interferes(solid, copy)) continue;
                const Loss loss(solid);
                // A cut the solid service refuses leaves the item an error
                // line; the other neighbours are still cut.
                const int done = SubtractInterfering(solid, {copy}, kTol).front();
                loss.AddTo(solid, volume, area);
                if (done == 1)
                    MarkShown(nb, other);
                else if (done < 0)
                    ReportRefused(entity, 3082, nb);
            }
            delete copy;
        }
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}
