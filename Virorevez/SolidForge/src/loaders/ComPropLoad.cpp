#include "SolidForge/ComPropLoad.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AreaGeom/AreaGeomDefs.h"
#include "AreaGeom/PlanGeom.h"

#include "ClassLib/StrUtil.h"
#include "CmdCore/CDataTransportManager.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ProjectDb/ProjectTables.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ProjectCal.h"

namespace ComPropLoad {

namespace {

enum class Kind {
    Elevation,  // any number
    Size,       // a number above 0
    Numbers,    // numbers separated by "|", one for each edge
};

struct Needed {
    const char* key;
    const char* label;
    Kind kind;
};

constexpr Needed kTop{"dingbg", "顶标高", Kind::Elevation};
constexpr Needed kBottom{"dibg", "底标高", Kind::Elevation};
constexpr Needed kWallThickness{"qh", "墙厚", Kind::Size};
constexpr Needed kSlabThickness{"Width", "板厚", Kind::Size};
constexpr Needed kSectionWidth{"Width", "截面宽", Kind::Size};
constexpr Needed kSectionHeight{"Length", "截面高", Kind::Size};
constexpr Needed kOpeningWidth{"Length", "洞口宽", Kind::Size};
constexpr Needed kOpeningHeight{"Width", "洞口高", Kind::Size};
constexpr Needed kSillHeight{"ldgd", "离地高度", Kind::Elevation};
constexpr Needed kStripBottom{"jdbg", "基底标高", Kind::Elevation};
constexpr Needed kStripWidth{"Width", "底宽", Kind::Size};
constexpr Needed kHeight{"Height", "高度", Kind::Size};
constexpr Needed kFoundationBottom{"d_jdbg", "基底标高", Kind::Elevation};
constexpr Needed kFootingHeight{"H", "高H", Kind::Size};
constexpr Needed kPileLength{"H", "桩长", Kind::Size};
constexpr Needed kRaftThickness{"hd", "厚度", Kind::Size};
constexpr Needed kPitDepth{"KS", "坑深", Kind::Size};
// The top that finishes and line components name "jdbg".
constexpr Needed kOwnTop{"jdbg", "顶标高", Kind::Elevation};

// No size or elevation of a building reaches a kilometre (mm): a value past
// it is a corrupted one, which would place or size the solid far off.
constexpr double kFarValue = 1e6;

bool IsOneOf(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (t == type) return true;
    return false;
}

// The parameters whose absence leaves a component's solid without size: a
// wall's thickness, top and bottom; a column's top, bottom and section; a
// beam's section; a slab's thickness. A section is given by the component's
// shape or by Width and Length.
std::vector<Needed> NeededParms(int comType, bool hasShape)
{
    std::vector<Needed> needed;
    if (IsOneOf(comType, {302, 303, 304, 305, 306, 308}))
        needed = {kWallThickness, kTop, kBottom};
    else if (IsOneOf(comType, {201, 202, 205}))
        needed = {kTop, kBottom};
    else if (comType == 401)
        needed = {kSlabThickness};
    if (!hasShape && IsOneOf(comType, {101, 102, 201, 202, 205})) {
        needed.push_back(kSectionWidth);
        needed.push_back(kSectionHeight);
    }
    return needed;
}

// The sizes and elevations whose value is checked when they are given, even
// where a shape gives the section.
std::vector<Needed> CheckedParms(int comType, bool hasShape)
{
    std::vector<Needed> checked = NeededParms(comType, hasShape);
    if (hasShape && IsOneOf(comType, {101, 102, 201, 202, 205})) {
        checked.push_back(kSectionWidth);
        checked.push_back(kSectionHeight);
    }
    // A door's or window's size and sill place its hole in the wall.
    if (IsOneOf(comType, {601, 602})) checked.insert(checked.end(), {kOpeningWidth, kOpeningHeight, kSillHeight});
    // A strip's bottom and section place and size its body and all its
    // earthwork; a foundation stands on "d_jdbg" (a strip's, when given,
    // in place of its "jdbg"), and the footing, the pile, the raft and the
    // pit have their heights, length, thickness and depth; the raft's edges
    // their slopes and work faces.
    if (IsOneOf(comType, {501, 502})) checked.insert(checked.end(), {kStripBottom, kStripWidth, kHeight});
    if (IsOneOf(comType, {501, 502, 503, 504, 505, 506, 507, 508, 509, 512})) checked.push_back(kFoundationBottom);
    if (comType == 503) checked.insert(checked.end(), {kHeight, kFootingHeight});
    if (comType == 506) checked.insert(checked.end(), {kHeight, kPileLength});
    if (comType == 507) {
        checked.push_back(kRaftThickness);
        for (const char* key : kRaftEdgeLists) checked.push_back({key, "各边数值", Kind::Numbers});
    }
    if (IsOneOf(comType, {510, 511})) checked.push_back(kPitDepth);
    // Any component's top, bottom and sill, which the transport reads for
    // every kind, and the top of a finish or line component.
    const auto has = [&](const char* key) {
        return std::any_of(checked.begin(), checked.end(),
                           [&](const Needed& n) { return std::string_view(n.key) == key; });
    };
    for (const Needed& n : {kTop, kBottom, kSillHeight})
        if (!has(n.key)) checked.push_back(n);
    if (comType / 100 != 5 && !has(kOwnTop.key)) checked.push_back(kOwnTop);  // a foundation's is its bottom
    return checked;
}

// The number a parameter's text stands for: the whole text (blanks around
// it aside) must be one finite number.
std::optional<double> NumberOf(const std::string& text)
{
    const std::string t = qnstr::Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Whether the text is a sound value of the kind: one finite number (or, for
// Numbers, such numbers separated by "|") no farther from 0 than kFarValue,
// a size above 0.
bool SoundValue(const std::string& text, Kind kind)
{
    if (kind == Kind::Numbers) {
        for (const std::string& entry : qnstr::Split(text, "|", false))
            if (!SoundValue(entry, Kind::Elevation)) return false;
        return true;
    }
    const std::optional<double> number = NumberOf(text);
    return number && !(kind == Kind::Size && *number <= 0) && std::fabs(*number) <= kFarValue;
}

// The bad values among the given parameters (see SoundValue), and with
// `topAboveBottom` a top not above the bottom ("" when all are sound).
std::string BadValues(CPropVariants& bag, const std::vector<Needed>& checked, bool topAboveBottom)
{
    std::string bad;
    auto add = [&](const std::string& text) { bad += (bad.empty() ? "" : ",") + text; };
    std::optional<double> top, bottom;
    CPropVariant* v = nullptr;
    for (const Needed& n : checked) {
        if (!bag.GetValue(n.key, v) || !v || v->GetAsString().empty()) continue;
        const std::string text = v->GetAsString();
        if (!SoundValue(text, n.kind)) {
            add(fmt::format("{}({})={}", n.key, n.label, text));
            continue;
        }
        if (std::string_view(n.key) == kTop.key) top = NumberOf(text);
        if (std::string_view(n.key) == kBottom.key) bottom = NumberOf(text);
    }
    if (topAboveBottom && top && bottom && *top <= *bottom)
        add(fmt::format("{}({})={}不高于{}({})={}", kTop.key, kTop.label, *top, kBottom.key, kBottom.label, *bottom));
    return bad;
}

// The shape parameters of a component with a shape: each size entered as a
// number must be one finite number, and one whose display name calls it a
// width, height, thickness, length or diameter (not an elevation) must be
// above 0 ("" when all are sound).
std::string BadShapeParms(int comId)
{
    std::unique_ptr<CProject_VectorParmsTable> set(CSLComponentManager::Instance()->GetVectorParmDataSet(comId));
    if (!set) return "";
    using F = CProject_VectorParmsTable::CFieldInfo;
    std::string bad;
    for (int row = 1; row <= set->GetRowCount(); ++row) {
        if (set->GetAsString(F::parmmode, row) != "TextParm") continue;
        const std::string name = set->GetAsString(F::parmname, row);
        const std::string shown = set->GetAsString(F::parmdisname, row);
        const std::string text = set->GetAsString(F::parmvalue, row);
        bool size = shown.find("标高") == std::string::npos;
        if (size) {
            size = false;
            for (const char* word : {"宽", "高", "厚", "长", "径"})
                if (shown.find(word) != std::string::npos) size = true;
        }
        const std::optional<double> number = NumberOf(text);
        if (number && !(size && *number <= 0)) continue;
        bad += fmt::format("{}{}({})={}", bad.empty() ? "" : ",", name, shown, text);
    }
    return bad;
}

// Where the refused entity is: its floor (the component's, else the one
// being calculated) and its drawing handle, so that one of a component's
// several entities can be found.
std::string EntityPlace(CComProp& prop, const AcDbObjectId& id, int comId)
{
    int floor = 0;
    bool known = CSLComponentManager::Instance()->GetFloorId(comId, floor) == 1;
    CPropVariant* v = nullptr;
    if (!known && prop.GetPropW("CalFloorID", v) && v) {
        floor = v->GetAsInteger();
        known = true;
    }
    std::string place;
    if (known) {
        std::string name;
        if (!CAccessProject_FloorTable().GetFloorLCMC(floor, name) || name.empty()) name = std::to_string(floor);
        place = "楼层:" + name + " ";
    }
    std::string handle;
    if (!id.isNull() && SL_UIFunction::ObjectID2sHandle(id, handle) && !handle.empty())
        place += "构件句柄:" + handle + " ";
    return place;
}

// The kinds whose solids are drawn from their shape's section in the
// section catalogue: beams, foundations, doors, windows and wall openings,
// and the line components. Drains, stairs, bay windows, aprons and steps
// build from their shape parameters alone.
bool SectionedKind(int comType)
{
    return (comType >= 101 && comType <= 113) || (comType >= 501 && comType <= 509) || comType == 512 ||
           IsOneOf(comType, {601, 602, 603, 607, 805, 811, 813, 814, 816, 817});
}

// What is wrong with the shape of a component that names one ("" when
// sound): a sectioned kind's shape that the catalogue does not hold (its
// rows deleted, or another project's number), no shape parameters at all,
// or bad ones (BadShapeParms). Without them the views build nothing and the
// rules write 0, or a line that does not name the component. A column is
// built from its drawn outline: it needs no shape parameters.
std::string BadShape(int comId, int comType, int shapeId)
{
    CSLComponentManager* components = CSLComponentManager::Instance();
    const char* key = CComParmsSet_ParmName::VectorID;
    if (SectionedKind(comType) && !components->GetVectorEntityInfo(comId))
        return fmt::format("{}(截面形状)={}不在截面库中", key, shapeId);
    std::unique_ptr<CProject_VectorParmsTable> set(components->GetVectorParmDataSet(comId));
    if ((!set || set->GetRowCount() == 0) && comType / 100 != 2)
        return fmt::format("{}(截面形状)={}没有截面参数", key, shapeId);
    return BadShapeParms(comId);
}

// Names the component's missing parameters and bad values in an error line
// and marks the bag, so that the component writes no rows of 0 or of a
// solid built from a bad value.
void Refuse(CComProp& prop, const AcDbObjectId& id, int comId, const std::string& missing, const std::string& bad)
{
    std::string what;
    if (!missing.empty()) what += " 缺少参数:" + missing;
    if (!bad.empty()) what += " 参数值无效:" + bad;
    const std::string name = CSLComponentManager::Instance()->GetComName(comId);
    const std::string msg = fmt::format("{}构件ID:{} 构件名称:{}{} 该构件不计算，不写结果", EntityPlace(prop, id, comId),
                                        comId, name, what);
    SL_UIFunction::sendErrorMsg(msg, 2001);
    CProjectCal::Instance()->AddErrorIogInfo(msg);
    prop.GetProps()->AddValue(kMissingParmsKey, CPropVariant(missing.empty() ? bad : missing));
}

// Names each needed parameter that the component's parameters lack, and
// each given size, elevation or shape parameter whose value is bad (see
// Refuse). 1 when the component was refused.
bool CheckNeededParms(CComProp& prop, const AcDbObjectId& id, int comId, int comType)
{
    CPropVariants& bag = *prop.GetProps();
    CPropVariant* v = nullptr;
    CSLComponentManager* components = CSLComponentManager::Instance();
    const int shapeId = components->GetVectorID(comId);
    const bool hasShape = shapeId > 0;
    const std::vector<Needed> needed = NeededParms(comType, hasShape);
    std::string missing;
    for (const Needed& n : needed) {
        if (bag.GetValue(n.key, v) && v && !v->GetAsString().empty()) continue;
        if (!missing.empty()) missing += ",";
        missing += fmt::format("{}({})", n.key, n.label);
    }
    // A wall's or column's top must stand above its bottom (both are needed
    // there); other kinds may give a top and a bottom of another meaning.
    const bool topAboveBottom = std::any_of(needed.begin(), needed.end(), [](const Needed& n) {
        return std::string_view(n.key) == kBottom.key;
    });
    std::string bad = BadValues(bag, CheckedParms(comType, hasShape), topAboveBottom);
    if (hasShape) {
        const std::string shape = BadShape(comId, comType, shapeId);
        if (!shape.empty()) bad += (bad.empty() ? "" : ",") + shape;
    }
    if (missing.empty() && bad.empty()) return false;
    Refuse(prop, id, comId, missing, bad);
    return true;
}

// --- the drawn geometry ---

std::string PointText(const AcGePoint3d& p) { return fmt::format("({:g},{:g},{:g})", p.x, p.y, p.z); }

// The segments of a polyline in plan (a closed one's closing segment too).
std::vector<qnarea::PlanSeg> PlanSegments(const AcDbPolyline& pl)
{
    std::vector<qnarea::PlanSeg> segs;
    const unsigned n = pl.numVerts();
    const unsigned count = pl.isClosed() ? n : (n ? n - 1 : 0);
    for (unsigned i = 0; i < count && n >= 2; ++i) {
        AcGePoint2d a, b;
        double bulge = 0.0;
        pl.getPointAt(i, a);
        pl.getPointAt((i + 1) % n, b);
        pl.getBulgeAt(i, bulge);
        segs.emplace_back(qnarea::V2{a.x, a.y}, qnarea::V2{b.x, b.y}, std::isfinite(bulge) ? bulge : 0.0);
    }
    return segs;
}

// Whether two segments of the outline cross each other away from all their
// ends (as the two sides of a bow-tie do). Touching at a vertex and running
// along each other are left alone. The segments are swept in x order, each
// tested against those whose box reaches its own, so that a long outline
// takes about n log n, not n².
bool CrossesItself(const std::vector<qnarea::PlanSeg>& segs)
{
    const double tol = qnarea::kGeTol;
    struct Box {
        double x0, y0, x1, y1;
        std::size_t index;
    };
    std::vector<Box> boxes;
    boxes.reserve(segs.size());
    for (std::size_t i = 0; i < segs.size(); ++i) {
        if (segs[i].Length() <= tol) continue;
        Box b{0, 0, 0, 0, i};
        segs[i].Box(b.x0, b.y0, b.x1, b.y1);
        boxes.push_back(b);
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    const auto awayFromEnds = [&](const qnarea::PlanSeg& s, const qnarea::V2& p) {
        return qnarea::Dist(s.A(), p) > tol && qnarea::Dist(s.B(), p) > tol;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].x0 <= boxes[i].x1 + tol; ++j) {
            if (boxes[j].y0 > boxes[i].y1 + tol || boxes[i].y0 > boxes[j].y1 + tol) continue;
            const qnarea::PlanSeg& a = segs[boxes[i].index];
            const qnarea::PlanSeg& b = segs[boxes[j].index];
            if (a.SameCarrier(b, tol)) continue;
            for (const qnarea::SegHit& h : qnarea::SegHits(a, b, tol))
                if (awayFromEnds(a, h.p) && awayFromEnds(b, h.p)) return true;
        }
    }
    return false;
}

// The plan length of a drawn path, arcs along their arcs.
double PlanLength(const AcDbPolyline& pl)
{
    double length = 0.0;
    for (const qnarea::PlanSeg& s : PlanSegments(pl)) length += s.Length();
    return length;
}

// What is wrong with a drawn polyline: "" when sound, else the first
// coordinate out of range, or (for the outline of an area component, a
// column or a beam) too few vertices, no area or a crossing of itself.
std::string BadPolyline(const AcDbPolyline& pl, bool area)
{
    const unsigned n = pl.numVerts();
    for (unsigned i = 0; i < n; ++i) {
        AcGePoint2d p;
        pl.getPointAt(i, p);
        if (!IsSoundCoordinate(p.x) || !IsSoundCoordinate(p.y)) return fmt::format("({:g},{:g})", p.x, p.y);
    }
    if (!area) return "";
    const std::vector<qnarea::PlanSeg> segs = PlanSegments(pl);
    bool arcs = false;
    for (const qnarea::PlanSeg& s : segs) arcs = arcs || s.IsArc();
    if (n < 2 || (n == 2 && !arcs)) return fmt::format("{}个顶点", n);
    if (CrossesItself(segs)) return "自相交";
    if (!(std::fabs(qnarea::LoopArea(segs)) > qnarea::kGeTol)) return "面积为0";
    return "";
}

// The drawn points and outline the transport put in the bag that the
// component's solid is built from, with the error texts of the bad ones
// ("" when all are sound). An area component's, a column's or a beam's
// outline must also enclose an area without crossing itself, and a wall's centre line or
// a beam's path must have a length: a solid of nothing measures 0 and is cut
// from its neighbours as nothing. A component drawn far out is left out of
// the floor's neighbour search as well (CZoomSelectManager), so this line is
// all that tells of it.
std::string BadGeometry(CPropVariants& bag, int module)
{
    std::string bad;
    auto add = [&](const char* key, const char* label, const std::string& value) {
        bad += fmt::format("{}{}({})={}", bad.empty() ? "" : ",", key, label, value);
    };
    CPropVariant* v = nullptr;
    const auto point = [&](const char* key, AcGePoint3d& p) {
        if (!bag.GetValue(key, v) || !v || v->GetValueType() != CPropVariant::kPoint3d) return false;
        p = v->GetAsPoint3d();
        return true;
    };
    bool farOut = false;
    for (const auto& [key, label] : {std::pair{"Pt_StartPtOfZx", "起点"}, std::pair{"Pt_EndPtOfZx", "终点"},
                                     std::pair{"startpoint", "起点"}, std::pair{"endpoint", "终点"}}) {
        AcGePoint3d p;
        if (!point(key, p) || IsSoundPoint(p)) continue;
        add(key, label, PointText(p));
        farOut = true;
    }
    // A centre line is one segment: ends that meet in plan leave it no
    // length, whatever its bulge.
    AcGePoint3d start, end;
    if (!farOut && point("Pt_StartPtOfZx", start) && point("Pt_EndPtOfZx", end) &&
        !(std::hypot(end.x - start.x, end.y - start.y) > qnarea::kGeTol))
        add("Pt_EndPtOfZx", "终点", PointText(end) + "与起点重合");
    if (module == CDataTransportManager::MODULE_BEAM && bag.GetValue("path", v) && v) {
        const AcDbPolyline* path = v->GetAsPolyline();
        if (path && BadPolyline(*path, false).empty() && !(PlanLength(*path) > qnarea::kGeTol))
            add("path", "路径", "长度为0");
    }
    if (bag.GetValue("POLY", v) && v) {
        if (const AcDbPolyline* pl = v->GetAsPolyline()) {
            // An outline of fewer than two vertices encloses nothing, closed
            // or not. A beam's band collapsed to a line has a path across
            // its width.
            const bool area = (module == CDataTransportManager::MODULE_AREA ||
                               module == CDataTransportManager::MODULE_POLE ||
                               module == CDataTransportManager::MODULE_BEAM) &&
                              (pl->isClosed() || pl->numVerts() < 2);
            const std::string why = BadPolyline(*pl, area);
            if (!why.empty()) add("POLY", "轮廓", why);
        }
    }
    return bad;
}

}  // namespace

bool CheckParms(CComProp& prop, const AcDbObjectId& id, int comId, int comType)
{
    return CheckNeededParms(prop, id, comId, comType);
}

bool CheckGeometry(CComProp& prop, int module, const AcDbObjectId& id, int comId)
{
    const std::string bad = BadGeometry(*prop.GetProps(), module);
    if (bad.empty()) return false;
    Refuse(prop, id, comId, "", bad);
    return true;
}

void RefuseEntity(CComProp& prop, const AcDbObjectId& id, int comId, const std::string& why)
{
    CPropVariant* v = nullptr;
    if (prop.GetPropW(kMissingParmsKey, v) && v) return;  // named already
    const std::string name = CSLComponentManager::Instance()->GetComName(comId);
    const std::string msg =
        fmt::format("{}构件ID:{} 构件名称:{} {} 该构件不计算，不写结果", EntityPlace(prop, id, comId), comId, name, why);
    SL_UIFunction::sendErrorMsg(msg, 2001);
    CProjectCal::Instance()->AddErrorIogInfo(msg);
    prop.GetProps()->AddValue(kMissingParmsKey, CPropVariant(why));
}

int LoadParmsAndTransport(CComProp& prop, int module, const AcDbObjectId& id, int comId, int comType)
{
    prop.CComProp::InitProp(id, comId, comType);
    const bool refused = CheckNeededParms(prop, id, comId, comType);
    const int moved = CDataTransportManager::Instance()->GetComProp(module, id, *prop.GetProps());
    if (!refused) CheckGeometry(prop, module, id, comId);
    return moved;
}

}  // namespace ComPropLoad
