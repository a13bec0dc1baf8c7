// The built-in property transporters: the keys of kBuiltInTransportKeys taken
// from a component entity of ShapeKinds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AreaGeom/BoundIntersect.h"
#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/PlanGeom.h"
#include "CmdCore/CDataTransportManager.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CSLComponentManager.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ShapeKinds/QnComEntity.h"
#include "ShapeKinds/QnDbEntBase.h"

namespace cmdtransport {

// What the keys are taken from, read once from the open entity.
struct EntityFacts {
    AcDbPolyline outline;
    AcDbPolyline centreLine;  // a trimmable's; otherwise the path is the outline
    bool ownCentreLine = false;
    const AcDbPolyline& Path() const { return ownCentreLine ? centreLine : outline; }
    AcGePoint3d start, end;
    double bulge = 0.0;
    double topStart = 0.0, topEnd = 0.0;
    AcGePoint3d plane[3];
    int slanted = 0;
    int hosted = 0;
    int ownTop = 0;
    double bottom = 0.0;
    double sill = 0.0;
    int sloped = 0;
    // A centre-line entity's band: its width and the outline vertices
    // right start, right end, left end, left start.
    bool band = false;
    double width = 0.0;
    int type = 0;  // the component type
    // A beam's section placed at its start (see the header).
    struct Section {
        bool found = false;
        AcDbPolyline outline;
        AcGeVector3d startDir, endDir;
        AcGePoint2d left, right;
        double width = 0.0, height = 0.0;
    } section;
    int vectorId = 0;  // the component's shape number, 0 for none
};

// A number of the component's parameters that the parameter loader put in
// the bag before the transport: 1 with the value, else 0.
bool BagNumber(const CPropVariants& bag, const char* key, double& value)
{
    CPropVariant* v = nullptr;
    if (!bag.GetValue(key, v) || !v) return false;
    value = v->GetAsDouble();
    return std::isfinite(value);
}

bool ModuleKnows(int module, int type)
{
    for (const TransportTypes& t : kBuiltInTransportTypes)
        if (t.module == module && type >= t.first && type <= t.last) return true;
    return false;
}

bool HasKeys(int module)
{
    for (const TransportKey& k : kBuiltInTransportKeys)
        if (k.module == module) return true;
    return false;
}

AcGePoint3d At(const AcGePoint2d& p, double z) { return AcGePoint3d(p.x, p.y, z); }

AcGePoint2d Vertex(const AcDbPolyline& pl, unsigned i)
{
    AcGePoint2d p(0, 0);
    pl.getPointAt(i, p);
    return p;
}

double Bulge(const AcDbPolyline& pl, unsigned i)
{
    double b = 0.0;
    pl.getBulgeAt(i, b);
    return b;
}

// The two-point polyline from vertex `from` to vertex `to` of `outline`,
// with `bulge` on its segment, at the outline's elevation.
CPropVariant Edge(const AcDbPolyline& outline, unsigned from, unsigned to, double bulge)
{
    AcDbPolyline edge;
    edge.addVertexAt(0, Vertex(outline, from), bulge);
    edge.addVertexAt(1, Vertex(outline, to), 0.0);
    edge.setElevation(outline.elevation());
    return CPropVariant(edge);
}

AcGePoint2d Middle(const AcGePoint2d& a, const AcGePoint2d& b) { return AcGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2); }

// The centre line of a component drawn as its band or as a line: the drawn
// open polyline itself, or for a closed outline of four vertices whose end
// edges are straight the line from the middle of one end edge to the middle
// of the other, along the longer sides with the bulge of the side that
// starts at vertex 0 (or 1, when the sides from vertex 1 are the longer
// ones). False for any other outline, `line` then untouched.
bool BandCentreLine(const AcDbPolyline& o, AcDbPolyline& line)
{
    const unsigned n = o.numVerts();
    if (!o.isClosed() && n >= 2) {
        line.reset(false, 0);
        for (unsigned i = 0; i < n; ++i) line.addVertexAt(i, Vertex(o, i), Bulge(o, i));
        return true;
    }
    if (!o.isClosed() || n != 4) return false;
    AcGePoint2d v[4];
    for (unsigned i = 0; i < 4; ++i) v[i] = Vertex(o, i);
    // The right side runs from vertex k to k + 1; the end edges join it to
    // the left side.
    const unsigned k = v[0].distanceTo(v[1]) >= v[1].distanceTo(v[2]) ? 0 : 1;
    if (Bulge(o, k + 1) != 0.0 || Bulge(o, (k + 3) % 4) != 0.0) return false;
    line.reset(false, 0);
    line.addVertexAt(0, Middle(v[(k + 3) % 4], v[k]), Bulge(o, k));
    line.addVertexAt(1, Middle(v[k + 1], v[k + 2]), 0.0);
    return true;
}

// A beam's centre line (see the header), at the top elevation of the
// start. Another outline keeps the outline as its path.
void ReadBeamPath(EntityFacts& f)
{
    if (!BandCentreLine(f.outline, f.centreLine)) return;
    f.centreLine.setElevation(f.topStart);
    f.ownCentreLine = true;
}

// The unit plan tangent of segment i of the path at its start (atEnd false)
// or end. False without length.
bool Tangent(const AcDbPolyline& path, unsigned i, bool atEnd, AcGeVector3d& dir)
{
    const AcGePoint2d a = Vertex(path, i), b = Vertex(path, i + 1);
    if (!(a.distanceTo(b) > 1e-9)) return false;
    const qnarea::V2 t = qnarea::PlanSeg({a.x, a.y}, {b.x, b.y}, Bulge(path, i)).Tangent(atEnd ? 1.0 : 0.0);
    dir = AcGeVector3d(t.x, t.y, 0.0);
    return true;
}

