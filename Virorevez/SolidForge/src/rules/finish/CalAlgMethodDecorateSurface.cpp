// Wall and column surface deductions by the rule table on straight and arc
// faces, the deduction of what a face does not stand on, and the border
// helpers of the unrolled face.
#include <cmath>
#include <vector>

#include "CadGlue/QnFun.h"
#include "CmdCore/GeLineOpr.h"
#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewPole.h"
#include "ToolChest/QnCommon.h"

#include "MetopeSteps.h"

namespace sfmetopesurface {

using namespace sfmetope;

// The surface deductions subtract where the two overlap, at 1.0.
constexpr double kSurfaceTol = 1.0;

// The neighbours of the rule's types, the own type once less; false when the
// rule is not described. Rule 3041 of an arc face takes those over 300,000
// mm² only.
bool SurfaceNeighbours(CCalEntity* entity, int comType, int ruleId, bool arc, std::vector<CCalEntity*>& out)
{
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(comType, ruleId, true, types)) return false;
    out.clear();
    for (CCalEntity* nb : sfdeductsteps::Related(entity, types))
        if (!(arc && ruleId == 3041) || sfdeductsteps::Exceeds(sfdeductsteps::NeighbourArea(nb), sfdeductsteps::kSmallArea))
            out.push_back(nb);
    return true;
}

// A column face (705) or insulation (712) on floor 1 under 3011 takes the
// column body alone; otherwise every view solid.
std::vector<AcDbEntity*> SurfaceSolids(CCalEntity* entity, CCalEntity* nb, int ruleId, bool all)
{
    CModelView* view = nb->GetModelView();
    if (!view) return {};
    const int type = entity->GetComType();
    if (!all && ruleId == 3011 && (type == 705 || type == 712) && entity->GetFloorID() == 1) {
        auto* pole = dynamic_cast<CModelViewPole*>(view);
        AcDbEntity* body = pole ? pole->GetPoleSolid() : nullptr;
        if (!body) return {};
        return {body};
    }
    return view->GetSolidEntity();
}

// Subtracts the neighbour solid where it overlaps the face; 1 when it did.
int SubtractOverlap(AcDbEntity*& face, AcDbEntity* solid)
{
    AcDbEntity* kept = solid;
    return face && CEntityFactory::Instance()->checkInterference_booleanOper(CEntityFactory::kSubtract, face, kept, 1,
                                                                            kSurfaceTol)
               ? 1
               : 0;
}

}  // namespace sfmetopesurface

int sfmetopesurface::ByRule(CCalEntity* entity, AcDbEntity*& face, int comType, int ruleId, bool all,
                            const AcGeVector3d& toolShift, double& volume, double& area)
{
    std::vector<CCalEntity*> neighbours;
    if (!SurfaceNeighbours(entity, comType, ruleId, false, neighbours)) return 0;
    if (neighbours.empty()) return 1;
    const sfdeductsteps::Loss loss(face);
    for (CCalEntity* nb : neighbours)
        for (AcDbEntity* solid : SurfaceSolids(entity, nb, ruleId, all)) {
            bool cut = false;
            {
                const sfdeductsteps::ShiftedAll moved({solid}, toolShift);
                cut = SubtractOverlap(face, solid) != 0;
            }
            if (cut) sfdeductsteps::MarkShown(nb, solid);
        }
    loss.AddTo(face, volume, area);
    return 1;
}

int CCalAlgMethodDecorate::AlgRuleSubtract_ByRule_Metope(CCalEntity* entity, AcDbEntity*& solid, int comType,
                                                         int ruleId, double& volume, double& area)
{
    return sfmetopesurface::ByRule(entity, solid, comType, ruleId, false, AcGeVector3d::kIdentity, volume, area);
}

int CCalAlgMethodDecorate::AlgRuleSubtract_ByRuleAll_Metope(CCalEntity* entity, AcDbEntity*& solid, int comType,
                                                            int ruleId, double& volume, double& area)
{
    return sfmetopesurface::ByRule(entity, solid, comType, ruleId, true, AcGeVector3d::kIdentity, volume, area);
}

