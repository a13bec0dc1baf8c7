// Raft shoring, step excavation and tamping. The raft is 10 x 20 m from the
// origin, top 0, "hd" 500, one cushion layer 100 thick and 100 wide (cushion
// bottom -600); natural ground and floor at 0. The step edge is edge 0
// (y 0), its outer side towards -y.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "Host/AcDbEntity.h"
#include "RaftViewFixture.h"
#include "SolidMeasure.h"

namespace modelviewbaserafttamping_test {
namespace {

using sfraftview::Attrs;
using sfraftview::Bag;
using sfraftview::Edge;
using sfraftview::Record;

constexpr double kPi = std::numbers::pi;

class RaftTampingTest : public sfraftview::RaftTest {
protected:
    CCalEntity* CushionedRaft(const Bag& more = {})
    {
        CCalEntity* raft = Raft(more);
        Layer(raft, "100", "100");
        return raft;
    }
    // The corner raft: Arc1 along y 0 and Arc2 along y 20000, their tops
    // BG1, BG2 and BG3, BG4.
    CCalEntity* CornerRaft(double top1, double top2)
    {
        auto arc1 = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
        auto arc2 = sftest::Polyline({{0, 20000, 0}, {10000, 20000, 0}}, false);
        return CushionedRaft({{"i_MTJMode", CPropVariant(2)},
                              {"Arc1", CPropVariant(*arc1)},
                              {"Arc2", CPropVariant(*arc2)},
                              {"BG1", CPropVariant(top1)},
                              {"BG2", CPropVariant(top1)},
                              {"BG3", CPropVariant(top2)},
                              {"BG4", CPropVariant(top2)}});
    }
    // A step on edge 0 to a neighbour whose bottom is -200 (cushion 100:
    // its cushion bottom -300), the bottom step 500 wide.
    Edge* Step(CCalEntity* raft, double angle)
    {
        CCalEntity* upper = Raft({}, 0, "200");
        Layer(upper, "100", "100");
        Edge* r = Record(0, 0, 10000, 0, 2);
        r->m_dBottomCD = 500;
        r->m_dBJMAng = angle;
        r->m_pRelEntity = upper;
        Records(raft).push_back(r);
        return r;
    }
};

TEST_F(RaftTampingTest, StepExcavationUnderTheNeighbour)
{
    // From -600 up to -200 (400), 500 wide, the free ends lengthened by the
    // work face 300 (rule 1044: by the cushion width 100); a 45-degree step
    // adds the triangle 400 x 400 / 2 beyond the band.
    struct Case {
        const char* name;
        double angle;
        int rule;
        double volume;
    } cases[] = {
        {"upright", kPi / 2, 1021, 10600.0 * 500 * 400},
        {"rule 1044", kPi / 2, 1044, 10200.0 * 500 * 400},
        {"sloped", kPi / 4, 1021, 10600.0 * (500 * 400 + 400 * 400 / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCalEntity* raft = CushionedRaft();
        Step(raft, c.angle);
        CCalItem* item = Item(raft, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
        item->AddCalAlgRule(nullptr, c.rule);
        const sftest::Body b = sftest::Measured(m_view.CreateMTJ_WTFSlopeSolid(raft, item));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e4);
        EXPECT_NEAR(b.ext.minPoint().z, -600, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, -200, 1e-3);
    }
    // No relation list, or no step edge: nothing.
    CCalEntity* lone = CushionedRaft();
    CCalItem* item = Item(lone, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    EXPECT_EQ(m_view.CreateMTJ_WTFSlopeSolid(lone, item), nullptr);
    Records(lone).push_back(Record(0, 0, 10000, 0, 1));
    EXPECT_EQ(m_view.CreateMTJ_WTFSlopeSolid(lone, item), nullptr);
}

TEST_F(RaftTampingTest, ShoringShellAroundThePit)
{
    // Board 50 ("m3"): (10700 x 20700 - 10600 x 20600) x 600; the caller's
    // work faces come back 350. Any other unit: 0.03.
    CCalEntity* raft = CushionedRaft();
    std::vector<double> faces(4, 300.0);
    const sftest::Body b = sftest::Measured(m_view.CreateMTJ_TFZHSolid(raft, -100, faces, std::vector<double>(4, 0.0), 50, 1));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, (10700.0 * 20700 - 10600.0 * 20600) * 600, 1e4);
    EXPECT_EQ(faces, std::vector<double>(4, 350.0));

    Item(raft, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    Item(raft, 50706, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"厚度(mm)", "50"}}));
    EXPECT_NEAR(sftest::Measured(m_view.BuildMTJ_TFZHSolid(nullptr, raft, 0)).volume,
                (10700.0 * 20700 - 10600.0 * 20600) * 600, 1e4);
    // Any other unit, or an "m3" board given no thickness (absent, empty or
    // 0), is the thinnest board, 0.03, as a strip's or footing's.
    const double skin = (10600.06 * 20600.06 - 10600.0 * 20600) * 600;
    const struct {
        const char* unit;
        Bag attrs;
    } thinBoards[] = {{"m2", Attrs({{"厚度(mm)", "50"}})},
                      {"m3", Attrs({})},
                      {"m3", Attrs({{"厚度(mm)", ""}})},
                      {"m3", Attrs({{"厚度(mm)", "0"}})}};
    for (const auto& [unit, attrs] : thinBoards) {
        SCOPED_TRACE(unit);
        CCalEntity* thin = CushionedRaft();
        Bag all = attrs;
        all.emplace_back("土方工作面宽度(mm)", CPropVariant(std::string("300")));
        Item(thin, 50706, unit, all);
        EXPECT_NEAR(sftest::Measured(m_view.BuildMTJ_TFZHSolid(nullptr, thin, 0)).volume, skin, 1e3);
    }
    // The builder given a board of no thickness builds nothing, without an
    // exception, the caller's work faces as they were; so does a negative
    // board read from the item.
    for (const double thickness : {0.0, -50.0}) {
        SCOPED_TRACE(thickness);
        std::vector<double> same(4, 300.0);
        EXPECT_EQ(m_view.CreateMTJ_TFZHSolid(raft, -100, same, std::vector<double>(4, 0.0), thickness, 1), nullptr);
        EXPECT_EQ(same, std::vector<double>(4, 300.0));
    }
    CCalEntity* negative = CushionedRaft();
    Item(negative, 50706, "m3", Attrs({{"厚度(mm)", "-50"}}));
    EXPECT_EQ(m_view.BuildMTJ_TFZHSolid(nullptr, negative, 0), nullptr);
    // No cushion, no shoring item: nothing.
    CCalEntity* bare = Raft();
    Item(bare, 50706, "m3", Attrs({{"厚度(mm)", "50"}}));
    EXPECT_EQ(m_view.BuildMTJ_TFZHSolid(nullptr, bare, 0), nullptr);
    EXPECT_EQ(m_view.BuildMTJ_TFZHSolid(nullptr, Raft(), 0), nullptr);
}

TEST_F(RaftTampingTest, CornerRaftThickShoringIsAShell)
{
    // A board of 50 on a corner raft (tops 0: bottoms -600): the inner pit
    // 400 deeper and moved up by 250 reaches past the outer one at both
    // ends, so the shell is as a level raft's, (10700 x 20700 - 10600 x
    // 20600) x 600, from -600 up to the ground.
    CCalEntity* raft = CornerRaft(0, 0);
    std::vector<double> faces(4, 300.0);
    const sftest::Body b = sftest::Measured(m_view.CreateMTJ_TFZHSolid(raft, -100, faces, {}, 50, 1));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, (10700.0 * 20700 - 10600.0 * 20600) * 600, 1e5);
    EXPECT_NEAR(b.ext.minPoint().z, -600, 1e-3);
    EXPECT_NEAR(b.ext.maxPoint().z, 0, 1e-3);
    EXPECT_NEAR(b.ext.minPoint().x, -350, 1e-3);
    EXPECT_EQ(faces, std::vector<double>(4, 350.0));
}

TEST_F(RaftTampingTest, CornerRaftThinShoringIsTheWallSkins)
{
    // Corner tops 0: bottoms -600, walls round 10600 x 20600 up to the
    // ground, 600 high; a sheet reports both sides.
    auto arc1 = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    auto arc2 = sftest::Polyline({{0, 20000, 0}, {10000, 20000, 0}}, false);
    CCalEntity* raft =
        CushionedRaft({{"i_MTJMode", CPropVariant(2)}, {"Arc1", CPropVariant(*arc1)}, {"Arc2", CPropVariant(*arc2)}});
    std::vector<double> faces(4, 300.0);
    const sftest::Body b = sftest::Measured(m_view.CreateMTJ_TFZHSolid(raft, -100, faces, {}, 1.0, 1));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 0, 1);
    EXPECT_NEAR(b.area, 2 * 2 * (10600.0 + 20600) * 600, 1e3);
    EXPECT_NEAR(b.ext.minPoint().z, -600, 1e-3);
    EXPECT_NEAR(b.ext.maxPoint().z, 0, 1e-3);
    EXPECT_EQ(faces, std::vector<double>(4, 300.0));
}

