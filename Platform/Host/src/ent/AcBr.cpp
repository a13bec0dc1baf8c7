// Boundary-representation traversal over the OpenCASCADE shape of a solid.
#include "Host/AcBr.h"

#include <typeinfo>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#pragma GCC diagnostic pop

#include "Host/AcDb3dSolid.h"
#include "Host/AcGeExternalCurve3d.h"
#include "ent/ExternalCurveData.h"

namespace acbr {

struct Topology {
  TopoDS_Shape root;  // the brep's whole shape
  TopoDS_Shape part;  // this object's own part of it
  TopoDS_Face face;   // for loops, edges and vertices: the face they bound
};

struct Walk {
  TopoDS_Shape root;
  TopoDS_Face face;
  std::vector<TopoDS_Shape> parts;
};

}  // namespace acbr

namespace acbrtrav {

using acbr::Topology;
using acbr::Walk;

std::shared_ptr<const Topology> Make(const TopoDS_Shape& root, const TopoDS_Shape& part,
                                     const TopoDS_Face& face = TopoDS_Face())
{
  return std::make_shared<const Topology>(Topology{root, part, face});
}

// The part of a set object, or a null shape.
TopoDS_Shape PartOf(const AcBrEntity& e) { return e.topology() ? e.topology()->part : TopoDS_Shape(); }

std::vector<TopoDS_Shape> SubShapes(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind)
{
  std::vector<TopoDS_Shape> out;
  for (TopExp_Explorer ex(shape, kind); ex.More(); ex.Next()) out.push_back(ex.Current());
  return out;
}

// An edge that bounds nothing: a pole of a sphere, or the seam along which
// a periodic face closes on itself.
bool IsLoopEdge(const TopoDS_Edge& edge, const TopoDS_Face& face)
{
  return !BRep_Tool::Degenerated(edge) && !BRep_Tool::IsClosed(edge, face);
}

// The loop edges of a wire, in the order they join and in the sense the
// face runs them.
std::vector<TopoDS_Shape> LoopEdges(const TopoDS_Wire& wire, const TopoDS_Face& face)
{
  std::vector<TopoDS_Shape> edges;
  int seen = 0;
  for (BRepTools_WireExplorer ex(wire, face); ex.More(); ex.Next(), ++seen)
    if (IsLoopEdge(ex.Current(), face)) edges.push_back(ex.Current());
  if (seen == 0)  // a wire the explorer cannot chain: take its own order
    for (TopoDS_Iterator it(wire); it.More(); it.Next())
      if (it.Value().ShapeType() == TopAbs_EDGE && IsLoopEdge(TopoDS::Edge(it.Value()), face))
        edges.push_back(it.Value());
  return edges;
}

// The loops of a face: its outer wire first, then the others; wires with no
// loop edge are left out.
std::vector<TopoDS_Shape> FaceLoops(const TopoDS_Face& face)
{
  std::vector<TopoDS_Shape> wires;
  const TopoDS_Wire outer = BRepTools::OuterWire(face);
  if (!outer.IsNull()) wires.push_back(outer);
  for (TopoDS_Iterator it(face); it.More(); it.Next())
    if (it.Value().ShapeType() == TopAbs_WIRE && !it.Value().IsSame(outer)) wires.push_back(it.Value());
  std::vector<TopoDS_Shape> loops;
  for (const TopoDS_Shape& w : wires)
    if (!LoopEdges(TopoDS::Wire(w), face).empty()) loops.push_back(w);
  return loops;
}

}  // namespace acbrtrav

// --- topology objects ---

Adesk::Boolean AcBrEntity::isEqualTo(const AcBrEntity* other) const
{
  if (!other || isNull() || other->isNull() || typeid(*this) != typeid(*other)) return Adesk::kFalse;
  return m_topology->root.IsSame(other->m_topology->root) && m_topology->part.IsSame(other->m_topology->part)
             ? Adesk::kTrue
             : Adesk::kFalse;
}

