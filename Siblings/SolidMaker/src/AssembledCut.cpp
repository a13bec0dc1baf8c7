#include "AssembledCut.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepTools_History.hxx>
#include <Message_ProgressScope.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <TopTools_ShapeMapHasher.hxx>

namespace smk {

namespace {

// The one solid of a shape (the shape, or the only member of compounds of
// one), bounded by one shell.
bool oneSolid(const TopoDS_Shape& s, TopoDS_Solid& solid, TopoDS_Shell& shell) {
  TopoDS_Shape x = s;
  while (!x.IsNull() && x.ShapeType() == TopAbs_COMPOUND) {
    TopoDS_Iterator it(x);
    if (!it.More()) return false;
    const TopoDS_Shape first = it.Value();
    it.Next();
    if (it.More()) return false;
    x = first;
  }
  if (x.IsNull() || x.ShapeType() != TopAbs_SOLID) return false;
  TopoDS_Iterator it(x);
  if (!it.More() || it.Value().ShapeType() != TopAbs_SHELL) return false;
  const TopoDS_Shape first = it.Value();
  it.Next();
  if (it.More()) return false;
  if (first.Orientation() != TopAbs_FORWARD && first.Orientation() != TopAbs_REVERSED) return false;
  solid = TopoDS::Solid(x);
  shell = TopoDS::Shell(first);
  return true;
}

bool hasFaceOfManyEdges(const TopoDS_Shape& s) {
  for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
    int n = 0;
    for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next())
      if (++n > kAssembleFaceEdges) return true;
  }
  return false;
}

Bnd_Box boxOf(const TopoDS_Shape& s, double gap) {
  Bnd_Box box;
  BRepBndLib::Add(s, box, Standard_False);
  if (!box.IsVoid()) box.Enlarge(gap);
  return box;
}

// A point inside a piece of a face: every point of the piece lies on the
// same side of each operand, as the splitting left it. The kernel's search
// across the face costs the square of its edges; a face of many edges takes
// a point a little inside from the middle of one of its edges, kept when the
// face's classifier finds it inside, well clear of the edge (by ten times
// the tolerance, or a thousandth of the edge's length when that is more).
bool pointIn(const TopoDS_Shape& piece, double tol, const Handle(IntTools_Context)& context, gp_Pnt& p) {
  const TopoDS_Face& face = TopoDS::Face(piece);
  gp_Pnt2d uv;
  int edges = 0;
  for (TopExp_Explorer e(face, TopAbs_EDGE); e.More() && edges <= kAssembleFaceEdges; e.Next()) ++edges;
  if (edges <= kAssembleFaceEdges) return BOPTools_AlgoTools3D::PointInFace(face, p, uv, context) == 0;
  int tried = 0;
  for (TopExp_Explorer e(face, TopAbs_EDGE); e.More() && tried < 16; e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    if (BRep_Tool::Degenerated(edge) || BRep_Tool::IsClosed(edge, face)) continue;
    ++tried;
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull()) continue;
    const double length = curve->Value(first).Distance(curve->Value(last));
    const double step = std::max(10 * tol, 1e-3 * length);
    if (BOPTools_AlgoTools3D::PointNearEdge(edge, face, (first + last) / 2, step, uv, p) != 0) continue;
    if (context->IsPointInFace(face, uv)) return true;
  }
  return false;
}

// Where a point lies against a solid: IN, OUT, or UNKNOWN on its boundary.
TopAbs_State stateOf(const gp_Pnt& p, const TopoDS_Solid& solid, double tol, const Handle(IntTools_Context)& context) {
  const TopAbs_State state = BOPTools_AlgoTools::ComputeState(p, solid, tol, context);
  return state == TopAbs_IN || state == TopAbs_OUT ? state : TopAbs_UNKNOWN;
}

using ShapeIndex = NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher>;

