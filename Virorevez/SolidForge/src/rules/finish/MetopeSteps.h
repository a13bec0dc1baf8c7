#pragma once
// Steps the wall and column face rules share: the finish line and its four
// elevations, the band of a skirting or dado item, the divisor of a removed
// band length and the moves of a solid slot undone on every way out.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "AreaGeom/GeBorder.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ShapeKinds/QnComEntity.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

#include "FinishSteps.h"

namespace sfmetope {

using namespace sffinish;

// The finish line and its elevations as the bag holds them.
struct FaceLine {
    AcGePoint3d start, end;
    double bulge = 0.0;
    double startTop = 0.0, endTop = 0.0, startBottom = 0.0, endBottom = 0.0;
};

inline FaceLine ReadFaceLine(CComProp* props)
{
    FaceLine f;
    f.start = sfbag::Point(props, "Pt_startPt");
    f.end = sfbag::Point(props, "Pt_endPt");
    f.bulge = sfbag::Number(props, "d_dBugle");
    f.startTop = sfbag::Number(props, "d_dStartDingbg");
    f.endTop = sfbag::Number(props, "d_dEndDingbg");
    f.startBottom = sfbag::Number(props, "d_dStartDibg");
    f.endBottom = sfbag::Number(props, "d_dEndDibg");
    return f;
}

inline bool IsArc(double bulge) { return qncommon::CompareDbl(bulge, 0.0) != 0; }

// The face of the finish, or of a band on it, in the unrolled plane: the
// four straight edges (0, sb), (L, eb), (L, et), (0, st); a new polyline for
// the caller.
inline AcDbPolyline* BandOutline(const FaceLine& f, double length)
{
    auto* poly = new AcDbPolyline();
    poly->addVertexAt(0, AcGePoint2d(0.0, f.startBottom));
    poly->addVertexAt(1, AcGePoint2d(length, f.endBottom));
    poly->addVertexAt(2, AcGePoint2d(length, f.endTop));
    poly->addVertexAt(3, AcGePoint2d(0.0, f.startTop));
    poly->setClosed(true);
    return poly;
}

// Cuts the held body by the neighbouring sloped and spiral slabs as the
// item says; false when nothing is left. A failed cut throws, the body
// freed.
inline bool CutBySlabs(CCalEntity* entity, Owned& body, CCalItem* item, CComProp* props)
{
    if (!body) return false;
    AcDbEntity* slot = body.release();
    try {
        CCalAlg_Common::CutBySlopeBoard(entity, slot, item, props);
        CCalAlg_Common::CutBySpiralBoard(entity, slot, item, props);
    } catch (...) {
        delete slot;
        throw;
    }
    body.reset(slot);
    return body != nullptr;
}

// Item kinds by the item id's last digit.
enum class ItemKind { General, Dado, Skirting, Whole };

inline ItemKind KindOf(int itemId)
{
    switch (itemId % 10) {
    case 0:
    case 1:
    case 2:
        return ItemKind::General;
    case 3:
        return ItemKind::Dado;
    case 4:
        return ItemKind::Skirting;
    default:
        return ItemKind::Whole;
    }
}

// An item attribute's text; false when absent.
inline bool ItemText(CCalItem* item, const std::string& key, std::string& text)
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    if (!v) return false;
    text = v->GetAsString();
    return true;
}

// Whether a start elevation names the finish's own bottom: the finish's
// label or the insulation layer's.
inline bool IsOwnBottomLabel(const std::string& from) { return from == "装饰底标高" || from == "保温层底标高"; }

// A finish text holding a number; `fallback` when the key is missing.
inline double TextValue(CComProp* props, const std::string& key, double fallback)
{
    const CPropVariant* v = sfbag::Value(props, key);
    return v ? viewbag::TextNumber(v->GetAsString()) : fallback;
}

