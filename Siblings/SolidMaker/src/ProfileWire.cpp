/*
 * Turns outline points and path curves into wires of lines and arcs. readProfile cleans raw points
 * into a Profile and settles its normal, and profileWire then builds the wire from it; pathWire
 * reads a curve entity itself and also reports through PathInfo whether the path is planar or
 * straight. Both meet in chainWire, except for an arc path, which makes its one edge directly.
 * Points and bulges run in step throughout: bulge i shapes the segment leaving point i, so the two
 * lists must shrink together. Failure shows as false or a null wire.
 */
#include "ProfileWire.h"

#include <cmath>

#include "Host/AcDb3dPolyline.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "ShapeKit.h"

namespace smk {

namespace {

// The normal of a polygon by Newell's rule; zero for collinear points.
gp_Vec newellNormal(const std::vector<gp_Pnt>& pts) {
  // The sum's length is twice the polygon's area, and it points to where the points run
  // counter-clockwise. The unit square (0,0), (1,0), (1,1), (0,1) gives (0,0,2).
  gp_Vec n(0, 0, 0);
  const std::size_t count = pts.size();
  for (std::size_t i = 0; i < count; ++i) {
    const gp_Pnt& a = pts[i];
    const gp_Pnt& b = pts[(i + 1) % count];
    n +=
        gp_Vec((a.Y() - b.Y()) * (a.Z() + b.Z()), (a.Z() - b.Z()) * (a.X() + b.X()), (a.X() - b.X()) * (a.Y() + b.Y()));
  }
  return n;
}

// The greatest distance from the first point, used as a size to scale tolerances by. It is 0 for
// an empty list.
double extentOf(const std::vector<gp_Pnt>& pts) {
  double e = 0;
  for (const gp_Pnt& p : pts) e = std::max(e, p.Distance(pts.front()));
  return e;
}

// One segment of an outline: a line, or the arc of the bulge seen from the
// normal's tip.
TopoDS_Edge segmentEdge(const gp_Pnt& p0, const gp_Pnt& p1, double bulge, const gp_Dir& normal, const TopoDS_Vertex& v0,
                        const TopoDS_Vertex& v1) {
  gp_Vec d(p0, p1);
  gp_Vec n(normal);
  gp_Vec across = d - n * d.Dot(n);  // the chord seen along the normal
  double half = across.Magnitude() / 2;
  // A chord running along the normal has no sideways direction for an arc to bulge to, so it
  // becomes a line whatever its bulge.
  if (bulge == 0.0 || half < kSamePoint || !std::isfinite(bulge)) {
    BRepBuilderAPI_MakeEdge e(v0, v1);
    return e.IsDone() ? e.Edge() : TopoDS_Edge();
  }
  // The arc's middle lies to the right of the chord (seen from the normal's
  // tip) for a counter-clockwise, positive bulge.
  gp_Vec side = across.Normalized().Crossed(n);
  // Bulge times half the chord is the height of the arc. For a chord from (0,0) to (2,0) with
  // bulge 1 and normal +Z, half is 1 and mid is (1,-1): a half circle, run counter-clockwise.
  gp_Pnt mid = p0.Translated(d * 0.5).Translated(side * (bulge * half));
  GC_MakeArcOfCircle arc(p0, mid, p1);
  if (!arc.IsDone()) return TopoDS_Edge();
  BRepBuilderAPI_MakeEdge e(arc.Value(), v0, v1);
  return e.IsDone() ? e.Edge() : TopoDS_Edge();
}

TopoDS_Wire chainWire(const std::vector<gp_Pnt>& pts, const std::vector<double>& bulges, bool closed,
                      const gp_Dir& normal) {
  const std::size_t count = pts.size();
  std::vector<TopoDS_Vertex> verts;
  verts.reserve(count);
  for (const gp_Pnt& p : pts) verts.push_back(BRepBuilderAPI_MakeVertex(p).Vertex());
  // Neighbouring edges share their vertex objects, so the wire is put
  // together directly: adding edge by edge through BRepBuilderAPI_MakeWire
  // looks for each new edge's vertices among all those of the wire so far,
  // which grows as the square of the vertex count.
  BRep_Builder builder;
  TopoDS_Wire wire;
  builder.MakeWire(wire);
  // pts must not be empty, or count - 1 would wrap round; the callers see to at least two points.
  // An open chain never reads its last bulge.
  const std::size_t segments = closed ? count : count - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    // The index wraps, so the last segment of a closed chain returns to the first vertex object.
    std::size_t j = (i + 1) % count;
    TopoDS_Edge e = segmentEdge(pts[i], pts[j], bulges[i], normal, verts[i], verts[j]);
    if (e.IsNull()) return TopoDS_Wire();
    builder.Add(wire, e);
  }
  if (segments == 0) return TopoDS_Wire();
  // The low-level builder does not work out closedness, so the flag is set by hand.
  wire.Closed(closed && count > 1 ? Standard_True : Standard_False);
  return wire;
}

}  // namespace

