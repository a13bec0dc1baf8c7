// The plug-in frame: the command group at load and unload, and TESTD run in
// the host program on a saved drawing.

#include <filesystem>
#include <fstream>

#include "DrawingStore/CTestArxDbgTable.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "StoreFixture.h"
#include "TestKit/TestKit.h"
#include "Ui/ScriptInput.h"
#include "Win/Paths.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);
namespace fs = std::filesystem;
using namespace QnData;

namespace {

void NoOp() {}

// The group "JXW" is shared with the wall module: unloading takes TESTD
// out and leaves the other module's commands, also one that took the name
// TESTD after this module's was gone.
TEST(StoragePlugin, LoadAddsTestdAndUnloadRemovesOnlyItsOwnCommand) {
  ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd("TESTD");
  ASSERT_NE(cmd, nullptr);
  EXPECT_STREQ(cmd->groupName(), "JXW");
  EXPECT_EQ(cmd->commandFlags(), 3);
  ASSERT_EQ(acedRegCmds->addCommand("JXW", "QNBRICKTEST", "QNBRICKTEST", 0, &NoOp), Acad::eOk);
  EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd("TESTD"), nullptr);
  AcEdCommand* other = acedRegCmds->lookupGlobalCmd("QNBRICKTEST");
  ASSERT_NE(other, nullptr);
  EXPECT_STREQ(other->groupName(), "JXW");

  // Loaded again, its TESTD removed by hand and another module's put in
  // its place: the unload leaves that one.
  ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  ASSERT_EQ(acedRegCmds->removeCmd("JXW", "TESTD"), Acad::eOk);
  ASSERT_EQ(acedRegCmds->addCommand("JXW", "TESTD", "TESTD", 0, &NoOp), Acad::eOk);
  EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  cmd = acedRegCmds->lookupGlobalCmd("TESTD");
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->functionAddr(), &NoOp);
  EXPECT_NE(acedRegCmds->lookupGlobalCmd("QNBRICKTEST"), nullptr);
  acedRegCmds->removeGroup("JXW");
}

// Runs qnhost on the project with the plug-in and a script; the exit code
// and the standard output.
std::pair<int, std::string> RunHost(const fs::path& project, const std::string& script) {
  fs::path scr = project / "run.scr";
  std::ofstream(scr, std::ios::binary) << script;
  qntest::RunResult r = qntest::RunProgram({QNHOST_EXE, "--data", qntest::DataHome().string(), "--project",
                                            project.string(), "--load", QN_DRAWINGSTORE_PLUGIN, "--script",
                                            scr.string()});
  return {r.code, r.out};
}

class StoragePluginRun : public StoreFixture {};