// The section of a beam with a centre line: the component's catalogue
// section placed at the path's start across the path (see the header).
void ReadBeamSection(int comId, EntityFacts& f)
{
    f.vectorId = CSLComponentManager::Instance()->GetVectorID(comId);
    const AcDbPolyline& path = f.centreLine;
    const unsigned n = path.numVerts();
    EntityFacts::Section& s = f.section;
    if (!f.ownCentreLine || n < 2 || !Tangent(path, 0, false, s.startDir) || !Tangent(path, n - 2, true, s.endDir))
        return;
    AcDbExtents box;
    if (!CreateEntityPubFun::GetSectionPolyLine(comId, &s.outline) || s.outline.getGeomExtents(box) != Acad::eOk)
        return;
    const AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(s.startDir);
    AcGeMatrix3d place;
    place.setCoordSystem(f.start, across, AcGeVector3d::kZAxis, s.startDir);
    if (s.outline.transformBy(place) != Acad::eOk) return;
    s.width = box.maxPoint().x - box.minPoint().x;
    s.height = box.maxPoint().y - box.minPoint().y;
    s.left = AcGePoint2d(f.start.x + across.x * box.maxPoint().x, f.start.y + across.y * box.maxPoint().x);
    s.right = AcGePoint2d(f.start.x + across.x * box.minPoint().x, f.start.y + across.y * box.minPoint().x);
    s.found = true;
}

// The parameter that holds a followed top: "dingbg", which floor, ceiling
// and roof finishes name "jdbg".
bool FollowedTop(int module, const CPropVariants& bag, double& top)
{
    if (BagNumber(bag, "dingbg", top)) return true;
    return module == CDataTransportManager::MODULE_FLAT_FINISH && BagNumber(bag, "jdbg", top);
}

// A foundation beam (types 104, 107 and 113) stands on its path: the path
// and its end points go down to the section's bottom, which the section
// (placed from the top) already reaches, so it stays where it is.
void LowerFoundationBeam(int type, EntityFacts& f)
{
    if ((type != 104 && type != 107 && type != 113) || !f.section.found || !f.ownCentreLine) return;
    const double h = f.section.height;
    f.start.z -= h;
    f.end.z -= h;
    f.centreLine.setElevation(f.centreLine.elevation() - h);
}

// The facts of a component entity of the module.
void ReadFacts(int module, const AcDbEntity* ent, const QnComEntity& com, const CPropVariants& bag, EntityFacts& f)
{
    if (!com.GetPlanOutline(f.outline)) f.outline.reset(false, 0);
    const CBGData* bg = com.GetBGData();
    if (bg) {
        f.topStart = f.topEnd = bg->GetDingBG();
        f.ownTop = bg->HasBGMode(CBGData::kOwnTop) ? 1 : 0;
        if (auto* line = dynamic_cast<const CBGLine*>(bg)) f.topEnd = line->GetEndDingBG();
        f.sloped = dynamic_cast<const CBGArea*>(bg) && bg->HasBGMode(CBGData::kOwnSloped) ? 1 : 0;
    }
    // An entity that keeps no elevation of its own follows its component:
    // the top and bottom parameters.
    const bool ownElevation = bg && (dynamic_cast<const CBGArea*>(bg)
                                         ? (bg->GetBGMode() & (CBGData::kOwnFlat | CBGData::kOwnSloped)) != 0
                                         : f.ownTop != 0);
    double top = 0.0;
    const bool followed = !ownElevation && FollowedTop(module, bag, top);
    if (followed) f.topStart = f.topEnd = top;
    if (!BagNumber(bag, "dibg", f.bottom)) f.bottom = 0.0;
    if (!BagNumber(bag, "ldgd", f.sill)) f.sill = 0.0;

    // The path: a trimmable's centre line, a line component's own polyline,
    // else the outline.
    if (auto* trim = dynamic_cast<const CQnDbTrimable*>(ent)) {
        const AcGePoint3d s = trim->GetStartPoint(), e = trim->GetEndPoint();
        f.centreLine.addVertexAt(0, AcGePoint2d(s.x, s.y), trim->GetBulge());
        f.centreLine.addVertexAt(1, AcGePoint2d(e.x, e.y), 0.0);
        f.centreLine.setElevation(s.z);
        f.ownCentreLine = true;
        f.band = f.outline.numVerts() == 4;
        f.width = trim->GetWidth();
    }
    if (CQnDbLiang::cast(ent)) ReadBeamPath(f);
    const AcDbPolyline& path = f.Path();
    const unsigned n = path.numVerts();
    if (n > 0) {
        f.start = At(Vertex(path, 0), f.topStart);
        f.end = At(Vertex(path, n - 1), f.topEnd);
        f.bulge = Bulge(path, 0);
    }

    const unsigned m = f.outline.numVerts();
    for (unsigned i = 0; i < 3; ++i) f.plane[i] = m ? At(Vertex(f.outline, std::min(i, m - 1)), f.topStart) : AcGePoint3d();
    if (auto* area = dynamic_cast<const CBGArea*>(bg); area && !followed)
        area->GetPtOn(f.plane[0], f.plane[1], f.plane[2]);

    if (auto* wall = dynamic_cast<const CQnDbWall*>(ent)) f.slanted = wall->IsXQiang() ? 1 : 0;
    if (auto* pole = dynamic_cast<const QnAcDbPole*>(ent)) f.slanted = pole->IsXZhu() ? 1 : 0;
    if (auto* placed = dynamic_cast<const QnAcDbComEnt*>(ent)) f.hosted = placed->HostEntValue() ? 1 : 0;
}

