/*
 * Turns a view's direction, twist and target into screen axes, and uses them to map points to and
 * from the view plane and to fit a view around model space. toView and fromView share the same two
 * axes, so they undo each other within the plane through the target. ZoomedToExtents relies on
 * this: it measures the entities in view coordinates, then maps the middle of the box back to get
 * the new target. Preset directions and visual style names are looked up separately.
 */
#include "Host/HostView.h"

#include <cmath>

#include "ClassLib/StrUtil.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbSymbolTable.h"
#include "HostInput.h"

namespace qned {

namespace {

const AcGeVector3d kZ(0.0, 0.0, 1.0);

// A direction too short to normalise counts as looking straight down the Z axis, which avoids a
// division by zero.
AcGeVector3d UnitDirection(const AcGeVector3d& d) {
  double len = d.length();
  return len > 1e-12 ? d / len : kZ;
}

// Screen right and up before the twist.
void BaseAxes(const AcGeVector3d& direction, AcGeVector3d& right, AcGeVector3d& up) {
  AcGeVector3d d = UnitDirection(direction);
  // For direction (0, -1, 0) this gives right = (1, 0, 0), and the product below gives up = (0, 0,
  // 1).
  AcGeVector3d r = kZ.crossProduct(d);
  if (r.length() < 1e-9) {  // looking along the Z axis: Y is up
    r = AcGeVector3d(0.0, 1.0, 0.0).crossProduct(d);
  }
  right = r / r.length();
  AcGeVector3d u = d.crossProduct(right);
  up = u / u.length();
}

// Calls f with each model-space entity of db that is visible, opened for read.
template <class F>
void ForEachVisibleEntity(AcDbDatabase* db, F&& f) {
  if (!db) return;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk || !ms) return;
  // The ids are copied so that the block table record is closed again before any entity is opened
  // or f runs.
  std::vector<AcDbObjectId> ids = ms->entityIds();
  ms->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent) continue;
    if (ent->visibility() == AcDb::kVisible) f(ent);
    // The entity is closed right after f, so f must not keep the pointer.
    ent->close();
  }
}

}  // namespace

bool HostView::isPlan() const {
  // The twist is compared as it stands, so a whole turn does not count as plan.
  return UnitDirection(direction).isEqualTo(kZ) && std::fabs(twist) < 1e-12;
}

AcGeVector3d HostView::rightAxis() const {
  AcGeVector3d r, u;
  BaseAxes(direction, r, u);
  // Turns the axes within the view plane by twist radians. At a quarter turn, right becomes the
  // old up, and up becomes the old right reversed.
  return r * std::cos(twist) + u * std::sin(twist);
}

AcGeVector3d HostView::upAxis() const {
  AcGeVector3d r, u;
  BaseAxes(direction, r, u);
  return u * std::cos(twist) - r * std::sin(twist);
}

AcGePoint2d HostView::toView(const AcGePoint3d& p) const {
  AcGeVector3d v = p - target;
  // The distance along the view direction is dropped, so points behind one another map to the same
  // place.
  return AcGePoint2d(v.dotProduct(rightAxis()), v.dotProduct(upAxis()));
}

AcGePoint3d HostView::fromView(const AcGePoint2d& p) const {
  return target + rightAxis() * p.x + upAxis() * p.y;
}

void ViewState::setView(const HostView& v) {
  previous.push_back(view);
  // Keeps the last 10 views; the eleventh push drops the oldest.
  if (previous.size() > 10) previous.erase(previous.begin());
  view = v;
}

ViewState* ViewStateOf(AcApDocument* doc) { return doc ? &doc->viewState() : nullptr; }

ViewState* CurrentViewState() { return ViewStateOf(acDocManager->curDocument()); }

// With no visible entity that has extents, the result stays invalid, so test isValidExtents before
// using its corners.
AcDbExtents ModelSpaceExtents(AcDbDatabase* db) {
  AcDbExtents all;
  ForEachVisibleEntity(db, [&](AcDbEntity* ent) {
    AcDbExtents e;
    if (ent->getGeomExtents(e) == Acad::eOk && e.isValidExtents()) all.addExt(e);
  });
  return all;
}

AcDbExtents ModelSpaceViewExtents(AcDbDatabase* db, const HostView& view) {
  AcDbExtents all;
  ForEachVisibleEntity(db, [&](AcDbEntity* ent) {
    AcDbExtents e;
    if (ent->getGeomExtents(e) != Acad::eOk || !e.isValidExtents()) return;
    AcGePoint3d lo = e.minPoint(), hi = e.maxPoint();
    // The bits of i choose low or high for x, y and z: i = 5 takes hi.x, lo.y and hi.z. All eight
    // corners are needed because in a slanted view any of them can be outermost.
    for (int i = 0; i < 8; ++i) {
      AcGePoint3d corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
      AcGePoint2d q = view.toView(corner);
      all.addPoint(AcGePoint3d(q.x, q.y, 0.0));
    }
  });
  return all;
}

HostView ZoomedToExtents(const HostView& view, AcDbDatabase* db) {
  HostView v = view;
  AcDbExtents ext = ModelSpaceViewExtents(db, view);
  if (!ext.isValidExtents()) {
    // A zero width and height tell the caller there was nothing to fit; the target stays as it
    // was.
    v.width = v.height = 0.0;
    return v;
  }
  AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
  double w = hi.x - lo.x, h = hi.y - lo.y;
  double size = std::max({w, h, 1e-9});
  v.width = std::max(w, size * 1e-3);
  v.height = std::max(h, size * 1e-3);
  v.target = view.fromView(AcGePoint2d((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0));
  return v;
}

bool PresetViewDirection(const std::string& name, AcGeVector3d& direction) {
  struct Preset {
    const char* name;
    double x, y, z;
  };
  // Each vector points from the target towards the viewer, so "top" is +Z. They are not all of
  // length 1; BaseAxes normalises a direction before using it.
  static const Preset presets[] = {
      {"top", 0, 0, 1},    {"bottom", 0, 0, -1}, {"left", -1, 0, 0},  {"right", 1, 0, 0},
      {"front", 0, -1, 0}, {"back", 0, 1, 0},    {"swiso", -1, -1, 1}, {"seiso", 1, -1, 1},
      {"neiso", 1, 1, 1},  {"nwiso", -1, 1, 1},
  };
  std::string n = qnstr::Trim(name);
  while (!n.empty() && (n[0] == '_' || n[0] == '.')) n.erase(0, 1);
  for (const auto& p : presets)
    if (qnstr::EqualNoCase(n, p.name)) {
      direction.set(p.x, p.y, p.z);
      return true;
    }
  return false;
}

std::string VisualStyleName(const std::string& option) {
  // The two lists are matched by index and must stay in step. "E" and "G" don't begin their names,
  // so those styles need the letter or the full name: "shades" finds nothing and gives an empty
  // string.
  static const std::vector<detail::Keyword> keywords = {
      {"2dwireframe", "2"}, {"Wireframe", "W"},    {"Hidden", "H"},          {"Realistic", "R"},
      {"Conceptual", "C"},  {"Shaded", "S"},       {"shadedwithEdges", "E"}, {"shadesofGray", "G"},
      {"SKetchy", "SK"},    {"X-ray", "X"},        {"3dwireframe", "3"},
  };
  static const char* names[] = {"2dWireframe", "Wireframe", "Hidden", "Realistic", "Conceptual", "Shaded",
                                "Shaded with edges", "Shades of Gray", "Sketchy", "X-Ray", "Wireframe"};
  int k = detail::MatchKeyword(option, keywords);
  return k < 0 ? std::string() : names[k];
}

}  // namespace qned