TEST_F(RaftTampingTest, TampingFaceAtTheCushionBottom)
{
    // Work face 300: the face 10600 x 20600 at -600 (a sheet reports both
    // sides); "工作面计算方法" 1 adds the cushion width: 10800 x 20800.
    for (const char* method : {"0", "1"}) {
        SCOPED_TRACE(method);
        CCalEntity* raft = CushionedRaft();
        Item(raft, 50709, "m2", Attrs({{"土方工作面宽度(mm)", "300"}, {"工作面计算方法", method}}));
        const double side = method[0] == '1' ? 400 : 300;
        const sftest::Body b = sftest::Measured(m_view.BuildMTJ_YTDHSolid(nullptr, raft, 0));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.area, 2 * (10000 + 2 * side) * (20000 + 2 * side), 1e2);
        EXPECT_NEAR(b.ext.minPoint().z, -600, 1e-6);
        EXPECT_NEAR(b.ext.maxPoint().z, -600, 1e-6);
        EXPECT_NEAR(b.ext.minPoint().x, -side, 1e-6);
    }
    EXPECT_EQ(m_view.BuildMTJ_YTDHSolid(nullptr, CushionedRaft(), 0), nullptr);
    // A plane-topped raft whose three points lie level is level.
    CCalEntity* flat = CushionedRaft({{"i_MTJMode", CPropVariant(1)},
                                      {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, 0))},
                                      {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 20000, 0))},
                                      {"Pt_Plane3", CPropVariant(AcGePoint3d(10000, 0, 0))}});
    const sftest::Body level = sftest::Measured(m_view.CreateMTJ_YTDHSolid(flat, nullptr, 300));
    EXPECT_NEAR(level.volume, 0, 1);
    EXPECT_NEAR(level.area, 2 * 10600.0 * 20600, 1e2);
}

