/*
 * Gives callers that hold only a plain entity or an object id access to the component data behind
 * it. Each call first looks for the component side of the entity and returns a neutral value when
 * there is none, so callers need not test the type beforehand. Functions that take an entity leave
 * opening and closing to the caller; those that take an id do both themselves. The display
 * functions walk the model space of the current drawing and switch entities between plan and 3D.
 */
#include "ShapeKinds/CustomEntPubFun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ParmNames.h"
#include "ShapeKinds/QnComEntity.h"

namespace {

QnComEntity* Com(AcDbEntity* ent) { return QnComEntity::Of(ent); }
const QnComEntity* Com(const AcDbEntity* ent) { return QnComEntity::Of(ent); }

// The model-space ids of the working database (empty without one).
AcDbObjectIdArray ModelSpaceIds() {
  // The ids are copied and the block table record is closed before anyone walks them, so the
  // entities can be opened, even for write, while the record itself is no longer held.
  AcDbObjectIdArray ids;
  AcDbDatabase* db = acdbCurDwg();
  if (!db) return ids;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk || !ms) return ids;
  ids = ms->entityIds();
  ms->close();
  return ids;
}

// Opens the id's object for read as a component entity and calls `f` with it.
template <class F>
int WithComEntity(AcDbObjectId id, AcDb::OpenMode mode, F&& f) {
  // A result of 0 can mean that the open failed, that the entity is no component, or that f
  // returned 0. Functions that call setters need kForWrite. The entity is closed after f, so f
  // must neither close it nor keep the reference.
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, id, mode) != Acad::eOk || !ent) return 0;
  QnComEntity* com = QnComEntity::Of(ent);
  int result = com ? f(*com) : 0;
  ent->close();
  return result;
}

}  // namespace

namespace CustomEntPubFun {

// Returns -1 both for an entity that is no component and for a component whose id is unset.
int GetComId(const AcDbEntity* ent) {
  const QnComEntity* c = Com(ent);
  return c ? c->ComIdValue() : -1;
}
int SetComId(AcDbEntity* ent, int comId) {
  QnComEntity* c = Com(ent);
  return c ? c->SetComIdValue(comId) : 0;
}
int GetComtype(const AcDbEntity* ent, int& type) {
  const QnComEntity* c = Com(ent);
  return c ? c->GetComtype(type) : 0;
}
int IsQnGj(const AcDbObject* obj) { return QnComEntity::Of(obj) ? 1 : 0; }
int SetModified(AcDbEntity* ent, int flag) {
  QnComEntity* c = Com(ent);
  return c ? c->Set3DModifiedValue(flag) : 0;
}
// Returns the stored flag, and 0 also for an entity that is no component.
int IsModified(const AcDbEntity* ent) {
  const QnComEntity* c = Com(ent);
  return c ? c->ComData().modified3D : 0;
}
int Remove3D(AcDbEntity* ent) {
  QnComEntity* c = Com(ent);
  // Hiding comes first: if it is refused, the modified flag stays untouched.
  if (!c || !c->Set3DShowValue(0)) return 0;
  return c->Set3DModifiedValue(1);
}
int SetComName(AcDbEntity* ent, const std::string& name) {
  QnComEntity* c = Com(ent);
  return c ? c->SetComNameValue(name) : 0;
}
int GetComName(const AcDbEntity* ent, std::string& name) {
  const QnComEntity* c = Com(ent);
  if (!c) return 0;
  name = c->ComData().name;
  return 1;
}
int SetSizeInfo(AcDbEntity* ent, const std::string& size) {
  QnComEntity* c = Com(ent);
  return c ? c->SetSizeInfoValue(size) : 0;
}
int GetSizeInfo(const AcDbEntity* ent, std::string& size) {
  const QnComEntity* c = Com(ent);
  if (!c) return 0;
  size = c->ComData().sizeInfo;
  return 1;
}
int SetTextColor(AcDbEntity* ent, int color) {
  QnComEntity* c = Com(ent);
  return c ? c->SetTextColorValue(color) : 0;
}
int GetTextColor(const AcDbEntity* ent, int& color) {
  const QnComEntity* c = Com(ent);
  if (!c) return 0;
  color = c->ComData().textColor;
  return 1;
}
int IsLocked(const AcDbEntity* ent) {
  const QnComEntity* c = Com(ent);
  return c ? c->ComData().locked : 0;
}
int SetLocked(AcDbEntity* ent, int flag) {
  QnComEntity* c = Com(ent);
  return c ? c->SetLockedValue(flag) : 0;
}
// Takes an id and opens the object itself, while the setter below expects an entity the caller has
// already opened for write.
int IsFreedonDraw(AcDbObjectId id) {
  return WithComEntity(id, AcDb::kForRead, [](QnComEntity& c) { return c.ComData().freedomDraw; });
}
int SetFreedomDraw(AcDbEntity* ent, int flag) {
  QnComEntity* c = Com(ent);
  return c ? c->SetFreedomDrawValue(flag) : 0;
}
int SetRelative(AcDbEntity* ent, const AcDbObjectIdArray& ids, int flag) {
  QnComEntity* c = Com(ent);
  return c ? c->SetRelativeValue(ids, flag) : 0;
}
int GetRelative(const AcDbEntity* ent, AcDbObjectIdArray& ids, int& flag) {
  const QnComEntity* c = Com(ent);
  if (!c) return 0;
  // The caller's list is replaced, not extended. When 0 is returned, both outputs keep their
  // values.
  ids = c->ComData().relatives;
  flag = c->ComData().relativeFlag;
  return 1;
}

// Collects the model-space entities of the sample's class. Matches are appended to whatever ids
// already holds, and the result is a yes or no, not a count. Entities that cannot be opened for
// read are skipped.
int SelAllCEnt(const AcDbEntity* sample, AcDbObjectIdArray& ids) {
  if (!sample || !sample->isA()) return 0;
  AcRxClass* cls = sample->isA();
  int found = 0;
  for (const AcDbObjectId& id : ModelSpaceIds()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk || !ent) continue;
    // Derived classes match too: a CQnDbSteelBar sample also finds CQnDbCJ objects.
    if (ent->isKindOf(cls)) {
      ids.push_back(id);
      found = 1;
    }
    ent->close();
  }
  return found;
}

