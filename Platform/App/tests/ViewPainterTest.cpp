#include <gtest/gtest.h>

#include <cairo.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "App/ViewPainter.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDb3dSolid.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcGiWorldDraw.h"
#include "Host/DrawOrder.h"
#include "Host/HostSession.h"
#include "Host/HostView.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace {

constexpr std::uint32_t kBackground = 0x212830;

class Picture : public ::testing::Test {
 protected:
  void SetUp() override {
    qned::EndSession();
    qnui::CommandLine::Instance().SetSink({});
    doc = acDocManager->newDocument();
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 100);
  }
  void TearDown() override {
    cairo_surface_destroy(surface);
    qned::EndSession();
    qnui::ScriptInput::Instance().Clear();
    qnui::CommandLine::Instance().ResetSink();
  }
  void Add(AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, doc->database()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ms->appendAcDbEntity(ent), Acad::eOk);
    ent->close();
    ms->close();
  }
  void Paint() {
    cairo_t* cr = cairo_create(surface);
    qnapp::PaintActiveView(cr, 200, 100);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  std::uint32_t Pixel(int x, int y) {
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    return *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
  }
  // Something is drawn at (x, y) or at the pixel above or below.
  bool Drawn(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      if (y + dy >= 0 && y + dy < 100 && Pixel(x, y + dy) != kBackground) return true;
    return false;
  }
  AcApDocument* doc = nullptr;
  cairo_surface_t* surface = nullptr;
};

TEST_F(Picture, AFitViewShowsTheWholeDrawingInItsColour) {
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
  line->setColorIndex(1);
  Add(line);
  Paint();
  // 100 units across 90% of 200 pixels: from x = 10 to 190 on the middle row.
  EXPECT_TRUE(Drawn(100, 50));
  EXPECT_TRUE(Drawn(15, 50));
  EXPECT_FALSE(Drawn(5, 50));
  EXPECT_FALSE(Drawn(100, 20));
  std::uint32_t c = Pixel(100, 50) | Pixel(100, 49) | Pixel(100, 51);
  EXPECT_GT((c >> 16) & 0xFF, 0x80u);  // red
}

TEST_F(Picture, TheDrawOrderDecidesWhatLiesOnTop) {
  auto* red = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
  red->setColorIndex(1);
  Add(red);
  auto* green = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
  green->setColorIndex(3);
  Add(green);
  const AcDbObjectId greenId = green->objectId();
  auto top = [&] {
    Paint();
    for (int y : {50, 49, 51})
      if (Pixel(100, y) != kBackground) return Pixel(100, y);
    return kBackground;
  };
  std::uint32_t c = top();
  EXPECT_GT((c >> 8) & 0xFF, (c >> 16) & 0xFF);  // green, appended last, on top
  ASSERT_EQ(qndb::MoveToBottom(doc->database(), {greenId}), Acad::eOk);
  c = top();
  EXPECT_GT((c >> 16) & 0xFF, (c >> 8) & 0xFF);  // now red
}

TEST_F(Picture, BulgesAreArcsNotChords) {
  auto* pl = new AcDbPolyline();
  pl->addVertexAt(0, AcGePoint2d(0, 0), 1.0);  // a half circle below the chord
  pl->addVertexAt(1, AcGePoint2d(10, 0));
  Add(pl);
  Paint();
  // Extents (0,-5)-(10,0) at 18 pixels a unit: the chord's row is 5, the arc's bottom row 95.
  EXPECT_TRUE(Drawn(100, 94));
  EXPECT_FALSE(Drawn(100, 6));
}

TEST_F(Picture, TheRecordedViewAndLayersDecide) {
  Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
  qned::ViewState& vs = doc->viewState();
  qned::HostView away = vs.view;
  away.target.set(500, 500, 0);
  away.width = 20;
  away.height = 10;
  vs.setView(away);
  Paint();
  EXPECT_FALSE(Drawn(100, 50));

  vs.setView(qned::HostView());
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, doc->database()->layerZero(), AcDb::kForWrite), Acad::eOk);
  layer->setIsOff(true);
  layer->close();
  Paint();
  EXPECT_FALSE(Drawn(100, 50));
}

TEST_F(Picture, WritesAPng) {
  Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0)));
  std::string png = (qntest::MakeDir("png") / "view.png").string();
  ASSERT_TRUE(qnapp::WriteActiveViewPng(png, 64, 48));
  cairo_surface_t* back = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_image_surface_get_width(back), 64);
  cairo_surface_destroy(back);
  EXPECT_FALSE(qnapp::WriteActiveViewPng(png, 0, 48));
}

// A picture that cannot be written whole (here under a file size limit, as
// on a full disk) fails with the reason and leaves the picture there whole.
TEST_F(Picture, AWriteCutShortKeepsTheOldPicture) {
  for (int i = 0; i < 40; ++i) Add(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(0, i * 3, 0)));
  const std::filesystem::path dir = qntest::MakeDir("pnglimit");
  const std::string png = (dir / "view.png").string();
  ASSERT_TRUE(qnapp::WriteActiveViewPng(png, 64, 48));
  const std::string good = qntest::ReadFile(png);
  EXPECT_EQ(qntest::UnderFileSizeLimit(256,
                                       [&] {
                                         std::string why;
                                         const bool written = qnapp::WriteActiveViewPng(png, 640, 480, why);
                                         return written ? 1 : why == std::strerror(EFBIG) ? 0 : 2;
                                       }),
            0);
  EXPECT_EQ(qntest::ReadFile(png), good);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

