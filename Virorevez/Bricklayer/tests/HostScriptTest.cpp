// The wall commands run by qnhost from one script over the wall fixture
// project: the drawing saved with QSAVE and read back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "ProjectDb/ProjectDb.h"
#include "TestKit/TestKit.h"
#include "WallFixture.h"

namespace fs = std::filesystem;

namespace {

class HostScriptTest : public wallfix::WallTest {
 protected:
  // Runs qnhost with the wall plug-in on the fixture project, whose current
  // drawing is `dwg`, with the script's lines.
  qntest::RunResult RunScript(const std::vector<std::string>& lines)
  {
    std::ofstream(fs::path(projectDir) / "project.ini") << "[Project]\r\nCurrentDrawing=1层.dwg\r\n";
    dwg = (fs::path(projectDir) / "1层.dwg").string();
    EXPECT_EQ(db->saveAs(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();
    CSLComponentManager::Release();
    CConnectManager::Release();
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    const fs::path scr = fs::path(projectDir) / "run.scr";
    std::ofstream(scr, std::ios::binary) << script;
    return qntest::RunProgram({QNHOST_EXE, "--data", qntest::DataHome().string(), "--project", projectDir, "--load",
                               QN_BRICKLAYER_PLUGIN, "--script", scr.string()});
  }
  // The saved drawing as the working database, the project open again.
  void ReadBack()
  {
    auto reopened = std::make_unique<AcDbDatabase>(false);
    ASSERT_EQ(reopened->readDwgFile(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();
    acdbHostApplicationServices()->setWorkingDatabase(reopened.get());
    db = std::move(reopened);
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(projectDir), 1);
  }
  std::string dwg;
};

TEST_F(HostScriptTest, WallsDrawnToppedAndFlaggedFromAScript)
{
  const qntest::RunResult r = RunScript({
      // The do-nothing commands run.
      "TESTB", "DELETEWALL", "JCLIANGSCTJ", "TET",
      // An L of 4000 + 2000 drawn continuously with the dialog's "居中".
      "LXCREATEWALL", "0,0", "4000,0", "4000,2000", "", "^C",
      // Its tops from 3000 to 3600 along the run.
      "SQSET", "2000,0", "4000,1000", "", "3000", "3600",
      // The outer edge lines; a cancelled rectangle draws nothing.
      "XCWQWBX", "DRAWWALLBYRECT", "^C",
      "QSAVE"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("Unable to load"), std::string::npos) << r.out;

  ReadBack();
  AcDbObjectIdArray zx;
  SelAllZx(zx);
  ASSERT_EQ(zx.size(), 2u) << r.out;
  const double ends[2][4] = {{0, 0, 4000, 0}, {4000, 0, 4000, 2000}};
  const double tops[2][2] = {{3000, 3400}, {3400, 3600}};
  int outer = 0;
  for (int i = 0; i < 2; ++i) {
    AcGePoint3d s, e;
    ASSERT_EQ(QnFun::geo::GetEndPt(zx[i], s, e), 1);
    EXPECT_NEAR(s.distanceTo(AcGePoint3d(ends[i][0], ends[i][1], 0)), 0, 1e-6) << i;
    EXPECT_NEAR(e.distanceTo(AcGePoint3d(ends[i][2], ends[i][3], 0)), 0, 1e-6) << i;
    double t0 = 0, t1 = 0;
    int follow = 1;
    ASSERT_EQ(WallFun::GetDingBg(zx[i], t0, t1, follow), 1);
    EXPECT_NEAR(t0, tops[i][0], 1e-6) << i;
    EXPECT_NEAR(t1, tops[i][1], 1e-6) << i;
    CZxData rec;
    ASSERT_EQ(rec.GetDataFrom(zx[i]), 1);
    for (int type = 1; type <= 4; ++type) {
      AcDbObjectId line;
      if (!rec.GetBxId(type, line) || !line.isValid()) continue;
      CBxData bx;
      if (bx.GetDataFrom(line) && bx.m_nWbx == 1) ++outer;
    }
  }
  // The outer side of each arm, and the closing lines and inner side
  // around the two free ends.
  EXPECT_GE(outer, 2);
}

}  // namespace
