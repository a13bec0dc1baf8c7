// The body quantities of walls: the body, its side faces and the part above
// the extra-height threshold, and the rule that measures whichever of them
// (or of the companion solids) an item asks for.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "EntityModeBag.h"
#include "PolylineVertices.h"
#include "RuleErrorLine.h"
#include "ViewBagValues.h"

namespace sfwallbody {

constexpr double kFaceWidth = 0.03;

// The note of a side-face item of a wall that has neither edge line.
constexpr const char* kNoEdgeLines = "墙边线LeftBxOfWall/RightBxOfWall缺失，计算式未列出";

std::string Num(double value) { return qncommon::SimpleStr(value, 3); }

// a / b, or 0 when b is 0 (a formula never shows an infinite number).
double Ratio(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

bool Differ(double a, double b) { return CCalAlg_Common::CompareWithPrecision(a, b, 3) != 0; }

AcDbPolyline* Polyline(CComProp* prop, const char* key)
{
    CPropVariant* v = sfbag::Value(prop, key);
    return v ? v->GetAsPolyline() : nullptr;
}

double WidthText(CComProp* prop)
{
    const CPropVariant* v = sfbag::Value(prop, "Width");
    return v ? viewbag::TextNumber(v->GetAsString()) : 0.0;
}

// The wall's thickness from the project's component data.
double ProjectWidth(CCalEntity* entity)
{
    std::string width;
    CComponentsContainer::GetComAttribute(entity->GetComID(), CComParmsSet_ParmName::Width, width);
    return viewbag::TextNumber(width);
}

// The lean of a slanted wall, read when the bag has the slanted flag.
struct Lean {
    bool slanted = false;  // flag present and non-zero
    bool usable = false;   // a direction that rises
    AcGeVector3d dir;      // as stored
    AcGeVector3d unit;     // unit(dir)
    double cosA = 1.0;     // cos of the angle between dir and Z
    double topWidth = 0.0; // thickness at the top, 0: the width

    // The move along the lean that rises by h.
    AcGeVector3d Rise(double h) const { return unit * (h / cosA); }
};

Lean ReadLean(CComProp* prop)
{
    Lean lean;
    const CPropVariant* flag = sfbag::Value(prop, "n_nIsXQiang");
    if (!flag || flag->GetAsInteger() == 0) return lean;
    lean.slanted = true;
    if (const CPropVariant* d = sfbag::Value(prop, "vctDir")) lean.dir = d->GetAsVector3d();
    lean.topWidth = sfbag::Number(prop, "d_dTopQH");
    if (!(lean.dir.length() > 0.0)) return lean;
    lean.unit = lean.dir.normal();
    lean.cosA = std::sin(M_PI / 2 - lean.dir.angleTo(AcGeVector3d::kZAxis));
    lean.usable = std::fabs(lean.cosA) > 1e-9;
    return lean;
}

bool Tapered(const Lean& lean, double wc)
{
    return qncommon::CompareDbl(lean.topWidth, 0.0) != 0 && qncommon::CompareDbl(lean.topWidth, wc) != 0;
}

// The straight centre line at level 0, its direction t and its left normal
// n in plan. The axis is flattened so that a stored elevation of the centre
// line does not shift the side planes of a tapered wall.
struct Axis {
    AcGePoint3d start, end;
    AcGeVector3d t, n;
    bool valid = false;
    AcGePoint3d Mid() const { return start + (end - start) * 0.5; }
};

Axis ReadAxis(CComProp* prop)
{
    Axis a;
    a.start = sfbag::Point(prop, "Pt_StartPtOfZx");
    a.end = sfbag::Point(prop, "Pt_EndPtOfZx");
    a.start.z = a.end.z = 0.0;
    const AcGeVector3d run = a.end - a.start;
    if (run.isZeroLength()) return a;
    a.t = run.normal();
    a.n = AcGeVector3d(-a.t.y, a.t.x, 0);
    a.valid = true;
    return a;
}

void Move(AcDbEntity* solid, const AcGeVector3d& by)
{
    if (solid) viewbag::Move(solid, by);
}

// The plane normal across the line p1-p2 in its vertical plane, turned up
// (or down).
AcGeVector3d CrossNormal(const AcGePoint3d& p1, const AcGePoint3d& p2, bool up)
{
    const AcGeVector3d d = p2 - p1;
    AcGeVector3d n = d.crossProduct(d.crossProduct(AcGeVector3d::kZAxis));
    if (n.isZeroLength()) return n;
    n = n.normal();
    const int side = CCalAlg_Common::CompareWithPrecision(n.angleTo(AcGeVector3d::kZAxis), M_PI / 2, 6);
    if (up ? side > 0 : side < 0) n = -n;
    return n;
}

// The polyline's vertices at level 0 with their bulges, swept from its first
// vertex along the path.
AcDbEntity* Sweep(const AcDbPolyline* outline, const AcGeVector3d& path)
{
    if (!outline) return nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(outline, points, bulges);
    for (AcGePoint3d& p : points) p.z = 0.0;
    if (points.empty()) return nullptr;
    return CEntityFactory::Instance()->extrude(points, bulges, points.front(), AcGeVector3d::kZAxis, path, 1.0, 0.0);
}

// The normal of the plane through `base` holding t and `up`, turned towards
// `inside`.
AcGeVector3d InwardNormal(const AcGeVector3d& t, const AcGeVector3d& up, const AcGePoint3d& base,
                          const AcGePoint3d& inside)
{
    AcGeVector3d n = t.crossProduct(up);
    if (n.dotProduct(inside - base) < 0) n = -n;
    return n;
}

// The slanted body swept over the length l along the lean, before placing:
// for a tapered wall the prism of the wider outline cut by the two side
// planes from the bottom width wc to the top width.
AcDbEntity* SlantedBody(CComProp* prop, const Lean& lean, double l, double wc, AcDbPolyline* outline)
{
    const AcGeVector3d path = lean.unit * l;
    if (!Tapered(lean, wc)) return Sweep(outline, path);
    const Axis axis = ReadAxis(prop);
    if (!axis.valid) return nullptr;
    const AcGePoint3d mid = axis.Mid();
    const AcGePoint3d bl = mid + axis.n * (wc / 2), br = mid - axis.n * (wc / 2);
    const AcGePoint3d tl = mid + path + axis.n * (lean.topWidth / 2), tr = mid + path - axis.n * (lean.topWidth / 2);
    const AcDbPolyline* profile = lean.topWidth > wc ? Polyline(prop, "polyTop") : outline;
    AcDbEntity* body = Sweep(profile, path);
    viewbag::Slice(body, bl, InwardNormal(axis.t, tl - bl, bl, br));
    viewbag::Slice(body, br, InwardNormal(axis.t, tr - br, br, bl));
    return body;
}

// A failed cut throws; the solid in hand is freed before the exception
// passes on, as no caller holds it yet.
void CutBySlabs(CCalEntity* entity, AcDbEntity*& solid, CCalItem* item, CComProp* prop)
{
    if (!solid) return;
    try {
        CCalAlg_Common::CutBySlopeBoard(entity, solid, item, prop);
        if (solid) CCalAlg_Common::CutBySpiralBoard(entity, solid, item, prop);
    } catch (...) {
        delete solid;
        solid = nullptr;
        throw;
    }
}

// One edge line's start, end, first bulge and length; false when a point
// cannot be read.
struct Edge {
    AcGePoint3d start, end;
    double bulge = 0.0;
    double length = 0.0;
};

bool ReadEdge(const AcDbPolyline& line, Edge& edge)
{
    if (line.getStartPoint(edge.start) != Acad::eOk || line.getEndPoint(edge.end) != Acad::eOk) return false;
    line.getBulgeAt(0, edge.bulge);
    line.getDistAtPoint(edge.end, edge.length);
    return true;
}

// The face over one edge line from `bottom` up by h, placed: upright, along
// the lean, or for a tapered wall between the offset bottom and top edges.
// `axisAtBottom` lifts the tapered axis to the bottom before offsetting;
// otherwise the tapered face is lifted after it is built.
AcDbEntity* EdgeFace(CComProp* prop, const Edge& edge, const Lean& lean, double wc, double bottom, double h,
                     double side, bool axisAtBottom)
{
    if (!lean.slanted) {
        AcDbEntity* face = CCreate3DEntity::CreateWall(edge.bulge, edge.start, edge.end, h, h, kFaceWidth, h);
        Move(face, AcGeVector3d(0, 0, bottom));
        return face;
    }
    if (!lean.usable) return nullptr;
    const AcGeVector3d lift = lean.Rise(bottom);
    if (!Tapered(lean, wc)) {
        AcDbEntity* face = CCreate3DEntity::CreateXQiang(edge.bulge, edge.start, edge.end, h, h, kFaceWidth, lean.dir);
        Move(face, lift);
        return face;
    }
    const Axis axis = ReadAxis(prop);
    if (!axis.valid) return nullptr;
    const AcGeVector3d base = axisAtBottom ? lift : AcGeVector3d();
    const AcGePoint3d b0 = axis.start + base + axis.n * (side * wc / 2);
    const AcGePoint3d b1 = axis.end + base + axis.n * (side * wc / 2);
    const AcGePoint3d t0 = axis.start + base + lean.Rise(h) + axis.n * (side * lean.topWidth / 2);
    AcDbEntity* face = CCreate3DEntity::CreateXQiang(edge.bulge, b0, b1, h, h, kFaceWidth, t0 - b0);
    if (!axisAtBottom) Move(face, lift);
    return face;
}

// What the two face builders share: the faces of both edge lines from
// `bottom` up by h, each trimmed by `trim`, their mean length and formula.
template <class Trim>
int EdgeFaces(CCalAlgMethodWall& rule, CCalEntity* entity, CCalItem* item, CComProp* prop, double bottom, double h,
              bool axisAtBottom, std::vector<AcDbEntity*>& solids, Trim trim)
{
    const double wc = ProjectWidth(entity);
    const Lean lean = ReadLean(prop);
    double lengths = 0.0, areas = 0.0;
    int edgesRead = 0;
    const struct {
        const char* key;
        double side;
    } edges[] = {{"LeftBxOfWall", 1.0}, {"RightBxOfWall", -1.0}};
    for (const auto& e : edges) {
        const AcDbPolyline* line = Polyline(prop, e.key);
        if (!line) continue;
        // An edge line without points gives no face, as a missing one; the
        // other edge line still gets its face.
        Edge edge;
        if (!ReadEdge(*line, edge)) continue;
        ++edgesRead;
        lengths += edge.length;
        AcDbEntity* face = EdgeFace(prop, edge, lean, wc, bottom, h, e.side, axisAtBottom);
        if (face) {
            trim(face);
            CutBySlabs(entity, face, item, prop);
        }
        if (face) {
            double v = 0.0, a = 0.0;
            CEntityFactory::Instance()->getMassProp(face, v, a);
            areas += a;
        }
        solids.push_back(face);
    }
    // Without either edge line there are no faces and no factors to show.
    if (edgesRead == 0) {
        rule.m_strFormula.clear();
        sferrline::Report(entity, item, kNoEdgeLines);
        return 0;
    }
    // The wall's length is the mean of the edge lines it has: a wall with one
    // edge line is as long as that line.
    const double length = lengths / edgesRead;
    rule.m_dLength = length;
    rule.m_strFormula = Num(Ratio(areas / 2, length) / 1000) + "*" + Num(length / 1000);
    return 1;
}

struct Tops {
    double start = 0.0, end = 0.0;
    double High() const { return std::max(start, end); }
};

Tops ReadTops(CComProp* prop) { return {sfbag::Number(prop, "d_BgOfStartPt"), sfbag::Number(prop, "d_BgOfEndPt")}; }

// Frees the solids unless they were handed over.
struct PendingSolids {
    std::vector<AcDbEntity*> list;
    ~PendingSolids()
    {
        for (AcDbEntity* s : list) delete s;
    }
};

}  // namespace sfwallbody

AcDbEntity* CCalAlgMethodWall::GetWallBodySolid(CCalEntity* entity, CCalItem* item, CComProp* prop, AcGePoint3d& p1,
                                                AcGePoint3d& p2, const std::string& unit)
{
    using namespace sfwallbody;
    const double wt = WidthText(prop);
    const Tops tops = ReadTops(prop);
    AcDbPolyline* outline = Polyline(prop, "Poly");
    const double bulge = sfbag::Number(prop, "d_ZxBugle");
    const Lean lean = ReadLean(prop);

    double plan = 0.0;
    if (!outline || outline->getArea(plan) != Acad::eOk) return nullptr;
    const double z0 = std::min(p1.z, p2.z);
    const double h = tops.High() - z0;
    // A top at or below the bottom leaves no wall to build; extruding by a
    // negative height would measure the span under the bottom instead.
    if (qncommon::CompareDbl(h, 0.0) <= 0) return nullptr;
    if (lean.slanted && !lean.usable) return nullptr;

    AcDbEntity* solid = nullptr;
    if (unit == "m3") {
        if (!lean.slanted)
            solid = CCreate3DEntity::EntityCreate(outline, AcGeVector3d(0, 0, h));
        else
            solid = SlantedBody(prop, lean, h / lean.cosA, ProjectWidth(entity), outline);
    } else {
        const AcGePoint3d q1(p1.x, p1.y, 0), q2(p2.x, p2.y, 0);
        m_dLength = CCalAlg_Common::GetSegmentLength(q1, q2, bulge);
        solid = lean.slanted ? CCreate3DEntity::CreateXQiang(bulge, q1, q2, h, h, kFaceWidth, lean.dir)
                             : CCreate3DEntity::CreateWall(bulge, q1, q2, h, h, kFaceWidth, h);
    }
    if (!solid) return nullptr;
    Move(solid, lean.slanted ? lean.Rise(z0) : AcGeVector3d(0, 0, z0));

    if (Differ(p1.z, p2.z)) viewbag::Slice(solid, p1, CrossNormal(p1, p2, true));
    if (Differ(tops.start, tops.end)) {
        p1.z = tops.start;
        p2.z = tops.end;
        viewbag::Slice(solid, p1, CrossNormal(p1, p2, false));
    }
    CutBySlabs(entity, solid, item, prop);
    if (!solid) return nullptr;

    double volume = 0.0, area = 0.0;
    CEntityFactory::Instance()->getMassProp(solid, volume, area);
    if (unit == "m3") {
        // Without a width the body has no factors to show: no formula, and
        // the run's error list says so.
        if (qncommon::CompareDbl(wt, 0.0) == 0) {
            m_strFormula.clear();
            sferrline::Report(entity, item, sferrline::kNoWidth);
        } else {
            m_strFormula =
                "(" + Num(wt / 1000) + "*" + Num(plan / wt / 1000) + ")*" + Num(Ratio(volume, plan) / 1000);
        }
    } else
        m_strFormula = Num(m_dLength / 1000) + "*" + Num(Ratio(area, m_dLength) / 2 / 1000);
    return solid;
}

int CCalAlgMethodWall::GetBxFaceSolids(CCalEntity* entity, CCalItem* item, CComProp* prop, const AcGePoint3d& start,
                                       std::vector<AcDbEntity*>& solids, const std::string& unit)
{
    using namespace sfwallbody;
    if (unit != "m2") return 0;
    const Tops tops = ReadTops(prop);
    const double bs = sfbag::Number(prop, "d_dStartDibg"), be = sfbag::Number(prop, "d_dEndDibg");
    const double zb = std::min(bs, be);
    const double h = tops.High() - zb;
    if (qncommon::CompareDbl(h, 0.0) <= 0) return 0;
    return EdgeFaces(*this, entity, item, prop, zb, h, true, solids, [&](AcDbEntity*& face) {
        CCalAlg_Common::SliceByTopDownVector(face, prop, start, bs, tops.start);
    });
}

int CCalAlgMethodWall::GetBxFaceSolidsAbove(CCalEntity* entity, CCalItem* item, CComProp* prop, AcGePoint3d& start,
                                            std::vector<AcDbEntity*>& solids, const std::string& unit)
{
    using namespace sfwallbody;
    if (unit != "m2") return 0;
    const Tops tops = ReadTops(prop);
    const double zb = start.z;
    const double h = tops.High() - zb;
    if (qncommon::CompareDbl(h, 0.0) <= 0) return 0;
    return EdgeFaces(*this, entity, item, prop, zb, h, false, solids, [&](AcDbEntity*& face) {
        const CPropVariant* top = sfbag::Value(prop, "TopVector");
        if (!top) return;
        start.z = tops.start;
        viewbag::Slice(face, start, top->GetAsVector3d());
    });
}

int CCalAlgMethodWall::AlgRuleBody(CCalEntity* entity, CComProp* prop, CCalItem* item, int floorId)
{
    using namespace sfwallbody;
    using sfbag::IsOneOf;
    AcGePoint3d s = sfbag::Point(prop, "Pt_StartPtOfZx");
    AcGePoint3d e = sfbag::Point(prop, "Pt_EndPtOfZx");
    const int id = item->GetCalItemID();
    const std::string unit = item->GetUnit();

    PendingSolids pending;
    std::vector<AcDbEntity*>& list = pending.list;
    if (IsOneOf(id, {30202, 30302, 30802})) {
        GetBxFaceSolids(entity, item, prop, s, list, unit);
    } else if (IsOneOf(id, {30203, 30303, 30803})) {
        const double b = sfbag::ItemNumber(item, "底层底标高(mm)");
        const double c = sfbag::ItemNumber(item, "超高模板起算高度(mm)");
        const double threshold = floorId == 1 ? b + c : c;
        if (ReadTops(prop).High() <= threshold) return 0;
        // The threshold is an elevation: the part measured starts there,
        // whatever level the centre line is stored at.
        s.z = e.z = threshold;
        if (unit == "m3")
            list.push_back(GetWallBodySolid(entity, item, prop, s, e, unit));
        else
            GetBxFaceSolidsAbove(entity, item, prop, s, list, unit);
    } else if (IsOneOf(id, {30204, 30304, 30402, 30502, 30804, 30902})) {
        list.push_back(GetLongerBxFaceSolid(entity, item, prop, floorId, unit));
    } else if (IsOneOf(id, {30205, 30305, 30403, 30503, 30805})) {
        list.push_back(GetAttachedWallSolid(entity, prop, item, unit));
    } else if (IsOneOf(id, {30206, 30306, 30404, 30504, 30806})) {
        list.push_back(GetCopingSolid(entity, prop, item, s, e, unit));
    } else if (id % 10 == 0 || id % 10 == 1) {
        if (const CPropVariant* v = sfbag::Value(prop, "d_dStartDibg")) s.z = v->GetAsDouble();
        if (const CPropVariant* v = sfbag::Value(prop, "d_dEndDibg")) e.z = v->GetAsDouble();
        list.push_back(GetWallBodySolid(entity, item, prop, s, e, unit));
    }

    CEntityFactory* factory = CEntityFactory::Instance();
    for (AcDbEntity*& solid : list) {
        if (!solid) continue;
        double v = 0.0, a = 0.0;
        factory->getMassProp(solid, v, a);
        m_dVolume += v;
        m_dArea += a;
        item->AddCalSolid(solid);
        solid = nullptr;
    }
    return 1;
}