// The points of the elevation plane over the outline where it is highest
// (`highest` true) and lowest: at a vertex, or inside an arc where the arc
// runs square to the plane's fall line. Plane points on one line, or an
// upright plane, count as flat at the first point.
AcGePoint3d PlaneExtreme(const EntityFacts& f, bool highest)
{
    const AcGePoint3d& p = f.plane[0];
    const AcGeVector3d n = (f.plane[1] - p).crossProduct(f.plane[2] - p);
    const bool slope = std::fabs(n.z) > 1e-12 * n.length() && n.length() > 0;
    // z = p.z + gx (x - p.x) + gy (y - p.y)
    const double gx = slope ? -n.x / n.z : 0.0, gy = slope ? -n.y / n.z : 0.0;
    const auto z = [&](const qnarea::V2& q) { return p.z + gx * (q.x - p.x) + gy * (q.y - p.y); };
    const double sign = highest ? 1.0 : -1.0;
    const unsigned m = f.outline.numVerts();
    if (m == 0) return AcGePoint3d(p.x, p.y, p.z);
    qnarea::V2 best{Vertex(f.outline, 0).x, Vertex(f.outline, 0).y};
    const auto take = [&](const qnarea::V2& q) {
        if (sign * (z(q) - z(best)) > 0) best = q;
    };
    const double g = std::hypot(gx, gy);
    for (unsigned i = 0; i < m; ++i) {
        const AcGePoint2d a = Vertex(f.outline, i), b = Vertex(f.outline, (i + 1) % m);
        take({a.x, a.y});
        if (!(g > 0) || (i + 1 == m && !f.outline.isClosed())) continue;
        const qnarea::PlanSeg seg({a.x, a.y}, {b.x, b.y}, Bulge(f.outline, i));
        if (!seg.IsArc()) continue;
        const qnarea::V2 c = seg.Center();
        const qnarea::V2 q{c.x + sign * seg.Radius() * gx / g, c.y + sign * seg.Radius() * gy / g};
        const double t = seg.ParamOf(q);
        if (t > 0 && t < 1) take(q);
    }
    return AcGePoint3d(best.x, best.y, z(best));
}

