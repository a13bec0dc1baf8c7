// Wall and column faces: the finish added where the face meets the reveals
// of openings, columns and beams, and the tests whether a column or beam
// lies in the finish's reach.
#include <cmath>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewPole.h"
#include "ToolChest/QnCommon.h"

#include "MetopeSteps.h"

namespace sfmetopeadd {

using namespace sfmetope;

constexpr double kReach = 21.0;
constexpr double kArcReach = 400.0;

bool IsColumnRule(int rule) { return rule == 2008 || rule == 2061; }
bool IsReveal(int rule) { return sfbag::IsOneOf(rule, {2001, 2002, 2004, 2024}); }

// The rules whose neighbours the added finish keeps clear of: the beams of
// 2018 for the column rules, the columns of 2008 (and 2061 on a face that is
// not an offset arc) for 2018.
std::vector<int> PartnerRules(int rule, bool offsetArc)
{
    switch (rule) {
    case 2008:
        return {2018};
    case 2061:
        return offsetArc ? std::vector<int>{} : std::vector<int>{2018};
    case 2018:
        return offsetArc ? std::vector<int>{2008} : std::vector<int>{2008, 2061};
    default:
        return {};
    }
}

// The neighbours of the rule and the partners of the partner rules the item
// has; false when one of those rules is not described.
bool Neighbours(CCalEntity* entity, CCalItem* item, int comType, int rule, bool offsetArc,
                std::vector<CCalEntity*>& neighbours, std::vector<CCalEntity*>& partners)
{
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(comType, rule, false, types)) return false;
    neighbours = sfdeductsteps::Related(entity, types);
    partners.clear();
    for (int partner : PartnerRules(rule, offsetArc)) {
        if (!ItemHasRule(item, partner)) continue;
        if (!sfdeductsteps::RuleTypes(comType, partner, false, types)) return false;
        const std::vector<CCalEntity*> more = sfdeductsteps::Related(entity, types);
        partners.insert(partners.end(), more.begin(), more.end());
    }
    return true;
}

// The neighbour's solids the rule tries: 2024 its view's last solid, a 202
// column its body, any other all its view's solids. The view keeps them.
std::vector<AcDbEntity*> TriedSolids(CCalEntity* nb, int rule)
{
    CModelView* view = nb->GetModelView();
    if (!view) return {};
    if (rule == 2024) {
        const std::vector<AcDbEntity*> all = view->GetSolidEntity();
        if (all.empty()) return {};
        return {all.back()};
    }
    return ViewOrBody(nb, nb->GetComType() == 202);
}

// Whether a beam runs along the finish line (see AxesRunTogether); any other
// neighbour does.
bool RunsAlong(CCalEntity* nb, CComProp* finish)
{
    if (nb->GetComType() / 100 != 1) return true;
    CComProp* beam = nb->GetPropW();
    AcGePoint3d p = sfbag::Point(beam, "startpoint"), q = sfbag::Point(beam, "endpoint");
    p.z = q.z = 0.0;
    return AxesRunTogether(p, q, sfbag::Number(beam, "Bulge"), sfbag::Point(finish, "Pt_startPt"),
                           sfbag::Point(finish, "Pt_endPt"), sfbag::Number(finish, "d_dBugle"));
}

// The neighbour test; the finish solid moved by `by` for it and back.
int InReach(AcDbEntity* nbSolid, CCalEntity* nb, CCalEntity* entity, AcDbEntity* solid, double by)
{
    CComProp* props = entity->GetPropW();
    if (!RunsAlong(nb, props)) return 0;
    AcGeVector3d dir(0, 0, 0);
    viewbag::Vector(props, "vDir_Dir", dir);
    const sfdeductsteps::ShiftedFor moved(solid, UnitOrZero(dir) * by);
    return sfdeductsteps::Interferes(solid, nbSolid);
}

}  // namespace sfmetopeadd

int CCalAlgMethodDecorate::IsNeighbourInFinishReach(AcDbEntity* neighbourSolid, CCalEntity* neighbour,
                                                    CCalEntity* entity, AcDbEntity* solid)
{
    return sfmetopeadd::InReach(neighbourSolid, neighbour, entity, solid, sfmetopeadd::kReach);
}

int CCalAlgMethodDecorate::IsNeighbourOnFinish(AcDbEntity* neighbourSolid, CCalEntity* neighbour, CCalEntity* entity,
                                               AcDbEntity* solid)
{
    // Tested where the finish lies: the move of 20 along "vDir_Dir" its
    // callers once worked out is not made.
    return sfmetopeadd::InReach(neighbourSolid, neighbour, entity, solid, 0.0);
}

