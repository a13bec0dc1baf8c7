// The configuration file and the framework's constant names.
#include <gtest/gtest.h>

#include "PartOps/PartOpsConst.h"
#include "PartOps/QnConfig.h"
#include "SharedPanels/CProjectVar.h"
#include "TestKit/TestKit.h"

namespace {
// Checks the section and key names against their literal texts, then drives the configuration
// singleton through reading, setting and releasing on a real ini file under the test data home. A
// test that needs certain file content writes or removes the file before its first Instance call,
// because the object reads it then and not again. Values pass from the ini into QnConfig and, by
// the Set calls, on into CProjectVar, where the tests read them. The fixture keeps the file's text
// before each test and restores it afterwards, once both singletons are gone.
const std::filesystem::path IniPath() { return qntest::DataHome() / "SysData" / "QnConfig.ini"; }

}  // namespace

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { original = qntest::ReadFile(IniPath()); }
  void TearDown() override {
    // Release writes the cached values back to the ini, so it must come before the file is
    // restored; the other way round the write-back would land on top of the restored text.
    QnConfig::Release();
    CProjectVar::Release();
    qntest::WriteFile(IniPath(), original);
  }
  std::string original;
};

TEST_F(ConfigTest, TheFortyNamesAndTheOtherConstants) {
  struct Row {
    // A reference, so a row points at the static member itself. Comparing it with `text` compares
    // characters, not addresses.
    const std::string& member;
    const char* text;
  };
  const Row rows[] = {
      {QnConfig::KN_Wall, "Wall"},
      {QnConfig::VN_bImmediately, "bImmediatelyPushWallBack"},
      {QnConfig::VN_dMinLess, "dMinLess"},
      {QnConfig::VN_bAutoExternd, "bAutoExternd"},
      {QnConfig::VN_bSaveWqwbxInfo, "bSaveWqwbxInfo"},
      {QnConfig::VN_bInitZx, "bInitZx"},
      {QnConfig::VN_bOnlyAllowSameBx, "bOnlyAllowSameBx"},
      {QnConfig::VN_bOptimizeInZwbx, "bOptimizeInZwbx"},
      {QnConfig::VN_nDivisionNumForEllipseForWall, "nDivisionNumForEllipse"},
      {QnConfig::VN_dSbtgBreak, "dSbtgBreak"},
      {QnConfig::KN_FuDongZhowFu, "FuDongZhowFu"},
      {QnConfig::VN_bShowZhowFu, "bShowZhowFu"},
      {QnConfig::KN_Liang, "Liang"},
      {QnConfig::VN_nDivisionNumForEllipseForLiang, "nDivisionNumForEllipse"},
      {QnConfig::VN_bSortGJSimple, "bSortGJSimple"},
      {QnConfig::VN_iJZBZTextSize, "iJZBZTextSize"},
      {QnConfig::VN_iJZBZTextSpan, "iJZBZTextSpan"},
      {QnConfig::VN_dJZBZTextDistXRate, "dJZBZTextDistXRate"},
      {QnConfig::VN_iJZBZTextDistY, "iJZBZTextDistY"},
      {QnConfig::VN_iJZBZTextClr, "iJZBZTextClr"},
      {QnConfig::VN_iYWBZTextSize, "iYWBZTextSize"},
      {QnConfig::VN_iYWBZTextSpan, "iYWBZTextSpan"},
      {QnConfig::VN_iYWBZTextDist, "iYWBZTextDist"},
      {QnConfig::VN_iYWBZTextClr, "iYWBZTextClr"},
      {QnConfig::VN_iYWBZTOZZPT, "iYWBZTOZZPT"},
      {QnConfig::VN_bShowJZBZ, "bShowJZBZ"},
      {QnConfig::VN_bShowYWBZ, "bShowYWBZ"},
      {QnConfig::VN_bShowZZFH, "bShowZZFH"},
      {QnConfig::KN_Pole, "Pole"},
      {QnConfig::VN_bCheckInsertPtInAutoCreate, "bCheckInsertPtInAutoCreate"},
      {QnConfig::VN_dMinZWallForZzz, "dMinZWallForZzz"},
      {QnConfig::VN_dMinDWHWidth, "dMinDWHWidth"},
      {QnConfig::VN_bBasePointForGZZ, "bBasePointForGZZ"},
      {QnConfig::VN_bCornerForGZZ, "bCornerForGZZ"},
      {QnConfig::VN_bTCrossForGZZ, "bTCrossForGZZ"},
      {QnConfig::VN_bCrossForGZZ, "bCrossForGZZ"},
      {QnConfig::KN_Debug, "Debug"},
      {QnConfig::VN_bVisibleForTagId, "bVisibleForTagId"},
      {QnConfig::VN_bVisibleForNWTj, "bVisibleForNWTj"},
      {QnConfig::VN_bEraseTagId, "bEraseTagId"},
  };
  // A row added or dropped fails here until the number follows. The wall and beam members share
  // the text nDivisionNumForEllipse, so the 40 members hold 39 different texts.
  EXPECT_EQ(std::size(rows), 40u);
  for (const Row& r : rows) EXPECT_EQ(r.member, r.text);
  EXPECT_STREQ(GjConst::RoteAngleArr, "RoteAngleArr");
  EXPECT_STREQ(GjConst::intersectPtArr, "intersectPtArr");
  EXPECT_STREQ(GjConst::OpName, "#OpName");
  EXPECT_STREQ(GjConst::MTJCOfBJM, "MTJCOfBJM");
  EXPECT_STREQ(GjConst::LayerAxisDim, "QN_轴网dim");
  EXPECT_STREQ(GjConst::LayerAxisAid, "QN_轴网Aid");
  EXPECT_STREQ(GjConst::PARM_LINE_EDGE, "PARM_LINE_EDGE");
}

