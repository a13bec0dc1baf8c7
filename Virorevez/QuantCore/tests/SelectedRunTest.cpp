// The run over the components selected in the drawing: their earlier result
// rows are replaced (two runs leave the same rows), the rows of other
// components stay, and a restricted run mode refuses the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CSelect.h"
#include "PartOps/CGjSelInfo.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/AdsDef.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessProject_ResultTables.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesManager.h"
#include "ShapeKinds/ComponentEntities.h"
#include "TallyDialogs/InterfaceOfUI.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "TableCache/NDataModelDataSet.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "Host/AcDbLine.h"
#include "PlanBoxOp.h"
#include "QuantCoreTestRules.h"
#include "ViewsFixture.h"

namespace selected_run {


const char* const kTree = R"(<?xml version="1.0" encoding="UTF-8"?>
<GJTypeTree><BaseFloor>
  <B ComType="100" Name="门窗"><S ComType="103" Name="门" ComName="M"/></B>
  <B ComType="300" Name="墙"><S ComType="302" Name="砖墙" ComName="QZ"/></B>
</BaseFloor></GJTypeTree>
)";

// The bag of a wall; the walls listed stand on this floor but are hosted on
// another ("ISHOST" 0).
class WallBag : public CComProp {
  DECLARE_DYNCREATE(WallBag)
 public:
  static inline std::set<int> guests;
  void InitProp(const AcDbObjectId& id, int comId, int comType) override {
    CComProp::InitProp(id, comId, comType);
    if (guests.count(comId)) m_props.AddValue("ISHOST", CPropVariant(0));
  }
};
IMPLEMENT_DYNCREATE(WallBag, CComProp)

// An automatic selection handing out one union record over given walls.
class WallUnionSel : public CSelect {
  DECLARE_DYNAMIC(WallUnionSel)
 public:
  int GetAllGjInfo(std::vector<CGjSelInfo*>& records, int) override {
    auto* r = new CGjSelInfo;
    r->SetObjId(merged);
    r->SetComId(comId);
    r->SetComtype(302);
    std::vector<CGjSelInfo*> kids;
    for (const auto& [id, childId] : children) {
      auto* child = new CGjSelInfo;
      child->SetObjId(id);
      child->SetComId(childId);
      child->SetComtype(302);
      kids.push_back(child);
    }
    r->SetUnionArray(kids);
    records.push_back(r);
    return 1;
  }
  AcDbObjectId merged;
  int comId = 0;
  std::vector<std::pair<AcDbObjectId, int>> children;
};
IMPLEMENT_DYNAMIC(WallUnionSel, CSelect)

// The bag of a door: one 3D point, at the door drawn at x 100000.
class PointBag : public CComProp {
  DECLARE_DYNCREATE(PointBag)
 public:
  void InitProp(const AcDbObjectId& id, int comId, int comType) override {
    CComProp::InitProp(id, comId, comType);
    m_props.AddValue("PT", CPropVariant(AcGePoint3d(100050, 50, 0)));
  }
};
IMPLEMENT_DYNCREATE(PointBag, CComProp)

// An automatic selection that cannot collect its records.
class RefusingSel : public CSelect {
  DECLARE_DYNAMIC(RefusingSel)
 public:
  int GetAllGjInfo(std::vector<CGjSelInfo*>&, int) override { return 0; }
};
IMPLEMENT_DYNAMIC(RefusingSel, CSelect)

// (component id, handle list) of every Result row.
using Rows = std::multimap<int, std::string>;

class SelectedRunTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    OpenProjectWithTree(kTree);
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1F', '3000', 0, '', 1)");
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (2, '2F', '3000', 3000, '', 2)");
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpDoor, &doors), 1);
    CProjectCal::Instance()->ClearErrorIogInfo();
  }
  void TearDown() override {
    WallBag::guests.clear();
    acedSSSetFirst(nullptr, nullptr);
    CQNUI_Context::Instance()->SetSoftRunMode(0);
    CDataTransportManager::Release();
    CRegistOpSingle::DeleteAllInstance();
    ReleaseEntityRegistries();
    ViewsTest::TearDown();
  }
  int Component(const std::string& name, int floor = 1, int type = 103) {
    int comId = 0;
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, name, floor, comId), 1);
    Sql("INSERT INTO QDDE (comid, RowType, name, subname, Unit, Formulas, Quantity, Sections) "
        "VALUES (?, 4, '01', '', 'm3', 'A', '', '')",
        {std::to_string(comId)});
    return comId;
  }
  AcDbObjectId Draw(int comId, double x, PlanBoxKindOp* kind = nullptr) {
    kind = kind ? kind : &doors;
    auto* door = new CQnDbDoor();
    CustomEntPubFun::SetComId(door, comId);
    const AcDbObjectId id = Append(door);
    kind->boxes[id] = {x, 0, x + 100, 100};
    kind->comIds[id] = comId;
    return id;
  }
  static std::string Handle(AcDbObjectId id) {
    std::string h;
    SL_UIFunction::ObjectID2sHandle(id, h);
    return h;
  }
  void OldRow(int id, int comId, const std::string& handles) {
    Sql("INSERT INTO Result (id, comid, cadhandle, calitemid, calitemname, quantity) VALUES (?, ?, ?, '01', '旧', '9')",
        {std::to_string(id), std::to_string(comId), handles});
  }
  static void Select(std::vector<AcDbObjectId> ids) {
    ads_name set, item;
    acedSSAdd(nullptr, nullptr, set);
    for (const AcDbObjectId& id : ids) {
      acdbGetAdsName(item, id);
      acedSSAdd(item, set, set);
    }
    acedSSSetFirst(set, nullptr);
    acedSSFree(set);
  }
  static Rows ResultRows() {
    Rows rows;
    std::unique_ptr<CSQLDataSet> set(CAccessProject_ResultTable().GetAllDataSet());
    if (!set) return rows;
    const int comid = set->GetFieldIndex("comid"), handle = set->GetFieldIndex("cadhandle");
    for (int r = 1; r <= set->GetRowCount(); ++r)
      rows.emplace(set->GetAsInteger(comid, r), set->GetAsString(handle, r));
    return rows;
  }

  PlanBoxKindOp doors{{103}};
  PlanBoxKindOp walls{{302}};
};

}  // namespace selected_run

using selected_run::Rows;
using selected_run::SelectedRunTest;

TEST_F(SelectedRunTest, SelectedRowsAreReplacedAndOthersKept) {
  const int m1 = Component("M1"), m2 = Component("M2");
  const AcDbObjectId picked = Draw(m1, 0), other = Draw(m2, 1000);
  const std::string hp = Handle(picked), ho = Handle(other);
  OldRow(1, m1, hp);
  OldRow(2, m1, "FFFF|" + hp + "|");  // a union row listing the picked object
  OldRow(3, m2, ho);
  OldRow(4, 0, hp + "0");  // a handle that only starts like the picked one

  Select({picked});
  ASSERT_EQ(CProjectCal::Instance()->GCLSL_SIMGJYS(), 1);
  const Rows first = ResultRows();
  // Both rows naming the picked object are gone, one new row is written;
  // the others stay.
  EXPECT_EQ(first.count(m1), 1u);
  EXPECT_EQ(first.count(m2), 1u);
  EXPECT_EQ(first.count(0), 1u);
  for (const auto& [comId, handles] : first) {
    if (comId == m1) { EXPECT_NE(handles, "FFFF|" + hp + "|"); }
  }
  EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(picked), nullptr);  // the store is released

  Select({picked});
  ASSERT_EQ(CProjectCal::Instance()->GCLSL_SIMGJYS(), 1);
  EXPECT_EQ(ResultRows(), first);
}

