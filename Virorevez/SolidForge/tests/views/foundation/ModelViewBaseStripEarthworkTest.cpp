// Strip foundation earthwork: cushion by layer and without widening, brick
// mould, tamping face, the trench sweep and its variants, shoring boards,
// excavation sections and the path piece at a crossing excavation. The strip
// is the 600 x 400 section along x from 0 to 10,000 with its bottom and path
// level at -1500, section points 300 to each side; floor ground 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "FoundationFixture.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "SolidMeasure.h"

namespace modelviewbasestripearthwork_test {
namespace {

using sffoundation::Bag;
using sffoundation::FoundationTest;
using sffoundation::StripBag;

constexpr const char* kNatural = "至自然地坪标高";

// A plan path from (x0, y0) to (x1, y1) at the elevation.
CPropVariant LevelPath(double x0, double y0, double x1, double y1, double elevation)
{
    auto path = sftest::Polyline({{x0, y0, 0}, {x1, y1, 0}}, false);
    path->setElevation(elevation);
    return CPropVariant(*path);
}

// The part keys ("Extend<part>...") over the own path.
Bag Part(const std::string& part, double x0 = 0, double x1 = 10000)
{
    const std::string key = "Extend" + part;
    return {{key + "Path", LevelPath(x0, 0, x1, 0, -1500)},
            {key + "JMLeftPoint", CPropVariant(AcGePoint3d(x0, 300, -1500))},
            {key + "JMRightPoint", CPropVariant(AcGePoint3d(x0, -300, -1500))}};
}

// A path standing upright at the origin from -1500 to 0.
CPropVariant UprightPath()
{
    std::unique_ptr<AcDbPolyline> path(CQn3DOpr::Instance()->CreatePolyline(
        {AcGePoint3d(0, 0, -1500), AcGePoint3d(0, 0, 0)}, {0.0}, AcGeVector3d(1, 0, 0), 0));
    return CPropVariant(*path);
}

Bag Attrs(std::initializer_list<std::pair<const char*, const char*>> texts)
{
    Bag bag;
    for (const auto& [name, text] : texts) bag.emplace_back(name, CPropVariant(std::string(text)));
    return bag;
}

class StripEarthworkTest : public FoundationTest {
protected:
    CCalEntity* Strip(const Bag& more = {}, int type = 501)
    {
        Bag bag = StripBag(0, 0, 10000, 0);
        bag.emplace_back("Pl_Path", LevelPath(0, 0, 10000, 0, -1500));
        bag.insert(bag.end(), more.begin(), more.end());
        return Add(type, bag);
    }
    // A cushion layer of the outward width and thickness texts at the position.
    static void Layer(CCalEntity* e, const char* width, const char* thick, const char* position = "0")
    {
        Item(e, 50103, "m3", Attrs({{"垫层外伸宽度(mm)", width}, {"垫层厚度(mm)", thick}, {"垫层相对位置", position}}));
    }
    void Ground(double level)
    {
        Sql("UPDATE ProjectInfo SET parmvalue = ? WHERE parmname = 'ZRDPG'", {std::to_string(level)});
    }
    static double Number(CCalEntity* e, const char* key) { return Key(e, key) ? Key(e, key)->GetAsDouble() : -99; }
    CModelViewBase m_view;
};

TEST_F(StripEarthworkTest, CushionPiecesByLayerAndWithoutWidening)
{
    CCalEntity* e = Strip(Part("DC", 2000, 8000));
    Layer(e, "100", "100", "0");
    Layer(e, "50", "150", "1");
    // -1500..-1600 widened to 800 and -1600..-1750 widened to 700.
    AcDbEntity* cushion = m_view.CreateTTJ_DCSolid(e, 0);
    ASSERT_TRUE(cushion);
    EXPECT_EQ(cushion->visibility(), AcDb::kInvisible);
    const sftest::Body own = sftest::Measured(cushion);
    EXPECT_NEAR(own.volume, 1.85e9, 10);
    EXPECT_NEAR(own.ext.maxPoint().y, 400, 1e-6);
    EXPECT_NEAR(own.ext.minPoint().z, -1750, 1e-6);
    EXPECT_NEAR(own.ext.maxPoint().z, -1500, 1e-6);
    // The cushion's extended path and points: 6000 long from 2000.
    const sftest::Body extended = sftest::Measured(m_view.CreateTTJ_DCSolid(e, 1));
    EXPECT_NEAR(extended.volume, 1.85e9 * 0.6, 10);
    EXPECT_NEAR(extended.ext.minPoint().x, 2000, 1e-6);
    // One piece through both layers, as wide as the section.
    AcDbEntity* plain = m_view.CreateTTJ_DCNoKZSolid(e);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->visibility(), AcDb::kInvisible);
    const sftest::Body block = sftest::Measured(plain);
    EXPECT_NEAR(block.volume, 600.0 * 250 * 6000, 10);
    EXPECT_NEAR(block.ext.maxPoint().y, 300, 1e-6);
    EXPECT_NEAR(block.ext.minPoint().z, -1750, 1e-6);

