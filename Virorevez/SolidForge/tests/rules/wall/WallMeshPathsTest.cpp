// Path mesh pieces: the infill wall's strips against the walls it stands on
// or under, the cut at columns and other obstacles, and the bodies swept
// along the paths.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PartOps/CPropException.h"
#include "ToolChest/QnCommon.h"
#include "WallNeighbourFixture.h"

namespace sfwallmeshpaths_test {
namespace {

using sfvalues::Bag;

void ExpectPoint(const AcGePoint3d& got, const AcGePoint3d& want, const std::string& what, double tol = 1e-6)
{
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

Bag WallBag(double bottom, double ts, double te)
{
    return {{"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
            {"Pt_EndPtOfZx", AcGePoint3d(6000, 0, 0)},
            {"d_BgOfStartPt", ts},
            {"d_BgOfEndPt", te},
            {"d_dStartDibg", bottom},
            {"d_dEndDibg", bottom}};
}

// A level path piece at z with legs 150 up and down.
TswPiece Path(double x0, double x1, double z0, double z1, double y = 100)
{
    TswPiece p;
    p.ptStart = {x0, y, z0};
    p.ptEnd = {x1, y, z1};
    p.ptLeg1 = {x0, y, z0 + 150};
    p.ptLeg2 = {x0, y, z0 - 150};
    return p;
}

class MeshPathsTest : public sftest::WallNeighbourTest {
protected:
    CCalEntity* Infill(const Bag& bag)
    {
        CCalEntity* w = Add(306, bag, {});
        Outline(w, 0, -100, 6000, 100);
        return w;
    }
    CCalEntity* Other(const Bag& bag, double y0, double y1, int type = 302, double x0 = 0, double x1 = 6000)
    {
        CCalEntity* w = Add(type, bag, {});
        Outline(w, x0, y0, x1, y1);
        return w;
    }
    CCalEntity* Column(double x0, double x1, double top, double y0 = -200, double y1 = 200)
    {
        CCalEntity* c = Add(201, {{"d_dDibg", 0.0}, {"d_dDingbg", top}}, {});
        Outline(c, x0, y0, x1, y1);
        return c;
    }
    // The strips of the face y = 100, drawn along +x or (backwards) -x.
    static TswPieceArray Strips(CCalEntity* infill, const std::vector<CCalEntity*>& walls, int flag = 1,
                                bool backwards = false)
    {
        TswPieceArray pieces;
        const AcGePoint3d a(0, 100, 0), b(6000, 100, 0);
        CCalAlgMethodWall::CreateTSWPiecesOfTcq(pieces, infill, infill->GetPropW(), walls, backwards ? b : a,
                                                backwards ? a : b, 0.0, 50, 300, flag);
        return pieces;
    }
    static CPropVariant* Key(CCalEntity* w, const std::string& key)
    {
        CPropVariant* v = nullptr;
        return w->GetPropW()->GetPropW(key, v) ? v : nullptr;
    }
    CCalAlgMethodWall m_rule;
};

// --- infill walls against other walls ---

TEST_F(MeshPathsTest, InfillStripsAtTheJointsWithFlushWalls)
{
    struct Case {
        const char* what;
        Bag infill, other;
        double y0, y1;
        int type;
        std::vector<double> heights;
    } cases[] = {
        // Standing on a concrete wall: the joint at its bottom.
        {"on a wall", WallBag(3000, 6000, 6000), WallBag(0, 3000, 3000), -100, 100, 302, {3000}},
        {"under a wall", WallBag(0, 3000, 3000), WallBag(3000, 6000, 6000), -100, 100, 302, {3000}},
        {"same bottom and top", WallBag(0, 3000, 3000), WallBag(0, 3000, 3000), -100, 100, 302, {}},
        // The face runs inside the 300 wall's outline, not on it.
        {"on a thicker wall", WallBag(3000, 6000, 6000), WallBag(0, 3000, 3000), -150, 150, 302, {}},
    };
    for (const Case& c : cases) {
        CCalEntity* infill = Infill(c.infill);
        CCalEntity* other = Other(c.other, c.y0, c.y1, c.type);
        const TswPieceArray pieces = Strips(infill, {infill, other});
        ASSERT_EQ(pieces.size(), c.heights.size()) << c.what;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ExpectPoint(pieces[i].ptStart, {0, 100, c.heights[i]}, c.what);
            ExpectPoint(pieces[i].ptEnd, {6000, 100, c.heights[i]}, c.what);
            ExpectPoint(pieces[i].ptLeg1, {0, 100, c.heights[i] + 150}, c.what);
            ExpectPoint(pieces[i].ptLeg2, {0, 100, c.heights[i] - 150}, c.what);
        }
    }
    // Only infill walls get these strips.
    CCalEntity* brick = Add(305, WallBag(3000, 6000, 6000), {});
    Outline(brick, 0, -100, 6000, 100);
    TswPieceArray none;
    CCalAlgMethodWall::CreateTSWPiecesOfTcq(none, brick, brick->GetPropW(), {Other(WallBag(0, 3000, 3000), -100, 100)},
                                            {0, 100, 0}, {6000, 100, 0}, 0.0, 50, 300, 1);
    EXPECT_TRUE(none.empty());
}

// The strips follow the infill wall's sloping top and bottom: over a stretch
// that is only part of the face they run at the heights above the
// stretch's ends, not at the wall's end heights.
TEST_F(MeshPathsTest, StripsFollowASlopingTopOrBottomOverPartOfTheFace)
{
    // The sloping top 3000 -> 3600 under a wall standing on the first half
    // of the face; the sloping bottom 3000 -> 3600 on a wall under it.
    Bag sloping = WallBag(0, 3000, 3600);
    sloping.emplace_back("TopVector", AcGeVector3d(0.1, 0, -1).normal());
    Bag raised = WallBag(3000, 9000, 9000);
    for (auto& [key, value] : raised)
        if (key == "d_dEndDibg") value = CPropVariant(3600.0);
    raised.emplace_back("DownVector", AcGeVector3d(-0.1, 0, 1).normal());
    const struct {
        const char* what;
        Bag infill, other;
    } cases[] = {{"top", sloping, WallBag(6000, 9000, 9000)}, {"bottom", raised, WallBag(0, 2000, 2000)}};
    for (const auto& c : cases) {
        CCalEntity* infill = Infill(c.infill);
        CCalEntity* other = Other(c.other, -100, 100, 302, 0, 3000);
        const TswPieceArray pieces = Strips(infill, {other});
        ASSERT_EQ(pieces.size(), 1u) << c.what;
        ExpectPoint(pieces[0].ptStart, {0, 100, 3000}, c.what);
        ExpectPoint(pieces[0].ptEnd, {3000, 100, 3300}, c.what);
    }
}

// The bottom strip does not hang on the way the face is drawn: the two
// bottoms are compared above one point.
TEST_F(MeshPathsTest, BottomStripTheSameWhicheverWayTheFaceIsDrawn)
{
    // A bottom rising 0 -> 600 along the face.
    auto rising = [](double bottom, double top) {
        Bag bag = WallBag(bottom, top, top);
        bag.emplace_back("DownVector", AcGeVector3d(-0.1, 0, 1).normal());
        return bag;
    };
    struct Case {
        const char* what;
        Bag infill, other;
        std::vector<double> heights;  // the strip's at x 0 and x 6000
    } cases[] = {
        {"same rising bottom", rising(0, 3000), rising(0, 3000), {}},
        {"rising from the other's level bottom", rising(0, 3000), WallBag(0, 3000, 3000), {0, 600}},
        {"level on a wall with a rising bottom", WallBag(3000, 6000, 6000), rising(0, 3000), {3000, 3000}},
    };
    for (const Case& c : cases) {
        for (const bool backwards : {false, true}) {
            const std::string what = std::string(c.what) + (backwards ? ", along -x" : ", along +x");
            CCalEntity* infill = Infill(c.infill);
            const TswPieceArray pieces = Strips(infill, {Other(c.other, -100, 100)}, 1, backwards);
            EXPECT_EQ(pieces.size(), c.heights.empty() ? 0u : 1u) << what;
            if (pieces.size() != 1u || c.heights.empty()) continue;
            const AcGePoint3d at0(0, 100, c.heights[0]), at6000(6000, 100, c.heights[1]);
            ExpectPoint(pieces[0].ptStart, backwards ? at6000 : at0, what, 1e-3);
            ExpectPoint(pieces[0].ptEnd, backwards ? at0 : at6000, what, 1e-3);
        }
    }
}

TEST_F(MeshPathsTest, InternalCornerSkipsOnlyThatWall)
{
    // A wall beyond the face (y 100..400) forms a corner reaching 300; with
    // the corner flag 0 it gives nothing, and the flush wall listed after
    // it still gives its strip.
    CCalEntity* infill = Infill(WallBag(3000, 6000, 6000));
    CCalEntity* corner = Other(WallBag(0, 3000, 3000), 100, 400);
    CCalEntity* flush = Other(WallBag(0, 3000, 3000), -100, 100);
    const TswPieceArray pieces = Strips(infill, {corner, flush}, 0);
    ASSERT_EQ(pieces.size(), 1u);
    ExpectPoint(pieces[0].ptStart, {0, 100, 3000}, "the flush wall's strip");
    EXPECT_EQ(Strips(infill, {corner, flush}, 1).size(), 2u);
}

TEST_F(MeshPathsTest, SlopingTopsGiveTheStripWhereTheyRiseAboveTheInfill)
{
    // The other wall's top tilted along the face (z = its top + k x): the
    // top strip lies where it rises above the infill's top, on the side of
    // the crossing X where it does, and nowhere when it lies below.
    auto tilted = [](double bottom, double top, double k) {
        Bag bag = WallBag(bottom, top, top + k * 6000);
        bag.emplace_back("TopVector", AcGeVector3d(k, 0, -1).normal());
        return bag;
    };
    struct Run {
        double x0, x1, z;
    };
    struct Case {
        const char* what;
        Bag infill, other;
        std::vector<Run> runs;
    } cases[] = {
        // Through the start post below the top 3000, above it beyond x 3000.
        {"rising through the start post", WallBag(0, 3000, 3000), tilted(3000, 2500, 1.0 / 6), {{3000, 6000, 3000}}},
        // Through the top edge's start and falling: below it all along.
        {"falling from the edge's start", WallBag(0, 3000, 3000), tilted(3000, 3000, -1.0 / 6), {}},
        // Above the top at the start, below it beyond x 3000.
        {"falling across the edge", WallBag(0, 3000, 3000), tilted(3000, 3500, -1.0 / 6), {{0, 3000, 3000}}},
        // Above the top all along.
        {"above all along", WallBag(0, 3000, 3000), tilted(3000, 6000, 1.0 / 1200), {{0, 6000, 3000}}},
        // Standing on a wall whose top 2990..2995 lies below its bottom: the
        // bottom strip only, no top strip at 6000.
        {"below the infill's bottom", WallBag(3000, 6000, 6000), tilted(0, 2990, 1.0 / 1200), {{0, 6000, 3000}}},
        // A top normal without rise is taken as absent: level at 6000.
        {"upright top normal", WallBag(0, 3000, 3000),
         [] {
             Bag bag = WallBag(3000, 6000, 6000);
             bag.emplace_back("TopVector", AcGeVector3d(0, 1, 0));
             return bag;
         }(),
         {{0, 6000, 3000}}},
    };
    for (const Case& c : cases) {
        CCalEntity* infill = Infill(c.infill);
        const TswPieceArray pieces = Strips(infill, {Other(c.other, -100, 100)});
        EXPECT_EQ(pieces.size(), c.runs.size()) << c.what;
        if (pieces.size() != c.runs.size()) continue;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ExpectPoint(pieces[i].ptStart, {c.runs[i].x0, 100, c.runs[i].z}, c.what, 1e-3);
            ExpectPoint(pieces[i].ptEnd, {c.runs[i].x1, 100, c.runs[i].z}, c.what, 1e-3);
        }
    }
}

// --- cuts ---

TEST_F(MeshPathsTest, ColumnsCutThePathsTheyStandIn)
{
    CCalEntity* a = Column(-200, 200, 3000);
    CCalEntity* b = Column(5800, 6200, 3000);
    CCalEntity* c = Column(2800, 3200, 3000);
    CCalEntity* low = Column(2800, 3200, 500);
    CCalEntity* topless = Add(201, {}, {});
    Outline(topless, 2800, -200, 3200, 200);
    struct Case {
        const char* what;
        TswPiece piece;
        std::vector<CCalEntity*> columns;
        std::vector<std::pair<double, double>> runs;  // x of start and end
    } cases[] = {
        {"from inside A to inside B", Path(0, 6000, 1000, 1000), {a, b}, {{200, 5800}}},
        {"through C", Path(400, 5600, 1000, 1000), {c}, {{400, 2800}, {3200, 5600}}},
        {"through C, into B", Path(400, 6000, 1000, 1000), {c, b}, {{400, 2800}, {3200, 5800}}},
        {"into B, through C", Path(400, 6000, 1000, 1000), {b, c}, {{400, 2800}, {3200, 5800}}},
        {"over a low column", Path(400, 5600, 1000, 1000), {low}, {{400, 5600}}},
        {"wholly inside C", Path(2900, 3100, 1000, 1000), {c}, {{3100, 3100}}},
        // Starting in C, looping out below it and ending in it again: both
        // stretches inside C go, the loop between them stays.
        {"out of C and back in", [] {
             TswPiece loop = Path(3000, 3100, 1000, 1000);
             loop.dBulge = std::tan((2 * M_PI - 2 * std::asin(50.0 / 400)) / 4);  // radius 400
             return loop;
         }(), {c}, {{2800, 3200}}},
        // A column without "d_dDingbg" stands to 0: the path passes over it.
        {"column without a top", Path(400, 5600, 1000, 1000), {topless}, {{400, 5600}}},
    };
    for (const Case& k : cases) {
        TswPieceArray pieces{k.piece};
        CCalAlgMethodWall::CutTSWPiecesByColumns(pieces, k.columns);
        ASSERT_EQ(pieces.size(), k.runs.size()) << k.what;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i].ptStart.x, k.runs[i].first, 1e-6) << k.what << " #" << i;
            EXPECT_NEAR(pieces[i].ptEnd.x, k.runs[i].second, 1e-6) << k.what << " #" << i;
            // The legs keep their offsets from the start.
            EXPECT_EQ(pieces[i].ptLeg1 - pieces[i].ptStart, AcGeVector3d(0, 0, 150)) << k.what;
            EXPECT_EQ(pieces[i].ptLeg2 - pieces[i].ptStart, AcGeVector3d(0, 0, -150)) << k.what;
        }
    }
    // A rising path keeps its heights at the cuts: z = 1000 + x / 10.
    TswPieceArray rising{Path(0, 6000, 1000, 1600)};
    CCalAlgMethodWall::CutTSWPiecesByColumns(rising, {c});
    ASSERT_EQ(rising.size(), 2u);
    EXPECT_NEAR(rising[0].ptEnd.z, 1280.0, 1e-6);
    EXPECT_NEAR(rising[1].ptStart.z, 1320.0, 1e-6);
}