int CCalAlgMethodDecorate::AlgRuleSubtract_ByRule_ArcMetope(CCalEntity* entity, AcDbEntity*& solid, int comType,
                                                            int ruleId, const AcGePoint3d& centre, double radius,
                                                            double& volume, double& area)
{
    using namespace sfmetopesurface;
    std::vector<CCalEntity*> neighbours;
    if (!SurfaceNeighbours(entity, comType, ruleId, true, neighbours)) return 0;
    if (neighbours.empty()) return 1;
    AcGeVector3d moveVector(0, 0, 0);
    viewbag::Vector(entity->GetPropW(), "vDir_vMoveVector", moveVector);
    const double move = moveVector.length();
    const AcGePoint3d planCentre(centre.x, centre.y, 0.0);
    const sfdeductsteps::Loss loss(solid);
    for (CCalEntity* nb : neighbours) {
        double qh = 0.0;
        const double reach = move + (viewbag::Real(nb->GetPropW(), "QH", qh) ? qh : 400.0);
        for (AcDbEntity* cut : SurfaceSolids(entity, nb, ruleId, false)) {
            AcGePoint3d c;
            if (!solid || !CEntityFactory::Instance()->getCentroid(cut, c)) continue;
            c.z = 0.0;
            const double d = c.distanceTo(planCentre);
            // A solid centred on the arc's centre has no direction to scale in.
            if (qncommon::CompareDbl(d, 0.0) == 0) continue;
            if (qncommon::CompareDbl(std::fabs(radius - d), reach) == 1) continue;
            const Transformed onArc(cut, AcGeMatrix3d::scaling(radius / d, centre));
            if (SubtractOverlap(solid, cut)) sfdeductsteps::MarkShown(nb, cut);
        }
    }
    loss.AddTo(solid, volume, area);
    return 1;
}

int CCalAlgMethodDecorate::AlgRuleSubtract_ExceptHost_Metope(CCalEntity* entity, CComProp* props, CCalItem* item,
                                                             int comType, int ruleId)
{
    using namespace sfmetopesurface;
    CTiming timing("CCalAlgMethodDecorate::AlgRuleSubtract_KTCM_Metope_Cylinder", 1, "CCalAlgMethodDecorate_Child");
    const FaceLine f = ReadFaceLine(props);
    double volume = 0.0, area = 0.0;
    const bool described = EachSlotNeighbour(entity, item, comType, ruleId, volume, area, [&](AcDbEntity*& face,
                                                                                            CCalEntity* nb) {
        // The wall the face stands on stays.
        if (CCalAlg_Common::IsSegmentOnBoundary(f.start, f.end, f.bulge, nb) == 1) return;
        EachMeetingSolid(face, ViewSolids(nb), [&](AcDbEntity* solid) {
            sfdeductsteps::SubtractKeeping(face, solid, sfdeductsteps::kTol);
            sfdeductsteps::MarkShown(nb, solid);
            return true;
        });
    });
    if (!described) return 0;
    SetVolume(volume);
    SetArea(area);
    SetLength(ItemBandLength(props, item, comType, area));
    return 1;
}

int CCalAlgMethodDecorate::GetParallelBorderRange(const std::vector<CGeBorder>& borders, const CGeBorder& reference,
                                                  double& start, double& end)
{
    AcGePoint3dArray points;
    for (auto b = borders.rbegin(); b != borders.rend(); ++b) {
        if (CGeLineOpr::Instance()->IsParallel(*b, reference, 0.087, 1.0) != 1) continue;
        points.push_back(b->GetPointBegin());
        points.push_back(b->GetPointEnd());
    }
    if (points.size() < 2) return 0;
    QnFun::ent::MoveSamePoints(points, 1e-6);
    QnFun::ent::SortPoints(points, reference.GetVectorBegin());
    start = CCalAlg_Common::GetDistAlongBorder(reference, points[0], 1);
    end = CCalAlg_Common::GetDistAlongBorder(reference, points[points.size() - 1], 0);
    return 1;
}

namespace sfmetopesurface {

// The pieces of the border cut at the polyline whose relation to it is kept.
void SplitKeeping(const CGeBorder& border, const AcDbPolyline* polyline, std::vector<CGeBorder>& pieces,
                  bool onToo)
{
    pieces.clear();
    CCalAlg_Common::SplitBorderByPolyline(border, polyline, pieces);
    for (auto p = pieces.size(); p-- > 0;) {
        const int code = CCalAlg_Common::GetBorderRelation(polyline, pieces[p]);
        if (!(code == 1 || (onToo && code == 2))) pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(p));
    }
}

}  // namespace sfmetopesurface

void CCalAlgMethodDecorate::SplitBorderKeepNotOutside(const CGeBorder& border, const AcDbPolyline* polyline,
                                                      std::vector<CGeBorder>& pieces)
{
    sfmetopesurface::SplitKeeping(border, polyline, pieces, true);
}

void CCalAlgMethodDecorate::SplitBorderKeepCode1(const CGeBorder& border, const AcDbPolyline* polyline,
                                                 std::vector<CGeBorder>& pieces)
{
    sfmetopesurface::SplitKeeping(border, polyline, pieces, false);
}

int CCalAlgMethodDecorate::WhichComesFirst(const std::vector<AcDbEntity*>& list, const AcDbEntity* first,
                                           const AcDbEntity* second)
{
    return CCalAlg_Common::WhichComesFirst(list, first, second);
}
