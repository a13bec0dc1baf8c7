#include "ed/input/EntityFinder.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "Host/AcDbCurve.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPoint.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcGePlane.h"
#include "ed/input/SelectionFilter.h"

namespace qned {

namespace {

constexpr double kTol = 1e-9;

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(const AcGePoint2d& p) const {
    return p.x >= x0 - kTol && p.x <= x1 + kTol && p.y >= y0 - kTol && p.y <= y1 + kTol;
  }
  bool Inside(const Box& outer) const {
    return x0 >= outer.x0 - kTol && x1 <= outer.x1 + kTol && y0 >= outer.y0 - kTol && y1 <= outer.y1 + kTol;
  }
  bool Meets(const Box& o) const {
    return x0 <= o.x1 + kTol && o.x0 <= x1 + kTol && y0 <= o.y1 + kTol && o.y0 <= y1 + kTol;
  }
  std::vector<AcGePoint2d> Corners() const { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
};

std::optional<Box> PlanBox(const AcDbEntity* ent) {
  AcDbExtents ext;
  if (ent->getGeomExtents(ext) != Acad::eOk || !ext.isValidExtents()) return std::nullopt;
  return Box{ext.minPoint().x, ext.minPoint().y, ext.maxPoint().x, ext.maxPoint().y};
}

Box BoxOf(const std::vector<AcGePoint2d>& pts) {
  Box b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
  for (const auto& p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

double Cross(const AcGePoint2d& o, const AcGePoint2d& a, const AcGePoint2d& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool OnSegment(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& p) {
  return std::min(a.x, b.x) - kTol <= p.x && p.x <= std::max(a.x, b.x) + kTol &&
         std::min(a.y, b.y) - kTol <= p.y && p.y <= std::max(a.y, b.y) + kTol;
}

bool SegmentsMeet(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c, const AcGePoint2d& d) {
  double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > kTol && d2 < -kTol) || (d1 < -kTol && d2 > kTol)) &&
      ((d3 > kTol && d4 < -kTol) || (d3 < -kTol && d4 > kTol)))
    return true;
  if (std::fabs(d1) <= kTol && OnSegment(c, d, a)) return true;
  if (std::fabs(d2) <= kTol && OnSegment(c, d, b)) return true;
  if (std::fabs(d3) <= kTol && OnSegment(a, b, c)) return true;
  if (std::fabs(d4) <= kTol && OnSegment(a, b, d)) return true;
  return false;
}

bool InPolygon(const std::vector<AcGePoint2d>& poly, const AcGePoint2d& p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto& a = poly[i];
    const auto& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Whether a chain of segments meets a box's outline or lies in the box.
bool ChainMeetsBox(const std::vector<AcGePoint2d>& pts, bool closed, const Box& box) {
  for (const auto& p : pts)
    if (box.Contains(p)) return true;
  std::vector<AcGePoint2d> c = box.Corners();
  std::size_t n = pts.size();
  for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % n];
    for (std::size_t k = 0; k < 4; ++k)
      if (SegmentsMeet(a, b, c[k], c[(k + 1) % 4])) return true;
  }
  return false;
}

// Whether the curve meets the chain, in plan; nullopt when the curve cannot
// tell (a class without intersections).
std::optional<bool> CurveMeets(const AcDbCurve* curve, const std::vector<AcGePoint2d>& pts, bool closed) {
  AcDbPolyline outline;
  for (unsigned int i = 0; i < pts.size(); ++i) outline.addVertexAt(i, pts[i]);
  outline.setClosed(closed);
  AcGePoint3dArray hits;
  if (curve->intersectWith(&outline, AcDb::kOnBothOperands, AcGePlane::kXYPlane, hits) != Acad::eOk)
    return std::nullopt;
  return !hits.empty();
}

std::optional<AcGePoint2d> StartOf(const AcDbCurve* curve) {
  AcGePoint3d p;
  if (curve->getStartPoint(p) != Acad::eOk) return std::nullopt;
  return AcGePoint2d(p.x, p.y);
}

double BoxDistance(const Box& b, const AcGePoint3d& p) {
  double dx = std::max({b.x0 - p.x, 0.0, p.x - b.x1});
  double dy = std::max({b.y0 - p.y, 0.0, p.y - b.y1});
  return std::hypot(dx, dy);
}

double PlanDistance(const AcDbEntity* ent, const AcGePoint3d& p) {
  if (const AcDbPoint* pt = AcDbPoint::cast(ent)) {
    return std::hypot(pt->position().x - p.x, pt->position().y - p.y);
  }
  if (const AcDbCurve* curve = AcDbCurve::cast(ent)) {
    AcGePoint3d start, closest;
    if (curve->getStartPoint(start) == Acad::eOk &&
        curve->getClosestPointTo(AcGePoint3d(p.x, p.y, start.z), closest) == Acad::eOk)
      return std::hypot(closest.x - p.x, closest.y - p.y);
  }
  std::optional<Box> box = PlanBox(ent);
  return box ? BoxDistance(*box, p) : std::numeric_limits<double>::infinity();
}

}  // namespace

