// Ceilings and roofs: the beams deducted where they run along a wall that
// the finish and the beam share, by how far the wall's side lies from the
// beam's sides.
#include <algorithm>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "ConvKit/Timing.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"

#include "MetopeSteps.h"

namespace sfroofbeams {

using namespace sfmetope;

constexpr double kFlush = 20.0;
const std::vector<int> kWallTypes = {302, 303, 304, 305, 306, 307, 308, 309};

// The walls of `of` that are also walls of the finish, in the finish's order.
std::vector<CCalEntity*> CommonWalls(const std::vector<CCalEntity*>& finishWalls, CCalEntity* of)
{
    const std::vector<CCalEntity*> own = sfdeductsteps::Related(of, kWallTypes);
    std::vector<CCalEntity*> common;
    for (CCalEntity* wall : finishWalls)
        if (std::find(own.begin(), own.end(), wall) != own.end()) common.push_back(wall);
    return common;
}

}  // namespace sfroofbeams

int CCalAlgMethodDecorate::AlgRuleSubtract_KTCM_Sunshade_Roofing(CCalEntity* entity, CComProp*, CCalItem* item,
                                                                 int comType, int ruleId)
{
    using namespace sfroofbeams;
    CTiming timing("CCalAlgMethodDecorate::AlgRuleSubtract_KTCM_Sunshade_Roofing", "CCalAlgMethodDecorate_Child");
    double volume = 0.0, area = 0.0;
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    if (!slots.empty() && slots.front()) {
        std::vector<int> types;
        if (!sfdeductsteps::RuleTypes(comType, ruleId, false, types)) return 0;
        const std::vector<CCalEntity*> neighbours = sfdeductsteps::Related(entity, types);
        const std::vector<CCalEntity*> walls = sfdeductsteps::Related(entity, kWallTypes);
        // Only the first solid is worked on.
        AcDbEntity*& finish = slots.front();
        const sfdeductsteps::Loss loss(finish);
        for (CCalEntity* nb : neighbours) {
            const std::vector<CCalEntity*> common = CommonWalls(walls, nb);
            if (common.empty()) continue;
            for (AcDbEntity* s : ViewSolids(nb)) {
                if (!finish) break;
                if (!sfdeductsteps::Interferes(finish, s)) continue;
                if (!IsSubtractAlongCommonWall(nb, common, entity->GetAcdbID(), s, ruleId)) continue;
                sfdeductsteps::SubtractKeeping(finish, s, sfdeductsteps::kTol);
                sfdeductsteps::MarkShown(nb, s);
            }
        }
        loss.AddTo(finish, volume, area);
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodDecorate::IsSubtractAlongCommonWall(CCalEntity* neighbour, const std::vector<CCalEntity*>& walls,
                                                     const AcDbObjectId& finishId, AcDbEntity* solid, int ruleId)
{
    using namespace sfroofbeams;
    if (ruleId != 3031 && ruleId != 3032) return 0;
    CComProp* beam = neighbour->GetPropW();
    AcGePoint3d p = sfbag::Point(beam, "startpoint"), q = sfbag::Point(beam, "endpoint");
    p.z = q.z = 0.0;
    const double bulge = sfbag::Number(beam, "Bulge");
    for (CCalEntity* wall : walls) {
        // A wall drawn in several solids counts where any of them meets it.
        const std::vector<AcDbEntity*> wallSolids = ViewSolids(wall);
        if (std::none_of(wallSolids.begin(), wallSolids.end(),
                         [&](AcDbEntity* w) { return w && sfdeductsteps::Interferes(w, solid); }))
            continue;
        CComProp* w = wall->GetPropW();
        if (!AxesRunTogether(p, q, bulge, sfbag::Point(w, "Pt_StartPtOfZx"), sfbag::Point(w, "Pt_EndPtOfZx"),
                             sfbag::Number(w, "d_ZxBugle")))
            continue;
        // The beam's sides (its ends, borders 1 and 3, passed over) and the
        // wall's sides that lie in or cross the finish.
        std::vector<CGeBorder> beamSides, wallSides;
        CCalAlg_Common::GetBordersInComBoundary(finishId, neighbour->GetAcdbID(), {1, 3}, beamSides);
        CCalAlg_Common::GetBordersInComBoundary(finishId, wall->GetAcdbID(), {1, 3}, wallSides);
        for (const CGeBorder& side : wallSides) {
            if (CCalAlg_Common::IsBorderInComBoundary(neighbour->GetAcdbID(), side) != 1) continue;
            // No beam side in the finish counts as a distance of 0.
            const double d = beamSides.empty() ? 0.0 : CCalAlg_Common::GetMinBorderDistance(side, beamSides);
            const bool far = CCalAlg_Common::CompareWithPrecision(d, kFlush, 6) == 1;
            if (ruleId == 3031 ? far : !far) return 1;
        }
    }
    return 0;
}
