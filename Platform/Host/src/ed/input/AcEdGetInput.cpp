// The value prompts: acedInitGet, acedGetPoint ... acedGetKword, acedGetInput.
#include <cmath>
#include <string>

#include "Host/AcEdInput.h"
#include "Ui/ScriptInput.h"
#include "ed/input/EditorState.h"
#include "ed/input/PromptIo.h"
#include "ed/input/ScriptTokens.h"
#include "ed/input/SystemVariables.h"
#include <numbers>

namespace {

using qned::EditorState;
using qned::PromptIo;
using qned::ScriptLine;


// Prompts for one value per call and reports the outcome as a return code. For points, distances,
// angles and numbers, Kind tells the shared Ask loop how to parse, check and refuse an answer, and
// thin wrappers copy the value out only on RTNORM. Strings and keywords have their own functions,
// AskText and AskKword. acedInitGet has to be called before the prompt it is meant for, because
// the prompt takes the stored flags and keywords away. When a value prompt returns RTKWORD,
// acedGetInput delivers the text, until the next prompt clears it.
enum class Kind { kPoint, kCorner, kDist, kAngle, kOrient, kReal, kInt };

// Kind decides which field counts: point for points and corners, real for the rest. An integer
// fills both integer and real, so that the range checks in Ask need to look at real only.
struct Answer {
  AcGePoint3d point;
  double real = 0.0;
  long long integer = 0;
};

const char* InvalidText(Kind kind, bool keywords) {
  switch (kind) {
    case Kind::kPoint:
    case Kind::kCorner: return keywords ? "Point or option keyword required." : "Invalid point.";
    case Kind::kDist:
      return keywords ? "Requires numeric distance, second point, or option keyword."
                      : "Requires numeric distance or second point.";
    case Kind::kAngle:
    case Kind::kOrient:
      return keywords ? "Requires valid numeric angle, second point, or option keyword."
                      : "Requires valid numeric angle or second point.";
    case Kind::kReal: return keywords ? "Requires numeric value or option keyword." : "Requires numeric value.";
    case Kind::kInt:
      return keywords ? "Requires an integer value or option keyword." : "Requires an integer value.";
  }
  return "Invalid input.";
}

// Brings an angle into the range from 0 up to, but not including, a full turn. fmod keeps the
// sign, so -90 degrees stays negative until a turn is added and it becomes 270.
double Normalize(double a) {
  a = std::fmod(a, 2.0 * std::numbers::pi);
  if (a < 0.0) a += 2.0 * std::numbers::pi;
  // A tiny negative angle plus a full turn can round to exactly a full turn, which has to count as
  // 0.
  if (a >= 2.0 * std::numbers::pi) a = 0.0;
  return a;
}

// With plan set the heights are ignored: offsets of 3, 4 and 12 give 5 instead of 13.
double Distance(const AcGePoint3d& a, const AcGePoint3d& b, bool plan) {
  double dx = b.x - a.x, dy = b.y - a.y, dz = plan ? 0.0 : b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The absolute direction of a typed angle or of the line between two points.
double TypedAngle(Kind kind, double degrees) {
  const auto& vars = qned::SystemVariables::Instance();
  double a = degrees * std::numbers::pi / 180.0;
  // Only an orientation is typed relative to ANGBASE. With a base of 90 degrees, typing 30 gives
  // 120, or 60 when ANGDIR reverses the direction. ANGBASE is in radians here, like a.
  if (kind == Kind::kOrient) {
    a = vars.Int("ANGDIR") ? vars.Real("ANGBASE") - a : vars.Real("ANGBASE") + a;
  }
  return Normalize(a);
}

double PointAngle(Kind kind, const AcGePoint3d& from, const AcGePoint3d& to) {
  const auto& vars = qned::SystemVariables::Instance();
  double a = std::atan2(to.y - from.y, to.x - from.x);
  // The reverse of TypedAngle: two points give an absolute direction, which kOrient keeps and
  // kAngle measures from ANGBASE. With a base of 90 degrees, a line at 120 gives 30, or 330 when
  // ANGDIR is set.
  if (kind == Kind::kAngle) {
    a = vars.Int("ANGDIR") ? vars.Real("ANGBASE") - a : a - vars.Real("ANGBASE");
  }
  return Normalize(a);
}

// The second point of a distance or an angle given without a base point.
int AskSecondPoint(const AcGePoint3d& first, AcGePoint3d& out) {
  PromptIo io("\nSpecify second point: ");
  for (;;) {
    ScriptLine line = io.Next();
    if (line.kind == ScriptLine::kCancel) return RTCAN;
    // Enter is refused like a bad point, so the only ways out are a point and a cancel.
    if (line.kind == ScriptLine::kText &&
        qned::ParsePoint(line.text, qned::CurrentPointContext(&first), out)) {
      io.Echo(line.text);
      return RTNORM;
    }
    io.Refuse("Invalid point.");
  }
}

int Ask(Kind kind, const ads_real* basePt, const ACHAR* prompt, Answer& out) {
  qned::InitGet ig = EditorState::Instance().TakeInitGet();
  EditorState::Instance().ClearLastInput();
  const bool hasBase = basePt != nullptr;
  const AcGePoint3d base = hasBase ? AcGePoint3d(basePt[0], basePt[1], basePt[2]) : AcGePoint3d();
  const bool keywords = !ig.keywords.Empty();
  const char* invalid = InvalidText(kind, keywords);
  PromptIo io(prompt);
  for (;;) {
    ScriptLine line = io.Next();
    if (line.kind == ScriptLine::kCancel) return RTCAN;
    if (line.kind == ScriptLine::kEnter) {
      // Without RSG_NONULL, Enter returns RTNONE and the caller's result is left untouched.
      if (ig.flags & RSG_NONULL) {
        io.Refuse(invalid);
        continue;
      }
      return RTNONE;
    }
    const std::string& text = line.text;
    const qned::PointContext ctx = qned::CurrentPointContext(hasBase ? &base : nullptr);
    AcGePoint3d p;
    double number = 0.0;
    bool taken = false;       // the answer is a value of this prompt
    bool secondAsked = false;  // the value needed a second point (already echoed)
    switch (kind) {
      case Kind::kPoint:
      case Kind::kCorner:
        if (qned::ParsePoint(text, ctx, p)) {
          out.point = p;
          taken = true;
        }
        break;
      case Kind::kDist:
        // A number is tried first; only text that is not a number is read as a point.
        if (qned::ParseNumber(text, number)) {
          out.real = number;
          taken = true;
        } else if (qned::ParsePoint(text, ctx, p)) {
          AcGePoint3d from = base;
          // Without a base point the typed point becomes the start and p is reused for the second
          // one, so from must be copied first. The text is echoed now, ahead of the second prompt,
          // and secondAsked stops it from being echoed again below. A cancel there ends the whole
          // call.
          if (!hasBase) {
            from = p;
            io.Echo(text);
            secondAsked = true;
            int rc = AskSecondPoint(from, p);
            if (rc != RTNORM) return rc;
          }
          out.real = Distance(from, p, (ig.flags & RSG_2D) != 0);
          taken = true;
        }
        break;
      case Kind::kAngle:
      case Kind::kOrient:
        if (qned::ParseNumber(text, number)) {
          out.real = TypedAngle(kind, number);
          taken = true;
        } else if (qned::ParsePoint(text, ctx, p)) {
          AcGePoint3d from = base;
          if (!hasBase) {
            from = p;
            io.Echo(text);
            secondAsked = true;
            int rc = AskSecondPoint(from, p);
            if (rc != RTNORM) return rc;
          }
          out.real = PointAngle(kind, from, p);
          taken = true;
        }
        break;
      case Kind::kReal:
        if (qned::ParseNumber(text, number)) {
          out.real = number;
          taken = true;
        }
        break;
      case Kind::kInt: {
        long long value = 0;
        if (qned::ParseInteger(text, value)) {
          // Limits the answer to 16 bits: 40000 is refused with its own message and asked again,
          // without being tried as a keyword. The continue applies to the prompt loop, not to the
          // switch.
          if (value < -32768 || value > 32767) {
            io.Refuse("Requires an integer between -32768 and 32767.");
            continue;
          }
          out.integer = value;
          out.real = static_cast<double>(value);
          taken = true;
        }
        break;
      }
    }
    if (taken) {
      bool numeric = kind != Kind::kPoint && kind != Kind::kCorner;
      // Tests the final value, not the typed text: an orientation typed as 0 passes when ANGBASE
      // is 90 degrees, because the result is 90.
      if (numeric && (ig.flags & RSG_NOZERO) && out.real == 0.0) {
        io.Refuse("Value must be nonzero.");
        continue;
      }
      // Angles are exempt because Normalize has already made them non-negative; -90 arrives here
      // as 270 degrees.
      if (numeric && kind != Kind::kAngle && kind != Kind::kOrient && (ig.flags & RSG_NONEG) &&
          out.real < 0.0) {
        io.Refuse("Value must be positive.");
        continue;
      }
      if (!secondAsked) io.Echo(text);
      return RTNORM;
    }
    // Keywords are tried only once the text has failed as a value, so a keyword that also reads as
    // a value of this kind cannot be chosen.
    int k = ig.keywords.Match(text);
    if (k >= 0) {
      io.Echo(text);
      EditorState::Instance().SetLastInput(ig.keywords.Global(k));
      return RTKWORD;
    }
    // Comes after the keywords, so a match is still returned in its global form and only unmatched
    // text is passed on as typed.
    if (ig.flags & RSG_OTHER) {
      io.Echo(text);
      EditorState::Instance().SetLastInput(text);
      return RTKWORD;
    }
    io.Refuse(invalid);
  }
}

void StorePoint(const AcGePoint3d& p, ads_real* result) {
  result[0] = p.x;
  result[1] = p.y;
  result[2] = p.z;
  // Point and corner answers become LASTPOINT. Points typed for a distance or an angle do not pass
  // through here.
  qned::SystemVariables::Instance().SetPoint("LASTPOINT", p);
}

int AskPoint(Kind kind, const ads_real* pt, const ACHAR* prompt, ads_real* result) {
  if (!result) return RTERROR;
  Answer a;
  int rc = Ask(kind, pt, prompt, a);
  if (rc == RTNORM) StorePoint(a.point, result);
  return rc;
}

int AskReal(Kind kind, const ads_real* pt, const ACHAR* prompt, ads_real* result) {
  if (!result) return RTERROR;
  Answer a;
  int rc = Ask(kind, pt, prompt, a);
  if (rc == RTNORM) *result = a.real;
  return rc;
}

// Text answers (acedGetString): the whole line, or up to the first blank.
int AskText(int cronly, const ACHAR* prompt, std::string& out) {
  // The settings are not used for text, but they must be taken so that they do not affect the next
  // prompt.
  EditorState::Instance().TakeInitGet();
  EditorState::Instance().ClearLastInput();
  PromptIo io(prompt);
  ScriptLine line = io.Next();
  // Only a cancel is singled out. Enter goes on as an answer and returns RTNORM, not RTNONE.
  if (line.kind == ScriptLine::kCancel) return RTCAN;
  std::string text = line.text;
  if (!cronly) {
    // "A B C" answers with "A" and puts "B C" back as the next input line. Text that ends in its
    // first blank puts back an empty line.
    std::size_t blank = text.find_first_of(" \t");
    if (blank != std::string::npos) {
      std::string rest = text.substr(blank + 1);
      text.resize(blank);
      // A blank is Enter here: what follows it answers the next prompt.
      qnui::ScriptInput::Instance().PushFront({rest});
    }
  }
  io.Echo(text);
  out = text;
  return RTNORM;
}

int AskKword(const ACHAR* prompt, std::string& out) {
  qned::InitGet ig = EditorState::Instance().TakeInitGet();
  EditorState::Instance().ClearLastInput();
  out.clear();
  // With no keywords and no RSG_OTHER, any text would be refused, so the call fails before
  // prompting.
  if (ig.keywords.Empty() && !(ig.flags & RSG_OTHER)) return RTERROR;
  PromptIo io(prompt);
  for (;;) {
    ScriptLine line = io.Next();
    if (line.kind == ScriptLine::kCancel) return RTCAN;
    if (line.kind == ScriptLine::kEnter) {
      if (ig.flags & RSG_NONULL) {
        io.Refuse("Invalid option keyword.");
        continue;
      }
      return RTNONE;
    }
    int k = ig.keywords.Match(line.text);
    if (k >= 0 || (ig.flags & RSG_OTHER)) {
      io.Echo(line.text);
      // Unlike the value prompts, a keyword is the regular answer here: it goes to out with RTNORM
      // and is also kept for acedGetInput.
      out = k >= 0 ? ig.keywords.Global(k) : line.text;
      EditorState::Instance().SetLastInput(out);
      return RTNORM;
    }
    io.Refuse("Invalid option keyword.");
  }
}

}  // namespace

int acedInitGet(int val, const ACHAR* kwl) {
  EditorState::Instance().SetInitGet(val, kwl);
  return RTNORM;
}

int acedGetPoint(const ads_real* pt, const ACHAR* prompt, ads_real* result) {
  return AskPoint(Kind::kPoint, pt, prompt, result);
}

int acedGetCorner(const ads_real* pt, const ACHAR* prompt, ads_real* result) {
  // A corner needs its base point. The settings are still taken, so that the failed call does not
  // leave them to the next prompt.
  if (!pt) {
    EditorState::Instance().TakeInitGet();
    return RTERROR;
  }
  return AskPoint(Kind::kCorner, pt, prompt, result);
}

int acedGetDist(const ads_real* pt, const ACHAR* prompt, ads_real* result) {
  return AskReal(Kind::kDist, pt, prompt, result);
}

int acedGetAngle(const ads_real* pt, const ACHAR* prompt, ads_real* result) {
  return AskReal(Kind::kAngle, pt, prompt, result);
}

int acedGetOrient(const ads_real* pt, const ACHAR* prompt, ads_real* result) {
  return AskReal(Kind::kOrient, pt, prompt, result);
}

int acedGetReal(const ACHAR* prompt, ads_real* result) { return AskReal(Kind::kReal, nullptr, prompt, result); }

int acedGetInt(const ACHAR* prompt, int* result) {
  if (!result) return RTERROR;
  Answer a;
  int rc = Ask(Kind::kInt, nullptr, prompt, a);
  // The narrowing loses nothing, since Ask lets through only values from -32768 to 32767.
  if (rc == RTNORM) *result = static_cast<int>(a.integer);
  return rc;
}

int acedGetString(int cronly, const ACHAR* prompt, std::string& result) {
  return AskText(cronly, prompt, result);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufsize) {
  if (!result || bufsize == 0) return RTERROR;
  std::string text;
  int rc = AskText(cronly, prompt, text);
  if (rc != RTNORM) return rc;
  return qned::CopyToBuffer(text, result, bufsize);
}

int acedGetKword(const ACHAR* prompt, std::string& result) { return AskKword(prompt, result); }

int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufsize) {
  if (!result || bufsize == 0) return RTERROR;
  std::string text;
  int rc = AskKword(prompt, text);
  // Enter also goes on to the copy: AskKword has cleared text, so the buffer receives an empty
  // string with RTNONE.
  if (rc != RTNORM && rc != RTNONE) return rc;
  int copied = qned::CopyToBuffer(text, result, bufsize);
  // A failed copy replaces the prompt's own code, so the caller does not take an incomplete result
  // for a good one.
  return copied == RTNORM ? rc : copied;
}

int acedGetInput(std::string& str) { return EditorState::Instance().LastInput(str) ? RTNORM : RTERROR; }

int acedGetInput(ACHAR* str, size_t bufsize) {
  if (!str || bufsize == 0) return RTERROR;
  std::string text;
  bool has = EditorState::Instance().LastInput(text);
  // The copy is made before has is tested, so the buffer is written even when the call then
  // returns RTERROR.
  int copied = qned::CopyToBuffer(text, str, bufsize);
  if (!has) return RTERROR;
  return copied;
}