TEST_F(MeshPathsTest, BrickWallsAndBeamsCutTheJointPieces)
{
    using Kind = CCalAlgMethodWall::PathObstacles;
    // A brick wall reaching above the piece, crossed by it: split; one
    // holding the whole piece leaves it no length, as a column would.
    CCalEntity* brick = Other(WallBag(0, 4000, 4000), -200, 200, 304, 2800, 3200);
    TswPieceArray crossed{Path(0, 6000, 3000, 3000)};
    CCalAlgMethodWall::CutTSWPiecesByObstacles(crossed, {brick}, Kind::kColumnsAndBricks, false);
    ASSERT_EQ(crossed.size(), 2u);
    EXPECT_NEAR(crossed[0].ptEnd.x, 2800.0, 1e-6);
    EXPECT_NEAR(crossed[1].ptStart.x, 3200.0, 1e-6);
    TswPieceArray held{Path(2900, 3100, 3000, 3000)};
    CCalAlgMethodWall::CutTSWPiecesByObstacles(held, {brick}, Kind::kColumnsAndBricks, false);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NEAR(held[0].ptStart.x, 3100.0, 1e-6);
    // Held whole by a brick wall below it: passed over, whole.
    CCalEntity* low = Other(WallBag(0, 2000, 2000), -200, 200, 304, 2800, 3200);
    TswPieceArray over{Path(2900, 3100, 3000, 3000)};
    CCalAlgMethodWall::CutTSWPiecesByObstacles(over, {low}, Kind::kColumnsAndBricks, false);
    EXPECT_NEAR(over[0].ptStart.x, 2900.0, 1e-6);

    // Beams: a piece under the beam's bottom passes; one above it is cut.
    auto beam = [&](double bottom) {
        CCalEntity* b = Add(101, {{"startpoint", AcGePoint3d(2800, 0, bottom + 400)},
                                  {"endpoint", AcGePoint3d(3200, 0, bottom + 400)},
                                  {"JMHeight", 400.0}},
                            {});
        Outline(b, 2800, -200, 3200, 200);
        return b;
    };
    TswPieceArray under{Path(0, 6000, 2880, 2880)};
    CCalAlgMethodWall::CutTSWPiecesByObstacles(under, {beam(3100)}, Kind::kBeams, true);
    ASSERT_EQ(under.size(), 1u);
    EXPECT_NEAR(under[0].ptEnd.x, 6000.0, 1e-6);
    TswPieceArray through{Path(0, 6000, 2880, 2880)};
    CCalAlgMethodWall::CutTSWPiecesByObstacles(through, {beam(2800)}, Kind::kBeams, true);
    EXPECT_EQ(through.size(), 2u);
}

