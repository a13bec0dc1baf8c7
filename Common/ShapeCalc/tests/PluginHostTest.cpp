// The plug-in run by qnhost on a drawing of sections: GEOTEST and SECMATCH
// draw their outlines, the picture shows them, and unloading takes the
// group "QN" away.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/HostSession.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "ShapeTestUtil.h"
#include "TestKit/TestKit.h"

namespace fs = std::filesystem;
using namespace shapetest;

namespace {

struct Drawing {
  std::vector<AcGePoint2d> rect, pentagon, l1, l2, l3;
  std::string l1Handle;
  std::vector<std::string> handles;  // every entity, in drawing order
};

std::string Append(AcDbDatabase& db, AcDbEntity* ent) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
  ms->close();
  const std::string handle = id.handle().text();
  ent->close();
  return handle;
}

// The project's drawing: a 400 x 200 rectangle turned by 30 degrees, a
// regular pentagon, three equal L's (the third mirrored) and a line.
Drawing WriteDrawing(const std::string& path) {
  Drawing d;
  d.rect = Placed({{-200, -100}, {200, -100}, {200, 100}, {-200, 100}}, kPi / 6, {0, 0});
  for (int i = 0; i < 5; ++i)
    d.pentagon.emplace_back(1500 + 250 * std::cos(kPi / 2 + i * 2 * kPi / 5), 250 * std::sin(kPi / 2 + i * 2 * kPi / 5));
  d.l1 = Placed(kL, 0, {0, 1500});
  d.l2 = Placed(kL, kPi / 2, {2200, 1500});
  d.l3 = Placed(MirroredX(kL), 0, {3600, 1500});
  AcDbDatabase db;
  for (const auto* pts : {&d.rect, &d.pentagon, &d.l1, &d.l2, &d.l3})
    d.handles.push_back(Append(db, MakePoly(*pts).release()));
  d.l1Handle = d.handles[2];
  d.handles.push_back(Append(db, new AcDbLine(AcGePoint3d(-500, -1000, 0), AcGePoint3d(4000, -1000, 0))));
  EXPECT_EQ(db.saveAs(path.c_str()), Acad::eOk) << acdbLastDrawingError();
  return d;
}

struct Outline {
  int colour;
  std::vector<AcGePoint2d> corners;
  bool closed;
};

std::vector<Outline> ReadOutlines(const std::string& path, int& lines) {
  AcDbDatabase db(false, true);
  EXPECT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << acdbLastDrawingError();
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  std::vector<AcDbObjectId> ids = ms->entityIds();
  ms->close();
  std::vector<Outline> out;
  lines = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (auto* pl = AcDbPolyline::cast(ent)) out.push_back({pl->colorIndex(), Corners(*pl), pl->isClosed()});
    if (AcDbLine::cast(ent)) ++lines;
    ent->close();
  }
  return out;
}

int CountOn(const std::vector<Outline>& all, int colour, const std::vector<AcGePoint2d>& on) {
  int n = 0;
  for (const Outline& o : all) n += o.colour == colour && o.closed && SameCorners(o.corners, on, 1e-6);
  return n;
}

// Pixels of the picture that are mostly of the colour (red, green, blue
// each above 150 where the colour has it, below 100 where it has not).
int Pixels(const std::string& png, unsigned rgb) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s), w = cairo_image_surface_get_width(s),
            h = cairo_image_surface_get_height(s);
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
      bool like = true;
      for (int shift : {0, 8, 16}) {
        const unsigned want = (rgb >> shift) & 0xFF, got = (px >> shift) & 0xFF;
        like = like && (want ? got > 150 : got < 100);
      }
      n += like;
    }
  cairo_surface_destroy(s);
  return n;
}

}  // namespace