TEST_F(RaftTampingTest, CornerRaftTampingIsASkinUnderTheCornerTops)
{
    // Tops 0 along Arc1 and -1000 along Arc2: the skin lies at the cushion
    // bottoms -600 and -1600, between the edges moved out by 300 (x -300 to
    // 10300, y -300 and 20300): 10600 wide, sqrt(20600^2 + 1000^2) along
    // the slope (a sheet reports both sides). Step edges play no part.
    CCalEntity* raft = CornerRaft(0, -1000);
    Step(raft, kPi / 2);
    AcDbEntity* skin = m_view.CreateMTJ_YTDHSolid(raft, nullptr, 300);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->colorIndex(), 0);
    const sftest::Body b = sftest::Measured(skin);
    EXPECT_NEAR(b.area, 2 * 10600.0 * std::hypot(20600.0, 1000.0), 1e3);
    sftest::ExpectExtents(b, AcGePoint3d(-300, -300, -1600), AcGePoint3d(10300, 20300, -600), 1e-3);
    // Without the edge curves: nothing.
    EXPECT_EQ(m_view.CreateMTJ_YTDHSkinSolid(CushionedRaft({{"i_MTJMode", CPropVariant(2)}}), nullptr, 300), nullptr);
}

TEST_F(RaftTampingTest, InclinedRaftTampingIsAThinSlab)
{
    // The top plane falls 1 in 10 along x: a slab 0.03 thick along its
    // normal in the cushion-bottom plane, over the widened outline in plan.
    CCalEntity* raft = CushionedRaft({{"i_MTJMode", CPropVariant(1)},
                                      {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, 0))},
                                      {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 20000, 0))},
                                      {"Pt_Plane3", CPropVariant(AcGePoint3d(10000, 0, -1000))},
                                      {"Pt_top", CPropVariant(AcGePoint3d(0, 0, 0))},
                                      {"Pt_Bottom", CPropVariant(AcGePoint3d(10000, 0, -1000))}});
    const sftest::Body b = sftest::Measured(m_view.CreateMTJ_YTDHSolid(raft, nullptr, 300));
    ASSERT_TRUE(b.built);
    // Plan area x 0.03 / cos a; the plane falls 1060 over the plan's x.
    EXPECT_NEAR(b.volume, 10600.0 * 20600 * 0.03 * std::sqrt(1.01), 1e3);
    EXPECT_GT(b.ext.maxPoint().z - b.ext.minPoint().z, 1000);
}