CPropVariant ValueOf(const EntityFacts& f, TransportSource source)
{
    switch (source) {
    case TransportSource::Outline: return CPropVariant(f.outline);
    case TransportSource::Path: return CPropVariant(f.Path());
    case TransportSource::StartPoint: return CPropVariant(f.start);
    case TransportSource::EndPoint: return CPropVariant(f.end);
    case TransportSource::StartBulge: return CPropVariant(f.bulge);
    case TransportSource::TopStart: return CPropVariant(f.topStart);
    case TransportSource::TopEnd: return CPropVariant(f.topEnd);
    case TransportSource::PlanePoint1: return CPropVariant(f.plane[0]);
    case TransportSource::PlanePoint2: return CPropVariant(f.plane[1]);
    case TransportSource::PlanePoint3: return CPropVariant(f.plane[2]);
    case TransportSource::OutlinePoints: {
        AcGePoint3dArray pts;
        // The section in plan: the builders lift it to the bottom themselves.
        for (unsigned i = 0; i < f.outline.numVerts(); ++i) pts.push_back(At(Vertex(f.outline, i), 0.0));
        return CPropVariant(pts);
    }
    case TransportSource::OutlineBulges: {
        AcGeDoubleArray bulges;
        for (unsigned i = 0; i < f.outline.numVerts(); ++i) bulges.push_back(Bulge(f.outline, i));
        return CPropVariant(bulges);
    }
    case TransportSource::InsertPoint: {
        AcDbExtents ext;
        if (f.outline.numVerts() == 0 || f.outline.getGeomExtents(ext) != Acad::eOk) return CPropVariant(AcGePoint3d());
        const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
        return CPropVariant(AcGePoint3d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, f.topStart));
    }
    case TransportSource::Area: {
        double area = 0.0;
        if (f.outline.numVerts() < 3 || f.outline.getArea(area) != Acad::eOk) area = 0.0;
        return CPropVariant(std::fabs(area));
    }
    case TransportSource::Direction: {
        AcGeVector3d d(0, 0, 0);
        if (f.Path().numVerts() >= 2) {
            const AcGePoint2d a = Vertex(f.Path(), 0), b = Vertex(f.Path(), 1);
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (len > 0) d = AcGeVector3d((b.x - a.x) / len, (b.y - a.y) / len, 0);
        }
        return CPropVariant(d);
    }
    case TransportSource::FirstEdge: {
        AcDbPolyline edge;
        if (f.outline.numVerts() >= 2) {
            edge.addVertexAt(0, Vertex(f.outline, 0), Bulge(f.outline, 0));
            edge.addVertexAt(1, Vertex(f.outline, 1), 0.0);
            edge.setElevation(f.outline.elevation());
        }
        return CPropVariant(edge);
    }
    case TransportSource::FirstEdgeStart:
    case TransportSource::FirstEdgeEnd: {
        AcGeVector3d d(0, 0, 0);
        const bool atEnd = source == TransportSource::FirstEdgeEnd;
        if (f.outline.numVerts() >= 2 && Tangent(f.outline, 0, atEnd, d) && d.length() > 0) d = d.normal();
        return CPropVariant(d);
    }
    case TransportSource::Vertical: return CPropVariant(AcGeVector3d(0, 0, 1));
    case TransportSource::Slanted: return CPropVariant(f.slanted);
    case TransportSource::OwnTop: return CPropVariant(f.ownTop);
    case TransportSource::Bottom: return CPropVariant(f.bottom);
    case TransportSource::BottomLevels: {
        const std::size_t n = f.type == 816 || f.type == 817 ? 1 : f.Path().numVerts();
        return CPropVariant(AcGeDoubleArray(n, f.bottom));
    }
    case TransportSource::Sill: return CPropVariant(f.sill);
    case TransportSource::SlabKind: return CPropVariant(f.sloped);
    case TransportSource::WidthText: {
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", f.width);
        return CPropVariant(std::string(text));
    }
    // The band's outline runs right start (0), right end (1), left end (2),
    // left start (3); the long edges keep the centre line's bulge.
    case TransportSource::LeftEdge: return Edge(f.outline, 3, 2, -Bulge(f.outline, 2));
    case TransportSource::RightEdge: return Edge(f.outline, 0, 1, Bulge(f.outline, 0));
    case TransportSource::BeginEdge: return Edge(f.outline, 3, 0, 0.0);
    case TransportSource::EndEdge: return Edge(f.outline, 2, 1, 0.0);
    case TransportSource::StairBase:
        return CPropVariant(f.outline.numVerts() ? At(Vertex(f.outline, 0), f.outline.elevation()) : AcGePoint3d());
    case TransportSource::StairAngle: {
        if (f.outline.numVerts() < 2) return CPropVariant(0.0);
        const AcGePoint2d a = Vertex(f.outline, 0), b = Vertex(f.outline, 1);
        return CPropVariant(std::atan2(b.y - a.y, b.x - a.x));
    }
    case TransportSource::Section: return CPropVariant(f.section.outline);
    case TransportSource::SectionDir: return CPropVariant(f.section.startDir);
    case TransportSource::SectionDirEnd: return CPropVariant(f.section.endDir);
    case TransportSource::SectionLeft: return CPropVariant(f.section.left);
    case TransportSource::SectionRight: return CPropVariant(f.section.right);
    case TransportSource::SectionWidth: return CPropVariant(f.section.width);
    case TransportSource::SectionHeight: return CPropVariant(f.section.height);
    case TransportSource::HighestTop: return CPropVariant(std::max(f.topStart, f.topEnd));
    case TransportSource::LowestBottom: return CPropVariant(std::min(f.topStart, f.topEnd) - f.section.height);
    case TransportSource::ShapeId: return CPropVariant(std::to_string(f.vectorId));
    case TransportSource::PathStartDir:
    case TransportSource::PathEndDir: {
        AcGeVector3d d(0, 0, 0);
        const unsigned n = f.Path().numVerts();
        const bool atEnd = source == TransportSource::PathEndDir;
        if (n >= 2 && Tangent(f.Path(), atEnd ? n - 2 : 0, atEnd, d) && d.length() > 0) d = d.normal();
        return CPropVariant(d);
    }
    case TransportSource::FlagOrZero: return CPropVariant(0);
    case TransportSource::HighestPoint: return CPropVariant(PlaneExtreme(f, true));
    case TransportSource::LowestPoint: return CPropVariant(PlaneExtreme(f, false));
    case TransportSource::StepBase:
        return CPropVariant(f.outline.numVerts() ? At(Vertex(f.outline, 0), f.bottom) : AcGePoint3d());
    case TransportSource::StepDirection: {
        AcGeVector3d d(0, 0, 0);
        if (f.outline.numVerts() >= 2 && Tangent(f.outline, 0, false, d) && d.length() > 0)
            d = AcGeVector3d(d.y, -d.x, 0.0).normal();
        return CPropVariant(d);
    }
    case TransportSource::OwnFloor: return CPropVariant(1);
    }
    return CPropVariant();
}

// Whether the entity gives the source's value: the band keys need a band.
bool Gives(const EntityFacts& f, TransportSource source)
{
    switch (source) {
    case TransportSource::WidthText:
    case TransportSource::LeftEdge:
    case TransportSource::RightEdge:
    case TransportSource::BeginEdge:
    case TransportSource::EndEdge: return f.band;
    case TransportSource::StairBase:
    case TransportSource::StairAngle: return f.type == 403 || f.type == 408;
    case TransportSource::StepBase:
    case TransportSource::StepDirection: return f.type == 806 || f.type == 807;
    case TransportSource::Section:
    case TransportSource::SectionDir:
    case TransportSource::SectionDirEnd:
    case TransportSource::SectionLeft:
    case TransportSource::SectionRight:
    case TransportSource::SectionWidth:
    case TransportSource::SectionHeight:
    case TransportSource::HighestTop:
    case TransportSource::LowestBottom: return f.section.found;
    case TransportSource::ShapeId: return f.vectorId != 0;
    default: return true;
    }
}

// 1 when the point lies inside the closed outline (straight edges; ray
// crossing count).
bool Inside(const AcDbPolyline& outline, const AcGePoint2d& p)
{
    const unsigned n = outline.numVerts();
    bool in = false;
    for (unsigned i = 0, j = n - 1; n >= 3 && i < n; j = i++) {
        const AcGePoint2d a = Vertex(outline, i), b = Vertex(outline, j);
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The model-space entities of the drawing.
std::vector<AcDbObjectId> ModelSpaceIds(AcDbDatabase* db)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* space = nullptr;
    if (db && acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) == Acad::eOk && space) {
        ids = space->entityIds();
        space->close();
    }
    return ids;
}

