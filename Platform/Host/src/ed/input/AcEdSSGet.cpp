// acedSSGet: selection by mode, and the user's selection on the command line.
#include <algorithm>
#include <string>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcEdSelectionSet.h"
#include "ed/input/EditorState.h"
#include "ed/input/EntityFinder.h"
#include "ed/input/KeywordList.h"
#include "ed/input/PromptIo.h"
#include "ed/input/ScriptTokens.h"
#include "ed/input/SelectionFilter.h"
#include "ed/input/SelectionSetTable.h"
#include "ed/input/SystemVariables.h"

namespace {

using qned::EntityFinder;
using qned::PromptIo;
using qned::ScriptLine;
using Ids = std::vector<AcDbObjectId>;

struct Mode {
  enum Main { kUser, kWindow, kCrossing, kWPolygon, kCPolygon, kFence, kAllX, kAllThawed, kImplied, kLast,
              kPrevious } main = kUser;
  bool single = false;      // :S
  bool everything = false;  // :E
  bool prompts = false;     // :$
  bool pointsOnly = false;  // +.
};

bool ParseMode(const char* str, Mode& mode) {
  std::string s = qnstr::ToUpper(qnstr::Trim(str ? str : ""));
  std::size_t i = 0;
  while (i < s.size() && s[i] == '_') ++i;
  bool mainSeen = false;
  while (i < s.size()) {
    if (s.compare(i, 2, "+.") == 0) {
      mode.pointsOnly = true;
      i += 2;
    } else if (s[i] == ':') {
      if (i + 1 >= s.size()) return false;
      char c = s[i + 1];
      if (c == 'S') mode.single = true;
      else if (c == 'E') mode.everything = true;
      else if (c == '$') mode.prompts = true;
      else if (c != 'N' && c != 'U' && c != 'V') return false;
      i += 2;
    } else {
      if (mainSeen) return false;
      std::size_t j = i;
      while (j < s.size() && s[j] != ':' && s[j] != '+') ++j;
      std::string word = s.substr(i, j - i);
      static const std::pair<const char*, Mode::Main> kModes[] = {
          {"W", Mode::kWindow},   {"C", Mode::kCrossing}, {"WP", Mode::kWPolygon}, {"CP", Mode::kCPolygon},
          {"F", Mode::kFence},    {"X", Mode::kAllX},     {"A", Mode::kAllThawed}, {"I", Mode::kImplied},
          {"L", Mode::kLast},     {"P", Mode::kPrevious}, {"M", Mode::kUser}};
      bool known = false;
      for (const auto& [name, value] : kModes) {
        if (word == name) {
          mode.main = value;
          known = true;
        }
      }
      if (!known) return false;
      mainSeen = true;
      i = j;
    }
  }
  return true;
}

// Points of a resbuf chain (RTPOINT / RT3DPOINT nodes), in plan.
std::vector<AcGePoint2d> ChainPoints(const resbuf* rb) {
  std::vector<AcGePoint2d> out;
  for (; rb; rb = rb->rbnext) {
    if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) out.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1]);
  }
  return out;
}

// The ids that pass the filter, in order, without duplicates.
Ids Filtered(const Ids& ids, const qned::SelectionFilter& filter, std::size_t* dropped = nullptr) {
  Ids out;
  std::size_t n = 0;
  for (const auto& id : qned::FirstOfEach(ids)) {
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent && filter.Matches(ent.object())) out.push_back(id);
    else ++n;
  }
  if (dropped) *dropped = n;
  return out;
}

// The user's selection at "Select objects:".
class UserSelection {
 public:
  UserSelection(const Mode& mode, const char* addPrompt, const char* removePrompt,
                const qned::SelectionFilter& filter, const EntityFinder& finder)
      : m_mode(mode),
        m_addPrompt(addPrompt ? addPrompt : "\nSelect objects: "),
        m_removePrompt(removePrompt ? removePrompt : "\nRemove objects: "),
        m_filter(filter),
        m_finder(finder),
        m_keywords("Window Last Crossing BOX ALL Fence WPolygon CPolygon Add Remove Multiple Previous Undo "
                   "AUto SIngle") {}

  // RTNORM with the ids (maybe none), or RTCAN.
  int Run(Ids& out) {
    for (;;) {
      PromptIo io(m_remove ? m_removePrompt : m_addPrompt);
      ScriptLine line = io.Next();
      if (line.kind == ScriptLine::kCancel) return RTCAN;
      if (line.kind == ScriptLine::kEnter) break;
      const std::string& text = line.text;
      io.Echo(text);
      Ids found;
      int rc = Answer(text, found);
      if (rc == RTCAN) return RTCAN;
      if (rc != RTNORM) continue;
      std::size_t added = Apply(found);
      if (m_mode.single && added > 0) break;
    }
    out = m_set;
    return RTNORM;
  }

 private:
  struct Step {
    Ids added, removed;
  };

