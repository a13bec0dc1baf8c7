/*
 * Turns the arguments of a command call into text tokens and runs them as commands before
 * returning. The variadic entry points first build a resbuf chain, so both call forms meet in
 * RunChain. From there CommandInputs converts the chain, and RunCommandInputs puts the tokens
 * ahead of whatever the shared script input already holds and works them off. acedPostCommand
 * stands apart: it hands text to the document manager or cancels what is running.
 */
#include <cstdarg>
#include <cmath>

#include <fmt/format.h>

#include "ClassLib/StrUtil.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbObject.h"
#include "Host/AcEdCommand.h"
#include "Host/HostSession.h"
#include "HostInput.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace qned {

namespace {

constexpr const char* kPause = "\\";

std::string PointText(const double* p, bool threeD) {
  return threeD ? fmt::format("{},{},{}", p[0], p[1], p[2]) : fmt::format("{},{}", p[0], p[1]);
}

// Leaves out untouched and returns false for a null name, a failed lookup or an invalid id.
bool EntityText(const std::int64_t* name, std::string& out) {
  AcDbObjectId id;
  if (!name || acdbGetObjectId(id, name) != Acad::eOk || !id.isValid()) return false;
  out = "handle:" + id.handle().text();
  return true;
}

// PAUSE: the user's answer, which here is the next line of the script.
std::string PausedInput() {
  // Read while the arguments are still being converted, before this call's own tokens are queued,
  // so the answer comes from lines that were already waiting.
  auto line = qnui::ScriptInput::Instance().Next();
  return line ? *line : std::string("^C");
}

}  // namespace

// Types that add no token. CommandInputs and RunVa both ask here, so the two call forms accept the
// same set.
static bool SkippedType(int type) {
  return type == RTLB || type == RTLE || type == RTDOTE || type == RTNIL || type == RTT || type == RTVOID;
}

// Stops at the end of the chain or at a type of RTNONE or 0. On failure inputs still holds the
// tokens converted so far, so the caller must not run them.
bool CommandInputs(const resbuf* rb, std::vector<std::string>& inputs, std::string& error) {
  for (; rb && rb->restype != RTNONE && rb->restype != 0; rb = rb->rbnext) {
    switch (rb->restype) {
      case RTSTR: {
        std::string s = rb->resval.rstring ? rb->resval.rstring : "";
        inputs.push_back(s == kPause ? PausedInput() : s);
        break;
      }
      case RTREAL: inputs.push_back(fmt::format("{}", rb->resval.rreal)); break;
      case RTANG:
      // The stored value is in radians and commands get degrees: pi/2 goes out as 90.
      case RTORINT: inputs.push_back(fmt::format("{}", rb->resval.rreal * 180.0 / M_PI)); break;
      case RTSHORT: inputs.push_back(std::to_string(rb->resval.rint)); break;
      case RTLONG: inputs.push_back(std::to_string(rb->resval.rlong)); break;
      case RTPOINT: inputs.push_back(PointText(rb->resval.rpoint, false)); break;
      case RT3DPOINT: inputs.push_back(PointText(rb->resval.rpoint, true)); break;
      case RTENAME: {
        std::string text;
        if (!EntityText(rb->resval.rlname, text)) {
          error = "an entity name that names no entity";
          return false;
        }
        inputs.push_back(text);
        break;
      }
      default:
        if (SkippedType(rb->restype)) break;
        error = "an input of type " + std::to_string(rb->restype) + ", which cannot be given to a command";
        return false;
    }
  }
  return true;
}

int RunCommandInputs(const std::vector<std::string>& inputs) {
  if (inputs.empty()) return RTNORM;
  auto& input = qnui::ScriptInput::Instance();
  // Marks what was queued before this call. With 3 lines waiting and 4 tokens added the size is 7,
  // and the loop ends once it is back to 3 or below, leaving the earlier lines for their own
  // reader.
  const std::size_t base = input.Size();
  input.PushFront(inputs);
  int rc = RTNORM;
  while (input.Size() > base) {
    std::string name = qnstr::Trim(*input.Next());
    if (name.empty()) continue;  // an Enter between commands
    qnui::CommandLine::Instance().Write("\nCommand: " + name);
    CommandResult r = RunCommand(name);
    if (r == CommandResult::kDone) continue;
    // Draining to base below also ends the outer loop, so this code is what the caller gets.
    rc = r == CommandResult::kCancelled ? RTCAN : RTERROR;
    while (input.Size() > base) input.Next();  // the rest of this call goes too
  }
  return rc;
}

}  // namespace qned

