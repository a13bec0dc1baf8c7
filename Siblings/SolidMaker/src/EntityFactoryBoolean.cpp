// Booleans and interference.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "AssembledCut.h"
#include "Host/KernelProgress.h"
#include "ShapeKit.h"
#include "SolidMaker/EntityFactory.h"

using namespace smk;

namespace {

bool commonThickerThan(const TopoDS_Shape& a, const TopoDS_Shape& b, double fuzzy, double limit);

// Distances to a plane this small count as on it.
constexpr double kBesidePlane = 1e-9;

// How deep inside a solid a sheet's part must lie to interfere for certain.
double certainMargin(double fuzzy, double limit) { return 10 * std::max({fuzzy, limit, 0.1}); }

// How near a sheet's face must come to a plane for the fuzzy value to bring
// it onto the plane: the modeller merges faces closer than about twice it.
double nearPlane(double fuzzy, double limit) { return 4 * std::max(fuzzy, limit); }
bool thickerThan(const TopoDS_Shape& common, double limit);
bool facesNearlyMerge(const TopoDS_Shape& a, const TopoDS_Shape& t, double fuzzy);
bool finish(int type, const TopoDS_Shape& a, const std::vector<TopoDS_Shape>& tools, double fuzzy,
            TopoDS_Shape result, TopoDS_Shape& out);

// Whether a subtraction that left the solid's volume as it was must be made
// again at the smallest fuzzy value: the modeller merges faces closer than
// about twice the fuzzy value, and where a tool's face lies that close to
// one of the solid's it may leave the solid whole and answer success
// although the tool reaches well into it. Only a tool whose common part
// with the solid, made at the smallest fuzzy value, is thicker than twice
// the fuzzy value counts: a thinner overlap is what the fuzzy value is
// meant to pass over.
bool cutTookNothingWrongly(const TopoDS_Shape& a, const std::vector<TopoDS_Shape>& tools, double fuzzy,
                           const TopoDS_Shape& result) {
  if (!(fuzzy > kMinFuzzy) || dimension(result) != 3) return false;
  const double before = measure(a).volume, after = measure(result).volume;
  if (!(std::fabs(before - after) <= 1e-9 * std::max(1.0, std::fabs(before)))) return false;
  for (const TopoDS_Shape& t : tools)
    if (dimension(t) == 3 && commonThickerThan(a, t, kMinFuzzy, 2 * fuzzy)) return true;
  return false;
}

// The union of a and the tools when it is only their solids side by side:
// every shape holds solids and nothing else, each solid in its own
// orientation (the fuse makes a reversed one anew), and the boxes of all
// the solids lie apart from each other by more than twice the fuzzy value.
// The modeller then finds nothing to intersect and its fuse answers the
// same solids, in the same order, in one compound; `out` gets that compound
// without running it.
bool uniteApart(const TopoDS_Shape& a, const std::vector<TopoDS_Shape>& tools, double fuzzy, TopoDS_Shape& out) {
  struct Member {
    TopoDS_Shape solid;
    double lo[3], hi[3];
  };
  std::vector<Member> members;
  auto collect = [&](const TopoDS_Shape& s) {
    if (TopExp_Explorer(s, TopAbs_FACE, TopAbs_SOLID).More() || TopExp_Explorer(s, TopAbs_EDGE, TopAbs_FACE).More() ||
        TopExp_Explorer(s, TopAbs_VERTEX, TopAbs_EDGE).More())
      return false;
    for (TopExp_Explorer e(s, TopAbs_SOLID); e.More(); e.Next()) {
      if (e.Current().Orientation() != TopAbs_FORWARD) return false;
      const Bnd_Box box = boundsOf(e.Current());
      if (box.IsVoid()) return false;
      Member m{e.Current(), {}, {}};
      box.Get(m.lo[0], m.lo[1], m.lo[2], m.hi[0], m.hi[1], m.hi[2]);
      members.push_back(m);
    }
    return true;
  };
  if (!collect(a)) return false;
  for (const TopoDS_Shape& t : tools)
    if (!collect(t)) return false;
  if (members.size() < 2) return false;
  // A sweep along x: each solid is compared with those whose x range reaches its own.
  const double margin = 2 * std::max(fuzzy, kMinFuzzy);
  std::vector<std::size_t> order(members.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) { return members[i].lo[0] < members[j].lo[0]; });
  std::vector<std::size_t> open;
  for (std::size_t i : order) {
    const Member& m = members[i];
    std::erase_if(open, [&](std::size_t j) { return members[j].hi[0] + margin < m.lo[0]; });
    for (std::size_t j : open) {
      const Member& n = members[j];
      if (n.lo[1] <= m.hi[1] + margin && m.lo[1] <= n.hi[1] + margin && n.lo[2] <= m.hi[2] + margin &&
          m.lo[2] <= n.hi[2] + margin)
        return false;
    }
    open.push_back(i);
  }
  BRep_Builder builder;
  TopoDS_Compound all;
  builder.MakeCompound(all);
  for (const Member& m : members) builder.Add(all, m.solid);
  out = all;
  return true;
}