  // One answer: RTNORM with the entities it found, RTNONE for an answer
  // that selects nothing by itself (modes, undo), RTREJ refused, RTCAN.
  int Answer(const std::string& text, Ids& found) {
    const qned::PointContext ctx = qned::CurrentPointContext(nullptr);
    AcDbHandle handle;
    bool hasPoint = false;
    AcGePoint3d p;
    if (qned::ParseHandlePick(text, handle, hasPoint, p, ctx)) {
      AcDbObjectId id = m_finder.ByHandle(handle);
      if (!id.isNull()) found.push_back(id);
      return RTNORM;
    }
    if (qned::ParsePoint(text, ctx, p)) {
      double aperture = qned::PickAperture();
      if (m_mode.everything) {
        found = m_finder.Around(p, aperture);
      } else {
        AcDbObjectId id = m_finder.Nearest(p, aperture);
        if (!id.isNull()) found.push_back(id);
      }
      if (!found.empty() || m_mode.pointsOnly) return RTNORM;
      // Nothing there: an implied window from this corner.
      AcGePoint3d q;
      int rc = AskPoint("\nSpecify opposite corner: ", q);
      if (rc != RTNORM) return rc;
      found = m_finder.Window(p, q, q.x < p.x);
      return RTNORM;
    }
    int k = m_keywords.Match(text);
    if (k < 0) {
      PromptIo::Write(
          "\n*Invalid selection*\nExpects a point or "
          "Window/Last/Crossing/BOX/ALL/Fence/WPolygon/CPolygon/Add/Remove/Multiple/Previous/Undo/AUto/SIngle");
      return RTREJ;
    }
    const std::string word = m_keywords.Global(k);
    if (word == "Window" || word == "Crossing" || word == "BOX") {
      AcGePoint3d a, b;
      int rc = AskPoint("\nSpecify first corner: ", a);
      if (rc == RTNORM) rc = AskPoint("\nSpecify opposite corner: ", b);
      if (rc != RTNORM) return rc;
      bool crossing = word == "Crossing" || (word == "BOX" && b.x < a.x);
      found = m_finder.Window(a, b, crossing);
      return RTNORM;
    }
    if (word == "WPolygon" || word == "CPolygon" || word == "Fence") {
      std::vector<AcGePoint2d> pts;
      int rc = AskChain(word == "Fence", pts);
      if (rc != RTNORM) return rc;
      found = word == "Fence" ? m_finder.Fence(pts) : m_finder.Polygon(pts, word == "CPolygon");
      return RTNORM;
    }
    if (word == "ALL") {
      found = m_finder.All(EntityFinder::Reach::kThawed);
      return RTNORM;
    }
    if (word == "Last") {
      AcDbObjectId id = m_finder.Last();
      if (!id.isNull()) found.push_back(id);
      return RTNORM;
    }
    if (word == "Previous") {
      for (const auto& id : qned::EditorState::Instance().Previous())
        if (id.isValid() && !id.isErased()) found.push_back(id);
      return RTNORM;
    }
    if (word == "Add") m_remove = false;
    if (word == "Remove") m_remove = true;
    if (word == "SIngle") m_mode.single = true;
    if (word == "Undo") Undo();
    return RTNONE;
  }

  int AskPoint(const char* prompt, AcGePoint3d& p) {
    PromptIo io(prompt);
    for (;;) {
      ScriptLine line = io.Next();
      if (line.kind == ScriptLine::kCancel) return RTCAN;
      if (line.kind == ScriptLine::kText && qned::ParsePoint(line.text, qned::CurrentPointContext(nullptr), p)) {
        io.Echo(line.text);
        return RTNORM;
      }
      io.Refuse("Invalid point.");
    }
  }

  // Points of a polygon or a fence, ended by Enter; "U" takes back one.
  int AskChain(bool fence, std::vector<AcGePoint2d>& pts) {
    AcGePoint3d p;
    int rc = AskPoint(fence ? "\nSpecify first fence point: " : "\nFirst polygon point: ", p);
    if (rc != RTNORM) return rc;
    pts.emplace_back(p.x, p.y);
    for (;;) {
      PromptIo io(fence ? "\nSpecify next fence point or [Undo]: " : "\nSpecify endpoint of line or [Undo]: ");
      ScriptLine line = io.Next();
      if (line.kind == ScriptLine::kCancel) return RTCAN;
      if (line.kind == ScriptLine::kEnter) return RTNORM;
      if (qned::ParsePoint(line.text, qned::CurrentPointContext(nullptr), p)) {
        io.Echo(line.text);
        pts.emplace_back(p.x, p.y);
      } else if (qnstr::EqualNoCase(line.text, "U") || qnstr::EqualNoCase(line.text, "Undo")) {
        io.Echo(line.text);
        if (pts.size() > 1) pts.pop_back();
      } else {
        PromptIo::Write("\nInvalid point.");
      }
    }
  }

