// The host program with a plug-in that registers a line kind and draws
// components: saved, reopened and printed unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "App/ViewPainter.h"
#include "Host/AcApDocManager.h"
#include "Host/HostSession.h"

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
