/*
 * Finds the areas enclosed by a set of borders, and intersects, splits and compares two outlines,
 * all in plan. The overloads for ids, curves and polylines first read their input into borders or
 * outlines and then call the form that does the work. Area analysis runs through a PlanGraph,
 * while intersection and splitting select regions by winding number; both turn the resulting loops
 * into areas with ToArea. The relation of two outlines is derived from the size of their
 * intersection. Found areas are appended, so what the caller's vector already holds stays.
 */
#include "CmdCore/AreaOprFast.h"

#include <algorithm>
#include <cmath>

#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/PlanGraph.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbPolyline.h"

using qnarea::GraphPiece;
using qnarea::PieceLoop;

namespace {

constexpr unsigned kFirst = 1u;
constexpr unsigned kSecond = 2u;

// The area of a graph loop; each piece takes the attached id and the
// elevation of the border it came from.
CGeArea ToArea(const PieceLoop& loop, const std::vector<CGeBorder>& sources, double z)
{
    std::vector<CGeBorder> borders;
    for (const GraphPiece& p : loop) {
        double zz = z;
        AcDbObjectId attach;
        // Pieces from Boolean carry source -1 and come with an empty source list, so they keep the
        // passed elevation and a default id.
        if (p.source >= 0 && static_cast<std::size_t>(p.source) < sources.size()) {
            zz = sources[p.source].GetPointBegin().z;
            attach = sources[p.source].GetAttachObj();
        }
        // Both ends get the begin elevation of the source border, so each piece is level even
        // where its source slopes.
        CGeBorder b = CGeBorder::FromPlan(p.seg, zz, zz);
        b.SetAttachObj(attach);
        borders.push_back(b);
    }
    return CGeArea(borders);
}

// The borders of every curve that gives some; false when one gives none.
bool BordersOf(const AcDbObjectIdArray& ids, std::vector<CGeBorder>& borders)
{
    // A failing item does not end the loop: the borders of the others are still collected, and the
    // caller decides whether false matters.
    bool all = true;
    for (const AcDbObjectId& id : ids)
        if (!AreaOpr::GetBorderFrom(id, borders)) all = false;
    return all;
}

// The same for open curves; a null pointer counts as one that gives no border. The cast sends
// polylines through the general curve overload too.
template <class Curve>
bool BordersOf(const std::vector<Curve*>& curves, std::vector<CGeBorder>& borders)
{
    bool all = true;
    for (const Curve* c : curves)
        if (!c || !AreaOpr::GetBorderFrom(static_cast<const AcDbCurve*>(c), borders)) all = false;
    return all;
}

// Appends the loops found and returns their number: the outer boundaries when large is set,
// otherwise the single faces.
int Analyse(const std::vector<CGeBorder>& borders, std::vector<CGeArea>& areas, bool large)
{
    qnarea::PlanGraph graph(qnarea::kAreaTol);
    // The index goes in as the source of the piece, which lets ToArea find the border again. The
    // order of borders must therefore not change until the loops are converted.
    for (std::size_t i = 0; i < borders.size(); ++i) graph.Add(borders[i].Plan(), 0, static_cast<int>(i));
    graph.Build(true);
    const auto loops = large ? graph.OuterBoundaries() : graph.Faces();
    for (const PieceLoop& l : loops) areas.push_back(ToArea(l, borders, 0.0));
    return static_cast<int>(loops.size());
}

// The outline closed (by its chord when it does not close).
qnarea::Loop Closed(const CGeArea& a)
{
    // For an open outline (0,0), (4,0), (4,4), (0,4) this adds the straight side from (0,4) back
    // to (0,0). A gap within kGeTol is left as it is.
    qnarea::Loop loop = a.Plan();
    if (!loop.empty() && qnarea::Dist(loop.back().B(), loop.front().A()) > qnarea::kGeTol)
        loop.emplace_back(loop.back().B(), loop.front().A(), 0.0);
    return loop;
}

bool ReadOutline(const AcDbPolyline* poly, CGeArea& area) { return poly && area.ResignFrom(poly) && area.GetBorderCount() > 0; }

bool ReadOutline(const AcDbObjectId& id, CGeArea& area) { return area.ResignFrom(id) == 1; }

// The regions whose points lie inside or outside each outline as inA and inB ask: true, true gives
// the common part, true, false gives a without b.
std::vector<PieceLoop> Boolean(const CGeArea& a, const CGeArea& b, bool inA, bool inB)
{
    const qnarea::Loop la = Closed(a), lb = Closed(b);
    std::vector<GraphPiece> segs;
    for (const auto& s : la) segs.push_back({s, kFirst, -1});
    for (const auto& s : lb) segs.push_back({s, kSecond, -1});
    // Any nonzero winding counts as inside, so the outlines may run in either direction.
    return qnarea::RegionPieces(segs, [&](const qnarea::V2& p) {
        return (qnarea::LoopWinding(la, p) != 0) == inA && (qnarea::LoopWinding(lb, p) != 0) == inB;
    });
}

// The begin elevation of the first border stands for the whole outline.
double Elevation(const CGeArea& a) { return a.GetBorderCount() ? a.GetBorder(0).GetPointBegin().z : 0.0; }

}  // namespace

