// The current floor's 3D display through the host program: the floor of the
// sample house (walls, a door in the south wall, a window in the north wall,
// a slab and columns) shown by the model views, saved, and the saved
// drawing's solids read back.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/ShapeKinds.h"
#include "SolidForge/SolidForgeEntry.h"
#include "SolidMaker/EntityFactory.h"
#include "TestKit/TestKit.h"

namespace fs = std::filesystem;

namespace display3d_test {

std::string SelfPlugin()
{
    Dl_info self{};
    return dladdr(reinterpret_cast<void*>(&RegisterAllCalClasses), &self) && self.dli_fname ? self.dli_fname : "";
}

// The model-space entities of a drawing, read into `db`.
std::vector<AcDbObjectId> ReadDrawing(AcDbDatabase& db, const fs::path& path)
{
    std::vector<AcDbObjectId> ids;
    EXPECT_EQ(db.readDwgFile(path.string().c_str()), Acad::eOk) << path << ": " << acdbLastDrawingError();
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
        ids = space->entityIds();
        space->close();
    }
    return ids;
}

// The plan area of the south wall's band, read by MakeProject.
double southWallArea = 0;

// A copy of the built sample house whose columns carry the top and bottom
// parameters of a drawn column (the sample's give only the height), with a
// 1000 x 1000 opening hosted in the slab at (2000..3000, 1500..2500).
fs::path MakeProject()
{
    const fs::path dir = qntest::MakeDir("display3d") / "House";
    fs::remove_all(dir);
    fs::copy(qntest::BuildPath("Samples/House"), dir, fs::copy_options::recursive);
    {
        CConnect_sqlite db;
        EXPECT_EQ(db.Open((dir / "project.qndb").string(), 0), 1);
        EXPECT_EQ(db.ExecuteSQL("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES "
                                "(104, 'dingbg', '顶标高(mm)', '$cg', 2), (104, 'dibg', '底标高(mm)', '0', 2)"),
                  1);
    }
    const fs::path floor = dir / fs::u8path("1层.dwg");
    AcDbDatabase drawing(false, true);
    for (const AcDbObjectId& id : ReadDrawing(drawing, floor)) {
        CQnDbWall* wall = nullptr;
        if (acdbOpenObject(wall, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbPolyline band;
        double area = 0;
        if (wall->GetStartPoint().y == 0 && wall->GetEndPoint().y == 0 && wall->GetPlanOutline(band) &&
            band.getArea(area) == Acad::eOk)
            southWallArea = std::fabs(area);
        wall->close();
    }
    auto* opening = new CQnDbBD();
    EXPECT_EQ(opening->SetOutline({{2000, 1500}, {3000, 1500}, {3000, 2500}, {2000, 2500}}, std::vector<double>(4, 0.0),
                                  true),
              1);
    opening->SetHostEnt(1);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, drawing.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    if (space && space->appendAcDbEntity(id, opening) == Acad::eOk)
        opening->close();
    else
        delete opening;
    if (space) space->close();
    EXPECT_EQ(drawing.saveAs(floor.string().c_str()), Acad::eOk);
    return dir;
}

struct Solid {
    std::string layer;
    double volume = 0;
    AcGePoint3d lo, hi;
    unsigned rgb = 0;  // the colour it is drawn in, its layer's when by layer
};

// The colour the entity is drawn in: its own, or its layer's when it goes
// by layer; by block is white.
unsigned DrawnColour(const AcDbEntity* ent)
{
    AcCmColor c = ent->color();
    AcDbLayerTableRecord* layer = nullptr;
    if (c.isByLayer() && acdbOpenObject(layer, ent->layerId(), AcDb::kForRead) == Acad::eOk && layer) {
        c = layer->color();
        layer->close();
    }
    if (c.isByBlock() || c.isByLayer()) c.setColorIndex(7);
    return c.rgb();
}

// The project's display run by the host program on the script's commands,
// then the drawing saved as "shown.dwg" read back: its solids on the 3D
// layers (the types' own and the default "QN_3DENT"). `out` gets the
// program's output.
std::vector<Solid> ShownSolids(const fs::path& project, const std::string& commands, std::string& out)
{
    const fs::path shownDwg = project / "shown.dwg";
    const fs::path script = project / "run.scr";
    qntest::WriteFile(script, commands + "\nSAVEAS\n" + shownDwg.string() + "\n");
    std::vector<std::string> argv{qntest::BuildPath("bin/qnhost"), "--data", qntest::DataHome().string(),
                                  "--project", project.string()};
    // The drawn families' operations list the drawing's components; the
    // model views and loaders are this plug-in's.
    for (const std::string lib : {"RuleBook", "DrawingStore", "QuantCore", "DrawKindOps"})
        argv.insert(argv.end(), {"--load", qntest::BuildPath(("bin/lib" + lib + ".so").c_str())});
    argv.insert(argv.end(), {"--load", SelfPlugin(), "--script", script.string()});
    const qntest::RunResult r = qntest::RunProgram(argv);
    out = r.out;
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;

    AcDbDatabase shown(false, true);
    std::vector<Solid> solids;
    for (const AcDbObjectId& id : ReadDrawing(shown, shownDwg)) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        const std::string layer = ent->layer();
        if (layer.rfind("QN_3D", 0) == 0) {
            std::unique_ptr<AcDbEntity> copy(static_cast<AcDbEntity*>(ent->clone()));
            Solid s;
            s.layer = layer;
            double area = 0;
            AcDbExtents ext;
            CEntityFactory::Instance()->getMassProp(copy.get(), s.volume, area);
            CEntityFactory::Instance()->GetExtents(copy.get(), ext);
            s.lo = ext.minPoint();
            s.hi = ext.maxPoint();
            s.rgb = DrawnColour(ent);
            solids.push_back(s);
        }
        ent->close();
    }
    return solids;
}

TEST(Display3DHostTest, CurrentFloorPutsEachBodyOnItsTypesLayer)
{
    QnShapeKindsRegisterClasses();
    std::string out;
    const std::vector<Solid> solids = ShownSolids(MakeProject(), "ZEV_BCSWXS", out);
    std::map<std::string, int> perLayer;
    for (const Solid& s : solids) ++perLayer[s.layer];
    EXPECT_EQ(perLayer["QN_3D_墙"], 4) << out;
    EXPECT_EQ(perLayer["QN_3D_柱"], 4) << out;
    EXPECT_EQ(perLayer["QN_3D_板"], 1) << out;
    EXPECT_EQ(perLayer["QN_3D_楼梯"], 1) << out;
    // The door (900 x 2100 through the 200 south wall, x 1000..1900), the
    // window (1500 x 1500 from 900 up, through the 240 north wall) and the
    // bay window's two boards and glazing.
    EXPECT_EQ(perLayer["QN_3D_门窗"], 5) << out;
    int doors = 0, southWalls = 0;
    for (const Solid& s : solids) {
        if (s.layer == "QN_3D_门窗" && s.hi.y < 1000) {
            ++doors;
            EXPECT_NEAR(s.volume, 900.0 * 2100 * 200, 1e3);
            EXPECT_NEAR(s.lo.x, 1000, 1);
            EXPECT_NEAR(s.hi.x, 1900, 1);
            EXPECT_NEAR(s.lo.z, 0, 1);
            EXPECT_NEAR(s.hi.z, 2100, 1);
        }
        // The south wall less the door's hole.
        if (s.layer == "QN_3D_墙" && s.hi.y < 1000) {
            ++southWalls;
            ASSERT_GT(southWallArea, 0);
            EXPECT_NEAR(s.volume, southWallArea * 3300 - 900.0 * 2100 * 200, 1e3);
        }
    }
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(southWalls, 1);
    // The apron SS-1 south of the columns' face, 800 wide from y -200 to
    // -1000 along x 2200..6200, its top at 0 and its toe 150 deep: 800 x 60
    // + 100 x 90 = 57,000 mm2 along 4,000. The step, drain and balcony are
    // the whole-building test's.
    EXPECT_EQ(perLayer["QN_3D_零星"], 4) << out;
    for (const Solid& s : solids) {
        if (s.layer != "QN_3D_零星" || std::fabs(s.lo.x - 2200) > 1) continue;
        EXPECT_NEAR(s.volume, 57000.0 * 4000, 1e3);
        EXPECT_NEAR(s.lo.x, 2200, 1);
        EXPECT_NEAR(s.hi.x, 6200, 1);
        EXPECT_NEAR(s.lo.y, -1000, 1);
        EXPECT_NEAR(s.hi.y, -200, 1);
        EXPECT_NEAR(s.lo.z, -150, 1);
        EXPECT_NEAR(s.hi.z, 0, 1);
    }

    // The finishes: the insulation BW-1 outside the south wall's outer face
    // (y -100), from 0 up to its own top 2800, and the ceiling TP-1.
    EXPECT_EQ(perLayer["QN_3D_装饰"], 2) << out;
    int layers = 0;
    for (const Solid& s : solids)
        if (s.layer == "QN_3D_装饰" && std::fabs(s.lo.z) < 1 && std::fabs(s.hi.z - 2800) < 1 && s.hi.y < -99)
            ++layers;
    EXPECT_EQ(layers, 1);

    // Each body stands on the floor's ground (0) and reaches its top: the
    // walls, columns and the slab's top at the floor height 3300. The stair
    // run's nine steps rise to 9 x 150 = 1350 (the tenth riser is the
    // landing's), its waist 100 thick across the slope of 1350 over 2340
    // reaching 100 x 2701.5 / 2340 = 115.45 below its foot.
    for (const Solid& s : solids) {
        if (s.layer == "QN_3D_梁" || s.layer == "QN_3D_门窗" || s.layer == "QN_3D_零星" || s.layer == "QN_3D_装饰" ||
            s.layer == "QN_3DENT")
            continue;
        if (s.layer == "QN_3D_楼梯") {
            EXPECT_GT(s.volume, 0);
            EXPECT_NEAR(s.lo.z, -115.45, 1);
            EXPECT_NEAR(s.hi.z, 1350, 1);
            continue;
        }
        EXPECT_GT(s.volume, 0) << s.layer;
        EXPECT_NEAR(s.hi.z, 3300, 1) << s.layer;
        if (s.layer != "QN_3D_板") { EXPECT_NEAR(s.lo.z, 0, 1) << s.layer; }
        // The slab (120 thick over 6000 x 4000) less its opening.
        if (s.layer == "QN_3D_板") { EXPECT_NEAR(s.volume, (6000.0 * 4000 - 1000 * 1000) * 120, 1e3); }
    }
}


TEST(Display3DHostTest, WholeBuildingShowsTheFinishesAtTheirComponentsTops)
{
    // The finishes' components give their tops as "jdbg": the ceiling TP-1
    // (x 120..5900, y 100..3880) is the plate 2800..2800.03 under floor 1's
    // slab, the roof WM-1 over the second floor (from 3300) at 3000 above it.
    QnShapeKindsRegisterClasses();
    std::string out;
    const std::vector<Solid> solids = ShownSolids(MakeProject(), "ZEV_ZDSWXS_F", out);
    int ceilings = 0, roofs = 0;
    for (const Solid& s : solids) {
        if (s.layer != "QN_3D_装饰" || s.hi.z - s.lo.z > 1) continue;
        const bool ceiling = std::fabs(s.lo.x - 120) < 1 && std::fabs(s.hi.y - 3880) < 1;
        (ceiling ? ceilings : roofs)++;
        EXPECT_NEAR(s.lo.z, ceiling ? 2800 : 6300, 1e-3) << (ceiling ? "TP-1" : "WM-1");
        EXPECT_NEAR(s.hi.z, ceiling ? 2800.03 : 6300.03, 1e-3) << (ceiling ? "TP-1" : "WM-1");
    }
    EXPECT_EQ(ceilings, 1) << out;
    EXPECT_EQ(roofs, 1) << out;
}

// The whole building's display of the components that stand outside the
// floors' walls or below them, each a body of its own shape at its place
// (mm, from Samples/House/MakeHouse.cpp and HouseDrawings.cpp).
TEST(Display3DHostTest, WholeBuildingShowsEachComponentAtItsPlaceWithItsShape)
{
    QnShapeKindsRegisterClasses();
    std::string out;
    const std::vector<Solid> solids = ShownSolids(MakeProject(), "ZEV_ZDSWXS_F", out);
    // The one solid of the layer whose extents start at `lo` and end at x
    // `x1`.
    const auto at = [&](const char* layer, const AcGePoint3d& lo, double x1) -> const Solid* {
        const Solid* found = nullptr;
        int n = 0;
        for (const Solid& s : solids)
            if (s.layer == layer && s.lo.isEqualTo(lo, AcGeTol(1.0, 1e-6)) && std::fabs(s.hi.x - x1) < 1) {
                found = &s;
                ++n;
            }
        EXPECT_EQ(n, 1) << layer << " at " << lo.x << ", " << lo.y << "\n" << out;
        return found;
    };
    struct Case {
        const char* what;
        const char* layer;
        AcGePoint3d lo, hi;
        double volume;
    } cases[] = {
        // PSG-1 along y -2000 from x 0 to 6000, its top on the outdoor
        // ground at -450: the channel 400 x 300 between walls 120, 640 wide
        // and 420 deep in all.
        {"drain", "QN_3D_零星", {0, -2320, -870}, {6000, -1680, -450}, (640.0 * 420 - 400 * 300) * 6000},
        // YT-1 x 1500..4500 against the north wall's face y 4120, 1200
        // out: the slab 100 and the panels 100 thick, 1000 high, on its
        // east and west edges (each 1200 long).
        {"balcony", "QN_3D_零星", {1500, 4120, 0}, {4500, 5320, 1100},
         3000.0 * 1200 * 100 + 2 * 100.0 * 1200 * 1000},
        // ST-1 in front of the door: 1100 wide, 1000 out, one riser 150
        // from its bottom -150 up to the sill.
        {"step", "QN_3D_零星", {900, -1100, -150}, {2000, -100, 0}, 1100.0 * 1000 * 150},
        // ZH-1, 400 x 400 and 12 m long, hangs below its top -1500 on the
        // foundation floor (at -1500): from -15000 to -3000.
        {"pile", "QN_3D_基础", {12800, 1800, -15000}, {13200, 2200, -3000}, 400.0 * 400 * 12000},
        // DJ-1, 1000 x 1000 and 500 high, its bottom -1500 from the same
        // ground: from -3000 to -2500.
        {"footing", "QN_3D_基础", {10000, 1500, -3000}, {11000, 2500, -2500}, 1000.0 * 1000 * 500},
        // MJ-1, 6000 x 8000 and 500 thick, its top -1000 from the same
        // ground, less the pit PK-1 (1000 x 1000, 400 deep from that top).
        {"raft", "QN_3D_基础", {16000, -2000, -3000}, {22000, 6000, -2500}, 6000.0 * 8000 * 500 - 1000.0 * 1000 * 400},
        // TJ-1's south strip, 1200 wide and 600 high from the foundation
        // floor's ground at -1500 (its steps
        // 1200 x 300 and 600 x 300), along the south axis, carried on past
        // both corners to the planes halving them: a triangle of each step
        // at each end (600^2/2 x 300 + 300^2/2 x 300).
        {"strip", "QN_3D_基础", {-600, -600, -1500}, {6600, 600, -900},
         (1200.0 + 600) * 300 * 6000 + 2 * (600.0 * 600 / 2 + 300.0 * 300 / 2) * 300},
        // The House keeps no 3D layer for foundation beams and bay windows:
        // theirs is the default one. FL-1, 400 x 600 on y 2000 from x 600 to
        // 5400, its top 600 above the foundation floor's ground -1500.
        {"foundation beam", "QN_3D_基础", {600, 1800, -1500}, {5400, 2200, -900}, 4800.0 * 400 * 600},
        // P-1 in front of the east wall's outer face x 6100, centred on
        // y 2000, its sill 900 up: the bottom and top boards 100 thick
        // below and above its 1500 high glazing, 1500 + 2 x 100 wide and
        // 500 + 100 deep (both sides glazed, so the boards reach out b1
        // beyond them too); the glazing's panes 8 thick, the front one on
        // the line 500 out, the sides up to it.
        {"bay bottom board", "QN_3D_门窗", {6100, 1150, 800}, {6700, 2850, 900}, 1700.0 * 600 * 100},
        {"bay top board", "QN_3D_门窗", {6100, 1150, 2400}, {6700, 2850, 2500}, 1700.0 * 600 * 100},
        {"bay glazing", "QN_3D_门窗", {6100, 1246, 900}, {6604, 2754, 2400},
         (1500.0 * 8 + 2 * 8.0 * 504 - 2 * 4.0 * 8) * 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Solid* s = at(c.layer, c.lo, c.hi.x);
        if (!s) continue;
        EXPECT_NEAR(s->volume, c.volume, 1e3);
        EXPECT_TRUE(s->lo.isEqualTo(c.lo, AcGeTol(1.0, 1e-6))) << s->lo.x << " " << s->lo.y << " " << s->lo.z;
        EXPECT_TRUE(s->hi.isEqualTo(c.hi, AcGeTol(1.0, 1e-6))) << s->hi.x << " " << s->hi.y << " " << s->hi.z;
        // Seen on the display's dark ground: not black.
        EXPECT_NE(s->rgb, 0u);
    }
    // The ring's four strips close its corners: each of the two outer
    // corner squares is reached by two strips.
    int west = 0, east = 0;
    for (const Solid& s : solids) {
        if (s.layer != "QN_3D_基础" || s.lo.z > -1499 || s.hi.z < -901 || s.hi.z > -899) continue;
        if (std::fabs(s.lo.x + 600) < 1 && std::fabs(s.lo.y + 600) < 1) ++west;
        if (std::fabs(s.hi.x - 6600) < 1 && std::fabs(s.hi.y - 4600) < 1) ++east;
    }
    EXPECT_EQ(west, 2);
    EXPECT_EQ(east, 2);
}

}  // namespace display3d_test
