// Parallel stairs: two flights beside a well, three between two wells.
#include <gtest/gtest.h>

#include <string>

#include "FloorPanel/SL_UIFunction.h"
#include "StairFixture.h"

namespace parallelstair_test {
namespace {

using namespace stairtest;

// Two-step flights turning at a landing 1200 deep and 100 thick that ends
// at y -0.1.
CStairData Parallel(int vectorId, double width, double well)
{
    CStairData d = TwoStepFlights(vectorId);
    d.D1 = width;
    d.tjk = well;
    d.ptbc1 = 1200;
    d.ptbh1 = 100;
    d.gzcd1 = d.gzcd2 = 150;
    d.lhg = 1000;
    d.fsjb = 60;
    return d;
}

// The same with a second flight under the slab given, and a landing 500
// deep and 100 thick.
CStairData WithSecondFlight(int vectorId, double slab)
{
    CStairData d = Parallel(vectorId, 2500, 100);
    d.tbh2 = slab;
    d.ptbc2 = 500;
    d.ptbh2 = 100;
    return d;
}

const AcGePoint3d kOrigin(0, 0, 0);

TEST(ParallelStairTest, EqualSecondFlightIgnoresFlightTwo)
{
    // Flights 1200 wide beside a well of 100; the second flight returns
    // from the landing (y -1200) to y -2000, its top at 2 * 600.
    CStairData d = Parallel(40310, 2500, 100);
    d.tl2b = 200;
    d.tl2h = 300;
    const Body stair(Access::BZSP(kOrigin, 0, d));
    CStairData other = d;
    other.N2 = 5;
    other.K2 = 3000;
    other.H2 = 2000;
    other.tbh2 = 300;
    other.tbg2 = 400;
    other.tbk2 = 600;
    other.ptbc2 = 500;
    other.ptbh2 = 200;
    const Body same(Access::BZSP(kOrigin, 0, other));
    EXPECT_NEAR(Volume(same.get()), Volume(stair.get()), 1e-6 * Volume(stair.get()));

    // Beam 2 under the second flight's top end, K1 beyond the landing.
    const Body beam2 = Clip(stair.get(), {-300, -5000, -1000, -1, 5000, 5000});
    ExpectExtents(beam2.get(), {-150, -2200, 900, -1, -2000, 1200});
    // The second flight (without the beam), clear of its rail, short of the landing.
    const Body plain(Access::BZSP(kOrigin, 0, Parallel(40310, 2500, 100)));
    const Body second = Clip(plain.get(), {2400, -5000, -1000, 2499, -1201, 5000});
    ExpectExtents(second.get(), {2400, -2000, 450.75, 2499, -1201, 1200});
    // Above the first flight's rail only the second's rises: its band is
    // centred 60 beyond the well's edge (2500 + 100) / 2 and climbs from
    // 1500 at y -1000 to 2100 at y -2200 (its top passes 1750 at y -1300).
    const Body rail2 = Clip(stair.get(), {-1000, -5000, 1750, 4000, 5000, 5000});
    ExpectExtents(rail2.get(), {1335, -2200, 1750, 1385, -1300, 2200});
}

TEST(ParallelStairTest, SecondFlightOfItsOwn)
{
    // Flight 2's thick slab reaches 500 below its start (400 * 500 / 400):
    // kept whole beside a top landing, cut level at the landing's underside
    // (600 - 100) after a landing extension of 500.
    const struct {
        int vectorId;
        double lowest, yEnd;
    } cases[] = {
        {40311, 100 + 0.75, -1200 - 800 - 500},
        {40312, 500, -1200 - 500 - 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vectorId);
        const Body stair(Access::BZSP(kOrigin, 0, WithSecondFlight(c.vectorId, 400)));
        const Body second = Clip(stair.get(), {2400, -5000, -1000, 2499, -1201, 5000});
        ExpectExtents(second.get(), {2400, c.yEnd, c.lowest, 2499, -1201, 1200}, 0.01);
    }
}

TEST(ParallelStairTest, RailAndPostsOverTheSecondLanding)
{
    // The second rail's line lies 60 beyond the well's edge, at 1360; a
    // 50-wide straight rail centred on it runs over the landing of flight 2 between
    // two 25 x 25 posts 900 high (lhg - 100) standing on that landing. Top
    // landing (40311): y -2500 to -2000, top 1200, the rail 500 - 200 long
    // from its end; landing extension (40312): y -1700 to -1200, top 600,
    // the rail 500 long from -1500. Cut off just clear of the rails.
    const struct {
        int vectorId;
        Box3 window, extents;
        double volume;
    } cases[] = {
        {40311, {1300, -2600, 1201, 1400, -2201, 3000}, {1335, -2500, 1201, 1385, -2201, 2200},
         50 * 299 * 100 + 25 * 25 * 899 + 25 * 24 * 899},
        {40312, {1300, -1499, 601, 1400, -1001, 3000}, {1335, -1499, 601, 1385, -1001, 1600},
         50 * 498 * 100 + 2 * 25 * 24 * 899},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vectorId);
        const Body stair(Access::BZSP(kOrigin, 0, WithSecondFlight(c.vectorId, 120)));
        const Body rails = Clip(stair.get(), c.window);
        ExpectExtents(rails.get(), c.extents);
        EXPECT_NEAR(Volume(rails.get()), c.volume, 1);
    }
}

TEST(ParallelStairTest, CrossRailSpansTheWell)
{
    // Over the landing, tread / 2 in from its edge, the cross rail joins the
    // two rail lines: well + 2 * 60 + 50 long from 60 + 25 inside the well.
    const struct {
        double well, x0;
    } cases[] = {{0, 1250 - 85}, {100, 1200 - 85}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.well);
        const Body stair(Access::BZSP(kOrigin, 0, Parallel(40310, 2500, c.well)));
        const Body cross = Clip(stair.get(), {-1000, -999, 601, 4000, -951, 5000});
        ExpectExtents(cross.get(), {c.x0, -999, 1500, c.x0 + c.well + 170, -951, 1600});
    }
}