AcBr::ErrorStatus AcBrEntity::getBrep(AcBrBrep& brep) const
{
  if (isNull()) return AcBr::eUninitialisedObject;
  brep.setTopology(acbrtrav::Make(m_topology->root, m_topology->root));
  brep.setValidationLevel(m_validation);
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrEntity::setValidationLevel(const AcBr::ValidationLevel& level)
{
  if (level != AcBr::kFullValidation && level != AcBr::kNoValidation) return AcBr::eInvalidInput;
  m_validation = level;
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrEntity::getValidationLevel(AcBr::ValidationLevel& level) const
{
  level = m_validation;
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrBrep::set(const AcDbEntity& entity)
{
  const auto* solid = dynamic_cast<const AcDb3dSolid*>(&entity);
  if (!solid || solid->isNull()) return AcBr::eInvalidInput;
  setTopology(acbrtrav::Make(solid->shape(), solid->shape()));
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrShell::getType(AcBr::ShellType& type) const
{
  if (isNull()) return AcBr::eUninitialisedObject;
  type = AcBr::kShellUnclassified;
  for (TopExp_Explorer solids(m_topology->root, TopAbs_SOLID); solids.More(); solids.Next()) {
    TopoDS_Iterator it(solids.Current());
    for (bool first = true; it.More(); it.Next(), first = false)
      if (it.Value().IsSame(m_topology->part)) {
        type = first ? AcBr::kShellExterior : AcBr::kShellInterior;
        return AcBr::eOk;
      }
  }
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrLoop::getType(AcBr::LoopType& type) const
{
  if (isNull()) return AcBr::eUninitialisedObject;
  type = BRepTools::OuterWire(m_topology->face).IsSame(m_topology->part) ? AcBr::kLoopExterior : AcBr::kLoopInterior;
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrEdge::getOrientToCurve(Adesk::Boolean& bAlong) const
{
  if (isNull()) return AcBr::eUninitialisedObject;
  bAlong = Adesk::kTrue;
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrVertex::getPoint(AcGePoint3d& point) const
{
  const TopoDS_Shape part = acbrtrav::PartOf(*this);
  if (part.IsNull() || part.ShapeType() != TopAbs_VERTEX) return AcBr::eUninitialisedObject;
  const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(part));
  point.set(p.X(), p.Y(), p.Z());
  return AcBr::eOk;
}

// --- traversers ---

Adesk::Boolean AcBrTraverser::done() const { return !m_walk || m_index >= m_walk->parts.size(); }

AcBr::ErrorStatus AcBrTraverser::next()
{
  if (!m_walk) return AcBr::eUninitialisedObject;
  if (!done()) ++m_index;
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrTraverser::restart()
{
  if (!m_walk) return AcBr::eUninitialisedObject;
  m_index = 0;
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrTraverser::current(AcBrEntity& out) const
{
  if (!m_walk) return AcBr::eUninitialisedObject;
  if (done()) return AcBr::eOutOfRange;
  out.setTopology(acbrtrav::Make(m_walk->root, m_walk->parts[m_index], m_walk->face));
  return AcBr::eOk;
}

namespace acbrtrav {

// Sets a walk over the owner's parts: eUninitialisedObject (no walk) for an
// unset owner.
AcBr::ErrorStatus Begin(std::shared_ptr<const Walk>& walk, std::size_t& index, const AcBrEntity& owner,
                        std::vector<TopoDS_Shape> parts, const TopoDS_Face& face = TopoDS_Face())
{
  walk = owner.isNull() ? nullptr
                        : std::make_shared<const Walk>(Walk{owner.topology()->root, face, std::move(parts)});
  index = 0;
  return walk ? AcBr::eOk : AcBr::eUninitialisedObject;
}

// Sets a traverser from the current object of the traverser above it.
template <class Entity, class Get, class Set>
AcBr::ErrorStatus Chain(Get get, Set set)
{
  Entity entity;
  if (const AcBr::ErrorStatus es = get(entity); es != AcBr::eOk) return es;
  return set(entity);
}

}  // namespace acbrtrav

AcBr::ErrorStatus AcBrBrepComplexTraverser::setBrep(const AcBrBrep& brep)
{
  const TopoDS_Shape shape = acbrtrav::PartOf(brep);
  std::vector<TopoDS_Shape> complexes = acbrtrav::SubShapes(shape, TopAbs_SOLID);
  if (complexes.empty() && !shape.IsNull()) complexes.push_back(shape);
  return acbrtrav::Begin(m_walk, m_index, brep, std::move(complexes));
}

AcBr::ErrorStatus AcBrBrepComplexTraverser::getComplex(AcBrComplex& complex) const { return current(complex); }

AcBr::ErrorStatus AcBrComplexShellTraverser::setComplex(const AcBrComplex& complex)
{
  return acbrtrav::Begin(m_walk, m_index, complex, acbrtrav::SubShapes(acbrtrav::PartOf(complex), TopAbs_SHELL));
}

AcBr::ErrorStatus AcBrComplexShellTraverser::setComplex(const AcBrBrepComplexTraverser& traverser)
{
  return acbrtrav::Chain<AcBrComplex>([&](AcBrComplex& e) { return traverser.getComplex(e); },
                            [&](const AcBrComplex& e) { return setComplex(e); });
}

AcBr::ErrorStatus AcBrComplexShellTraverser::getShell(AcBrShell& shell) const { return current(shell); }

AcBr::ErrorStatus AcBrShellFaceTraverser::setShell(const AcBrShell& shell)
{
  return acbrtrav::Begin(m_walk, m_index, shell, acbrtrav::SubShapes(acbrtrav::PartOf(shell), TopAbs_FACE));
}

AcBr::ErrorStatus AcBrShellFaceTraverser::setShell(const AcBrComplexShellTraverser& traverser)
{
  return acbrtrav::Chain<AcBrShell>([&](AcBrShell& e) { return traverser.getShell(e); },
                          [&](const AcBrShell& e) { return setShell(e); });
}

AcBr::ErrorStatus AcBrShellFaceTraverser::getFace(AcBrFace& face) const { return current(face); }

AcBr::ErrorStatus AcBrFaceLoopTraverser::setFace(const AcBrFace& face)
{
  const TopoDS_Shape part = acbrtrav::PartOf(face);
  if (part.IsNull() || part.ShapeType() != TopAbs_FACE) return AcBr::eUninitialisedObject;
  const TopoDS_Face& f = TopoDS::Face(part);
  acbrtrav::Begin(m_walk, m_index, face, acbrtrav::FaceLoops(f), f);
  return m_walk->parts.empty() ? AcBr::eDegenerateTopology : AcBr::eOk;
}

AcBr::ErrorStatus AcBrFaceLoopTraverser::setFace(const AcBrShellFaceTraverser& traverser)
{
  return acbrtrav::Chain<AcBrFace>([&](AcBrFace& e) { return traverser.getFace(e); },
                         [&](const AcBrFace& e) { return setFace(e); });
}

AcBr::ErrorStatus AcBrFaceLoopTraverser::getLoop(AcBrLoop& loop) const { return current(loop); }

namespace acbrtrav {

// The edges of a loop for the two loop traversers; false for an unset loop.
bool EdgesOf(const AcBrLoop& loop, std::vector<TopoDS_Shape>& edges)
{
  const TopoDS_Shape part = PartOf(loop);
  if (part.IsNull() || part.ShapeType() != TopAbs_WIRE) return false;
  edges = LoopEdges(TopoDS::Wire(part), loop.topology()->face);
  return true;
}

}  // namespace acbrtrav

AcBr::ErrorStatus AcBrLoopEdgeTraverser::setLoop(const AcBrLoop& loop)
{
  std::vector<TopoDS_Shape> edges;
  if (!acbrtrav::EdgesOf(loop, edges)) return AcBr::eUninitialisedObject;
  acbrtrav::Begin(m_walk, m_index, loop, std::move(edges), loop.topology()->face);
  return m_walk->parts.empty() ? AcBr::eDegenerateTopology : AcBr::eOk;
}

AcBr::ErrorStatus AcBrLoopEdgeTraverser::setLoop(const AcBrFaceLoopTraverser& traverser)
{
  return acbrtrav::Chain<AcBrLoop>([&](AcBrLoop& e) { return traverser.getLoop(e); },
                         [&](const AcBrLoop& e) { return setLoop(e); });
}

AcBr::ErrorStatus AcBrLoopEdgeTraverser::getEdge(AcBrEdge& edge) const { return current(edge); }

AcBr::ErrorStatus AcBrLoopEdgeTraverser::getOrientedCurve(AcGeCurve3d*& curve) const
{
  curve = nullptr;
  if (!m_walk) return AcBr::eUninitialisedObject;
  if (done()) return AcBr::eOutOfRange;
  const TopoDS_Edge& edge = TopoDS::Edge(m_walk->parts[m_index]);
  double first = 0.0, last = 0.0;
  const Handle(Geom_Curve) geom = BRep_Tool::Curve(edge, first, last);
  if (geom.IsNull()) return AcBr::eMissingGeometry;
  curve = new AcGeExternalCurve3d(acbr::MakeCurveData(geom, first, last, edge.Orientation() == TopAbs_REVERSED));
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrLoopEdgeTraverser::getEdgeOrientToLoop(Adesk::Boolean& bForward) const
{
  if (!m_walk) return AcBr::eUninitialisedObject;
  if (done()) return AcBr::eOutOfRange;
  bForward = m_walk->parts[m_index].Orientation() == TopAbs_REVERSED ? Adesk::kFalse : Adesk::kTrue;
  return AcBr::eOk;
}

AcBr::ErrorStatus AcBrLoopVertexTraverser::setLoop(const AcBrLoop& loop)
{
  std::vector<TopoDS_Shape> edges;
  if (!acbrtrav::EdgesOf(loop, edges)) return AcBr::eUninitialisedObject;
  std::vector<TopoDS_Shape> vertices;
  for (const TopoDS_Shape& e : edges) {
    const TopoDS_Vertex v = TopExp::FirstVertex(TopoDS::Edge(e), Standard_True);
    if (!v.IsNull()) vertices.push_back(v);
  }
  return acbrtrav::Begin(m_walk, m_index, loop, std::move(vertices), loop.topology()->face);
}

AcBr::ErrorStatus AcBrLoopVertexTraverser::setLoop(const AcBrFaceLoopTraverser& traverser)
{
  return acbrtrav::Chain<AcBrLoop>([&](AcBrLoop& e) { return traverser.getLoop(e); },
                         [&](const AcBrLoop& e) { return setLoop(e); });
}

AcBr::ErrorStatus AcBrLoopVertexTraverser::getVertex(AcBrVertex& vertex) const { return current(vertex); }
