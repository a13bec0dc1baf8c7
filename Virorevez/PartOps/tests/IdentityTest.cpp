// Component identity: which operation claims an entity, and the component id
// and type read from and written to the entity classes and centre lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "CadGlue/QnFun.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbCircle.h"
#include "Host/HostSession.h"
#include "OpsFixture.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/ComponentEntities.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace {

// An operation kind that logs the component-id calls it gets and answers
// with the results a test sets.
class LoggingOp : public TestKindOp {
 public:
  LoggingOp(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  int GetComId(const AcDbObjectId& id, int& comId) override {
    log.push_back(name + ".GetComId");
    return TestKindOp::GetComId(id, comId);
  }
  int SetComId(const AcDbObjectId& id, int comId) override {
    log.push_back(name + ".SetComId");
    if (!setResult) return 0;
    return TestKindOp::SetComId(id, comId);
  }
  std::string name;
  std::vector<std::string>& log;
  int setResult = 1;
};

class IdentityTest : public OpsTest {
 protected:
  template <class Ent>
  AcDbObjectId Component(Ent* ent, int comId) {
    QnComEntity::Of(ent)->SetComIdValue(comId);
    return Append(ent);
  }
  // A line carrying the centre-line record with its id and a tag of the wall
  // model's own.
  AcDbObjectId CentreLine(int comId) {
    const AcDbObjectId id = AddLine();
    QNData_Im::CDataOP record("ZxOfWallOfGjModel", db.get());
    record.SetInt(-1, comId);
    record.SetInt(7, 42);
    EXPECT_EQ(record.SetDataToObj(id), 0);
    return id;
  }
  int Stored(const AcDbObjectId& id) {
    int comId = 12345;
    EXPECT_EQ(SLPubFun::GetComIdActual(id, comId), 1);
    return comId;
  }
  std::vector<std::string> log;
};

// One entity of each class tested, with the results each function gives.
TEST_F(IdentityTest, EachClassAnswersForItself) {
  OpenFreshProject();
  const int beamAttachment = NewComponent(105, "ZZ-1");
  struct Case {
    const char* what;
    AcDbObjectId id;
    int comId;      // read by GetComIdFromObjId and GetComIdActual (0: refused)
    int typeOk;     // GetComTypeFromObjId
    int type;
  };
  const Case cases[] = {
      {"polyline entity", Component(new QnAcDbTcq, 300), 300, 1, 306},
      {"entity base", Component(new CQnDbDoor, 301), 301, 1, 601},
      {"trimmable", Component(new CQnDbWall, 302), 302, 1, 301},
      {"beam", Component(new CQnDbAnLiang, 303), 303, 1, 112},
      {"slab", Component(new CQnDbBan, 304), 304, 1, 401},
      {"raft", Component(new CQnDbMTJC, 305), 305, 1, 507},
      // No type of its own: the project's type of its id.
      {"beam attachment", Component(new CQnDbLiangZZ, beamAttachment), beamAttachment, 1, 105},
      {"attachment unknown to the project", Component(new CQnDbLiangZZ, 9999), 9999, 0, -1},
      {"circle", Append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5)), 0, 0, -1},
  };
  for (const Case& c : cases) {
    int fromObj = -7, actual = -7, type = -1;
    EXPECT_EQ(SLPubFun::GetComIdFromObjId(c.id, fromObj), c.comId ? 1 : 0) << c.what;
    EXPECT_EQ(SLPubFun::GetComIdActual(c.id, actual), c.comId ? 1 : 0) << c.what;
    EXPECT_EQ(SLPubFun::GetComTypeFromObjId(c.id, type), c.typeOk) << c.what;
    if (c.comId) {
      EXPECT_EQ(fromObj, c.comId) << c.what;
      EXPECT_EQ(actual, c.comId) << c.what;
    } else {
      EXPECT_EQ(fromObj, -7) << c.what;  // untouched
    }
    if (c.typeOk) {
      EXPECT_EQ(type, c.type) << c.what;
    }
    EXPECT_EQ(SLPubFun::SetComIdToObjId(c.id, 4000), c.comId ? 1 : 0) << c.what;
    EXPECT_EQ(SLPubFun::SetComIdActual(c.id, 4001), c.comId ? 1 : 0) << c.what;
    if (c.comId) {
      EXPECT_EQ(Stored(c.id), 4001) << c.what;
    }
  }
  // Erased and null ids: 0, nothing written.
  const AcDbObjectId erased = Component(new CQnDbBan, 310);
  ASSERT_EQ(QnFun::ent::Erase(erased), 1);
  int comId = -7, type = -7;
  for (const AcDbObjectId& id : {erased, AcDbObjectId()}) {
    EXPECT_EQ(SLPubFun::GetComIdFromObjId(id, comId), 0);
    EXPECT_EQ(SLPubFun::GetComIdActual(id, comId), 0);
    EXPECT_EQ(SLPubFun::GetComTypeFromObjId(id, type), 0);
    EXPECT_EQ(SLPubFun::SetComIdToObjId(id, 5), 0);
    EXPECT_EQ(SLPubFun::SetComIdActual(id, 5), 0);
    EXPECT_EQ(SLPubFun::GetGJOpSuitable(id), nullptr);
  }
  EXPECT_EQ(comId, -7);
  EXPECT_EQ(type, -7);
  // A polyline entity that carries no id answers its stored "none", not
  // whatever the caller's variable held.
  EXPECT_EQ(Stored(Component(new QnAcDbTcq, -1)), -1);
}

