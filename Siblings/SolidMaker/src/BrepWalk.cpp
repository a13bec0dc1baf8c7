/*
 * Turns a body's shape into plain lumps, shells, faces, loops and coedges that hold points, flags
 * and normals instead of kernel handles. Walk goes down the shape through readShell, readFace and
 * readLoop, each returning its part by value. Each solid becomes a lump of its own; shells and
 * faces outside the solids are gathered in one last lump. Walk answers 0 with no lumps when there
 * is no shape or the kernel throws.
 */
#include "SolidMaker/BrepWalk.h"

#include "ShapeKit.h"

using namespace smk;

namespace {

// The loop's coedges in connection order, seams and collapsed edges left
// out.
CBrepLoop readLoop(const TopoDS_Wire& wire, const TopoDS_Face& face, bool outer) {
  CBrepLoop loop;
  loop.outer = outer;
  for (BRepTools_WireExplorer ex(wire, face); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = ex.Current();
    if (BRep_Tool::Degenerated(e) || BRep_Tool::IsClosed(e, face)) continue;
    TopoDS_Vertex v0, v1;
    // The last argument applies the edge's orientation, so v0 is where the loop enters the edge,
    // even on a reversed one.
    TopExp::Vertices(e, v0, v1, Standard_True);
    if (v0.IsNull() || v1.IsNull()) continue;
    CBrepCoedge c;
    c.start = toPoint(BRep_Tool::Pnt(v0));
    c.end = toPoint(BRep_Tool::Pnt(v1));
    double first, last;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(e, first, last);
    c.straight = !curve.IsNull() && BRepAdaptor_Curve(e).GetType() == GeomAbs_Line;
    loop.coedges.push_back(c);
  }
  return loop;
}

CBrepFace readFace(const TopoDS_Face& face) {
  CBrepFace f;
  BRepAdaptor_Surface surf(face, Standard_False);
  if (surf.GetType() == GeomAbs_Plane) {
    f.planar = true;
    gp_Dir n = surf.Plane().Axis().Direction();
    // The plane's axis ignores how the face uses it; a reversed face needs the flip for its normal
    // to follow the face's own side.
    if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
    f.normal = AcGeVector3d(n.X(), n.Y(), n.Z());
  }
  TopoDS_Wire outer = BRepTools::OuterWire(face);
  if (!outer.IsNull()) {
    CBrepLoop l = readLoop(outer, face, true);
    // A loop may end up with no coedges, as when a face is bounded by seams and collapsed edges
    // alone; it is then dropped.
    if (!l.coedges.empty()) f.loops.push_back(l);
  }
  for (TopoDS_Iterator it(face); it.More(); it.Next()) {
    if (it.Value().ShapeType() != TopAbs_WIRE || it.Value().IsSame(outer)) continue;
    CBrepLoop l = readLoop(TopoDS::Wire(it.Value()), face, false);
    if (!l.coedges.empty()) f.loops.push_back(l);
  }
  return f;
}

CBrepShell readShell(const TopoDS_Shape& shell) {
  CBrepShell s;
  for (TopExp_Explorer ex(shell, TopAbs_FACE); ex.More(); ex.Next())
    s.faces.push_back(readFace(TopoDS::Face(ex.Current())));
  return s;
}

}  // namespace

AcGePoint3dArray CBrepLoop::vertices() const {
  // Only start points are taken, since each coedge ends where the next begins: a square gives 4
  // points, the first not repeated.
  AcGePoint3dArray pts;
  pts.reserve(coedges.size());
  for (const CBrepCoedge& c : coedges) pts.push_back(c.start);
  return pts;
}

int CBrepWalk::Walk(const AcDbEntity* body, std::vector<CBrepLump>& lumps) {
  lumps.clear();
  if (!hasShape(body)) return 0;
  const TopoDS_Shape& s = bodyOf(body)->shape();
  try {
    TopTools_IndexedMapOfShape inSolids, inShells;
    for (TopExp_Explorer ex(s, TopAbs_SOLID); ex.More(); ex.Next()) {
      CBrepLump lump;
      for (TopExp_Explorer sh(ex.Current(), TopAbs_SHELL); sh.More(); sh.Next())
        lump.shells.push_back(readShell(sh.Current()));
      TopExp::MapShapes(ex.Current(), TopAbs_FACE, inSolids);
      lumps.push_back(lump);
    }
    // Faces outside every solid: their shells, then the loose faces.
    CBrepLump sheet;
    for (TopExp_Explorer sh(s, TopAbs_SHELL, TopAbs_SOLID); sh.More(); sh.Next()) {
      sheet.shells.push_back(readShell(sh.Current()));
      TopExp::MapShapes(sh.Current(), TopAbs_FACE, inShells);
    }
    CBrepShell loose;
    for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) {
      // The maps compare faces without regard to orientation, so a face already read in a solid or
      // free shell is not listed again as loose.
      if (inSolids.Contains(ex.Current()) || inShells.Contains(ex.Current())) continue;
      loose.faces.push_back(readFace(TopoDS::Face(ex.Current())));
    }
    if (!loose.faces.empty()) sheet.shells.push_back(loose);
    if (!sheet.shells.empty()) lumps.push_back(sheet);
  } catch (const Standard_Failure&) {
    // Lumps read before the failure are thrown away, so a caller gets the whole body or nothing.
    lumps.clear();
    return 0;
  }
  return 1;
}
