// The host program with a plug-in that registers a line kind and draws
// components: saved, reopened and printed unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "OpsFixture.h"
#include "ProjectDb/ParmNames.h"

namespace fs = std::filesystem;

using HostRunTest = OpsTest;

TEST_F(HostRunTest, ComponentsDrawnSavedReopenedAndPrinted) {
  const fs::path project = qntest::MakeDir("hostproject");
  fs::create_directories(project / "Floors");
  std::ofstream(project / "project.ini") << "[Project]\r\nCurrentDrawing=Floors\\F1.dwg\r\n";
  const std::string dwg = (project / "Floors" / "F1.dwg").string();
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();
  ASSERT_EQ(CConnectManager::Instance()->OpenProject(project.string()), 1);
  const int a = NewComponent(804, "SS1"), b = NewComponent(804, "SS2");
  AddParm(b, GjParam::Lxgj::strJdbg, "-450");
  CSLComponentManager::Release();
  CConnectManager::Release();

  const std::string script = "QNOPSDRAW\n" + project.string() + "\n" + std::to_string(a) + "\n" +
                             std::to_string(b) + "\nQSAVE\nOPEN\n" + dwg + "\nQNOPSLIST\n";
  const fs::path scr = project / "run.scr";
  std::ofstream(scr, std::ios::binary) << script;
  const qntest::RunResult r =
      qntest::RunProgram({QNHOST_EXE, "--data", qntest::DataHome().string(), "--project", project.string(),
                          "--load", QN_PARTOPS_TEST_PLUGIN, "--script", scr.string()});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("CQnDbSS ComId=" + std::to_string(a) + " 名称=SS1 颜色=160 顶标高=1200,1500 默认=0"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("CQnDbSS ComId=" + std::to_string(b) + " 名称=SS2 颜色=256 顶标高=-450,-450 默认=1"),
            std::string::npos)
      << r.out;
}