// A stored -2 is answered by the finish kinds in their order and never
// overwritten.
TEST_F(IdentityTest, FinishMarkerIsAskedOfTheFinishKindsAndKept) {
  const AcDbObjectId finish = Component(new QnAcDbWallDerocate, -2);
  const int kinds[] = {6, 5, 7, 8, 9, 10, 11};
  std::vector<std::unique_ptr<LoggingOp>> ops;
  for (int kind : kinds) {
    ops.push_back(std::make_unique<LoggingOp>(std::to_string(kind), log));
    ASSERT_EQ(CRegistOpSingle::RegistMe(static_cast<CRegistOpSingle::EOpSingle_T>(kind), ops.back().get()), 1);
  }
  // 6 accepts but has no id, 5 does not accept, 7 and 8 answer.
  ops[0]->accepted.insert(finish);
  ops[2]->accepted.insert(finish);
  ops[2]->comIds[finish] = 707;
  ops[3]->accepted.insert(finish);
  ops[3]->comIds[finish] = 808;
  int comId = 0;
  EXPECT_EQ(SLPubFun::GetComIdFromObjId(finish, comId), 1);
  EXPECT_EQ(comId, 707);
  EXPECT_EQ(log, (std::vector<std::string>{"6.GetComId", "7.GetComId"}));
  std::vector<int> untouched{1, 2};
  comId = 0;
  EXPECT_EQ(SLPubFun::GetComIdFromObjId(finish, comId, untouched), 1);
  EXPECT_EQ(comId, 707);
  EXPECT_EQ(untouched, (std::vector<int>{1, 2}));

  EXPECT_EQ(Stored(finish), -2);
  EXPECT_EQ(SLPubFun::SetComIdToObjId(finish, 500), 1);
  EXPECT_EQ(SLPubFun::SetComIdActual(finish, 501), 1);
  EXPECT_EQ(Stored(finish), -2);
  log.clear();
  EXPECT_EQ(SLPubFun::SetComIdToObjId(finish, 500), 1);
  EXPECT_TRUE(log.empty());  // the entity answered: no operation is asked
}

// Centre lines: the record's item, else the wall and then the strip-footing
// kind.
TEST_F(IdentityTest, CentreLineRecordAndItsKinds) {
  LoggingOp wall("wall", log), footing("footing", log);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &wall), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpStripFooting, &footing), 1);
  const AcDbObjectId bare = AddLine();
  footing.comIds[bare] = 650;
  int comId = -7;
  EXPECT_EQ(SLPubFun::GetComIdActual(bare, comId), 0);
  EXPECT_EQ(SLPubFun::SetComIdActual(bare, 102), 0);
  EXPECT_EQ(comId, -7);
  EXPECT_TRUE(log.empty());
  QNData_Im::CDataOP none("ZxOfWallOfGjModel", db.get());
  EXPECT_EQ(none.GetDataFromObj(bare), 0);  // no record was made
  EXPECT_EQ(SLPubFun::GetComIdFromObjId(bare, comId), 1);
  EXPECT_EQ(comId, 650);
  EXPECT_EQ(log, (std::vector<std::string>{"wall.GetComId", "footing.GetComId"}));

  log.clear();
  wall.setResult = 0;
  EXPECT_EQ(SLPubFun::SetComIdToObjId(bare, 660), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"wall.SetComId", "footing.SetComId"}));
  EXPECT_EQ(footing.comIds[bare], 660);

  // A line with the record: the item is the stored id.
  const AcDbObjectId line = CentreLine(120);
  EXPECT_EQ(Stored(line), 120);
  int type = 0;
  OpenFreshProject();
  const int wallCom = NewComponent(301, "Q-1");
  EXPECT_EQ(SLPubFun::SetComIdActual(line, wallCom), 1);
  // A line is of no component class: the project is asked with -1, not
  // with the record's id.
  EXPECT_EQ(SLPubFun::GetComTypeFromObjId(line, type), 0);
  EXPECT_EQ(type, 0);
}