// The centre of a polyline's extents in plan; false for an empty one.
bool PlanCentre(const AcDbPolyline& pl, AcGePoint2d& centre)
{
    AcDbExtents box;
    if (pl.numVerts() == 0 || pl.getGeomExtents(box) != Acad::eOk) return false;
    centre = AcGePoint2d((box.minPoint().x + box.maxPoint().x) / 2, (box.minPoint().y + box.maxPoint().y) / 2);
    return true;
}

// An empty plan box (minimum x, minimum y, maximum x, maximum y), and one
// grown to take a point.
void EmptyBox(double box[4])
{
    box[0] = box[1] = std::numeric_limits<double>::infinity();
    box[2] = box[3] = -std::numeric_limits<double>::infinity();
}

void Grow(double box[4], double x, double y)
{
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
}

// The box widened by `margin` and a little more for rounding.
void Widen(double box[4], double margin)
{
    const double slack = margin + 1e-9 * std::max({std::fabs(box[0]), std::fabs(box[1]), std::fabs(box[2]),
                                                   std::fabs(box[3]), 1.0});
    box[0] -= slack;
    box[1] -= slack;
    box[2] += slack;
    box[3] += slack;
}

// The box of the outline's vertices, widened by `margin`; false when a
// vertex is not finite or there is none. Inside() is false for every point
// out of it: a ray from such a point crosses the closed outline an even
// number of times, or not at all.
bool OutlineBox(const AcDbPolyline& outline, double margin, double box[4])
{
    EmptyBox(box);
    for (unsigned i = 0; i < outline.numVerts(); ++i) {
        const AcGePoint2d v = Vertex(outline, i);
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        Grow(box, v.x, v.y);
    }
    if (outline.numVerts() == 0) return false;
    Widen(box, margin);
    return true;
}

// What one kind of entity of a drawing gives, read once for as long as the
// drawing's edit stamp stays (every component of a floor may ask), with a
// box index of where each item can answer: a floor's asks then cost near
// log n each where reading the whole drawing for each grew as asks times
// entities. `read` gives the items in model-space order with their ids,
// `where` an item's box (false for one not finite: such an item is tried
// by every ask).
template <class Item>
class DrawingIndex {
public:
    using Read = std::vector<Item> (*)(AcDbDatabase* db, std::vector<AcDbObjectId>& ids);
    using Where = bool (*)(const Item& item, double box[4]);
    DrawingIndex(Read read, Where where) : m_readItems(read), m_where(where) {}

    // The items, but for `except`, in model-space order, whose box overlaps
    // the given one (all of them for a box not finite).
    std::vector<const Item*> Near(AcDbDatabase* db, const AcDbObjectId& except, const double box[4])
    {
        Refresh(db);
        std::vector<const Item*> out;
        const auto take = [&](std::size_t k) {
            if (m_ids[k] != except) out.push_back(&m_items[k]);
        };
        if (!(std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) && std::isfinite(box[3]))) {
            for (std::size_t k = 0; k < m_items.size(); ++k) take(k);
            return out;
        }
        m_index.GetOverlapping(box[0], box[1], box[2], box[3], m_found);
        std::vector<std::size_t> merged;
        std::merge(m_found.begin(), m_found.end(), m_unbounded.begin(), m_unbounded.end(), std::back_inserter(merged));
        for (std::size_t k : merged) take(k);
        return out;
    }

private:
    void Refresh(AcDbDatabase* db)
    {
        const std::uint64_t stamp = db ? db->editStamp() : 0;
        if (m_read && db == m_db && stamp == m_stamp) return;
        m_items = m_readItems(db, m_ids);
        m_index.Clear();
        m_unbounded.clear();
        // One region per item, in order: the index's positions and the list
        // of the unbounded ones are then both in model-space order.
        for (std::size_t k = 0; k < m_items.size(); ++k) {
            double box[4];
            if (m_where(m_items[k], box)) {
                m_index.AddRegion(static_cast<std::int64_t>(k), box);
            } else {
                m_index.AddRegion(static_cast<std::int64_t>(k), std::numeric_limits<double>::quiet_NaN(), 0, 0, 0);
                m_unbounded.push_back(k);
            }
        }
        m_db = db;
        m_stamp = stamp;
        m_read = true;
    }

    Read m_readItems;
    Where m_where;
    bool m_read = false;
    AcDbDatabase* m_db = nullptr;  // compared only, never followed
    std::uint64_t m_stamp = 0;
    std::vector<Item> m_items;
    std::vector<AcDbObjectId> m_ids;
    CBoundIntersect m_index;
    std::vector<std::size_t> m_unbounded, m_found;
};

// A slab opening hosted in the drawing: its plan outline and the centre of
// its extents.
struct HostedOpening {
    std::unique_ptr<AcDbPolyline> hole = std::make_unique<AcDbPolyline>();
    AcGePoint2d centre;
};

std::vector<HostedOpening> ReadHostedOpenings(AcDbDatabase* db, std::vector<AcDbObjectId>& ids)
{
    std::vector<HostedOpening> openings;
    ids.clear();
    for (const AcDbObjectId& id : ModelSpaceIds(db)) {
        if (id.isErased()) continue;
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent) continue;
        HostedOpening o;
        const CQnDbBD* opening = CQnDbBD::cast(ent);
        const bool hosted = opening && opening->GetHostEnt() == 1 && opening->GetPlanOutline(*o.hole) &&
                            o.hole->numVerts() >= 3 && PlanCentre(*o.hole, o.centre);
        ent->close();
        if (!hosted) continue;
        openings.push_back(std::move(o));
        ids.push_back(id);
    }
    return openings;
}

