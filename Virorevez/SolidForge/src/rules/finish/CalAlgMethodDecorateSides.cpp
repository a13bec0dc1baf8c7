// Wall and column faces: the neighbours that pass through a face and those
// taken by the side of the face they stand on.
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbPolyline.h"
#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewPole.h"
#include "ToolChest/QnCommon.h"

#include "MetopeSteps.h"

namespace sfmetopesides {

using namespace sfmetope;

// The neighbour solids a side rule takes: a column's body (705 and 712 on
// floor 1) or its deduction solid for the column rules, every view solid
// for the others. The view keeps them.
std::vector<AcDbEntity*> SideSolids(CCalEntity* entity, CCalEntity* nb, int ruleId)
{
    CModelView* view = nb->GetModelView();
    if (!view) return {};
    if (!IsColumnSideRule(ruleId)) return view->GetSolidEntity();
    auto* pole = dynamic_cast<CModelViewPole*>(view);
    if (!pole) return {};
    const int type = entity->GetComType();
    AcDbEntity* solid = (type == 705 || type == 712) && entity->GetFloorID() == 1 ? pole->GetPoleSolid()
                                                                                 : pole->GetPoleSubtractSolid();
    if (!solid) return {};
    return {solid};
}

// Whether the side rule looks at the neighbour at all: the rules of
// neighbours along the face need the line to run along its outline.
bool SideGate(int ruleId, const FaceLine& f, CCalEntity* nb)
{
    return !IsAlongSideRule(ruleId) || CCalAlg_Common::IsSegmentOnBoundary(f.start, f.end, f.bulge, nb) == 1;
}

// Subtracts the neighbour solid from the face (throws when the solid service
// fails) and shows the neighbour.
void Remove(AcDbEntity*& face, CCalEntity* nb, AcDbEntity* solid)
{
    sfdeductsteps::SubtractKeeping(face, solid, sfdeductsteps::kTol);
    sfdeductsteps::MarkShown(nb, solid);
}

// False when the finish line moved by the offset lies wholly outside the
// neighbour's plan outline (or the neighbour has none).
bool LineMeetsPlan(const CGeBorder& line, const AcGeVector3d& by, CCalEntity* nb)
{
    AcDbPolyline* plan = nb->GetBoundPoly();
    // An empty outline has no inside to meet.
    if (!plan || plan->numVerts() < 2) return false;
    const CGeBorder moved = CCalAlg_Common::MoveBorder(line, by);
    std::vector<CGeBorder> outside;
    CCalAlg_Common::CutBorderByPolylines(moved, {plan}, outside, 1);
    return !(outside.size() == 1 && qncommon::CompareDbl(outside.front().GetLength(), line.GetLength()) == 0);
}

// The removed length of the side rules.
void WriteSideResult(CCalAlgRule& rule, CComProp* props, double volume, double area)
{
    rule.SetVolume(volume);
    rule.SetArea(area);
    rule.SetLength(BandLength(props, area));
}

}  // namespace sfmetopesides