EntityFinder::EntityFinder(AcDbDatabase* db) {
  if (!db) return;
  AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
  if (space) m_ids = space->entityIds();
}

template <class F>
void EntityFinder::ForEach(Reach reach, F&& visit) const {
  std::map<AcDbObjectId, std::pair<bool, bool>> layers;  // id -> (off, frozen)
  for (const AcDbObjectId& id : m_ids) {
    // An erased entity does not open.
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) continue;
    if (reach != Reach::kAll) {
      auto it = layers.find(ent->layerId());
      if (it == layers.end()) {
        std::pair<bool, bool> state{false, false};
        AcDbObjectPointer<AcDbLayerTableRecord> layer(ent->layerId(), AcDb::kForRead);
        if (layer) state = {layer->isOff(), layer->isFrozen()};
        it = layers.emplace(ent->layerId(), state).first;
      }
      if (it->second.second) continue;
      if (reach == Reach::kSelectable && (it->second.first || ent->visibility() != AcDb::kVisible)) continue;
    }
    visit(id, ent.object());
  }
}

std::vector<AcDbObjectId> EntityFinder::All(Reach reach) const {
  std::vector<AcDbObjectId> out;
  ForEach(reach, [&](AcDbObjectId id, const AcDbEntity*) { out.push_back(id); });
  return out;
}

std::vector<AcDbObjectId> EntityFinder::All(Reach reach, const SelectionFilter& filter) const {
  std::vector<AcDbObjectId> out;
  ForEach(reach, [&](AcDbObjectId id, const AcDbEntity* ent) {
    if (filter.Matches(ent)) out.push_back(id);
  });
  return out;
}

AcDbObjectId EntityFinder::ByHandle(const AcDbHandle& handle) const {
  for (const AcDbObjectId& id : m_ids) {
    if (id.handle() == handle && !id.isErased()) return id;
  }
  return AcDbObjectId();
}

AcDbObjectId EntityFinder::Nearest(const AcGePoint3d& point, double aperture) const {
  AcDbObjectId best;
  double bestDist = std::numeric_limits<double>::infinity();
  ForEach(Reach::kSelectable, [&](AcDbObjectId id, const AcDbEntity* ent) {
    double d = PlanDistance(ent, point);
    if (d > aperture + kTol) return;
    if (d <= bestDist + kTol) {
      best = id;
      bestDist = std::min(d, bestDist);
    }
  });
  return best;
}

std::vector<AcDbObjectId> EntityFinder::Around(const AcGePoint3d& point, double aperture) const {
  std::vector<AcDbObjectId> out;
  ForEach(Reach::kSelectable, [&](AcDbObjectId id, const AcDbEntity* ent) {
    if (PlanDistance(ent, point) <= aperture + kTol) out.push_back(id);
  });
  return out;
}