bool CentreBox(const HostedOpening& o, double box[4])
{
    box[0] = box[2] = o.centre.x;
    box[1] = box[3] = o.centre.y;
    return std::isfinite(o.centre.x) && std::isfinite(o.centre.y);
}

DrawingIndex<HostedOpening>& HostedOpenings()
{
    static auto* index = new DrawingIndex<HostedOpening>(ReadHostedOpenings, CentreBox);  // the command thread's
    return *index;
}

// The outlines of the slab openings hosted in the drawing whose centre lies
// inside the outline of the slab or finish, as "BDNUM" and "BDPOLY<i>".
void AddSlabOpenings(AcDbDatabase* db, const AcDbObjectId& slab, const AcDbPolyline& outline, CPropVariants& props)
{
    double box[4];
    if (!OutlineBox(outline, 1.0, box)) box[0] = std::numeric_limits<double>::quiet_NaN();  // every opening
    int count = 0;
    for (const HostedOpening* o : HostedOpenings().Near(db, slab, box))
        if (Inside(outline, o->centre)) props.AddValue("BDPOLY" + std::to_string(count++), CPropVariant(*o->hole));
    props.AddValue("BDNUM", count);
}

// A straight wall of the drawing: its centre line from `start` to `end`,
// its unit plan direction, the side `across` right of it, and its band's
// extents along the direction (from the start) and across it.
struct StraightWall {
    AcGePoint3d start, end;
    AcGeVector3d dir, across;
    std::unique_ptr<AcDbPolyline> band = std::make_unique<AcDbPolyline>();
    double alongLo = 0, alongHi = 0, lo = 0, hi = 0;
    int slanted = 0;
    double Along(const AcGePoint2d& p) const { return (p.x - start.x) * dir.x + (p.y - start.y) * dir.y; }
    double Across(const AcGePoint2d& p) const { return (p.x - start.x) * across.x + (p.y - start.y) * across.y; }
    double Thickness() const { return hi - lo; }
    // Whether the point lies in the band or within `tol` of it.
    bool Holds(const AcGePoint2d& p, double tol) const
    {
        const double t = Along(p), w = Across(p);
        return t >= alongLo - tol && t <= alongHi + tol && w >= lo - tol && w <= hi + tol;
    }
    // The plan point `along` the centre line and `off` across it, at level 0.
    AcGePoint3d At(double along, double off) const
    {
        const AcGePoint3d p = start + dir * along + across * off;
        return AcGePoint3d(p.x, p.y, 0.0);
    }
};

// How far a drawn vertex may lie off a wall's band and still be in it.
constexpr double kOnBand = 1.0;

// The straight walls of the drawing with a length, in model-space order.
std::vector<StraightWall> ReadStraightWalls(AcDbDatabase* db, std::vector<AcDbObjectId>& ids)
{
    std::vector<StraightWall> walls;
    ids.clear();
    for (const AcDbObjectId& other : ModelSpaceIds(db)) {
        if (other.isErased()) continue;
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, other, AcDb::kForRead) != Acad::eOk || !ent) continue;
        const CQnDbWall* wall = CQnDbWall::cast(ent);
        StraightWall w;
        const bool straight = wall && std::fabs(wall->GetBulge()) < 1e-9 && wall->GetPlanOutline(*w.band);
        if (straight) {
            w.start = wall->GetStartPoint();
            w.end = wall->GetEndPoint();
            w.slanted = wall->IsXQiang();
        }
        ent->close();
        const double len = std::hypot(w.end.x - w.start.x, w.end.y - w.start.y);
        if (!straight || !(len > 0) || w.band->numVerts() == 0) continue;
        w.dir = AcGeVector3d((w.end.x - w.start.x) / len, (w.end.y - w.start.y) / len, 0);
        w.across = AcGeVector3d(w.dir.y, -w.dir.x, 0);
        for (unsigned i = 0; i < w.band->numVerts(); ++i) {
            const AcGePoint2d v = Vertex(*w.band, i);
            const double t = w.Along(v), c = w.Across(v);
            w.alongLo = i ? std::min(w.alongLo, t) : t;
            w.alongHi = i ? std::max(w.alongHi, t) : t;
            w.lo = i ? std::min(w.lo, c) : c;
            w.hi = i ? std::max(w.hi, c) : c;
        }
        walls.push_back(std::move(w));
        ids.push_back(other);
    }
    return walls;
}

// The plan box of all a wall can answer for: its band's rectangle along
// and across it, widened by kOnBand and a little more for rounding. It holds
// every band vertex, so also every point inside the band, and every point
// the wall Holds. False when a coordinate is not finite: a band vertex that
// is not a number leaves the band's other edges open, so that points
// anywhere may count as inside it.
bool Reach(const StraightWall& w, double box[4])
{
    EmptyBox(box);
    const auto take = [box](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        Grow(box, x, y);
        return true;
    };
    for (const double along : {w.alongLo - kOnBand, w.alongHi + kOnBand})
        for (const double off : {w.lo - kOnBand, w.hi + kOnBand}) {
            const AcGePoint3d p = w.start + w.dir * along + w.across * off;
            if (!take(p.x, p.y)) return false;
        }
    for (unsigned i = 0; i < w.band->numVerts(); ++i) {
        const AcGePoint2d v = Vertex(*w.band, i);
        if (!take(v.x, v.y)) return false;
    }
    Widen(box, kOnBand);
    return true;
}

using StraightWallIndex = DrawingIndex<StraightWall>;

StraightWallIndex& Walls()
{
    static StraightWallIndex* index = new StraightWallIndex(ReadStraightWalls, Reach);
    return *index;
}

