// acedEntSel: one entity picked on the command line.
#include "ClassLib/StrUtil.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbObject.h"
#include "Host/AcEdInput.h"
#include "Host/AcEdSelectionSet.h"
#include "ed/input/EditorState.h"
#include "ed/input/EntityFinder.h"
#include "ed/input/PromptIo.h"
#include "ed/input/ScriptTokens.h"
#include "ed/input/SystemVariables.h"

namespace {

// ERRNO values the host gives for a pick.
constexpr int kErrnoPickMissed = 7;
constexpr int kErrnoNullInput = 52;

// A missed pick and an empty answer both return RTERROR, so ERRNO is what lets the caller tell
// them apart: 7 for the miss, 52 for Enter.
int Missed(int errnoValue) {
  qned::SystemVariables::Instance().SetInt("ERRNO", errnoValue);
  return RTERROR;
}

}  // namespace

int acedEntSel(const ACHAR* str, ads_name entres, ads_real* ptres) {
  // Taken before the argument check, so that settings meant for this call do not carry over to the
  // next prompt when it fails.
  qned::InitGet ig = qned::EditorState::Instance().TakeInitGet();
  qned::EditorState::Instance().ClearLastInput();
  if (!entres) return RTERROR;
  // Clears the value of an earlier pick, which would otherwise still be there after a success.
  qned::SystemVariables::Instance().SetInt("ERRNO", 0);
  qned::EntityFinder finder(acdbHostApplicationServices()->workingDatabase());
  qned::PromptIo io(str ? str : "\nSelect object: ");
  for (;;) {
    qned::ScriptLine line = io.Next();
    if (line.kind == qned::ScriptLine::kCancel) return RTCAN;
    if (line.kind == qned::ScriptLine::kEnter) return Missed(kErrnoNullInput);
    const std::string& text = line.text;
    const qned::PointContext ctx = qned::CurrentPointContext(nullptr);
    AcDbObjectId id;
    AcGePoint3d point;
    bool hasPoint = false, pick = false;
    AcDbHandle handle;
    if (qned::ParseHandlePick(text, handle, hasPoint, point, ctx)) {
      pick = true;
      id = finder.ByHandle(handle);
      // A handle typed without a point gets one on the entity itself, so the caller receives a
      // pick point either way.
      if (!id.isNull() && !hasPoint) point = qned::EntityFinder::PointOn(id);
    } else if (qned::ParsePoint(text, ctx, point)) {
      pick = true;
      id = finder.Nearest(point, qned::PickAperture());
    }
    if (pick) {
      io.Echo(text);
      // A pick that finds nothing still gives its point (a window may start there).
      if (ptres) {
        ptres[0] = point.x;
        ptres[1] = point.y;
        ptres[2] = point.z;
      }
      if (id.isNull()) return Missed(kErrnoPickMissed);
      acdbGetAdsName(entres, id);
      return RTNORM;
    }
    // The caller's keywords come before the built-in Last, so a keyword "L" wins over it. With
    // RSG_OTHER set, text that is no pick is returned here and Last is never reached.
    int k = ig.keywords.Match(text);
    if (k >= 0 || (ig.flags & RSG_OTHER)) {
      io.Echo(text);
      // RTKWORD carries no text; the caller fetches it with acedGetInput. A matched keyword is
      // stored in its global form, other text as typed.
      qned::EditorState::Instance().SetLastInput(k >= 0 ? ig.keywords.Global(k) : text);
      return RTKWORD;
    }
    if (qnstr::EqualNoCase(text, "L") || qnstr::EqualNoCase(text, "Last")) {
      io.Echo(text);
      id = finder.Last();
      if (id.isNull()) return Missed(kErrnoPickMissed);
      acdbGetAdsName(entres, id);
      if (ptres) {
        AcGePoint3d p = qned::EntityFinder::PointOn(id);
        ptres[0] = p.x;
        ptres[1] = p.y;
        ptres[2] = p.z;
      }
      return RTNORM;
    }
    io.Refuse("*Invalid selection*\nExpects a point or Last");
  }
}
