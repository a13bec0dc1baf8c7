#include "ShapeKit.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AssembledCut.h"
#include "Host/KernelProgress.h"
#include "SolidMaker/Custom3dEnt.h"

namespace smk {

namespace {

// Relative accuracy of the adaptive integration used for faces that are
// not planes, cylinders, cones, spheres or tori.
constexpr double kFreeFormEps = 1e-7;
// The modeller's own precision.
constexpr double kExactTolerance = 1e-7;

bool analyticFaces(const TopoDS_Shape& s) {
  for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) {
    BRepAdaptor_Surface surf(TopoDS::Face(ex.Current()), Standard_False);
    switch (surf.GetType()) {
      case GeomAbs_Plane:
      case GeomAbs_Cylinder:
      case GeomAbs_Cone:
      case GeomAbs_Sphere:
      case GeomAbs_Torus:
        break;
      default:
        return false;
    }
  }
  return true;
}

// A solid's volume and its first moment (the volume times the centre of mass).
struct VolumeProps {
  double volume = 0;
  gp_XYZ moment{0, 0, 0};
};

// The ends of a straight edge of a face, in the face's sense, when they are
// its vertices' points within the modeller's own precision: a polygon of
// such edges closes as its face does. False for any other edge (a fuzzy cut
// may leave a vertex up to its fuzzy value off an end).
bool straightEdge(const TopoDS_Edge& edge, gp_XYZ& p, gp_XYZ& q) {
  const TopAbs_Orientation o = edge.Orientation();
  if (BRep_Tool::Degenerated(edge) || (o != TopAbs_FORWARD && o != TopAbs_REVERSED)) return false;
  TopoDS_Vertex first, last;
  TopExp::Vertices(edge, first, last);
  if (first.IsNull() || last.IsNull()) return false;
  const BRepAdaptor_Curve curve(edge);
  if (curve.GetType() != GeomAbs_Line) return false;
  p = curve.Value(curve.FirstParameter()).XYZ();
  q = curve.Value(curve.LastParameter()).XYZ();
  if ((p - BRep_Tool::Pnt(first).XYZ()).Modulus() > kExactTolerance ||
      (q - BRep_Tool::Pnt(last).XYZ()).Modulus() > kExactTolerance)
    return false;
  if (o == TopAbs_REVERSED) std::swap(p, q);
  return true;
}

}  // namespace

bool eachSide(const TopoDS_Face& face, const SideFn& side) {
  if (BRepAdaptor_Surface(face, Standard_False).GetType() != GeomAbs_Plane) return false;
  for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    gp_XYZ p, q;
    if (!straightEdge(edge, p, q)) return false;
    side(p, q, edge);
  }
  return true;
}

namespace {

// The volume of a solid bounded by plane faces with straight edges, from
// their corners: the signed tetrahedra from a corner of the solid to the fan
// of each face, exact as the integration is and many times quicker. False
// for a solid with any other face.
bool polyhedronVolume(const TopoDS_Shape& solid, VolumeProps& out) {
  VolumeProps v;
  gp_XYZ origin;
  bool first = true;
  for (TopExp_Explorer f(solid, TopAbs_FACE); f.More(); f.Next()) {
    gp_XYZ corner;
    bool firstOfFace = true;
    const bool straight = eachSide(TopoDS::Face(f.Current()), [&](gp_XYZ p, gp_XYZ q, const TopoDS_Edge&) {
      if (first) origin = p;
      first = false;
      p -= origin;
      q -= origin;
      if (firstOfFace) corner = p;
      firstOfFace = false;
      const double six = corner.Dot(p.Crossed(q));
      v.volume += six / 6;
      v.moment += (corner + p + q) * (six / 24);
    });
    if (!straight) return false;
  }
  if (first) return false;
  v.moment += origin * v.volume;
  out = v;
  return true;
}

// The volume integral of a solid: at the default precision when its faces
// are all analytic, else adaptive.
VolumeProps solidVolume(const TopoDS_Shape& solid) {
  thread_local ShapeMemo<VolumeProps> kept;
  if (const VolumeProps* k = kept.find(solid)) return *k;
  GProp_GProps g;
  if (analyticFaces(solid))
    BRepGProp::VolumeProperties(solid, g);
  else
    BRepGProp::VolumeProperties(solid, g, kFreeFormEps);
  VolumeProps v;
  v.volume = g.Mass();
  v.moment = g.CentreOfMass().XYZ() * g.Mass();
  kept.keep(solid, v);
  return v;
}

// The volume a measure gives: exact for a polyhedron, else the integral. The
// builders' checks keep the integral, which also gives a face crossing
// itself (a bow tie) a volume.
VolumeProps measuredVolume(const TopoDS_Shape& solid) {
  VolumeProps v;
  return polyhedronVolume(solid, v) ? v : solidVolume(solid);
}

void surfaceProps(const TopoDS_Shape& s, GProp_GProps& props) {
  if (analyticFaces(s))
    BRepGProp::SurfaceProperties(s, props);
  else
    BRepGProp::SurfaceProperties(s, props, kFreeFormEps);
}

// The area of a plane face bounded by straight edges, from its corners: the
// area of their polygon on the plane, exact as the integration is and many
// times quicker. False for any other face.
bool polygonArea(const TopoDS_Face& face, double& area) {
  gp_XYZ twice(0, 0, 0), origin;
  bool first = true;
  const bool straight = eachSide(face, [&](const gp_XYZ& p, const gp_XYZ& q, const TopoDS_Edge&) {
    if (first) origin = p;
    first = false;
    twice += (p - origin).Crossed(q - origin);
  });
  if (!straight) return false;
  const gp_Dir normal = BRepAdaptor_Surface(face, Standard_False).Plane().Axis().Direction();
  area = std::fabs(twice.Dot(normal.XYZ())) / 2;
  return true;
}

}  // namespace

