// The physical-quantity run on a one-floor project: rows go to the physical
// twins only, an item that is not exported gives no row, and item errors
// reach the running run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CmdCore/CDataTransportManager.h"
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
</BaseFloor></GJTypeTree>
)";

const std::map<std::string, std::string> kFiles = {
    {"计算默认规则/Swl_SysDefRule.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<R><SoftCode Code="T"/><S>
 <Item ParmID="302" ParmName="砖墙">
  <Item ParmID="30201" ParmName="体积" OutPut="1"><Item ParmID="3020101" IniType="m3"/></Item>
  <Item ParmID="30202" ParmName="不出" OutPut="0"><Item ParmID="3020201" IniType="m3"/></Item>
 </Item>
</S></R>)"},
    {"计算默认规则/Swl_QDDE_FJCC.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<F><S><Item ComType="302"><Item ComType="30201"/><Item ComType="30202"/></Item></S></F>)"},
    {"实物量计算规则/实物量清单计算规则.ini", "[302]\n3020101=1001\n3020201=1001\n"},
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
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1F', '3000', 0, '', 1)");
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
    const AcDbObjectId id = Append(new CQnDbDoor());
    walls.boxes[id] = {x, 0, x + 100, 100};
    walls.comIds[id] = comId;
    return comId;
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
  std::vector<unsigned> types{302};

  ASSERT_EQ(CalSwljsRule::Instance()->CalFloor(nullptr, 1, types), 1);
  const std::string r1 = std::to_string(q1) + "|01|体积|m3", r2 = std::to_string(q2) + "|01|体积|m3";
  EXPECT_EQ(Rows("SwlResult"), r1 + ";" + r2);
  EXPECT_EQ(Rows("Result", "id || '|' || comid"), "7|999");
  EXPECT_EQ(Rows("SwlResult", "quantity"), "2.000000;2.000000");
  // Both items of each wall were calculated, the unexported one too.
  EXPECT_EQ(rule->runs, 4);

  // A second run replaces the floor's rows.
  ASSERT_EQ(CalSwljsRule::Instance()->CalFloor(nullptr, 1, types), 1);
  EXPECT_EQ(Rows("SwlResult"), r1 + ";" + r2);
}

TEST_F(CalSwljsRuleTest, ItemErrorsReachThePhysicalRun) {
  Wall("Q1", 0);
  WallRule()->throwProp = true;
  CProjectCal::Instance()->ClearErrorIogInfo();
  std::vector<unsigned> types{302};

  CalSwljsRule::Instance()->CalFloor(nullptr, 1, types);
  EXPECT_FALSE(CalSwljsRule::Instance()->GetErrorIogInfo().empty());
  EXPECT_TRUE(CProjectCal::Instance()->GetErrorIogInfo().empty());
  // Outside the run the quantity driver is the one reported to again.
  EXPECT_NE(CProjectCal::Instance(), static_cast<CProjectCal*>(CalSwljsRule::Instance()));
}
