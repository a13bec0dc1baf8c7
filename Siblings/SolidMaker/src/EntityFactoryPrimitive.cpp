// Primitive solids and faces.
#include <algorithm>
#include <cmath>

#include "ProfileWire.h"
#include "ShapeKit.h"
#include "SolidMaker/EntityFactory.h"
#include <numbers>

using namespace smk;

namespace {


// Only magnitude is tested, so -5 passes while 0, NaN and anything within kSamePoint of zero fail.
// Callers that need a positive value test the sign themselves.
bool usable(double v) { return std::isfinite(v) && std::fabs(v) > kSamePoint; }
bool finitePoint(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A frame on the axis from a to b whose X is the world X across the axis
// (world Y for an axis along X).
bool axisFrame(const AcGePoint3d& a, const AcGePoint3d& b, gp_Ax2& frame, double& length) {
  // A NaN length would compare false in the length test below and slip through, so non-finite
  // points are turned away first.
  if (!finitePoint(a) || !finitePoint(b)) return false;
  gp_Vec axis(toPnt(a), toPnt(b));
  length = axis.Magnitude();
  // gp_Dir throws on a zero vector, and callers run this function before their try blocks. On this
  // failure length is already written but frame is untouched.
  if (length < kSamePoint) return false;
  gp_Dir z(axis);
  gp_Vec ref(1, 0, 0);
  // World X almost parallel to the axis would leave next to nothing after the projection below, so
  // world Y takes over.
  if (std::fabs(gp_Vec(z).Dot(ref)) > 1 - 1e-9) ref = gp_Vec(0, 1, 0);
  // Taking away the part of ref that runs along z leaves a vector square to the axis. An axis of
  // (0,0,5) gives X = (1,0,0); an axis of (3,0,0) switches to Y and gives (0,1,0).
  gp_Vec x = ref - gp_Vec(z) * ref.Dot(gp_Vec(z));
  frame = gp_Ax2(toPnt(a), z, gp_Dir(x));
  return true;
}

// `byCorners`: see orientSolids.
AcDbEntity* built(const TopoDS_Shape& s, bool byCorners = false) {
  // A null shape becomes a null entity here, so the create functions can pass a result on without
  // testing it.
  if (s.IsNull()) return nullptr;
  return newBody(orientSolids(s, byCorners));
}

// The zero normal makes readProfile work out the polygon's own, the empty bulge list makes every
// side straight, and the null plane leaves the points where they are. Bad points come back as a
// null wire.
TopoDS_Wire polygonWire(const AcGePoint3dArray& pts) {
  Profile p;
  AcGeDoubleArray none;
  if (!readProfile(pts, none, AcGeVector3d(0, 0, 0), true, nullptr, p)) return TopoDS_Wire();
  return profileWire(p);
}

// The base polygon's plane: its points' Newell normal and the first point.
bool basePlane(const AcGePoint3dArray& pts, gp_Pln& pln) {
  Profile p;
  AcGeDoubleArray none;
  // The count is taken after readProfile has merged coinciding neighbours, so repeated points do
  // not help to reach three. The normal's direction follows the order of the points.
  if (!readProfile(pts, none, AcGeVector3d(0, 0, 0), true, nullptr, p) || p.points.size() < 3) return false;
  pln = gp_Pln(p.points.front(), p.normal);
  return true;
}

// Signed: positive on the side the normal points to. The callers take the absolute value, because
// the normal flips with the order of the base points.
double offPlane(const gp_Pln& pln, const gp_Pnt& p) {
  return gp_Vec(pln.Location(), p).Dot(gp_Vec(pln.Axis().Direction()));
}

}  // namespace

AcDbEntity* CEntityFactory::createBox(const AcGePoint3d& corner, double dx, double dy, double dz) {
  if (!finitePoint(corner) || !usable(dx) || !usable(dy) || !usable(dz)) return nullptr;
  try {
    // A negative size extends the box the other way from the corner. With corner.x = 10 and dx =
    // -4, lo.x is 6 and the width is 4, so the box runs from 6 to 10.
    gp_Pnt lo(corner.x + std::min(dx, 0.0), corner.y + std::min(dy, 0.0), corner.z + std::min(dz, 0.0));
    AcDbEntity* body = built(BRepPrimAPI_MakeBox(lo, std::fabs(dx), std::fabs(dy), std::fabs(dz)).Shape(), true);
    // A box of sizes above the point tolerance is sound as built.
    const double reach = std::max({std::fabs(lo.X()), std::fabs(lo.Y()), std::fabs(lo.Z()),
                                   std::fabs(lo.X() + std::fabs(dx)), std::fabs(lo.Y() + std::fabs(dy)),
                                   std::fabs(lo.Z() + std::fabs(dz))});
    // reach is the largest absolute coordinate of the box: from x = -30 with dx = 10 the ends are
    // -30 and -20, giving 30. Farther out than kSoundReach the body is still returned, only
    // without the mark.
    if (body && reach <= kSoundReach) markValid(body);
    return body;
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::createCone(const AcGePoint3d& baseCentre, const AcGePoint3d& topCentre, double baseRadius,
                                       double topRadius) {
  gp_Ax2 frame;
  double h;
  if (!axisFrame(baseCentre, topCentre, frame, h)) return nullptr;
  if (!std::isfinite(baseRadius) || !std::isfinite(topRadius) || baseRadius < 0 || topRadius < 0) return nullptr;
  // One radius may be zero, which makes a pointed cone, but not both.
  if (baseRadius <= kSamePoint && topRadius <= kSamePoint) return nullptr;
  try {
    // A cone needs a slope, so equal radii go to the cylinder maker. The test is relative: at
    // radius 1000 a difference up to 1e-9 counts as equal. Both radii cannot be zero here.
    if (std::fabs(baseRadius - topRadius) <= 1e-12 * std::max(baseRadius, topRadius))
      return built(BRepPrimAPI_MakeCylinder(frame, baseRadius, h).Shape());
    return built(BRepPrimAPI_MakeCone(frame, baseRadius, topRadius, h).Shape());
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::createSphere(const AcGePoint3d& centre, double radius) {
  // usable() lets negative values through, hence the separate sign test.
  if (!finitePoint(centre) || !usable(radius) || radius < 0) return nullptr;
  try {
    return built(BRepPrimAPI_MakeSphere(toPnt(centre), radius).Shape());
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::createSphereFace(const AcGePoint3d& centre, double radius) {
  if (!finitePoint(centre) || !usable(radius) || radius < 0) return nullptr;
  try {
    BRepPrimAPI_MakeSphere sphere(toPnt(centre), radius);
    // The bare spherical face is wrapped as a sheet, not a solid, so it bypasses built() and its
    // orientation step.
    return newBody(sphere.Face());
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::createEllipsoid(double height, double a, double b, double c) {
  if (!usable(height) || !usable(a) || !usable(b) || !usable(c) || height < 0 || a < 0 || b < 0 || c < 0)
    return nullptr;
  try {
    // The unit sphere stretched to the semi-axes, then raised so that the
    // kept part stands on z = 0.
    TopoDS_Shape unit = BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 1.0).Shape();
    // A gp_Trsf can only scale evenly in all directions; three different semi-axes need the
    // general transform, which turns the sphere's surface into a spline surface.
    gp_GTrsf stretch;
    stretch.SetValue(1, 1, a);
    stretch.SetValue(2, 2, b);
    stretch.SetValue(3, 3, c);
    TopoDS_Shape e = BRepBuilderAPI_GTransform(unit, stretch, Standard_True).Shape();
    // height is capped at the full 2c. With c = 5 and height = 3, h is 3 and the lift is -2, so
    // the solid spans z = -7 to 3 and the cut at z = 0 leaves the top cap, 3 high. With height 10
    // or more the lift is 5, the solid spans 0 to 10 and no cut is made.
    double h = std::min(height, 2 * c);
    gp_Trsf lift;
    lift.SetTranslation(gp_Vec(0, 0, h - c));
    e = BRepBuilderAPI_Transform(e, lift, Standard_True).Shape();
    AcDbEntity* body = built(e);
    if (body && h < 2 * c) {
      AcDbEntity* unused = nullptr;
      // getSlice changes body in place and keeps the side the normal points to, here z above 0.
      // Flag 0 asks for no second body, so unused stays null.
      if (!getSlice(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), body, 0, unused)) dropEntity(body);
    }
    return body;
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

// The normal argument is ignored; the plane comes from the base points alone.
AcDbEntity* CEntityFactory::createPyramid(const AcGePoint3dArray& base, const AcGeVector3d&, const AcGePoint3d& apex) {
  gp_Pln pln;
  if (!finitePoint(apex) || !basePlane(base, pln)) return nullptr;
  // An apex in the base plane would enclose no volume.
  if (std::fabs(offPlane(pln, toPnt(apex))) < kSamePoint) return nullptr;
  try {
    TopoDS_Wire w = polygonWire(base);
    if (w.IsNull()) return nullptr;
    // The two flags ask for a closed solid and for ruled sides, that is straight lines between
    // sections instead of a smooth surface.
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
    loft.AddWire(w);
    // A loft accepts a point as a section only at its start or end, so the apex is added after the
    // base wire.
    loft.AddVertex(BRepBuilderAPI_MakeVertex(toPnt(apex)).Vertex());
    loft.Build();
    return loft.IsDone() ? built(loft.Shape()) : nullptr;
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::createPyramid(const AcGePoint3dArray& base, const AcGeVector3d&,
                                          const AcGePoint3dArray& top) {
  gp_Pln pln;
  // The counts are compared as given, before polygonWire merges coinciding neighbours.
  if (!basePlane(base, pln) || top.size() != base.size()) return nullptr;
  // Each top point must clear the base plane; a single one touching it refuses the whole solid.
  for (const AcGePoint3d& p : top)
    if (!finitePoint(p) || std::fabs(offPlane(pln, toPnt(p))) < kSamePoint) return nullptr;
  try {
    TopoDS_Wire w0 = polygonWire(base);
    TopoDS_Wire w1 = polygonWire(top);
    if (w0.IsNull() || w1.IsNull()) return nullptr;
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
    loft.AddWire(w0);
    loft.AddWire(w1);
    loft.Build();
    return loft.IsDone() ? built(loft.Shape()) : nullptr;
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::createPipe(const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d&,
                                       double outerRadius, double innerRadius) {
  gp_Ax2 frame;
  double h;
  if (!axisFrame(start, end, frame, h)) return nullptr;
  // The wall must be thicker than kSamePoint.
  if (!std::isfinite(outerRadius) || !std::isfinite(innerRadius) || innerRadius < 0 ||
      !(outerRadius > innerRadius + kSamePoint))
    return nullptr;
  try {
    TopoDS_Shape outer = BRepPrimAPI_MakeCylinder(frame, outerRadius, h).Shape();
    // A bore too small to matter gives a solid rod, with no boolean operation.
    if (innerRadius <= kSamePoint) return built(outer);
    // The bore uses the same frame and height as the outer cylinder, so it runs through from end
    // to end.
    TopoDS_Shape inner = BRepPrimAPI_MakeCylinder(frame, innerRadius, h).Shape();
    TopTools_ListOfShape tools;
    tools.Append(inner);
    TopoDS_Shape tube;
    if (!runBoolean(kSubtract, outer, tools, 0.0, tube)) return nullptr;
    return built(tidy(tube));
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::create_face_cylinder_cone(const AcGePoint3d& start, const AcGePoint3d& end, double r1,
                                                      double r2, double startAngle, double endAngle) {
  gp_Ax2 frame;
  double h;
  if (!axisFrame(start, end, frame, h)) return nullptr;
  if (!std::isfinite(r1) || !std::isfinite(r2) || r1 < 0 || r2 < 0 || (r1 <= kSamePoint && r2 <= kSamePoint))
    return nullptr;
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle)) return nullptr;
  double sweep = endAngle - startAngle;
  // Brings the sweep above zero by whole turns. From 350 to 10 it is -340, one turn is added and
  // 20 remains. The 1e-12 pushes exact multiples up one more turn, so equal angles give 360 rather
  // than 0.
  if (sweep <= 0) sweep += 360.0 * std::ceil(-sweep / 360.0 + 1e-12);
  // More than one turn, such as 0 to 725, is cut to a full turn, and rounding just short of 360 is
  // closed up.
  if (sweep > 360.0 || std::fabs(sweep - 360.0) < 1e-9) sweep = 360.0;
  if (sweep < 1e-9) return nullptr;
  try {
    // Angles are in degrees and start from the X that axisFrame chose. The primitives sweep from
    // their frame's X, so turning the frame sets the start angle.
    gp_Ax2 turned = frame.Rotated(gp_Ax1(frame.Location(), frame.Direction()), startAngle * std::numbers::pi / 180.0);
    double angle = sweep * std::numbers::pi / 180.0;
    TopoDS_Shape solid;
    if (std::fabs(r1 - r2) <= 1e-12 * std::max(r1, r2))
      solid = BRepPrimAPI_MakeCylinder(turned, r1, h, angle).Shape();
    else
      solid = BRepPrimAPI_MakeCone(turned, r1, r2, h, angle).Shape();
    // The side face: the one face that is not a plane.
    for (TopExp_Explorer ex(solid, TopAbs_FACE); ex.More(); ex.Next()) {
      // A partial sweep also has two flat faces through the axis besides its ends, so the face is
      // picked by surface type and not by position. Standard_False skips fitting the surface to
      // the face's bounds, which the type does not need.
      BRepAdaptor_Surface surf(TopoDS::Face(ex.Current()), Standard_False);
      if (surf.GetType() != GeomAbs_Plane) return newBody(ex.Current());
    }
    return nullptr;
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}