std::vector<AcDbObjectId> EntityFinder::Window(const AcGePoint3d& c1, const AcGePoint3d& c2,
                                               bool crossing) const {
  Box rect{std::min(c1.x, c2.x), std::min(c1.y, c2.y), std::max(c1.x, c2.x), std::max(c1.y, c2.y)};
  std::vector<AcDbObjectId> out;
  ForEach(Reach::kSelectable, [&](AcDbObjectId id, const AcDbEntity* ent) {
    std::optional<Box> box = PlanBox(ent);
    if (!box) return;
    bool take = box->Inside(rect);
    if (!take && crossing && box->Meets(rect)) {
      take = true;
      if (const AcDbCurve* curve = AcDbCurve::cast(ent)) {
        std::optional<bool> meets = CurveMeets(curve, rect.Corners(), true);
        if (meets) take = *meets;
      }
    }
    if (take) out.push_back(id);
  });
  return out;
}

std::vector<AcDbObjectId> EntityFinder::Polygon(const std::vector<AcGePoint2d>& points, bool crossing) const {
  std::vector<AcDbObjectId> out;
  if (points.size() < 3) return out;
  Box outer = BoxOf(points);
  ForEach(Reach::kSelectable, [&](AcDbObjectId id, const AcDbEntity* ent) {
    std::optional<Box> box = PlanBox(ent);
    if (!box || !box->Meets(outer)) return;
    if (const AcDbCurve* curve = AcDbCurve::cast(ent)) {
      std::optional<bool> meets = CurveMeets(curve, points, true);
      std::optional<AcGePoint2d> start = StartOf(curve);
      if (meets && start) {
        bool inside = !*meets && InPolygon(points, *start);
        if (inside || (crossing && *meets)) out.push_back(id);
        return;
      }
    }
    bool take;
    if (crossing) {
      take = ChainMeetsBox(points, true, *box);
      for (const auto& c : box->Corners()) take = take || InPolygon(points, c);
    } else {
      take = true;
      for (const auto& c : box->Corners()) take = take && InPolygon(points, c);
      // No edge of the polygon may cut into the box.
      if (take) {
        for (const auto& p : points) take = take && !(p.x > box->x0 + kTol && p.x < box->x1 - kTol &&
                                                     p.y > box->y0 + kTol && p.y < box->y1 - kTol);
      }
    }
    if (take) out.push_back(id);
  });
  return out;
}

std::vector<AcDbObjectId> EntityFinder::Fence(const std::vector<AcGePoint2d>& points) const {
  std::vector<AcDbObjectId> out;
  if (points.size() < 2) return out;
  Box outer = BoxOf(points);
  ForEach(Reach::kSelectable, [&](AcDbObjectId id, const AcDbEntity* ent) {
    std::optional<Box> box = PlanBox(ent);
    if (!box || !box->Meets(outer)) return;
    if (const AcDbCurve* curve = AcDbCurve::cast(ent)) {
      if (std::optional<bool> meets = CurveMeets(curve, points, false)) {
        if (*meets) out.push_back(id);
        return;
      }
    }
    // Other entities: the fence meets their extents box.
    bool take = false;
    std::vector<AcGePoint2d> c = box->Corners();
    for (std::size_t i = 0; i + 1 < points.size() && !take; ++i) {
      take = box->Contains(points[i]) || box->Contains(points[i + 1]);
      for (std::size_t k = 0; k < 4 && !take; ++k) take = SegmentsMeet(points[i], points[i + 1], c[k], c[(k + 1) % 4]);
    }
    if (take) out.push_back(id);
  });
  return out;
}

AcDbObjectId EntityFinder::Last() const {
  AcDbObjectId last;
  ForEach(Reach::kSelectable, [&](AcDbObjectId id, const AcDbEntity*) { last = id; });
  return last;
}

AcGePoint3d EntityFinder::PointOn(AcDbObjectId id) {
  AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
  if (!ent) return AcGePoint3d();
  if (const AcDbPoint* pt = AcDbPoint::cast(ent.object())) return pt->position();
  if (const AcDbCurve* curve = AcDbCurve::cast(ent.object())) {
    AcGePoint3d p;
    if (curve->getStartPoint(p) == Acad::eOk) return p;
  }
  AcDbExtents ext;
  if (ent->getGeomExtents(ext) == Acad::eOk && ext.isValidExtents()) {
    AcGePoint3d a = ext.minPoint(), b = ext.maxPoint();
    return AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  }
  return AcGePoint3d();
}

}  // namespace qned