namespace {

// The component's quantity parameter as a number, translated; false when it
// is absent or no number.
bool ComNumber(int comId, const char* name, double& value) {
  std::string text;
  if (!CComponentsContainer::GetComAttribute(comId, name, text)) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  // An end pointer that has not moved means no digits, as with an empty text. The finite test
  // turns away "inf", "nan" and overflows such as "1e999".
  if (end == begin || !std::isfinite(v)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Only blanks may follow the number: "120 " gives 120, while "120mm" is refused and value stays
  // as it was.
  if (*end != '\0') return false;
  value = v;
  return true;
}

}  // namespace

// The outputs are written only once the top value is known, so a result of 0 leaves all three
// alone.
int GetBGDefault(int comId, int& type, double& bottom, double& top) {
  double t = 0.0, b = 0.0;
  if (comId <= 0 || !ComNumber(comId, GjParam::WallParam::strDbg, t)) return 0;
  // The bottom is optional: a component with top "3000" and no usable bottom gives 0 and 3000.
  if (!ComNumber(comId, GjParam::WallParam::strDibg, b)) b = 0.0;
  type = CSLComponentManager::Instance()->GetComType(comId);
  bottom = b;
  top = t;
  return 1;
}

}  // namespace CustomEntPubFun

int CEnt3DEdit::Is3DShow(AcDbObjectId id) {
  return WithComEntity(id, AcDb::kForRead, [](QnComEntity& c) { return c.ComData().show3D; });
}

int CEnt3DEdit::Set3DShow(AcDbObjectId id, int flag) {
  return WithComEntity(id, AcDb::kForWrite, [flag](QnComEntity& c) { return c.Set3DShowValue(flag); });
}

int CEnt3DEdit::Plane3D() {
  for (const AcDbObjectId& id : ModelSpaceIds()) {
    // Entities open elsewhere keep their display; the rest go back to plan.
    WithComEntity(id, AcDb::kForWrite, [](QnComEntity& c) {
      // Entities already in plan are not written to. The outcome of single entities is ignored,
      // and Plane3D returns 1 in any case.
      return c.ComData().show3D ? c.Set3DShowValue(0) : 1;
    });
  }
  return 1;
}

namespace {

// Puts everything outside the list back to plan, then shows the list. An empty list therefore
// hides all components and returns 0.
int ShowOnlyIn3D(const AcDbObjectIdArray& ids) {
  // Looked up by id: a whole floor's list against every entity of the drawing.
  const std::unordered_set<AcDbObjectId> shownIds(ids.begin(), ids.end());
  for (const AcDbObjectId& id : ModelSpaceIds()) {
    if (shownIds.count(id)) continue;
    WithComEntity(id, AcDb::kForWrite, [](QnComEntity& c) {
      return c.ComData().show3D ? c.Set3DShowValue(0) : 1;
    });
  }
  int shown = 0;
  // Counts successful calls, so an id listed twice counts twice; ids that cannot be opened for
  // write or are no components add nothing.
  for (const AcDbObjectId& id : ids) shown += CEnt3DEdit::Set3DShow(id, 1) ? 1 : 0;
  return shown;
}

}  // namespace

int CEnt3DEdit::Show3DFloor(const AcDbObjectIdArray& ids) { return ShowOnlyIn3D(ids); }

int CEnt3DEdit::Show3DArea(const AcDbObjectIdArray& ids) { return ShowOnlyIn3D(ids); }
