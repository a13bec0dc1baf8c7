// Dormer windows on a sloped roof: roof shapes, the parts and their colours,
// the placing and the cut by the roof plane.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WindowFixture.h"

namespace dormer_test {
namespace {

using namespace wintest;

// A 45 degree roof falling towards -y: the dormer's frame is the world's,
// k = 1, and the roof plane through the origin is z = y.
const AcGeVector3d kRoof(0, -1, 1);

// Opening 1200 wide and 1000 high over a wall part 300 high and 200 deep;
// roof slab 100, side walls 120, roof 50 beyond them and 200 in front;
// gables rise 400, arches have radius 800. So zH = 1300 and w = 770.
CWindowData Dormer(int shape)
{
    return CWindowData{.a = 1200, .H = 1000, .VectorID = shape, .dbh = 100, .cxqg = 300, .cqh = 120, .tcc = 50,
                       .tck = 200, .ch = 200, .pg = 400, .R = 800};
}

TEST(DormerTest, FlatDormerIsPlacedAndCutByTheRoofPlane)
{
    // Kept above z = y: the roof (z 1300 to 1400, y from -200) 1540 *
    // (1500 * 100 + 5000) = 2.387e8; each side wall 120 * 1300^2 / 2; the
    // wall below the opening 1200 * (200 * 300 - 200^2 / 2); the window face
    // 1200 * 50 * 1000 at y 50 to 100.
    struct Case {
        const char* what;
        AcGePoint3d base;
        AcGeVector3d normal;
        AcGePoint3d roofLo, roofHi;
    };
    const Case cases[] = {
        {"roof falling to -y", kOrigin, kRoof, {-770, -200, 1300}, {770, 1400, 1400}},
        // Falling to +x: local (x, y, z) lies at base + (-y, x, z).
        {"roof falling to +x", {5000, 0, 0}, {1, 0, 1}, {3600, -770, 1300}, {5200, 770, 1400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Part> parts = Measured(Access::LHC(c.base, c.normal, Dormer(60601)));
        ASSERT_EQ(Colours(parts), (std::vector<int>{3, 2, 2, 5}));
        EXPECT_NEAR(parts[0].volume, 1540.0 * (1500 * 100 + 5000), 10);
        ExpectBox(parts[0], c.roofLo, c.roofHi, "roof");
        EXPECT_NEAR(parts[1].volume, 2 * 120 * 1300.0 * 1300 / 2, 10);
        EXPECT_NEAR(parts[2].volume, 1200 * (200.0 * 300 - 200 * 200 / 2), 10);
        EXPECT_NEAR(parts[3].volume, 1200.0 * 50 * 1000, 10);
    }
    const std::vector<Part> parts = Measured(Access::LHC(kOrigin, kRoof, Dormer(60601)));
    ExpectBox(parts[1], {-720, 0, 0}, {720, 1300, 1300}, "side walls");
    ExpectBox(parts[3], {-600, 50, 300}, {600, 100, 1300}, "window face");
}

TEST(DormerTest, RoofShapesInTheLocalFrame)
{
    // Each roof profile is extruded from y = -200 to ztop * k; volume =
    // profile area * (ztop + 200).
    // 60601: 1540 * 100, ztop 1400.
    // 60602: a chevron of vertical thickness p = sqrt(600^2 + 400^2) * 100 /
    //   600 = 120.185 over 1540: 185085, ztop 1300 + 400 + p = 1820.185.
    // 60604: the eaves band 154000 plus the gable's top triangle u * (pg + p
    //   - dbh) (u = 600 * 420.185 / 400 = 630.278) less the opening's
    //   triangle 600 * 400: 178833.2, ztop as 60602.
    // 60606: the shell between the triangle 1200 x 1000 and the one of base
    //   2u' = 1433.24 and height 1194.365 (p' = sqrt(600^2 + 1000^2) * 100 /
    //   600 = 194.365): 255904.7, ztop 1194.365.
    // 60607: the centre lies sqrt(800^2 - 600^2) = 529.15 below zH; the
    //   shell between radii 800 and 900 over the half angle asin(770 / 800)
    //   = 1.29607: 1.29607 * (900^2 - 800^2) = 220332.2, ztop = 1300 - 529.15
    //   + 900 = 1670.85.
    // 60608: the eaves band 154000, plus the segment of radius 900 over the
    //   half chord w2 = sqrt(900^2 - 629.15^2) = 643.56 (240447.1), less the
    //   segment of radius 800 over the opening (225269.6): 169177.5, ztop
    //   as 60607.
    struct Case {
        int shape;
        double area, ztop;
        size_t parts;
    };
    const Case cases[] = {
        {60601, 154000, 1400, 2},          {60602, 185084.97, 1820.185, 2}, {60604, 178833.20, 1820.185, 2},
        {60606, 255904.74, 1194.365, 1},   {60607, 220332.23, 1670.850, 2}, {60608, 169177.50, 1670.850, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::vector<Part> parts = Measured(Access::LHC_Top(kOrigin, kRoof, Dormer(c.shape)));
        ASSERT_EQ(parts.size(), c.parts);
        EXPECT_NEAR(parts[0].volume, c.area * (c.ztop + 200), 1e-5 * parts[0].volume);
        EXPECT_NEAR(parts[0].lo.y, -200, 0.01);
        EXPECT_NEAR(parts[0].hi.y, c.ztop, 0.01);
        if (c.parts == 2) {
            // Both side walls, 120 x 1300, over the same length.
            EXPECT_NEAR(parts[1].volume, 2 * 120 * 1300 * (c.ztop + 200), 1e-6 * parts[1].volume);
            ExpectBox(parts[1], {-720, 0, 0}, {720, c.ztop + 200, 1300}, "side walls");
        }
    }
}

TEST(DormerTest, EachShapeBuildsItsPartsInOrderWithTheirColours)
{
    // The last part: the infill (1200 x 400 / 2 triangle, or the arch's
    // segment 800^2 asin(0.75) - 600 * 529.15 = 225269.6, 200 deep) or the
    // window face (50 deep; with a gable top 1200 * 1000 + 1200 * 400 / 2),
    // all above the roof plane. The triangle of 60606 stands on the base
    // level, where the plane z = y cuts it: above height z it has the area
    // 0.6 (1000 - z)^2, so y 50 to 100 keep 0.2 (950^3 - 900^3) = 2.5675e7.
    struct Case {
        int shape;
        std::vector<int> colours;
        double last;
    };
    const Case cases[] = {
        {60601, {3, 2, 2, 5}, 1200.0 * 1000 * 50},
        {60602, {3, 2, 2, 5, 2}, 240000.0 * 200},
        {60603, {3, 2, 2, 5}, 1440000.0 * 50},
        {60604, {3, 2, 2, 5, 2}, 240000.0 * 200},
        {60605, {3, 2, 2, 5}, 1440000.0 * 50},
        {60606, {3, 5}, 2.5675e7},
        {60607, {3, 2, 2, 5, 2}, 225269.57 * 200},
        {60608, {3, 2, 2, 5, 2}, 225269.57 * 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::vector<Part> parts = Measured(Access::LHC(kOrigin, kRoof, Dormer(c.shape)));
        ASSERT_EQ(Colours(parts), c.colours);
        EXPECT_NEAR(parts.back().volume, c.last, 1e-6 * c.last);
    }
}

TEST(DormerTest, PartsOfNoSizeAreLeftOutAndColoursFollowPosition)
{
    // ch 0: no wall below the opening and no infill; the face is 25 deep at
    // y = 25, as for a wall 100 deep.
    CWindowData d = Dormer(60602);
    d.ch = 0;
    std::vector<Part> parts = Measured(Access::LHC(kOrigin, kRoof, d));
    ASSERT_EQ(Colours(parts), (std::vector<int>{3, 2, 5}));
    ExpectBox(parts[2], {-600, 25, 300}, {600, 50, 1300}, "window face");
    EXPECT_NEAR(parts[2].volume, 1200.0 * 25 * 1000, 1);

    // Without a roof slab the side walls come first and take the roof's
    // colour.
    d = Dormer(60601);
    d.dbh = 0;
    parts = Measured(Access::LHC(kOrigin, kRoof, d));
    ASSERT_EQ(Colours(parts), (std::vector<int>{3, 2, 5}));
    EXPECT_NEAR(parts[0].volume, 2 * 120 * 1300.0 * 1300 / 2, 10);
}

TEST(DormerTest, DormersThatCannotBeFormedGiveNothing)
{
    struct Case {
        const char* what;
        CWindowData data;
        AcGeVector3d normal;
    };
    CWindowData noGable = Dormer(60604), narrowArch = Dormer(60607), noWidth = Dormer(60602);
    noGable.pg = 0;
    narrowArch.R = 500;  // below half the opening: no circle through its corners
    noWidth.a = 0;
    const Case cases[] = {
        {"shape below the range", Dormer(60600), kRoof},
        {"shape above the range", Dormer(60609), kRoof},
        {"flat roof", Dormer(60601), {0, 0, 1}},
        {"normal pointing down", Dormer(60601), {0, -1, -1}},
        {"upright roof", Dormer(60601), {0, -1, 0}},
        {"no normal", Dormer(60601), {0, 0, 0}},
        {"gable without rise", noGable, kRoof},
        {"arch narrower than the opening", narrowArch, kRoof},
        {"pitched roof over no width", noWidth, kRoof},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Access::LHC(kOrigin, c.normal, c.data).empty()) << c.what;
        EXPECT_TRUE(Access::LHC_Top(kOrigin, c.normal, c.data).empty()) << c.what;
    }
}

}  // namespace
}  // namespace dormer_test
