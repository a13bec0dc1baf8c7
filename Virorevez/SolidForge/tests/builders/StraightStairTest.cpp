// Straight stairs: one, two or three flights in a line, and steps on a spine.
#include <gtest/gtest.h>

#include <cmath>

#include "StairFixture.h"

namespace straightstair_test {
namespace {

using namespace stairtest;

CStairData OneFlight(int vectorId)
{
    CStairData d = TwoStepFlights(vectorId);
    d.D1 = 1200;
    d.gzcd1 = 100;
    d.gzcd2 = 150;
    d.tl1b = 200;
    d.tl2b = 250;
    d.tl2h = 400;
    d.lhg = 1000;
    d.fsjb = 60;
    return d;
}

const AcGePoint3d kBase(1000, 2000, 500), kOrigin(0, 0, 0);

TEST(StraightStairTest, OneFlightWithTheBeamsItHas)
{
    // No height for beam 1: the flight and the top beam, 1450 long (100 +
    // 1200 + 150), 250 deep from y0, its top level with the flight's top.
    const Body stair(Access::ZXDP(kBase, 0, OneFlight(40302)));
    EXPECT_NEAR(Volume(stair.get()), kTwoStepSection * 1200 + 1450 * 250 * 400, 1);
    ExpectExtents(stair.get(), {900, 1200, 350, 2350, 2250, 1100});

    // Beam 1 under the start reaches 0.1 into the flight.
    CStairData withBeam1 = OneFlight(40302);
    withBeam1.tl1h = 300;
    const Body both(Access::ZXDP(kBase, 0, withBeam1));
    const Body beam1 = Clip(both.get(), {0, 0, 0, 999, 1300, 5000});
    ExpectExtents(beam1.get(), {900, 1000, 200, 999, 1200.1, 500});
}

TEST(StraightStairTest, HandrailsByVariant)
{
    const Body bare(Access::ZXDP(kBase, 0, OneFlight(40302)));
    // Bands centred 60 inside the edges x 1000 and 2200; each climbs from
    // tread / 2 before the flight (y 1000) over K1 + tread, its posts
    // standing on the first tread (z 800), its top 100 over z0 + lhg - 100 + H1.
    struct Case {
        int vectorId;
        bool railed;
        double x0, x1;
    };
    const Case cases[] = {
        {40301, true, 2200 - 60 - 25, 2200 - 60 + 25},
        {40303, true, 1000 + 60 - 25, 2200 - 60 + 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vectorId);
        const Body stair(Access::ZXDP(kBase, 0, OneFlight(c.vectorId)));
        const Body rails = Beyond(stair.get(), bare.get());
        ExpectExtents(rails.get(), {c.x0, 1000, 800, c.x1, 2200, 2100});
    }
    // Both rails are alike: twice the one-sided volume.
    const Body one(Access::ZXDP(kBase, 0, OneFlight(40301)));
    const Body two(Access::ZXDP(kBase, 0, OneFlight(40303)));
    const double rail = Volume(one.get()) - Volume(bare.get());
    EXPECT_GT(rail, 0);
    EXPECT_NEAR(Volume(two.get()) - Volume(bare.get()), 2 * rail, 1e-6 * rail);
}

TEST(StraightStairTest, SecondFlightStandsOnTheLandingByItsDepth)
{
    // Two flights of the same two steps with a landing 1000 long between
    // them; flight 2's slab reaches 150 below its start. A thinner landing
    // (100) cuts flight 2 level at its underside, taking 1666.67 mm2 off its
    // section; at exactly 150, or thicker, flight 2 stays plain.
    CStairData d = TwoStepFlights(40305);
    d.D1 = 1000;
    d.ptbc1 = 1000;
    const struct {
        double landing, volume;
    } cases[] = {
        {100, 1000 * (kTwoStepSection + 100 * 1000 + kTwoStepSection - 50 * (200.0 / 3) / 2)},
        {150, 1000 * (2 * kTwoStepSection + 150 * 1000)},
        {200, 1000 * (2 * kTwoStepSection + 200 * 1000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.landing);
        d.ptbh1 = c.landing;
        const Body stair(Access::ZXSP(kOrigin, 0, d));
        EXPECT_NEAR(Volume(stair.get()), c.volume, 1);
        ExpectExtents(stair.get(), {0, -2600, -150, 1000, 0, 1200});
    }
}

TEST(StraightStairTest, ThreeFlightsCarryTheirSixBeams)
{
    // Flights 1 to 3 start at y -4400, -2600 and -800; the landings at
    // -3600 and -1800, 1000 long; the stair tops out at 1800 on y 0.
    CStairData d = TwoStepFlights(40308);
    d.D1 = 1000;
    d.ptbc1 = d.ptbc2 = 1000;
    d.ptbh1 = d.ptbh2 = 100;
    d.gzcd1 = 200;
    double* beams[][2] = {{&d.tl1b, &d.tl1h}, {&d.tl2b, &d.tl2h}, {&d.tl3b, &d.tl3h},
                          {&d.tl4b, &d.tl4h}, {&d.tl5b, &d.tl5h}, {&d.tl6b, &d.tl6h}};
    for (int j = 0; j < 6; ++j) {
        *beams[j][0] = 150;
        *beams[j][1] = 250 + 10 * j;
    }
    const Body stair(Access::ZXSanP(kOrigin, 0, d));
    // Each beam's plan range along the climb and its top.
    const struct {
        const char* what;
        double y0, y1, top, height;
    } cases[] = {
        {"under the start", -4550, -4399.9, 0, 250},
        {"at the top", 0, 150, 1800, 260},
        {"landing 1, flight 1 side", -3600, -3450, 600, 270},
        {"landing 1, flight 2 side", -2750, -2600, 600, 280},
        {"landing 2, flight 2 side", -1800, -1650, 1200, 290},
        {"landing 2, flight 3 side", -950, -800, 1200, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Beyond the stair's -X side only the beams' bearing ends lie.
        const Body beam = Clip(stair.get(), {-300, c.y0 - 10, -1000, -1, c.y1 + 10, 3000});
        ExpectExtents(beam.get(), {-200, c.y0, c.top - c.height, -1, c.y1, c.top});
    }
}

TEST(StraightStairTest, RailsRunOverEveryFlightAndLanding)
{
    // Two-step flights 1000 wide and landings 1000 long and 100 thick from
    // the origin; lhg 1000, rails 60 inside the edges (the +X band at 915).
    auto record = [](int vectorId) {
        CStairData d = TwoStepFlights(vectorId);
        d.D1 = 1000;
        d.ptbc1 = d.ptbc2 = 1000;
        d.ptbh1 = d.ptbh2 = 100;
        d.lhg = 1000;
        d.fsjb = 60;
        return d;
    };
    // From tread / 2 before flight 1 to tread / 2 past the top (y 200);
    // from the posts on the first tread (z 300) to the last band's top
    // (its start 900 above the flight's base, then the rise and 100).
    const struct {
        Access::Kind kind;
        int vectorId, bare;
        Box3 rails;
    } cases[] = {
        {Access::ZXSP, 40304, 40305, {915, -2800, 300, 965, 200, 2200}},
        {Access::ZXSP, 40306, 40305, {35, -2800, 300, 965, 200, 2200}},
        {Access::ZXSanP, 40307, 40308, {915, -4600, 300, 965, 200, 2800}},
        {Access::ZXSanP, 40309, 40308, {35, -4600, 300, 965, 200, 2800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vectorId);
        const Body stair(c.kind(kOrigin, 0, record(c.vectorId)));
        const Body bare(c.kind(kOrigin, 0, record(c.bare)));
        const Body rails = Beyond(stair.get(), bare.get());
        ExpectExtents(rails.get(), c.rails);
    }
    // Over each landing (-3600 and -1800, 1000 long) a straight rail joins
    // the rails tread / 2 in from either end: 600 long, 100 high at the
    // landing's top + 900.
    const Body stair(Access::ZXSanP(kOrigin, 0, record(40307)));
    const struct {
        double y0, z0;
    } landings[] = {{-3400, 1500}, {-1600, 2100}};
    for (const auto& l : landings) {
        SCOPED_TRACE(l.y0);
        const Body straight = Clip(stair.get(), {0, l.y0 + 1, l.z0 - 899, 2000, l.y0 + 599, 5000});
        ExpectExtents(straight.get(), {915, l.y0 + 1, l.z0, 965, l.y0 + 599, l.z0 + 100});
        EXPECT_NEAR(Volume(straight.get()), 50 * 598 * 100, 1);
    }
}

TEST(StraightStairTest, StepsOnASpine)
{
    // Plate 1000 wide, 40 thick at its edges and 100 deep at the spine;
    // spine 200 wide and 200 deep below that; treads 300 by 150. The section
    // is 200 * 100 + 400 * (40 + 100) + 200 * 200 = 116000 mm2 over 300.1;
    // the cut along the pitch (150 / 300) takes a wedge off the spine's
    // underside: 200 * 0.5 * 300.1^2 / 2.
    CStairData d;
    d.VectorID = 40325;
    d.D1 = 1000;
    d.K1 = 900;
    d.tbk1 = 300;
    d.tbg1 = 150;
    d.H2 = 40;
    d.H3 = 100;
    d.tbk2 = 200;
    d.tbg2 = 200;
    const double oneBlock = 116000 * 300.1 - 200 * 0.5 * 300.1 * 300.1 / 2;
    const struct {
        int steps;
        double angle;
        Box3 extents;
    } cases[] = {
        // The first step's top at z0 + 150 = 650, the spine's bottom 300 below.
        {0, 0, {1000, 1100, 350, 2000, 1400.1, 650}},
        {0, M_PI, {0, 2599.9, 350, 1000, 2900, 650}},
        {2, 0, {1000, 1100, 350, 2000, 2000.1, 950}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        d.N1 = c.steps;
        const Body stair(Access::YB(kBase, c.angle, d));
        ExpectExtents(stair.get(), c.extents);
        if (c.steps == 0) {
            EXPECT_NEAR(Volume(stair.get()), oneBlock, 1);
        }
    }
    // Each further step adds a block raised one riser; past the first block
    // the second's underside starts on the same sloping plane (350 + 0.5 * 300.1).
    d.N1 = 1;
    const Body two(Access::YB(kBase, 0, d));
    const Body spine = Clip(two.get(), {0, 1400.1, 0, 3000, 1700, 5000});
    ExpectExtents(spine.get(), {1000, 1400.1, 350 + 150.05, 2000, 1700, 800}, 0.01);

    // No step section, or a cut without a plane: nothing.
    CStairData flat = d;
    flat.D1 = 0;
    flat.tbk2 = 0;
    EXPECT_EQ(Access::YB(kBase, 0, flat), nullptr);
    CStairData level = d;
    level.tbg1 = 0;
    level.CDK = level.tbk1;
    EXPECT_EQ(Access::YB(kBase, 0, level), nullptr);
}

}  // namespace
}  // namespace straightstair_test
