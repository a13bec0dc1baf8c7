// Insulation layers: the guard on the related wall, the dispatch by rule, the
// general deductions on the item's own solids and the insulation added at
// the reveals of openings and on columns and beams.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewPole.h"

#include "MetopeSteps.h"

namespace sfbwc {

using namespace sfmetope;

// Computes the volume and area of an insulation layer's item for one rule. DoCal_BWC checks the
// wall, reduces the rule code and hands over to a modelling, deduction or addition method; the
// return value only tells success, while the figures travel through SetVolume and SetArea.
// BWCDeduction works on each solid of the item, whereas ADD_BWC measures openings by edge length
// and columns and beams against the item's first solid. Openings share a running length kept in
// the object, so each call builds on the one before.
constexpr const char* kLayerBottomLabel = "保温层底标高";
// An item text equal to one of these labels keeps the layer's own bottom or top; any other text is
// read as a number.
constexpr const char* kLayerHeightLabel = "保温层高度";

bool IsGeneralDeduction(int rule)
{
    return sfbag::IsOneOf(rule, {3010, 3011, 3033, 3034, 3037, 3038, 3039, 3040, 3041, 3065, 3066, 3075, 3097, 3099});
}

bool IsSideDeduction(int rule) { return sfbag::IsOneOf(rule, {3016, 3017, 3031, 3032, 3105, 3106, 3137, 3138}); }

bool IsAddition(int rule) { return sfbag::IsOneOf(rule, {2001, 2002, 2004, 2008, 2018, 2024, 2061}); }

// The partner rules whose neighbours the layer on a column or beam keeps
// clear of.
std::vector<int> PartnerRules(int rule)
{
    if (rule == 2018) return {2008, 2061};
    return {2018};
}

// The neighbours of the rule's types; false when the rule is not described.
bool RuleNeighbours(CCalEntity* entity, int comType, int rule, std::vector<CCalEntity*>& out)
{
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(comType, rule, false, types)) return false;
    out = sfdeductsteps::Related(entity, types);
    return true;
}

}  // namespace sfbwc

int CCalAlgMethodDecorate::DoCal_BWC(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace sfbwc;
    CTiming timing("CCalAlgMethodDecorate::DoCal_BWC", "CCalAlgMethodDecorate");
    CComProp* props = entity->GetPropW();
    const int comType = entity->GetComType();
    const std::string unit = item->GetUnit();
    // The last four digits choose the branch, so 12018 runs as 2018.
    const int rule = ruleId % 10000;
    // A layer that fails the wall test counts as handled, and no volume or area is stored for it
    // here.
    if (!OnMeasuredWall(props)) return 1;
    if (rule == 1087) return CreateModel_BWC(entity, props, item);
    if (rule == 1115) return DoCal_BWC_AlongAxis(entity, props, item);
    if (IsAddition(rule)) {
        double volume = 0.0, area = 0.0;
        if (!ADD_BWC(entity, item, comType, rule, volume, area)) return 0;
        SetVolume(volume);
        SetArea(area);
        return 1;
    }
    if (IsSideDeduction(rule)) {
        return unit == "m3" ? AlgRuleSubtract_KTCM_BWC_Volume(entity, props, item, comType, rule)
                            : AlgRuleSubtract_KTCM_Metope_Cylinder(entity, props, item, comType, rule);
    }
    if (rule == 3030 || rule == 3104) return AlgRuleSubtract_KCDBX_Metope_Cylinder(entity, props, item, comType, rule);
    if (rule == 3073) return AlgRuleSubtract_ExceptHost_Metope(entity, props, item, comType, rule);
    if (IsGeneralDeduction(rule)) return BWCDeduction(entity, props, item, comType, rule);
    return 0;
}

int CCalAlgMethodDecorate::BWCDeduction(CCalEntity* entity, CComProp* props, CCalItem* item, int comType, int ruleId)
{
    AcGeVector3d dir(0, 0, 0);
    viewbag::Vector(props, "vDir_Dir", dir);
    // Onto the wall the layer covers: by its thickness for a volume, by 1 for
    // the face of an area item. 3039 and 3099 deduct where the layer lies.
    AcGeVector3d move = sfmetope::UnitOrZero(dir);
    // Without an "hd" value the factor is 0 and the solid stays in place. A direction of (0, 2, 0)
    // with hd 50 gives a move of (0, 50, 0).
    if (item->GetUnit() == "m3") move *= sfmetope::TextValue(props, "hd", 0.0);
    if (ruleId == 3039 || ruleId == 3099) move = AcGeVector3d(0, 0, 0);
    double volume = 0.0, area = 0.0;
    for (AcDbEntity*& solid : item->GetCalSolidSlots()) {
        const sfmetope::SlotShift onWall(solid, -move);
        if (!CCalAlg_Common::AlgRuleSubtract_Common(entity, solid, comType, ruleId, 0.01, volume, area)) return 0;
    }
    SetVolume(volume);
    SetArea(area);
    return 1;
}

