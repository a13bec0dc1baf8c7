// Insulation layers: the layer along its axis with the pieces on the beams
// and columns it meets, all measured as one layer of the item's thickness.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

#include "MetopeSteps.h"

namespace sfbwcaxis {

using namespace sfmetope;

constexpr double kFaceThickness = 0.03;
constexpr double kTopsDiffer = 0.001;

// An item attribute's text, "0" when it is missing.
std::string TextOrZero(CCalItem* item, const char* key)
{
    std::string text;
    return ItemText(item, key, text) ? text : std::string("0");
}

// The band along the axis `height` high from z 0: a solid `thickness` thick
// towards "vDir_Dir" for a volume, the axis's face otherwise; null when
// none can be built.
AcDbEntity* AxisBand(CComProp* props, bool volume, double thickness, double height)
{
    const AcGePoint3d s = sfbag::Point(props, "Pt_startPt"), e = sfbag::Point(props, "Pt_endPt");
    const double bulge = sfbag::Number(props, "d_dBugle");
    if (qncommon::CompareDbl(height, 0.0) != 1) return nullptr;
    if (!volume)
        return sfdeductsteps::Factory()->CreateFaceBody_extrude({s, e}, {bulge}, AcGeVector3d(0, 0, 1), height);
    std::vector<AcGePoint3d> points{s, e};
    std::vector<double> bulges{bulge};
    AcGeVector3d side(0, 0, 0);
    viewbag::Vector(props, "vDir_Dir", side);
    if (!CCalAlg_Common::SegmentToBandByDirs(points, bulges, AcGeVector3d(0, 0, 1), side, thickness)) return nullptr;
    const AcGeVector3d up(0, 0, height);
    return sfdeductsteps::Factory()->extrude(AcGePoint3dArray(points.begin(), points.end()),
                                             AcGeDoubleArray(bulges.begin(), bulges.end()), points.front(), up, up,
                                             1.0, 0.0);
}

}  // namespace sfbwcaxis

int CCalAlgMethodDecorate::DoCal_BWC_AlongAxis(CCalEntity* entity, CComProp* props, CCalItem* item)
{
    using namespace sfbwcaxis;
    const bool volume = item->GetUnit() == "m3";
    double thickness = TextValue(props, "hd", 0.0);
    std::string text;
    if (ItemText(item, "保温层厚度(mm)", text)) thickness = viewbag::TextNumber(text);
    if (!volume) thickness = kFaceThickness;
    const double startTop = sfbag::Number(props, "d_dStartDingbg"), endTop = sfbag::Number(props, "d_dEndDingbg");
    double bottom = sfbag::Number(props, "d_dDibg");
    const std::string from = TextOrZero(item, "起算标高(mm)");
    if (from != "保温层底标高") bottom = viewbag::TextNumber(from);
    const std::string high = TextOrZero(item, "计算高度(mm)");
    const bool ownHeight = high == "保温层高度";
    // The layer's own height runs from the bottom the item leaves up to the
    // layer's top: a bottom moved up does not carry the band above the layer.
    const double height = ownHeight ? std::max(startTop, endTop) - bottom : viewbag::TextNumber(high);

    Owned band(AxisBand(props, volume, thickness, height));
    if (!band) return 0;
    sfdeductsteps::Move(band.get(), AcGeVector3d(0, 0, bottom));
    AcDbEntity* slot = band.release();
    if (ownHeight && std::fabs(startTop - endTop) > kTopsDiffer) {
        AcGePoint3d p1, p2;
        if (sfbag::Integer(props, "b_bUseDingbgDataFromEnt") != 0) {
            p1 = sfbag::Point(props, "Pt_startPt");
            p2 = sfbag::Point(props, "Pt_endPt");
            p1.z = startTop;
            p2.z = endTop;
        } else {
            p1 = sfbag::Point(props, "Pt_startPtOfWallZx");
            p2 = sfbag::Point(props, "Pt_endPtOfWallZx");
        }
        viewbag::SliceSloped(slot, p1, p2, false);
    }
    band.reset(slot);

    const std::vector<CCalEntity*> beams = sfdeductsteps::Related(entity, {101, 102, 111});
    const std::vector<CCalEntity*> columns = sfdeductsteps::Related(entity, {201, 202});
    slot = band.release();
    try {
        ADD_SubNeighbours(entity, item, slot, beams, columns, 2018, ItemHasRule(item, 2018) ? 1 : 0);
        ADD_SubNeighbours(entity, item, slot, columns, beams, 2008, ItemHasRule(item, 2008) ? 1 : 0);
    } catch (...) {
        delete slot;
        throw;
    }
    // What is left of the band is the layer itself: it joins the pieces.
    if (slot) item->AddCalSolid(slot);

    // The volume is the kept (half) area times the thickness.
    double a = 0.0;
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        if (!solid) continue;
        CCalAlg_Common::CutBySlopeBoard(entity, solid, item, props);
        if (solid) CCalAlg_Common::CutBySpiralBoard(entity, solid, item, props);
        a += Measure(solid).area;
    }
    SetArea(a);
    SetVolume(a / 2.0 * thickness);
    if (volume)
        SetCalFormula(qncommon::SimpleStr(a / 2.0 / 1000000.0, 3) + "*" + qncommon::SimpleStr(thickness / 1000.0, 3));
    return 1;
}

int CCalAlgMethodDecorate::ADD_SubNeighbours(CCalEntity* entity, CCalItem* item, AcDbEntity*& band,
                                             const std::vector<CCalEntity*>& neighbours,
                                             const std::vector<CCalEntity*>& others, int ruleId, int hasRule)
{
    using namespace sfbwcaxis;
    for (CCalEntity* nb : neighbours) {
        const bool done = EachMeetingSolid(band, ViewSolids(nb), [&](AcDbEntity* s) {
            const bool qualifies = hasRule ? IsNeighbourOnFinish(s, nb, entity, band) != 0
                                           : IsNeighbourInFinishReach(s, nb, entity, band) == 0;
            if (!qualifies) return true;
            double volume = 0.0, area = 0.0, length = 0.0;
            if (ruleId == 2008) return ADD_SubGirder(entity, item, nb, band, others, volume, area, length) != 0;
            return ADD_SubPole(entity, item, nb, band, others, volume, area) != 0;
        });
        if (!done) return 0;
    }
    return 1;
}