double facesArea(const TopoDS_Shape& s) {
  double area = 0;
  TopoDS_Compound rest;
  BRep_Builder b;
  b.MakeCompound(rest);
  bool curved = false;
  for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
    double a = 0;
    if (polygonArea(TopoDS::Face(f.Current()), a)) {
      area += a;
    } else {
      b.Add(rest, f.Current());
      curved = true;
    }
  }
  if (curved) {
    // The faces that are no polygons, at the precision they call for (the
    // polygons are plane faces, which call for none).
    GProp_GProps props;
    if (analyticFaces(rest))
      BRepGProp::SurfaceProperties(rest, props);
    else
      BRepGProp::SurfaceProperties(rest, props, kFreeFormEps);
    area += props.Mass();
  }
  return area;
}

double enclosedVolume(const TopoDS_Shape& faces) { return measuredVolume(faces).volume; }

namespace {

TopoDS_Shape unwrap(TopoDS_Shape s) {
  while (!s.IsNull() && s.ShapeType() == TopAbs_COMPOUND) {
    TopoDS_Iterator it(s);
    if (!it.More()) return TopoDS_Shape();
    TopoDS_Shape first = it.Value();
    it.Next();
    if (it.More()) break;
    s = first;
  }
  return s;
}

}  // namespace

AcDb3dSolid* bodyOf(AcDbEntity* e) { return e ? AcDb3dSolid::cast(e) : nullptr; }
const AcDb3dSolid* bodyOf(const AcDbEntity* e) { return e ? AcDb3dSolid::cast(e) : nullptr; }

bool hasShape(const AcDbEntity* e) {
  const AcDb3dSolid* b = bodyOf(e);
  return b && dimension(b->shape()) > 0;
}

bool hasKind(const TopoDS_Shape& s, TopAbs_ShapeEnum kind) { return !s.IsNull() && TopExp_Explorer(s, kind).More(); }

int dimension(const TopoDS_Shape& s) {
  if (hasKind(s, TopAbs_SOLID)) return 3;
  if (hasKind(s, TopAbs_FACE)) return 2;
  return 0;
}

namespace {

// The measures of a shape, the centroid with them.
Measures measureOf(const TopoDS_Shape& s) {
  Measures m;
  TopTools_IndexedMapOfShape solidFaces;
  GProp_GProps faceMass;
  VolumeProps solidMass;
  bool anySolid = false;
  for (TopExp_Explorer ex(s, TopAbs_SOLID); ex.More(); ex.Next()) {
    const TopoDS_Shape& solid = ex.Current();
    const VolumeProps v = measuredVolume(solid);
    m.volume += v.volume;
    m.area += facesArea(solid);
    solidMass.volume += v.volume;
    solidMass.moment += v.moment;
    anySolid = true;
    TopExp::MapShapes(solid, TopAbs_FACE, solidFaces);
  }
  for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) {
    if (solidFaces.Contains(ex.Current())) continue;
    GProp_GProps a;
    surfaceProps(ex.Current(), a);
    m.area += 2 * a.Mass();
    if (!anySolid) faceMass.Add(a);
  }
  if (anySolid ? solidMass.volume != 0 : faceMass.Mass() != 0) {
    m.hasCentroid = true;
    m.centroid = anySolid ? gp_Pnt(solidMass.moment / solidMass.volume) : faceMass.CentreOfMass();
  }
  return m;
}

}  // namespace