int CCalAlgMethodDecorate::AlgRuleSubtract_KCDBX_Metope_Cylinder(CCalEntity* entity, CComProp* props, CCalItem* item,
                                                                 int comType, int ruleId)
{
    using namespace sfmetopesides;
    CTiming timing("CCalAlgMethodDecorate::AlgRuleSubtract_KCDBX_Metope_Cylinder", 1, "CCalAlgMethodDecorate_Child");
    const FaceLine f = ReadFaceLine(props);
    const bool straight = CCalAlg_Common::CompareWithPrecision(f.bulge, 0.0, 6) == 0;
    const AcGeVector3d t = sfdeductsteps::Across(f.start, f.end) * 0.03;
    double volume = 0.0, area = 0.0;
    const bool described = EachSlotNeighbour(entity, item, comType, ruleId, volume, area, [&](AcDbEntity*& face,
                                                                                            CCalEntity* nb) {
        if (nb->GetComType() / 100 == 1 && CCalAlg_Common::IsSegmentOnBoundary(f.start, f.end, f.bulge, nb) != 1)
            return;
        EachMeetingSolid(face, ViewSolids(nb), [&](AcDbEntity* solid) {
            // A neighbour that only touches one side of a straight face
            // leaves it when the face moves away from it.
            if (!straight ||
                (sfdeductsteps::InterferesShifted(face, solid, t) && sfdeductsteps::InterferesShifted(face, solid, -t)))
                Remove(face, nb, solid);
            return true;
        });
    });
    if (!described) return 0;
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodDecorate::AlgRuleSubtract_KTCM_Metope_Cylinder(CCalEntity* entity, CComProp* props, CCalItem* item,
                                                                int comType, int ruleId)
{
    using namespace sfmetopesides;
    CTiming timing("CCalAlgMethodDecorate::AlgRuleSubtract_KTCM_Metope_Cylinder", 1, "CCalAlgMethodDecorate_Child");
    const FaceLine f = ReadFaceLine(props);
    AcGeVector3d dir(0, 0, 0);
    viewbag::Vector(props, "vDir_Dir", dir);
    const AcGeVector3d m = UnitOrZero(dir) * 21.0;
    AcGeVector3d align(0, 0, 0), moveVector;
    if (sfbag::Integer(props, "b_bIsGG") == 1 && viewbag::Vector(props, "vDir_vMoveVector", moveVector))
        align = -moveVector;
    const CGeBorder line = CCalAlg_Common::MoveBorder(CGeBorder(f.start, f.end, f.bulge), align);
    const bool front = IsFrontRule(ruleId);
    double volume = 0.0, area = 0.0;
    const bool described = EachSlotNeighbour(entity, item, comType, ruleId, volume, area, [&](AcDbEntity*& face,
                                                                                            CCalEntity* nb) {
        if (!SideGate(ruleId, f, nb)) return;
        for (AcDbEntity* solid : SideSolids(entity, nb, ruleId)) {
            if (!face) break;
            // Tested and cut with the face brought back onto its line.
            const SlotShift aligned(face, align);
            if (!sfdeductsteps::Interferes(face, solid)) continue;
            const bool inFront = sfdeductsteps::InterferesShifted(face, solid, m) && LineMeetsPlan(line, m, nb);
            const bool behind = sfdeductsteps::InterferesShifted(face, solid, -m) && LineMeetsPlan(line, -m, nb);
            if (front ? !inFront : (inFront || !behind)) continue;
            Remove(face, nb, solid);
        }
    });
    if (!described) return 0;
    WriteSideResult(*this, props, volume, area);
    return 1;
}

int CCalAlgMethodDecorate::AlgRuleSubtract_KTCM_BWC_Volume(CCalEntity* entity, CComProp* props, CCalItem* item,
                                                           int comType, int ruleId)
{
    using namespace sfmetopesides;
    const FaceLine f = ReadFaceLine(props);
    AcGeVector3d dir(0, 0, 0);
    viewbag::Vector(props, "vDir_Dir", dir);
    const AcGeVector3d u = UnitOrZero(dir);
    const double thickness = TextValue(props, "hd", 0.0);
    const bool front = IsFrontRule(ruleId);
    double volume = 0.0, area = 0.0;
    const bool described = EachSlotNeighbour(entity, item, comType, ruleId, volume, area, [&](AcDbEntity*& body,
                                                                                            CCalEntity* nb) {
        if (!SideGate(ruleId, f, nb)) return;
        EachMeetingSolid(body, SideSolids(entity, nb, ruleId), [&](AcDbEntity* solid) {
            const bool inFront = sfdeductsteps::InterferesShifted(body, solid, u * 20.0);
            if (front ? !inFront : inFront) return true;
            // The part of the layer the neighbour takes when displaced by the
            // layer's thickness.
            const sfdeductsteps::ShiftedFor displaced(solid, u * thickness);
            Remove(body, nb, solid);
            return true;
        });
    });
    if (!described) return 0;
    WriteSideResult(*this, props, volume, area);
    return 1;
}
