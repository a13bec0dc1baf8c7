// Builders from outlines: extrusions, sweeps, face bodies, lofts and
// helical sweeps.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <Precision.hxx>

#include "Host/AcDbPolyline.h"
#include "ProfileWire.h"
#include "ShapeKit.h"
#include "SolidMaker/EntityFactory.h"

using namespace smk;

namespace {

// A face body of less area than this is none.
constexpr double kNoArea = 1e-9;
// An outline farther off its plane than this is not planar.
constexpr double kPlanarity = 1e-3;

bool finite(const gp_Vec& v) { return std::isfinite(v.X()) && std::isfinite(v.Y()) && std::isfinite(v.Z()); }

// A finished body: solids turned outwards, and checked to hold what was
// asked for (a solid of some volume, or faces of some area); `byCorners`
// for a solid whose faces cross nowhere (see orientSolids).
AcDbEntity* finish(const TopoDS_Shape& s, bool solid, bool byCorners = false) {
  if (s.IsNull()) return nullptr;
  if (solid && byCorners && s.ShapeType() == TopAbs_SOLID) {
    // One solid: the sign of its volume from corners turns it, its size
    // checks it.
    const double volume = volumeOf(s, true);
    if (!(std::fabs(volume) > 0)) return nullptr;
    return newBody(volume < 0 ? s.Reversed() : s);
  }
  TopoDS_Shape out = solid ? orientSolids(s, byCorners) : s;
  if (dimension(out) != (solid ? 3 : 2)) return nullptr;
  if (solid ? !(volumeOf(out, byCorners) > 0) : !(measure(out).area > kNoArea)) return nullptr;
  return newBody(out);
}

// The planar face of a closed wire, its normal turned to `normal`.
TopoDS_Face planarFace(const TopoDS_Wire& w, const gp_Dir& normal) {
  BRepBuilderAPI_MakeFace mf(w, Standard_True);
  if (!mf.IsDone()) return TopoDS_Face();
  TopoDS_Face f = mf.Face();
  BRepAdaptor_Surface surf(f, Standard_False);
  if (surf.GetType() != GeomAbs_Plane) return TopoDS_Face();
  gp_Dir fn = surf.Plane().Axis().Direction();
  if (f.Orientation() == TopAbs_REVERSED) fn.Reverse();
  if (fn.Dot(normal) < 0) f.Reverse();
  return f;
}

// Twice the vector area of a polygon: its normal, as long as twice its area.
gp_XYZ twiceArea(const std::vector<gp_Pnt>& points) {
  gp_XYZ twice(0, 0, 0);
  for (std::size_t i = 1; i + 1 < points.size(); ++i)
    twice += (points[i].XYZ() - points[0].XYZ()).Crossed(points[i + 1].XYZ() - points[0].XYZ());
  return twice;
}

// The face of a profile's wire: for a simple polygon on the plane the
// profile lies on (its points are on it), the wire turned to run
// anticlockwise about the normal, with no search for the plane; for any
// other outline as planarFace finds it.
TopoDS_Face profileFace(const TopoDS_Wire& w, const Profile& p, bool simple) {
  if (!simple) return planarFace(w, p.normal);
  const TopoDS_Wire ccw = twiceArea(p.points).Dot(p.normal.XYZ()) < 0 ? TopoDS::Wire(w.Reversed()) : w;
  BRepBuilderAPI_MakeFace mf(gp_Pln(gp_Ax3(p.points.front(), p.normal)), ccw, Standard_False);
  return mf.IsDone() ? mf.Face() : TopoDS_Face();
}

// Whether a closed outline of straight edges is a simple polygon: no edge
// meets another but its neighbours at their shared ends, and no two
// neighbours fold back onto each other. Near cases (within a millionth of the
// outline's size) count as meeting. Outlines of many points are not tested.
bool simplePolygon(const Profile& p) {
  const std::size_t n = p.points.size();
  if (!p.closed || n < 3 || n > 64) return false;
  for (const gp_Pnt& pt : p.points)
    if (!(std::fabs(pt.X()) <= kSoundReach && std::fabs(pt.Y()) <= kSoundReach && std::fabs(pt.Z()) <= kSoundReach))
      return false;
  for (double b : p.bulges)
    if (b != 0.0) return false;
  const gp_Ax3 frame(p.points.front(), p.normal);
  gp_Trsf toPlane;
  toPlane.SetTransformation(frame);
  std::vector<gp_XY> q;
  double size = 0;
  for (const gp_Pnt& pt : p.points) {
    const gp_XYZ x = pt.Transformed(toPlane).XYZ();
    q.emplace_back(x.X(), x.Y());
    size = std::max({size, std::fabs(x.X()), std::fabs(x.Y())});
  }
  const double eps = 1e-6 * std::max(size, 1.0);
  auto side = [eps](const gp_XY& a, const gp_XY& b, const gp_XY& c) {
    // a-b is an edge: every edge is checked longer than eps before any test.
    const gp_XY ab = b - a, ac = c - a;
    const double cross = ab.Crossed(ac), len = ab.Modulus();
    return cross > eps * len ? 1 : cross < -eps * len ? -1 : 0;
  };
  // A point on the line through a and b lies on the segment (within eps).
  auto within = [eps](const gp_XY& a, const gp_XY& b, const gp_XY& x) {
    return x.X() >= std::min(a.X(), b.X()) - eps && x.X() <= std::max(a.X(), b.X()) + eps &&
           x.Y() >= std::min(a.Y(), b.Y()) - eps && x.Y() <= std::max(a.Y(), b.Y()) + eps;
  };
  // Segments a-b and c-d cross, or an end of one lies on the other.
  auto meet = [&](const gp_XY& a, const gp_XY& b, const gp_XY& c, const gp_XY& d) {
    const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
    if (s1 * s2 < 0 && s3 * s4 < 0) return true;
    return (s1 == 0 && within(a, b, c)) || (s2 == 0 && within(a, b, d)) || (s3 == 0 && within(c, d, a)) ||
           (s4 == 0 && within(c, d, b));
  };
  for (std::size_t i = 0; i < n; ++i)
    if ((q[(i + 1) % n] - q[i]).Modulus() <= eps) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const gp_XY &a = q[i], &b = q[(i + 1) % n], &c = q[(i + 2) % n];
    // The next edge turning back along this one.
    if (side(a, b, c) == 0 && (b - a).Dot(c - b) < 0) return false;
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours across the closing point
      if (meet(a, b, q[j], q[(j + 1) % n])) return false;
    }
  }
  return true;
}

