#pragma once
// Jigs: an entity dragged by the user, driven here by the script queue
// (tokens: see Host/AcEdInput.h).
//
// drag() shows the prompt and runs one sampling cycle per script line: it
// calls sampler(), whose acquire calls all read that line, and, when the
// sampler answers kNormal, update(). How a cycle ends the drag:
//   "move:x,y"   the cursor moves there: sampled, the drag goes on;
//   a value      (a point, a number, text taken as other input) the user's
//                click or typed value: the drag ends with the sampler's
//                status (kNoChange counts as kNormal, without update());
//                a sampler that answers kOther refuses the value and the
//                drag goes on with the next line;
//   a keyword    kKW1 ... kKW9 by its place in setKeywordList;
//   Enter        kNull when kNullResponseAccepted is set, else refused;
//   cancel       (or a queue that ran out) kCancel.
// An answer the acquisition cannot take (text at acquirePoint without
// kAcceptOtherInputString, 0 or a negative distance where refused) is
// refused with the host's message and the prompt shown again.
//
// Acquisitions, for the line of the present cycle:
//   acquirePoint: a point; a number is a typed distance (direct distance
//     entry): the point at that distance from the base point (or LASTPOINT)
//     towards the cursor; other text with kAcceptOtherInputString: kOther.
//   acquireDist: a number, or a point's distance from the base point (or
//     the cursor). acquireAngle: degrees, or a point's direction from the
//     base point (or the cursor), in radians.
//   acquireString: the line as typed ("" for a cursor move).
#include <cstddef>
#include <string>

#include "Host/AcDbEntity.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"
#include "Host/Adesk.h"
#include "Host/AdsDef.h"

class AcEdJig {
 public:
  enum UserInputControls {
    kGovernedByOrthoMode = 0x0001,
    kNullResponseAccepted = 0x0002,
    kDontEchoCancelForCtrlC = 0x0004,
    kDontUpdateLastPoint = 0x0008,
    kNoDwgLimitsChecking = 0x0010,
    kNoZeroResponseAccepted = 0x0020,
    kNoNegativeResponseAccepted = 0x0040,
    kAccept3dCoordinates = 0x0080,
    kAcceptMouseUpAsPoint = 0x0100,
    kAnyBlankTerminatesInput = 0x0200,
    kInitialBlankTerminatesInput = 0x0400,
    kAcceptOtherInputString = 0x0800,
    kGovernedByUCSDetect = 0x1000,
    kNoOrthoMode = 0x2000,
    kImpliedFaceForUCSChange = 0x4000,
    kAllowUnknownInputKeyword = 0x8000,
  };

  enum DragStatus {
    kModeless = -17,
    kNoChange = -6,
    kCancel = -4,
    kOther = -3,
    kNull = -1,
    kNormal = 0,
    kKW1 = 1, kKW2, kKW3, kKW4, kKW5, kKW6, kKW7, kKW8, kKW9,
  };

  enum CursorType {
    kNoSpecialCursor = -1,
    kCrosshair = 0,
    kRectCursor,
    kRubberBand,
    kNotRotated,
    kTargetBox,
    kRotatedCrosshair,
    kCrosshairNoRotate,
    kInvisible,
    kEntitySelect,
    kParallelogram,
    kEntitySelectNoPersp,
    kPkfirstOrGrips,
    kCrosshairDashed,
  };

  AcEdJig();
  virtual ~AcEdJig();
  AcEdJig(const AcEdJig&) = delete;
  AcEdJig& operator=(const AcEdJig&) = delete;

  DragStatus drag();
  // The base samples nothing (kNormal) and updates nothing (true).
  virtual DragStatus sampler();
  virtual Adesk::Boolean update();
  // The dragged entity; the base has none.
  virtual AcDbEntity* entity() const;
  // Appends entity() to the model space of the working database and closes
  // it: its id, or a null id when there is no entity or database or the
  // append is refused (the entity then stays the caller's).
  AcDbObjectId append();

  const ACHAR* dispPrompt() const { return m_prompt.c_str(); }
  void setDispPrompt(const ACHAR* format, ...) __attribute__((format(printf, 2, 3)));
  const ACHAR* keywordList() const { return m_keywords.c_str(); }
  // The same syntax as the keywords of acedInitGet.
  void setKeywordList(const ACHAR* keywords);
  CursorType specialCursorType() const { return m_cursor; }
  void setSpecialCursorType(CursorType type) { m_cursor = type; }
  UserInputControls userInputControls() const { return m_controls; }
  void setUserInputControls(UserInputControls controls) { m_controls = controls; }

  DragStatus acquirePoint(AcGePoint3d& point);
  DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePnt);
  DragStatus acquireDist(double& dist);
  DragStatus acquireDist(double& dist, const AcGePoint3d& basePnt);
  DragStatus acquireAngle(double& ang);
  DragStatus acquireAngle(double& ang, const AcGePoint3d& basePnt);
  DragStatus acquireString(std::string& str);
  // Into a buffer of `size` bytes, cut at a character boundary.
  DragStatus acquireString(ACHAR* str, std::size_t size);
  template <std::size_t N>
  DragStatus acquireString(ACHAR (&str)[N]) {
    return acquireString(str, N);
  }

  struct Cycle;

 private:
  DragStatus acquireValue(int kind, const AcGePoint3d* base, AcGePoint3d* point, double* value,
                          std::string* text);

  std::string m_prompt;
  std::string m_keywords;
  CursorType m_cursor = kNoSpecialCursor;
  UserInputControls m_controls = static_cast<UserInputControls>(0);
  Cycle* m_cycle = nullptr;  // the sampling cycle of a running drag
};