int CAreaOprFast::AnalyseAreas(const std::vector<CGeBorder>& borders, std::vector<CGeArea>& areas, int)
{
    return Analyse(borders, areas, false) > 0 ? 1 : 0;
}

int CAreaOprFast::AnalyseAreas(const AcDbObjectIdArray& ids, std::vector<CGeArea>& areas, int option)
{
    std::vector<CGeBorder> borders;
    // The result is ignored on purpose of this form: unreadable items are passed over and the rest
    // is analysed. AnalyseAreas_Large gives 0 in that case.
    BordersOf(ids, borders);
    return AnalyseAreas(borders, areas, option);
}

int CAreaOprFast::AnalyseAreas(const std::vector<AcDbCurve*>& curves, std::vector<CGeArea>& areas, int option)
{
    std::vector<CGeBorder> borders;
    BordersOf(curves, borders);
    return AnalyseAreas(borders, areas, option);
}

int CAreaOprFast::AnalyseAreas(const std::vector<AcDbPolyline*>& polys, std::vector<CGeArea>& areas, int option)
{
    std::vector<CGeBorder> borders;
    BordersOf(polys, borders);
    return AnalyseAreas(borders, areas, option);
}

int CAreaOprFast::AnalyseAreas_Large(const std::vector<CGeBorder>& borders, std::vector<CGeArea>& areas, int)
{
    // Only empty input gives 0 here. Otherwise the answer is 1 even when no boundary was found,
    // unlike AnalyseAreas, so callers must look at the vector.
    if (borders.empty()) return 0;
    Analyse(borders, areas, true);
    return 1;
}

int CAreaOprFast::AnalyseAreas_Large(const AcDbObjectIdArray& ids, std::vector<CGeArea>& areas, int option)
{
    std::vector<CGeBorder> borders;
    // One unreadable object stops the whole call before anything is appended.
    if (!BordersOf(ids, borders)) return 0;
    return AnalyseAreas_Large(borders, areas, option);
}

int CAreaOprFast::AnalyseAreas_Large(const std::vector<AcDbCurve*>& curves, std::vector<CGeArea>& areas, int option)
{
    std::vector<CGeBorder> borders;
    if (!BordersOf(curves, borders)) return 0;
    return AnalyseAreas_Large(borders, areas, option);
}

int CAreaOprFast::AnalyseAreas_Large(const std::vector<AcDbPolyline*>& polys, std::vector<CGeArea>& areas,
                                     int option)
{
    std::vector<CGeBorder> borders;
    if (!BordersOf(polys, borders)) return 0;
    return AnalyseAreas_Large(borders, areas, option);
}

int CAreaOprFast::IntersectArea(const CGeArea& a, const CGeArea& b, std::vector<CGeArea>& areas)
{
    if (a.GetBorderCount() == 0 || b.GetBorderCount() == 0) return 0;
    // Outlines that do not overlap append nothing and still give 1. The results lie at the
    // elevation of the first outline.
    for (const PieceLoop& l : Boolean(a, b, true, true)) areas.push_back(ToArea(l, {}, Elevation(a)));
    return 1;
}

