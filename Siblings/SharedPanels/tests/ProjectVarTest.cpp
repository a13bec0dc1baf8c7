// The project variables: run mode from the project, label settings kept.
#include <gtest/gtest.h>

#include <string>

#include "ProjectDb/ProjectDb.h"
#include "SharedPanels/CProjectVar.h"
#include "TestKit/TestKit.h"

namespace {

class ProjectVarTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CProjectVar::Release();
    CConnectManager::Release();
  }
};

}  // namespace

TEST_F(ProjectVarTest, RunModeComesFromTheOpenProject) {
  // No project, or a project without the value: the quantity program.
  EXPECT_EQ(CProjectVar::Instance()->GetRunMode(), 0);
  CProjectVar::Release();
  const std::string first = qntest::MakeDir("p").string();
  ASSERT_EQ(CConnectManager::Instance()->OpenProject(first), 1);
  EXPECT_EQ(CProjectVar::Instance()->GetRunMode(), 0);
  CProjectVar::Release();

  CAccessProject_ProjectInfoTable info;
  ASSERT_EQ(info.SetProjectInfo_ParmValue("RunMode", "1"), 1);
  EXPECT_EQ(CProjectVar::Instance()->GetRunMode(), 1);
  ASSERT_EQ(info.SetProjectInfo_ParmValue("RunMode", "junk"), 1);
  EXPECT_EQ(CProjectVar::Instance()->GetRunMode(), 1);  // read once for the open project
  CProjectVar::Instance()->SetRunMode(10);
  EXPECT_EQ(CProjectVar::Instance()->GetRunMode(), 10);
  CProjectVar::Release();
  CProjectVar::Release();  // tolerated
  EXPECT_EQ(CProjectVar::Instance()->GetRunMode(), 0);  // unreadable value

  // Another project, the same instance: its own run mode, and a mode set for
  // the first project does not carry over.
  ASSERT_EQ(info.SetProjectInfo_ParmValue("RunMode", "1"), 1);
  ASSERT_EQ(CConnectManager::Instance()->OpenProject(qntest::MakeDir("p2").string()), 1);
  EXPECT_EQ(CProjectVar::Instance()->GetRunMode(), 0);
  CProjectVar::Instance()->SetRunMode(10);
  ASSERT_EQ(CConnectManager::Instance()->OpenProject(first), 1);
  EXPECT_EQ(CProjectVar::Instance()->GetRunMode(), 1);
}

TEST_F(ProjectVarTest, LabelSettings) {
  CProjectVar* v = CProjectVar::Instance();
  EXPECT_EQ(v->GetJZBZConfig().textSize, 150);
  EXPECT_EQ(v->GetJZBZConfig().textColor, 256);
  EXPECT_EQ(v->GetYWBZConfig().toZZPt, 400);
  v->SetJZBZConfig(100, 33, 0.5, 120, 3);
  v->SetYWBZConfig(200, 66, 180, 4, 500);
  const auto& j = v->GetJZBZConfig();
  EXPECT_EQ(j.textSize, 100);
  EXPECT_EQ(j.textSpan, 33);
  EXPECT_DOUBLE_EQ(j.textDistXRate, 0.5);
  EXPECT_EQ(j.textDistY, 120);
  EXPECT_EQ(j.textColor, 3);
  const auto& y = v->GetYWBZConfig();
  EXPECT_EQ(y.textSize, 200);
  EXPECT_EQ(y.textSpan, 66);
  EXPECT_EQ(y.textDist, 180);
  EXPECT_EQ(y.textColor, 4);
  EXPECT_EQ(y.toZZPt, 500);
}
