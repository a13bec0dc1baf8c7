// Bay window side walls (item 4): solids or middle faces of the sides
// thicker than 0, with the formula of the shape.
#include <gtest/gtest.h>

#include <cmath>

#include "BayRuleFixture.h"

namespace sfbaysidewall_test {
namespace {

using namespace sfbaytest;

TEST_F(BayRuleTest, SideWallsByShapeAndUnit)
{
    struct Case {
        const char* what;
        int shape;
        sfvalues::Rows rows;
        const char* unit;
        double volume, area;
        const char* formula;
        AcGePoint3d lo, hi;
    };
    const sfvalues::Rows both = BayRows({{"t1", "200"}, {"t2", "200"}});
    // The 60 degree wall leans its 200 across the wall line over 200 / sin 60.
    const double leaning = 200 / std::sin(M_PI / 3) * 700 * 1500;
    const Case cases[] = {
        // Two walls 200 x 700 x 1500.
        {"both walls", 60404, both, "m3", 4.2e8, -1, "(0.2+0.2)*0.7*1.5", {-1100, 0, 0}, {1100, 700, 1500}},
        // Their middle faces at x -1000 and 1000, both sides counted.
        {"both faces", 60404, both, "m2", 0, 4.2e6, "2*0.7*1.5", {-1000, 0, 0}, {1000, 700, 1500}},
        {"one face", 60404, BayRows({{"t1", "200"}, {"t2", "0"}}), "m2", 0, 2.1e6, "0.7*1.5", {-1000, 0, 0},
         {-1000, 700, 1500}},
        {"left wall of 60406", 60406, BayRows({{"t1", "200"}, {"ang1", "60"}, {"ang2", "90"}}), "m3", leaning, -1,
         "0.2*(0.7/sin(60))*1.5", {-900 - 200 / std::sin(M_PI / 3), 0, 0}, {-900 + 700 / std::tan(M_PI / 3), 700, 1500}},
        // Walls of 60401 are built, with no formula.
        {"walls of 60401", 60401, both, "m3", 4.2e8, -1, "", {-1100, 0, 0}, {1100, 700, 1500}},
    };
    for (const Case& c : cases) {
        Outcome r = Part(c.shape, c.rows, 60404, c.unit);
        EXPECT_NEAR(r.values.volume, c.volume, 1) << c.what;
        if (c.area >= 0) {
            EXPECT_NEAR(r.values.area, c.area, 1) << c.what;
        }
        EXPECT_EQ(r.values.formula, c.formula) << c.what;
        ExpectExtents(r, c.lo, c.hi, c.what);
    }
    ExpectNothing(Part(60402, BayRows({{"t1", "0"}}), 60404, "m3"), "60402 with t1 0");
    // A walled slanted side without its angle cannot be formed.
    ExpectNothing(Part(60406, BayRows({{"t1", "200"}}), 60404, "m3"), "60406 without ang1");
}

TEST_F(BayRuleTest, CornerSideWallsTakeWallOnesThickness)
{
    // theta 90, openings 1000, a 300, b + b1 = 700, walls 240 and 370: both
    // legs are placed 120 off the centre lines. Left wall x -1500..-1300,
    // y 120..820; right wall x 120..820, y -1500..-1300.
    const Bag corner = {{"PCANGLE", CPropVariant(M_PI / 2)}, {"QH1", CPropVariant(240.0)}, {"QH2", CPropVariant(370.0)},
                        {"DK1", CPropVariant(1000.0)},      {"DK2", CPropVariant(1000.0)}};
    const sfvalues::Rows rows = {{"a", "300"}, {"b", "600"}, {"b1", "100"}, {"H", "1500"}, {"t1", "200"}, {"t2", "200"}};
    Outcome r = Part(60504, rows, 60504, "m3", 1029, corner, 605);
    EXPECT_NEAR(r.values.volume, 4.2e8, 1);
    EXPECT_EQ(r.values.formula, "(0.2+0.2)*0.7*1.5");
    ExpectExtents(r, {-1500, -1500, 0}, {820, 820, 1500}, "corner walls");
}

}  // namespace
}  // namespace sfbaysidewall_test