// The band of a skirting (item ending in 4) or dado (3) item on the bottom
// line: the finish's "TJXHigh" or "QunHigh" high. With the item's form 1
// (or none) the top follows the bottom, the height made h·h / max(1, d.z·h)
// on a wall with a sloped bottom d; with any other form it is level at the
// higher bottom + h. A height not above 0 gives no band, and no top rises
// above the finish's own top (the tops `f` holds): a band never leaves its
// wall. Sets the two tops.
inline void BandTops(CComProp* props, CCalItem* bandItem, ItemKind kind, CCalEntity* wall, FaceLine& f)
{
    const double ownStartTop = f.startTop, ownEndTop = f.endTop;
    const bool dado = kind == ItemKind::Dado;
    double h = TextValue(props, dado ? "QunHigh" : "TJXHigh", 0.0);
    std::string formText;
    const int form = ItemText(bandItem, dado ? "墙底变斜，墙裙顶部形式" : "墙底变斜，踢脚顶部形式", formText)
                         ? static_cast<int>(viewbag::TextNumber(formText))
                         : 1;
    if (form == 1) {
        AcGeVector3d down;
        // Upright, the band keeps its height h square to the sloped bottom
        // whose normal is `down`: h / cos of the slope, for a low band too.
        if (qncommon::CompareDbl(h, 0.0) == 1 && viewbag::WallVector(wall, "DownVector", down) && down.z > 0.0)
            h /= down.z;
        f.startTop = f.startBottom + h;
        f.endTop = f.endBottom + h;
    } else {
        f.startTop = f.endTop = std::max(f.startBottom, f.endBottom) + h;
    }
    f.startTop = std::min(f.startTop, ownStartTop);
    f.endTop = std::min(f.endTop, ownEndTop);
}

// The finish's own band item: the last dado item (id ending in 3) or
// skirting item (ending in 4); null when it has none.
inline CCalItem* BandItem(CCalEntity* entity, bool dado)
{
    CCalItem* band = nullptr;
    for (CCalItem* candidate : *entity->GetCalItems())
        if (candidate && candidate->GetCalItemID() % 10 == (dado ? 3 : 4)) band = candidate;
    return band;
}

// The divisor that turns a removed band area into its length: "TJXHigh",
// 1 when it is missing or 0.
inline double BandHeight(CComProp* props)
{
    const double h = TextValue(props, "TJXHigh", 1.0);
    return qncommon::CompareDbl(h, 0.0) == 0 ? 1.0 : h;
}

// The removed length of a two-sided band area.
inline double BandLength(CComProp* props, double area) { return area / 2.0 / BandHeight(props); }

// Whether a calculation height names the finish's own height: the finish's
// label or the insulation layer's.
inline bool IsOwnHeightLabel(const std::string& height) { return height == "装饰高度" || height == "保温层高度"; }

// The mean height of the item's band on the finish line, the divisor that
// turns an area the item's face lost into the length it lost: a skirting's
// "TJXHigh", a dado's "QunHigh", a general item's calculation height (up to
// the finish's tops from its start elevation without one), a whole face
// the finish's own height. An insulation layer's items numbered as skirting
// or dado read as general ones. 1 when the band does not rise.
inline double ItemBandHeight(CComProp* props, CCalItem* item, int comType)
{
    FaceLine f = ReadFaceLine(props);
    ItemKind kind = KindOf(item->GetCalItemID());
    if (comType == 712 && (kind == ItemKind::Skirting || kind == ItemKind::Dado)) kind = ItemKind::General;
    double h = 0.0;
    if (kind == ItemKind::Skirting) {
        h = TextValue(props, "TJXHigh", 0.0);
    } else if (kind == ItemKind::Dado) {
        h = TextValue(props, "QunHigh", 0.0);
    } else {
        std::string from, height;
        if (kind == ItemKind::General && ItemText(item, "起算标高(mm)", from) && !IsOwnBottomLabel(from))
            f.startBottom = f.endBottom = viewbag::TextNumber(from);
        if (kind == ItemKind::General && ItemText(item, "计算高度(mm)", height) && !IsOwnHeightLabel(height))
            h = viewbag::TextNumber(height);
        else
            h = (f.startTop - f.startBottom + f.endTop - f.endBottom) / 2.0;
    }
    return qncommon::CompareDbl(h, 0.0) == 1 ? h : 1.0;
}