    // Widths and thicknesses count in whole millimetres; a layer thinner
    // than 0.03 gives no piece.
    CCalEntity* rounded = Strip();
    Layer(rounded, "100.7", "150.5");
    EXPECT_NEAR(sftest::Measured(m_view.CreateTTJ_DCSolid(rounded, 0)).volume, 800.0 * 150 * 10000, 10);
    CCalEntity* thin = Strip();
    Layer(thin, "100", "0.02");
    EXPECT_EQ(m_view.CreateTTJ_DCSolid(thin, 0), nullptr);
    // A layer of 0.5 has no whole millimetre: it is skipped, the others stay.
    CCalEntity* half = Strip();
    Layer(half, "100", "100", "0");
    Layer(half, "100", "0.5", "1");
    EXPECT_NEAR(sftest::Measured(m_view.CreateTTJ_DCSolid(half, 0)).volume, 800.0 * 100 * 10000, 10);
    EXPECT_EQ(m_view.CreateTTJ_DCNoKZSolid(Strip(Part("DC"))), nullptr);
    CCalEntity* none = Strip(Part("DC"));
    Layer(none, "100", "0");
    EXPECT_EQ(m_view.CreateTTJ_DCNoKZSolid(none), nullptr);
    // A later layer that cannot be swept (narrowed to no width): no cushion,
    // and the layers built before it are freed.
    CCalEntity* broken = Strip();
    Layer(broken, "100", "100", "0");
    Layer(broken, "-300", "150", "1");
    EXPECT_EQ(m_view.CreateTTJ_DCSolid(broken, 0), nullptr);
}

TEST_F(StripEarthworkTest, BrickMouldStandsOutsideTheSection)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, Bag>> items;  // unit, attributes
        bool built;
    } cases[] = {
        {"240 x 500", {{"m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}})}}, true},
        {"an m2 item is passed over",
         {{"m2", Attrs({{"砖胎膜高度(mm)", "900"}, {"砖胎膜厚度(mm)", "900"}})},
          {"m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}})}},
         true},
        {"the other spelling alone", {{"m3", Attrs({{"砖胎模高度(mm)", "500"}, {"砖胎模厚度(mm)", "240"}})}}, true},
        {"the first spelling wins, empty too",
         {{"m3", Attrs({{"砖胎膜高度(mm)", ""}, {"砖胎模高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}})}},
         false},
        {"no thickness", {{"m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "0"}})}}, false},
        // Walls thinner or lower than 0.03 are none, whatever the service
        // would make of them.
        {"a thickness of 0.02", {{"m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "0.02"}})}}, false},
        {"a height of 0.02", {{"m3", Attrs({{"砖胎膜高度(mm)", "0.02"}, {"砖胎膜厚度(mm)", "240"}})}}, false},
        {"a height below 0", {{"m3", Attrs({{"砖胎膜高度(mm)", "-500"}, {"砖胎膜厚度(mm)", "240"}})}}, false},
        {"only an m2 item", {{"m2", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}})}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Strip();
        for (const auto& [unit, attrs] : c.items) Item(e, 50107, unit, attrs);
        AcDbEntity* mould = m_view.CreateTTJ_ZTMSolid(e);
        EXPECT_EQ(mould != nullptr, c.built);
        if (!mould || !c.built) {
            delete mould;
            continue;
        }
        EXPECT_EQ(mould->visibility(), AcDb::kVisible);
        EXPECT_EQ(mould->colorIndex(), 0);
        EXPECT_EQ(sftest::Touches(mould, AcGePoint3d(5000, 0, -1200)), 0);
        // Two walls 240 x 500 x 10,000 beside the section, -1500 to -1000.
        const sftest::Body body = sftest::Measured(mould);
        EXPECT_NEAR(body.volume, 2.4e9, 10);
        EXPECT_NEAR(body.ext.minPoint().y, -540, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().y, 540, 1e-6);
        EXPECT_NEAR(body.ext.minPoint().z, -1500, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().z, -1000, 1e-6);
    }
}

TEST_F(StripEarthworkTest, TampingFaceWidensByTheWorkFaceAndTheMethod)
{
    struct Case {
        const char* what;
        std::vector<Bag> items;
        double halfWidth;
    } cases[] = {
        {"method 1 adds the cushion's width", {Attrs({{"土方工作面宽度(mm)", "300"}, {"工作面计算方法", "1"}})}, 700},
        {"method 0", {Attrs({{"土方工作面宽度(mm)", "300"}, {"工作面计算方法", "0"}})}, 600},
        {"no method", {Attrs({{"土方工作面宽度(mm)", "300"}})}, 600},
        {"the later's method, the larger face",
         {Attrs({{"土方工作面宽度(mm)", "300"}, {"工作面计算方法", "1"}}),
          Attrs({{"土方工作面宽度(mm)", "200"}, {"工作面计算方法", "0"}})},
         600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Strip(Part("YTDH"));
        Layer(e, "100", "100");
        for (const Bag& attrs : c.items) Item(e, 50108, "m2", attrs);
        AcDbEntity* face = m_view.CreateTTJ_YTDHSolid(e);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->visibility(), AcDb::kVisible);
        // The face under the cushion, at -1600.
        const sftest::Body body = sftest::Measured(face);
        EXPECT_NEAR(body.ext.minPoint().y, -c.halfWidth, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().y, c.halfWidth, 1e-6);
        EXPECT_NEAR(body.ext.minPoint().z, -1600, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().z, -1600, 1e-6);
    }
    EXPECT_EQ(m_view.CreateTTJ_YTDHSolid(Strip(Part("YTDH"))), nullptr);
}

TEST_F(StripEarthworkTest, TrenchSweepBySection)
{
    struct Case {
        const char* what;
        const char* depth;
        double side, cushion, slope;
        int fromBottom;
        double volume, bottom, top;
    } cases[] = {
        // 1200 wide and 1500 deep over 10 m.
        {"rectangle", "1500", 300, 0, 0, 1, 1.8e10, -1500, 0},
        // Widening by 750 on each side to 2700 at the top.
        {"sloped", "1500", 300, 0, 0.5, 1, 2.925e10, -1500, 0},
        {"sloped, no cushion, flag 0", "1500", 300, 0, 0.5, 0, 2.925e10, -1500, 0},
        // Under the cushion: from -1600 up by the depth.
        {"sloped from the cushion's bottom", "1500", 300, 100, 0.5, 1, 2.925e10, -1600, -100},
        // A 1 mm vertical part, then the slope: 1200 x 1 + (1200 + 2700) / 2 x 1499.
        {"flag 0 with a given depth", "1500", 300, 100, 0.5, 0, 2.92425e10, -1600, -100},
        {"to the ground from the cushion's bottom", kNatural, 300, 100, 0, 1, 1.56e10, -1600, -300},
        {"to the ground, the cushion dug first", kNatural, 300, 100, 0, 0, 1.56e10, -1600, -300},
    };
    Ground(-300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Strip();
        AcDbEntity* trench = m_view.CreateTTJ_WTFPathSolid(e, c.depth, c.side, c.cushion, c.slope, c.fromBottom);
        ASSERT_TRUE(trench);
        const sftest::Body body = sftest::Measured(trench);
        EXPECT_NEAR(body.volume, c.volume, 100);
        EXPECT_NEAR(body.ext.minPoint().z, c.bottom, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().z, c.top, 1e-6);
    }

    // To the ground: the heights are written once.
    CCalEntity* e = Strip();
    delete m_view.CreateTTJ_WTFPathSolid(e, kNatural, 300, 100, 0, 1);
    EXPECT_DOUBLE_EQ(Number(e, "WTFHeight"), -1300);
    EXPECT_DOUBLE_EQ(Number(e, "JCHeight"), 1200);
    Ground(-500);
    delete m_view.CreateTTJ_WTFPathSolid(e, kNatural, 300, 100, 0, 1);
    EXPECT_DOUBLE_EQ(Number(e, "WTFHeight"), -1300);
    // A path level above the ground digs nothing, and still records them.
    Ground(-2000);
    CCalEntity* high = Strip();
    EXPECT_EQ(m_view.CreateTTJ_WTFPathSolid(high, kNatural, 300, 0, 0, 1), nullptr);
    EXPECT_DOUBLE_EQ(Number(high, "WTFHeight"), 0 - -2000 - 1500);

    struct None {
        const char* what;
        const char* depth;
        Bag more;
    } none[] = {
        {"depth 0", "0", {}},
        {"depth not a number", "abc", {}},
        {"a first segment without plan length", "1500", {{"Pl_Path", LevelPath(0, 0, 0, 0, -1500)}}},
        // An upright first segment has length but none in plan.
        {"an upright first segment", "1500", {{"Pl_Path", UprightPath()}}},
    };
    for (const None& c : none) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_view.CreateTTJ_WTFPathSolid(Strip(c.more), c.depth, 300, 0, 0, 1), nullptr);
    }
    CCalEntity* pathless = Strip();
    pathless->GetPropW()->GetProps()->Remove("Pl_Path");
    EXPECT_EQ(m_view.CreateTTJ_WTFPathSolid(pathless, "1500", 300, 0, 0, 1), nullptr);
}

// A first path segment without plan length has no height factor: no
// trench, and the builder gives up before it divides by that length (an
// infinite or undefined height would be swept, for the solid service to
// refuse or not).
TEST_F(StripEarthworkTest, AFirstSegmentWithoutPlanLengthIsNeverDividedBy)
{
    Ground(-300);
    struct Case {
        const char* what;
        CPropVariant path;
        const char* depth;
        double slope;
    } cases[] = {
        {"upright, a given depth", UprightPath(), "1500", 0.5},
        {"upright, to the ground", UprightPath(), kNatural, 0},
        {"no length at all", LevelPath(0, 0, 0, 0, -1500), "1500", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Strip({{"Pl_Path", c.path}});
        std::feclearexcept(FE_DIVBYZERO | FE_INVALID);
        AcDbEntity* trench = m_view.CreateTTJ_WTFPathSolid(e, c.depth, 300, 100, c.slope, 0);
        const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID);
        EXPECT_EQ(trench, nullptr);
        delete trench;
        EXPECT_EQ(raised & FE_DIVBYZERO, 0) << "divided by a plan length of 0";
        EXPECT_EQ(raised & FE_INVALID, 0) << "an undefined height";
    }
}

TEST_F(StripEarthworkTest, TrenchVariantsOfTheExcavationItem)
{
    // To the natural ground (0): 1500 deep from the bottom, or 1600 from a
    // cushion 100 thick.
    const Bag dig = Attrs({{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0.5"}, {"挖土深度(mm)", kNatural}});
    CCalEntity* e = Strip();
    Item(e, 50105, "m3", dig);
    struct Case {
        const char* what;
        AcDbEntity* solid;
        double volume;
    } cases[] = {
        {"work face and slope", m_view.CreateTTJ_WTFSolid(e, 1), 2.925e10},
        {"work face, no slope", m_view.CreateTTJ_WTFGCSolid(e), 1.8e10},
        {"section width", m_view.CreateTTJ_WTFNoFaceSolid(e), 9e9},
        {"without a cushion the cushion width is the section's", m_view.CreateTTJ_WTFDCSolid(e), 9e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.solid);
        EXPECT_EQ(c.solid->visibility(), AcDb::kInvisible);
        EXPECT_EQ(c.solid->colorIndex(), 0);
        EXPECT_NEAR(sftest::Measured(c.solid).volume, c.volume, 100);
    }
    CCalEntity* cushioned = Strip();
    Item(cushioned, 50105, "m3", dig);
    Layer(cushioned, "100", "100");
    // 800 wide from -1600 up to the ground.
    EXPECT_NEAR(sftest::Measured(m_view.CreateTTJ_WTFDCSolid(cushioned)).volume, 800.0 * 1600 * 10000, 100);
    EXPECT_EQ(m_view.CreateTTJ_WTFSolid(Strip(), 1), nullptr);
}

TEST_F(StripEarthworkTest, ShoringBoardsLineTheTrenchFaces)
{
    Ground(-300);
    struct Case {
        const char* what;
        const char* unit;
        const char* thick;
        double board;
    } cases[] = {
        {"m3 with its thickness", "m3", "50", 50},
        {"another unit", "m2", "50", 0.03},
        {"m3 with an empty thickness", "m3", "", 0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Strip();
        Layer(e, "0", "100");
        Item(e, 50106, c.unit, Attrs({{"厚度(mm)", c.thick}, {"土方工作面宽度(mm)", "300"}}));
        AcDbEntity* boards = m_view.CreateTTJ_TFZHSolid(e, 0);
        ASSERT_TRUE(boards);
        EXPECT_EQ(boards->visibility(), AcDb::kInvisible);
        // From the cushion's bottom (-1600) up to the ground (-300), inside
        // the faces 300 beyond the section.
        const sftest::Body body = sftest::Measured(boards);
        EXPECT_NEAR(body.volume, 2 * c.board * 1300 * 10000, 1);
        EXPECT_NEAR(body.ext.minPoint().y, -600, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().y, 600, 1e-6);
        EXPECT_NEAR(body.ext.minPoint().z, -1600, 1e-6);
        EXPECT_NEAR(body.ext.maxPoint().z, -300, 1e-6);
    }
    // A 502 has no shoring item; a bottom not below the ground has no boards.
    CCalEntity* other = Strip({}, 502);
    Item(other, 50105, "m3", Attrs({{"厚度(mm)", "50"}}));
    EXPECT_EQ(m_view.CreateTTJ_TFZHSolid(other, 0), nullptr);
    Ground(-1500);
    CCalEntity* shallow = Strip();
    Item(shallow, 50106, "m3", Attrs({{"厚度(mm)", "50"}}));
    EXPECT_EQ(m_view.CreateTTJ_TFZHSolid(shallow, 0), nullptr);
}

TEST_F(StripEarthworkTest, ExcavationSectionsForJunctions)
{
    CCalEntity* e = Strip();
    Layer(e, "100", "100");
    Item(e, 50105, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0.5"}, {"挖土深度(mm)", kNatural}}));
    AcDbPolyline* path = nullptr;
    AcGePoint3d left, right;
    double bottom = 0, depth = 0;
    ASSERT_EQ(m_view.GetTTJ_WTFSection(e, path, left, right, bottom, depth), 1);
    EXPECT_EQ(path, Key(e, "Pl_Path")->GetAsPolyline());
    EXPECT_DOUBLE_EQ(bottom, -1600);
    EXPECT_DOUBLE_EQ(depth, 1600);
    // Spread 0.5 x 1600 + 300 + 100 on each side.
    EXPECT_TRUE(left.isEqualTo(AcGePoint3d(0, 1500, -1500))) << left.y;
    EXPECT_TRUE(right.isEqualTo(AcGePoint3d(0, -1500, -1500))) << right.y;
    CCalEntity* undug = Strip();
    EXPECT_EQ(m_view.GetTTJ_WTFSection(undug, path, left, right, bottom, depth), 0);

    // A foundation beam whose path lies at the ground (-300): 1, depth 0.
    Ground(-300);
    auto beam = [&](double level) {
        CCalEntity* b = Add(104, {{"ExtendTFPath", LevelPath(0, 0, 6000, 0, level)},
                                  {"ExtendTFJMLeftPoint", CPropVariant(AcGePoint2d(0, 150))},
                                  {"ExtendTFJMRightPoint", CPropVariant(AcGePoint2d(0, -150))}});
        Item(b, 10405, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"挖土深度(mm)", kNatural}}));
        return b;
    };
    AcDbPolyline* beamPath = nullptr;
    ASSERT_EQ(m_view.GetBeamWTFSection(beam(-300), beamPath, left, right, bottom, depth), 1);
    EXPECT_TRUE(beamPath);
    EXPECT_DOUBLE_EQ(depth, 0);
    EXPECT_TRUE(left.isEqualTo(AcGePoint3d(0, 450, -300))) << left.y;
    EXPECT_EQ(m_view.GetBeamWTFSection(beam(0), beamPath, left, right, bottom, depth), 0);
    // A floor the project does not know counts as elevation 0.
    CCalEntity* elsewhere = beam(-300);
    elsewhere->SetFloorID(7);
    EXPECT_EQ(m_view.GetBeamWTFSection(elsewhere, beamPath, left, right, bottom, depth), 1);
    // Without its path the beam has no section.
    CCalEntity* pathless = beam(-300);
    pathless->GetPropW()->GetProps()->Remove("ExtendTFPath");
    beamPath = nullptr;
    EXPECT_EQ(m_view.GetBeamWTFSection(pathless, beamPath, left, right, bottom, depth), 0);
    EXPECT_EQ(beamPath, nullptr);
}

TEST_F(StripEarthworkTest, AnEmptyBagGivesNoSolid)
{
    // Every item there, every key missing: no solid, and nothing written.
    CCalEntity* e = Add(501, {});
    Layer(e, "100", "100");
    Item(e, 50105, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"挖土深度(mm)", "1500"}}));
    Item(e, 50106, "m3", Attrs({{"厚度(mm)", "50"}}));
    Item(e, 50107, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}}));
    Item(e, 50108, "m2", Attrs({{"土方工作面宽度(mm)", "300"}}));
    const AcDbEntity* built[] = {m_view.CreateTTJ_DCSolid(e, 0),   m_view.CreateTTJ_DCSolid(e, 1),
                                 m_view.CreateTTJ_DCNoKZSolid(e),  m_view.CreateTTJ_ZTMSolid(e),
                                 m_view.CreateTTJ_YTDHSolid(e),    m_view.CreateTTJ_WTFSolid(e, 1),
                                 m_view.CreateTTJ_WTFDCSolid(e),   m_view.CreateTTJ_WTFNoFaceSolid(e),
                                 m_view.CreateTTJ_WTFGCSolid(e),   m_view.CreateTTJ_TFZHSolid(e, 0),
                                 m_view.CreateTTJ_TFZHSolid(e, 1), m_view.CreateTTJ_WallSolid(e),
                                 m_view.CreateTTJ_LiangSolid(e),   m_view.CreateTTJ_NormalSolid(e, 0)};
    for (const AcDbEntity* s : built) EXPECT_EQ(s, nullptr);
    EXPECT_EQ(e->GetPropW()->GetProps()->GetCount(), 0);
}

TEST_F(StripEarthworkTest, CrossingStripCutsThePathBetweenItsTrenchSides)
{
    CCalEntity* strip = Strip();
    // The crossing strip runs along y through x 5000, 600 wide.
    Bag crossing = StripBag(5000, -3000, 5000, 3000);
    crossing.emplace_back("Pl_Path", LevelPath(5000, -3000, 5000, 3000, -1500));
    CCalEntity* cross = Add(501, crossing);
    AcGePoint3d left, right;
    std::unique_ptr<AcDbPolyline> piece(m_view.TrimTTJ_PathByCrossWTF(cross, strip, 0, left, right));
    ASSERT_TRUE(piece);
    AcGePoint3d a, b;
    piece->getPointAt(0, a);
    piece->getPointAt(1, b);
    EXPECT_NEAR(std::min(a.x, b.x), 4700, 1e-6);
    EXPECT_NEAR(std::max(a.x, b.x), 5300, 1e-6);
    EXPECT_NEAR(a.y, 0, 1e-6);
    // The section points follow the piece's start.
    EXPECT_TRUE(left.isEqualTo(AcGePoint3d(a.x, 300, -1500))) << left.x;
    EXPECT_TRUE(right.isEqualTo(AcGePoint3d(a.x, -300, -1500))) << right.x;

    // A crossing arc cuts the same piece whichever way it was drawn.
    std::vector<double> ends;
    for (const auto& [y0, y1, bulge] : {std::tuple{-3000.0, 3000.0, 0.5}, std::tuple{3000.0, -3000.0, -0.5}}) {
        Bag arc = StripBag(5000, y0, 5000, y1);
        auto arcPath = sftest::Polyline({{5000, y0, bulge}, {5000, y1, 0}}, false);
        arcPath->setElevation(-1500);
        arc.emplace_back("Pl_Path", CPropVariant(*arcPath));
        std::unique_ptr<AcDbPolyline> cut(m_view.TrimTTJ_PathByCrossWTF(Add(501, arc), strip, 0, left, right));
        ASSERT_TRUE(cut);
        cut->getPointAt(0, a);
        cut->getPointAt(1, b);
        ends.push_back(std::min(a.x, b.x));
        ends.push_back(std::max(a.x, b.x));
    }
    EXPECT_NEAR(ends[0], ends[2], 1e-6);
    EXPECT_NEAR(ends[1], ends[3], 1e-6);

    // The whole path when asked, or when the paths never meet.
    CCalEntity* parallel = Add(501, StripBag(0, 5000, 10000, 5000));
    struct Whole {
        const char* what;
        CCalEntity* other;
        int keep;
    } wholes[] = {{"keep whole", cross, 1}, {"never meet", parallel, 0}};
    for (const Whole& c : wholes) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<AcDbPolyline> copy(m_view.TrimTTJ_PathByCrossWTF(c.other, strip, c.keep, left, right));
        ASSERT_TRUE(copy);
        copy->getPointAt(1, b);
        EXPECT_NEAR(b.x, 10000, 1e-6);
        EXPECT_TRUE(left.isEqualTo(AcGePoint3d(0, 300, -1500)));
    }
}

TEST_F(StripEarthworkTest, BuildersWriteOnlyTheExcavationHeights)
{
    Ground(-300);
    Bag more = Part("DC");
    for (const char* part : {"YTDH", "TFZH"})
        for (auto& entry : Part(part)) more.push_back(entry);
    CCalEntity* e = Strip(more);
    Layer(e, "100", "100");
    Item(e, 50105, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"挖土深度(mm)", kNatural}}));
    Item(e, 50106, "m3", Attrs({{"厚度(mm)", "50"}}));
    Item(e, 50107, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}}));
    Item(e, 50108, "m2", Attrs({{"土方工作面宽度(mm)", "300"}}));
    const std::vector<std::string> before = e->GetPropW()->GetProps()->GetKeys();
    std::vector<AcDbEntity*> built = {m_view.CreateTTJ_DCSolid(e, 1), m_view.CreateTTJ_DCNoKZSolid(e),
                                      m_view.CreateTTJ_ZTMSolid(e),   m_view.CreateTTJ_YTDHSolid(e),
                                      m_view.CreateTTJ_TFZHSolid(e, 1), m_view.CreateTTJ_WTFPathSolid(e, "1000", 0, 0, 0, 1)};
    for (AcDbEntity* s : built) {
        EXPECT_TRUE(s);
        delete s;
    }
    EXPECT_EQ(e->GetPropW()->GetProps()->GetKeys(), before);
    delete m_view.CreateTTJ_WTFSolid(e, 1);
    std::vector<std::string> after = before;
    after.push_back("JCHeight");
    after.push_back("WTFHeight");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(e->GetPropW()->GetProps()->GetKeys(), after);
}

}  // namespace
}  // namespace modelviewbasestripearthwork_test