// --- bodies ---

TEST_F(MeshPathsTest, InfillSolidsLoseTheirRunThroughBeams)
{
    CCalEntity* w = Add(306, {}, {});
    CCalItem* item = Item(w, 30602, "m2", {});
    // Passing under a beam: the whole length, two sides of W.
    CCalEntity* above = Add(101, {}, {sftest::Box(0, -150, 3500, 6000, 300, 500)});
    int count = 0;
    m_rule.InitValue();
    m_rule.CreateTSWTcqPieceEnts({Path(0, 6000, 3000, 3000)}, {above}, {}, 300, count, item, w->GetPropW()->GetProps());
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(m_rule.GetLength(), 6000.0, 1e-6);
    EXPECT_NEAR(m_rule.GetArea(), 6000.0 * 300 * 2, 1e-3);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    ASSERT_NE(Key(w, "TSWWAY" + qncommon::SimpleStr(1, 3)), nullptr);
    EXPECT_EQ(Key(w, "TSWWAY" + qncommon::SimpleStr(1, 3))->GetAsInteger(), 1);

    // Through a beam over x 2000..4000: 2000 less.
    CCalEntity* through = Add(101, {}, {sftest::Box(2000, -150, 2900, 2000, 300, 600)});
    m_rule.InitValue();
    m_rule.CreateTSWTcqPieceEnts({Path(0, 6000, 3000, 3000)}, {through}, {}, 300, count, item,
                                 w->GetPropW()->GetProps());
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(m_rule.GetLength(), 4000.0, 0.1);
    EXPECT_NEAR(m_rule.GetArea(), 4000.0 * 300 * 2, 60.0);

    // A path of 1 or less gives nothing.
    m_rule.InitValue();
    m_rule.CreateTSWTcqPieceEnts({Path(0, 1, 3000, 3000)}, {}, {}, 300, count, item, w->GetPropW()->GetProps());
    EXPECT_EQ(count, 2);
    EXPECT_EQ(m_rule.GetArea(), 0.0);
}

TEST_F(MeshPathsTest, JointPiecesBecomeFaceBodies)
{
    CCalEntity* w = Add(304, {}, {});
    CCalItem* item = Item(w, 30405, "m2", {});
    // A slab strip along the underside: 150 down the face, 150 out.
    TswPiece slab = Path(0, 6000, 2880, 2880, 120);
    slab.ptLeg1 = {0, 120, 2730};
    slab.ptLeg2 = {0, 270, 2880};
    // A piece left without length by a column gives no body.
    TswPiece gone = Path(3100, 3100, 3000, 3000);
    int count = 0;
    m_rule.InitValue();
    m_rule.CreateTSWPathFaceEnts({slab, gone, Path(0, 1.5, 3000, 3000)}, {}, 0, 3000, 0, count, item,
                                 w->GetPropW()->GetProps());
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(m_rule.GetArea(), 2 * 300.0 * 6000, 1e-2);
    EXPECT_EQ(m_rule.GetLength(), 0.0);
    EXPECT_EQ(item->GetCalSolid().size(), 1u);
    EXPECT_EQ(Key(w, "TSWWAY" + qncommon::SimpleStr(1, 3))->GetAsInteger(), 1);
}

}  // namespace
}  // namespace sfwallmeshpaths_test
