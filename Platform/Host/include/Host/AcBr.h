#pragma once
// Boundary-representation traversal of 3D solids: the brep of a solid
// entity, its complexes, shells, faces, loops, edges and vertices, and the
// traversers that walk from each to the next, over the solid's OpenCASCADE
// shape.
//
// The topology as the host presents it:
// - complex: one solid of the shape (a shape without solids is one complex);
// - shell: the shells of a complex, in the shape's order;
// - face: the faces of a shell, in the shape's order;
// - loop: the wires of a face, the outer one first. Seam edges and
//   degenerate edges (the closing seam of a periodic face, the pole of a
//   sphere) are no loop edges, and a wire made only of them is no loop: a
//   sphere's face has no loops;
// - edge: the loop's edges in the order they join, with the sense in which
//   the loop runs them;
// - vertex: the start vertex of each loop edge, in the same order.
//
// Statuses the callers test: 0 success, 3020 a face without loops (from
// AcBrFaceLoopTraverser::setFace) or a loop without edges (from
// AcBrLoopEdgeTraverser::setLoop), 153 missing geometry.
#include <cstddef>
#include <memory>

#include "Host/AcGePoint3d.h"
#include "Host/Adesk.h"

class AcDbEntity;
class AcGeCurve3d;

namespace AcBr {

enum ErrorStatus {
  eOk = 0,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eMissingGeometry = 153,
  eUninitialisedObject = 3001,
  eOutOfRange = 3002,
  eDegenerateTopology = 3020,
};

enum ValidationLevel { kFullValidation = 0, kNoValidation = 1 };
enum ShellType { kShellUnclassified = 0, kShellExterior = 1, kShellInterior = 2 };
enum LoopType { kLoopUnclassified = 0, kLoopExterior = 1, kLoopInterior = 2 };

}  // namespace AcBr

class AcBrBrep;

// The modeller's side of the objects, kept out of the callers' way.
namespace acbr {
struct Topology;
struct Walk;
}  // namespace acbr

// What every topology object holds: the brep's whole shape and its own
// part of it (for loops and edges, also the face they bound). Copies share
// it; it never changes once set.
class AcBrEntity {
public:
  virtual ~AcBrEntity() = default;

  // True until the object is set.
  Adesk::Boolean isNull() const { return !m_topology; }
  // The same topology of the same brep (same kind, same part).
  Adesk::Boolean isEqualTo(const AcBrEntity* other) const;
  // The brep that owns this object.
  AcBr::ErrorStatus getBrep(AcBrBrep& brep) const;
  AcBr::ErrorStatus setValidationLevel(const AcBr::ValidationLevel& level);
  AcBr::ErrorStatus getValidationLevel(AcBr::ValidationLevel& level) const;

  // Internal to the traversal.
  const std::shared_ptr<const acbr::Topology>& topology() const { return m_topology; }
  void setTopology(std::shared_ptr<const acbr::Topology> topology) { m_topology = std::move(topology); }

protected:
  AcBrEntity() = default;
  std::shared_ptr<const acbr::Topology> m_topology;
  AcBr::ValidationLevel m_validation = AcBr::kFullValidation;
};

class AcBrBrep : public AcBrEntity {
public:
  // The brep of a 3D solid holding a shape; eInvalidInput for any other
  // entity or a null solid.
  AcBr::ErrorStatus set(const AcDbEntity& entity);
};

class AcBrComplex : public AcBrEntity {};

class AcBrShell : public AcBrEntity {
public:
  // The first shell of a solid is its outside, the others voids in it.
  AcBr::ErrorStatus getType(AcBr::ShellType& type) const;
};

class AcBrFace : public AcBrEntity {};

class AcBrLoop : public AcBrEntity {
public:
  AcBr::ErrorStatus getType(AcBr::LoopType& type) const;
};

class AcBrEdge : public AcBrEntity {
public:
  // Whether the edge runs the way of its curve (always so here).
  AcBr::ErrorStatus getOrientToCurve(Adesk::Boolean& bAlong) const;
};

class AcBrVertex : public AcBrEntity {
public:
  AcBr::ErrorStatus getPoint(AcGePoint3d& point) const;
};

// A walk over a list of topology parts. next steps on (staying done at the
// end); the get functions fail once the walk is done.
class AcBrTraverser {
public:
  virtual ~AcBrTraverser() = default;
  Adesk::Boolean done() const;
  AcBr::ErrorStatus next();
  AcBr::ErrorStatus restart();

protected:
  // The current part into `out`: eUninitialisedObject before the walk is
  // set, eOutOfRange once it is done.
  AcBr::ErrorStatus current(AcBrEntity& out) const;

  std::shared_ptr<const acbr::Walk> m_walk;
  std::size_t m_index = 0;
};

class AcBrBrepComplexTraverser : public AcBrTraverser {
public:
  AcBr::ErrorStatus setBrep(const AcBrBrep& brep);
  AcBr::ErrorStatus getComplex(AcBrComplex& complex) const;
};

class AcBrComplexShellTraverser : public AcBrTraverser {
public:
  AcBr::ErrorStatus setComplex(const AcBrComplex& complex);
  AcBr::ErrorStatus setComplex(const AcBrBrepComplexTraverser& traverser);
  AcBr::ErrorStatus getShell(AcBrShell& shell) const;
};

class AcBrShellFaceTraverser : public AcBrTraverser {
public:
  AcBr::ErrorStatus setShell(const AcBrShell& shell);
  AcBr::ErrorStatus setShell(const AcBrComplexShellTraverser& traverser);
  AcBr::ErrorStatus getFace(AcBrFace& face) const;
};

class AcBrFaceLoopTraverser : public AcBrTraverser {
public:
  // eDegenerateTopology (3020) for a face without loops: the walk is then
  // done at once.
  AcBr::ErrorStatus setFace(const AcBrFace& face);
  AcBr::ErrorStatus setFace(const AcBrShellFaceTraverser& traverser);
  AcBr::ErrorStatus getLoop(AcBrLoop& loop) const;
};

class AcBrLoopEdgeTraverser : public AcBrTraverser {
public:
  // eDegenerateTopology (3020) for a loop without edges.
  AcBr::ErrorStatus setLoop(const AcBrLoop& loop);
  AcBr::ErrorStatus setLoop(const AcBrFaceLoopTraverser& traverser);
  AcBr::ErrorStatus getEdge(AcBrEdge& edge) const;
  // A new AcGeExternalCurve3d of the current edge, run in the loop's sense,
  // owned by the caller; eMissingGeometry (curve null) for an edge without
  // a 3D curve.
  AcBr::ErrorStatus getOrientedCurve(AcGeCurve3d*& curve) const;
  // Whether the loop runs the edge the way of its curve.
  AcBr::ErrorStatus getEdgeOrientToLoop(Adesk::Boolean& bForward) const;
};

class AcBrLoopVertexTraverser : public AcBrTraverser {
public:
  AcBr::ErrorStatus setLoop(const AcBrLoop& loop);
  AcBr::ErrorStatus setLoop(const AcBrFaceLoopTraverser& traverser);
  AcBr::ErrorStatus getVertex(AcBrVertex& vertex) const;
};