// A stop that ends a kernel cut while the selection is calculated writes
// nothing: the picked components keep their earlier rows instead of getting
// rows without that cut.
TEST_F(SelectedRunTest, AStopThatEndsAKernelCutKeepsTheEarlierRows) {
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &walls), 1);
  const int q1 = Component("Q1", 1, 302), q2 = Component("Q2", 1, 302);
  const AcDbObjectId first = Draw(q1, 0, &walls), second = Draw(q2, 1000, &walls);
  OldRow(1, q1, Handle(first));
  OldRow(2, q2, Handle(second));
  const Rows before = ResultRows();
  // Both walls' lines take base rule 1001, which asks to stop and cuts.
  Sql("UPDATE QDDE SET Quantity = '3020101\\1001;'");
  std::vector<int> calculated;
  CCalAlgRuleLib::Instance()->RegisterCalAlgRule({static_cast<unsigned>(CProjectCal::ComposeCalRuleId(302, 1001))},
                                                 new qctest::StoppedCutRule(&calculated));

  Select({first, second});
  EXPECT_EQ(CProjectCal::Instance()->GCLSL_SIMGJYS(), 0);
  EXPECT_EQ(calculated.size(), 1u) << "the run went on after the stop";
  EXPECT_EQ(ResultRows(), before);
  std::unique_ptr<CSQLDataSet> set(CAccessProject_ResultTable().GetAllDataSet());
  ASSERT_TRUE(set);
  for (int r = 1; r <= set->GetRowCount(); ++r)
    EXPECT_EQ(set->GetAsString(set->GetFieldIndex("calitemname"), r), "旧") << "an earlier row was replaced";
}

// Handles repeat across floor drawings: the rows of floor 2's component with
// the picked object's handle stay, in all three tables.
TEST_F(SelectedRunTest, RowsOfAnotherFloorWithTheSameHandleStay) {
  const int m1 = Component("M1"), m2 = Component("M2", 2);
  const AcDbObjectId picked = Draw(m1, 0);
  const std::string hp = Handle(picked);
  OldRow(1, m1, hp);
  OldRow(2, m2, hp);
  Sql("INSERT INTO Room (id, floorid, fjcomid, fjhandle) VALUES (1, '2', ?, ?)", {std::to_string(m2), hp});
  Sql("INSERT INTO GJJMInfo (id, floorid, comid, comtype, cadhandle) VALUES (1, 2, ?, 103, ?)",
      {std::to_string(m2), hp});

  Select({picked});
  ASSERT_EQ(CProjectCal::Instance()->GCLSL_SIMGJYS(), 1);
  const Rows rows = ResultRows();
  EXPECT_EQ(rows.count(m1), 1u);  // replaced
  ASSERT_EQ(rows.count(m2), 1u);
  EXPECT_EQ(rows.find(m2)->second, hp);
  std::unique_ptr<CSQLDataSet> rooms(CAccessProject_RoomTable().GetAllDataSet());
  EXPECT_EQ(rooms->GetRowCount(), 1);
  // Floor 2's section row, beside the one the run wrote for floor 1.
  std::unique_ptr<CSQLDataSet> sections(CAccessProject_GJJMInfoTable().GetAllDataSet());
  int kept = 0;
  for (int r = 1; r <= sections->GetRowCount(); ++r)
    kept += sections->GetAsInteger(sections->GetFieldIndex("floorid"), r) == 2;
  EXPECT_EQ(kept, 1);
}

// A refused insert rolls the deletion back: the component keeps its earlier
// row, and the run says it failed.
TEST_F(SelectedRunTest, RefusedWriteKeepsTheEarlierRows) {
  const int m1 = Component("M1");
  const AcDbObjectId picked = Draw(m1, 0);
  OldRow(1, m1, Handle(picked));
  const Rows before = ResultRows();
  Sql("CREATE TRIGGER refuse BEFORE INSERT ON Result BEGIN SELECT RAISE(ABORT, 'refused'); END");

  Select({picked});
  EXPECT_EQ(CProjectCal::Instance()->GCLSL_SIMGJYS(), 0);
  EXPECT_EQ(ResultRows(), before);
  const std::vector<std::string>& shown = InterfaceOfUI::GetLastCalResult();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "计算结果保存失败!"), shown.end());
}

