// The Room and Result rows of a floor, with hand-computed values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Finishes/QnRoomInfo.h"
#include "Host/AcDbLine.h"
#include "ProjectDb/CAccessProject_ResultTables.h"
#include "ProjectDb/ResultTables.h"
#include "QuantCore/CalAlgRule.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCoreTestRules.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ViewsFixture.h"

namespace {

using qctest::FixedRule;

class ResultTablesTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    OpenFreshProject();
    CProjectCal::Instance()->ClearErrorIogInfo();
  }
  void TearDown() override {
    owned.clear();
    ViewsTest::TearDown();
  }

  int Component(int type, const std::string& name) {
    int id = -1;
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, name, -1000, id), 1);
    return id;
  }
  void Line(int id, int comId, int rowType, const char* deid, const char* formula, int rationRow,
            const char* nodeId = "") {
    Sql("INSERT INTO QDDE (id, comid, RowType, DEID, DEName, Unit, Formulas, NodeID, RationRow) "
        "VALUES (?, ?, ?, ?, ?, 'm3', ?, ?, ?)",
        {std::to_string(id), std::to_string(comId), std::to_string(rowType), deid, std::string("名") + deid,
         formula, nodeId, std::to_string(rationRow)});
  }
  // A finished entity on floor 1 with its own drawing line.
  CCalEntity* Entity(int type, int comId, bool withObject = true) {
    owned.push_back(std::make_unique<CCalEntity>());
    CCalEntity* e = owned.back().get();
    e->SetComType(type);
    e->SetComID(comId);
    e->SetFloorID(1);
    e->SetComProp(new CComProp());
    if (withObject) e->SetAcdbID(Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0))));
    e->SetFinishCal(0);
    return e;
  }
  // An item of the line id whose one base rule holds `volume` (mm³).
  CCalItem* Item(CCalEntity* e, const std::string& key, double volume, double divisor, const char* name) {
    rules.push_back(std::make_unique<FixedRule>(volume, 0, 0));
    auto* item = new CCalItem();
    item->SetItemRuleID(key);
    item->SetItemName(name);
    item->SetUnit("m3");
    item->SetSpecCalInfo(0, divisor);
    item->AddCalAlgRule(rules.back().get(), 1001);
    item->CalItemRule(e, 0);
    e->AddCalItem(item);
    return item;
  }
  static std::string Handle(const AcDbObjectId& id) { return id.handle().text(); }

  std::vector<std::unique_ptr<FixedRule>> rules;
  std::vector<std::unique_ptr<CCalEntity>> owned;
};

using R = CProject_ResultTable::CFieldInfo;