TEST_F(RaftTampingTest, StepEdgesCutTheFaceBackAndSlopeUp)
{
    // The face loses y -300..0 over x 0..10000 (the band 2 (300 + 100) + 2
    // wide) and gains the strip 500 wide at -600 and the slope from there
    // to the neighbour's cushion bottom -300: upright (300 high), or at 45
    // degrees 300 out (300 sqrt 2 along the slope).
    const double kept = 10600.0 * 20600 - 300.0 * 10000, strip = 500.0 * 10000;
    struct Case {
        const char* name;
        double angle;
        double slope;
        double minY;
    } cases[] = {{"upright", kPi / 2, 300.0 * 10000, -500}, {"sloped", kPi / 4, 300 * std::sqrt(2.0) * 10000, -800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCalEntity* raft = CushionedRaft();
        Step(raft, c.angle);
        const sftest::Body b = sftest::Measured(m_view.CreateMTJ_YTDHSolid(raft, nullptr, 300));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.area, 2 * (kept + strip + c.slope), 1e3);
        EXPECT_NEAR(b.ext.minPoint().y, c.minY, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, -300, 1e-3);
    }
    // Records turning in under the step at both ends (x 0 and x 10000,
    // running down from the edge, sharing no bit with it): the band stays,
    // the pieces are cut at the mitres through the edge's corners and the
    // crossings of the edge and those records moved by the piece's width
    // (500, or 800 with the slope run). The flat strip loses a triangle of
    // 500 x 500 / 2 at each end; the slope keeps 9000 at its foot and 9000
    // (upright) or 8400 (sloped) at its top.
    std::unique_ptr<Edge> left(Record(0, -5000, 0, 0, 0)), right(Record(10000, 0, 10000, -5000, 0));
    const double trimmedStrip = strip - 2 * 500.0 * 500 / 2;
    struct Trimmed {
        const char* name;
        double angle;
        double slope;
        double minY;
    } trimmed[] = {{"upright", kPi / 2, 9000.0 * 300, -500},
                   {"sloped", kPi / 4, (9000.0 + 8400) / 2 * 300 * std::sqrt(2.0), -800}};
    for (const Trimmed& c : trimmed) {
        SCOPED_TRACE(c.name);
        CCalEntity* raft = CushionedRaft();
        Edge* r = Step(raft, c.angle);
        r->m_pPreBian = left.get();
        r->m_pNextBian = right.get();
        const sftest::Body b = sftest::Measured(m_view.CreateMTJ_YTDHSolid(raft, nullptr, 300));
        r->m_pPreBian = r->m_pNextBian = nullptr;
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.area, 2 * (kept + trimmedStrip + c.slope), 1e3);
        EXPECT_NEAR(b.ext.minPoint().y, c.minY, 1e-3);
    }
    // No relation list or no face: 0.
    AcDbEntity* none = nullptr;
    EXPECT_EQ(m_view.AdjustMTJ_YTDHStepEdges(CushionedRaft(), nullptr, 300, none), 0);
}

}  // namespace
}  // namespace modelviewbaserafttamping_test
