// Stairs that turn right at square landings: the L of two flights and the U
// of three; and the parts they are assembled from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "TurnStairFixture.h"
#include "../src/builders/StairParts.h"

namespace corner_stair_test {
namespace {

using namespace turn_stair_test;

// Flight 1: 10 steps of 300 × 150 (K1 3000, H1 1500); flight 2: 8 steps of
// 260 × 150 (K2 2080, H2 1200); both 120 thick, D1 1200, the landing 1400
// deep and 100 thick; beams 200 × 300 bearing 100 (gzcd1) and 150 (gzcd2).
CStairData LStair(int kind)
{
    CStairData d;
    d.VectorID = kind;
    d.D1 = 1200;
    d.ptbc1 = 1400;
    d.ptbh1 = 100;
    d.N1 = 10, d.tbk1 = 300, d.tbg1 = 150, d.K1 = 3000, d.H1 = 1500, d.tbh1 = 120;
    d.N2 = 8, d.tbk2 = 260, d.tbg2 = 150, d.K2 = 2080, d.H2 = 1200, d.tbh2 = 120;
    d.tl1b = 200, d.tl1h = 300, d.tl2b = 200, d.tl2h = 300;
    d.gzcd1 = 100, d.gzcd2 = 150;
    d.lhg = 900;
    d.fsjb = 200;
    return d;
}

TEST(CornerStairTest, TheLStairWithoutRailsIsItsFlightsLandingAndBeams)
{
    const Body stair(Stairs::ZJSP(AcGePoint3d(0, 0, 0), 0, LStair(40315)));
    ASSERT_TRUE(stair);
    // A flight's section is the band of its soffit depth s = t·√(h² + b²)/b
    // under the line of the inner step corners plus one triangle b·h/2 per
    // step: n·b·(s + h/2).
    const double s1 = 120 * std::sqrt(150.0 * 150 + 300 * 300) / 300;  // 134.164
    const double flight1 = 1200 * 10 * 300 * (s1 + 75);
    // Flight 2 (s2 138.538 deeper than the landing's 100) is cut level with
    // the landing's underside: less the triangle of legs s2 - 100 and
    // (120·√(150² + 260²) - 100·260)/150.
    const double root2 = std::sqrt(150.0 * 150 + 260 * 260);
    const double s2 = 120 * root2 / 260;
    const double cut = (s2 - 100) * ((120 * root2 - 100 * 260) / 150) / 2;
    const double flight2 = 1400 * (8 * 260 * (s2 + 75) - cut);
    const double landing = 1200.0 * 1400 * 100;
    // Beam 1 reaches 0.1 under the first step: the common part is that
    // sliver of the slab, 1200·(0.1·s1 - 0.005·150/300).
    const double beam1 = (100.0 + 1200 + 150) * 200.1 * 300 - 1200 * (0.1 * s1 - 0.005 * 0.5);
    const double beam2 = 200.0 * (100 + 1400 + 150) * 300;
    EXPECT_NEAR(Volume(stair.get()), flight1 + flight2 + landing + beam1 + beam2, 1e-6 * 1.3e9);
    // x from the bearing gzcd2 beyond flight 1 to beam 2 beyond flight 2; y
    // from beam 1 to beam 2's bearing; z from beam 1's underside to the top.
    ExpectExtents(stair.get(), {-1350, -3200, -300}, {2280, 1550, 2700});
}

TEST(CornerStairTest, TheBasePointIsTheInnerOrTheOuterCornerAndTheStairTurnsAboutIt)
{
    // The inner corner at the origin: 40313 and 40315 from there, 40314 and
    // 40316 from the landing's outer corner (-1200, 1400).
    const AcGePoint3d inner(0, 0, 0), outer(-1200, 1400, 0);
    const Body outerRails(Stairs::ZJSP(inner, 0, LStair(40313)));
    const Body innerRails(Stairs::ZJSP(outer, 0, LStair(40314)));
    const Body none(Stairs::ZJSP(inner, 0, LStair(40315)));
    const Body both(Stairs::ZJSP(outer, 0, LStair(40316)));
    // The same stair in plan; the rails rise to H1 + H2 + lhg.
    for (const Body* stair : {&outerRails, &innerRails, &both}) {
        ASSERT_TRUE(*stair);
        ExpectExtents(stair->get(), {-1350, -3200, -300}, {2280, 1550, 3600});
    }
    // 40316 carries both rail sets and nothing else.
    EXPECT_NEAR(Volume(outerRails.get()) + Volume(innerRails.get()), Volume(none.get()) + Volume(both.get()),
                1e-6 * 2.6e9);
    EXPECT_GT(Volume(outerRails.get()), Volume(none.get()) + 1e6);
    EXPECT_GT(Volume(innerRails.get()), Volume(none.get()) + 1e6);

    // Turned a quarter about the base point (500, 800, 200), not about the
    // inner corner (1700, -600): (x, y) goes to (1300 - y, x + 300).
    const Body turned(Stairs::ZJSP(AcGePoint3d(500, 800, 200), M_PI / 2, LStair(40314)));
    ASSERT_TRUE(turned);
    ExpectExtents(turned.get(), {350, 650, -100}, {5100, 4280, 3800});
}

TEST(CornerStairTest, CornerRailPiecesFollowTheRailedSide)
{
    // Inner corner with tbk1 300, tbk2 260, fsjb 200: a piece 75 long from
    // the end of rail 1 (y 150) and one 95 long ending where rail 2 starts
    // (x -130), 50 wide, 100 high, overlapping 50 × 50: (75 + 95 - 50)·50·100.
    const double railLevel = 1500 + 900 - 100;
    const AcGePoint3d innerLo(-400, 150, 1501), innerHi(-130, 400, railLevel + 200);
    // Outer corner: the straight piece along the landing's -X side at
    // x -1025, from y 150 to 1175, seen between y 200 and 1100.
    const AcGePoint3d outerLo(-1100, 200, 1501), outerHi(-900, 1100, railLevel + 200);
    struct Case {
        int kind;
        double inner, outer;
    } cases[] = {
        {40313, 0, 50 * 900 * 100},
        {40314, 600000, 0},
        {40315, 0, 0},
        {40316, 600000, 50 * 900 * 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const bool fromOuter = c.kind == 40314 || c.kind == 40316;
        const Body stair(Stairs::ZJSP(fromOuter ? AcGePoint3d(-1200, 1400, 0) : AcGePoint3d(0, 0, 0), 0,
                                      LStair(c.kind)));
        EXPECT_NEAR(VolumeIn(stair.get(), innerLo, innerHi), c.inner, 10);
        EXPECT_NEAR(VolumeIn(stair.get(), outerLo, outerHi), c.outer, 10);
    }
}

TEST(CornerStairTest, AFailedUnionThrowsAndLeavesNothingBuilt)
{
    // A beam bearing 1e10 beyond the stair is more than the modeller can
    // unite with the flights.
    CStairData d = LStair(40316);
    d.gzcd2 = 1e10;
    try {
        delete Stairs::ZJSP(AcGePoint3d(0, 0, 0), 0, d);
        ADD_FAILURE() << "no exception";
    } catch (const CPropException& e) {
        std::string text;
        e.GetErrorMessage(text);
        EXPECT_EQ(text, "\nBOOL操作失败，导致实体被清空。");
        EXPECT_EQ(e.GetCode(), 0u);
    }
}

// Flight 1: 10 steps of 300 × 150 (K1 3000, H1 1500), flight 2: 4 of
// 260 × 150 (K2 1040, H2 600), flight 3: 6 of 300 × 150 (K3 1800, H3 900),
// all 1200 wide and 120 thick; landings 100 thick, landing 2 1400 deep, a
// top landing 1000 deep; one beam 200 × 300 bearing 100 and 150.
CStairData UStair(int kind)
{
    CStairData d;
    d.VectorID = kind;
    d.D1 = d.D2 = d.D3 = 1200;
    d.N1 = 10, d.tbk1 = 300, d.tbg1 = 150, d.K1 = 3000, d.H1 = 1500, d.tbh1 = 120;
    d.N2 = 4, d.tbk2 = 260, d.tbg2 = 150, d.K2 = 1040, d.H2 = 600, d.tbh2 = 120;
    d.N3 = 6, d.tbk3 = 300, d.tbg3 = 150, d.K3 = 1800, d.H3 = 900, d.tbh3 = 120;
    d.ptbh1 = d.ptbh2 = d.ptbh3 = 100;
    d.ptbc2 = 1400;
    d.ptbc3 = 1000;
    d.tl1b = 200, d.tl1h = 300;
    d.gzcd1 = 100, d.gzcd2 = 150;
    d.lhg = 900;
    d.fsjb = 200;
    return d;
}

TEST(CornerStairTest, TheUStairsLandingsBeamAndRails)
{
    // Flight 2 climbs +X from 1200 to 2240 at H1 1500; landing 2 beyond it
    // is the deeper of ptbc2 and D2 (1400), from y -1400.1, and flight 3
    // runs down -Y from y -1400 to -3200 at x 2240 to 3440, ending at 3000.
    const double top = 3000;
    const AcGePoint3d landing2Lo(2240, -1400, 1950), landing2Hi(3440, 50, 2150);  // from y -L
    const AcGePoint3d topLandingLo(2240, -4200, top - 150), topLandingHi(3440, -3200, top + 50);
    // The beam lies ptbc3 beyond flight 3 with or without the top landing.
    const AcGePoint3d beamLo(-500, -4400, top - 400), beamHi(4000, -4200, top + 50);
    // The first corner as in the L stair (tbk1 300, tbk2 260, fsjb 200,
    // W1 0): 600000 inside the U, at the end of flight 1 (y -1200).
    const AcGePoint3d cornerLo(900, -1050, 1501), cornerHi(1070, -800, 2500);
    struct Case {
        int kind;
        double ptbc2;
        double landing2, topLanding;
    } cases[] = {
        {40317, 1400, 1200 * 1399.9 * 100, 0},
        {40319, 1400, 1200 * 1399.9 * 100, 1200.0 * 1000 * 100},
        // D2 deeper than ptbc2: landing 2 is D2 deep.
        {40318, 1000, 1200 * 1199.9 * 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CStairData d = UStair(c.kind);
        d.ptbc2 = c.ptbc2;
        const double shift = 1400 - std::max(c.ptbc2, 1200.0);  // how much nearer y0 flight 3 runs
        const Body stair(Stairs::ZJSanP(AcGePoint3d(0, 0, 0), 0, d));
        ASSERT_TRUE(stair);
        const AcGeVector3d along(0, shift, 0);
        EXPECT_NEAR(VolumeIn(stair.get(), landing2Lo + along, landing2Hi), c.landing2, 10);
        EXPECT_NEAR(VolumeIn(stair.get(), topLandingLo + along, topLandingHi + along), c.topLanding, 10);
        // 100 + 1200 + 1040 + 1200 + 150 long.
        EXPECT_NEAR(VolumeIn(stair.get(), beamLo + along, beamHi + along), 3690.0 * 200 * 300, 10);
        EXPECT_NEAR(VolumeIn(stair.get(), cornerLo, cornerHi), 600000, 10);
        // From the bearing gzcd1 to gzcd2 beyond flight 3; from the beam (or
        // the start of rail 1, tbk1 / 2 before flight 1) to landing 1's far
        // edge; up to the end of rail 3.
        ExpectExtents(stair.get(), {-100, std::min(-4400 + shift, -4350.0), -134.164}, {3590, 0.1, top + 900});
    }
}

TEST(CornerStairTest, PartsRefuseSizesThatAreNotPositiveAndUnionsFreeWhatTheyCannotJoin)
{
    using namespace stairparts;
    EXPECT_TRUE(Box(AcGePoint3d(0, 0, 0), 50, 25, 100));
    for (double size : {0.0, -50.0, 0.0000005, std::nan("")}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Box(AcGePoint3d(0, 0, 0), 50, size, 100));
        EXPECT_FALSE(Box(AcGePoint3d(0, 0, 0), size, 25, 100));
    }
    EXPECT_FALSE(Beam(0, 300, AcGePoint3d(0, 0, 0), 1000, 200, 300));
    EXPECT_FALSE(Beam(200, 0, AcGePoint3d(0, 0, 0), 1000, 200, 300));

    // A null part leaves the solid as it is; a part the service cannot unite
    // (a polyline is no body) empties the solid and throws.
    Solid solid = Box(AcGePoint3d(0, 0, 0), 100, 100, 100);
    Unite(solid, nullptr);
    EXPECT_NEAR(Volume(solid.get()), 1e6, 1e-3);
    UniteUntested(solid, Solid(new AcDbPolyline));
    EXPECT_NEAR(Volume(solid.get()), 1e6, 1e-3);
    EXPECT_THROW(Unite(solid, Solid(new AcDbPolyline)), CPropException);
    EXPECT_FALSE(solid);
}

}  // namespace
}  // namespace corner_stair_test