// The straight prism of a simple polygon along v, put together face by face
// with each edge's curve on its two planes, as the modeller's sweep and
// keepPlaneCurves make it but without their general machinery (most of the
// cost of building a wall or a column).
TopoDS_Shape polygonPrism(const Profile& p, const gp_Vec& v) {
  std::vector<gp_Pnt> base = p.points;
  gp_Dir n = p.normal;
  // Anticlockwise about n, with v going to n's side.
  if (v.Dot(gp_Vec(n)) < 0) n.Reverse();
  if (twiceArea(base).Dot(n.XYZ()) < 0) std::reverse(base.begin(), base.end());
  const std::size_t count = base.size();
  const double tol = Precision::Confusion();
  std::vector<TopoDS_Vertex> low, high;
  for (const gp_Pnt& q : base) {
    low.push_back(BRepBuilderAPI_MakeVertex(q).Vertex());
    high.push_back(BRepBuilderAPI_MakeVertex(q.Translated(v)).Vertex());
  }
  // bottom[i] and top[i] from corner i to i + 1, side[i] from the bottom up.
  std::vector<TopoDS_Edge> bottom, top, side;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t j = (i + 1) % count;
    bottom.push_back(BRepBuilderAPI_MakeEdge(low[i], low[j]).Edge());
    top.push_back(BRepBuilderAPI_MakeEdge(high[i], high[j]).Edge());
    side.push_back(BRepBuilderAPI_MakeEdge(low[i], high[i]).Edge());
  }
  BRep_Builder b;
  // A face on the plane through `at` facing `out`, bounded by the edges in
  // their orientations (anticlockwise about `out`).
  auto face = [&](const gp_Pnt& at, const gp_Dir& out, const std::vector<TopoDS_Shape>& edges) {
    const gp_Ax3 frame(at, out);
    TopoDS_Face f;
    b.MakeFace(f, new Geom_Plane(frame), tol);
    TopoDS_Wire w;
    b.MakeWire(w);
    const gp_XYZ o = at.XYZ(), x = frame.XDirection().XYZ(), y = frame.YDirection().XYZ();
    for (const TopoDS_Shape& e : edges) {
      const TopoDS_Edge& edge = TopoDS::Edge(e);
      // The line on the plane, parametrised as the edge's own line: from
      // its first vertex (parameter 0) towards its last, at unit speed.
      TopoDS_Vertex first, last;
      TopExp::Vertices(edge, first, last);
      const gp_XYZ start = BRep_Tool::Pnt(first).XYZ() - o;
      const gp_XYZ dir = BRep_Tool::Pnt(last).XYZ() - BRep_Tool::Pnt(first).XYZ();
      b.UpdateEdge(edge,
                   new Geom2d_Line(gp_Pnt2d(start.Dot(x), start.Dot(y)), gp_Dir2d(dir.Dot(x), dir.Dot(y))), f, tol);
      b.Add(w, edge);
    }
    w.Closed(Standard_True);
    b.Add(f, w);
    return f;
  };
  TopoDS_Shell shell;
  b.MakeShell(shell);
  {
    std::vector<TopoDS_Shape> edges;
    for (std::size_t i = count; i-- > 0;) edges.push_back(bottom[i].Reversed());
    b.Add(shell, face(base[0], n.Reversed(), edges));
    edges.assign(top.begin(), top.end());
    b.Add(shell, face(base[0].Translated(v), n, edges));
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t j = (i + 1) % count;
    const gp_Vec along(base[i], base[j]);
    b.Add(shell, face(base[i], gp_Dir(along.Crossed(v)), {bottom[i], side[j], top[i].Reversed(), side[i].Reversed()}));
  }
  shell.Closed(Standard_True);
  TopoDS_Solid solid;
  b.MakeSolid(solid);
  b.Add(solid, shell);
  return solid;
}