// The closed plan polyline through the points, at level 0.
CPropVariant Outline(std::initializer_list<AcGePoint3d> pts)
{
    AcDbPolyline pl;
    unsigned i = 0;
    for (const AcGePoint3d& p : pts) pl.addVertexAt(i++, AcGePoint2d(p.x, p.y), 0.0);
    pl.setClosed(true);
    return CPropVariant(pl);
}

double Cross(const AcGeVector3d& a, const AcGeVector3d& b) { return a.x * b.y - a.y * b.x; }

// Where the line through `a` along `u` meets the line through `b` along
// `v` (not parallel).
AcGePoint3d Crossing(const AcGePoint3d& a, const AcGeVector3d& u, const AcGePoint3d& b, const AcGeVector3d& v)
{
    return a + u * (Cross(b - a, v) / Cross(u, v));
}

// A corner bay window (605) wraps round the outer corner of its two host
// walls: the straight walls that each hold two vertices of its outline or
// more (on their bands). From the crossing of their centre lines "PTBASE"
// (level 0), each wall runs along its leg: wall 1 the one from whose leg
// the other's turns counter-clockwise by the corner's angle "PCANGLE"
// (below 180 degrees). "DIRECTION" is wall 1's outward normal, "QH1" and
// "QH2" the walls' thicknesses, "DK1" and "DK2" how far the outline runs
// from the corner along each leg, and "PLYPCHOLE" the hole through both
// walls: inner faces first (wall 1, wall 2), then the outer ones back.
// Without two such walls the window gets none of these, so no solid.
void AddCornerBay(const std::vector<const StraightWall*>& walls, const EntityFacts& f, CPropVariants& props)
{
    const unsigned n = f.outline.numVerts();
    std::vector<const StraightWall*> hosts;
    for (const StraightWall* pw : walls) {
        const StraightWall& w = *pw;
        unsigned held = 0;
        for (unsigned i = 0; i < n; ++i) held += w.Holds(Vertex(f.outline, i), kOnBand) ? 1 : 0;
        if (held < 2 || (hosts.size() == 1 && std::fabs(Cross(hosts[0]->dir, w.dir)) < 1e-6)) continue;
        hosts.push_back(&w);
        if (hosts.size() == 2) break;
    }
    if (hosts.size() < 2) return;
    AcGePoint3d c = Crossing(hosts[0]->start, hosts[0]->dir, hosts[1]->start, hosts[1]->dir);
    c.z = 0.0;
    // Each leg runs from the corner toward the wall's farther end.
    const auto leg = [&c](const StraightWall& w) {
        const AcGePoint3d s(w.start.x, w.start.y, 0), e(w.end.x, w.end.y, 0);
        return (c.distanceTo(s) > c.distanceTo(e) ? s - c : e - c).normal();
    };
    AcGeVector3d u1 = leg(*hosts[0]), u2 = leg(*hosts[1]);
    const double turn = std::atan2(Cross(u1, u2), u1.dotProduct(u2));
    const StraightWall* w1 = hosts[0];
    const StraightWall* w2 = hosts[1];
    if (turn < 0) {
        std::swap(u1, u2);
        std::swap(w1, w2);
    }
    const double angle = std::fabs(turn);
    // The walls' outward normals: wall 1's turned clockwise from its leg,
    // wall 2's counter-clockwise.
    const AcGeVector3d n1(u1.y, -u1.x, 0), n2(-u2.y, u2.x, 0);
    const double q1 = w1->Thickness() / 2, q2 = w2->Thickness() / 2;
    double dk1 = 0.0, dk2 = 0.0;
    for (unsigned i = 0; i < n; ++i) {
        const AcGePoint2d v = Vertex(f.outline, i);
        const AcGeVector3d r(v.x - c.x, v.y - c.y, 0);
        if (w1->Holds(v, kOnBand)) dk1 = std::max(dk1, r.dotProduct(u1));
        if (w2->Holds(v, kOnBand)) dk2 = std::max(dk2, r.dotProduct(u2));
    }
    if (!(dk1 > 0 && dk2 > 0 && angle > 1e-6 && angle < M_PI - 1e-6)) return;
    const AcGePoint3d inner = Crossing(c - n1 * q1, u1, c - n2 * q2, u2);
    const AcGePoint3d outer = Crossing(c + n1 * q1, u1, c + n2 * q2, u2);
    props.AddValue("PTBASE", CPropVariant(c));
    props.AddValue("DIRECTION", CPropVariant(n1));
    props.AddValue("PCANGLE", angle);
    props.AddValue("QH1", 2 * q1);
    props.AddValue("QH2", 2 * q2);
    props.AddValue("DK1", dk1);
    props.AddValue("DK2", dk2);
    props.AddValue("PLYPCHOLE", Outline({c + u1 * dk1 - n1 * q1, inner, c + u2 * dk2 - n2 * q2,
                                         c + u2 * dk2 + n2 * q2, outer, c + u1 * dk1 + n1 * q1}));
}