TEST(ParallelStairTest, ThreeFlightsBetweenTwoWells)
{
    // 3000 wide with wells of 150: flights 900 wide at 0, 1050 and 2100.
    // Below half a riser only the flights that start on the ground appear.
    const struct {
        int vectorId;
        double from, to, x0, x1;
    } feet[] = {
        {40323, -10, 3010, 1050, 1950},
        {40322, -10, 1500, 0, 900},
        {40322, 1500, 3010, 2100, 3000},
    };
    for (const auto& c : feet) {
        SCOPED_TRACE(c.vectorId);
        const Body stair(Access::PX(kOrigin, 0, Parallel(c.vectorId, 3000, 150)));
        const Body foot = Clip(stair.get(), {c.from, -5000, -1000, c.to, 5000, 150});
        ASSERT_NE(foot, nullptr);
        const Box3 e = Extents(foot.get());
        EXPECT_NEAR(e.x0, c.x0, 1e-3);
        EXPECT_NEAR(e.x1, c.x1, 1e-3);
        EXPECT_NEAR(e.y0, -2000, 1e-3);
    }
    // High above, only the rails of the returning flights: both sides of
    // the centre flight (60 inside 1050 and 1950), or the well sides of the
    // outer flights (60 inside 900 and 2100).
    const struct {
        int vectorId;
        double x0, x1;
    } rails[] = {{40322, 1110 - 25, 1890 + 25}, {40323, 840 - 25, 2160 + 25}};
    for (const auto& c : rails) {
        SCOPED_TRACE(c.vectorId);
        const Body stair(Access::PX(kOrigin, 0, Parallel(c.vectorId, 3000, 150)));
        const Body high = Clip(stair.get(), {-1000, -5000, 1700, 4000, 5000, 5000});
        ASSERT_NE(high, nullptr);
        const Box3 e = Extents(high.get());
        EXPECT_NEAR(e.x0, c.x0, 1e-3);
        EXPECT_NEAR(e.x1, c.x1, 1e-3);
        EXPECT_NEAR(e.z1, 2 * 600 + 1000, 1e-3);
    }
}

TEST(ParallelStairTest, WellsThatLeaveTheFlightsNoWidthBuildNoStair)
{
    // Flights of width (D1 - tjk) / 2 or (D1 - 2 tjk) / 3 at or below 0
    // would be swept back across the well, out of the stair's width (a well
    // of 1200 in a 1000 stair put parts from x -185 to 1185): no stair, and
    // a line saying why.
    const struct {
        Access::Kind kind;
        int vectorId;
        double width, well;
    } cases[] = {
        {Access::BZSP, 40310, 1000, 1200},
        {Access::BZSP, 40311, 1000, 1000},
        {Access::BZSP, 40312, 1000, 1000.0000001},
        {Access::PX, 40322, 1000, 500},
        {Access::PX, 40323, 1000, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vectorId << " well " << c.well);
        SL_UIFunction::ClearSentErrorMsgs();
        CStairData d = WithSecondFlight(c.vectorId, 120);
        d.D1 = c.width;
        d.tjk = c.well;
        const Body stair(c.kind(kOrigin, 0, d));
        EXPECT_TRUE(stair == nullptr) << "a stair was built";
        const auto& sent = SL_UIFunction::GetSentErrorMsgs();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty()) continue;
        EXPECT_EQ(sent[0].code, 1000);
        EXPECT_NE(sent[0].text.find("VectorID:" + std::to_string(c.vectorId)), std::string::npos) << sent[0].text;
        EXPECT_NE(sent[0].text.find("未生成楼梯"), std::string::npos) << sent[0].text;
    }
    SL_UIFunction::ClearSentErrorMsgs();
}

TEST(ParallelStairTest, BeamBearings)
{
    // The three-flight kind bears gzcd on both sides; the two-flight kind
    // gzcd1 on -X and gzcd2 on +X.
    const struct {
        Access::Kind kind;
        int vectorId;
        double x0, x1;
    } cases[] = {
        {Access::PX, 40322, -200, 3200},
        {Access::BZSP, 40310, -50, 3400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vectorId);
        CStairData d = Parallel(c.vectorId, 3000, 150);
        d.gzcd = 200;
        d.gzcd1 = 50;
        d.gzcd2 = 400;
        d.tl1b = 200;
        d.tl1h = 300;
        const Body stair(c.kind(kOrigin, 0, d));
        ASSERT_NE(stair, nullptr);
        const Box3 e = Extents(stair.get());
        EXPECT_NEAR(e.x0, c.x0, 1e-3);
        EXPECT_NEAR(e.x1, c.x1, 1e-3);
        // Beam 1 at the landing's flight-side edge, its top level with the landing.
        const Body beam = Clip(stair.get(), {c.x0 - 10, -5000, -1000, -1, 5000, 5000});
        ExpectExtents(beam.get(), {c.x0, -1200, 300, -1, -1000, 600});
    }
}

}  // namespace
}  // namespace parallelstair_test