TopoDS_Shape prism(const TopoDS_Shape& base, const gp_Vec& v) {
  BRepPrimAPI_MakePrism p(base, v, Standard_True);
  if (!p.IsDone()) return TopoDS_Shape();
  // The modeller otherwise projects each edge onto its planes again at every
  // use: a cut of such a prism costs a tenth more.
  keepPlaneCurves(p.Shape());
  return p.Shape();
}

// The profile wire swept along the path; closed with end faces into a solid
// when asked.
TopoDS_Shape sweep(const TopoDS_Wire& spine, const PathInfo& info, const TopoDS_Wire& profile, bool solid,
                   const gp_Dir* binormal = nullptr) {
  BRepOffsetAPI_MakePipeShell pipe(spine);
  if (binormal)
    pipe.SetMode(*binormal);
  else if (info.planar)
    pipe.SetMode(info.planeNormal);
  else
    pipe.SetMode(Standard_False);  // corrected Frenet frame
  pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
  pipe.Add(profile, Standard_False, Standard_False);
  pipe.Build();
  if (!pipe.IsDone()) return TopoDS_Shape();
  if (solid && !pipe.MakeSolid()) return TopoDS_Shape();
  return pipe.Shape();
}

bool openByBulges(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges) {
  return bulges.size() < points.size();
}

