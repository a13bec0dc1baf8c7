// The physical-quantity run on a one-floor project: rows go to the physical
// twins only, an item that is not exported gives no row, and item errors
// reach the running run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CmdCore/CDataTransportManager.h"
#include "FloorPanel/SL_UIFunction.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "FloorPanel/CFloorDwg_Control.h"
#include "Host/AcDbHostApplicationServices.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalSwlRuleManager.h"
#include "QuantCore/CalSwljsRule.h"
#include "RuleBook/CCalUnitManager.h"
#include "RuleBook/CGridFaceManager.h"
#include "ShapeKinds/ComponentEntities.h"
#include "TestKit/TestKit.h"
#include "PlanBoxOp.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCoreTestRules.h"
#include "ViewsFixture.h"

namespace swl_run {

namespace fs = std::filesystem;

const char* const kTree = R"(<?xml version="1.0" encoding="UTF-8"?>
<GJTypeTree><BaseFloor>
  <B ComType="300" Name="墙"><S ComType="302" Name="砖墙" ComName="QZ"/></B>
  <B ComType="700" Name="装修"><S ComType="701" Name="房间" ComName="FJ"/><S ComType="704" Name="墙面" ComName="QM"/></B>
</BaseFloor></GJTypeTree>
)";

const std::map<std::string, std::string> kFiles = {
    {"计算默认规则/Swl_SysDefRule.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<R><SoftCode Code="T"/><S>
 <Item ParmID="302" ParmName="砖墙">
  <Item ParmID="30201" ParmName="体积" OutPut="1"><Item ParmID="3020101" IniType="m3"/></Item>
  <Item ParmID="30202" ParmName="不出" OutPut="0"><Item ParmID="3020201" IniType="m3"/></Item>
 </Item>
 <Item ParmID="704" ParmName="墙面">
  <Item ParmID="70401" ParmName="面积" OutPut="1"><Item ParmID="7040101" IniType="m2"/></Item>
 </Item>
</S></R>)"},
    {"计算默认规则/Swl_QDDE_FJCC.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<F><S><Item ComType="302"><Item ComType="30201"/><Item ComType="30202"/></Item><Item ComType="704"><Item ComType="70401"/></Item></S></F>)"},
    {"实物量计算规则/实物量清单计算规则.ini", "[302]\n3020101=1001\n3020201=1001\n[704]\n7040101=1001\n"},
    {"Userdata/SwljsRules.ini", ""},
};

// Wall drawing objects that know their component ids.
using WallOp = PlanBoxKindOp;

class CalSwljsRuleTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    for (const auto& [file, text] : kFiles) {
      const fs::path path = qntest::DataHome() / file;
      saved[file] = fs::exists(path) ? std::optional<std::string>(qntest::ReadFile(path)) : std::nullopt;
      qntest::WriteFile(path, text);
    }
    OpenProjectWithTree(kTree);
    // The command's run opens floor 1's drawing: the walls are drawn there.
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1F', '3000', 0, ?, 1)",
        {"1.dwg"});
    ASSERT_EQ(CFloorDwg_Control::Instance()->OpenDWGFile_FloorID(1), 1);
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &walls), 1);
    CalSwljsRule::Instance()->ClearErrorIogInfo();
  }
  void TearDown() override {
    CalSwlRuleManager::Release();
    CCalUnitManager::Release();
    CGridFaceManager::Release();
    CDataTransportManager::Release();
    CRegistOpSingle::DeleteAllInstance();
    ReleaseEntityRegistries();
    CFloorDwg_Control::Release();
    ViewsTest::TearDown();
    for (const auto& [file, text] : saved) {
      const fs::path path = qntest::DataHome() / file;
      if (text)
        qntest::WriteFile(path, *text);
      else
        fs::remove(path);
    }
  }
  int Wall(const std::string& name, double x) {
    int comId = 0;
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(302, name, 1, comId), 1);
    const AcDbObjectId id = AppendToFloorDrawing(new CQnDbDoor());
    walls.boxes[id] = {x, 0, x + 100, 100};
    walls.comIds[id] = comId;
    return comId;
  }
  static AcDbObjectId AppendToFloorDrawing(AcDbEntity* ent) {
    return qntest::AppendToModelSpace(acdbHostApplicationServices()->workingDatabase(), ent);
  }
  // The wall rule 1001: 2 m³ per wall; the library owns it.
  qctest::FixedRule* WallRule() {
    auto* rule = new qctest::FixedRule(2e9, 0, 0);
    CCalAlgRuleLib::Instance()->RegisterCalAlgRule({3001001}, rule);
    return rule;
  }
  // "comid|calitemid|calitemname|unit" of the rows of a table, by id.
  std::string Rows(const std::string& table, const std::string& columns =
                   "comid || '|' || calitemid || '|' || calitemname || '|' || unit") {
    std::string text;
    CConnectManager::Instance()->GetConnectCtrl()->QueryText(
        "SELECT group_concat(r, ';') FROM (SELECT " + columns + " AS r FROM " + table + " ORDER BY id)", {}, text);
    return text;
  }

  WallOp walls{{302}};
  std::map<std::string, std::optional<std::string>> saved;
};

}  // namespace swl_run

using swl_run::CalSwljsRuleTest;

