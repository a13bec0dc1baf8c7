// The parameters of a foundation beam's earthwork that the beam rules and
// the beam view share: the cushion's width and depth, a cushion layer's start
// section, the excavation parameters over the items of one id, the working
// face and the excavation heights written back into the beam's bag.
#include <algorithm>
#include <cmath>
#include <string>

#include "CadGlue/PropVariant.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "EntityModeBag.h"

namespace girderearthwork {

// ChooseBaseBuilder tests the same three ids for its cushion builder, so a new id has to be added
// in both places.
bool IsCushionItem(int id) { return sfbag::IsOneOf(id, {10403, 10703, 11303}); }

}  // namespace girderearthwork

int CCalAlgMethodGirder::GetDCWidthDepth(CCalEntity* entity, double& width, double& thickness)
{
    // Zeroed first, so a beam without a cushion item returns 0 with both values at zero.
    width = thickness = 0.0;
    if (!entity) return 0;
    CCalItem* cushion = nullptr;
    // Runs to the end without stopping, so with several cushion items the last one supplies the
    // values.
    for (CCalItem* item : *entity->GetCalItems())
        if (item && girderearthwork::IsCushionItem(item->GetCalItemID())) cushion = item;
    if (!cushion) return 0;
    double offset = 0.0;
    return CCalAlg_Common::GetCushionParams(entity, cushion, offset, width, thickness);
}

int CCalAlgMethodGirder::GetDCStartSection(CCalEntity* entity, CCalItem* item, AcGePoint3dArray& corners)
{
    if (!entity || !item) return 0;
    // The item id selects the set of stored points: cushion items read the ExtendDC keys, all
    // others the ExtendDCMoBan keys.
    const std::string family = girderearthwork::IsCushionItem(item->GetCalItemID()) ? "ExtendDC" : "ExtendDCMoBan";
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* prop = entity->GetPropW();
    const AcGePoint3d start = sfbag::Point(prop, family + "Startpoint");
    const double extend = sfbag::ItemNumber(item, "垫层外伸宽度(mm)");
    const double thick = sfbag::ItemNumber(item, "垫层厚度(mm)");
    if (thick < 0.03) return 0;

    double offset = 0.0, width = 0.0, total = 0.0;
    CCalAlg_Common::GetCushionParams(entity, item, offset, width, total);
    // The layer's top lies below the start point by the offset. With a start at -1500, an offset
    // of 100 and a thickness of 100, the section runs from -1600 down to -1700.
    const double z = start.z - offset;
    const AcGePoint3d l = sfbag::PlanPoint(prop, family + "JMLeftPoint", z);
    const AcGePoint3d r = sfbag::PlanPoint(prop, family + "JMRightPoint", z);
    AcGePoint3d a, b;
    CCreate3DEntity::ExcursionPoint(l, r, extend + 0.03, a);
    CCreate3DEntity::ExcursionPoint(r, l, extend + 0.03, b);
    const AcGeVector3d down(0, 0, thick);
    // Appended in order round the rectangle, top edge first, so the points form a closed outline.
    // The array is not cleared, so the caller must pass it empty.
    corners.push_back(a);
    corners.push_back(b);
    corners.push_back(b - down);
    corners.push_back(a - down);
    return 1;
}

// Merges the items that share this item's id: the largest working face, slope and depth win, each
// on its own, so they may come from different items. Without an entity or item the defaults stand,
// and the result is 1 either way.
int CCalAlgMethodGirder::GetWTFParams(CCalEntity* entity, CCalItem* item, double& workFace, double& slope,
                                      std::string& depth, int& pitTop)
{
    workFace = slope = 0.0;
    depth = sfbag::kToNaturalGround;
    pitTop = 1;
    if (!entity || !item) return 1;
    double deepest = 0.0;
    const int id = item->GetCalItemID();
    for (CCalItem* other : *entity->GetCalItems()) {
        if (!other || other->GetCalItemID() != id) continue;
        workFace = std::max(workFace, sfbag::ItemNumber(other, "土方工作面宽度(mm)"));
        slope = std::max(slope, sfbag::ItemNumber(other, "土方放坡系数"));
        // One item with the value 1 is enough to switch the whole group to 0.
        if (const CPropVariant* top = sfbag::ItemValue(other, "坑顶形式"); top && top->GetAsString() == "1") pitTop = 0;
        if (const CPropVariant* dig = sfbag::ItemValue(other, "挖土深度(mm)")) {
            const std::string text = dig->GetAsString();
            // Natural ground holds only while no item gives a positive depth: 1500, natural ground
            // and 2000 together yield 2000. The original text is returned, so the caller can still
            // tell the two kinds apart.
            if (text != sfbag::kToNaturalGround && dig->GetAsDouble() > deepest) {
                deepest = dig->GetAsDouble();
                depth = text;
            }
        }
    }
    return 1;
}

double CCalAlgMethodGirder::AddWorkFaceByMethod(CCalEntity*, CCalItem* item, double workFace, double cushionWidth)
{
    // The entity takes no part in the result; item, working face and cushion width decide it.
    return sfbag::AddWorkFaceByMethod(item, workFace, cushionWidth);
}

int CCalAlgMethodGirder::SetWTFHeight(CComProp* bag, double a, double b, double c)
{
    return sfbag::SetWTFHeight(bag, a, b, c);
}
