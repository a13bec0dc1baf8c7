// Stairs whose centre flight divides at a landing into flights to the left
// and to the right.
#include <gtest/gtest.h>

#include "PartOps/CPropException.h"
#include "TurnStairFixture.h"

namespace split_stair_test {
namespace {

using namespace turn_stair_test;

struct Probe {
    const char* what;
    AcGePoint3d lo, hi;
    double volume;
};

void ExpectProbes(const AcDbEntity* stair, std::initializer_list<Probe> probes)
{
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_NEAR(VolumeIn(stair, p.lo, p.hi), p.volume, 10);
    }
}

// The centre flight 1500 wide, 10 steps of 300 × 150 (K1 3000, H1 1500);
// the landing 1200 deep and 100 thick; to the right flight 2, 8 steps (K2
// 2400, H2 1200), to the left flight 3, 6 steps (K3 1800, H3 900), both
// 1200 wide with treads of 300; all 120 thick; beams 200 × 300 bearing 100
// and 150.
CStairData TStair()
{
    CStairData d;
    d.VectorID = 40321;
    d.D1 = 1500, d.D2 = 1200;
    d.N1 = 10, d.tbk1 = 300, d.tbg1 = 150, d.K1 = 3000, d.H1 = 1500, d.tbh1 = 120;
    d.N2 = 8, d.tbk2 = 300, d.tbg2 = 150, d.K2 = 2400, d.H2 = 1200, d.tbh2 = 120;
    d.N3 = 6, d.tbk3 = 300, d.tbg3 = 150, d.K3 = 1800, d.H3 = 900, d.tbh3 = 120;
    d.ptbh1 = 100;
    d.tl1b = d.tl2b = 200, d.tl1h = d.tl2h = 300;
    d.gzcd1 = 100, d.gzcd2 = 150;
    d.lhg = 900;
    d.fsjb = 150;
    return d;
}

TEST(SplitStairTest, SideFlightsLeaveTheLandingToBothSidesEachWithItsBeam)
{
    const Body stair(Stairs::SFZJ(AcGePoint3d(0, 0, 0), 0, TStair()));
    ASSERT_TRUE(stair);
    const double railLevel = 1500 + 900 - 100;
    ExpectProbes(stair.get(),
                 {
                     {"landing", {0, 3000, 1350}, {1500, 4250, 1550}, 1500.0 * 1200 * 100},
                     // Each beam at the top of its own flight: 2400 on the left,
                     // 2700 on the right; 200 × (100 + 1200 + 150) × 300.
                     {"left beam", {-2100, 2000, 2000}, {-1800, 5500, 2450}, 200.0 * 1450 * 300},
                     {"right beam", {3900, 2000, 2300}, {4200, 5500, 2750}, 200.0 * 1450 * 300},
                     // The left flight's slab (134.16 deep) is cut level with the
                     // landing's underside (1400).
                     {"under the landing", {-60, 3000, 1300}, {0, 4200, 1400}, 0},
                     // tbk3 = tbk2 = 300, fsjb 150: no piece at the left rail (150
                     // is not below 125); at the right one a piece 25 long ending
                     // where the right rail starts (x 1350), 50 wide, seen beyond
                     // the end of the centre rails (y 3150).
                     {"left piece", {150, 3150, 1501}, {300, 3200, railLevel + 200}, 0},
                     {"right piece", {1200, 3150, 1501}, {1350, 3200, railLevel + 200}, 25.0 * 25 * 100},
                 });
}

// As the dispatcher hands it over: the centre and return flights 1500 wide
// (D1), the side flights 1200 wide (D2) and the landings 1200 deep. Flight
// 1: 10 steps of 300 × 150 (K1 3000, H1 1500); flight 2: 4 steps of 300 ×
// 150 (K2 1200, H2 600); all 120 thick; landings 100 thick, the side ones
// bearing 50 (bgzcd); the beam 200 × 300 bearing 200 (gzcd).
CStairData ForkStair()
{
    CStairData d;
    d.VectorID = 40324;
    d.D1 = 1500, d.D2 = 1200;
    d.N1 = 10, d.tbk1 = 300, d.tbg1 = 150, d.K1 = 3000, d.H1 = 1500, d.tbh1 = 120;
    d.N2 = 4, d.tbk2 = 300, d.tbg2 = 150, d.K2 = 1200, d.H2 = 600, d.tbh2 = 120;
    d.ptbh1 = d.ptbh2 = 100;
    d.bgzcd = 50;
    d.gzcd = 200;
    d.tl1b = 200, d.tl1h = 300;
    d.lhg = 900;
    d.fsjb = 150;
    return d;
}

TEST(SplitStairTest, ReturnFlightsStandASideFlightToEitherSideOfTheCentreFlight)
{
    const Body stair(Stairs::SPSF(AcGePoint3d(0, 0, 0), 0, ForkStair()));
    ASSERT_TRUE(stair);
    // In plan: the left return flight 0 to 1500, the left side flight 1500
    // to 2700, the centre flight 2700 to 4200, the right side flight to
    // 5400, the right return flight to 6900; the landings from y -1200 to
    // 0, the flights 1 from y -4200 to -1200.
    // A rail's band is 50 wide and 100 high: a slab 20 thick across it
    // holds 100000. Middle of the flights 1 at y -2700 (bands at 1550 on
    // the centre flight, at 3650 on the return flights), of the side
    // flights at x 2100 and 4800 (bands at 2600), centred fsjb inside.
    const double band = 20.0 * 50 * 100;
    ExpectProbes(stair.get(),
                 {
                     {"centre landing", {2700, -1200, 1350}, {4200, 100, 1550}, 1500.0 * 1200 * 100},
                     {"left side landing", {-150, -1200, 1950}, {1500, 100, 2150}, 1550.0 * 1200 * 100},
                     {"right side landing", {5400, -1200, 1950}, {7100, 100, 2150}, 1550.0 * 1200 * 100},
                     // 3·1500 + 2·1200 + 2·200 long, at the top of the return
                     // flights (3600).
                     {"beam", {-300, -4400, 3200}, {7200, -4200, 3650}, 7300.0 * 200 * 300},
                     {"rail over the left return flight", {1300, -2710, 3000}, {1400, -2690, 4500}, band},
                     {"rail on the centre flight's -X side", {2800, -2710, 1000}, {2900, -2690, 2500}, band},
                     {"rail on the centre flight's +X side", {4000, -2710, 1000}, {4100, -2690, 2500}, band},
                     {"rail over the right return flight", {5500, -2710, 3000}, {5600, -2690, 4500}, band},
                     {"rail over the left side flight", {2090, -1100, 2200}, {2110, -1000, 3500}, band},
                     {"rail over the right side flight", {4790, -1100, 2200}, {4810, -1000, 3500}, band},
                 });
}

TEST(SplitStairTest, ABeamTheModellerCannotUniteFailsTheStair)
{
    // A beam bearing 1e10 beyond the stair is more than the modeller can
    // unite: the stair is not handed back without it (its volume would lack
    // the beam) but fails as every failed union does, freeing what was built.
    CStairData huge = ForkStair();
    huge.gzcd = 1e10;
    EXPECT_THROW(Body(Stairs::SPSF(AcGePoint3d(0, 0, 0), 0, huge)), CPropException);
    CStairData none = ForkStair();
    none.tl1h = 0;
    const Body without(Stairs::SPSF(AcGePoint3d(0, 0, 0), 0, none));
    ASSERT_TRUE(without);
    EXPECT_GT(Volume(without.get()), 2e9);
}

}  // namespace
}  // namespace split_stair_test