TEST_F(StoragePluginRun, TestdStoresTenRowsThenWritesThemOut) {
  fs::path project = qntest::MakeDir("project");
  fs::create_directories(project / "Floors");
  std::ofstream(project / "project.ini") << "[Project]\r\nCurrentDrawing=Floors\\F1.dwg\r\n";
  const AcDbHandle line = AddLine().handle();
  const std::string dwg = (project / "Floors" / "F1.dwg").string();
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();

  fs::create_directories(qntest::DataHome() / "temp");
  const std::string text = "<Rules>" + std::string(700, 'r') + "规则</Rules>";
  std::ofstream(qntest::DataHome() / "temp" / "SysDefRule.xml", std::ios::binary) << text;
  const std::string script = "TESTD\nhandle:" + line.text() + "\n\nQSAVE\n";

  auto first = RunHost(project, script);
  ASSERT_EQ(first.first, 0) << first.second;
  {
    AcDbDatabase saved(false);
    ASSERT_EQ(saved.readDwgFile(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();
    AcDbObjectId id;
    ASSERT_EQ(saved.getAcDbObjectId(id, false, line), Acad::eOk);
    CArxDbgHandle t(new CTestArxDbgTable());
    ASSERT_TRUE(CConArxDbgXrecond(id) << t);
    ASSERT_EQ(t->getRowCount(), 10);
    for (int i = 0; i < 10; ++i) {
      std::vector<std::string> arr;
      std::string blob;
      EXPECT_TRUE(t->getArray("Test2", i, arr));
      EXPECT_EQ(arr, std::vector<std::string>{"testdbg_" + std::to_string(i + 1)});
      EXPECT_TRUE(t->getBlob("Test1", i, blob));
      EXPECT_EQ(blob, text);
    }
  }

  auto second = RunHost(project, script);
  ASSERT_EQ(second.first, 0) << second.second;
  EXPECT_EQ(qntest::ReadFile(qntest::DataHome() / "temp" / "test1.xml"), text);
  AcDbDatabase saved(false);
  ASSERT_EQ(saved.readDwgFile(dwg.c_str()), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(saved.getAcDbObjectId(id, false, line), Acad::eOk);
  CArxDbgHandle t(new CTestArxDbgTable());
  ASSERT_TRUE(CConArxDbgXrecond(id) << t);
  EXPECT_EQ(t->getRowCount(), 0);
}

// A stored test table whose header lists its own entry is refused by the
// load: TESTD then leaves it as stored instead of writing its rows over it.
TEST_F(StoragePluginRun, TestdLeavesARefusedTableAsStored) {
  fs::path project = qntest::MakeDir("project");
  fs::create_directories(project / "Floors");
  std::ofstream(project / "project.ini") << "[Project]\r\nCurrentDrawing=Floors\\F1.dwg\r\n";
  const AcDbObjectId lineId = AddLine();
  const AcDbHandle line = lineId.handle();
  const std::string name = "CTestArxDbgTableTable";
  resbuf* header = acutBuildList(1001, name.c_str(), 1070, 1, 1070, 1, 1001, name.c_str(), 0);
  ASSERT_EQ(CConArxDbgXrecond(lineId).setData(name, header), 0);
  const std::string stored = ChainText(header);
  acutRelRb(header);
  const std::string dwg = (project / "Floors" / "F1.dwg").string();
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();

  auto run = RunHost(project, "TESTD\nhandle:" + line.text() + "\n\nQSAVE\n");
  ASSERT_EQ(run.first, 0) << run.second;
  EXPECT_NE(run.second.find("TESTD: the stored test table is not readable"), std::string::npos) << run.second;
  AcDbDatabase saved(false);
  ASSERT_EQ(saved.readDwgFile(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();
  AcDbObjectId id;
  ASSERT_EQ(saved.getAcDbObjectId(id, false, line), Acad::eOk);
  resbuf* back = nullptr;
  ASSERT_EQ(CConArxDbgXrecond(id).getData(name, back), 0);
  EXPECT_EQ(ChainText(back), stored);
  acutRelRb(back);
}

// TESTD run in this process: each failure is named on the command line.
// Without a selected object nothing is loaded or saved; an unreadable source
// file still gives the rows, with an empty text.
TEST_F(StoragePluginRun, TestdNamesEachFailure) {
  const fs::path source = qnwin::ResolvePath("C:\\SysDefRule.xml");
  const fs::path output = qnwin::ResolvePath("C:\\test1.xml");
  fs::create_directories(source.parent_path());
  auto run = [&](const std::vector<std::string>& input) {
    qnui::ScriptInput::Instance().Clear();
    qnui::ScriptInput::Instance().Push(input);
    TakeOut();
    TestDbgCommand();
    qnui::ScriptInput::Instance().Clear();
    return TakeOut();
  };
  auto rows = [](AcDbObjectId id) {
    CArxDbgHandle t(new CTestArxDbgTable());
    return (CConArxDbgXrecond(id) << t) ? t->getRowCount() : -1;
  };
  std::error_code ec;
  fs::remove_all(source, ec);
  fs::remove_all(output, ec);

  EXPECT_NE(run({""}).find("TESTD: no object selected."), std::string::npos);

  const AcDbObjectId line = AddLine();
  const std::string pick = "handle:" + line.handle().text();
  std::string said = run({pick, ""});
  EXPECT_NE(said.find("TESTD: cannot read C:\\SysDefRule.xml"), std::string::npos) << said;
  EXPECT_EQ(rows(line), 10);

  fs::create_directories(output);  // a folder in the output file's place
  said = run({pick, ""});
  EXPECT_NE(said.find("TESTD: cannot write C:\\test1.xml."), std::string::npos) << said;
  EXPECT_EQ(rows(line), 0);
  fs::remove_all(output, ec);

  // The rows stored again, then the header held open: the save is refused.
  std::ofstream(source, std::ios::binary) << "<Rules/>";
  ASSERT_EQ(run({pick, ""}).find("TESTD:"), std::string::npos);
  ASSERT_EQ(rows(line), 10);
  AcDbObject* held = HoldEntry(line, "CTestArxDbgTableTable");
  ASSERT_NE(held, nullptr);
  said = run({pick, ""});
  held->close();
  EXPECT_NE(said.find("TESTD: the test table could not be saved on the object."), std::string::npos) << said;
  EXPECT_EQ(rows(line), 10);
  fs::remove_all(source, ec);
}

}  // namespace