// The shape of a boolean of a with tools of one dimension, made tidy; an
// empty result is a null shape. Mixed dimensions follow the header's rules.
bool combine(int type, const TopoDS_Shape& a, const std::vector<TopoDS_Shape>& tools, double fuzzy, TopoDS_Shape& out) {
  const int da = dimension(a);
  int dt = 0;
  for (const TopoDS_Shape& t : tools) dt = std::max(dt, dimension(t));
  if (type == CEntityFactory::kUnion && da != dt) {
    // A solid and a sheet: one body holding both.
    TopoDS_Shape all = a;
    for (const TopoDS_Shape& t : tools) all = compoundOf(all, t);
    out = all;
    return true;
  }
  if (type == CEntityFactory::kSubtract && da == 3 && dt < 3) {
    out = a;  // a sheet takes no volume away
    return true;
  }
  TopoDS_Shape result;
  if (type == CEntityFactory::kUnion && da == 3 && uniteApart(a, tools, fuzzy, result))
    return finish(type, a, tools, fuzzy, result, out);
  TopTools_ListOfShape list;
  for (const TopoDS_Shape& t : tools) list.Append(t);
  if (type == CEntityFactory::kSubtract && da == 3 && tools.size() > 1 && fuzzy > kMinFuzzy) {
    // One cut by many tools: a tool the modeller passed over although it
    // reaches well into the solid (what is left still holds a part of it
    // thicker than twice the fuzzy value, as cutTookNothingWrongly tells) is
    // cut again at the smallest fuzzy value, as its own cut would have been,
    // also when the others took their parts.
    if (!runBoolean(type, a, list, fuzzy, result)) return false;
    TopTools_ListOfShape again;
    for (const TopoDS_Shape& t : tools)
      if (dimension(t) == 3 && facesNearlyMerge(a, t, fuzzy) && commonThickerThan(result, t, kMinFuzzy, 2 * fuzzy) &&
          commonThickerThan(a, t, kMinFuzzy, 2 * fuzzy))
        again.Append(t);
    if (!again.IsEmpty() && !runBoolean(type, result, again, kMinFuzzy, result)) return false;
    return finish(type, a, tools, fuzzy, result, out);
  }
  if (!runBoolean(type, a, list, fuzzy, result)) return false;
  return finish(type, a, tools, fuzzy, result, out);
}

// The modeller's result of a boolean of a with tools made the service's:
// a subtraction that wrongly took nothing made again at the smallest fuzzy
// value, a result of too few dimensions empty, the rest tidy.
bool finish(int type, const TopoDS_Shape& a, const std::vector<TopoDS_Shape>& tools, double fuzzy,
            TopoDS_Shape result, TopoDS_Shape& out) {
  const int da = dimension(a);
  int dt = 0;
  for (const TopoDS_Shape& t : tools) dt = std::max(dt, dimension(t));
  if (type == CEntityFactory::kSubtract && da == 3 && cutTookNothingWrongly(a, tools, fuzzy, result)) {
    TopTools_ListOfShape list;
    for (const TopoDS_Shape& t : tools) list.Append(t);
    if (!runBoolean(type, a, list, kMinFuzzy, result)) return false;
  }
  int expected = type == CEntityFactory::kUnion      ? std::max(da, dt)
                 : type == CEntityFactory::kSubtract ? da
                                                     : std::min(da, dt);
  if (dimension(result) < expected) {
    out = TopoDS_Shape();
    return true;
  }
  out = tidy(result);
  if (dimension(out) < expected) out = tidy(result, false);
  return true;
}

// A shape bounded by planes and straight edges: its face planes and its
// vertices, whose hull holds the whole shape.
struct Polytope {
  std::vector<gp_Pln> planes;
  std::vector<gp_XYZ> vertices;
};

// Shapes of more faces are left to the modeller: the test would cost more
// than it saves.
constexpr int kMaxPolytopeFaces = 64;

bool buildPolytope(const TopoDS_Shape& s, Polytope& p) {
  for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
    if (static_cast<int>(p.planes.size()) >= kMaxPolytopeFaces) return false;
    BRepAdaptor_Surface surface(TopoDS::Face(f.Current()), Standard_False);
    if (surface.GetType() != GeomAbs_Plane) return false;
    p.planes.push_back(surface.Plane());
  }
  for (TopExp_Explorer e(s, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    if (BRep_Tool::Degenerated(edge)) continue;
    if (BRepAdaptor_Curve(edge).GetType() != GeomAbs_Line) return false;
  }
  TopTools_IndexedMapOfShape vertices;
  TopExp::MapShapes(s, TopAbs_VERTEX, vertices);
  for (int i = 1; i <= vertices.Extent(); ++i) p.vertices.push_back(BRep_Tool::Pnt(TopoDS::Vertex(vertices(i))).XYZ());
  return !p.planes.empty() && !p.vertices.empty();
}

// The polytope of a shape (as far as it was read when false), kept per
// shape: a neighbour is a tool of every item it touches.
bool polytopeOf(const TopoDS_Shape& s, Polytope& p) {
  thread_local ShapeMemo<std::pair<bool, Polytope>> kept;
  if (const auto* k = kept.find(s)) {
    p = k->second;
    return k->first;
  }
  Polytope read;
  const bool ok = buildPolytope(s, read);
  kept.keep(s, {ok, read});
  p = read;
  return ok;
}

