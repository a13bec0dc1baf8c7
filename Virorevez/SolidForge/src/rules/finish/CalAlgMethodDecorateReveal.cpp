// Wall and column faces: the outlines of doors, windows and openings laid
// into the unrolled plane of a face line (x along the line from its start,
// y the elevation), the reveal finish of an opening inside the item's band,
// and the skirting and dado bands cut out of the reveal edges.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "CmdCore/AreaOprFast.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/WindowData.h"
#include "ToolChest/QnCommon.h"

#include "../opening/DoorSteps.h"
#include "MetopeSteps.h"

namespace sfreveal {

using namespace sfmetope;

constexpr double kSquareTol = 0.08726646259971647;  // 5 degrees
constexpr double kShortestEdge = 0.001;
constexpr int kWindowType = 602;

// The outline's borders; none for a missing polyline.
std::vector<CGeBorder> OutlineBorders(const AcDbPolyline* outline)
{
    CGeArea area;
    if (!outline || !area.ResignFrom(outline)) return {};
    return area.Get();
}

// The four sides of an opening from x `s` to `e`, `d` to `d + h` high, in
// the order the reveal is laid: left side, head, right side, and the bottom
// when asked.
void AppendSides(double s, double e, double d, double h, bool bottom, std::vector<CGeBorder>& out)
{
    auto at = [](double x, double y) { return AcGePoint3d(x, y, 0.0); };
    out.emplace_back(at(s, d + h), at(s, d), 0.0);
    out.emplace_back(at(s, d + h), at(e, d + h), 0.0);
    out.emplace_back(at(e, d + h), at(e, d), 0.0);
    if (bottom) out.emplace_back(at(s, d), at(e, d), 0.0);
}

// The part of the finish's face the band covers, as one closed outline in
// `out`; false when the two do not overlap in exactly one area.
bool BandOnFace(const FaceLine& own, const FaceLine& band, AcDbPolyline& out)
{
    const double length = CCalAlg_Common::GetSegmentLength(own.start, own.end, own.bulge);
    std::unique_ptr<AcDbPolyline> face(BandOutline(own, length));
    std::unique_ptr<AcDbPolyline> cover(BandOutline(band, length));
    std::vector<CGeArea> areas;
    CAreaOprFast().IntersectArea(face.get(), cover.get(), areas);
    if (areas.size() != 1) return false;
    return areas.front().GetPoly(&out) != 0;
}

double TotalLength(const std::vector<CGeBorder>& borders)
{
    double sum = 0.0;
    for (const CGeBorder& b : borders) sum += b.GetLength();
    return sum;
}

bool IsBandCutRule(int rule) { return sfbag::IsOneOf(rule, {3063, 3064, 3077, 3078}); }

}  // namespace sfreveal

int CCalAlgMethodDecorate::GetDoorWinBorders(CCalEntity* opening, CGeBorder line, std::vector<CGeBorder>& borders)
{
    const int comId = opening->GetComID();
    const int comType = opening->GetComType();
    CComProp* props = opening->GetPropW();
    if (sfbag::IsOneOf(comType, {601, 602, 603, 607}))
        return GetDoorWinBorders_JM(props, comId, comType, line, borders);
    if (comType == 604 || comType == 605) return GetDoorWinBorders_OutWin(props, comId, comType, line, borders);
    return 0;
}

int CCalAlgMethodDecorate::GetDoorWinBorders_JM(CComProp* props, int comId, int comType, CGeBorder line,
                                                std::vector<CGeBorder>& borders)
{
    using namespace sfreveal;
    if (sfbag::Integer(props, "DWHTYPE") == 1) return GetDoorWinBorders_PolyEdge(props, comId, comType, line, borders);
    AcGeVector3d across(0, 0, 0);
    viewbag::Vector(props, "VCTJM", across);
    const AcGePoint3d base = sfbag::Point(props, "PTBASE");
    const double bottom = sfbag::Number(props, "BOTTOMBG");
    // An opening standing square to the line belongs to its face; any other
    // (a zero direction included) is in another face.
    const AcGeVector3d along = line.GetVectorLCent();
    if (across.isZeroLength() || along.isZeroLength() ||
        std::fabs(along.angleTo(across) - M_PI / 2.0) > kSquareTol)
        return 1;
    const double x0 = CCalAlg_Common::GetDistAlongBorder(line, base, 1);
    const AcGeVector3d place(x0, bottom, 0.0);
    std::vector<int> kinds;
    if (!sfdoorsteps::EdgeKindNumbers(comId, kinds)) return 0;
    if (!CSLComponentManager::Instance()->GetVectorEntityInfo(comId)) return 1;
    std::size_t edge = 0;
    const bool window = comType == kWindowType;
    const bool read = sfdoorsteps::ForEachSectionEdge(comId, [&](const AcGePoint3d& a, const AcGePoint3d& b,
                                                                 double bulge) {
        // Every edge takes its entry of the kinds, whether it is laid or not;
        // a section with more edges than kinds stops the rule.
        const int kind = kinds.at(edge++);
        if (kind == 2 && !window) return;
        const CGeBorder placed(a + place, b + place, bulge);
        if (placed.GetLength() < kShortestEdge) return;
        borders.push_back(placed);
    });
    return read ? 1 : 0;
}