int CCalAlgMethodDecorate::ADD_Metope_Cylinder(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid, int comType,
                                               int ruleId, double& volume, double& area, double& length)
{
    using namespace sfmetopeadd;
    std::vector<CCalEntity*> neighbours, partners;
    if (!Neighbours(entity, item, comType, ruleId, false, neighbours, partners)) return 0;
    for (CCalEntity* nb : neighbours) {
        // An opening's reveal is measured once, whichever of its solids
        // meets the face first.
        bool revealed = false;
        const bool done = EachMeetingSolid(solid, TriedSolids(nb, ruleId), [&](AcDbEntity* s) {
            if (IsReveal(ruleId)) {
                if (revealed) return true;
                revealed = true;
                return ADD_SubDoorWindow(entity, item, nb, area) != 0;
            }
            if (!IsNeighbourInFinishReach(s, nb, entity, solid)) return true;
            if (IsColumnRule(ruleId)) return ADD_SubGirder(entity, item, nb, solid, partners, volume, area, length) != 0;
            if (ruleId == 2018) return ADD_SubPole(entity, item, nb, solid, partners, volume, area) != 0;
            return true;
        });
        if (!done) return 0;
    }
    return 1;
}

int CCalAlgMethodDecorate::ADD_Metope_Cylinder_Arc(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid,
                                                   int comType, int ruleId, double& volume, double& area,
                                                   double& length)
{
    using namespace sfmetopeadd;
    std::vector<CCalEntity*> neighbours, partners;
    if (!Neighbours(entity, item, comType, ruleId, true, neighbours, partners)) return 0;
    CComProp* props = entity->GetPropW();
    AcGeVector3d moveVector(0, 0, 0);
    viewbag::Vector(props, "vDir_vMoveVector", moveVector);
    const double reach = moveVector.length() + kArcReach;
    const FaceLine f = ReadFaceLine(props);
    const AcGePoint3d centre = CGeBorder(f.start, f.end, f.bulge).GetPointCent();
    const AcGePoint3d planCentre(centre.x, centre.y, 0.0);
    const double radius = planCentre.distanceTo(AcGePoint3d(f.start.x, f.start.y, 0.0));
    for (CCalEntity* nb : neighbours) {
        // An opening's reveal is measured once (see ADD_Metope_Cylinder).
        bool revealed = false;
        for (AcDbEntity* s : TriedSolids(nb, ruleId)) {
            if (!solid) return 1;
            if (revealed) break;
            // The scaling that brings the neighbour onto the finish's radius,
            // when it does not meet the finish where it lies.
            AcGeMatrix3d onArc;
            if (!sfdeductsteps::Interferes(solid, s)) {
                AcGePoint3d g;
                if (!sfdeductsteps::Factory()->getCentroid(s, g)) continue;
                g.z = 0.0;
                const double r = g.distanceTo(planCentre);
                // A solid centred on the arc's centre has no direction to
                // scale in.
                if (qncommon::CompareDbl(r, 0.0) == 0) continue;
                if (qncommon::CompareDbl(std::fabs(radius - r), reach) == 1) continue;
                onArc = AcGeMatrix3d::scaling(radius / r, centre);
                const Transformed tried(s, onArc);
                if (!sfdeductsteps::Interferes(solid, s)) continue;
            }
            bool passed = true;
            if (ruleId == 2008 || ruleId == 2018) {
                const Transformed tried(s, onArc);
                passed = IsNeighbourInFinishReach(s, nb, entity, solid) != 0;
            }
            int ok = 1;
            {
                // Measured with the finish on the neighbour's radius.
                const SlotShift onNeighbour(solid, onArc.inverse());
                if (IsReveal(ruleId)) {
                    ok = ADD_SubDoorWindow(entity, item, nb, area);
                    revealed = true;
                }
                else if (ruleId == 2008 && passed)
                    ok = ADD_SubGirder(entity, item, nb, solid, partners, volume, area, length);
                else if (ruleId == 2018 && passed)
                    ok = ADD_SubPole(entity, item, nb, solid, partners, volume, area);
            }
            if (!ok) return 0;
        }
    }
    return 1;
}

int CCalAlgMethodDecorate::MetopeAddition(CCalEntity* entity, CComProp* props, CCalItem* item, int comType,
                                          int ruleId)
{
    using namespace sfmetopeadd;
    if (item->GetCalSolidSlots().empty()) return 0;
    FirstSolid first(item);
    AcDbEntity*& face = first.Get();
    const bool offset = sfbag::Integer(props, "b_bIsGG") == 1;
    // The reveals of an offset finish are measured with its face brought
    // back onto the finish line.
    AcGeVector3d move(0, 0, 0), moveVector;
    if (offset && IsReveal(ruleId) && viewbag::Vector(props, "vDir_vMoveVector", moveVector)) move = -moveVector;
    double volume = 0.0, area = 0.0, length = 0.0;
    int ok = 0;
    if (offset && IsArc(sfbag::Number(props, "d_dBugle"))) {
        ok = ADD_Metope_Cylinder_Arc(entity, item, face, comType, ruleId, volume, area, length);
    } else {
        const SlotShift onLine(face, move);
        ok = ADD_Metope_Cylinder(entity, item, face, comType, ruleId, volume, area, length);
    }
    if (!ok) return 0;
    SetVolume(volume);
    SetArea(area);
    // A reveal rule keeps the reveal length it gathered.
    if (!IsReveal(ruleId)) SetLength(length);
    return 1;
}