// QNPNG writes the picture as a regular file of the project; a link out of
// the project (to a file or to nothing), a FIFO or a folder in its place is
// refused with the reason, left as it was, and fails the run (a FIFO
// without hanging it).
TEST(QnPng, WritesOnlyRegularFilesInTheProject) {
  namespace fs = std::filesystem;
  const fs::path project = qntest::MakeDir("qnpng");
  const fs::path outside = qntest::MakeDir("qnpng-outside");
  const fs::path png = project / "building-3d.png";
  const auto run = [&] {
    return qntest::RunProgram({"/usr/bin/timeout", "60", QNHOST_EXE, "--data", qntest::DataHome().string(),
                               "--project", project.string(), "--script", "-"},
                              "QNPNG\nbuilding-3d.png\n");
  };
  {
    qntest::WriteFile(png, "an older picture");
    const qntest::RunResult r = run();
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Wrote " + png.string() + "."), std::string::npos) << r.out;
    EXPECT_EQ(qntest::ReadFile(png).substr(1, 3), "PNG");
    fs::remove(png);
  }
  const struct {
    const char* what;
    void (*make)(const fs::path& target, const fs::path& outside);
    const char* why;
  } cases[] = {
      {"a link to a file outside",
       [](const fs::path& t, const fs::path& o) {
         qntest::WriteFile(o / "theirs.png", "kept");
         fs::create_symlink(o / "theirs.png", t);
       },
       "it is a link to a file outside the project folder"},
      {"a dangling link", [](const fs::path& t, const fs::path& o) { fs::create_symlink(o / "made.png", t); },
       "it is a link that leads to no file"},
      {"a FIFO", [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); },
       "it is a FIFO, not a regular file"},
      {"a folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }, "it is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(png);
    c.make(png, outside);
    const auto before = fs::symlink_status(png).type();
    const qntest::RunResult r = run();
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("Cannot write " + png.string() + ": " + c.why + "."), std::string::npos) << r.out;
    EXPECT_EQ(fs::symlink_status(png).type(), before);
  }
  EXPECT_EQ(qntest::ReadFile(outside / "theirs.png"), "kept");
  EXPECT_FALSE(fs::exists(outside / "made.png"));
  fs::remove_all(png);
}

// An entity that draws itself: its vertices in its own colour, then a label
// in colour 3 and one in the layer's colour (256).
class SelfDrawn : public AcDbPolyline {
 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override {
    std::vector<AcGePoint3d> pts;
    for (unsigned int i = 0; i < numVerts(); ++i) {
      AcGePoint3d p;
      getPointAt(i, p);
      pts.push_back(p);
    }
    pts.push_back(pts.front());
    mode->subEntityTraits().setColor(static_cast<Adesk::UInt16>(colorIndex()));
    mode->geometry().polyline(static_cast<Adesk::UInt32>(pts.size()), pts.data());
    mode->subEntityTraits().setColor(3);
    mode->geometry().text(AcGePoint3d(10, 10, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 2, 1, 0, "AB");
    mode->subEntityTraits().setColor(256);
    mode->geometry().text(AcGePoint3d(60, 30, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 2, 1, 0, "CD");
    return Adesk::kTrue;
  }
};

TEST_F(Picture, EntitiesThatDrawThemselvesUseTheirColours) {
  auto* ent = new SelfDrawn();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}, {0.0, 50.0}})
    ent->addVertexAt(ent->numVerts(), AcGePoint2d(x, y));
  ent->setColorIndex(1);
  Add(ent);
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, doc->database()->layerZero(), AcDb::kForWrite), Acad::eOk);
  AcCmColor blue;
  blue.setColorIndex(5);
  layer->setColor(blue);
  layer->close();
  Paint();
  // 100 x 50 units at 1.8 pixels a unit, centred: the outline's bottom edge
  // on row 95 in red; the labels (too small for letters) as their boxes.
  std::uint32_t edge = Pixel(100, 95) | Pixel(100, 94);
  EXPECT_GT((edge >> 16) & 0xFF, 0x80u);
  EXPECT_LT(edge & 0xFF, 0x40u);
  std::uint32_t label = Pixel(31, 77) | Pixel(31, 76) | Pixel(31, 78);  // world (11.7, 10)
  EXPECT_GT((label >> 8) & 0xFF, 0x80u);
  EXPECT_LT((label >> 16) & 0xFF, 0x40u);
  std::uint32_t byLayer = Pixel(121, 41) | Pixel(121, 40) | Pixel(121, 42);  // world (61.7, 30)
  EXPECT_GT(byLayer & 0xFF, 0x80u);
  EXPECT_LT((byLayer >> 16) & 0xFF, 0x40u);
}

TEST_F(Picture, ASolidShowsItsEdgesNotItsExtents) {
  // An L in plan, 10 high, seen from above: its edges, and nothing where
  // only its extents box would have an edge (the top side beyond the L's
  // upright arm). 100 x 50 units at 1.8 pixels a unit, centred.
  AcDbPolyline outline;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 20.0}, {20.0, 20.0}, {20.0, 50.0}, {0.0, 50.0}})
    outline.addVertexAt(outline.numVerts(), AcGePoint2d(x, y));
  outline.setClosed(true);
  auto* solid = new AcDb3dSolid();
  ASSERT_EQ(solid->createExtrudedSolid(outline, AcGeVector3d(0, 0, 10)), Acad::eOk);
  Add(solid);
  Paint();
  EXPECT_TRUE(Drawn(28, 5));    // world (10, 50): the upright arm's top
  EXPECT_TRUE(Drawn(118, 59));  // world (60, 20): the inner edge
  EXPECT_FALSE(Drawn(118, 5));  // world (60, 50): only the extents reach it
  EXPECT_FALSE(Drawn(100, 30)); // world (50, 36): inside the notch
}

}  // namespace
