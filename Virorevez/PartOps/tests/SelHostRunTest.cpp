// The standard selections and the result dialog run by qnhost from a script
// through a plug-in's commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "OpsFixture.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/ProjectDb.h"

namespace fs = std::filesystem;

using SelHostRunTest = OpsTest;

TEST_F(SelHostRunTest, SelectionsAndResultDialogFromAScript) {
  const fs::path project = qntest::MakeDir("selproject");
  fs::create_directories(project / "Floors");
  std::ofstream(project / "project.ini") << "[Project]\r\nCurrentDrawing=Floors\\F1.dwg\r\n";
  const std::string dwg = (project / "Floors" / "F1.dwg").string();
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();
  ASSERT_EQ(CConnectManager::Instance()->OpenProject(project.string()), 1);
  const int a = NewComponent(503, "JC1"), b = NewComponent(503, "JC2");
  // Floor 1 on ground 3000, current; wall tops asked as project elevations.
  ASSERT_EQ(CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL(
                "INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1', '3000', 3000, '', 1)", {}),
            1);
  ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(1), 1);
  ASSERT_EQ(CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue(CComsService::BGModeName(302), "1"), 1);
  CSLComponentManager::Release();
  CConnectManager::Release();

  const std::vector<std::string> lines = {
      "QNSELDRAW", project.string(), std::to_string(a), std::to_string(a), std::to_string(b),
      // Walls have no operation: the footing picks follow at once.
      "QNSELGJ", "3000,0", "3000,4000", "",
      // Empty space asks again; the accepted pick gives its point.
      "QNSELGJ1", "9000,9000", "2500,2000",
      // One Esc asks again, the plain line is refused, then a footing.
      "QNONESEL", "<esc>", "3000,8000", "3000,4000",
      "QNONESEL", "<esc>", "<esc>",
      "QNONESEL", "",
      "QNSELJC", "1000,2000",
      "QNSELJC", "<esc>",
      "QNSELRESULT", "dlg:click 1006 0", "dlg:click 1003", "QNSELPOS",
      // A project elevation 3600 on ground 3000; Enter takes the offered 900.
      "QNSELBG", "g", "3600",
      "QNSELBGIN", ""};
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  const fs::path scr = project / "run.scr";
  std::ofstream(scr, std::ios::binary) << script;
  const qntest::RunResult r =
      qntest::RunProgram({QNHOST_EXE, "--data", qntest::DataHome().string(), "--project", project.string(),
                          "--load", QN_PARTOPS_SEL_TEST_PLUGIN, "--script", scr.string()});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string expected[] = {
      "\nSelectGJ 墙=-5001 条基=5100 个数=2",
      "\nSelectGJSingle=5100 行=2000 点=2500,2000",
      "\nOneSelCommon=5100 行=4000",
      "\nOneSelCommon=-5002 行=-1",
      "\nOneSelCommon=5000 行=-1",
      "\nSingleSelJc=1 行=2000 空=0",
      "\nSingleSelJc=0 行=-1 空=1",
      "\nShowResult 无操作=0 有操作=1",
      "\n位置=第2个/共2个 成功=1",
      "\nAskBG=5100 标高=600",
      "墙顶(3900)[楼层标高(F)<900>,工程标高(G)<3900>]<G>:3900",
      "\nAskBG_In=5100 标高=900",
  };
  std::size_t at = 0;
  for (const std::string& e : expected) {
    const std::size_t found = r.out.find(e, at);
    ASSERT_NE(found, std::string::npos) << e << "\n" << r.out;
    at = found + e.size();
  }
  EXPECT_EQ(r.out.find("选墙"), std::string::npos);
  EXPECT_EQ(r.out.find("对话框操作未完成"), std::string::npos) << r.out;
  // The refused pick emptied the prompt of the one after it.
  const std::size_t one = r.out.find("QNONESEL");
  const std::size_t next = r.out.find("OneSelCommon=", one);
  std::size_t prompts = 0;
  for (std::size_t p = r.out.find("点一个:", one); p != std::string::npos && p < next; p = r.out.find("点一个:", p + 1))
    ++prompts;
  EXPECT_EQ(prompts, 2u) << r.out;
}