int CAreaOprFast::IntersectArea(const AcDbPolyline* a, const AcDbPolyline* b, std::vector<CGeArea>& areas)
{
    CGeArea aa, bb;
    if (!ReadOutline(a, aa) || !ReadOutline(b, bb)) return 0;
    return IntersectArea(aa, bb, areas);
}

int CAreaOprFast::IntersectArea(const AcDbObjectId& a, const AcDbObjectId& b, std::vector<CGeArea>& areas)
{
    CGeArea aa, bb;
    if (!ReadOutline(a, aa) || !ReadOutline(b, bb)) return 0;
    return IntersectArea(aa, bb, areas);
}

int CAreaOprFast::SplitArea(const CGeArea& a, const CGeArea& b, std::vector<CGeArea>& pieces, int option)
{
    if (a.GetBorderCount() == 0 || b.GetBorderCount() == 0) return 0;
    // The parts of a outside b come first; with eSplitAll the parts inside b follow. Parts of b
    // outside a are not returned.
    for (const PieceLoop& l : Boolean(a, b, true, false)) pieces.push_back(ToArea(l, {}, Elevation(a)));
    if (option == eSplitAll)
        for (const PieceLoop& l : Boolean(a, b, true, true)) pieces.push_back(ToArea(l, {}, Elevation(a)));
    return 1;
}

int CAreaOprFast::SplitArea(const AcDbPolyline* a, const AcDbPolyline* b, std::vector<CGeArea>& pieces, int option)
{
    CGeArea aa, bb;
    if (!ReadOutline(a, aa) || !ReadOutline(b, bb)) return 0;
    return SplitArea(aa, bb, pieces, option);
}

// Compares the common area with the area of each outline; -1 means that one of them has no
// borders.
int CAreaOprFast::GetAreaRelation(const CGeArea& a, const CGeArea& b)
{
    if (a.GetBorderCount() == 0 || b.GetBorderCount() == 0) return -1;
    // The absolute value keeps the direction of the outline out of the comparison.
    const double areaA = std::fabs(qnarea::LoopArea(Closed(a)));
    const double areaB = std::fabs(qnarea::LoopArea(Closed(b)));
    std::vector<CGeArea> common;
    IntersectArea(a, b, common);
    double inter = 0.0;
    for (const CGeArea& c : common) inter += c.GetArea();
    // The tolerance follows the smaller outline, with a floor of 1e-6: areas 100 and 25 give
    // 2.5e-5.
    const double tol = std::max(1e-6, 1e-6 * std::min(areaA, areaB));
    if (inter <= tol) return eAreaApart;
    // With areas 100 and 25 and a common area of 25, only allB holds, so a contains b. A common
    // area of 10 matches neither and gives eAreaIntersect.
    const bool allA = std::fabs(inter - areaA) <= tol, allB = std::fabs(inter - areaB) <= tol;
    if (allA && allB) return eAreaSame;
    if (allA) return eAreaInsideOther;
    if (allB) return eAreaContains;
    return eAreaIntersect;
}

int CAreaOprFast::GetAreaRelation(const AcDbPolyline* a, const AcDbPolyline* b)
{
    CGeArea aa, bb;
    if (!ReadOutline(a, aa) || !ReadOutline(b, bb)) return -1;
    return GetAreaRelation(aa, bb);
}

int CAreaOprFast::GetAreaRelation(const AcDbObjectId& a, const AcDbObjectId& b)
{
    CGeArea aa, bb;
    if (!ReadOutline(a, aa) || !ReadOutline(b, bb)) return -1;
    return GetAreaRelation(aa, bb);
}

int CAreaOprFast::GetIntersectArea(const AcDbObjectId& a, const AcDbObjectId& b, double& area)
{
    // On failure area keeps its old value; readable outlines that lie apart give 1 with area 0.
    std::vector<CGeArea> common;
    if (!IntersectArea(a, b, common)) return 0;
    area = 0.0;
    for (const CGeArea& c : common) area += c.GetArea();
    return 1;
}
