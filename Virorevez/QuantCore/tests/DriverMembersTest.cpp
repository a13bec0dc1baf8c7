// The driver members the object model calls, and the elevation range.
#include <gtest/gtest.h>

#include <algorithm>

#include "Host/AcDbLine.h"
#include "PartRegistry/CComsService.h"
#include "PartOps/QnConfig.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/EntityMode.h"
#include "ViewsFixture.h"

namespace {
// The settings file that this fixture saves in SetUp and puts back in TearDown, so a test may
// overwrite it freely.
const std::filesystem::path DriverIniPath() { return qntest::DataHome() / "SysData" / "QnConfig.ini"; }

// Elevations of the test: every entity reaches from -(id) to +(10 id).
class TestElevation : public CEntityMode {
  DECLARE_DYNCREATE(TestElevation)
 public:
  // Works from the component id alone and needs a non-null entity. Id 300 gives top 3000 and
  // bottom -300. The 1 returned marks the elevations as given; the mode handed out for an
  // unregistered type returns 0.
  int GetEntityTop_BottomBG(CCalEntity* e, double& top, double& bottom) override {
    top = 10.0 * e->GetComID();
    bottom = -1.0 * e->GetComID();
    return 1;
  }
};
IMPLEMENT_DYNCREATE(TestElevation, CEntityMode)
}  // namespace

class DriverMembersTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    original = qntest::ReadFile(DriverIniPath());
  }
  void TearDown() override {
    // The cached objects go before the file is restored, so the next QnConfig instance starts from
    // the original text and not from a test's.
    CEntityModeManager::Release();
    QnConfig::Release();
    qntest::WriteFile(DriverIniPath(), original);
    ViewsTest::TearDown();
  }
  std::string original;
};

TEST_F(DriverMembersTest, SafeModeComesFromTheDebugSection) {
  for (const char* value : {"0", "1"}) {
    // Both singletons keep what they read. QnConfig has to go before the new text can be seen, and
    // CProjectCal before its next instance can take over the flag.
    QnConfig::Release();
    qntest::WriteFile(DriverIniPath(), std::string("[Debug]\nbSafeCalMode=") + value + "\n");
    CProjectCal::Release();
    EXPECT_EQ(CProjectCal::Instance()->GetSafeCalMode() != 0, value[0] == '1');
  }
  CProjectCal::Release();
  CProjectCal::Release();  // a second release is harmless
}

TEST_F(DriverMembersTest, RunPositionNamesTheNeighbourOfADeductionOnly) {
  OpenFreshProject();
  CProjectCal::CCalRunInfo& run = CProjectCal::Instance()->GetCalRunInfo();
  // Nothing has been placed in the run record yet, so the text is empty and the log names the
  // missing numbers.
  EXPECT_EQ(run.GetRelEntityInfo(), "");
  EXPECT_NE(Log().find("生成错误信息失败：没有置入计算项目编号或计算规则编号!"), std::string::npos);

  const AcDbObjectId id = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  auto* e = new CCalEntity();
  e->SetComType(302);
  e->SetAcdbID(id);
  ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(e, 302), 1);
  run.m_nCalItemID = 5;
  run.m_nRelComType = 302;
  run.m_RelObjId = id;
  // With every other field set, rule number 1005 still gives no text, while 3005 gives the
  // neighbour's handle between a comma and three dashes.
  run.m_nAlgRuleID = 1005;
  EXPECT_EQ(run.GetRelEntityInfo(), "");
  run.m_nAlgRuleID = 3005;
  const std::string info = run.GetRelEntityInfo();
  EXPECT_EQ(info.substr(info.size() - 3), "---");
  EXPECT_NE(info.find("," + id.handle().text() + "---"), std::string::npos) << info;
  EXPECT_EQ(run.GetRelEntity(), e);

  CProjectCal::Instance()->AddErrorIogInfo("a");
  CProjectCal::Instance()->AddErrorIogInfo("b");
  EXPECT_EQ(CProjectCal::Instance()->GetErrorIogInfo(), (std::vector<std::string>{"a", "b"}));
  // A type without an answer must leave the caller's text as it was, hence a start value that can
  // be recognised.
  std::string layer = "kept";
  EXPECT_EQ(CProjectCal::Instance()->Get3DLayerName(-5, layer), 0);
  EXPECT_EQ(layer, "kept");
  EXPECT_EQ(CProjectCal::Instance()->Get3DLayerName(302, layer), 1);
  EXPECT_EQ(layer, "QN_3DENT");  // no 3D layer name in a fresh project
}