// The length the item lost with a two-sided area of its face.
inline double ItemBandLength(CComProp* props, CCalItem* item, int comType, double area)
{
    return area / 2.0 / ItemBandHeight(props, item, comType);
}

// Moves (or transforms) the solid in an owner's slot and back when it goes
// out of scope (whatever a boolean left in the slot; nothing when it
// emptied it).
class SlotShift {
public:
    SlotShift(AcDbEntity*& slot, const AcGeVector3d& by) : SlotShift(slot, AcGeMatrix3d::translation(by)) {}
    SlotShift(AcDbEntity*& slot, const AcGeMatrix3d& m) : m_slot(slot), m_back(m.inverse())
    {
        if (m_slot) m_slot->transformBy(m);
    }
    ~SlotShift()
    {
        if (m_slot) m_slot->transformBy(m_back);
    }
    SlotShift(const SlotShift&) = delete;
    SlotShift& operator=(const SlotShift&) = delete;

private:
    AcDbEntity*& m_slot;
    AcGeMatrix3d m_back;
};

// The item's first solid, worked on outside the item's solid list: pieces
// handed to the item meanwhile grow that list, which may move it, so a
// reference into it would not last. The solid goes back into the first
// slot on every way out (null when the work used it up). The item must
// hold a solid.
class FirstSolid {
public:
    explicit FirstSolid(CCalItem* item) : m_item(item), m_solid(item->GetCalSolidSlots().front()) {}
    ~FirstSolid() { m_item->GetCalSolidSlots().front() = m_solid; }
    FirstSolid(const FirstSolid&) = delete;
    FirstSolid& operator=(const FirstSolid&) = delete;
    AcDbEntity*& Get() { return m_solid; }

private:
    CCalItem* m_item;
    AcDbEntity* m_solid;
};

// Transforms a solid by the matrix and back by its inverse on every way out.
class Transformed {
public:
    Transformed(AcDbEntity* solid, const AcGeMatrix3d& m) : m_solid(solid), m_back(m.inverse())
    {
        m_solid->transformBy(m);
    }
    ~Transformed() { m_solid->transformBy(m_back); }
    Transformed(const Transformed&) = delete;
    Transformed& operator=(const Transformed&) = delete;

private:
    AcDbEntity* m_solid;
    AcGeMatrix3d m_back;
};

// Every solid of the neighbour's view (none without a view); the view
// keeps them.
inline std::vector<AcDbEntity*> ViewSolids(CCalEntity* nb)
{
    CModelView* view = nb->GetModelView();
    return view ? view->GetSolidEntity() : std::vector<AcDbEntity*>{};
}

// A column's body solid when asked (none when it has none), else every
// solid of the neighbour's view; the view keeps them.
inline std::vector<AcDbEntity*> ViewOrBody(CCalEntity* nb, bool body)
{
    if (!body) return ViewSolids(nb);
    auto* pole = dynamic_cast<CModelViewPole*>(nb->GetModelView());
    AcDbEntity* solid = pole ? pole->GetPoleSolid() : nullptr;
    if (!solid) return {};
    return {solid};
}

// The host's solids taken out of the finish's own face (the host keeps
// them): what the face loses comes off the sums and `lostArea` holds it.
// False when nothing of the face is left.
inline bool LeaveHost(AcDbEntity*& solid, const std::vector<AcDbEntity*>& host, double& volume, double& area,
                      double& lostArea)
{
    const sfdeductsteps::Loss loss(solid);
    for (AcDbEntity* s : host) {
        AcDbEntity* kept = s;
        if (solid)
            sfdeductsteps::Factory()->checkInterference_booleanOper(CEntityFactory::kSubtract, solid, kept, 1,
                                                                   sfdeductsteps::kTol);
    }
    if (!solid) return false;
    double lostVolume = 0.0;
    lostArea = 0.0;
    loss.AddTo(solid, lostVolume, lostArea);
    volume -= lostVolume;
    area -= lostArea;
    return true;
}