  // Adds (or removes) what an answer found; answers how many were added.
  std::size_t Apply(const Ids& found) {
    std::size_t dropped = 0;
    Ids kept = Filtered(found, m_filter, &dropped);
    Step step;
    std::string report = "\n" + std::to_string(found.size()) + " found";
    const std::size_t before = m_set.size();
    if (m_remove) {
      for (const auto& id : kept) {
        auto it = std::find(m_set.begin(), m_set.end(), id);
        if (it != m_set.end()) {
          m_set.erase(it);
          step.removed.push_back(id);
        }
      }
      report += ", " + std::to_string(step.removed.size()) + " removed, " + std::to_string(m_set.size()) + " total";
    } else {
      std::size_t duplicates = 0;
      for (const auto& id : kept) {
        if (std::find(m_set.begin(), m_set.end(), id) != m_set.end()) {
          ++duplicates;
          continue;
        }
        m_set.push_back(id);
        step.added.push_back(id);
      }
      if (duplicates) report += " (" + std::to_string(duplicates) + " duplicate)";
      if (before > 0) report += ", " + std::to_string(m_set.size()) + " total";
    }
    PromptIo::Write(report);
    if (dropped) PromptIo::Write("\n" + std::to_string(dropped) + (dropped == 1 ? " was" : " were") + " filtered out.");
    m_steps.push_back(std::move(step));
    return m_steps.back().added.size();
  }

  void Undo() {
    if (m_steps.empty()) {
      PromptIo::Write("\nNothing to undo.");
      return;
    }
    Step step = std::move(m_steps.back());
    m_steps.pop_back();
    for (const auto& id : step.added) {
      auto it = std::find(m_set.begin(), m_set.end(), id);
      if (it != m_set.end()) m_set.erase(it);
    }
    for (const auto& id : step.removed) m_set.push_back(id);
  }

  Mode m_mode;
  std::string m_addPrompt, m_removePrompt;
  const qned::SelectionFilter& m_filter;
  const EntityFinder& m_finder;
  qned::KeywordList m_keywords;
  Ids m_set;
  std::vector<Step> m_steps;
  bool m_remove = false;
};

int Refuse(const std::string& why) {
  PromptIo::Write("\n" + why);
  return RTERROR;
}

}  // namespace

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
  if (!ss) return RTERROR;
  Mode mode;
  if (!ParseMode(str, mode)) return Refuse(std::string("Unknown selection mode \"") + (str ? str : "") + "\".");
  qned::SelectionFilter compiled;
  std::string error;
  if (!compiled.Compile(filter, error)) return Refuse("Selection filter refused: " + error + ".");

  EntityFinder finder(acdbHostApplicationServices()->workingDatabase());
  Ids found;
  // The whole-drawing modes test the filter on each entity as they walk the
  // drawing, which has each entity once.
  bool filtered = false;
  switch (mode.main) {
    case Mode::kWindow:
    case Mode::kCrossing: {
      if (!pt1 || !pt2) return Refuse("A window needs two corners.");
      const ads_real* a = static_cast<const ads_real*>(pt1);
      const ads_real* b = static_cast<const ads_real*>(pt2);
      found = finder.Window(AcGePoint3d(a[0], a[1], a[2]), AcGePoint3d(b[0], b[1], b[2]),
                            mode.main == Mode::kCrossing);
      break;
    }
    case Mode::kWPolygon:
    case Mode::kCPolygon:
    case Mode::kFence: {
      std::vector<AcGePoint2d> pts = ChainPoints(static_cast<const resbuf*>(pt1));
      bool fence = mode.main == Mode::kFence;
      if (pts.size() < (fence ? 2u : 3u)) return Refuse(fence ? "A fence needs two points." : "A polygon needs three points.");
      found = fence ? finder.Fence(pts) : finder.Polygon(pts, mode.main == Mode::kCPolygon);
      break;
    }
    case Mode::kAllX:
    case Mode::kAllThawed:
      found = finder.All(mode.main == Mode::kAllX ? EntityFinder::Reach::kAll : EntityFinder::Reach::kThawed, compiled);
      filtered = true;
      break;
    case Mode::kImplied:
      for (const auto& id : qned::EditorState::Instance().PickFirst())
        if (id.isValid() && !id.isErased()) found.push_back(id);
      break;
    case Mode::kLast: {
      AcDbObjectId id = finder.Last();
      if (!id.isNull()) found.push_back(id);
      break;
    }
    case Mode::kPrevious:
      for (const auto& id : qned::EditorState::Instance().Previous())
        if (id.isValid() && !id.isErased()) found.push_back(id);
      break;
    case Mode::kUser:
      if (pt1 && !mode.prompts) {
        const ads_real* a = static_cast<const ads_real*>(pt1);
        AcDbObjectId id = finder.Nearest(AcGePoint3d(a[0], a[1], a[2]), qned::PickAperture());
        if (!id.isNull()) found.push_back(id);
      } else {
        const ACHAR* const* prompts = mode.prompts ? static_cast<const ACHAR* const*>(pt1) : nullptr;
        UserSelection user(mode, prompts ? prompts[0] : nullptr, prompts ? prompts[1] : nullptr, compiled, finder);
        int rc = user.Run(found);
        if (rc != RTNORM) return rc;
      }
      break;
  }
  Ids kept = filtered ? std::move(found) : Filtered(found, compiled);
  if (kept.empty()) return RTERROR;
  qned::SelectionSetTable::Instance().Create(kept, ss);
  qned::EditorState::Instance().Previous() = kept;
  return RTNORM;
}