TEST_F(ResultTablesTest, BillAndQuotaLinesOfChosenTopLevelEntities) {
  const int wall = Component(302, "Q1");
  const int other = Component(201, "KZ1");
  // Row types 3 and 1 get no row; the ids of the lines name the items.
  Line(1, wall, 3, "D1", "A", 0);
  Line(2, wall, 4, "D2", "", 0);
  Line(3, wall, 2, "Q3", "A*2", 5, "N7");
  Line(4, wall, 1, "D4", "A", 0);
  Line(5, wall, 4, "D5", "A", 2);
  Line(6, other, 4, "D6", "A", 0);

  CCalEntity* e = Entity(302, wall);
  Item(e, "3", 2e9, 1.0, "墙体积");
  Item(e, "2", 3e9, 2.0, "模板");
  Item(e, "9", 1e9, 1.0, "无行");
  CCalEntity* unchosen = Entity(201, other);
  CCalEntity* pending = Entity(302, wall);
  pending->SetCalIngMode();
  // A union of two lines: one row listing both; its children none.
  CCalEntity* group = Entity(302, wall, false);
  std::vector<CCalEntity*> children{Entity(302, wall), Entity(302, wall)};
  for (CCalEntity* c : children) {
    c->SetParentCalEntity(group);
    group->AddChildEntity(c);
  }

  std::vector<unsigned> types{302};
  std::vector<CCalEntity*> list{e, unchosen, pending, children[0], group, children[1]};
  ASSERT_EQ(CProjectCal::Instance()->ReSetReSumResult(types, list), 1);

  std::unique_ptr<CSQLDataSet> rows(CAccessProject_ResultTable().GetAllDataSet());
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->GetRowCount(), 6);
  struct Expect {
    int id;
    const char* calitemid;
    const char* qddeid;
    const char* mainmode;
    const char* nodeid;
    int rationrow;
    const char* quantity;
    const char* transformula;
    const char* calitemname;
  };
  const Expect expected[] = {
      // An empty table: ids start at 2.
      {2, "2", "D2", "0", "", -1, "1.500000", "((3))/2", "模板"},
      {3, "3", "Q3", "1", "N7", 5, "4.000000", "(2)*2", "墙体积"},
      {4, "5", "D5", "0", "", 2, "", "", ""},
  };
  for (int k = 0; k < 3; ++k) {
    const Expect& x = expected[k];
    const int row = k + 1;
    EXPECT_EQ(rows->GetAsInteger(R::id, row), x.id) << row;
    EXPECT_EQ(rows->GetAsInteger(R::comid, row), wall);
    EXPECT_EQ(rows->GetAsString(R::cadhandle, row), Handle(e->GetAcdbID()));
    EXPECT_EQ(rows->GetAsString(R::calitemid, row), x.calitemid) << row;
    EXPECT_EQ(rows->GetAsString(R::qddeid, row), x.qddeid) << row;
    EXPECT_EQ(rows->GetAsString(R::qddename, row), std::string("名") + x.qddeid);
    EXPECT_EQ(rows->GetAsString(R::unit, row), "m3");
    EXPECT_EQ(rows->GetAsString(R::mainmode, row), x.mainmode) << row;
    EXPECT_EQ(rows->GetAsString(R::nodeid, row), x.nodeid) << row;
    EXPECT_EQ(rows->GetAsInteger(R::rationrow, row), x.rationrow) << row;
    EXPECT_EQ(rows->GetAsString(R::quantity, row), x.quantity) << row;
    EXPECT_EQ(rows->GetAsString(R::transformula, row), x.transformula) << row;
    EXPECT_EQ(rows->GetAsString(R::calitemname, row), x.calitemname) << row;
    EXPECT_EQ(rows->GetAsString(R::fjhandle, row), "");
  }
  EXPECT_EQ(rows->GetAsString(R::formula, 2), "1001|2,0,0,1;");
  // The union's three rows list the children's handles in order.
  const std::string unionHandles = Handle(children[0]->GetAcdbID()) + "|" + Handle(children[1]->GetAcdbID());
  for (int row = 4; row <= 6; ++row) EXPECT_EQ(rows->GetAsString(R::cadhandle, row), unionHandles);
  EXPECT_EQ(rows->GetAsInteger(R::id, 6), 7);

  // The section rows cover the kept list, unchosen types too, from id 1.
  std::unique_ptr<CSQLDataSet> sections(CAccessProject_GJJMInfoTable().GetAllDataSet());
  ASSERT_TRUE(sections);
  ASSERT_EQ(sections->GetRowCount(), 3);
  EXPECT_EQ(sections->GetAsInteger(CProject_GJJMInfoTable::CFieldInfo::id, 1), 1);
  EXPECT_EQ(sections->GetAsInteger(CProject_GJJMInfoTable::CFieldInfo::comtype, 2), 201);
  EXPECT_TRUE(CProjectCal::Instance()->GetErrorIogInfo().empty());

  // A second floor continues two above the largest id.
  std::vector<CCalEntity*> again{e};
  ASSERT_EQ(CProjectCal::Instance()->ReSetReSumResult(types, again), 1);
  rows.reset(CAccessProject_ResultTable().GetAllDataSet());
  ASSERT_EQ(rows->GetRowCount(), 9);
  EXPECT_EQ(rows->GetAsInteger(R::id, 7), 9);
}