// The centre line's item keeps every id the project issues, through a save
// and a reopen; a value outside 16 bits is refused and changes nothing.
TEST_F(IdentityTest, CentreLineIdsSurviveQsaveAndOpen) {
  qned::EndSession();
  qnui::ScriptInput::Instance().Clear();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  const std::string dwg = (qntest::MakeDir("drawings") / "line.dwg").string();
  auto appendLine = [&](AcDbDatabase* to) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, to->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    ms->appendAcDbEntity(id, line);
    line->close();
    ms->close();
    QNData_Im::CDataOP record("ZxOfWallOfGjModel", to);
    record.SetInt(-1, -1);
    record.SetInt(7, 42);
    EXPECT_EQ(record.SetDataToObj(id), 0);
    return id;
  };
  const AcDbHandle handle = appendLine(doc->database()).handle();
  auto reopened = [&](std::vector<std::string> lines) {
    qnui::ScriptInput::Instance().Push(lines);
    EXPECT_TRUE(qned::RunScriptInput().ok()) << qnui::CommandLine::Instance().Text();
    AcDbObjectId id;
    EXPECT_EQ(acDocManager->curDocument()->database()->getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
  };
  AcDbObjectId id = reopened({"QSAVE", dwg});
  for (int comId : {102, 32767, -1}) {
    ASSERT_EQ(SLPubFun::SetComIdActual(id, comId), 1) << comId;
    id = reopened({"QSAVE", "CLOSE", "OPEN", dwg});
    int back = 0;
    EXPECT_EQ(SLPubFun::GetComIdActual(id, back), 1);
    EXPECT_EQ(back, comId);
  }
  for (int outside : {32768, -32769, 40000}) EXPECT_EQ(SLPubFun::SetComIdActual(id, outside), 0) << outside;
  id = reopened({"QSAVE", "CLOSE", "OPEN", dwg});
  QNData_Im::CDataOP record("ZxOfWallOfGjModel", acDocManager->curDocument()->database());
  ASSERT_EQ(record.GetDataFromObj(id), 1);
  int value = 0, own = 0;
  EXPECT_TRUE(record.GetInt(-1, value));
  EXPECT_TRUE(record.GetInt(7, own));
  EXPECT_EQ(value, -1);
  EXPECT_EQ(own, 42);
  qned::EndSession();
}

// Which operation claims an entity: the kind of its component first.
TEST_F(IdentityTest, ClaimingOperation) {
  OpenFreshProject();
  const int slabCom = NewComponent(401, "B-1");
  TestKindOp slabs({401}), other, negative;
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabs), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpBeam, &other), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpEdgeLineText, &negative), 1);
  const AcDbObjectId slab = Component(new CQnDbBan, slabCom);
  const AcDbObjectId loose = Component(new CQnDbBan, 9999);
  for (TestKindOp* op : {&slabs, &other, &negative}) op->accepted = {slab, loose};

  EXPECT_EQ(SLPubFun::GetGJOpSuitable(slab), &slabs);
  EXPECT_EQ(SLPubFun::GetGJOpSuitable(loose), &negative);  // lowest type first
  EXPECT_EQ(SLPubFun::GetGJOpSuitable(slab, {nullptr, &other, &slabs}), &slabs);
  // The component's own kind is not in the list: no answer.
  EXPECT_EQ(SLPubFun::GetGJOpSuitable(slab, {&other}), nullptr);
  EXPECT_EQ(SLPubFun::GetGJOpSuitable(loose, {nullptr, &other}), &other);

  CGjOp* found = nullptr;
  EXPECT_EQ(SLPubFun::GetGjOpFromObjId(slab, found), 1);
  EXPECT_EQ(found, &slabs);  // kinds 0..78 in order: the slab (20) before the beam (27)
  found = nullptr;
  EXPECT_EQ(SLPubFun::GetGjOpFromObjId(loose, {nullptr, &negative}, found), 1);
  EXPECT_EQ(found, &negative);
  found = nullptr;
  EXPECT_EQ(SLPubFun::GetGjOpFromObjId(AddLine(), {&other}, found), 0);
  EXPECT_EQ(found, nullptr);

  AcDbObjectIdArray out{AddLine()};
  const AcDbObjectIdArray before = out;
  SLPubFun::GetObjsSuitGjOp(CRegistOpSingle::eOpSlab, {loose, AddLine(), slab}, out);
  EXPECT_EQ(out, (AcDbObjectIdArray{before[0], loose, slab}));
  SLPubFun::GetObjsSuitGjOp(CRegistOpSingle::eOpRoof, {loose}, out);
  EXPECT_EQ(out.size(), 3u);
}

}  // namespace
