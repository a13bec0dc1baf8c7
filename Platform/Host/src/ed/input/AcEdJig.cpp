#include "Host/AcEdJig.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "ed/input/EditorState.h"
#include "ed/input/KeywordList.h"
#include "ed/input/PromptIo.h"
#include "ed/input/ScriptTokens.h"
#include "ed/input/SystemVariables.h"
#include <numbers>

namespace {


enum AcquireKind { kPointKind, kDistKind, kAngleKind, kStringKind };

}  // namespace

// The script line one sampling cycle works on.
struct AcEdJig::Cycle {
  enum Kind { kMove, kValue, kKeyword, kEnter, kCancel } kind = kCancel;
  std::string text;  // as typed
  int keyword = -1;
  bool hasPoint = false, hasNumber = false;
  AcGePoint3d point;
  double number = 0.0;
  AcGePoint3d cursor;      // the cursor before this cycle
  bool refused = false;    // an acquisition could not take the line
  std::string reason;
  bool otherInput = false;  // text taken as other input
};

AcEdJig::AcEdJig() = default;

AcEdJig::~AcEdJig() = default;

AcEdJig::DragStatus AcEdJig::sampler() { return kNormal; }

Adesk::Boolean AcEdJig::update() { return Adesk::kTrue; }

AcDbEntity* AcEdJig::entity() const { return nullptr; }

void AcEdJig::setDispPrompt(const ACHAR* format, ...) {
  if (!format) {
    m_prompt.clear();
    return;
  }
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) {
    m_prompt = format;
  } else {
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    m_prompt.assign(buf.data(), static_cast<std::size_t>(n));
  }
  va_end(args);
}

void AcEdJig::setKeywordList(const ACHAR* keywords) { m_keywords = keywords ? keywords : ""; }