// The end section of a tapered or scaled extrusion: the profile offset
// inwards, scaled about its centroid and moved along the vector.
TopoDS_Wire endSection(const TopoDS_Face& face, const TopoDS_Wire& wire, double inset, double scale, const gp_Vec& v) {
  TopoDS_Wire w = wire;
  if (inset != 0) {
    BRepOffsetAPI_MakeOffset off(face, GeomAbs_Intersection);
    off.Perform(-inset);
    if (!off.IsDone()) return TopoDS_Wire();
    TopoDS_Shape s = off.Shape();
    int wires = 0;
    for (TopExp_Explorer ex(s, TopAbs_WIRE); ex.More(); ex.Next()) {
      w = TopoDS::Wire(ex.Current());
      ++wires;
    }
    if (wires != 1) return TopoDS_Wire();
    TopoDS_Face inner = BRepBuilderAPI_MakeFace(w, Standard_True).Face();
    GProp_GProps g;
    BRepGProp::SurfaceProperties(inner, g);
    if (!(g.Mass() > kNoArea)) return TopoDS_Wire();
  }
  gp_Trsf t;
  if (scale != 1.0) {
    GProp_GProps g;
    BRepGProp::SurfaceProperties(face, g);
    gp_Trsf sc;
    sc.SetScale(g.CentreOfMass(), scale);
    t = sc;
  }
  gp_Trsf mv;
  mv.SetTranslation(v);
  t = mv * t;
  return TopoDS::Wire(BRepBuilderAPI_Transform(w, t, Standard_True).Shape());
}