// The largest distance from the plane on either side; normal has unit length, so the dot product
// is the distance itself.
double planeDeviation(const std::vector<gp_Pnt>& points, const gp_Pnt& origin, const gp_Dir& normal) {
  double dev = 0;
  for (const gp_Pnt& p : points) dev = std::max(dev, std::fabs(gp_Vec(origin, p).Dot(gp_Vec(normal))));
  return dev;
}

bool readProfile(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, const AcGeVector3d& normal, bool closed,
                 const gp_Pnt* plane, Profile& out) {
  out = Profile();
  out.closed = closed;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const AcGePoint3d& p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    // A bulge list shorter than the points is filled up with zeros, and surplus bulges are
    // ignored.
    double b = i < bulges.size() ? bulges[i] : 0.0;
    if (!std::isfinite(b)) return false;
    gp_Pnt q = toPnt(p);
    if (!out.points.empty() && q.Distance(out.points.back()) < kSamePoint) {
      // With A (bulge 0.5), A again (bulge 1) and B, one A remains with bulge 1, because 0.5
      // belonged to the vanished segment between the two.
      out.bulges.back() = b;  // the segment from the merged point goes on
      continue;
    }
    out.points.push_back(q);
    out.bulges.push_back(b);
  }
  // A closing point that repeats the first goes, along with the bulge of its zero-length closing
  // segment.
  if (closed && out.points.size() > 1 && out.points.back().Distance(out.points.front()) < kSamePoint) {
    out.points.pop_back();
    out.bulges.pop_back();
  }
  const std::size_t count = out.points.size();
  if (count < 2) return false;
  // Two points can enclose an area only with an arc: bulges 1 and 1 make a circle, while 0 and 0
  // run out and back on one line.
  if (closed && count == 2 && out.bulges[0] == 0.0 && out.bulges[1] == 0.0) return false;

  gp_Vec n(normal.x, normal.y, normal.z);
  if (!std::isfinite(n.X()) || !std::isfinite(n.Y()) || !std::isfinite(n.Z())) return false;
  // A zero normal is a request to derive it from the points. The vector grows with area, so the
  // limit scales with size squared: at extent 10 it is 1e-10. Collinear points fail here.
  if (n.Magnitude() < 1e-12) {
    n = newellNormal(out.points);
    double scale = extentOf(out.points);
    if (n.Magnitude() <= 1e-12 * scale * scale || scale == 0) return false;
  }
  out.normal = gp_Dir(n);
  if (plane) {
    gp_Vec nv(out.normal);
    // Each point slides along the normal onto the parallel plane through *plane. With normal +Z, a
    // point 7 above it moves by -7.
    for (gp_Pnt& p : out.points) p.Translate(nv * -gp_Vec(*plane, p).Dot(nv));
    // Projection can make neighbours meet.
    for (std::size_t i = 0; i + 1 < out.points.size();) {
      if (out.points[i].Distance(out.points[i + 1]) < kSamePoint) {
        out.points.erase(out.points.begin() + static_cast<long>(i) + 1);
        // Point i + 1 goes but bulge i does, so the survivor takes the later bulge as in the merge
        // above. i stays put, because the new neighbour may coincide too.
        out.bulges.erase(out.bulges.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
    if (closed && out.points.size() > 1 && out.points.back().Distance(out.points.front()) < kSamePoint) {
      out.points.pop_back();
      out.bulges.pop_back();
    }
    if (out.points.size() < 2) return false;
  }
  return true;
}

TopoDS_Wire profileWire(const Profile& profile) {
  // Also keeps chainWire from getting an empty list.
  if (profile.points.size() < 2) return TopoDS_Wire();
  try {
    return chainWire(profile.points, profile.bulges, profile.closed, profile.normal);
  } catch (const Standard_Failure&) {
    return TopoDS_Wire();
  }
}

TopoDS_Wire pathWire(const AcDbCurve* path, PathInfo& info) {
  // Cleared first, so a failed call leaves no results of an earlier one.
  info = PathInfo();
  if (!path) return TopoDS_Wire();
  std::vector<gp_Pnt> pts;
  std::vector<double> bulges;
  bool closed = false;
  gp_Dir normal(0, 0, 1);
  bool planar = false;
  try {
    if (const AcDbPolyline* pl = AcDbPolyline::cast(path)) {
      closed = pl->isClosed();
      for (unsigned int i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d p;
        double b = 0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, b);
        gp_Pnt q = toPnt(p);
        if (!pts.empty() && q.Distance(pts.back()) < kSamePoint) {
          // Same rule as in readProfile: the later bulge belongs to the segment that goes on.
          bulges.back() = b;
          continue;
        }
        pts.push_back(q);
        bulges.push_back(b);
      }
      AcGeVector3d n = pl->normal();
      if (n.length() == 0) return TopoDS_Wire();
      normal = gp_Dir(n.x, n.y, n.z);
      // A polyline counts as planar with its own normal, even when its points are collinear.
      planar = true;
    } else if (const AcDb3dPolyline* p3 = AcDb3dPolyline::cast(path)) {
      closed = p3->isClosed();
      for (unsigned int i = 0; i < p3->numVerts(); ++i) {
        AcGePoint3d p;
        p3->vertexAt(i, p);
        gp_Pnt q = toPnt(p);
        if (!pts.empty() && q.Distance(pts.back()) < kSamePoint) continue;
        pts.push_back(q);
        bulges.push_back(0.0);
      }
      if (pts.size() >= 3) {
        gp_Vec n = newellNormal(pts);
        double scale = extentOf(pts);
        if (n.Magnitude() > 1e-9 * scale * scale) {
          gp_Dir d(n);
          // The allowed deviation is 1e-6 up to extent 1 and then grows with size: 5e-4 at extent
          // 500. Failing it leaves the path non-planar, not refused.
          if (planeDeviation(pts, pts.front(), d) <= 1e-6 * std::max(1.0, scale)) {
            normal = d;
            planar = true;
          }
        }
      }
    } else if (const AcDbLine* ln = AcDbLine::cast(path)) {
      pts = {toPnt(ln->startPoint()), toPnt(ln->endPoint())};
      // The second bulge is never used, as the path is open; it keeps both lists the same length.
      bulges = {0.0, 0.0};
    } else if (const AcDbArc* arc = AcDbArc::cast(path)) {
      AcGePoint3d s, m, e;
      double p0 = 0, p1 = 0;
      if (arc->getStartParam(p0) != Acad::eOk || arc->getEndParam(p1) != Acad::eOk) return TopoDS_Wire();
      arc->getStartPoint(s);
      arc->getEndPoint(e);
      // The end points alone fit two arcs of the circle; the point at the middle parameter picks
      // the right one.
      arc->getPointAtParam((p0 + p1) / 2, m);
      GC_MakeArcOfCircle a(toPnt(s), toPnt(m), toPnt(e));
      if (!a.IsDone()) return TopoDS_Wire();
      BRepBuilderAPI_MakeEdge edge(a.Value());
      if (!edge.IsDone()) return TopoDS_Wire();
      AcGeVector3d n = arc->normal();
      info.planar = true;
      info.planeNormal = gp_Dir(n.x, n.y, n.z);
      return BRepBuilderAPI_MakeWire(edge.Edge()).Wire();
    } else {
      return TopoDS_Wire();
    }
    if (closed && pts.size() > 1 && pts.back().Distance(pts.front()) < kSamePoint) {
      pts.pop_back();
      bulges.pop_back();
    }
    if (pts.size() < 2) return TopoDS_Wire();
    // The last bulge of an open path belongs to no segment, so it must not spoil the straightness
    // test.
    const std::size_t segments = closed ? pts.size() : pts.size() - 1;
    bool allStraight = true;
    for (std::size_t i = 0; i < segments; ++i) allStraight = allStraight && bulges[i] == 0.0;
    if (!closed && allStraight) {
      // Collinear points make one straight segment.
      gp_Vec chord(pts.front(), pts.back());
      bool collinear = chord.Magnitude() > kSamePoint;
      for (std::size_t i = 1; collinear && i + 1 < pts.size(); ++i) {
        gp_Vec step(pts[i - 1], pts[i]);
        // The cross product divided by both lengths is the sine of the angle between step and
        // chord, so the limit of 1e-9 holds at any size.
        collinear =
            step.Dot(chord) > 0 && step.Crossed(chord).Magnitude() <= 1e-9 * chord.Magnitude() * step.Magnitude();
      }
      if (collinear) {
        info.straight = true;
        // Runs from first to last point. The wire itself still gets every point, so a straight
        // path can have several edges.
        info.segment = chord;
      }
    }
    info.planar = planar;
    // Means something only when planar is set; otherwise it is just the default +Z.
    info.planeNormal = normal;
    return chainWire(pts, bulges, closed, normal);
  } catch (const Standard_Failure&) {
    return TopoDS_Wire();
  }
}

}  // namespace smk