TEST_F(ConfigTest, ReadOnceSectionsIndependentWrittenBackMerged) {
  qntest::WriteFile(IniPath(),
                    "[BugSend]\nNetUrl=\nArea=\n[Wall]\nnDivisionNumForEllipse=12\n[Liang]\n"
                    "nDivisionNumForEllipse=7\niJZBZTextSize=100\n");
  QnConfig* cfg = QnConfig::Instance();
  // Both sections hold this key, with 12 and 7, and neither read gives the default 10: a value is
  // found by section and key together.
  EXPECT_EQ(cfg->GetValueI(QnConfig::KN_Wall, QnConfig::VN_nDivisionNumForEllipseForWall, 10), 12);
  EXPECT_EQ(cfg->GetValueI(QnConfig::KN_Liang, QnConfig::VN_nDivisionNumForEllipseForLiang, 10), 7);
  cfg->SetJZBZConfig();
  const auto& jz = CProjectVar::Instance()->GetJZBZConfig();
  EXPECT_EQ(jz.textSize, 100);
  // The file sets only the text size, so the rest are defaults. The span default moves with the
  // size: 33 for 100 here, 50 for 150 in the test without a file.
  EXPECT_EQ(jz.textSpan, 33);
  EXPECT_DOUBLE_EQ(jz.textDistXRate, 0.33);
  EXPECT_EQ(jz.textDistY, 150);
  EXPECT_EQ(jz.textColor, 256);

  // No reread after the first Instance; a value set is seen at once.
  qntest::WriteFile(IniPath(),
                    "[BugSend]\nNetUrl=http://reports\nArea=\n[Wall]\nnDivisionNumForEllipse=99\n[Liang]\n"
                    "nDivisionNumForEllipse=7\niJZBZTextSize=100\n");
  EXPECT_EQ(QnConfig::Instance(), cfg);
  EXPECT_EQ(cfg->GetValueI(QnConfig::KN_Wall, QnConfig::VN_nDivisionNumForEllipseForWall, 10), 12);
  EXPECT_TRUE(cfg->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, false, true));
  // The default passed is the opposite of the value set, so false can only come from the stored
  // entry.
  EXPECT_FALSE(cfg->GetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, true));

  // Release writes back; the key another writer changed survives.
  QnConfig::Release();
  // A second Release finds no instance and has to pass without harm.
  QnConfig::Release();
  const std::string text = qntest::ReadFile(IniPath());
  // NetUrl was empty when the configuration was read and was filled on disk later. Finding it
  // filled shows that Release merges into the file's present text instead of writing out what it
  // once loaded.
  EXPECT_NE(text.find("NetUrl=http://reports"), std::string::npos) << text;
  EXPECT_NE(text.find("bAutoExternd=0"), std::string::npos) << text;
  cfg = QnConfig::Instance();
  EXPECT_FALSE(cfg->GetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, true));
}

TEST_F(ConfigTest, NoFileGivesEveryDefault) {
  // TearDown creates the file again from the saved text.
  std::filesystem::remove(IniPath());
  QnConfig* cfg = QnConfig::Instance();
  // A missing file makes ReadConfig answer 0, yet the object stays usable and each getter falls
  // back to the default it is given.
  EXPECT_EQ(cfg->ReadConfig(), 0);
  EXPECT_FALSE(cfg->GetValueB(QnConfig::KN_Wall, QnConfig::VN_bImmediately, false));
  EXPECT_TRUE(cfg->GetValueB(QnConfig::KN_Debug, QnConfig::VN_bEraseTagId, true));
  EXPECT_EQ(cfg->GetValueI(QnConfig::KN_Wall, QnConfig::VN_nDivisionNumForEllipseForWall, 10), 10);
  cfg->SetJZBZConfig();
  cfg->SetYWBZConfig();
  const auto& jz = CProjectVar::Instance()->GetJZBZConfig();
  EXPECT_EQ(jz.textSize, 150);
  EXPECT_EQ(jz.textSpan, 50);
  const auto& yw = CProjectVar::Instance()->GetYWBZConfig();
  EXPECT_EQ(yw.textSpan, 50);
  EXPECT_EQ(yw.toZZPt, 400);
}