// Whether a face of the tool may lie so near a face of the solid that the
// modeller merges them and passes the tool over: parallel face planes apart
// by more than nothing and at most four times the fuzzy value; shapes not
// bounded by planes may always.
bool facesNearlyMerge(const TopoDS_Shape& a, const TopoDS_Shape& t, double fuzzy) {
  Polytope pa, pt;
  if (!polytopeOf(a, pa) || !polytopeOf(t, pt)) return true;
  for (const gp_Pln& p : pa.planes)
    for (const gp_Pln& q : pt.planes)
      if (p.Axis().IsParallel(q.Axis(), 1e-9)) {
        const double d = p.Distance(q.Location());
        if (d > kBesidePlane && d <= nearPlane(fuzzy, fuzzy)) return true;
      }
  return false;
}

// Whether a solid and a solid or a sheet, both bounded by planes, lie on
// the two sides of one of their face planes (within kBesidePlane of it, far
// below the smallest fuzzy value), no face of a sheet within `gap` of that
// plane. What they share then lies on the solids' boundaries, which a common
// part made at any fuzzy value leaves out, or is a line: they do not
// interfere, and a cut of one by the other takes nothing. Decided without
// the modeller, and for walls off the axes too, where the boxes overlap: a
// neighbour lying against a face is the common case of the deductions.
bool apartByAPlane(const TopoDS_Shape& a, const TopoDS_Shape& b, double gap) {
  const int da = dimension(a), db = dimension(b);
  if (da == 0 || db == 0 || std::max(da, db) < 3) return false;
  Polytope pa, pb;
  if (!polytopeOf(a, pa) || !polytopeOf(b, pb)) return false;
  // A sheet lying on a solid's face counts as inside the solid, and so does
  // one the fuzzy value brings onto it: no face of a sheet, alone or in a
  // body beside a solid, may lie within the gap of the plane (an edge on it
  // is a line in common, no more).
  auto liesIn = [gap](const TopoDS_Shape& s, const gp_Pln& plane) {
    for (TopExp_Explorer f(s, TopAbs_FACE, TopAbs_SOLID); f.More(); f.Next()) {
      bool near = true;
      for (TopExp_Explorer v(f.Current(), TopAbs_VERTEX); v.More() && near; v.Next())
        near = plane.Distance(BRep_Tool::Pnt(TopoDS::Vertex(v.Current()))) <= gap;
      if (near) return true;
    }
    return false;
  };
  auto range = [](const std::vector<gp_XYZ>& points, const gp_XYZ& n, double o, double& lo, double& hi) {
    lo = 1e300;
    hi = -1e300;
    for (const gp_XYZ& q : points) {
      const double d = n.Dot(q) - o;
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
  };
  auto separates = [&](const gp_Pln& plane) {
    const gp_XYZ n = plane.Axis().Direction().XYZ();
    const double o = n.Dot(plane.Location().XYZ());
    double loA, hiA, loB, hiB;
    range(pa.vertices, n, o, loA, hiA);
    range(pb.vertices, n, o, loB, hiB);
    if (liesIn(a, plane) || liesIn(b, plane)) return false;
    return (hiA <= kBesidePlane && loB >= -kBesidePlane) || (hiB <= kBesidePlane && loA >= -kBesidePlane);
  };
  return std::any_of(pa.planes.begin(), pa.planes.end(), separates) ||
         std::any_of(pb.planes.begin(), pb.planes.end(), separates);
}

int countOf(const TopoDS_Shape& s, TopAbs_ShapeEnum kind) {
  int n = 0;
  for (TopExp_Explorer e(s, kind); e.More(); e.Next()) ++n;
  return n;
}

// The inner side of each face plane of a convex solid of planes: `sides[k]`
// is +1 when the solid lies where the plane's signed distance is negative,
// -1 where positive; false when some plane has vertices on both sides.
bool convexSides(const Polytope& p, std::vector<double>& sides) {
  for (const gp_Pln& plane : p.planes) {
    const gp_XYZ n = plane.Axis().Direction().XYZ();
    const double o = n.Dot(plane.Location().XYZ());
    bool below = false, above = false;
    for (const gp_XYZ& q : p.vertices) {
      const double d = n.Dot(q) - o;
      below = below || d < -kBesidePlane;
      above = above || d > kBesidePlane;
    }
    if (below == above) return false;
    sides.push_back(below ? 1.0 : -1.0);
  }
  return true;
}

// Whether a flat sheet of one convex face and a convex solid of planes
// certainly interfere: the part of the sheet that lies deeper than `margin`
// inside the solid, a convex polygon K, has A / L above the limit. The
// common part holds K, so it is convex with an inscribed circle of radius
// at least A / L, and its 2A / L is at least that radius: wider than the
// limit. The margin keeps K far from where the fuzzy value could merge
// faces. Decided without the modeller; false whenever it cannot be sure.
bool sheetCertainlyIn(const TopoDS_Shape& a, const TopoDS_Shape& b, double margin, double limit) {
  const int da = dimension(a), db = dimension(b);
  if (!((da == 2 && db == 3) || (da == 3 && db == 2))) return false;
  const TopoDS_Shape& sheet = da == 2 ? a : b;
  const TopoDS_Shape& solid = da == 2 ? b : a;
  if (countOf(sheet, TopAbs_FACE) != 1 || countOf(sheet, TopAbs_WIRE) != 1) return false;
  if (countOf(solid, TopAbs_SOLID) != 1 || countOf(solid, TopAbs_SHELL) != 1) return false;
  Polytope ps, pb;
  std::vector<double> sides;
  if (!polytopeOf(sheet, ps) || !polytopeOf(solid, pb) || !convexSides(pb, sides)) return false;
  TopExp_Explorer fx(sheet, TopAbs_FACE);
  const TopoDS_Face face = TopoDS::Face(fx.Current());
  std::vector<gp_XYZ> polygon;
  for (BRepTools_WireExplorer w(BRepTools::OuterWire(face), face); w.More(); w.Next())
    polygon.push_back(BRep_Tool::Pnt(w.CurrentVertex()).XYZ());
  if (polygon.size() < 3) return false;
  // The face is convex when every turn goes the same way about its normal.
  const gp_XYZ normal = ps.planes.front().Axis().Direction().XYZ();
  int turns = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const gp_XYZ& p0 = polygon[i];
    const gp_XYZ& p1 = polygon[(i + 1) % polygon.size()];
    const gp_XYZ& p2 = polygon[(i + 2) % polygon.size()];
    const double t = (p1 - p0).Crossed(p2 - p1).Dot(normal);
    if (std::fabs(t) <= kBesidePlane) continue;
    const int sign = t > 0 ? 1 : -1;
    if (turns != 0 && sign != turns) return false;
    turns = sign;
  }
  // The polygon clipped by each plane of the solid moved inwards by the margin.
  for (std::size_t k = 0; k < pb.planes.size() && !polygon.empty(); ++k) {
    const gp_XYZ n = pb.planes[k].Axis().Direction().XYZ() * sides[k];
    const double o = n.Dot(pb.planes[k].Location().XYZ()) - margin;
    std::vector<gp_XYZ> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const gp_XYZ& p = polygon[i];
      const gp_XYZ& q = polygon[(i + 1) % polygon.size()];
      const double dp = n.Dot(p) - o, dq = n.Dot(q) - o;
      if (dp <= 0) kept.push_back(p);
      if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) kept.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    polygon.swap(kept);
  }
  if (polygon.size() < 3) return false;
  gp_XYZ twiceArea(0, 0, 0);
  double length = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const gp_XYZ& p = polygon[i];
    const gp_XYZ& q = polygon[(i + 1) % polygon.size()];
    twiceArea += p.Crossed(q);
    length += (q - p).Modulus();
  }
  return length > 0 && twiceArea.Modulus() / 2 / length > limit;
}