int CCalAlgMethodDecorate::ADD_BWC(CCalEntity* entity, CCalItem* item, int comType, int ruleId, double& volume,
                                   double& area)
{
    using namespace sfbwc;
    // Success with nothing added: the caller then stores a volume and area of 0.
    if (FirstRule(item) == 1115) return 1;
    std::vector<CCalEntity*> neighbours;
    if (!RuleNeighbours(entity, comType, ruleId, neighbours)) return 0;
    // The other addition rules concern openings, which need neither partners nor the item's solid.
    if (ruleId != 2008 && ruleId != 2018 && ruleId != 2061) {
        for (CCalEntity* nb : neighbours)
            if (!ADD_SubDoorWin_BWC(entity, item, nb, volume, area)) return 0;
        return 1;
    }
    std::vector<CCalEntity*> partners;
    for (int partner : PartnerRules(ruleId)) {
        // A partner counts only if the item carries its rule too: under 2018, an item with 2008
        // but not 2061 brings in the neighbours of 2008 alone.
        if (!ItemHasRule(item, partner)) continue;
        std::vector<CCalEntity*> more;
        if (!RuleNeighbours(entity, comType, partner, more)) return 0;
        partners.insert(partners.end(), more.begin(), more.end());
    }
    if (item->GetCalSolidSlots().empty()) return 0;
    FirstSolid first(item);
    // A reference to the slot, so that a solid replaced by one addition is the one tested against
    // the next neighbour.
    AcDbEntity*& layer = first.Get();
    double length = 0.0;
    for (CCalEntity* nb : neighbours) {
        // True from the lambda means go on, also for a solid out of reach; false ends the whole
        // addition with 0.
        const bool done = EachMeetingSolid(layer, ViewOrBody(nb, nb->GetComType() == 202), [&](AcDbEntity* s) {
            if (!IsNeighbourInFinishReach(s, nb, entity, layer)) return true;
            if (ruleId == 2018) return ADD_SubPole(entity, item, nb, layer, partners, volume, area) != 0;
            return ADD_SubGirder(entity, item, nb, layer, partners, volume, area, length) != 0;
        });
        if (!done) return 0;
    }
    // The added faces, measured on both sides, take the layer's thickness.
    if (item->GetUnit() == "m3") volume += area * TextValue(entity->GetPropW(), "hd", 0.0) / 2.0;
    return 1;
}

// Turns the length of the opening's outline within the layer's band into area and volume by the
// item's reveal width. A missing item text gives 0 before anything is stored.
int CCalAlgMethodDecorate::ADD_SubDoorWin_BWC(CCalEntity* entity, CCalItem* item, CCalEntity* opening,
                                              double& volume, double& area)
{
    using namespace sfbwc;
    std::string text;
    if (!ItemText(item, "门.窗.洞侧壁粉刷宽度(mm)", text)) return 0;
    const double width = viewbag::TextNumber(text);
    CComProp* props = entity->GetPropW();
    FaceLine f = ReadFaceLine(props);
    const double thickness = TextValue(props, "hd", 0.0);
    if (!ItemText(item, "起算标高(mm)", text)) return 0;
    if (text != kLayerBottomLabel) f.startBottom = f.endBottom = viewbag::TextNumber(text);
    if (!ItemText(item, "计算高度(mm)", text)) return 0;
    // Must follow the bottom, since the top is counted from its higher end: bottoms of 100 and 300
    // with a height of 2800 give 3100 at both ends.
    if (text != kLayerHeightLabel)
        f.startTop = f.endTop = std::max(f.startBottom, f.endBottom) + viewbag::TextNumber(text);
    const double length = CCalAlg_Common::GetSegmentLength(f.start, f.end, f.bulge);
    const std::unique_ptr<AcDbPolyline> band(BandOutline(f, length));
    std::vector<CGeBorder> outline;
    GetDoorWinBorders(opening, CGeBorder(f.start, f.end, f.bulge), outline);
    // Starts from the length that earlier openings left in the object.
    double revealLength = GetLength();
    for (const CGeBorder& edge : outline) {
        std::vector<CGeBorder> pieces;
        SplitBorderKeepNotOutside(edge, band.get(), pieces);
        for (const CGeBorder& piece : pieces) revealLength += piece.GetLength();
    }
    SetLength(revealLength);
    // Assigned, not added, because revealLength already includes the earlier openings. From 0,
    // with width 100 and thickness 50, openings of 5000 and 6000 end at 11000, an area of 2200000
    // and a volume of 55000000; adding would count the first opening twice.
    area = revealLength * width * 2.0;
    SetArea(area);
    volume = revealLength * width * thickness;
    return 1;
}
