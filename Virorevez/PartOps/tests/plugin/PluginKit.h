// What the host-test plug-ins share: a line kind of one component type, the
// prompt for a text, and model space of the working drawing.
#pragma once

#include <string>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdInput.h"
#include "PartOps/CCusOpBases.h"

namespace plugintest {

// A line-type operation object of the components of one type.
template <int Type>
struct LineKind : CCusLinetypeOpBase {
  int CheckComType(int type) override { return type == Type ? 1 : 0; }
  int GetFilter(resbuf*& filter) override {
    filter = nullptr;
    return 0;
  }
};

// The user's text answer, "" when the prompt was not answered.
inline std::string Ask(const char* prompt) {
  char buf[1024] = {0};
  if (acedGetString(1, prompt, buf, sizeof buf) != RTNORM) return {};
  return buf;
}

inline AcDbDatabase* WorkingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Appends the entity to model space and closes it; deletes it and answers a
// null id when model space cannot be opened.
inline AcDbObjectId AppendToModelSpace(AcDbEntity* ent) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, WorkingDb()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete ent;
    return AcDbObjectId();
  }
  AcDbObjectId id;
  ms->appendAcDbEntity(id, ent);
  ent->close();
  ms->close();
  return id;
}

// The entities of model space in drawing order.
inline AcDbObjectIdArray ModelSpaceIds() {
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, WorkingDb()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  for (; it && !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  delete it;
  ms->close();
  return ids;
}

}  // namespace plugintest