bool boxesApart(const TopoDS_Shape& a, const TopoDS_Shape& b, double tol) {
  Bnd_Box ba = boundsOf(a), bb = boundsOf(b);
  if (ba.IsVoid() || bb.IsVoid()) return true;
  ba.Enlarge(tol);
  return ba.IsOut(bb);
}

// Whether the common part of a and b is thicker (solids) or wider (sheets)
// than the tolerance.
// Where a face of one lies within about the fuzzy value of a face of the
// other, the modeller merges them and the common part made at the fuzzy
// value may vanish although the overlap is thicker than the tolerance: such
// a common part is made again at the smallest fuzzy value.
bool interferes(const TopoDS_Shape& a, const TopoDS_Shape& b, double tol) {
  const double limit = std::max(tol, kMinFuzzy);
  if (commonThickerThan(a, b, tol, limit)) return true;
  return tol > kMinFuzzy && commonThickerThan(a, b, kMinFuzzy, limit);
}

// Whether the common part of a and b (made at the fuzzy value) is thicker
// (solids) or wider (sheets) than the limit.
bool commonThickerThan(const TopoDS_Shape& a, const TopoDS_Shape& b, double fuzzy, double limit) {
  if (dimension(a) == 0 || dimension(b) == 0) return false;
  if (boxesApart(a, b, std::max(fuzzy, limit)) || apartByAPlane(a, b, nearPlane(fuzzy, limit))) return false;
  if (sheetCertainlyIn(a, b, certainMargin(fuzzy, limit), limit)) return true;
  TopTools_ListOfShape tools;
  tools.Append(b);
  TopoDS_Shape common;
  if (!runBoolean(CEntityFactory::kIntersect, a, tools, fuzzy, common)) return false;
  return thickerThan(common, limit);
}

// Whether a part's thickness 2V / S (a sheet's width 2A / L) is above the
// limit, both measures positive.
bool halfRatioAbove(double measure, double boundary, double limit) {
  return measure > 0 && boundary > 0 && 2 * measure / boundary > limit;
}

// Whether a common part is thicker (solids) or wider (sheets) than the limit.
bool thickerThan(const TopoDS_Shape& common, double limit) {
  if (dimension(common) == 3) {
    Measures m = measure(common);
    return halfRatioAbove(m.volume, m.area, limit);
  }
  if (dimension(common) == 2) {
    double area = 0, length = 0;
    sheetMeasure(common, area, length);
    return halfRatioAbove(area, length, limit);
  }
  return false;
}

