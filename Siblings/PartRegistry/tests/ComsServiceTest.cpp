// The components service and the type names, on a copy of the sample
// project House.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PartRegistry/CComsService.h"
#include "ProjectDb/ProjectDb.h"
#include "TestKit/TestKit.h"
#include "ToolChest/Parms.h"

namespace {

// Component ids of House in the generator's order.
constexpr int kWall = 102, kBrickWall = 103, kColumn = 104, kFloorFinish = 110;

class ComsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto folder = qntest::MakeDir("house");
    std::filesystem::copy_file(QN_HOUSE_DB, folder / CConnectManager::ProjectFileName);
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
  }
  void TearDown() override {
    CComsService::Release();
    CQNUI_Context::Release();
    CSLComponentManager::Release();
    CConnectManager::Release();
  }
  CComsService* Service() { return CComsService::Instance(); }
};

}  // namespace

TEST_F(ComsServiceTest, LayerOfTheComponentsType) {
  SLPubCls::GjLayerParam_T p;
  EXPECT_EQ(p.m_LayerParam.m_color.colorIndex(), 7);
  EXPECT_EQ(p.m_LayerParam.m_strLineType, "CONTINUOUS");
  ASSERT_EQ(Service()->GetGjLayerParamByComId(kColumn, p, -1000), 1);
  EXPECT_EQ(p.m_strLayerName, "框架柱");
  EXPECT_EQ(p.m_LayerParam.m_color.rgb(), 0xFF0000u);
  EXPECT_EQ(p.m_LayerParam.m_strLineType, "Continuous");
  // The foundation level's own row of brick walls.
  ASSERT_EQ(Service()->GetGjLayerParamByComId(kBrickWall, p, 0), 1);
  EXPECT_EQ(p.m_strLayerName, "砖墙");
  EXPECT_EQ(p.m_LayerParam.m_color.rgb(), 0x804000u);

  SLPubCls::GjLayerParam_T untouched;
  untouched.m_strLayerName = "keep";
  EXPECT_EQ(Service()->GetGjLayerParamByComId(9999, untouched), 0);
  EXPECT_EQ(Service()->GetGjLayerParamByComId(-1, untouched), 0);
  EXPECT_EQ(Service()->GetGjLayerParamByComType(999, untouched), 0);
  EXPECT_EQ(untouched.m_strLayerName, "keep");
  EXPECT_EQ(untouched.m_LayerParam.m_color.colorIndex(), 7);
}

TEST_F(ComsServiceTest, DisplayAttributesQuotaLinesAndTypeName) {
  CParms parms;
  ASSERT_EQ(Service()->GetGJDisAttParm(kWall, parms), 1);
  ASSERT_EQ(parms.GetCount(), 4);
  EXPECT_EQ(parms.GetAt(0)->GetParmName(), "qh");
  EXPECT_EQ(parms.GetAt(0)->GetParmValue(), "200");
  EXPECT_EQ(parms.GetAt(0)->GetParmDescription(), "墙厚(mm)");
  EXPECT_EQ(parms.GetValue("砼标号"), "C30");
  CParms none;
  EXPECT_EQ(Service()->GetGJDisAttParm(9999, none), 0);
  EXPECT_EQ(none.GetCount(), 0);

  std::string text = "x";
  ASSERT_EQ(Service()->GetQDDEShowInfo(kWall, text), 1);
  EXPECT_EQ(text, "010504001001 直形墙 m3\r\n5-82 现浇混凝土 直形墙 C30 10m3");
  EXPECT_EQ(Service()->GetQDDEShowInfo(9999, text), 0);

  std::string name;
  ASSERT_EQ(Service()->GetGjTypeName(kWall, name), 1);
  EXPECT_EQ(name, "砼外墙");
  ASSERT_EQ(Service()->GetGjTypeName(kFloorFinish, name), 1);
  EXPECT_EQ(name, "楼地面");
  name = "keep";
  EXPECT_EQ(Service()->GetGjTypeName(9999, name), 0);
  EXPECT_EQ(name, "keep");
}

TEST_F(ComsServiceTest, QuotaLinesOfOneComponentAsADataSet) {
  std::unique_ptr<CSQLDataSet> set(Service()->GetQDDEData(kWall));
  ASSERT_TRUE(set);
  using F = CProject_QDDE_Table::CFieldInfo;
  std::vector<std::string> codes;
  for (int row = 1; row <= set->GetRowCount(); ++row) {
    EXPECT_EQ(set->GetAsInteger(F::comid, row), kWall);
    if (!set->GetAsString(F::DEID, row).empty()) codes.push_back(set->GetAsString(F::DEID, row));
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"010504001001", "5-82"}));
  EXPECT_EQ(Service()->GetQDDEData(9999), nullptr);
}

