// The host's view commands. There is no screen: each command changes the
// current document's recorded view (Host/HostView.h), which a picture of the
// screen later draws.
#include <cmath>

#include "ClassLib/StrUtil.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/HostSession.h"
#include "Host/HostView.h"
#include "HostInput.h"

namespace qned::detail {

namespace {

// Runs the view commands as short prompt dialogues over the current document's ViewState. Each
// handler that needs this state fetches it first and does nothing to it when there is no document
// view. Windows, scales and extents are worked out on a copy of the view and stored with setView,
// so a prompt that is abandoned halfway leaves the view as it was. The visual style, the counters
// and the step back to a previous view are written straight into the state. RegisterViewCommands
// ties the handlers to their command names and flags.
constexpr double kDefaultAspect = 4.0 / 3.0;

// Null when there is no current document. ZoomObjects tests for this before it looks up a handle;
// the other callers pass the result straight on to ZoomedToExtents.
AcDbDatabase* CurrentDatabase() {
  AcApDocument* doc = acDocManager->curDocument();
  return doc ? doc->database() : nullptr;
}

// Both sizes must be positive, which also rules out a division by zero: 8 wide and 4 high gives 2,
// while a height of 0 gives the default 4/3.
double AspectOf(const HostView& v) {
  return (v.height > 0.0 && v.width > 0.0) ? v.width / v.height : kDefaultAspect;
}

// The view as it is drawn: a fit view has the drawing's extents.
HostView Concrete(const HostView& v) { return v.isFit() ? ZoomedToExtents(v, CurrentDatabase()) : v; }

void ZoomExtents(ViewState& vs) { vs.setView(ZoomedToExtents(vs.view, CurrentDatabase())); }

// Frames the box between two world points. Both are projected with toView first, so the size is
// measured along the view's own axes and the corners may come in either order. If they project to
// (1, 1) and (5, 3), the width becomes 4, the height 2, and the target the world point behind (3,
// 2).
bool ZoomWindow(ViewState& vs, const AcGePoint3d& a, const AcGePoint3d& b) {
  HostView v = vs.view;
  AcGePoint2d pa = v.toView(a), pb = v.toView(b);
  double w = std::fabs(pb.x - pa.x), h = std::fabs(pb.y - pa.y);
  // Only a window without size in both directions is refused. The false result matters to the
  // Window option of CmdView, which then saves nothing.
  if (w < 1e-12 && h < 1e-12) {
    Say("The window has no size.");
    return false;
  }
  // A flat window is kept usable by raising its thin side to a thousandth of the long one: 10 by 0
  // becomes 10 by 0.01, so neither size is zero when AspectOf or a later scale uses it.
  double size = std::max(w, h);
  v.width = std::max(w, size * 1e-3);
  v.height = std::max(h, size * 1e-3);
  // The centre is converted back while v still has the old target, the one pa and pb were measured
  // with.
  v.target = v.fromView(AcGePoint2d((pa.x + pb.x) / 2.0, (pa.y + pb.y) / 2.0));
  vs.setView(v);
  return true;
}

// Scales the view: relative to the current view ("2x": twice as large), or
// to the whole drawing ("2").
void ZoomScale(ViewState& vs, double factor, bool relative) {
  // A relative scale needs real sizes to divide, so a fit view is first replaced by its extents.
  // An absolute scale starts from the extents whatever the current view shows.
  HostView base = relative ? Concrete(vs.view) : ZoomedToExtents(vs.view, CurrentDatabase());
  // A base that is still a fit view here has no size to scale, so the view stays as it is.
  if (base.isFit() || factor <= 0.0) return;
  // Both forms end up with the target of base. A relative scale changes base itself, while an
  // absolute one keeps the other settings of the current view and takes over only target and size.
  HostView v = relative ? base : vs.view;
  if (!relative) v.target = base.target;
  // Showing less of the drawing makes it look larger: factor 2 turns 100 by 50 into 50 by 25.
  // Dividing both sides keeps the proportions.
  v.width = base.width / factor;
  v.height = base.height / factor;
  vs.setView(v);
}

// "2", "2x", "2xp"; false for other text.
bool ParseScale(const std::string& text, double& factor, bool& relative) {
  std::string t = qnstr::ToLower(qnstr::Trim(text));
  relative = false;
  // The length tests demand at least one character before the suffix, so a bare "x" or "xp" keeps
  // its letters and goes to ParseNumber whole. "2x" and "2xp" give the same result, factor 2 and
  // relative.
  if (t.size() > 2 && t.compare(t.size() - 2, 2, "xp") == 0) {
    t.resize(t.size() - 2);
    relative = true;
  } else if (t.size() > 1 && t.back() == 'x') {
    t.pop_back();
    relative = true;
  }
  return ParseNumber(t, factor) && factor > 0.0;
}

// Asks again until the text is a point. No answer and an empty line both give nullopt, which
// callers treat as giving up.
std::optional<AcGePoint3d> AskPoint(const std::string& prompt) {
  for (;;) {
    auto answer = Ask(prompt);
    if (!answer || answer->empty()) return std::nullopt;
    AcGePoint3d p;
    if (ParsePoint(*answer, p)) return p;
    Say("Invalid point.");
  }
}

// ZOOM Object: entities given as "handle:<hex>" lines up to an empty line.
void ZoomObjects(ViewState& vs) {
  AcDbDatabase* db = CurrentDatabase();
  // Collects points in view coordinates with z set to 0, not world points, so the final box is the
  // one seen on the screen plane.
  AcDbExtents all;
  HostView v = vs.view;
  for (;;) {
    auto answer = Ask("Select objects:");
    // Ending the selection, by an empty line or by no answer at all, still zooms to whatever was
    // gathered so far.
    if (!answer || answer->empty()) break;
    std::string t = *answer;
    if (!qnstr::EqualNoCase(t.substr(0, 7), "handle:")) {
      Say("Select objects by handle (handle:<hex>).");
      continue;
    }
    AcDbObjectId id;
    // The false asks for no new id when the handle is unknown, so a mistyped handle is reported
    // and not added to the database.
    if (!db || db->getAcDbObjectId(id, false, AcDbHandle(t.substr(7).c_str())) != Acad::eOk) {
      Say("No object has the handle " + t.substr(7) + ".");
      continue;
    }
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent) continue;
    AcDbExtents e;
    if (ent->getGeomExtents(e) == Acad::eOk && e.isValidExtents()) {
      AcGePoint3d lo = e.minPoint(), hi = e.maxPoint();
      // The three low bits of i choose the low or high x, y and z: i = 5 gives hi.x, lo.y, hi.z.
      // All eight corners are needed, because in a tilted view any of them can be the outermost
      // one.
      for (int i = 0; i < 8; ++i) {
        AcGePoint2d q = v.toView(AcGePoint3d((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z));
        all.addPoint(AcGePoint3d(q.x, q.y, 0.0));
      }
    }
    // Reached whether or not the entity had extents. A continue added between the open and this
    // line would leave the entity open.
    ent->close();
  }
  if (!all.isValidExtents()) return;
  AcGePoint3d lo = all.minPoint(), hi = all.maxPoint();
  // ZoomWindow expects world points and projects them itself, so the box is converted back first.
  // The view in vs has not changed since v was copied, so both conversions use the same axes.
  ZoomWindow(vs, v.fromView(AcGePoint2d(lo.x, lo.y)), v.fromView(AcGePoint2d(hi.x, hi.y)));
}

void CmdZoom() {
  ViewState* vs = CurrentViewState();
  if (!vs) return;
  static const std::vector<Keyword> options = {
      {"All", "A"},      {"Center", "C"}, {"Dynamic", "D"}, {"Extents", "E"},
      {"Previous", "P"}, {"Scale", "S"},  {"Window", "W"},  {"Object", "O"},
  };
  for (;;) {
    auto answer = Ask("Specify corner of window, enter a scale factor (nX or nXP), or\n"
                      "[All/Center/Dynamic/Extents/Previous/Scale/Window/Object] <real time>:");
    if (!answer || answer->empty()) return;  // real time zoom needs a screen
    AcGePoint3d corner;
    double factor;
    bool relative;
    // Points are tried before scales and scales before keywords, so an answer that fits an earlier
    // form never reaches a later one.
    if (ParsePoint(*answer, corner)) {
      if (auto other = AskPoint("Specify opposite corner:")) ZoomWindow(*vs, corner, *other);
      return;
    }
    if (ParseScale(*answer, factor, relative)) {
      ZoomScale(*vs, factor, relative);
      return;
    }
    // The case numbers are positions in options, so the list and the cases must be changed
    // together. All and Dynamic do the same as Extents.
    switch (MatchKeyword(*answer, options)) {
      case 0:
      case 2:
      case 3:
        ZoomExtents(*vs);
        return;
      case 1: {
        auto center = AskPoint("Specify center point:");
        if (!center) return;
        HostView v = Concrete(vs->view);
        // A view that is still fit has no height to offer, so the default shown is 0. Pressing
        // Enter on it then ends at the test for a positive value below.
        double height = v.isFit() ? 0.0 : v.height;
        for (;;) {
          auto size = Ask("Enter magnification or height <" + qnstr::Format("%.4f", height) + ">:");
          if (!size) return;
          // Set afresh on each round, so that a refused answer cannot leave its number behind as
          // the default.
          double value = height;
          bool rel = false;
          if (!size->empty() && !ParseScale(*size, value, rel)) {
            Say("Requires a number or a magnification (nX).");
            continue;
          }
          // With a current height of 50, "2x" gives 25, while a plain "2" is itself the new
          // height.
          if (rel) value = height / value;
          if (value <= 0.0) return;
          HostView n = vs->view;
          n.height = value;
          // The width follows from the proportions of the view as drawn: 200 by 100 and a new
          // height of 25 give a width of 50.
          n.width = value * AspectOf(v);
          n.target = *center;
          vs->setView(n);
          return;
        }
      }
      case 4:
        if (vs->previous.empty()) {
          Say("No previous view saved.");
        } else {
          // Stepping back changes what is framed but not how it is shaded, so the present style is
          // carried over. The used entry is removed, and repeating the option goes further back.
          std::string style = vs->view.visualStyle;
          vs->view = vs->previous.back();
          vs->view.visualStyle = style;
          vs->previous.pop_back();
        }
        return;
      case 5:
        for (;;) {
          auto s = Ask("Enter a scale factor (nX or nXP):");
          if (!s || s->empty()) return;
          if (ParseScale(*s, factor, relative)) {
            ZoomScale(*vs, factor, relative);
            return;
          }
          Say("Requires a distance, numberX, or option keyword.");
        }
      case 6: {
        auto a = AskPoint("Specify first corner:");
        if (!a) return;
        if (auto b = AskPoint("Specify opposite corner:")) ZoomWindow(*vs, *a, *b);
        return;
      }
      case 7:
        ZoomObjects(*vs);
        return;
      default:
        Say("Requires a point or option keyword.");
    }
  }
}

// Plan view of the world (there are no other coordinate systems here).
void CmdPlan() {
  ViewState* vs = CurrentViewState();
  if (!vs) return;
  static const std::vector<Keyword> options = {{"Current", "C"}, {"Ucs", "U"}, {"World", "W"}};
  for (;;) {
    auto answer = Ask("Enter an option [Current ucs/Ucs/World] <Current>:");
    if (!answer) return;
    // Enter stands for Current, index 0. A negative index means that no keyword matched.
    int k = answer->empty() ? 0 : MatchKeyword(*answer, options);
    if (k < 0) {
      Say("Invalid option keyword.");
      continue;
    }
    if (k == 1) {
      // The name is asked for so that its answer is used up here; every option then leads to the
      // same plan view.
      auto name = Ask("Enter name of UCS or [?]:");
      if (!name) return;
    }
    HostView v = vs->view;
    // Direction and twist must be set before the extents are fitted, since the fit is made for the
    // view it is given.
    v.direction.set(0.0, 0.0, 1.0);
    v.twist = 0.0;
    vs->setView(ZoomedToExtents(v, CurrentDatabase()));
    Say("Regenerating model.");
    return;
  }
}

void SetPreset(ViewState& vs, const AcGeVector3d& direction) {
  HostView v = vs.view;
  v.direction = direction;
  v.twist = 0.0;
  vs.setView(ZoomedToExtents(v, CurrentDatabase()));
  Say("Regenerating model.");
}

// Ignores case and returns the first match. The pointer leads into vs.named itself, so use it
// before entries are added or removed.
HostView* FindNamed(ViewState& vs, const std::string& name) {
  for (auto& [n, v] : vs.named)
    if (qnstr::EqualNoCase(n, name)) return &v;
  return nullptr;
}

void CmdView() {
  ViewState* vs = CurrentViewState();
  if (!vs) return;
  static const std::vector<Keyword> options = {
      {"?", "?"},       {"Delete", "D"},   {"Orthographic", "O"}, {"Restore", "R"},
      {"Save", "S"},    {"sEttings", "E"}, {"Window", "W"},
  };
  for (;;) {
    auto answer = Ask("Enter an option [?/Delete/Orthographic/Restore/Save/sEttings/Window]:");
    if (!answer || answer->empty()) return;
    AcGeVector3d dir;
    // Preset names are tried before the options, so an answer that names a preset view never
    // reaches the keyword list.
    if (PresetViewDirection(*answer, dir)) {
      SetPreset(*vs, dir);
      return;
    }
    switch (MatchKeyword(*answer, options)) {
      case 0: {
        auto pattern = Ask("Enter view name(s) to list <*>:");
        if (!pattern) return;
        Say("Saved views:");
        for (const auto& [n, v] : vs->named) Say("  " + n);
        return;
      }
      case 1: {
        auto names = Ask("Enter view name(s) to delete:");
        if (!names) return;
        // Names are separated by commas, trimmed and compared without regard to case: "a, B"
        // removes both A and b. A name that is not found is passed over silently.
        for (const auto& n : qnstr::Split(*names, ",", false)) {
          std::string name = qnstr::Trim(n);
          std::erase_if(vs->named, [&](const auto& e) { return qnstr::EqualNoCase(e.first, name); });
        }
        return;
      }
      case 2:
        for (;;) {
          auto which = Ask("Enter an option [Top/Bottom/Front/BAck/Left/Right] <Top>:");
          if (!which) return;
          if (which->empty()) *which = "top";
          if (qnstr::EqualNoCase(*which, "ba")) *which = "back";
          static const std::vector<Keyword> sides = {{"Top", "T"},  {"Bottom", "B"}, {"Front", "F"},
                                                     {"BAck", "BA"}, {"Left", "L"},   {"Right", "R"}};
          int k = MatchKeyword(*which, sides);
          // k must be tested before it indexes sides. The lookup uses the full name from the
          // table, so an abbreviated answer works as well.
          if (k < 0 || !PresetViewDirection(sides[k].name, dir)) {
            Say("Invalid option keyword.");
            continue;
          }
          SetPreset(*vs, dir);
          return;
        }
      case 3: {
        auto name = Ask("Enter view name to restore:");
        if (!name || name->empty()) return;
        // A saved view wins over a preset of the same name; the presets are only a fallback.
        if (HostView* saved = FindNamed(*vs, *name)) {
          vs->setView(*saved);
        } else if (PresetViewDirection(*name, dir)) {
          SetPreset(*vs, dir);
        } else {
          Say("Cannot find view \"" + *name + "\".");
        }
        return;
      }
      case 4: {
        auto name = Ask("Enter view name to save:");
        if (!name || name->empty()) return;
        // A fit view is saved with its present extents, so restoring it brings back this framing
        // even after the drawing has grown.
        HostView current = Concrete(vs->view);
        // Overwriting an entry found without regard to case avoids a second one that differs only
        // in capitals, which FindNamed could never reach.
        if (HostView* saved = FindNamed(*vs, *name))
          *saved = current;
        else
          vs->named.emplace_back(*name, current);
        return;
      }
      case 5:
        return;  // view settings (background, sections, ...) are not kept
      case 6: {
        auto name = Ask("Enter view name to save:");
        if (!name || name->empty()) return;
        auto a = AskPoint("Specify first corner:");
        if (!a) return;
        auto b = AskPoint("Specify opposite corner:");
        if (!b) return;
        // The window is applied to a copy of the whole state, so the current view stays as it is
        // and only the resulting view is saved.
        ViewState scratch = *vs;
        if (!ZoomWindow(scratch, *a, *b)) return;
        if (HostView* saved = FindNamed(*vs, *name))
          *saved = scratch.view;
        else
          vs->named.emplace_back(*name, scratch.view);
        return;
      }
      default:
        Say("Invalid option keyword.");
    }
  }
}

void SetVisualStyle(const char* prompt) {
  ViewState* vs = CurrentViewState();
  if (!vs) return;
  for (;;) {
    auto answer = Ask(std::string(prompt) + " <" + vs->view.visualStyle + ">:");
    if (!answer || answer->empty()) return;
    std::string style = VisualStyleName(*answer);
    // Other is considered only when the answer is not itself a style name. If its own prompt is
    // left empty, the style stays unchanged.
    if (style.empty() && MatchKeyword(*answer, {{"Other", "O"}}) == 0) {
      for (;;) {
        auto name = Ask("Enter a visual style name [?]:");
        if (!name || name->empty()) return;
        if (*name == "?") {
          Say("2dWireframe, Wireframe, Hidden, Realistic, Conceptual, Shaded, Shaded with edges, "
              "Shades of Gray, Sketchy, X-Ray");
          continue;
        }
        style = VisualStyleName(*name);
        if (style.empty()) style = *name;  // a visual style of the drawing's own
        break;
      }
    }
    if (style.empty()) {
      Say("Invalid option keyword.");
      continue;
    }
    // Written straight into the view, without setView, because the framing does not change.
    vs->view.visualStyle = style;
    return;
  }
}

void CmdShadeMode() {
  SetVisualStyle(
      "Enter an option [2dwireframe/Wireframe/Hidden/Realistic/Conceptual/Shaded/shaded with Edges/"
      "shades of Gray/SKetchy/X-ray/Other]");
}

void CmdShade() {
  if (ViewState* vs = CurrentViewState()) vs->view.visualStyle = "Shaded";
}

void Cmd3dOrbit() {
  // Orbiting is done with the mouse; headless, the command only ends.
  if (ViewState* vs = CurrentViewState()) ++vs->orbitCount;
}

void CmdRegen() {
  if (ViewState* vs = CurrentViewState()) ++vs->regenCount;
  Say("Regenerating model.");
}

// Does nothing, as redrawing changes no recorded state; it gives the REDRAW command a handler.
void CmdRedraw() {}

}  // namespace

void RegisterViewCommands() {
  // Changing the view keeps the pick-first selection.
  const Adesk::Int32 keep = ACRX_CMD_USEPICKSET | ACRX_CMD_REDRAW;
  // Transparent commands can also be run while another command is active.
  const Adesk::Int32 t = ACRX_CMD_TRANSPARENT | keep;
  AddHostCommand("ZOOM", t, &CmdZoom);
  AddHostCommand("PLAN", keep, &CmdPlan);
  AddHostCommand("-VIEW", t, &CmdView);
  AddHostCommand("VIEW", t, &CmdView);
  AddHostCommand("SHADEMODE", keep, &CmdShadeMode);
  AddHostCommand("VSCURRENT", t, &CmdShadeMode);
  AddHostCommand("SHADE", keep, &CmdShade);
  AddHostCommand("3DORBIT", keep, &Cmd3dOrbit);
  AddHostCommand("REGEN", keep, &CmdRegen);
  AddHostCommand("REGENALL", keep, &CmdRegen);
  AddHostCommand("REDRAW", t, &CmdRedraw);
}

}  // namespace qned::detail