Measures measure(const TopoDS_Shape& s, bool wantCentroid) {
  if (s.IsNull()) return Measures();
  thread_local ShapeMemo<Measures> kept;
  Measures m;
  if (const Measures* k = kept.find(s)) {
    m = *k;
  } else {
    m = measureOf(s);
    kept.keep(s, m);
  }
  if (!wantCentroid) {
    m.hasCentroid = false;
    m.centroid = gp_Pnt();
  }
  return m;
}

double volumeOf(const TopoDS_Shape& s, bool byCorners) {
  double volume = 0;
  for (TopExp_Explorer ex(s, TopAbs_SOLID); ex.More(); ex.Next())
    volume += (byCorners ? measuredVolume(ex.Current()) : solidVolume(ex.Current())).volume;
  return volume;
}

void sheetMeasure(const TopoDS_Shape& s, double& area, double& boundaryLength) {
  area = 0;
  boundaryLength = 0;
  for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) {
    GProp_GProps a, l;
    surfaceProps(ex.Current(), a);
    BRepGProp::LinearProperties(ex.Current(), l);
    area += a.Mass();
    boundaryLength += l.Mass();
  }
}

namespace {

// Whether merging faces and edges on one surface or curve may find anything
// to merge. It merges only faces that share an edge and lie on one surface,
// and edges that share a vertex and run on one curve, at its own precision
// (far below the angle allowed here), and gives back the shape itself where
// it merges nothing. So a shape of planes and straight edges in which no two
// faces sharing an edge lie on parallel planes and no two edges sharing a
// vertex run parallel needs no merging; any other shape may.
bool mayUnify(const TopoDS_Shape& s) {
  constexpr double kParallel = 1e-6;  // radians
  try {
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(s, TopAbs_FACE, faces);
    std::vector<gp_Dir> normals;
    for (int i = 1; i <= faces.Extent(); ++i) {
      const TopoDS_Face& face = TopoDS::Face(faces(i));
      BRepAdaptor_Surface surface(face, Standard_False);
      if (surface.GetType() != GeomAbs_Plane) return true;
      normals.push_back(surface.Plane().Axis().Direction());
      // An edge a face holds twice or inside it (a seam, an internal edge).
      TopTools_MapOfShape edges;
      for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
        if (e.Current().Orientation() == TopAbs_INTERNAL || e.Current().Orientation() == TopAbs_EXTERNAL ||
            !edges.Add(e.Current()))
          return true;
    }
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndAncestors(s, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    std::vector<gp_Dir> directions;
    for (int i = 1; i <= edgeFaces.Extent(); ++i) {
      const TopoDS_Edge& edge = TopoDS::Edge(edgeFaces.FindKey(i));
      if (BRep_Tool::Degenerated(edge)) return true;
      BRepAdaptor_Curve curve(edge);
      if (curve.GetType() != GeomAbs_Line) return true;
      directions.push_back(curve.Line().Direction());
      const TopTools_ListOfShape& around = edgeFaces(i);
      for (auto f = around.cbegin(); f != around.cend(); ++f)
        for (auto g = std::next(f); g != around.cend(); ++g)
          if (!f->IsSame(*g) &&
              normals[faces.FindIndex(*f) - 1].IsParallel(normals[faces.FindIndex(*g) - 1], kParallel))
            return true;
    }
    TopTools_IndexedDataMapOfShapeListOfShape vertexEdges;
    TopExp::MapShapesAndAncestors(s, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
    for (int i = 1; i <= vertexEdges.Extent(); ++i) {
      const TopTools_ListOfShape& around = vertexEdges(i);
      for (auto e = around.cbegin(); e != around.cend(); ++e)
        for (auto d = std::next(e); d != around.cend(); ++d) {
          const int ie = edgeFaces.FindIndex(*e), id = edgeFaces.FindIndex(*d);
          if (ie == 0 || id == 0) return true;  // an edge outside every face
          if (!e->IsSame(*d) && directions[ie - 1].IsParallel(directions[id - 1], kParallel)) return true;
        }
    }
    return false;
  } catch (const Standard_Failure&) {
    return true;
  }
}

}  // namespace

TopoDS_Shape tidy(const TopoDS_Shape& s, bool unify) {
  if (s.IsNull()) return s;
  TopoDS_Shape out = s;
  if (unify && mayUnify(s)) {
    try {
      ShapeUpgrade_UnifySameDomain u(s, Standard_True, Standard_True, Standard_False);
      u.Build();
      if (!u.Shape().IsNull()) out = u.Shape();
    } catch (const Standard_Failure&) {
      out = s;
    }
  }
  return unwrap(out);
}

void keepPlaneCurves(const TopoDS_Shape& s) {
  for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
    const TopoDS_Face& face = TopoDS::Face(f.Current());
    TopLoc_Location at;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, at);
    if (surface.IsNull() || surface->DynamicType() != STANDARD_TYPE(Geom_Plane)) continue;
    TopTools_ListOfShape edges;
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) edges.Append(e.Current());
    BRepLib::BuildPCurveForEdgesOnPlane(edges, face);
  }
}