TEST_F(ResultTablesTest, RoomRowsNameTheirFacesAndFinishesTheirRoom) {
  const int roomCom = Component(701, "FJ1");
  const int wallFace = Component(702, "QM1");
  Line(1, wallFace, 4, "D1", "A", 0);
  auto face = [this](auto* ent, int comId) {
    ent->addVertexAt(0, AcGePoint2d(0, 0));
    if (comId != -1) ent->SetComId(comId);
    return Append(ent);
  };
  const AcDbObjectId wall12 = face(new QnAcDbWallDerocate(), 12);
  const AcDbObjectId wallNone = face(new QnAcDbWallDerocate(), -1);
  const AcDbObjectId column15 = face(new QnAcDbPoleDerocate(), 15);
  const AcDbObjectId floor0 = face(new QnAcDbFloor(), 0);
  const AcDbObjectId ceiling9 = face(new QnAcDbCeiling(), 9);
  auto* room = new QnAcDbRoom();
  room->addVertexAt(0, AcGePoint2d(0, 0));
  room->SetRelativeValue({wall12, floor0, wallNone, ceiling9, column15}, 1);
  const AcDbObjectId roomId = Append(room);

  CCalEntity* notARoom = Entity(701, roomCom);  // a line: its record is not valid
  CCalEntity* r = Entity(701, roomCom, false);
  r->SetAcdbID(roomId);
  r->SetFloorID(3);
  CCalEntity* finish = Entity(702, wallFace, false);
  finish->SetAcdbID(wall12);

  std::vector<unsigned> types{701, 702};
  std::vector<CCalEntity*> list{notARoom, r, finish};
  ASSERT_EQ(CProjectCal::Instance()->ReSetReSumResult(types, list), 1);

  using M = CProject_RoomTable::CFieldInfo;
  std::unique_ptr<CSQLDataSet> rooms(CAccessProject_RoomTable().GetAllDataSet());
  ASSERT_TRUE(rooms);
  ASSERT_EQ(rooms->GetRowCount(), 1);
  EXPECT_EQ(rooms->GetAsInteger(M::id, 1), 1);
  EXPECT_EQ(rooms->GetAsString(M::floorid, 1), "3");
  EXPECT_EQ(rooms->GetAsInteger(M::fjcomid, 1), roomCom);
  EXPECT_EQ(rooms->GetAsString(M::fjname, 1), "FJ1");
  EXPECT_EQ(rooms->GetAsString(M::fjhandle, 1), Handle(roomId));
  EXPECT_EQ(rooms->GetAsString(M::nqmcomid, 1), "12|15|");
  EXPECT_EQ(rooms->GetAsString(M::nqmhandle, 1), Handle(wall12) + "|" + Handle(column15) + "|");
  EXPECT_EQ(rooms->GetAsInteger(M::ldmcomid, 1), 0);
  EXPECT_EQ(rooms->GetAsString(M::ldmhandle, 1), "");
  EXPECT_EQ(rooms->GetAsInteger(M::tpcomid, 1), 9);
  EXPECT_EQ(rooms->GetAsString(M::tphandle, 1), Handle(ceiling9));

  // The wall finish names the room it bounds.
  std::unique_ptr<CSQLDataSet> rows(CAccessProject_ResultTable().GetAllDataSet());
  ASSERT_EQ(rows->GetRowCount(), 1);
  EXPECT_EQ(rows->GetAsString(R::fjhandle, 1), Handle(roomId));
}

