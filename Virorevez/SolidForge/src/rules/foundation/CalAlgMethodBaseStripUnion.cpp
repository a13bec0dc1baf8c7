// United strips: the kernel sums the members' results; the formula is
// written again as a section value times the members' total path length.
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"

#include "EntityModeBag.h"
#include "StripItemParts.h"

namespace stripunion {

using namespace stripitems;

// The path key the item measures along for the rule; "" for none.
std::string PathKey(int itemId, int ruleId)
{
    // Rule 1024 is settled before the switch: the listed items use the strip's own path, not the
    // extended ones.
    if (ruleId == 1024) return sfbag::IsOneOf(itemId, {50101, 50201, 50102, 50103, 50104, 50202, 50203, 50105, 50206,
                                                       50106, 50107, 50108, 50207, 50204, 50205})
                                   ? "Pl_Path"
                                   : "";
    switch (itemId) {
    case 50101:
    case 50201:
        if (ruleId == 1038) return "Pl_Path";
        if (sfbag::IsOneOf(ruleId, {1039, 1040, 1046})) return "ExtendLiangSolidPath";
        return "";
    case 50102:
    case 50107:
        return "Pl_Path";
    case 50103:
    case 50104:
    case 50202:
    case 50203:
        return "ExtendDCPath";
    case 50105:
    case 50206:
        // The same items are measured along three different paths: the whole solid for 1041, the
        // cushion for 1044, and their own path for the other rules.
        if (ruleId == 1041) return "ExtendSolidPath";
        if (ruleId == 1044) return "ExtendDCPath";
        return "ExtendTFPath";
    case 50106:
        return "ExtendTFZHPath";
    case 50108:
    case 50207:
        return "ExtendYTDHPath";
    case 50204:
    case 50205:
        return "ExtendLiangSolidPath";
    default:
        return "";
    }
}

}  // namespace stripunion

// Returns 0 with length 0 when there is no entity, no item, no key for the rule or no stored path.
// The Extend paths exist only where CreateNewPathPolyLine wrote them, so it must run first.
int CCalAlgMethodBase::GetItemPathLength(CCalEntity* entity, CCalItem* item, int ruleId, double& length)
{
    length = 0.0;
    if (!entity || !item) return 0;
    CComProp* prop = entity->GetPropW();
    std::string key = stripunion::PathKey(item->GetCalItemID(), ruleId);
    // This overrides the table, even where the table gave no key.
    if (IsTTJ_SpecRule(entity, item) && sfbag::Integer(prop, "iHasWTJ") == 1) key = "Pl_Path";
    const AcDbPolyline* path = key.empty() ? nullptr : viewbag::Polyline(prop, key);
    if (!path) return 0;
    length = stripitems::Length(path);
    return 1;
}

// Expects the summed volume and area to be set already: it reads them back and divides by the
// total length to rebuild the formula. It returns 1 for component types other than 501 and 502
// without touching anything.
int CCalAlgMethodBase::ReSumUnionResult(CCalEntity* entity, CCalItem* item, int ruleId,
                                        std::vector<CCalEntity*>& members, std::vector<CCalItem*>& memberItems)
{
    using namespace stripitems;
    if (!entity || !item || (entity->GetComType() != 501 && entity->GetComType() != 502)) return 1;
    // These rules keep the base class's result, as their formula is not a section times a length.
    if (ruleId >= 2000 || ruleId == 1026 || ruleId == 1027)
        return CCalAlgRule::ReSumUnionResult(entity, item, ruleId, members, memberItems);
    double length = 0.0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        double one = 0.0;
        // A member without an item or a path adds 0 and a message, and the sum goes on. The
        // lengths of the others still count.
        if (!GetItemPathLength(members[i], i < memberItems.size() ? memberItems[i] : nullptr, ruleId, one))
            SL_UIFunction::sendErrorMsg("Get Length Error", 1000);
        length += one;
    }
    const double v = GetVolume(), a = GetArea();
    const std::string lm = Num(length, "m");
    const int id = item->GetCalItemID();
    if (sfbag::IsOneOf(id, {50101, 50201, 50103, 50202, 50105, 50206})) {
        // A volume of 6 over a total length of 12 gives a section of 0.5, written as 0.5 times 12.
        SetCalFormula(Num(Per(v, length), "m2") + "*" + lm);
    } else if (sfbag::IsOneOf(id, {50102, 50204, 50205})) {
        SetCalFormula(Num(Per(a, length) / 2.0, "m") + "*" + lm);
    } else if (sfbag::IsOneOf(id, {50104, 50203})) {
        SetCalFormula(Num(sfbag::ItemNumber(item, "垫层厚度(mm)"), "m") + "*2*" + lm);
    } else if (id == 50106) {
        // The shoring's area is taken again from its volume, whatever the unit.
        SetArea(v / 0.03 * 2.0);
        const double t = item->GetUnit() == "m2" ? 0.03 : sfbag::ItemNumber(item, "厚度(mm)");
        // Solves the volume for the height of one of two sides. Volume 1.2, thickness 0.1 and
        // length 10 give 12, then 6, then 0.6, and 2*0.6*0.1*10 is 1.2 again.
        const std::string h = Num(Per(Per(v, t) / 2.0, length), "m");
        // The thickness appears in the formula only above 0.03; at 0.03 the formula is an area,
        // two heights times the length.
        SetCalFormula(t > 0.03 ? "(2*" + h + "*" + Num(t, "m") + ")*" + lm : "2*" + h + "*" + lm);
    } else if (id == 50107) {
        SetArea(v / 0.03 * 2.0);
        const double t = item->GetUnit() == "m3" ? sfbag::ItemNumber(item, "砖胎膜厚度(mm)") - 0.03 : 0.03;
        const std::string hb = Num(sfbag::ItemNumber(item, "砖胎膜高度(mm)"), "m");
        // As above, the thickness is a factor only when it exceeds 0.03. The closing factor 2
        // stands for the strip's two sides.
        SetCalFormula(t > 0.03 ? "(" + hb + "*" + Num(t, "m") + ")*" + lm + "*2" : hb + "*" + lm + "*2");
    } else if (sfbag::IsOneOf(id, {50108, 50207})) {
        std::string width;
        CComponentsContainer::GetComAttribute(entity->GetComID(), CComParmsSet_ParmName::SL_ParmType,
                                              CComParmsSet_ParmName::Width, width);
        double wc = 0.0, depth = 0.0;
        // Only the cushion's width goes into the formula; depth is filled by the call but not
        // used.
        GetDCWidthDepth(entity, wc, depth);
        SetCalFormula(TampingFormula(item, viewbag::TextNumber(width), wc,
                                     sfbag::ItemNumber(item, "土方工作面宽度(mm)"), lm));
    }
    return 1;
}