// Calls visit(solid) for each of the solids that meets the face, while a
// face is left; a visit answering false stops the walk, which answers false.
template <class Visit>
bool EachMeetingSolid(AcDbEntity*& face, const std::vector<AcDbEntity*>& solids, Visit visit)
{
    for (AcDbEntity* solid : solids) {
        if (!face) break;
        if (!sfdeductsteps::Interferes(face, solid)) continue;
        if (!visit(solid)) return false;
    }
    return true;
}

// The neighbour walk of the deductions on a face's slots: each(face, nb)
// for every neighbour of the rule's types (own type kept) on every solid
// slot of the item, what each slot loses added to the totals. False when
// the rule is not described (asked only when the item has solids).
template <class Each>
bool EachSlotNeighbour(CCalEntity* entity, CCalItem* item, int comType, int ruleId, double& volume, double& area,
                       Each each)
{
    std::vector<AcDbEntity*>& slots = item->GetCalSolidSlots();
    if (slots.empty()) return true;
    std::vector<int> types;
    if (!sfdeductsteps::RuleTypes(comType, ruleId, false, types)) return false;
    const std::vector<CCalEntity*> neighbours = sfdeductsteps::Related(entity, types);
    for (AcDbEntity*& face : slots) {
        const sfdeductsteps::Loss loss(face);
        for (CCalEntity* nb : neighbours) each(face, nb);
        loss.AddTo(face, volume, area);
    }
    return true;
}

// A finish on a wall that the run refused (its own error line tells why)
// is refused too, naming the wall: the wall's openings and neighbours are
// left out with it, so the finish has nothing sound to be measured on and
// would be written as 0 or as a face without its deductions. Thrown to the
// item's handler, which names the finish and writes none of its rows.
inline void RefuseOnRefusedWall(CComProp* props)
{
    const CPropVariant* id = sfbag::Value(props, "id_RelateWall");
    if (!id) return;
    const AcDbObjectId wallId = id->GetAsObjectId();
    int comId = 0;
    if (CCalEntity* wall = CCalEntitesManager::Instance()->FindEntity(wallId)) {
        CComProp* bag = wall->GetPropW();
        CPropVariant* refused = nullptr;
        if (!bag || !bag->GetPropW(kMissingParmsKey, refused) || !refused) return;
        comId = wall->GetComID();
    } else {
        // Not in the run: left out by the selection, or by the floor set-up
        // for a component reference that is no wall of the project.
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, wallId, AcDb::kForRead) != Acad::eOk || !ent) return;
        const QnComEntity* com = QnComEntity::Of(ent);
        comId = com ? com->ComIdValue() : 0;
        ent->close();
        if (!com) return;
        CSLComponentManager* components = CSLComponentManager::Instance();
        int type = 0;
        if (components->IsComponent(comId) && components->GetComType(comId, type) && type / 100 == 3) return;
    }
    std::string handle;
    SL_UIFunction::ObjectID2sHandle(wallId, handle);
    throw CPropException(fmt::format("所在的墙(构件ID:{} 构件句柄:{})不计算，该构件不计算，不写结果", comId, handle), 0);
}

// Whether the finish has "id_RelateWall" on a wall that is neither a zero
// wall (301) nor a curtain wall (309); a wall not in the run counts. A wall
// the run refused refuses the finish (RefuseOnRefusedWall).
inline bool OnMeasuredWall(CComProp* props)
{
    const CPropVariant* id = sfbag::Value(props, "id_RelateWall");
    if (!id) return false;
    RefuseOnRefusedWall(props);
    CCalEntity* wall = CCalEntitesManager::Instance()->FindEntity(id->GetAsObjectId());
    return !wall || (wall->GetComType() != 301 && wall->GetComType() != 309);
}

