#pragma once
// Shape handling shared by the service's operations: bodies of entities,
// dimensions, measures, clean-up of results, and the ownership steps
// (new bodies, dropping and replacing).
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Host/AcDb3dSolid.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "OccIncludes.h"

namespace smk {

inline gp_Pnt toPnt(const AcGePoint3d& p) { return gp_Pnt(p.x, p.y, p.z); }
inline gp_Vec toVec(const AcGeVector3d& v) { return gp_Vec(v.x, v.y, v.z); }
inline AcGePoint3d toPoint(const gp_Pnt& p) { return AcGePoint3d(p.X(), p.Y(), p.Z()); }

// The body of an entity: the AcDb3dSolid, or null for anything else.
AcDb3dSolid* bodyOf(AcDbEntity* e);
const AcDb3dSolid* bodyOf(const AcDbEntity* e);
// The entity is a body with something in it.
bool hasShape(const AcDbEntity* e);

// 3 when the shape holds a solid, 2 when it holds faces only, 0 otherwise.
int dimension(const TopoDS_Shape& s);
bool hasKind(const TopoDS_Shape& s, TopAbs_ShapeEnum kind);

// Volume of the solids, area of every face (faces outside solids twice),
// centre of mass (of the solids; of the faces when there is no solid).
struct Measures {
  double volume = 0;
  double area = 0;
  bool hasCentroid = false;
  gp_Pnt centroid;
};
Measures measure(const TopoDS_Shape& s, bool wantCentroid = false);
// The volume integral of the solids alone (a builder's check: it gives
// solids whose faces cross a volume); `byCorners` as orientSolids.
double volumeOf(const TopoDS_Shape& s, bool byCorners = false);
// The area of the shape's faces, each once; and the volume the faces enclose
// (a solid's, or that of a closed set of faces turned outwards). Both exact
// from the corners for plane faces with straight edges, else integrated as
// measure integrates them.
double facesArea(const TopoDS_Shape& s);
// Calls `side(p, q, edge)` for each edge of a plane face, its ends in the
// face's sense; false when the face is no plane or an edge is not straight
// with its ends on its vertices (within the modeller's own precision), so
// that sums over a face's sides are exact only when it returns true.
using SideFn = std::function<void(const gp_XYZ& p, const gp_XYZ& q, const TopoDS_Edge& edge)>;
bool eachSide(const TopoDS_Face& face, const SideFn& side);
double enclosedVolume(const TopoDS_Shape& faces);
// The loose faces' area and boundary length, for the width test.
void sheetMeasure(const TopoDS_Shape& s, double& area, double& boundaryLength);

// A result made tidy: faces and edges on one surface or curve merged, compounds
// of one member unwrapped. The input comes back when the clean-up fails.
TopoDS_Shape tidy(const TopoDS_Shape& s, bool unify = true);
// Stores on each edge of a plane face of a shape just built its curve in that
// plane, which the modeller would otherwise work out again at every use. The
// stored curve is the one it works out; nothing else changes.
void keepPlaneCurves(const TopoDS_Shape& s);
// Copies of a cut's operands (their topology; the geometry is shared) in
// which each straight edge lying within `tol` on a plane face of the other
// side (the solid's for a tool's edge, a tool's for the solid's) holds its
// curve on that plane. The kernel's non-destructive cut may not store those
// in its operands, and works each out again at every use; with them stored
// it finds what it would work out. Nothing else of the shapes changes; a
// shape none of whose edges lies on the other side's planes is given back
// as it is.
void copiesWithCrossCurves(const TopoDS_Shape& a, const std::vector<TopoDS_Shape>& tools, double tol,
                           TopoDS_Shape& aCopy, std::vector<TopoDS_Shape>& toolCopies);
// Solids turned outward where a builder made them inside out, by the sign
// of their volume integral; `byCorners`, by their volume from corners, which
// is the integral's for a solid whose faces cross nowhere (a box, a straight
// prism of a simple polygon) but not for one whose faces cross.
TopoDS_Shape orientSolids(const TopoDS_Shape& s, bool byCorners = false);
// A compound of the shapes (or the one shape).
TopoDS_Shape compoundOf(const TopoDS_Shape& a, const TopoDS_Shape& b);

// Whether the modeller can trust the shape (its check finds no fault, as a
// face crossing itself). A neighbour's solid is a tool of every item that
// touches it, so the answer is kept per shape: it does not depend on where
// the shape was moved, and a shape once made is never changed in place.
bool validShape(const TopoDS_Shape& s);
// Records the answer for a new body that is sound as it was built (a box, a
// straight prism of a simple polygon), so that validBody need not check it:
// on the body itself, and for its shape among the newest marked shapes (a
// copy filed and read back is another body with the same shape).
void markValid(AcDbEntity* body);
// Whether the modeller can trust the body's shape: marked sound as built,
// or found so by validShape.
bool validBody(const AcDbEntity* body);
// How far from the origin (in drawing units) a built shape may reach and
// still be marked sound: farther out the rounding of its coordinates nears
// the modeller's vertex tolerance, so the check is left to run.
constexpr double kSoundReach = 1e6;

// A new CCustom3dEnt holding the shape, or null for an empty shape.
AcDbEntity* newBody(const TopoDS_Shape& s);
// Deletes the entity (unless it is resident in a drawing) and sets the
// pointer null.
void dropEntity(AcDbEntity*& e);
// Gives the body a new shape; an empty one drops the entity (a resident
// entity keeps a null shape). False when the entity cannot be written.
bool replaceShape(AcDbEntity*& e, const TopoDS_Shape& s);

// The modeller's own precision: a smaller fuzzy value means none.
constexpr double kMinFuzzy = 1e-7;

// One boolean of `object` with the tools: type 0 fuse, 1 cut, 2 common,
// with the fuzzy value; the operands are never changed. False on a failure
// of the modeller.
bool runBoolean(int type, const TopoDS_Shape& object, const TopTools_ListOfShape& tools, double fuzzy,
                TopoDS_Shape& out);
// Builds the boolean set up as runBoolean does, of the operands' copies
// with their cross curves (see copiesWithCrossCurves), which `objectCopy`
// and `toolCopies` get; false on a failure of the modeller. The operation
// keeps its history, of the copies, for the caller to read.
bool buildBoolean(BRepAlgoAPI_BooleanOperation& op, const TopoDS_Shape& object, const std::vector<TopoDS_Shape>& tools,
                  double fuzzy, TopoDS_Shape& objectCopy, std::vector<TopoDS_Shape>& toolCopies);

// The bounding box of a shape (void for an empty one).
Bnd_Box boundsOf(const TopoDS_Shape& s);

// Answers kept per shape, for work whose answer depends on the shape alone
// (each user keeps one per thread). A shape once made is never changed in
// place, and each entry holds its shape, so its TShape cannot be freed and
// its address come back for another; an entry answers only for the same
// TShape in the same location and orientation. Past the bound all entries
// are forgotten: the answers asked again come soon after the first (a body
// measured by its builder and then by its caller, a solid before and after
// a deduction that left it whole, a neighbour tested against each item it
// touches), and the entries keep their shapes' memory alive.
template <class Value>
class ShapeMemo {
 public:
  const Value* find(const TopoDS_Shape& s) const {
    auto [first, last] = m_kept.equal_range(s.TShape().get());
    for (auto it = first; it != last; ++it)
      if (it->second.first.IsEqual(s)) return &it->second.second;
    return nullptr;
  }
  void keep(const TopoDS_Shape& s, const Value& v) {
    constexpr std::size_t kKept = 256;
    if (m_kept.size() >= kKept) m_kept.clear();
    m_kept.emplace(s.TShape().get(), std::make_pair(s, v));
  }

 private:
  std::unordered_multimap<const TopoDS_TShape*, std::pair<TopoDS_Shape, Value>> m_kept;
};

}  // namespace smk