// Whether b interferes with a (as interferes) and, when it does, a less b
// (as combine), both from one intersection of the two: the common part and
// the cut share it. 1 cut, 0 not interfering, -1 refused by the modeller.
int interfereAndCut(const TopoDS_Shape& a, const TopoDS_Shape& b, double tol, TopoDS_Shape& out) {
  const double limit = std::max(tol, kMinFuzzy);
  if (dimension(a) == 0 || dimension(b) == 0 || boxesApart(a, b, limit) || apartByAPlane(a, b, nearPlane(limit, limit)))
    return 0;
  try {
    BOPAlgo_PaveFiller filler;
    TopTools_ListOfShape args;
    args.Append(a);
    args.Append(b);
    filler.SetArguments(args);
    filler.SetFuzzyValue(limit);
    filler.SetNonDestructive(Standard_True);
    filler.SetUseOBB(Standard_True);
    filler.SetRunParallel(Standard_False);
    kernelbreak::Progress progress;
    filler.Perform(progress.Range());
    if (filler.HasErrors()) return -1;
    // A sheet deep in a solid needs no common part to tell.
    bool thick = sheetCertainlyIn(a, b, certainMargin(limit, limit), limit);
    if (!thick) {
      BRepAlgoAPI_Common common(a, b, filler, progress.Range());
      if (!common.IsDone() || common.HasErrors()) return -1;
      thick = thickerThan(common.Shape(), limit);
    }
    if (!thick) {
      // The common part may have merged away at the fuzzy value (faces
      // within it of each other): tested again as interferes does, and then
      // cut apart from the shared intersection.
      if (!(tol > kMinFuzzy && commonThickerThan(a, b, kMinFuzzy, limit))) return 0;
      TopTools_ListOfShape list;
      list.Append(b);
      TopoDS_Shape cut;
      if (!runBoolean(CEntityFactory::kSubtract, a, list, tol, cut)) return -1;
      return finish(CEntityFactory::kSubtract, a, {b}, tol, cut, out) ? 1 : -1;
    }
    BRepAlgoAPI_Cut cut(a, b, filler, Standard_True, progress.Range());
    if (!cut.IsDone() || cut.HasErrors()) return -1;
    return finish(CEntityFactory::kSubtract, a, {b}, tol, cut.Shape(), out) ? 1 : -1;
  } catch (const Standard_Failure&) {
    return -1;
  }
}

// Whether the boxes of two solids overlap by more than `limit` along every
// axis: a common part of thickness 2V / S above the limit needs it (V is at
// most the overlap's least extent times half of S).
bool boxesOverlapBy(const Bnd_Box& a, const Bnd_Box& b, double limit) {
  if (a.IsVoid() || b.IsVoid()) return false;
  double ax0, ay0, az0, ax1, ay1, az1, bx0, by0, bz0, bx1, by1, bz1;
  a.Get(ax0, ay0, az0, ax1, ay1, az1);
  b.Get(bx0, by0, bz0, bx1, by1, bz1);
  const double dx = std::min(ax1, bx1) - std::max(ax0, bx0);
  const double dy = std::min(ay1, by1) - std::max(ay0, by0);
  const double dz = std::min(az1, bz1) - std::max(az0, bz0);
  return std::min({dx, dy, dz}) > limit;
}

// Whether a common part, a closed surface of planar faces and straight
// edges, is certainly thicker than the limit without integrating it: its
// volume and area from its faces' polygons (exact for such faces, as the
// integration is) give 2V / S well above the limit and the edges'
// tolerances, by which the integrated faces may lie apart from the edges.
// False whenever the part is of any other kind.
bool certainlyThick(const TopoDS_Shape& part, const gp_Pnt& centre, double limit) {
  double sixVolume = 0, twiceArea = 0, tol = 0;
  TopTools_DataMapOfShapeInteger turns;  // each edge's orientations, +1 and -1
  for (TopExp_Explorer f(part, TopAbs_FACE); f.More(); f.Next()) {
    gp_XYZ area(0, 0, 0), corner;
    bool first = true;
    const bool straight = eachSide(TopoDS::Face(f.Current()), [&](gp_XYZ p, gp_XYZ q, const TopoDS_Edge& edge) {
      p -= centre.XYZ();
      q -= centre.XYZ();
      area += p.Crossed(q);
      if (first) corner = p;
      first = false;
      tol = std::max(tol, BRep_Tool::Tolerance(edge));
      const int turn = edge.Orientation() == TopAbs_FORWARD ? 1 : -1;
      if (int* t = turns.ChangeSeek(edge))
        *t = *t == -turn ? 0 : 2;
      else
        turns.Bind(edge, turn);
    });
    if (!straight) return false;
    sixVolume += area.Dot(corner);
    twiceArea += area.Modulus();
  }
  // Closed: each edge held once each way.
  for (TopTools_DataMapOfShapeInteger::Iterator it(turns); it.More(); it.Next())
    if (it.Value() != 0) return false;
  return halfRatioAbove(sixVolume / 6, twiceArea / 2, 10 * std::max(limit, tol));
}