// The helical spine and the placed profile of a helical sweep.
AcDbEntity* helical(const AcGePoint3dArray& profile, const AcGeDoubleArray& bulges, const AcGePoint3d& bottom,
                    const AcGePoint3d& top, const AcGeVector3d& startDir, int turn, double radius, double pitch,
                    bool solid) {
  gp_Vec axis(toPnt(bottom), toPnt(top));
  double height = axis.Magnitude();
  gp_Vec start = toVec(startDir);
  if (!finite(axis) || !finite(start) || !(height > kSamePoint) || !(radius > 0) || !(pitch > 0) ||
      !std::isfinite(radius) || !std::isfinite(pitch))
    return nullptr;
  gp_Dir z(axis);
  gp_Vec radial = start - gp_Vec(z) * start.Dot(gp_Vec(z));
  if (radial.Magnitude() < 1e-9) return nullptr;
  gp_Dir x(radial);
  gp_Dir tangentSide = x.Crossed(z);  // the profile's own +z
  gp_Pnt origin = toPnt(bottom).Translated(gp_Vec(x) * radius);

  // The profile placed in the meridian plane through the start.
  AcGePoint3dArray placed;
  placed.reserve(profile.size());
  for (const AcGePoint3d& p : profile) {
    gp_Pnt q = origin.Translated(gp_Vec(x) * p.x + gp_Vec(z) * p.y + gp_Vec(tangentSide) * p.z);
    placed.push_back(toPoint(q));
  }
  const bool closed = solid || !openByBulges(profile, bulges);
  Profile prof;
  gp_Pnt planePoint = origin;
  AcGeVector3d n(tangentSide.X(), tangentSide.Y(), tangentSide.Z());
  if (!readProfile(placed, bulges, n, closed, closed ? &planePoint : nullptr, prof)) return nullptr;
  TopoDS_Wire w = profileWire(prof);
  if (w.IsNull()) return nullptr;

  try {
    Handle(Geom_CylindricalSurface) cyl = new Geom_CylindricalSurface(gp_Ax3(toPnt(bottom), z, x), radius);
    double turns = height / pitch;
    double du = turn == 0 ? 2 * std::numbers::pi : -2 * std::numbers::pi;
    gp_Lin2d line(gp_Pnt2d(0, 0), gp_Dir2d(du, pitch));
    Handle(Geom2d_Line) l2 = new Geom2d_Line(line);
    double length = turns * std::sqrt(du * du + pitch * pitch);
    BRepBuilderAPI_MakeEdge me(l2, cyl, 0.0, length);
    if (!me.IsDone()) return nullptr;
    TopoDS_Edge e = me.Edge();
    BRepLib::BuildCurves3d(e);
    TopoDS_Wire spine = BRepBuilderAPI_MakeWire(e).Wire();
    PathInfo info;
    return finish(sweep(spine, info, w, solid, &z), solid);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

}  // namespace

AcDbEntity* CEntityFactory::extrude(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                    const AcGePoint3d& base, const AcGeVector3d& normal, const AcGeVector3d& vec,
                                    double scale, double taper) {
  Profile p;
  gp_Pnt basePoint = toPnt(base);
  if (!readProfile(points, bulges, normal, true, &basePoint, p)) return nullptr;
  gp_Vec v = toVec(vec);
  if (!finite(v) || v.Magnitude() < kSamePoint) return nullptr;
  double h = v.Dot(gp_Vec(p.normal));
  if (std::fabs(h) <= 1e-9 * v.Magnitude()) return nullptr;
  if (!std::isfinite(scale) || scale <= 0) scale = 1.0;
  if (!std::isfinite(taper) || std::fabs(taper) >= std::numbers::pi / 2) return nullptr;
  try {
    const bool simple = simplePolygon(p);
    if (simple && scale == 1.0 && taper == 0.0) {
      // A straight prism of a simple polygon is sound as built.
      AcDbEntity* body = finish(polygonPrism(p, v), true, true);
      const bool near = std::fabs(v.X()) <= kSoundReach && std::fabs(v.Y()) <= kSoundReach &&
                        std::fabs(v.Z()) <= kSoundReach;
      if (body && near) markValid(body);
      return body;
    }
    TopoDS_Wire w = profileWire(p);
    if (w.IsNull()) return nullptr;
    TopoDS_Face face = profileFace(w, p, simple);
    if (face.IsNull()) return nullptr;
    if (scale == 1.0 && taper == 0.0) return finish(prism(face, v), true);
    TopoDS_Wire end = endSection(face, BRepTools::OuterWire(face), std::fabs(h) * std::tan(taper), scale, v);
    if (end.IsNull()) return nullptr;
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
    loft.AddWire(BRepTools::OuterWire(face));
    loft.AddWire(end);
    loft.Build();
    if (!loft.IsDone()) return nullptr;
    return finish(loft.Shape(), true);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::extrudeAlongPath(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                             const AcGeVector3d& normal, const AcDbCurve* path) {
  try {
    PathInfo info;
    TopoDS_Wire spine = pathWire(path, info);
    if (spine.IsNull() || points.empty()) return nullptr;
    Profile p;
    gp_Pnt first = toPnt(points.front());
    if (!readProfile(points, bulges, normal, true, &first, p)) return nullptr;
    TopoDS_Wire w = profileWire(p);
    if (w.IsNull()) return nullptr;
    if (info.straight) {
      TopoDS_Face face = profileFace(w, p, simplePolygon(p));
      if (face.IsNull()) return nullptr;
      if (std::fabs(info.segment.Dot(gp_Vec(p.normal))) <= 1e-9 * info.segment.Magnitude()) return nullptr;
      return finish(prism(face, info.segment), true);
    }
    return finish(sweep(spine, info, w, true), true);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::CreateFaceBody(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                           const AcGeVector3d& normal) {
  try {
    Profile raw;
    if (!readProfile(points, bulges, normal, true, nullptr, raw)) return nullptr;
    const gp_Pnt first = raw.points.front();
    if (planeDeviation(raw.points, first, raw.normal) > kPlanarity) {
      // A twisted quadrilateral: the ruled face between its first and
      // third sides.
      bool straight = true;
      for (double b : raw.bulges) straight = straight && b == 0.0;
      if (raw.points.size() != 4 || !straight) return nullptr;
      TopoDS_Edge e1 = BRepBuilderAPI_MakeEdge(raw.points[0], raw.points[1]).Edge();
      TopoDS_Edge e3 = BRepBuilderAPI_MakeEdge(raw.points[3], raw.points[2]).Edge();
      return finish(BRepFill::Face(e1, e3), false);
    }
    Profile p;
    if (!readProfile(points, bulges, normal, true, &first, p)) return nullptr;
    TopoDS_Wire w = profileWire(p);
    if (w.IsNull()) return nullptr;
    return finish(profileFace(w, p, simplePolygon(p)), false);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::CreateFaceBody(const AcDbPolyline* outline) {
  if (!outline || outline->numVerts() < 2) return nullptr;
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  for (unsigned int i = 0; i < outline->numVerts(); ++i) {
    AcGePoint3d p;
    double b = 0;
    outline->getPointAt(i, p);
    outline->getBulgeAt(i, b);
    pts.push_back(p);
    bulges.push_back(b);
  }
  // An open outline closes only when its last vertex comes back to the
  // first.
  if (!outline->isClosed() && pts.back().distanceTo(pts.front()) >= kSamePoint) return nullptr;
  return CreateFaceBody(pts, bulges, outline->normal());
}

AcDbEntity* CEntityFactory::CreateFaceBody_extrude(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                                   const AcGeVector3d& normal, double distance) {
  gp_Vec n = toVec(normal);
  if (!finite(n) || n.Magnitude() < 1e-12 || !std::isfinite(distance)) return nullptr;
  gp_Vec v = n.Normalized() * distance;
  return CreateFaceBody_extrude(points, bulges, normal, AcGeVector3d(v.X(), v.Y(), v.Z()));
}

AcDbEntity* CEntityFactory::CreateFaceBody_extrude(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                                   const AcGeVector3d& normal, const AcGeVector3d& vec) {
  gp_Vec v = toVec(vec);
  if (!finite(v) || v.Magnitude() < kSamePoint) return nullptr;
  try {
    Profile p;
    if (!readProfile(points, bulges, normal, !openByBulges(points, bulges), nullptr, p)) return nullptr;
    TopoDS_Wire w = profileWire(p);
    if (w.IsNull()) return nullptr;
    return finish(prism(w, v), false);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::CreateFaceBody_extrudeAlongPath(const AcGePoint3dArray& points,
                                                            const AcGeDoubleArray& bulges, const AcGeVector3d& normal,
                                                            const AcDbCurve* path) {
  try {
    PathInfo info;
    TopoDS_Wire spine = pathWire(path, info);
    if (spine.IsNull()) return nullptr;
    Profile p;
    if (!readProfile(points, bulges, normal, !openByBulges(points, bulges), nullptr, p)) return nullptr;
    TopoDS_Wire w = profileWire(p);
    if (w.IsNull()) return nullptr;
    if (info.straight) return finish(prism(w, info.segment), false);
    return finish(sweep(spine, info, w, false), false);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::create_by_faces_to_skin(const std::vector<AcGePoint3dArray>& sections, int flag,
                                                    bool ruled) {
  const bool solid = flag == 0;
  if (sections.size() < 2) return nullptr;
  const std::size_t count = sections.front().size();
  if (count < (solid ? 3u : 2u)) return nullptr;
  try {
    BRepOffsetAPI_ThruSections loft(solid ? Standard_True : Standard_False,
                                    ruled || sections.size() == 2 ? Standard_True : Standard_False);
    // Each section joined to the next vertex to vertex in the order given:
    // matching the wires to each other shifts the vertices of some and
    // twists the faces between them.
    if (ruled && sections.size() > 2) loft.CheckCompatibility(Standard_False);
    for (const AcGePoint3dArray& section : sections) {
      if (section.size() != count) return nullptr;
      Profile p;
      AcGeDoubleArray none;
      if (!readProfile(section, none, AcGeVector3d(0, 0, 1), solid, nullptr, p)) return nullptr;
      TopoDS_Wire w = profileWire(p);
      if (w.IsNull()) return nullptr;
      loft.AddWire(w);
    }
    loft.Build();
    if (!loft.IsDone()) return nullptr;
    return finish(loft.Shape(), solid);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

AcDbEntity* CEntityFactory::createHelix(const AcGePoint3dArray& profile, const AcGeDoubleArray& bulges,
                                        const AcGePoint3d& bottom, const AcGePoint3d& top, const AcGeVector3d& startDir,
                                        int turn, double radius, double pitch) {
  return helical(profile, bulges, bottom, top, startDir, turn, radius, pitch, true);
}

AcDbEntity* CEntityFactory::create_face_helix(const AcGePoint3dArray& profile, const AcGeDoubleArray& bulges,
                                              const AcGePoint3d& bottom, const AcGePoint3d& top,
                                              const AcGeVector3d& startDir, int turn, double radius, double pitch) {
  return helical(profile, bulges, bottom, top, startDir, turn, radius, pitch, false);
}
