// Plane cuts and sections.
#include <cmath>

#include "ShapeKit.h"
#include "SolidMaker/EntityFactory.h"

using namespace smk;

namespace {

// A point closer to the plane than this lies in it.
constexpr double kOnPlane = 1e-6;

bool planeOf(const AcGePoint3d& pt, const AcGeVector3d& normal, gp_Pln& pln) {
  gp_Vec n = toVec(normal);
  // The normal need not be of unit length, but gp_Dir throws on a zero one, and the callers have
  // no try block around this.
  if (!std::isfinite(n.X()) || !std::isfinite(n.Y()) || !std::isfinite(n.Z()) || n.Magnitude() < 1e-12) return false;
  if (!std::isfinite(pt.x) || !std::isfinite(pt.y) || !std::isfinite(pt.z)) return false;
  pln = gp_Pln(toPnt(pt), gp_Dir(n));
  return true;
}

double signedDistance(const gp_Pln& pln, const gp_Pnt& p) {
  return gp_Vec(pln.Location(), p).Dot(gp_Vec(pln.Axis().Direction()));
}

// Where the bounds lie: +1 wholly on the normal side, -1 wholly on the
// other, 0 across the plane. A solid may touch the plane and still lie on
// one side; a sheet touching it is cut, so that faces in the plane go.
int sideOf(const Bnd_Box& box, const gp_Pln& pln, bool touchingCounts) {
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  double lo = 1e300, hi = -1e300;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: i = 5 takes x1, y0 and z1. The extremes over the eight
    // corners bound everything inside the box.
    double d = signedDistance(pln, gp_Pnt(i & 1 ? x1 : x0, i & 2 ? y1 : y0, i & 4 ? z1 : z0));
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  // For bounds reaching from 0 to 4 along the normal, a solid has margin -1e-6, and lo = 0 lies
  // above it, so the answer is 1 and nothing is cut. A sheet has margin 1e-6, and the answer is 0.
  const double margin = touchingCounts ? -kOnPlane : kOnPlane;
  if (lo > margin) return 1;
  if (hi < -margin) return -1;
  return 0;
}

// The plane's frame centred near the bounds, and a size that reaches past
// them.
void frameFor(const Bnd_Box& box, const gp_Pln& pln, gp_Pnt& centre, double& size) {
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  gp_Pnt c((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
  gp_Vec n(pln.Axis().Direction());
  double d = signedDistance(pln, c);
  centre = c.Translated(n * -d);
  // Everything in the box lies within half its diagonal of c, and c lies |d| from the plane, so
  // the full diagonal plus |d| reaches past it both across and along the normal.
  size = std::sqrt(box.SquareExtent()) + std::fabs(d) + 10.0;
}

// The solid filling the side of the plane the normal points to, as far as
// the bounds reach.
TopoDS_Shape halfSpace(const Bnd_Box& box, const gp_Pln& pln) {
  gp_Pnt c;
  double s;
  frameFor(box, pln, c, s);
  gp_Dir n = pln.Axis().Direction();
  gp_Dir x = pln.XAxis().Direction();
  gp_Dir y = n.Crossed(x);
  // Starting s back along both in-plane axes, the block covers -s to s across the plane and 0 to s
  // along the normal.
  gp_Pnt corner = c.Translated(gp_Vec(x) * -s).Translated(gp_Vec(y) * -s);
  return BRepPrimAPI_MakeBox(gp_Ax2(corner, n, x), 2 * s, 2 * s, s).Shape();
}

// A sheet's faces without those lying in the plane.
TopoDS_Shape withoutFacesOnPlane(const TopoDS_Shape& s, const gp_Pln& pln) {
  if (s.IsNull()) return s;
  BRep_Builder b;
  TopoDS_Compound c;
  b.MakeCompound(c);
  bool dropped = false, kept = false;
  for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) {
    const TopoDS_Face& f = TopoDS::Face(ex.Current());
    bool onPlane = false;
    BRepAdaptor_Surface surf(f, Standard_False);
    if (surf.GetType() == GeomAbs_Plane) {
      gp_Pln fp = surf.Plane();
      double tol = kOnPlane + BRep_Tool::Tolerance(f);
      // IsParallel also accepts opposite directions, so a face counts whichever way its plane
      // points.
      onPlane = fp.Axis().Direction().IsParallel(pln.Axis().Direction(), 1e-9) &&
                std::fabs(signedDistance(pln, fp.Location())) <= tol;
    }
    if (onPlane) {
      dropped = true;
    } else {
      b.Add(c, f);
      kept = true;
    }
  }
  // With nothing dropped the original shape goes back, keeping its structure; otherwise the faces
  // left are gathered in a plain compound.
  if (!dropped) return s;
  return kept ? TopoDS_Shape(c) : TopoDS_Shape();
}

}  // namespace

// On success e holds the part on the normal's side and the result is 1. rest is written only for
// flag 1, and is null when nothing lies on the other side.
int CEntityFactory::getSlice(const AcGePoint3d& pt, const AcGeVector3d& normal, AcDbEntity*& e, int flag,
                             AcDbEntity*& rest) {
  gp_Pln pln;
  if (!hasShape(e) || !planeOf(pt, normal, pln)) return 0;
  const TopoDS_Shape s = bodyOf(e)->shape();
  const bool sheet = dimension(s) == 2;
  TopoDS_Shape kept, other;
  Bnd_Box box = boundsOf(s);
  int side = sideOf(box, pln, !sheet);
  if (side > 0) {
    kept = s;
  } else if (side < 0) {
    other = s;
  } else {
    TopoDS_Shape cutter = halfSpace(box, pln);
    TopTools_ListOfShape tools;
    tools.Append(cutter);
    if (!runBoolean(kIntersect, s, tools, 0.0, kept)) return 0;
    // Both cuts are finished before any entity is touched, so a failure here leaves e as it was.
    if (flag == 1 && !runBoolean(kSubtract, s, tools, 0.0, other)) return 0;
    if (sheet) {
      kept = withoutFacesOnPlane(kept, pln);
      other = withoutFacesOnPlane(other, pln);
    }
    int expected = dimension(s);
    // Pieces of lower dimension than the input, such as an edge left where a solid only grazes the
    // plane, are thrown away.
    kept = dimension(kept) < expected ? TopoDS_Shape() : tidy(kept, false);
    other = dimension(other) < expected ? TopoDS_Shape() : tidy(other, false);
  }
  AcDbEntity* restBody = nullptr;
  if (flag == 1 && dimension(other) > 0) {
    restBody = newBody(other);
    // Copied before replaceShape changes e.
    restBody->setPropertiesFrom(e);
  }
  // A body wholly on the normal's side already has the right shape and is not replaced.
  if (side <= 0 || dimension(kept) == 0) {
    if (!replaceShape(e, kept)) {
      // restBody has not been handed out yet, so it is still ours to delete.
      delete restBody;
      return 0;
    }
  }
  if (flag == 1) rest = restBody;
  return 1;
}

int CEntityFactory::getSlice(const AcGePlane& plane, AcDbEntity*& e, int flag, AcDbEntity*& rest) {
  return getSlice(plane.pointOnPlane(), plane.normal(), e, flag, rest);
}

int CEntityFactory::getSliceFace(AcDbEntity*& e, const AcGePoint3d& pt, const AcGeVector3d& normal) {
  gp_Pln pln;
  if (!hasShape(e) || !planeOf(pt, normal, pln)) return 0;
  const TopoDS_Shape s = bodyOf(e)->shape();
  TopoDS_Shape section;
  // Only solids have a section here; for a sheet, or a solid the plane misses, section stays null
  // and that is what replaceShape receives.
  if (dimension(s) == 3) {
    Bnd_Box box = boundsOf(s);
    // With false, a solid that merely touches the plane still goes to the intersection, so a face
    // lying in the plane can become the section.
    if (sideOf(box, pln, false) == 0) {
      gp_Pnt c;
      double size;
      frameFor(box, pln, c, size);
      gp_Pln framed(gp_Ax3(c, pln.Axis().Direction(), pln.XAxis().Direction()));
      TopoDS_Shape sheet = BRepBuilderAPI_MakeFace(framed, -size, size, -size, size).Shape();
      TopTools_ListOfShape tools;
      tools.Append(s);
      // The sheet is the object and the solid the tool, so the result is the piece of the plane
      // inside the solid.
      if (!runBoolean(kIntersect, sheet, tools, 0.0, section)) return 0;
      section = dimension(section) == 2 ? tidy(section) : TopoDS_Shape();
    }
  }
  return replaceShape(e, section) ? 1 : 0;
}
