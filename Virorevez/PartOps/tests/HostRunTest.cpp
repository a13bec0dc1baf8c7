// The host program with a plug-in that registers two kinds and draws
// components: saved, reopened and printed unchanged; picks, relations and the
// register driven by scripts; the unload's release order seen in the
// configuration file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "App/ViewPainter.h"
#include "Host/AcApDocManager.h"
#include "Host/HostSession.h"

#include "OpsFixture.h"
#include "ProjectDb/ParmNames.h"
#include "ToolChest/IniFile.h"

namespace fs = std::filesystem;

class HostRunTest : public OpsTest {
 protected:
  // A project folder whose current drawing is the fixture's empty drawing.
  void MakeProject() {
    project = qntest::MakeDir("hostproject");
    fs::create_directories(project / "Floors");
    std::ofstream(project / "project.ini") << "[Project]\r\nCurrentDrawing=Floors\\F1.dwg\r\n";
    dwg = (project / "Floors" / "F1.dwg").string();
    ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk) << acdbLastDrawingError();
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(project.string()), 1);
  }
  // Runs qnhost with the plug-in on the project and the script's lines.
  qntest::RunResult RunScript(const std::vector<std::string>& lines) {
    CSLComponentManager::Release();
    CConnectManager::Release();
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    const fs::path scr = project / "run.scr";
    std::ofstream(scr, std::ios::binary) << script;
    return qntest::RunProgram({QNHOST_EXE, "--data", qntest::DataHome().string(), "--project", project.string(),
                               "--load", QN_PARTOPS_TEST_PLUGIN, "--script", scr.string()});
  }

  fs::path project;
  std::string dwg;
};

TEST_F(HostRunTest, ComponentsDrawnSavedReopenedAndPrinted) {
  MakeProject();
  const int a = NewComponent(804, "SS1"), b = NewComponent(804, "SS2");
  AddParm(b, GjParam::Lxgj::strJdbg, "-450");
  const qntest::RunResult r = RunScript({"QNOPSDRAW", project.string(), std::to_string(a), std::to_string(b), "QSAVE",
                                         "OPEN", dwg, "QNOPSLIST"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("CQnDbSS ComId=" + std::to_string(a) + " 名称=SS1 颜色=160 顶标高=1200,1500 默认=0"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("CQnDbSS ComId=" + std::to_string(b) + " 名称=SS2 颜色=256 顶标高=-450,-450 默认=1"),
            std::string::npos)
      << r.out;

  // A new session opens the project's drawing after loading the plug-in: its
  // components are read as themselves, not as proxies.
  const qntest::RunResult again = RunScript({"QNOPSLIST"});
  ASSERT_EQ(again.code, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("CQnDbSS ComId=" + std::to_string(a) + " 名称=SS1"), std::string::npos) << again.out;

  // The reopened drawing's picture: outlines and names on the background.
  qned::EndSession();
  ASSERT_NE(acDocManager->openDocument(dwg.c_str()), nullptr);
  const char* keep = std::getenv("QN_PARTOPS_PICTURE");
  const std::string png = keep && *keep ? std::string(keep) : (qntest::TempDir() / "components.png").string();
  ASSERT_TRUE(qnapp::WriteActiveViewPng(png, 640, 360));
  cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(picture);
  const unsigned char* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  const auto background = *reinterpret_cast<const uint32_t*>(data) & 0xFFFFFF;
  int drawn = 0;
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x)
      drawn += (*reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF) != background;
  cairo_surface_destroy(picture);
  EXPECT_GT(drawn, 500);
  qned::EndSession();
  // The font caches that painting texts filled are not leaks of ours.
  cairo_debug_reset_static_data();
  FcFini();
}

TEST_F(HostRunTest, PicksRelationsAndRegisterThroughTheHost) {
  MakeProject();
  const int a = NewComponent(804, "SS1"), b = NewComponent(804, "SS2"), k = NewComponent(201, "KZ1");
  const fs::path config = qntest::DataHome() / "SysData" / "QnConfig.ini";
  {
    // A value the unload must overwrite (an earlier run may have left one).
    QnFile::CIniFile ini(config.string());
    ini.ReadFile();
    ini.SetValueI("QnOpsTest", "KindsAtNamedRelease", -1);
    ASSERT_TRUE(ini.WriteFile());
  }
  // Aprons along y = 0 and y = 2000, the column's box (2800,1700)-(3200,2100).
  const qntest::RunResult r = RunScript({
      "QNOPSDRAW", project.string(), std::to_string(a), std::to_string(b),  //
      "QNOPSPOLE", std::to_string(k), "3000,1900",                          //
      "QNOPSPICK1", "900,900", "1000,0",                                    // empty space asks again
      "QNOPSPICK1", "",                                                     // Enter
      "QNOPSPICKN", "1000,0", "2800,1900", "",                              //
      "QNOPSPICKN", "1000,0", "2800,1900", "^C",                            //
      "QNOPSREL", "2800,1900", "1000,0", "1000,2000", "",                   //
      "QSAVE", "OPEN", dwg, "QNOPSRELLIST", "QNOPSREG"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string expected[] = {
      "单选: 5100 选中: SS1",
      "单选: 5000 选中: -",
      "多选: 5100 选中: SS1 KZ1",
      "多选: -5002 选中: -",
      "关联: 1",
      // Relation records read back after the drawing was saved and reopened.
      "装饰 SS1 柱: KZ1 记录: 1001:PoleDeOfRelation 1070:0 1005:KZ1",
      "装饰 SS2 柱: KZ1 记录: 1001:PoleDeOfRelation 1070:0 1005:KZ1",
      "柱 KZ1 装饰: SS1 SS2 记录: 1001:PoleOfRelation 1070:0 1002:{ 1005:SS1 1005:SS2 1002:}",
      // Plan boxes: the column's outline, the aprons' centre lines; only the
      // column and the upper apron meet.
      "登记: 1",
      "KZ1 类型=201 范围=2800,1700-3200,2100 相关: SS2",
      "SS1 类型=804 范围=0,0-6000,0 相关: -",
      "SS2 类型=804 范围=0,2000-6000,2000 相关: KZ1",
  };
  for (const std::string& line : expected) EXPECT_NE(r.out.find("\n" + line + "\n"), std::string::npos) << line << r.out;
  // Nothing stays highlighted after any of the five pick commands.
  auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = r.out.find(text); at != std::string::npos; at = r.out.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\n亮显: "), 5u);
  EXPECT_EQ(count("\n亮显: -\n"), 5u) << r.out;

  // The library's unload deleted the named object after emptying the
  // registry (the column kind was still registered) and wrote the
  // configuration after that.
  std::ifstream in(config, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("[QnOpsTest]"), std::string::npos) << written;
  EXPECT_NE(written.find("KindsAtNamedRelease=0"), std::string::npos) << written;
}
