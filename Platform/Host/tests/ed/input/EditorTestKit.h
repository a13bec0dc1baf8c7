/*
 * Keeps editor tests apart although they share process-wide state: the script queue, the command
 * line, the working database and the system variables. SetUp clears or saves that state and
 * TearDown puts it back. In between, a test queues its answers with Feed, calls the function it
 * checks, and compares the result with Log and Waiting. The other helpers fill and count the
 * drawing in db.
 */
#pragma once
// A fresh working drawing, an empty script queue and a captured command
// line for each editor test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdInput.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace qnedtest {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    qnui::ScriptInput::Instance().Clear();
    // Replaces the default sink until TearDown; Log reads the text that the command line itself
    // keeps.
    qnui::CommandLine::Instance().SetSink({});
    qnui::CommandLine::Instance().Clear();
    // The bound 4 has to match the sizes of kKept and m_kept.
    for (std::size_t i = 0; i < 4; ++i) acedGetVar(kKept[i], &m_kept[i]);
  }
  void TearDown() override {
    // The session's variables outlive a test: put back what tests change.
    for (std::size_t i = 0; i < 4; ++i) acedSetVar(kKept[i], &m_kept[i]);
    // The services hold a plain pointer, so it is cleared before the drawing is destroyed.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db.reset();
    qnui::ScriptInput::Instance().Clear();
    qnui::CommandLine::Instance().ResetSink();
  }

  static void Feed(const std::vector<std::string>& lines) { qnui::ScriptInput::Instance().Push(lines); }
  static std::string Log() { return qnui::CommandLine::Instance().Text(); }
  static std::size_t Waiting() { return qnui::ScriptInput::Instance().Size(); }

  // The table owns the record once it is added, so the record is closed and not deleted.
  AcDbObjectId AddLayer(const char* name, bool off = false, bool frozen = false) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    rec->setIsOff(off);
    rec->setIsFrozen(frozen);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }

  void AddRegApp(const char* name) {
    AcDbRegAppTable* apps = nullptr;
    EXPECT_EQ(db->getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbRegAppTableRecord;
    rec->setName(name);
    EXPECT_EQ(apps->add(rec), Acad::eOk);
    rec->close();
    apps->close();
  }

  // Appends to model space on a layer (which must exist), with an optional
  // colour and xdata of one application (registered here).
  AcDbObjectId Append(AcDbEntity* ent, const char* layer = "0", int color = -1, const char* app = nullptr) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, ent), Acad::eOk);
    space->close();
    // The entity is still open for write after the append, and now that it is in a database the
    // layer name can be looked up there.
    EXPECT_EQ(ent->setLayer(layer), Acad::eOk);
    // A negative colour leaves the entity's own as it is.
    if (color >= 0) ent->setColorIndex(static_cast<std::int16_t>(color));
    if (app) {
      // Xdata is accepted only for a registered application, so this precedes setXData. In the
      // list, 1001 holds the application name and 1000 a string.
      AddRegApp(app);
      resbuf* xd = acutBuildList(1001, app, 1000, "data", 0);
      EXPECT_EQ(ent->setXData(xd), Acad::eOk);
      acutRelRb(xd);
    }
    ent->close();
    return id;
  }

  // The form in which a script line names an entity, for example handle:1F.
  static std::string HandleToken(AcDbObjectId id) { return "handle:" + id.handle().text(); }

  std::size_t ModelSpaceCount() const {
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
    std::size_t n = 0;
    // Erased entities can still be listed, so they are left out of the count.
    for (const auto& id : space->entityIds()) n += id.isErased() ? 0 : 1;
    return n;
  }

  std::unique_ptr<AcDbDatabase> db;

 private:
  static constexpr const char* kKept[] = {"PICKBOX", "OSMODE", "LASTPOINT", "ERRNO"};
  resbuf m_kept[4] = {};
};

}  // namespace qnedtest
