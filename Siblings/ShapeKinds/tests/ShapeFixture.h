#pragma once
// A host session with one new, current drawing and a fresh project of a few
// components; drawings are saved and read back into a new database.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/HostSession.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ShapeKinds.h"
#include "TestKit/TestKit.h"

namespace shapetest {

class ShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qned::EndSession();
    doc = acDocManager->newDocument();
    ASSERT_NE(doc, nullptr);
    db = doc->database();
    folder = qntest::MakeDir("project");
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
  }
  void TearDown() override {
    reread.reset();
    qned::EndSession();
    CSLComponentManager::Release();
    CConnectManager::Release();
  }

  int NewComponent(int type, const std::string& name) {
    int id = -1;
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, name, -1000, id), 1);
    return id;
  }

  // Appends to model space; the id (the entity closed).
  AcDbObjectId Append(AcDbEntity* ent) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, ent), Acad::eOk);
    space->close();
    ent->close();
    return id;
  }

  // Saves the drawing and reads it into a new database; the model-space
  // ids of the copy, in drawing order.
  std::vector<AcDbObjectId> SaveAndReopen() {
    std::string path = (folder / "test.dwg").string();
    EXPECT_EQ(db->saveAs(path.c_str()), Acad::eOk) << acdbLastDrawingError();
    reread = std::make_unique<AcDbDatabase>(false, true);
    EXPECT_EQ(reread->readDwgFile(path.c_str()), Acad::eOk) << acdbLastDrawingError();
    AcDbBlockTableRecord* ms = nullptr;
    std::vector<AcDbObjectId> ids;
    if (acdbOpenObject(ms, reread->modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
      ids = ms->entityIds();
      ms->close();
    }
    return ids;
  }

  AcApDocument* doc = nullptr;
  AcDbDatabase* db = nullptr;
  std::unique_ptr<AcDbDatabase> reread;
  std::filesystem::path folder;
};

// An open entity of a class for the scope (closed at its end).
template <class T>
struct Opened {
  Opened(AcDbObjectId id, AcDb::OpenMode mode) {
    AcDbEntity* ent = nullptr;
    status = acdbOpenAcDbEntity(ent, id, mode);
    raw = ent;
    p = status == Acad::eOk ? T::cast(ent) : nullptr;
  }
  ~Opened() {
    if (raw) raw->close();
  }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
  Acad::ErrorStatus status;
  AcDbEntity* raw = nullptr;
  T* p = nullptr;
};

}  // namespace shapetest