TEST_F(DriverMembersTest, ElevationRangeIsAnchoredAtZeroAndTakesInitialisedEntitiesOnly) {
  OpenFreshProject();
  CEntityModeManager::Instance()->RegisterEntityMode(302, RUNTIME_CLASS(TestElevation));
  // State 1 finishes initialisation, 2 puts the entity into calculation, and 0 leaves it as
  // created. Each entity gets its own line because the store refuses a second entity with the same
  // object id.
  auto add = [&](int comId, int state) {
    auto* e = new CCalEntity();
    e->SetComID(comId);
    e->SetComType(302);
    e->SetFloorID(4);
    e->SetAcdbID(Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    if (state == 1) e->SetFinishInit();
    if (state == 2) e->SetCalIngMode();
    EXPECT_EQ(CCalEntitesManager::Instance()->AddCalEntity(e, 302), 1);
  };
  // Only this entity counts, giving 10 x 300 = 3000 and -300. Had the next one counted, the range
  // would be 9000 to -900.
  add(300, 1);
  add(900, 2);  // calculating: does not count
  add(0, 0);
  CEntityModeManager::Instance()->ReSetValueInfo();
  EXPECT_EQ(CEntityModeManager::Instance()->CalEntityTop_BottomBG(), 1);
  double top = 1, bottom = 1;
  CEntityModeManager::Instance()->GetEntityMostBG(top, bottom);
  EXPECT_DOUBLE_EQ(top, 3000.0);
  EXPECT_DOUBLE_EQ(bottom, -300.0);

  // The caller owns the mode object it is handed. Type 999 has no registered class, and its mode
  // answers 0 without needing an entity.
  std::unique_ptr<CEntityMode> plain(CEntityModeManager::Instance()->GetEntityMode_Control(999));
  EXPECT_EQ(plain->GetEntityTop_BottomBG(nullptr, top, bottom), 0);
}

TEST_F(DriverMembersTest, ComponentsServiceGivesFloorElevationAndRelatedDisplayTypes) {
  OpenFreshProject();
  Sql("DELETE FROM Floor");
  // The elevation column holds a fraction on purpose: 1234.9 comes back as the whole number 1234,
  // cut and not rounded.
  Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1', '3000', 1234.9, '', 1)");
  int onFloor = 0, nowhere = 0;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "KZ1", 1, onFloor), 1);
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "KZ2", -1000, nowhere), 1);
  // The failing lookup must not touch the output, so it starts at a value no floor here has.
  int elevation = -7;
  EXPECT_EQ(CComsService::Instance()->GetFloorLDMBG(nowhere, elevation), 0);
  EXPECT_EQ(elevation, -7);
  ASSERT_EQ(CComsService::Instance()->GetFloorLDMBG(onFloor, elevation), 1);
  EXPECT_EQ(elevation, 1234);

  // The list starts filled to show that it is emptied even when the type is unknown.
  std::vector<unsigned> types{1};
  EXPECT_EQ(CQNUI_Context::Instance()->GetShowModelView_RelationComType(999, types), 0);
  EXPECT_TRUE(types.empty());
  ASSERT_EQ(CQNUI_Context::Instance()->GetShowModelView_RelationComType(302, types), 1);
  // Type 302 brings in its relatives 301 and 303 but does not list itself.
  EXPECT_NE(std::find(types.begin(), types.end(), 301u), types.end());
  EXPECT_NE(std::find(types.begin(), types.end(), 303u), types.end());
  EXPECT_EQ(std::find(types.begin(), types.end(), 302u), types.end());
  CComsService::Release();
  CQNUI_Context::Release();
}
