// Insulation layers: the layer body along the wall face between its bottom
// and top, cut by the wall's sloped planes, its own sloped lines and slabs.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SolidForge/CalPubFun.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

#include "MetopeSteps.h"

namespace sfbwcbody {

using namespace sfmetope;

// The layer's body from its bottom up `height` (along the slant of a slanted
// wall), a solid `thickness` thick towards `side` for a volume, else the
// face of the line; null when none can be built, a slant along the floor
// included (it never rises).
AcDbEntity* LayerBody(CComProp* props, const FaceLine& f, bool volume, double thickness, double bottom,
                      double height)
{
    const bool slanted = sfbag::Integer(props, "n_nIsXQiang") != 0;
    AcGeVector3d tilt(0, 0, 1);
    if (slanted) {
        tilt = AcGeVector3d(0, 0, 0);
        viewbag::Vector(props, "vctDir", tilt);
    }
    if (tilt.isZeroLength()) return nullptr;
    const double cosine = std::cos(tilt.angleTo(AcGeVector3d(0, 0, 1)));
    if (qncommon::CompareDbl(cosine, 0.0) != 1) return nullptr;
    const AcGeVector3d up = tilt.normal();
    AcDbEntity* body = nullptr;
    if (!volume) {
        AcGePoint3dArray points{f.start, f.end};
        AcGeDoubleArray bulges{f.bulge};
        body = sfdeductsteps::Factory()->CreateFaceBody_extrude(points, bulges, AcGeVector3d(0, 0, 1),
                                                                 up * (height / cosine));
    } else {
        std::vector<AcGePoint3d> points{f.start, f.end};
        std::vector<double> bulges{f.bulge};
        AcGeVector3d side(0, 0, 0);
        viewbag::Vector(props, "vDir_Dir", side);
        if (!CCalAlg_Common::SegmentToBandByDirs(points, bulges, AcGeVector3d(0, 0, 1), side, thickness))
            return nullptr;
        const AcGeVector3d along = slanted ? tilt : AcGeVector3d(0, 0, height);
        body = sfdeductsteps::Factory()->extrude(AcGePoint3dArray(points.begin(), points.end()),
                                                 AcGeDoubleArray(bulges.begin(), bulges.end()), points.front(),
                                                 slanted ? AcGeVector3d(0, 0, 1) : along, along, 1.0, 0.0);
    }
    if (body) sfdeductsteps::Move(body, up * (bottom / cosine));
    return body;
}

}  // namespace sfbwcbody

int CCalAlgMethodDecorate::CreateModel_BWC(CCalEntity* entity, CComProp* props, CCalItem* item)
{
    using namespace sfbwcbody;
    const FaceLine raw = ReadFaceLine(props);
    FaceLine f = raw;
    const double thickness = TextValue(props, "hd", 0.0);
    const double length = CCalAlg_Common::GetSegmentLength(f.start, f.end, f.bulge);
    std::string text;
    if (!ItemText(item, "起算标高(mm)", text)) return 0;
    if (text != "保温层底标高") f.startBottom = f.endBottom = viewbag::TextNumber(text);
    if (!ItemText(item, "计算高度(mm)", text)) return 0;
    if (text != "保温层高度")
        f.startTop = f.endTop = std::max(f.startBottom, f.endBottom) + viewbag::TextNumber(text);
    // The height runs from the bottom as the item leaves it to the top it
    // leaves: a bottom moved up under the layer's own top does not carry the
    // top above the layer.
    const double bottom = std::min(f.startBottom, f.endBottom);
    const double height = std::max(f.startTop, f.endTop) - bottom;
    if (qncommon::CompareDbl(height, 0.0) != 1) return 0;
    const bool volume = item->GetUnit() == "m3";
    Owned body(LayerBody(props, f, volume, thickness, bottom, height));
    if (!body) return 0;

    const int comId = entity->GetComID();
    int useTop = sfbag::Integer(props, "b_bUseDingbgDataFromEnt");
    if (useTop == 0 && viewbag::ComAttribute(comId, "jdbg") != "$qzbwdingbg") useTop = 1;
    int useBottom = 0;
    if (entity->GetFloorID() == 1) {
        useBottom = viewbag::ComAttribute(comId, "scdibg") != "$qzbwdibg" ? 1 : 0;
    } else {
        useBottom = sfbag::Integer(props, "b_bUseDibgDataFromEnt");
        if (useBottom == 0 && viewbag::ComAttribute(comId, "dibg") != "$qzbwdibg") useBottom = 1;
    }
    CCalEntity* wall = viewbag::RelatedWall(props);
    AcDbEntity* slot = body.release();
    AcGeVector3d normal;
    if (useTop == 0 && viewbag::WallVector(wall, "TopVector", normal) && !normal.isZeroLength())
        viewbag::Slice(slot, AcGePoint3d(f.start.x, f.start.y, raw.startTop), normal.normal());
    if (slot && useBottom == 0 && viewbag::WallVector(wall, "DownVector", normal) && !normal.isZeroLength())
        viewbag::Slice(slot, AcGePoint3d(f.start.x, f.start.y, raw.startBottom), normal.normal());
    auto at = [](const AcGePoint3d& p, double z) { return AcGePoint3d(p.x, p.y, z); };
    if (CCalAlg_Common::CompareWithPrecision(f.startTop, f.endTop, 3) != 0)
        viewbag::SliceSloped(slot, at(f.start, f.startTop), at(f.end, f.endTop), false);
    if (CCalAlg_Common::CompareWithPrecision(f.startBottom, f.endBottom, 3) != 0)
        viewbag::SliceSloped(slot, at(f.start, f.startBottom), at(f.end, f.endBottom), true);
    body.reset(slot);
    if (!CutBySlabs(entity, body, item, props)) return 0;

    const Mass m = Measure(body.get());
    SetVolume(m.volume);
    SetArea(m.area);
    if (length > 0.0) {
        const std::string l = qncommon::SimpleStr(length / 1000.0, 3);
        if (volume && thickness > 0.0)
            SetCalFormula("(" + qncommon::SimpleStr(m.volume / thickness / length / 1000.0, 3) + "*" +
                          qncommon::SimpleStr(thickness / 1000.0, 3) + ")*" + l);
        else if (!volume)
            SetCalFormula(CalPubFun::FactorText(m.area / 2.0 / length / 1000.0, l) + "*" + l);
    }
    item->AddCalSolid(body.release());
    return 1;
}