// One cut of the solid or sheet a by all the tools; `owns[i]` tells whether
// tool i left a face in the result that is no image of a's faces nor of an
// earlier tool's, or a piece of a's faces the cut dropped lies in tool i's
// box (a tool that takes a whole piece of a leaves no face): the tools in
// order, each taking what the ones before it had not
// taken, as the same cuts made one after another would. An owning tool
// whose common part with a is no thicker than `limit` (as interferes
// measures it) is in `thin`: it does not interfere, and the cut must be made
// again without it. The tools' boxes are apart, so each piece of a's faces
// the cut dropped lies in the box of the one tool that took it; the common
// part of a tool is those pieces and its own faces in the result. With
// `took`, a solid's owning tools get what each took: its common part's
// volume, and the area of a's pieces it took less that of its own faces left
// in the result. False on a failure of the modeller, or when a tool is thin
// but the common parts do not add up to what the cut took.
bool cutWithOwners(const TopoDS_Shape& solid, const std::vector<TopoDS_Shape>& cutters, double fuzzy, double limit,
                   TopoDS_Shape& out, std::vector<char>& owns, std::vector<char>& thin,
                   std::vector<CEntityFactory::Taken>* took = nullptr) {
  // The history is of the operands' copies the kernel was given.
  TopoDS_Shape a;
  std::vector<TopoDS_Shape> tools;
  AssembledCut op;
  if (!buildBoolean(op, solid, cutters, fuzzy, a, tools)) return false;
  try {
    out = op.Shape();
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(out, TopAbs_FACE, faces);
    TopTools_MapOfShape taken;
    auto eachImage = [&](const TopoDS_Shape& s, auto&& take) {
      for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
        const TopTools_ListOfShape& images = op.Modified(f.Current());
        if (images.IsEmpty()) {
          if (!op.IsDeleted(f.Current()) && faces.Contains(f.Current())) take(f.Current());
        } else {
          for (const TopoDS_Shape& image : images)
            if (faces.Contains(image)) take(image);
        }
      }
    };
    eachImage(a, [&](const TopoDS_Shape& f) { taken.Add(f); });
    const std::size_t n = tools.size();
    const bool sheet = dimension(a) == 2;
    owns.assign(n, 0);
    thin.assign(n, 0);
    BRep_Builder bb;
    std::vector<TopoDS_Compound> parts(n), lost(n), gained(n);
    for (TopoDS_Compound& c : parts) bb.MakeCompound(c);
    for (TopoDS_Compound& c : lost) bb.MakeCompound(c);
    for (TopoDS_Compound& c : gained) bb.MakeCompound(c);
    // A solid's tools leave their faces in the result; a sheet's leave none,
    // and a tool takes part in a sheet where the sheet lost a piece in it.
    for (std::size_t i = 0; i < n && !sheet; ++i)
      eachImage(tools[i], [&](const TopoDS_Shape& f) {
        if (!taken.Add(f)) return;
        owns[i] = 1;
        // As the result has it, turned to face out of the common part.
        bb.Add(parts[i], faces.FindKey(faces.FindIndex(f)).Reversed());
        bb.Add(gained[i], f);
      });
    std::vector<Bnd_Box> boxes;
    for (const TopoDS_Shape& t : tools) boxes.push_back(boundsOf(t));
    const TopTools_DataMapOfShapeListOfShape& images = op.Builder()->Images();
    const Handle(IntTools_Context)& context = op.DSFiller()->Context();
    for (TopExp_Explorer f(a, TopAbs_FACE); f.More(); f.Next()) {
      const TopoDS_Shape& face = f.Current();
      TopTools_ListOfShape pieces;
      if (images.IsBound(face))
        pieces = images.Find(face);
      else
        pieces.Append(face);
      for (const TopoDS_Shape& p : pieces) {
        if (faces.Contains(p)) continue;
        TopoDS_Shape piece = p.Oriented(face.Orientation());
        if (!piece.IsSame(face) && BOPTools_AlgoTools::IsSplitToReverse(piece, face, context)) piece.Reverse();
        // The piece's own extent: a split face's plain box may be its
        // surface's, far past the piece.
        Bnd_Box pb;
        BRepBndLib::AddOptimal(piece, pb, Standard_False, Standard_False);
        if (pb.IsVoid()) continue;
        const gp_Pnt centre = (pb.CornerMin().XYZ() + pb.CornerMax().XYZ()) / 2;
        for (std::size_t i = 0; i < n; ++i)
          if (!boxes[i].IsOut(centre)) {
            bb.Add(parts[i], piece);
            bb.Add(lost[i], piece);
            // A tool that takes a whole piece of a solid leaves none of its
            // faces, and takes part all the same.
            owns[i] = 1;
            break;
          }
      }
    }
    if (took && !sheet) {
      took->assign(n, CEntityFactory::Taken{});
      for (std::size_t i = 0; i < n; ++i)
        if (owns[i]) (*took)[i] = {enclosedVolume(parts[i]), facesArea(lost[i]) - facesArea(gained[i])};
    }
    // What each owning tool took, and whether that is thicker (a sheet's:
    // wider) than the limit, measured as interferes measures a common part.
    // A solid's parts all certainly thick leave no tool thin.
    bool allThick = !sheet;
    for (std::size_t i = 0; i < n && allThick; ++i)
      allThick = !owns[i] ||
                 certainlyThick(parts[i], (boxes[i].CornerMin().XYZ() + boxes[i].CornerMax().XYZ()) / 2, limit);
    if (allThick) return true;
    double removed = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!owns[i]) continue;
      if (sheet) {
        double area = 0, length = 0;
        sheetMeasure(parts[i], area, length);
        removed += area;
        thin[i] = !halfRatioAbove(area, length, limit);
        continue;
      }
      const gp_Pnt centre = (boxes[i].CornerMin().XYZ() + boxes[i].CornerMax().XYZ()) / 2;
      GProp_GProps v(centre), s(centre);
      BRepGProp::VolumeProperties(parts[i], v);
      BRepGProp::SurfaceProperties(parts[i], s);
      removed += v.Mass();
      thin[i] = !halfRatioAbove(v.Mass(), s.Mass(), limit);
    }
    // A tool left out must be sure: its part is only trusted when the parts
    // add up to what the cut took.
    if (std::find(thin.begin(), thin.end(), 1) == thin.end()) return true;
    auto size = [&](const TopoDS_Shape& x) {
      if (!sheet) return measure(x).volume;
      double area = 0, length = 0;
      sheetMeasure(x, area, length);
      return area;
    };
    const double before = size(a), after = size(out);
    return std::fabs(before - after - removed) <= 1e-6 * std::max(1.0, before - after);
  } catch (const Standard_Failure&) {
    return false;
  }
}

}  // namespace