TEST_F(ResultTablesTest, LineOfItemsWithoutCalculationIsDroppedOnce) {
  const int wall = Component(302, "Q1");
  Line(1, wall, 4, "D1", "A", 0);
  Line(2, wall, 4, "D2", "A", 0);
  CCalEntity* e = Entity(302, wall);
  // Two items of line 1 whose rule class has no calculation: line 1 goes,
  // once; line 2 keeps its row.
  CCalMethod none;
  for (const char* name : {"甲", "乙"}) {
    auto* item = new CCalItem();
    item->SetItemRuleID("1");
    item->SetItemName(name);
    item->SetUnit("m3");
    item->SetSpecCalInfo(0, 1.0);
    item->AddCalAlgRule(&none, 1001);
    item->CalItemRule(e, 0);
    ASSERT_EQ(item->LacksCalculation(), 1);
    e->AddCalItem(item);
  }
  Item(e, "2", 2e9, 1.0, "墙");
  std::vector<unsigned> types{302};
  std::vector<CCalEntity*> list{e};
  ASSERT_EQ(CProjectCal::Instance()->ReSetReSumResult(types, list), 1);
  std::unique_ptr<CSQLDataSet> rows(CAccessProject_ResultTable().GetAllDataSet());
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->GetRowCount(), 1);
  EXPECT_EQ(rows->GetAsString(R::qddeid, 1), "D2");
  EXPECT_EQ(rows->GetAsString(R::quantity, 1), "2.000000");  // 2e9 mm3 = 2 m3
}

// A Result table that cannot be read or that refuses the rows: the run is
// told, and the other tables are still written.
TEST_F(ResultTablesTest, FailedWriteIsReportedToTheRun) {
  const char* const ways[] = {"CREATE TRIGGER refuse BEFORE INSERT ON Result BEGIN SELECT RAISE(ABORT, 'refused'); END",
                              "DROP TABLE Result"};
  for (int way = 0; way < 2; ++way) {
    const char* breakIt = ways[way];
    SCOPED_TRACE(breakIt);
    Sql("DELETE FROM GJJMInfo");
    CProjectCal::Instance()->ClearErrorIogInfo();
    const int wall = Component(302, "Q1");
    Line(1 + way, wall, 4, "D1", "A", 0);
    CCalEntity* e = Entity(302, wall);
    Item(e, std::to_string(1 + way), 1e9, 1.0, "墙");
    Sql(breakIt);
    std::vector<unsigned> types{302};
    std::vector<CCalEntity*> list{e};
    EXPECT_EQ(CProjectCal::Instance()->ReSetReSumResult(types, list), 0);
    EXPECT_EQ(CProjectCal::Instance()->GetErrorIogInfo(), std::vector<std::string>{"计算结果保存失败!"});
    std::unique_ptr<CSQLDataSet> sections(CAccessProject_GJJMInfoTable().GetAllDataSet());
    ASSERT_TRUE(sections);
    EXPECT_EQ(sections->GetRowCount(), 1);
  }
}

TEST_F(ResultTablesTest, IdsThatWouldPassIntAreRefusedAndTheTableIsNotWritten) {
  // The largest stored id lies just below int's end: counting on past it
  // would wrap the new rows' ids round to those of other rows.
  const struct {
    const char* table;
    const char* insert;
  } cases[] = {
      {"Result", "INSERT INTO Result (id, comid) VALUES (2147483646, 0)"},
      {"GJJMInfo", "INSERT INTO GJJMInfo (id, floorid, comtype) VALUES (2147483647, 9, 302)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    Sql("DELETE FROM Result");
    Sql("DELETE FROM GJJMInfo");
    CProjectCal::Instance()->ClearErrorIogInfo();
    const int wall = Component(302, c.table);
    Line(wall, wall, 4, "D1", "A", 0);
    CCalEntity* e = Entity(302, wall);
    Item(e, std::to_string(wall), 1e9, 1.0, "墙");
    Sql(c.insert);
    std::vector<unsigned> types{302};
    std::vector<CCalEntity*> list{e};
    EXPECT_EQ(CProjectCal::Instance()->ReSetReSumResult(types, list), 0);
    EXPECT_EQ(CProjectCal::Instance()->GetErrorIogInfo(),
              std::vector<std::string>{std::string(c.table) + "表的最大编号2147483648超出范围，计算结果未保存!"});
    long long rows = 0;
    ASSERT_EQ(CConnectManager::Instance()->GetConnectCtrl()->QueryInt(
                  std::string("SELECT COUNT(*) FROM ") + c.table, {}, rows),
              1);
    EXPECT_EQ(rows, 1);
  }
}

}  // namespace