// Whether the item's rule list holds the rule (ids taken modulo 10000).
inline bool ItemHasRule(CCalItem* item, int wanted)
{
    for (int k = 0; k < item->GetCalAlgRuleCount(); ++k) {
        CCalAlgRule* rule = nullptr;
        int id = 0;
        item->GetCalAlgRule(rule, id, k);
        if (id % 10000 == wanted) return true;
    }
    return false;
}

// The item's first rule id (modulo 10000); 0 for an item without rules.
inline int FirstRule(CCalItem* item)
{
    if (item->GetCalAlgRuleCount() == 0) return 0;
    CCalAlgRule* rule = nullptr;
    int id = 0;
    item->GetCalAlgRule(rule, id, 0);
    return id % 10000;
}

// Whether two axes run together: two straight lines within 5 degrees of
// parallel either way, or two arcs about one centre within 2.0; a straight
// axis never runs with an arc, and an axis without plan length with nothing.
inline bool AxesRunTogether(const AcGePoint3d& p, const AcGePoint3d& q, double pqBulge, const AcGePoint3d& s,
                            const AcGePoint3d& e, double seBulge)
{
    constexpr double kAlongTol = 0.08726646259971647;  // 5 degrees
    constexpr double kCentreTol = 2.0;
    const bool arc1 = CCalAlg_Common::CompareWithPrecision(pqBulge, 0.0, 6) != 0;
    const bool arc2 = CCalAlg_Common::CompareWithPrecision(seBulge, 0.0, 6) != 0;
    if (arc1 != arc2) return false;
    const AcGeVector3d d1(q.x - p.x, q.y - p.y, 0.0), d2(e.x - s.x, e.y - s.y, 0.0);
    if (!arc1) {
        if (d1.isZeroLength() || d2.isZeroLength()) return false;
        const double phi = d1.angleTo(d2);
        return !(CCalAlg_Common::CompareWithPrecision(phi, kAlongTol, 6) == 1 &&
                 CCalAlg_Common::CompareWithPrecision(M_PI - phi, kAlongTol, 6) == 1);
    }
    AcGePoint3d a = CGeBorder(p, q, pqBulge).GetPointCent(), b = CGeBorder(s, e, seBulge).GetPointCent();
    a.z = b.z = 0.0;
    return a.distanceTo(b) <= kCentreTol;
}

// A wall's "Width", a text holding a number; 0 without it.
inline double WallWidth(CComProp* wall)
{
    const CPropVariant* width = sfbag::Value(wall, "Width");
    return width ? viewbag::TextNumber(width->GetAsString()) : 0.0;
}

inline AcGeVector3d UnitOrZero(const AcGeVector3d& v) { return v.isZeroLength() ? AcGeVector3d(0, 0, 0) : v.normal(); }

// The rules that take a column's solid (front rule first in each pair).
inline bool IsColumnSideRule(int rule) { return sfbag::IsOneOf(rule, {3016, 3017, 3137, 3138}); }
inline bool IsAlongSideRule(int rule) { return sfbag::IsOneOf(rule, {3031, 3032, 3105, 3106}); }
inline bool IsFrontRule(int rule) { return sfbag::IsOneOf(rule, {3016, 3031, 3105, 3137}); }

}  // namespace sfmetope

namespace sfmetopesurface {

// The deduction by the rule table on a straight face (rule 3011; with `all`
// every view solid, rule 3020): each neighbour solid is moved by
// `toolShift` for its test and cut and back. 0 when the rule is not
// described.
int ByRule(CCalEntity* entity, AcDbEntity*& face, int comType, int ruleId, bool all, const AcGeVector3d& toolShift,
           double& volume, double& area);

}  // namespace sfmetopesurface