// The test list of "TestCalInit" names the store's entities: once the store
// is released (here by clearing the display, as the plan display does)
// "TestDoCal" calculates nothing instead of freed entities.
TEST_F(SelectedRunTest, TestDoCalAfterTheStoreWasReleasedTouchesNoFreedEntity) {
  Draw(Component("M1"), 0);
  CProjectCal* cal = CProjectCal::Instance();
  ASSERT_EQ(cal->Test_InitCal(), 1);
  std::unique_ptr<std::vector<CCalEntity*>> doors(CCalEntitesManager::Instance()->GetCalEntitys());
  ASSERT_FALSE(doors->empty());
  cal->ClearEntityInfo();
  qnui::CommandLine::Instance().Clear();
  EXPECT_EQ(cal->Test_DoCal(), 1);
  EXPECT_NE(Log().find("运算完成"), std::string::npos) << Log();
}

// The diagnostic initialisation answers what the floor's initialisation
// gave: a floor whose components cannot be collected gives 0.
TEST_F(SelectedRunTest, TestInitCalAnswersTheInitialisationsFailure) {
  Draw(Component("M1"), 0);
  ASSERT_EQ(CProjectCal::Instance()->Test_InitCal(), 1);
  selected_run::RefusingSel sel;
  ASSERT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);
  EXPECT_EQ(CProjectCal::Instance()->Test_InitCal(), 0);
}

// The floor is moved to the origin once: a second diagnostic initialisation
// does not move the entities the first one left in the store again.
TEST_F(SelectedRunTest, ARepeatedTestInitCalMovesTheFloorOnce) {
  CComPropObjManager::Instance()->RegisterComPropRuntimeClass(103, RUNTIME_CLASS(selected_run::PointBag));
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(1), 1);
  const AcDbObjectId door = Draw(Component("M1"), 100000);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(CProjectCal::Instance()->Test_InitCal(), 1);
    CCalEntity* entity = CCalEntitesManager::Instance()->FindEntity(door);
    ASSERT_NE(entity, nullptr);
    CPropVariant* pt = nullptr;
    ASSERT_EQ(entity->GetPropW()->GetPropW("PT", pt), 1);
    EXPECT_TRUE(pt->GetAsPoint3d().isEqualTo(AcGePoint3d(0, 0, 0))) << pt->GetAsPoint3d().x;
  }
}

// Walls are always calculated with the selection; a wall hosted on another
// floor is calculated there and writes no rows here.
TEST_F(SelectedRunTest, ComponentsHostedOnAnotherFloorAreNotCounted) {
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &walls), 1);
  CComPropObjManager::Instance()->RegisterComPropRuntimeClass(302, RUNTIME_CLASS(selected_run::WallBag));
  const int own = Component("Q1", 1, 302), guest = Component("Q2", 1, 302);
  selected_run::WallBag::guests.insert(guest);
  Draw(own, 0, &walls);
  Draw(guest, 1000, &walls);

  Select({});
  ASSERT_EQ(CProjectCal::Instance()->GCLSL_SIMGJYS(), 1);
  const Rows rows = ResultRows();
  EXPECT_EQ(rows.count(own), 1u);
  EXPECT_EQ(rows.count(guest), 0u);
}

// A union of walls (always calculated with a selection) gets one row naming
// both parts; the run frees the union entity it made.
TEST_F(SelectedRunTest, AUnionGetsOneRowOverItsParts) {
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &walls), 1);
  const int u = Component("Q-union", 1, 302), c1 = Component("Q-a", 1, 302), c2 = Component("Q-b", 1, 302);
  const AcDbObjectId a = Draw(c1, 0, &walls), b = Draw(c2, 1000, &walls);
  selected_run::WallUnionSel sel;
  sel.merged = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1100, 0, 0)));
  sel.comId = u;
  sel.children = {{a, c1}, {b, c2}};
  ASSERT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);

  Select({});
  ASSERT_EQ(CProjectCal::Instance()->GCLSL_SIMGJYS(), 1);
  const Rows rows = ResultRows();
  ASSERT_EQ(rows.count(u), 1u);
  EXPECT_EQ(rows.find(u)->second, Handle(a) + "|" + Handle(b));
  EXPECT_EQ(rows.count(c1) + rows.count(c2), 0u);
}

