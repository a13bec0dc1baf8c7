/*
 * Gives each test its own drawing as the working database and collects what is printed to the
 * command line in a string. The project database is opened only on request, and OpenFreshProject
 * has to come before the helpers that create components or parameters, since those work on the
 * open project. The operation kind answers from sets and maps that a test fills, and logs its
 * inner calls so that their order can be checked. TearDown releases the shared managers and puts
 * the print sink back, so that no state passes to the next test.
 */
#pragma once
// A fresh drawing as the working database, the command-line output
// captured, a fresh project on demand, and a small operation kind whose
// component types and results a test sets.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>
#include <string>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcutPrint.h"
#include "PartOps/CGjOp.h"
#include "PartOps/PartOpsConst.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/ProjectDb.h"
#include "TestKit/TestKit.h"
#include "TestKit/ModelSpace.h"

class TestKindOp : public CGjOp {
 public:
  explicit TestKindOp(std::set<int> types = {}) : types(std::move(types)) {}
  ~TestKindOp() override = default;

  // An unknown id gives 0 and leaves comId as the caller had it.
  int GetComId(const AcDbObjectId& id, int& comId) override {
    auto it = comIds.find(id);
    if (it == comIds.end()) return 0;
    comId = it->second;
    return 1;
  }
  int SetComId(const AcDbObjectId& id, int comId) override {
    comIds[id] = comId;
    return 1;
  }
  // Looks only at the accepted set, not at comIds. An entity that should be both handled and tied
  // to a component has to be entered in both.
  int CheckId(const AcDbObjectId& id) override { return accepted.count(id) ? 1 : 0; }
  int CheckComType(int type) override { return types.count(type) ? 1 : 0; }
  // Offers no filter: the pointer is set to null, so there is no chain to release.
  int GetFilter(resbuf*& filter) override {
    filter = nullptr;
    return 0;
  }
  int IsCustomEntity() override { return custom; }

  std::set<int> types;
  std::set<AcDbObjectId> accepted;
  std::map<AcDbObjectId, int> comIds;
  int custom = 1;

  // Calls of the Imp operations, in order.
  std::vector<std::string> calls;

 protected:
  // Only logs; the base class still does the work and gives the result.
  int UniqueArrImp(AcDbObjectIdArray& ids) override {
    calls.push_back("UniqueArrImp");
    return CGjOp::UniqueArrImp(ids);
  }
  // Erases nothing. The fixed result 7 can be told apart from the usual 0 and 1 when a caller
  // hands it on.
  int EraseImp(const AcDbObjectIdArray& ids) override {
    calls.push_back("EraseImp:" + std::to_string(ids.size()));
    return 7;
  }
  // The brackets in the entry mark the list form: mode 3 is logged as "UpDateFromDbImp[]:3" here
  // and as "UpDateFromDbImp:3" by the single-id form.
  int UpDateFromDbImp(const AcDbObjectIdArray& ids, int mode) override {
    calls.push_back("UpDateFromDbImp[]:" + std::to_string(mode));
    return CGjOp::UpDateFromDbImp(ids, mode);
  }
  // Unlike the list form this one does not call the base class, so the entity stays as it is.
  int UpDateFromDbImp(const AcDbObjectId&, int mode) override {
    calls.push_back("UpDateFromDbImp:" + std::to_string(mode));
    return 5;
  }
};

class OpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    // The sink captures this fixture, so it must not stay installed after the fixture is gone; the
    // one it replaces is kept for TearDown.
    previous = acutSetPrintSink([this](const std::string& t) { out += t; });
  }
  void TearDown() override {
    CRegistOpSingle::DeleteAllInstance();
    acutSetPrintSink(previous);
    // Cleared while db still owns the drawing, because the drawing is deleted with the fixture,
    // after TearDown.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CSLComponentManager::Release();
    CConnectManager::Release();
  }

  // Appends a new entity to model space (and closes it).
  AcDbObjectId Append(AcDbEntity* ent) { return qntest::AppendToModelSpace(db.get(), ent); }

  // Runs from (x, 0) to (x + 1, 1), so different x values keep the lines of a test apart.
  AcDbObjectId AddLine(double x = 0) { return Append(new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 1, 0))); }

  void OpenFreshProject() {
    const auto folder = qntest::MakeDir("project");
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1)
        << CConnectManager::Instance()->GetLastError();
  }

  int NewComponent(int type, const std::string& name) {
    int comId = -1;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the test goes on with whatever id is held here.
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, name, -1000, comId), 1)
        << CSLComponentManager::Instance()->GetLastErrorMsg();
    return comId;
  }

  // Adds a quantity parameter to a component.
  void AddParm(int comId, const std::string& name, const std::string& value) {
    auto* c = CConnectManager::Instance()->GetConnectCtrl();
    ASSERT_EQ(c->ExecuteSQL("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) "
                            "VALUES (?, ?, ?, ?, 2)",
                            {CDbParam(static_cast<long long>(comId)), CDbParam(name), CDbParam(name), CDbParam(value)}),
              1)
        << c->GetLastError();
    // The row was written by SQL, past the component manager, so its cache is dropped to make the
    // next read see the new parameter.
    CSLComponentManager::Instance()->ResetCache();
  }

  // Saves the drawing, reopens it as the working database and maps the ids.
  void SaveAndReopen(std::vector<AcDbObjectId*> ids) {
    // Object ids belong to the open drawing, while handles are saved with it. They are therefore
    // noted before the old database goes away.
    std::vector<AcDbHandle> handles;
    for (auto* id : ids) handles.push_back(id->handle());
    const std::string path = (qntest::MakeDir("dwg") / "R.dwg").string();
    ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk) << acdbLastDrawingError();
    // Built without the default drawing contents, as a database that is to be filled by
    // readDwgFile has to be.
    auto reopened = std::make_unique<AcDbDatabase>(false);
    ASSERT_EQ(reopened->readDwgFile(path.c_str()), Acad::eOk) << acdbLastDrawingError();
    // The new drawing becomes the working database first, since the assignment to db below deletes
    // the old one.
    acdbHostApplicationServices()->setWorkingDatabase(reopened.get());
    db = std::move(reopened);
    // Rewrites the caller's ids in place. Copies of the old ids held elsewhere are not updated.
    for (std::size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(db->getAcDbObjectId(*ids[i], false, handles[i]), Acad::eOk);
  }

  // The property set that re-assigns the drawn object of component `source`.
  static CPropVariants RetypeProps(int source, const AcDbObjectId& object) {
    CPropVariants props;
    props.AddValue("bRefBZ", CPropVariant(0));
    props.AddValue(GjConst::PARM_COMID, CPropVariant(source));
    props.AddValue(GjConst::PARM_OBJECTID, CPropVariant(object));
    return props;
  }

  // Swapping also empties the buffer, so the next check sees only text printed after this call.
  std::string TakeOut() {
    std::string t;
    t.swap(out);
    return t;
  }

  std::unique_ptr<AcDbDatabase> db;
  std::string out;
  AcutPrintSink previous;
};