TEST_F(ComsServiceTest, TypeAndFamilyNames) {
  struct Case {
    int type;
    const char* name;  // nullptr: none
  };
  const Case cases[] = {{300, "墙"}, {302, "砼外墙"}, {702, "楼地面"}, {-1, nullptr}, {99999, nullptr}};
  for (const Case& c : cases) {
    std::string name = "keep";
    EXPECT_EQ(CQNUI_Context::Instance()->GetComTypeName(c.type, name), c.name ? 1 : 0) << c.type;
    EXPECT_EQ(name, c.name ? c.name : "keep") << c.type;
  }
}

TEST_F(ComsServiceTest, DisplayTypesAreTheCalculableTypesOfTheTree) {
  std::vector<int> types{1};
  ASSERT_EQ(CQNUI_Context::Instance()->GetDisplayComTypeArr(types), 1);
  ASSERT_GE(types.size(), 3u);
  EXPECT_EQ(types.front(), 101);  // tree order: beams first
  for (int type : {101, 201, 302, 401})
    EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
  for (int type : {100, 300, 301})  // families and the zero wall are not offered
    EXPECT_EQ(std::find(types.begin(), types.end(), type), types.end()) << type;
}

TEST_F(ComsServiceTest, GroundElevationOfAComponentsFloorIsAWholeInt) {
  struct Case {
    const char* stored;
    int result, elevation;
  } cases[] = {
      {"2999.9", 1, 2999},                // cut to the millimetre
      {"1e12", 1, 2147483647},            // held to the int range
      {"-1e12", 1, -2147483647 - 1},
      {"1e999", 0, 11},                   // no number: untouched
  };
  auto* c = CConnectManager::Instance()->GetConnectCtrl();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    ASSERT_EQ(c->ExecuteSQL("UPDATE Floor SET ldmbg = ?", {std::string(k.stored)}), 1);
    int elevation = 11;
    EXPECT_EQ(Service()->GetFloorLDMBG(kWall, elevation), k.result);
    EXPECT_EQ(elevation, k.elevation);
  }
}

TEST_F(ComsServiceTest, FloorBaseElevationAndModeOfAType) {
  // House: floors 0, 1 and 2 at -1500, 0 and 3300; floor 1 is current.
  ASSERT_EQ(CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue(CComsService::BGModeName(503), "1"), 1);
  EXPECT_EQ(CComsService::BGModeName(503), "BGMode503");
  struct Case {
    int type, floor, result, base, mode;
  } cases[] = {
      {503, 0, 1, -1500, 1}, {503, 2, 1, 3300, 1}, {302, 2, 1, 3300, 0},  // no stored mode: floor elevations
      {302, 7, 0, 11, 22},   {302, -1000, 0, 11, 22},
  };
  for (const Case& c : cases) {
    int base = 11, mode = 22;
    EXPECT_EQ(Service()->GetFloorBGInfo_ComType(c.type, c.floor, base, mode), c.result) << c.floor;
    EXPECT_EQ(base, c.base) << c.floor;
    EXPECT_EQ(mode, c.mode) << c.floor;
  }

  int floor = -1000, base = 11, mode = 22;
  ASSERT_EQ(Service()->GetCurFloorBGInfo_ComType(503, floor, base, mode), 1);
  EXPECT_EQ(floor, 1);
  EXPECT_EQ(base, 0);
  EXPECT_EQ(mode, 1);
  // A floor part of a millimetre is cut off.
  auto* c = CConnectManager::Instance()->GetConnectCtrl();
  ASSERT_EQ(c->ExecuteSQL("UPDATE Floor SET ldmbg = 2999.9 WHERE id = 2", {}), 1);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(2), 1);
  ASSERT_EQ(Service()->GetCurFloorBGInfo_ComType(302, floor, base, mode), 1);
  EXPECT_EQ(floor, 2);
  EXPECT_EQ(base, 2999);
  EXPECT_EQ(mode, 0);

  ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(-1000), 1);
  floor = 5, base = 11, mode = 22;
  EXPECT_EQ(Service()->GetCurFloorBGInfo_ComType(302, floor, base, mode), 0);
  EXPECT_EQ(floor, 5);
  EXPECT_EQ(base, 11);
  EXPECT_EQ(mode, 22);
}

// Walls pair with walls, strip footings with strip footings; a column or an
// unknown id pairs with nothing.
TEST_F(ComsServiceTest, CheckGJDealPairsOneWallFamily) {
  int footing = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(501, "TJ-T", -1000, footing), 1);
  EXPECT_EQ(Service()->CheckGJDeal(kWall, kBrickWall), 1);
  EXPECT_EQ(Service()->CheckGJDeal(kBrickWall, kBrickWall), 1);
  EXPECT_EQ(Service()->CheckGJDeal(footing, footing), 1);
  EXPECT_EQ(Service()->CheckGJDeal(kWall, footing), 0);
  EXPECT_EQ(Service()->CheckGJDeal(kWall, kColumn), 0);
  EXPECT_EQ(Service()->CheckGJDeal(kColumn, kColumn), 0);
  EXPECT_EQ(Service()->CheckGJDeal(kWall, 9999), 0);
  EXPECT_EQ(Service()->CheckGJDeal(-1, -1), 0);
}