namespace {

struct PlaneFace {
  TopoDS_Face face;
  gp_Pln plane;
};

std::vector<PlaneFace> planeFaces(const TopoDS_Shape& s) {
  std::vector<PlaneFace> out;
  for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
    const TopoDS_Face& face = TopoDS::Face(f.Current());
    const BRepAdaptor_Surface surface(face, Standard_False);
    if (surface.GetType() == GeomAbs_Plane) out.push_back({face, surface.Plane()});
  }
  return out;
}

// A shape's straight edges (by their index in its map of edges, with their
// ends and tolerance) and plane faces.
struct Sides {
  struct Line {
    int index;
    gp_Pnt p, q;
    double tol;
  };
  TopTools_IndexedMapOfShape edges;
  std::vector<Line> lines;
  std::vector<PlaneFace> planes;
};

Sides sidesOf(const TopoDS_Shape& s) {
  Sides out;
  TopExp::MapShapes(s, TopAbs_EDGE, out.edges);
  for (int i = 1; i <= out.edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(out.edges(i));
    if (BRep_Tool::Degenerated(edge)) continue;
    TopoDS_Vertex first, last;
    TopExp::Vertices(edge, first, last);
    if (first.IsNull() || last.IsNull() || BRepAdaptor_Curve(edge).GetType() != GeomAbs_Line) continue;
    out.lines.push_back({i, BRep_Tool::Pnt(first), BRep_Tool::Pnt(last), BRep_Tool::Tolerance(edge)});
  }
  out.planes = planeFaces(s);
  return out;
}

// Each straight edge of `from` lying within `tol` on a plane face of `on`:
// the edge's index and the face's.
std::vector<std::pair<int, std::size_t>> lying(const Sides& from, const Sides& on, double tol) {
  std::vector<std::pair<int, std::size_t>> out;
  for (const Sides::Line& l : from.lines)
    for (std::size_t j = 0; j < on.planes.size(); ++j) {
      const gp_Pln& plane = on.planes[j].plane;
      if (plane.Distance(l.p) <= tol + l.tol && plane.Distance(l.q) <= tol + l.tol) out.emplace_back(l.index, j);
    }
  return out;
}

// Stores on the copy's edges those curves: the copy's map of edges is in
// the order of the shape's own (the copy has its structure), and a face of
// `on` and the copy of that face share the surface and its place.
void storeCurves(const TopoDS_Shape& copy, const std::vector<std::pair<int, std::size_t>>& pairs, const Sides& on) {
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(copy, TopAbs_EDGE, edges);
  for (const auto& [edge, face] : pairs) BRepLib::BuildPCurveForEdgeOnPlane(TopoDS::Edge(edges(edge)), on.planes[face].face);
}

// A copy of the shape's topology, each sub-shape once as the shape shares
// it; the geometry (points, curves, surfaces) is shared.
TopoDS_Shape copyOf(const TopoDS_Shape& s, std::unordered_map<const TopoDS_TShape*, TopoDS_Shape>& done) {
  const auto kept = done.find(s.TShape().get());
  TopoDS_Shape c;
  if (kept != done.end()) {
    c = kept->second;
  } else {
    c = s.EmptyCopied();
    c.Location(TopLoc_Location());
    c.Orientation(TopAbs_FORWARD);
    BRep_Builder b;
    for (TopoDS_Iterator it(s, Standard_False, Standard_False); it.More(); it.Next()) b.Add(c, copyOf(it.Value(), done));
    c.Closed(s.Closed());
    c.Orientable(s.Orientable());
    c.Infinite(s.Infinite());
    c.Convex(s.Convex());
    done.emplace(s.TShape().get(), c);
  }
  return c.Located(s.Location()).Oriented(s.Orientation());
}