// The section of a door or window: a hosted one is cut through its host
// wall, the straight wall of the drawing whose outline holds the opening's
// centre. It gets the wall's thickness "QH", the section normal "VCTJM"
// across the wall (turned so that the section's width runs along the
// wall), its run "PTBEGIN" - "PTEND" on the wall's centre line with
// "PTBASE" at its start, "BULGE" 0 and the wall's slant ("n_nIsXQiang",
// "vctDir"); "DWHTYPE" 0. A hosted bay window (604) instead gets its base
// "PTBASE" in the middle of its run on the wall face right of the wall's
// direction at level 0, that face's outward normal "DIRECTION", the wall's
// thickness "QH1" and the hole "PLYPCHOLE": its run across the whole wall
// at level 0, the inner face's edge first. A corner bay window (605) takes
// its two host walls (AddCornerBay). Any other opening stands upright from
// its plan outline: "DWHTYPE" 1, "POLYEDGE", "PTBASE" the outline's centre
// and "POLYCENT" the line it follows at its bottom: the centre line of an
// outline drawn as its band (or the open line drawn), else the outline. A
// hosted opening without a straight host wall gets no kind, so no solid.
void AddOpeningSection(AcDbDatabase* db, const AcDbObjectId& id, const EntityFacts& f, CPropVariants& props)
{
    AcGePoint2d centre;
    if (!PlanCentre(f.outline, centre)) return;
    if (!f.hosted) {
        props.AddValue("DWHTYPE", 1);
        props.AddValue("POLYEDGE", CPropVariant(f.outline));
        props.AddValue("PTBASE", CPropVariant(At(centre, f.sill)));
        AcDbPolyline line;
        if (!BandCentreLine(f.outline, line)) {
            for (unsigned i = 0; i < f.outline.numVerts(); ++i)
                line.addVertexAt(i, Vertex(f.outline, i), Bulge(f.outline, i));
            line.setClosed(f.outline.isClosed());
        }
        line.setElevation(f.sill);
        props.AddValue("POLYCENT", CPropVariant(line));
        return;
    }
    if (f.type == 605) {
        // Only a wall whose reach meets the outline's box can hold a vertex.
        double box[4];
        if (!OutlineBox(f.outline, 0.0, box)) box[0] = std::numeric_limits<double>::quiet_NaN();  // every wall
        AddCornerBay(Walls().Near(db, id, box), f, props);
        return;
    }
    // A point inside a band lies in its reach.
    const double at[4] = {centre.x, centre.y, centre.x, centre.y};
    for (const StraightWall* pw : Walls().Near(db, id, at)) {
        const StraightWall& w = *pw;
        if (!Inside(*w.band, centre)) continue;
        // The opening's run along the wall's centre line.
        double from = 0, to = 0;
        for (unsigned i = 0; i < f.outline.numVerts(); ++i) {
            const double t = w.Along(Vertex(f.outline, i));
            from = i ? std::min(from, t) : t;
            to = i ? std::max(to, t) : t;
        }
        const AcGePoint3d axis = w.start + w.across * ((w.lo + w.hi) / 2);
        const AcGePoint3d bottom(axis.x, axis.y, f.sill);
        props.AddValue("DWHTYPE", 0);
        props.AddValue("QH", w.Thickness());
        props.AddValue("VCTJM", CPropVariant(w.across));
        props.AddValue("PTBASE", CPropVariant(bottom + w.dir * from));
        props.AddValue("PTBEGIN", CPropVariant(bottom + w.dir * from));
        props.AddValue("PTEND", CPropVariant(bottom + w.dir * to));
        props.AddValue("BULGE", 0.0);
        props.AddValue("n_nIsXQiang", w.slanted);
        props.AddValue("vctDir", CPropVariant(AcGeVector3d(0, 0, 1)));
        if (f.type == 604) {
            // A bay window projects from the wall's face on the right of
            // the wall's direction: its base is the middle of its run on
            // that face at the floor's level, its direction out of it.
            props.AddValue("PTBASE", CPropVariant(w.At((from + to) / 2, w.hi)));
            props.AddValue("DIRECTION", CPropVariant(w.across));
            props.AddValue("QH1", w.Thickness());
            props.AddValue("PLYPCHOLE",
                           Outline({w.At(from, w.lo), w.At(to, w.lo), w.At(to, w.hi), w.At(from, w.hi)}));
        }
        return;
    }
}

}  // namespace cmdtransport

int CDataTransportManager::BuiltInComProp(int module, const AcDbObjectId& id, CPropVariants& props)
{
    using namespace cmdtransport;
    if (!HasKeys(module) || id.isNull() || !id.isValid() || id.isErased()) return 0;
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent) return 0;
    EntityFacts facts;
    bool known = false;
    if (const QnComEntity* com = QnComEntity::Of(ent)) {
        int type = 0;
        known = com->GetComtype(type) && ModuleKnows(module, type);
        if (known) ReadFacts(module, ent, *com, props, facts);
        if (known && module == MODULE_BEAM) {
            ReadBeamSection(com->ComIdValue(), facts);
            LowerFoundationBeam(type, facts);
        }
        facts.type = type;
    }
    // A slab (not an opening itself) carries the openings hosted in it; a
    // floor, ceiling or roof finish those within its outline.
    const bool slab = (module == MODULE_AREA && CQnDbBan::cast(ent) && !CQnDbBD::cast(ent)) ||
                      module == MODULE_FLAT_FINISH;
    const bool opening = module == MODULE_DOOR && (CQnDbDWH::cast(ent) || CQnDbDWH_Diff::cast(ent));
    AcDbDatabase* db = ent->database();
    ent->close();
    if (!known) return 0;
    CPropVariant* kept = nullptr;
    for (const TransportKey& k : kBuiltInTransportKeys) {
        if (k.module != module || !Gives(facts, k.source)) continue;
        const bool keepsOwn = k.source == TransportSource::WidthText || k.source == TransportSource::ShapeId ||
                              k.source == TransportSource::FlagOrZero;
        if (keepsOwn && props.GetValue(k.key, kept) && kept) continue;
        props.AddValue(k.key, ValueOf(facts, k.source));
    }
    if (slab) AddSlabOpenings(db, id, facts.outline, props);
    if (opening) AddOpeningSection(db, id, facts, props);
    return 1;
}