TEST_F(CalSwljsRuleTest, OnlyPhysicalTablesChangeAndUnexportedItemsGiveNoRow) {
  const int q1 = Wall("Q1", 0), q2 = Wall("Q2", 500);
  Sql("INSERT INTO Result (id, comid, calitemid) VALUES (7, 999, '01')");
  qctest::FixedRule* rule = WallRule();

  ASSERT_EQ(CalSwljsRule::Instance()->DoCal(), 1);
  const std::string r1 = std::to_string(q1) + "|01|体积|m3", r2 = std::to_string(q2) + "|01|体积|m3";
  EXPECT_EQ(Rows("SwlResult"), r1 + ";" + r2);
  EXPECT_EQ(Rows("Result", "id || '|' || comid"), "7|999");
  EXPECT_EQ(Rows("SwlResult", "quantity"), "2.000000;2.000000");
  // Both items of each wall were calculated, the unexported one too.
  EXPECT_EQ(rule->runs, 4);

  // A second run replaces the floor's rows.
  ASSERT_EQ(CalSwljsRule::Instance()->DoCal(), 1);
  EXPECT_EQ(Rows("SwlResult"), r1 + ";" + r2);
}

// The floor's room rows go only with a run over the rooms, which writes
// them again; a wall run keeps them.
TEST_F(CalSwljsRuleTest, TheRoomRowsGoOnlyWithARunOverTheRooms) {
  Wall("Q1", 0);
  WallRule();
  Sql("INSERT INTO SwlRoom (id, floorid) VALUES (5, '1')");
  ASSERT_EQ(CalSwljsRule::Instance()->DoCal(), 1);
  EXPECT_EQ(Rows("SwlRoom", "id || '|' || floorid"), "5|1");

  int room = 0;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(701, "FJ1", 1, room), 1);
  ASSERT_EQ(CalSwljsRule::Instance()->DoCal(), 1);
  EXPECT_EQ(Rows("SwlRoom", "id || '|' || floorid"), "");
}

TEST_F(CalSwljsRuleTest, ItemErrorsReachThePhysicalRun) {
  Wall("Q1", 0);
  WallRule()->throwProp = true;
  CProjectCal::Instance()->ClearErrorIogInfo();

  CalSwljsRule::Instance()->DoCal();
  EXPECT_FALSE(CalSwljsRule::Instance()->GetErrorIogInfo().empty());
  // The failed item's quantity is not known: no row, rather than a zero.
  EXPECT_EQ(Rows("SwlResult"), "");
  EXPECT_TRUE(CProjectCal::Instance()->GetErrorIogInfo().empty());
  // Outside the run the quantity driver is the one reported to again.
  EXPECT_NE(CProjectCal::Instance(), static_cast<CProjectCal*>(CalSwljsRule::Instance()));
}

// An attachment size without a name leaves the wall out, with its line in
// the run's error list.
TEST_F(CalSwljsRuleTest, ANamelessAttachmentSizeLeavesTheWallOutWithALine) {
  qntest::WriteFile(qntest::DataHome() / "计算默认规则/Swl_QDDE_FJCC.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<F><S><Item ComType="302"><Item ComType="30201"><Item ComType="3020101" Name="" Value="5"/></Item><Item ComType="30202"/></Item></S></F>)");
  const int q1 = Wall("Q1", 0);
  WallRule();
  CalSwljsRule::Instance()->DoCal();
  EXPECT_EQ(Rows("SwlResult"), "");
  const std::vector<std::string>& lines = CalSwljsRule::Instance()->GetErrorIogInfo();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find("构件ID:" + std::to_string(q1) + " 构件名称:Q1"), 0u) << lines[0];
  EXPECT_NE(lines[0].find("Bz:获取附件尺寸出错!"), std::string::npos) << lines[0];
}

// A wall finish's rows name the room it bounds (fjhandle), as the quantity
// run's rows do.
TEST_F(CalSwljsRuleTest, AFinishsRowsNameTheRoomItBounds) {
  int roomCom = 0, faceCom = 0;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(701, "FJ1", 1, roomCom), 1);
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(704, "QM1", 1, faceCom), 1);
  auto* wall = new QnAcDbWallDerocate();
  wall->addVertexAt(0, AcGePoint2d(0, 0));
  wall->SetComId(faceCom);
  const AcDbObjectId wallId = AppendToFloorDrawing(wall);
  auto* room = new QnAcDbRoom();
  room->addVertexAt(0, AcGePoint2d(0, 0));
  room->SetRelativeValue({wallId}, 1);
  const AcDbObjectId roomId = AppendToFloorDrawing(room);
  std::vector<unsigned> floors{1};
  CalSwlRuleManager::Instance()->InitSwljsRuleDataSet(floors);

  // The finished room and finish of a floor's pass.
  auto entity = [](int type, int comId, AcDbObjectId id) {
    auto e = std::make_unique<CCalEntity>();
    e->SetComType(type);
    e->SetComID(comId);
    e->SetFloorID(1);
    e->SetComProp(new CComProp());
    e->SetAcdbID(id);
    e->SetFinishCal(0);
    return e;
  };
  auto r = entity(701, roomCom, roomId), f = entity(704, faceCom, wallId);
  std::vector<CCalEntity*> list{r.get(), f.get()};
  std::vector<unsigned> types{704};
  ASSERT_EQ(CalSwljsRule::Instance()->ReSetReSumResult(types, list), 1);
  std::string handle;
  ASSERT_EQ(SL_UIFunction::ObjectID2sHandle(roomId, handle), 1);
  EXPECT_EQ(Rows("SwlResult", "comid || '|' || calitemid || '|' || fjhandle"),
            std::to_string(faceCom) + "|01|" + handle);
}