TopoDS_Shape topologyCopy(const TopoDS_Shape& s) {
  std::unordered_map<const TopoDS_TShape*, TopoDS_Shape> done;
  return copyOf(s, done);
}

}  // namespace

void copiesWithCrossCurves(const TopoDS_Shape& a, const std::vector<TopoDS_Shape>& tools, double tol,
                           TopoDS_Shape& aCopy, std::vector<TopoDS_Shape>& toolCopies) {
  const Sides aSides = sidesOf(a);
  std::vector<std::pair<int, std::size_t>> aPairs;  // a's edges on the tools' planes, the faces in `onTools`
  Sides onTools;
  toolCopies.clear();
  for (const TopoDS_Shape& t : tools) {
    const Sides tSides = sidesOf(t);
    // A tool none of whose edges lies on a's planes goes in as it is.
    const auto tPairs = lying(tSides, aSides, tol);
    if (tPairs.empty()) {
      toolCopies.push_back(t);
    } else {
      toolCopies.push_back(topologyCopy(t));
      storeCurves(toolCopies.back(), tPairs, aSides);
    }
    for (auto [edge, face] : lying(aSides, tSides, tol)) aPairs.emplace_back(edge, onTools.planes.size() + face);
    onTools.planes.insert(onTools.planes.end(), tSides.planes.begin(), tSides.planes.end());
  }
  if (aPairs.empty()) {
    aCopy = a;
    return;
  }
  aCopy = topologyCopy(a);
  storeCurves(aCopy, aPairs, onTools);
}

TopoDS_Shape orientSolids(const TopoDS_Shape& s, bool byCorners) {
  if (s.IsNull()) return s;
  auto fixed = [byCorners](const TopoDS_Shape& solid) {
    // The sign of the integral at the default precision, which the measures
    // make too for a solid of analytic faces.
    double volume = 0;
    if (byCorners) {
      volume = measuredVolume(solid).volume;
    } else if (analyticFaces(solid)) {
      volume = solidVolume(solid).volume;
    } else {
      GProp_GProps v;
      BRepGProp::VolumeProperties(solid, v);
      volume = v.Mass();
    }
    return volume < 0 ? solid.Reversed() : solid;
  };
  if (s.ShapeType() == TopAbs_SOLID) return fixed(s);
  if (s.ShapeType() != TopAbs_COMPOUND && s.ShapeType() != TopAbs_COMPSOLID) return s;
  BRep_Builder b;
  TopoDS_Compound c;
  b.MakeCompound(c);
  for (TopoDS_Iterator it(s); it.More(); it.Next())
    b.Add(c, it.Value().ShapeType() == TopAbs_SOLID ? fixed(it.Value()) : it.Value());
  return c;
}

TopoDS_Shape compoundOf(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  if (a.IsNull()) return b;
  if (b.IsNull()) return a;
  BRep_Builder bld;
  TopoDS_Compound c;
  bld.MakeCompound(c);
  bld.Add(c, a);
  bld.Add(c, b);
  return c;
}

namespace {

bool checkShape(const TopoDS_Shape& s) {
  try {
    return BRepCheck_Analyzer(s, Standard_False).IsValid();
  } catch (const Standard_Failure&) {
    return false;
  }
}

// The shapes marked sound as built, the newest kMarked of them: most are
// pieces a rule measures and drops, and a neighbour's solid is asked for
// soon after its view builds it, so a short ring holds what is asked for
// without keeping many dropped shapes alive.
struct MarkedShapes {
  static constexpr std::size_t kMarked = 256;
  std::unordered_map<const TopoDS_TShape*, Handle(TopoDS_TShape)> byShape;
  std::deque<const TopoDS_TShape*> order;
};
MarkedShapes& markedShapes() {
  thread_local MarkedShapes marked;
  return marked;
}

}  // namespace