TEST_F(SelectedRunTest, RestrictedRunModeRefusesAndKeepsRows) {
  const int m1 = Component("M1");
  const AcDbObjectId picked = Draw(m1, 0);
  OldRow(1, m1, Handle(picked));
  CProjectCal::Instance()->AddErrorIogInfo("旧行");
  CQNUI_Context::Instance()->SetSoftRunMode(1);
  Select({picked});
  EXPECT_EQ(CProjectCal::Instance()->GCLSL_SIMGJYS(), 0);
  EXPECT_EQ(ResultRows().size(), 1u);
  EXPECT_EQ(CProjectCal::Instance()->GetErrorIogInfo().size(), 1u);
}

// The list shown is the run's own: an earlier run's line is not shown again.
TEST_F(SelectedRunTest, EarlierErrorLinesAreNotShownAgain) {
  const int m1 = Component("M1");
  Select({Draw(m1, 0)});
  CProjectCal::Instance()->AddErrorIogInfo("上次的错误");
  InterfaceOfUI::ShowCalResult({"未清"});
  ASSERT_EQ(CProjectCal::Instance()->GCLSL_SIMGJYS(), 1);
  const std::vector<std::string>& shown = InterfaceOfUI::GetLastCalResult();
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "未清"), shown.end());  // the run showed its list
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "上次的错误"), shown.end());
}

// Entities an earlier command left in the store (here the diagnostic
// initialisation) do not keep the picked component from being recalculated.
TEST_F(SelectedRunTest, EntitiesLeftInTheStoreDoNotBlockTheRun) {
  const int m1 = Component("M1");
  const AcDbObjectId picked = Draw(m1, 0);
  OldRow(1, m1, Handle(picked));
  ASSERT_EQ(CProjectCal::Instance()->Test_InitCal(), 1);
  ASSERT_NE(CCalEntitesManager::Instance()->FindEntity(picked), nullptr);

  Select({picked});
  ASSERT_EQ(CProjectCal::Instance()->GCLSL_SIMGJYS(), 1);
  std::unique_ptr<CSQLDataSet> set(CAccessProject_ResultTable().GetAllDataSet());
  ASSERT_EQ(set->GetRowCount(), 1);
  EXPECT_EQ(set->GetAsInteger(set->GetFieldIndex("comid"), 1), m1);
  EXPECT_NE(set->GetAsString(set->GetFieldIndex("calitemname"), 1), "旧");  // the earlier row was replaced
}

TEST_F(SelectedRunTest, RepeatedCalculationStopsAtTheFirstFailingRound) {
  struct Case {
    bool fails;
    int result, runs;
  } cases[] = {{false, 1, 100}, {true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fails);
    qctest::FixedRule rule(1, 1, 1);
    rule.throwProp = c.fails;
    CCalEntity entity;
    entity.SetComType(103);
    entity.SetAcdbID(Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0))));
    auto* item = new CCalItem();
    item->SetItemRuleID("1");
    item->SetSpecCalInfo(0, 1.0);
    item->AddCalAlgRule(&rule, 1001);
    entity.AddCalItem(item);
    entity.SetFinishInit();
    EXPECT_EQ(CProjectCal::Instance()->Project_CalCalEntity_Test(&entity, 1), c.result);
    EXPECT_EQ(rule.runs, c.runs);
    EXPECT_EQ(entity.GetCalEntityMode(), 3);
  }
  // Without an earlier initialisation there is nothing to calculate.
  EXPECT_EQ(CProjectCal::Instance()->Test_DoCal(), 1);
}