int CEntityFactory::subtractInterfering(AcDbEntity*& a, const std::vector<AcDbEntity*>& tools,
                                        std::vector<int>& subtracted, double tol, std::vector<Taken>* taken) {
  subtracted.assign(tools.size(), 0);
  if (taken) taken->assign(tools.size(), Taken{});
  if (a && !bodyOf(a)) return 0;
  if (!hasShape(a)) return 1;
  bool refused = false;
  // The tools in turn, each as checkInterference_booleanOper.
  auto oneByOne = [&](const std::vector<std::size_t>& which) {
    for (std::size_t i : which) {
      if (!hasShape(a)) return;
      if (subtracted[i] != 0) continue;
      const TopoDS_Shape as = bodyOf(a)->shape(), ts = bodyOf(tools[i])->shape();
      if (dimension(as) == 3 && dimension(ts) < 3) {
        // A sheet takes nothing from a solid: only the test is made.
        subtracted[i] = interferes(as, ts, tol) ? 1 : 0;
        continue;
      }
      TopoDS_Shape out;
      subtracted[i] = interfereAndCut(as, ts, tol, out);
      if (subtracted[i] == 1 && !replaceShape(a, out)) subtracted[i] = -1;
      if (taken && subtracted[i] == 1) {
        const Measures before = measure(as), after = hasShape(a) ? measure(bodyOf(a)->shape()) : Measures();
        (*taken)[i] = {before.volume - after.volume, before.area - after.area};
      }
      refused = refused || subtracted[i] < 0;
    }
  };
  const TopoDS_Shape shape = bodyOf(a)->shape();
  const int dim = dimension(shape);
  const double limit = std::max(tol, kMinFuzzy);
  const Bnd_Box box = boundsOf(shape);
  // Solid tools go in runs; a sheet among the tools sends all one by one.
  bool solids = true;
  std::vector<std::size_t> near;
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const AcDbEntity* t = tools[i];
    if (t == a || !hasShape(t)) continue;
    const TopoDS_Shape& ts = bodyOf(t)->shape();
    const bool close = (dimension(ts) == 3 && dimension(shape) == 3 ? boxesOverlapBy(box, boundsOf(ts), limit / 2)
                                                                    : !boxesApart(shape, ts, limit)) &&
                       !apartByAPlane(shape, ts, nearPlane(limit, limit));
    if (close && dimension(ts) == 3 && !validBody(t)) {
      // A solid the modeller cannot trust (a face crossing itself) would
      // leave its faces in the result or spoil the cut of the others.
      subtracted[i] = -1;
      refused = true;
    } else if (!solids || dimension(ts) != 3) {
      // A sheet tool has no thickness for the boxes to bound: tested one by one.
      solids = false;
      near.push_back(i);
    } else if (close) {
      near.push_back(i);
    }
  }
  if (near.empty()) return 1;
  // What each tool takes from a sheet, or from a body with faces outside
  // its solids, is measured cut by cut.
  if (!solids || (taken && (dim != 3 || TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SOLID).More()))) {
    oneByOne(near);
    return refused ? 0 : 1;
  }
  // Runs of tools whose boxes are apart from each other's go in one call
  // each: the modeller also intersects the tools among themselves, so tools
  // that overlap each other cost more together than one after another.
  std::vector<std::size_t> run;
  std::vector<Bnd_Box> runBoxes;
  auto cutRun = [&] {
    // What the earlier runs took may have left a tool clear of the body.
    if (hasShape(a))
      std::erase_if(run, [&](std::size_t i) {
        return apartByAPlane(bodyOf(a)->shape(), bodyOf(tools[i])->shape(), nearPlane(limit, limit));
      });
    while (!run.empty()) {
      std::vector<TopoDS_Shape> shapes;
      for (std::size_t i : run) shapes.push_back(bodyOf(tools[i])->shape());
      TopoDS_Shape raw;
      std::vector<char> owns, thin;
      std::vector<Taken> took;
      if (hasShape(a) &&
          cutWithOwners(bodyOf(a)->shape(), shapes, tol, limit, raw, owns, thin, taken ? &took : nullptr) &&
          dimension(raw) == dim) {
        if (std::find(thin.begin(), thin.end(), 1) != thin.end()) {
          // A tool too thin in a to interfere: the others are cut again.
          std::vector<std::size_t> thick;
          for (std::size_t k = 0; k < run.size(); ++k)
            if (!thin[k]) thick.push_back(run[k]);
          run = thick;
          continue;
        }
        TopoDS_Shape out = tidy(raw);
        if (dimension(out) < dim) out = tidy(raw, false);
        if (replaceShape(a, out)) {
          // A tool the cut passed over although it reaches into what is left
          // (the modeller merges faces closer than its fuzzy value) goes alone.
          std::vector<std::size_t> rest;
          for (std::size_t k = 0; k < run.size(); ++k) {
            if (owns[k]) {
              subtracted[run[k]] = 1;
              if (taken) (*taken)[run[k]] = took[k];
            } else {
              rest.push_back(run[k]);
            }
          }
          oneByOne(rest);
          break;
        }
      }
      // Refused, or all taken away: one tool at a time gives each its answer.
      oneByOne(run);
      break;
    }
    run.clear();
    runBoxes.clear();
  };
  // Each pass takes into its run every tool whose box is apart from the
  // run's and from those of the tools it left for a later pass: two tools
  // whose boxes overlap stay in list order, and tools apart from each other
  // take the same in any order.
  std::vector<std::size_t> pending = near;
  while (!pending.empty()) {
    std::vector<std::size_t> later;
    std::vector<Bnd_Box> laterBoxes;
    for (std::size_t i : pending) {
      const Bnd_Box tb = boundsOf(bodyOf(tools[i])->shape());
      auto overlaps = [&](const Bnd_Box& b) { return !b.IsOut(tb); };
      if (std::any_of(runBoxes.begin(), runBoxes.end(), overlaps) ||
          std::any_of(laterBoxes.begin(), laterBoxes.end(), overlaps)) {
        later.push_back(i);
        laterBoxes.push_back(tb);
      } else {
        run.push_back(i);
        runBoxes.push_back(tb);
      }
    }
    cutRun();
    pending.swap(later);
  }
  return refused ? 0 : 1;
}