int CCalAlgMethodDecorate::GetDoorWinBorders_PolyEdge(CComProp* props, int comId, int comType, CGeBorder line,
                                                      std::vector<CGeBorder>& borders)
{
    using namespace sfreveal;
    const std::vector<CGeBorder> edges = OutlineBorders(viewbag::Polyline(props, "POLYEDGE"));
    const double bottom = sfbag::Number(props, "BOTTOMBG");
    double s = 0.0, e = 0.0;
    // Without an edge along the line the opening is not in this face.
    if (!GetParallelBorderRange(edges, line, s, e)) return 1;
    double height = 0.0;
    if (!sfdoorsteps::ComNumber(comId, CComParmsSet_ParmName::Width, height)) return 0;
    AppendSides(s, e, bottom, height, comType == kWindowType, borders);
    return 1;
}

int CCalAlgMethodDecorate::GetDoorWinBorders_OutWin(CComProp* props, int comId, int comType, CGeBorder line,
                                                    std::vector<CGeBorder>& borders)
{
    using namespace sfreveal;
    const AcDbPolyline* hole = viewbag::Polyline(props, "PLYPCHOLE");
    if (!hole) return 0;
    const CPropVariant* dibg = sfbag::Value(props, "dibg");
    const double bottom = dibg ? viewbag::TextNumber(dibg->GetAsString()) : 0.0;
    const std::vector<CGeBorder> edges = OutlineBorders(hole);
    std::vector<CGeBorder> front;
    if (comType == 604 && edges.size() == 4)
        front.assign(edges.begin(), edges.begin() + 1);
    else if (comType == 605 && edges.size() == 6)
        front.assign(edges.begin(), edges.begin() + 2);
    else
        return 0;
    double s = 0.0, e = 0.0;
    if (!GetParallelBorderRange(front, line, s, e)) return 1;
    CWindowData record;
    if (!record.GetWindowData(comId)) return 0;
    AppendSides(s, e, bottom, record.H1, true, borders);
    return 1;
}

int CCalAlgMethodDecorate::CutRevealBordersByTJXQun(CCalEntity* entity, int ruleId, std::vector<CGeBorder>& borders)
{
    using namespace sfreveal;
    const bool dado = ruleId == 3064 || ruleId == 3078;
    CCalItem* band = BandItem(entity, dado);
    if (!band) return 1;
    CComProp* props = entity->GetPropW();
    const FaceLine own = ReadFaceLine(props);
    FaceLine cover = own;
    BandTops(props, band, dado ? ItemKind::Dado : ItemKind::Skirting, viewbag::RelatedWall(props), cover);
    AcDbPolyline region;
    if (!BandOnFace(own, cover, region)) return 0;
    std::vector<CGeBorder> kept;
    for (const CGeBorder& b : borders) {
        std::vector<CGeBorder> pieces;
        CCalAlg_Common::CutBorderByPolylines(b, {&region}, pieces, 1);
        kept.insert(kept.end(), pieces.begin(), pieces.end());
    }
    borders = std::move(kept);
    return 1;
}

int CCalAlgMethodDecorate::ADD_SubDoorWindow(CCalEntity* entity, CCalItem* item, CCalEntity* opening, double& area)
{
    using namespace sfreveal;
    std::string widthText;
    if (!ItemText(item, "门.窗.洞侧壁粉刷宽度(mm)", widthText)) return 0;
    CComProp* props = entity->GetPropW();
    double width = viewbag::TextNumber(widthText);
    AcGeVector3d moveVector;
    if (viewbag::Vector(props, "vDir_vMoveVector", moveVector) && sfbag::Integer(props, "b_bIsGG") == 1)
        width += moveVector.length();
    if (qncommon::CompareDbl(width, 0.0) != 1) return 1;

    const FaceLine own = ReadFaceLine(props);
    FaceLine band = own;
    const ItemKind kind = KindOf(item->GetCalItemID());
    if (kind == ItemKind::General) {
        std::string from;
        if (!ItemText(item, "起算标高(mm)", from)) return 0;
        if (from != "装饰底标高") band.startBottom = band.endBottom = viewbag::TextNumber(from);
        std::string height;
        // The band's top is level, the lower bottom plus the height.
        if (ItemText(item, "计算高度(mm)", height) && height != "装饰高度")
            band.startTop = band.endTop = std::min(band.startBottom, band.endBottom) + viewbag::TextNumber(height);
    } else if (kind != ItemKind::Whole) {
        BandTops(props, item, kind, viewbag::RelatedWall(props), band);
    }
    AcDbPolyline measured;
    if (!BandOnFace(own, band, measured)) return 0;

    std::vector<CGeBorder> edges;
    GetDoorWinBorders(opening, CGeBorder(own.start, own.end, own.bulge), edges);
    double length = GetLength();
    for (const CGeBorder& edge : edges) {
        std::vector<CGeBorder> pieces;
        SplitBorderKeepNotOutside(edge, &measured, pieces);
        for (int k = 0; k < item->GetCalAlgRuleCount(); ++k) {
            CCalAlgRule* rule = nullptr;
            int id = 0;
            item->GetCalAlgRule(rule, id, k);
            if (IsBandCutRule(id % 10000)) CutRevealBordersByTJXQun(entity, id % 10000, pieces);
        }
        length += TotalLength(pieces);
    }
    SetLength(length);
    SetArea(length * width * 2.0);
    area = GetArea();
    return 1;
}