// The faces, each oriented out of the solid they bound, as one closed
// shell: every edge but a degenerate one is used twice, once in each sense,
// and the faces hang together through their edges. False otherwise.
bool oneClosedShell(const std::vector<TopoDS_Shape>& faces) {
  std::vector<int> root(faces.size());
  std::iota(root.begin(), root.end(), 0);
  auto find = [&](int k) {
    while (root[k] != k) k = root[k] = root[root[k]];
    return k;
  };
  struct Use {
    int face = 0;
    int forward = 0;
    int reversed = 0;
  };
  std::vector<Use> uses;
  ShapeIndex edges;
  for (int k = 0; k < static_cast<int>(faces.size()); ++k)
    for (TopExp_Explorer x(faces[k], TopAbs_EDGE); x.More(); x.Next()) {
      const TopoDS_Edge& e = TopoDS::Edge(x.Current());
      if (BRep_Tool::Degenerated(e)) continue;
      const TopAbs_Orientation o = e.Orientation();
      if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) return false;
      int* at = edges.ChangeSeek(e);
      if (!at) {
        edges.Bind(e, static_cast<int>(uses.size()));
        uses.push_back({k, 0, 0});
        at = edges.ChangeSeek(e);
      }
      Use& u = uses[*at];
      (o == TopAbs_FORWARD ? u.forward : u.reversed) += 1;
      root[find(k)] = find(u.face);
    }
  for (const Use& u : uses)
    if (u.forward != 1 || u.reversed != 1) return false;
  for (int k = 0; k < static_cast<int>(faces.size()); ++k)
    if (find(k) != find(0)) return false;
  return !faces.empty();
}

}  // namespace

void AssembledCut::Build(const Message_ProgressRange& range) {
  assembled_ = false;
  Message_ProgressScope scope(range, "Cut", 2);
  try {
    if (assemble(scope.Next())) {
      assembled_ = true;
      return;
    }
  } catch (const Standard_Failure&) {
  }
  BRepAlgoAPI_Cut::Build(scope.Next());
}