TEST(PluginHost, GeoTestAndSecMatchDrawOnTheSections) {
  const fs::path project = qntest::MakeDir("shapes");
  fs::create_directories(project / "Floors");
  std::ofstream(project / "project.ini") << "[Project]\r\nCurrentDrawing=Floors\\F1.dwg\r\n";
  const std::string dwg = (project / "Floors" / "F1.dwg").string();
  const Drawing d = WriteDrawing(dwg);
  // The pentagon is a section without a builder.
  EXPECT_EQ(CGeoTypeManage::GetGeoType(AcGePoint2dArray(d.pentagon.begin(), d.pentagon.end())), CGeoTypeParam::kPentagon);

  const std::string plugin = fs::path(SHAPECALC_PLUGIN).filename().string();
  // GEOTEST on everything; SECMATCH with the first L picked first, then
  // the other drawn entities (not the blue outlines); GEOSCALE on all.
  std::string drawn;
  for (const std::string& h : d.handles) drawn += "handle:" + h + "\n";
  const std::string script = "GEOTEST\nALL\n\nSECMATCH\nhandle:" + d.l1Handle + "\n" + drawn +
                             "\nGEOSCALE\nALL\n\nQNPNG\nshapes.png\nQSAVE\nARX\nUnload\n" + plugin +
                             "\nARX\nCommands\n";
  const fs::path scr = project / "run.scr";
  std::ofstream(scr, std::ios::binary) << script;
  const qntest::RunResult r = qntest::RunProgram({QNHOST_EXE, "--data", qntest::DataHome().string(), "--project",
                                                  project.string(), "--load", SHAPECALC_PLUGIN, "--script", scr.string()});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  // The line is filtered out of every selection; the commands print nothing
  // of their own; after the unload no command of the group is left.
  EXPECT_NE(r.out.find("6 found\n1 was filtered out."), std::string::npos) << r.out;
  const std::size_t geotest = r.out.find("Command: GEOTEST"), secmatch = r.out.find("Command: SECMATCH");
  ASSERT_LT(geotest, secmatch);
  EXPECT_EQ(r.out.substr(geotest, secmatch - geotest),
            "Command: GEOTEST\nSelect objects: ALL\n6 found\n1 was filtered out.\nSelect objects: \n");
  EXPECT_EQ(r.out.find("QN:"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("No plug-in has added commands."), std::string::npos) << r.out;

  int lines = 0;
  const std::vector<Outline> all = ReadOutlines(dwg, lines);
  EXPECT_EQ(lines, 1);
  // Five drawn, four blue rebuilt (none for the pentagon), two yellow copies.
  EXPECT_EQ(all.size(), 5u + 4u + 2u);
  EXPECT_EQ(CountOn(all, 5, d.rect), 1);
  EXPECT_EQ(CountOn(all, 5, d.pentagon), 0);
  EXPECT_EQ(CountOn(all, 5, d.l1), 1);
  EXPECT_EQ(CountOn(all, 5, d.l2), 1);
  EXPECT_EQ(CountOn(all, 5, d.l3), 1);
  EXPECT_EQ(CountOn(all, 2, d.l1), 0);
  EXPECT_EQ(CountOn(all, 2, d.l2), 1);
  EXPECT_EQ(CountOn(all, 2, d.l3), 1);

  // The picture: blue (colour 5) and yellow (colour 2) outlines over the
  // drawn ones.
  const std::string png = (project / "shapes.png").string();
  ASSERT_TRUE(fs::exists(png)) << r.out;
  if (const char* keep = std::getenv("QN_SHAPECALC_PICTURE"); keep && *keep)
    fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
  EXPECT_GT(Pixels(png, 0x0000FF), 200);
  EXPECT_GT(Pixels(png, 0xFFFF00), 100);
  cairo_debug_reset_static_data();
}

TEST(PluginHost, UnloadRemovesTheWholeGroup) {
  ASSERT_TRUE(acrxDynamicLinker->loadModule(SHAPECALC_PLUGIN, false));
  for (const char* name : {"GEOTEST", "GEOSCALE", "SECMATCH"})
    EXPECT_NE(qned::FindCommand(name), nullptr) << name;
  // A command another module put in the same group goes with it.
  ASSERT_EQ(acedRegCmds->addCommand("QN", "QNOTHER", "QNOTHER", ACRX_CMD_MODAL, +[] {}), Acad::eOk);
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(SHAPECALC_PLUGIN));
  for (const char* name : {"GEOTEST", "GEOSCALE", "SECMATCH", "QNOTHER"}) EXPECT_EQ(qned::FindCommand(name), nullptr) << name;
}