AcEdJig::DragStatus AcEdJig::acquireValue(int kind, const AcGePoint3d* base, AcGePoint3d* point, double* value,
                                          std::string* text) {
  if (!m_cycle) return kCancel;
  Cycle& c = *m_cycle;
  switch (c.kind) {
    case Cycle::kCancel: return kCancel;
    case Cycle::kEnter: return kNull;
    case Cycle::kKeyword: return static_cast<DragStatus>(kKW1 + c.keyword);
    default: break;
  }
  const int controls = m_controls;
  auto refuse = [&](const char* why) {
    if (!c.refused) {
      c.refused = true;
      c.reason = why;
    }
    return kOther;
  };
  const AcGePoint3d from = base ? *base : c.cursor;
  if (kind == kStringKind) {
    *text = c.kind == Cycle::kMove ? std::string() : c.text;
    return kNormal;
  }
  if (kind == kPointKind) {
    if (c.hasPoint) {
      *point = c.point;
      return kNormal;
    }
    if (c.hasNumber) {
      // A typed distance towards the cursor.
      AcGePoint3d ref = base ? *base : qned::SystemVariables::Instance().Point("LASTPOINT");
      AcGeVector3d dir = c.cursor - ref;
      double len = dir.length();
      dir = len > 1e-12 ? dir / len : AcGeVector3d(1, 0, 0);
      *point = ref + dir * c.number;
      return kNormal;
    }
    if (controls & kAcceptOtherInputString) {
      c.otherInput = true;
      return kOther;
    }
    return refuse(m_keywords.empty() ? "Invalid point." : "Point or option keyword required.");
  }
  double v = 0.0;
  if (c.hasNumber) {
    v = kind == kAngleKind ? std::fmod(c.number * std::numbers::pi / 180.0, 2.0 * std::numbers::pi) : c.number;
    if (kind == kAngleKind && v < 0.0) v += 2.0 * std::numbers::pi;
  } else if (c.hasPoint) {
    if (kind == kDistKind) {
      v = c.point.distanceTo(from);
    } else {
      v = std::atan2(c.point.y - from.y, c.point.x - from.x);
      if (v < 0.0) v += 2.0 * std::numbers::pi;
    }
  } else if (controls & kAcceptOtherInputString) {
    c.otherInput = true;
    return kOther;
  } else {
    return refuse(kind == kDistKind ? "Requires numeric distance or second point."
                                    : "Requires valid numeric angle or second point.");
  }
  if ((controls & kNoZeroResponseAccepted) && v == 0.0) return refuse("Value must be nonzero.");
  if (kind == kDistKind && (controls & kNoNegativeResponseAccepted) && v < 0.0)
    return refuse("Value must be positive.");
  *value = v;
  return kNormal;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) {
  return acquireValue(kPointKind, nullptr, &point, nullptr, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePnt) {
  return acquireValue(kPointKind, &basePnt, &point, nullptr, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& dist) {
  return acquireValue(kDistKind, nullptr, nullptr, &dist, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& dist, const AcGePoint3d& basePnt) {
  return acquireValue(kDistKind, &basePnt, nullptr, &dist, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& ang) {
  return acquireValue(kAngleKind, nullptr, nullptr, &ang, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& ang, const AcGePoint3d& basePnt) {
  return acquireValue(kAngleKind, &basePnt, nullptr, &ang, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireString(std::string& str) {
  return acquireValue(kStringKind, nullptr, nullptr, nullptr, &str);
}

AcEdJig::DragStatus AcEdJig::acquireString(ACHAR* str, std::size_t size) {
  std::string text;
  DragStatus status = acquireString(text);
  if (status == kNormal && qned::CopyToBuffer(text, str, size) == RTERROR) return kOther;
  return status;
}

AcEdJig::DragStatus AcEdJig::drag() {
  const qned::KeywordList keywords(m_keywords);
  auto& vars = qned::SystemVariables::Instance();
  AcGePoint3d cursor = vars.Point("LASTPOINT");
  qned::EditorState::Instance().ClearLastInput();
  qned::PromptIo io(m_prompt);
  for (;;) {
    qned::ScriptLine line = qned::NextScriptLine();
    Cycle cycle;
    cycle.cursor = cursor;
    const qned::PointContext ctx = qned::CurrentPointContext(nullptr);
    switch (line.kind) {
      case qned::ScriptLine::kCancel: cycle.kind = Cycle::kCancel; break;
      case qned::ScriptLine::kEnter:
        if (!(m_controls & kNullResponseAccepted)) {
          io.Show();
          continue;
        }
        cycle.kind = Cycle::kEnter;
        break;
      case qned::ScriptLine::kMove:
        cycle.kind = Cycle::kMove;
        if (!qned::ParsePoint(line.text, ctx, cycle.point)) continue;
        cycle.hasPoint = true;
        break;
      case qned::ScriptLine::kText:
        cycle.text = line.text;
        cycle.keyword = keywords.Match(line.text);
        if (cycle.keyword >= 0) {
          cycle.kind = Cycle::kKeyword;
        } else {
          cycle.kind = Cycle::kValue;
          cycle.hasPoint = qned::ParsePoint(line.text, ctx, cycle.point);
          cycle.hasNumber = !cycle.hasPoint && qned::ParseNumber(line.text, cycle.number);
        }
        break;
    }
    m_cycle = &cycle;
    DragStatus status = sampler();
    m_cycle = nullptr;
    switch (cycle.kind) {
      case Cycle::kMove:
        if (status == kNormal) update();
        cursor = cycle.point;
        continue;
      case Cycle::kCancel:
        if (!(m_controls & kDontEchoCancelForCtrlC)) qned::PromptIo::WriteCancel();
        return kCancel;
      case Cycle::kEnter: return kNull;
      case Cycle::kKeyword:
        io.Echo(cycle.text);
        qned::EditorState::Instance().SetLastInput(keywords.Global(cycle.keyword));
        return static_cast<DragStatus>(kKW1 + cycle.keyword);
      case Cycle::kValue: break;
    }
    if (cycle.refused) {
      io.Echo(cycle.text);
      io.Refuse(cycle.reason);
      continue;
    }
    if (status == kOther && !cycle.otherInput) {
      // The sampler refused the value (and said why): drag on.
      io.Echo(cycle.text);
      io.Show();
      continue;
    }
    if (status == kNormal) update();
    if (status == kNoChange) status = kNormal;
    io.Echo(cycle.text);
    if (cycle.otherInput) qned::EditorState::Instance().SetLastInput(cycle.text);
    if (cycle.hasPoint && !(m_controls & kDontUpdateLastPoint)) vars.SetPoint("LASTPOINT", cycle.point);
    return status;
  }
}

AcDbObjectId AcEdJig::append() {
  AcDbEntity* ent = entity();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!ent || !db) return AcDbObjectId();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId id;
  Acad::ErrorStatus es = space->appendAcDbEntity(id, ent);
  space->close();
  if (es != Acad::eOk) return AcDbObjectId();
  ent->close();
  return id;
}