bool AssembledCut::assemble(const Message_ProgressRange& range) {
  NotDone();
  Clear();
  if (myArguments.Extent() != 1 || myTools.IsEmpty()) return false;
  TopoDS_Solid a;
  TopoDS_Shell aShell;
  if (!oneSolid(myArguments.First(), a, aShell) || !hasFaceOfManyEdges(a)) return false;
  const double tol = std::max(myFuzzyValue, Precision::Confusion());
  std::vector<TopoDS_Solid> tools;
  std::vector<Bnd_Box> boxes;
  TopTools_ListOfShape shells;
  shells.Append(aShell);
  for (const TopoDS_Shape& t : myTools) {
    TopoDS_Solid solid;
    TopoDS_Shell shell;
    if (!oneSolid(t, solid, shell)) return false;
    const Bnd_Box box = boxOf(solid, 2 * tol);
    if (box.IsVoid()) return false;
    // Tools that may touch each other would split each other's faces.
    for (const Bnd_Box& other : boxes)
      if (!other.IsOut(box)) return false;
    tools.push_back(solid);
    boxes.push_back(box);
    shells.Append(shell);
  }

  // The intersection and the splitting of faces, as the kernel's cut makes
  // them, of the shells alone: the solids' shells are then built here.
  Message_ProgressScope scope(range, "Cut", 2);
  myDSFiller = new BOPAlgo_PaveFiller(myAllocator);
  myDSFiller->SetArguments(shells);
  myDSFiller->SetRunParallel(myRunParallel);
  myDSFiller->SetFuzzyValue(myFuzzyValue);
  myDSFiller->SetNonDestructive(myNonDestructive);
  myDSFiller->SetGlue(myGlue);
  myDSFiller->SetUseOBB(myUseOBB);
  myDSFiller->Perform(scope.Next());
  if (myDSFiller->HasErrors()) return false;
  myBuilder = new BOPAlgo_Builder(myAllocator);
  myBuilder->SetArguments(shells);
  myBuilder->SetRunParallel(myRunParallel);
  myBuilder->SetToFillHistory(Standard_False);
  myBuilder->PerformWithFiller(*myDSFiller, scope.Next());
  if (myBuilder->HasErrors()) return false;

  const Handle(IntTools_Context)& context = myDSFiller->Context();
  const TopTools_DataMapOfShapeListOfShape& images = myBuilder->Images();
  // Each piece of a face, oriented as the face.
  auto eachPiece = [&](const TopoDS_Shape& face, auto&& take) {
    const TopTools_ListOfShape* pieces = images.Seek(face);
    if (!pieces) return take(face);
    for (const TopoDS_Shape& p : *pieces) {
      TopoDS_Shape piece = p.Oriented(face.Orientation());
      if (!piece.IsSame(face) && BOPTools_AlgoTools::IsSplitToReverse(piece, face, context)) piece.Reverse();
      if (!take(piece)) return false;
    }
    return true;
  };

  // The tools' pieces, each with its tool.
  struct ToolPiece {
    TopoDS_Shape piece;
    int tool;
    bool onSolid;  // also a piece of the solid's face: the two coincide
  };
  std::vector<ToolPiece> toolPieces;
  ShapeIndex toolPieceAt;
  for (int i = 0; i < static_cast<int>(tools.size()); ++i)
    for (TopExp_Explorer f(tools[i], TopAbs_FACE); f.More(); f.Next())
      if (!eachPiece(f.Current(), [&](const TopoDS_Shape& piece) {
            if (toolPieceAt.IsBound(piece)) return false;
            toolPieceAt.Bind(piece, static_cast<int>(toolPieces.size()));
            toolPieces.push_back({piece, i, false});
            return true;
          }))
        return false;

  // The solid's pieces outside every tool; a piece where a tool's face
  // coincides with the solid's stays when the two face opposite ways (the
  // tool lies outside against it) and goes when they face the same way.
  std::vector<TopoDS_Shape> kept;
  TopTools_MapOfShape solidPieces;
  bool changed = false;
  for (TopExp_Explorer f(a, TopAbs_FACE); f.More(); f.Next()) {
    changed = changed || images.IsBound(f.Current());
    if (!eachPiece(f.Current(), [&](const TopoDS_Shape& piece) {
          if (!solidPieces.Add(piece)) return false;
          if (const int* at = toolPieceAt.Seek(piece)) {
            ToolPiece& t = toolPieces[*at];
            t.onSolid = true;
            if (t.piece.Orientation() != piece.Orientation()) kept.push_back(piece);
            return true;
          }
          const Bnd_Box box = boxOf(piece, 0);
          if (std::any_of(boxes.begin(), boxes.end(), [&](const Bnd_Box& b) { return !box.IsOut(b); })) {
            gp_Pnt p;
            if (!pointIn(piece, tol, context, p)) return false;
            for (std::size_t i = 0; i < tools.size(); ++i) {
              if (boxes[i].IsOut(p)) continue;
              const TopAbs_State state = stateOf(p, tools[i], tol, context);
              if (state == TopAbs_UNKNOWN) return false;
              if (state == TopAbs_IN) {
                changed = true;
                return true;
              }
            }
          }
          kept.push_back(piece);
          return true;
        }))
      return false;
  }
  // The tools' pieces inside the solid, turned to face out of what is left.
  const Bnd_Box solidBox = boxOf(a, 2 * tol);
  for (const ToolPiece& t : toolPieces) {
    if (t.onSolid || boxOf(t.piece, 0).IsOut(solidBox)) continue;
    gp_Pnt p;
    if (!pointIn(t.piece, tol, context, p)) return false;
    const TopAbs_State state = solidBox.IsOut(p) ? TopAbs_OUT : stateOf(p, a, tol, context);
    if (state == TopAbs_UNKNOWN) return false;
    if (state == TopAbs_IN) {
      kept.push_back(t.piece.Reversed());
      changed = true;
    }
  }

  BRep_Builder bb;
  TopoDS_Compound result;
  bb.MakeCompound(result);
  if (!changed) {
    // Nothing touched the solid: it comes back as it was.
    bb.Add(result, a);
  } else {
    if (!oneClosedShell(kept)) return false;
    TopoDS_Shell shell;
    bb.MakeShell(shell);
    for (const TopoDS_Shape& f : kept) bb.Add(shell, f);
    shell.Closed(Standard_True);
    TopoDS_Solid solid;
    bb.MakeSolid(solid);
    bb.Add(solid, shell);
    bb.Add(result, solid);
  }

  // The faces' history: each face's pieces in the result, or removed.
  TopTools_IndexedMapOfShape resultFaces;
  TopExp::MapShapes(result, TopAbs_FACE, resultFaces);
  myHistory = new BRepTools_History;
  TopTools_MapOfShape seen;
  auto record = [&](const TopoDS_Shape& s) {
    for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
      const TopoDS_Shape& face = f.Current();
      if (!seen.Add(face)) continue;
      bool stays = false;
      if (const TopTools_ListOfShape* pieces = images.Seek(face)) {
        for (const TopoDS_Shape& p : *pieces)
          if (resultFaces.Contains(p)) {
            stays = true;
            if (!p.IsSame(face)) myHistory->AddModified(face, p);
          }
      } else {
        stays = resultFaces.Contains(face);
      }
      if (!stays) myHistory->Remove(face);
    }
  };
  record(a);
  for (const TopoDS_Solid& t : tools) record(t);
  GetReport()->Merge(myDSFiller->GetReport());
  GetReport()->Merge(myBuilder->GetReport());
  myShape = result;
  Done();
  return true;
}

}  // namespace smk