bool validShape(const TopoDS_Shape& s) {
  const Handle(TopoDS_TShape)& t = s.TShape();
  if (t.IsNull()) return checkShape(s);
  if (markedShapes().byShape.count(t.get())) return true;
  // The answers by shape, kept per thread and forgotten past a bound; the
  // kept handle holds the shape, so its address cannot come back for another.
  constexpr std::size_t kKept = 4096;
  thread_local std::unordered_map<const TopoDS_TShape*, std::pair<Handle(TopoDS_TShape), bool>> known;
  if (auto it = known.find(t.get()); it != known.end()) return it->second.second;
  if (known.size() >= kKept) known.clear();
  const bool ok = checkShape(s.Located(TopLoc_Location()));
  known.emplace(t.get(), std::make_pair(t, ok));
  return ok;
}

void markValid(AcDbEntity* body) {
  if (auto* own = CCustom3dEnt::cast(body)) own->markSound();
  const AcDb3dSolid* solid = bodyOf(body);
  if (!solid) return;
  const Handle(TopoDS_TShape)& t = solid->shape().TShape();
  MarkedShapes& marked = markedShapes();
  if (t.IsNull() || !marked.byShape.emplace(t.get(), t).second) return;
  marked.order.push_back(t.get());
  if (marked.order.size() > MarkedShapes::kMarked) {
    marked.byShape.erase(marked.order.front());
    marked.order.pop_front();
  }
}

bool validBody(const AcDbEntity* body) {
  if (const auto* own = CCustom3dEnt::cast(body); own && own->soundAsBuilt()) return true;
  const AcDb3dSolid* solid = bodyOf(body);
  return solid && validShape(solid->shape());
}

AcDbEntity* newBody(const TopoDS_Shape& s) {
  if (dimension(s) == 0) return nullptr;
  return new CCustom3dEnt(s);
}

void dropEntity(AcDbEntity*& e) {
  if (!e) return;
  if (!e->objectId().isNull()) return;  // the drawing's, not ours to delete
  delete e;
  e = nullptr;
}

bool replaceShape(AcDbEntity*& e, const TopoDS_Shape& s) {
  AcDb3dSolid* b = bodyOf(e);
  if (!b) return false;
  if (dimension(s) == 0) {
    if (e->objectId().isNull()) {
      delete e;
      e = nullptr;
      return true;
    }
    return b->setNull() == Acad::eOk;
  }
  return b->setShape(s) == Acad::eOk;
}

bool runBoolean(int type, const TopoDS_Shape& object, const TopTools_ListOfShape& tools, double fuzzy,
                TopoDS_Shape& out) {
  std::unique_ptr<BRepAlgoAPI_BooleanOperation> op;
  switch (type) {
    case 0:
      op = std::make_unique<BRepAlgoAPI_Fuse>();
      break;
    case 1:
      op = std::make_unique<AssembledCut>();
      break;
    default:
      op = std::make_unique<BRepAlgoAPI_Common>();
      break;
  }
  TopoDS_Shape a;
  std::vector<TopoDS_Shape> copies;
  if (!buildBoolean(*op, object, std::vector<TopoDS_Shape>(tools.begin(), tools.end()), fuzzy, a, copies))
    return false;
  out = op->Shape();
  return true;
}

bool buildBoolean(BRepAlgoAPI_BooleanOperation& op, const TopoDS_Shape& object, const std::vector<TopoDS_Shape>& tools,
                  double fuzzy, TopoDS_Shape& objectCopy, std::vector<TopoDS_Shape>& toolCopies) {
  try {
    copiesWithCrossCurves(object, tools, std::max(fuzzy, kMinFuzzy), objectCopy, toolCopies);
    TopTools_ListOfShape objects, list;
    objects.Append(objectCopy);
    for (const TopoDS_Shape& t : toolCopies) list.Append(t);
    op.SetArguments(objects);
    op.SetTools(list);
    op.SetFuzzyValue(std::max(fuzzy, kMinFuzzy));
    op.SetNonDestructive(Standard_True);  // clones share their shapes
    op.SetUseOBB(Standard_True);
    op.SetRunParallel(Standard_False);
    kernelbreak::Progress progress;
    op.Build(progress.Range());
    return op.IsDone() && !op.HasErrors();
  } catch (const Standard_Failure&) {
    return false;
  }
}

Bnd_Box boundsOf(const TopoDS_Shape& s) {
  Bnd_Box box;
  if (s.IsNull()) return box;
  thread_local ShapeMemo<Bnd_Box> kept;
  if (const Bnd_Box* k = kept.find(s)) return *k;
  BRepBndLib::Add(s, box, Standard_False);
  kept.keep(s, box);
  return box;
}

}  // namespace smk