int CEntityFactory::isSound(const AcDbEntity* body) {
  return hasShape(body) && validBody(body) ? 1 : 0;
}

int CEntityFactory::booleanOper(int type, AcDbEntity*& a, AcDbEntity*& b, int keep, double tol) {
  if (a && a == b) return 0;
  auto consume = [&] {
    if (keep == 0) dropEntity(b);
  };
  if (type != kUnion && type != kSubtract && type != kIntersect) {
    consume();
    return 0;
  }
  if ((a && !bodyOf(a)) || (b && !bodyOf(b))) {
    consume();
    return 0;
  }
  const bool aEmpty = !hasShape(a);
  const bool bEmpty = !hasShape(b);
  if (aEmpty) {
    if (type == kUnion && !bEmpty) {
      if (a) {
        bool ok = replaceShape(a, bodyOf(b)->shape());
        consume();
        return ok ? 1 : 0;
      }
      if (keep == 0 && b->objectId().isNull()) {
        a = b;  // handed over whole
        b = nullptr;
        return 1;
      }
      a = clone(b);
      return a ? 1 : 0;
    }
    if (a) replaceShape(a, TopoDS_Shape());
    consume();
    return 1;
  }
  if (bEmpty) {
    bool ok = type == kIntersect ? replaceShape(a, TopoDS_Shape()) : true;
    consume();
    return ok ? 1 : 0;
  }
  TopoDS_Shape result;
  if (!combine(type, bodyOf(a)->shape(), {bodyOf(b)->shape()}, tol, result)) {
    consume();
    return 0;
  }
  bool ok = replaceShape(a, result);
  consume();
  return ok ? 1 : 0;
}

int CEntityFactory::booleanOperMany(int type, AcDbEntity*& a, std::vector<AcDbEntity*>& tools, int keep, double tol) {
  auto consumeAll = [&] {
    if (keep != 0) return;
    for (AcDbEntity*& t : tools)
      if (t != a) dropEntity(t);
  };
  bool usable = (type == kUnion || type == kSubtract) && (!a || bodyOf(a));
  std::vector<TopoDS_Shape> shapes;
  for (AcDbEntity* t : tools) {
    if (!t) continue;
    if (t == a || !bodyOf(t))
      usable = false;
    else if (hasShape(t))
      shapes.push_back(bodyOf(t)->shape());
  }
  if (!usable) {
    consumeAll();
    return 0;
  }
  if (shapes.empty()) {
    consumeAll();
    return 1;
  }
  TopoDS_Shape result;
  bool ok = true;
  if (!hasShape(a)) {
    if (type == kSubtract) {
      if (a) replaceShape(a, TopoDS_Shape());
      consumeAll();
      return 1;
    }
    std::vector<TopoDS_Shape> rest(shapes.begin() + 1, shapes.end());
    result = shapes.front();
    if (!rest.empty()) ok = combine(kUnion, shapes.front(), rest, tol, result);
    if (ok) {
      if (a)
        ok = replaceShape(a, result);
      else
        a = newBody(result);
    }
  } else {
    ok = combine(type, bodyOf(a)->shape(), shapes, tol, result) && replaceShape(a, result);
  }
  consumeAll();
  return ok ? 1 : 0;
}

int CEntityFactory::checkInterference(const AcDbEntity* a, const AcDbEntity* b, double tol) {
  if (!hasShape(a) || !hasShape(b) || a == b) return 0;
  return interferes(bodyOf(a)->shape(), bodyOf(b)->shape(), tol) ? 1 : 0;
}

int CEntityFactory::checkInterference_booleanOper(int type, AcDbEntity*& a, AcDbEntity*& b, int keep, double tol) {
  // A subtraction tests and cuts from one intersection of the two; where the
  // modeller fails there, the test and the boolean are made apart as before.
  if (type == kSubtract && a != b && hasShape(a) && hasShape(b) &&
      !(dimension(bodyOf(a)->shape()) == 3 && dimension(bodyOf(b)->shape()) < 3)) {
    TopoDS_Shape out;
    const int r = interfereAndCut(bodyOf(a)->shape(), bodyOf(b)->shape(), tol, out);
    if (r == 0) return 0;
    if (r == 1 && replaceShape(a, out)) {
      if (keep == 0) dropEntity(b);
      return 1;
    }
  }
  if (!checkInterference(a, b, tol)) return 0;
  return booleanOper(type, a, b, keep, tol);
}