namespace {

int RunChain(const resbuf* rb);

// The (type, value) pairs as a resbuf chain, so that both forms are read alike.
int RunVa(int rtype, va_list ap) {
  // A dummy on the stack, so that the first node is linked like the others; only the nodes after
  // it are released.
  resbuf head{};
  resbuf* tail = &head;
  auto fail = [&](const std::string& why) {
    acutRelRb(head.rbnext);
    qned::detail::Say("acedCommand: " + why + ".");
    return RTERROR;
  };
  // The caller must close the list with 0 or RTNONE, since nothing else tells where the arguments
  // end.
  for (int type = rtype; type != 0 && type != RTNONE; type = va_arg(ap, int)) {
    resbuf* rb = acutNewRb(type == RTSTR ? RTSTR : RTSHORT);
    if (!rb) return fail("out of memory");
    rb->restype = static_cast<short>(type);
    // Linked before its value is read, so that fail releases this node too.
    tail->rbnext = rb;
    tail = rb;
    switch (type) {
      case RTSTR:
        if (acutNewString(va_arg(ap, const char*), rb->resval.rstring) != RTNORM) return fail("out of memory");
        break;
      case RTREAL:
      case RTANG:
      case RTORINT: rb->resval.rreal = va_arg(ap, double); break;
      // A short passed through an ellipsis arrives promoted to int and must be read as one.
      case RTSHORT: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
      case RTLONG: rb->resval.rlong = va_arg(ap, int); break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        if (!p) return fail("a null point");
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        // For RTPOINT the third coordinate is not read, so the caller's array may have just two
        // elements.
        rb->resval.rpoint[2] = type == RT3DPOINT ? p[2] : 0.0;
        break;
      }
      case RTENAME: {
        const std::int64_t* n = va_arg(ap, const std::int64_t*);
        if (!n) return fail("a null entity name");
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        break;
      }
      default:
        // Skipped types carry no value in the argument list, so the next va_arg reads the next
        // type.
        if (!qned::SkippedType(type))
          return fail("an input of type " + std::to_string(type) + ", which cannot be given to a command");
    }
  }
  int rc = RunChain(head.rbnext);
  acutRelRb(head.rbnext);
  return rc;
}

int RunChain(const resbuf* rb) {
  std::vector<std::string> inputs;
  std::string error;
  if (!qned::CommandInputs(rb, inputs, error)) {
    qned::detail::Say("acedCmd: " + error + ".");
    return RTERROR;
  }
  return qned::RunCommandInputs(inputs);
}

}  // namespace

int acedCommand(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  int rc = RunVa(rtype, ap);
  va_end(ap);
  return rc;
}

int acedCommandS(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  int rc = RunVa(rtype, ap);
  va_end(ap);
  return rc;
}

int acedCmd(const resbuf* rb) { return RunChain(rb); }

int acedCmdS(const resbuf* rb) { return RunChain(rb); }

int acedPostCommand(const ACHAR* text) {
  std::string t = text ? text : "";
  // Checked before the document, so the cancel word works without one, in either case and with
  // blanks around it.
  if (qnstr::EqualNoCase(qnstr::Trim(t), "CANCELCMD")) {
    qned::CancelRunningCommands();
    return RTNORM;
  }
  AcApDocument* doc = acDocManager->curDocument();
  if (!doc) {
    // Escape needs no document.
    if (!t.empty() && (t[0] == 27 || t[0] == 3)) {
      qned::CancelRunningCommands();
      return RTNORM;
    }
    return RTERROR;
  }
  return acDocManager->sendStringToExecute(doc, t.c_str()) == Acad::eOk ? RTNORM : RTERROR;
}
