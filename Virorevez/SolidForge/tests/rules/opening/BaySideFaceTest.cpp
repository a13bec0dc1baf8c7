// Bay window side wall faces: the outside (item 10) and the inner face
// (item 11) of each side wall the shape names and its thickness passes.
#include <gtest/gtest.h>

#include <cmath>

#include "BayRuleFixture.h"

namespace sfbaysideface_test {
namespace {

using namespace sfbaytest;

TEST_F(BayRuleTest, SideWallFaces)
{
    struct Case {
        const char* what;
        int shape, item;
        sfvalues::Rows rows;
        double area;
        const char* formula;
        AcGePoint3d lo, hi;
    };
    const sfvalues::Rows both = BayRows({{"t1", "200"}, {"t2", "200"}, {"x1", "50"}});
    const Case cases[] = {
        // Per wall 50 + 200 + 700 long and 1500 high, both walls, both sides.
        {"outer faces", 60404, 10, both, 4 * 950 * 1500, "(0.6*2+0.1*2+0.2+0.2+0.05*2)*1.5", {-1100, 0, 0},
         {1100, 700, 1500}},
        {"inner faces", 60404, 11, both, 4 * 600 * 1500, "2*0.6*1.5", {-900, 0, 0}, {900, 600, 1500}},
        // The right wall alone, from (900, 650) to (1100, 0).
        {"right outer face", 60403, 10, BayRows({{"t2", "200"}, {"x1", "50"}}), 2 * 950 * 1500,
         "(0.6+0.1+0.2+0.05)*1.5", {900, 0, 0}, {1100, 700, 1500}},
        // Only t1: the left sheet, the formula still naming t2 (-0.1).
        {"left alone", 60404, 10, BayRows({{"t1", "200"}, {"x1", "50"}}), 2 * 950 * 1500,
         "(0.6+0.1+0.2+0+0.05)*1.5", {-1100, 0, 0}, {-900, 700, 1500}},
        // Trapezoids: sheets without a formula.
        {"trapezoid", 60408, 11, BayRows({{"t1", "200"}, {"t2", "200"}, {"ang1", "90"}, {"ang2", "90"}}),
         4 * 600 * 1500, "", {-900, 0, 0}, {900, 600, 1500}},
    };
    for (const Case& c : cases) {
        Outcome r = Part(c.shape, c.rows, 60400 + c.item, "m2");
        EXPECT_NEAR(r.values.area, c.area, 1) << c.what;
        EXPECT_EQ(r.values.formula, c.formula) << c.what;
        ExpectExtents(r, c.lo, c.hi, c.what);
    }
    // A corner at 60 degrees: the right wall's outline stands square to
    // wall 2 whatever the angle, 50 + 200 + 700 long.
    const Bag corner = {{"PCANGLE", CPropVariant(M_PI / 3)}, {"QH1", CPropVariant(200.0)}, {"QH2", CPropVariant(240.0)},
                        {"DK1", CPropVariant(1000.0)},      {"DK2", CPropVariant(1000.0)}};
    Outcome r = Part(60503, {{"a", "300"}, {"b", "600"}, {"b1", "100"}, {"H", "1500"}, {"t2", "200"}, {"x1", "50"}},
                     60510, "m2", 1029, corner, 605);
    EXPECT_NEAR(r.values.area, 2 * 950 * 1500, 1e-3);
    EXPECT_EQ(r.values.formula, "(0.6+0.1+0.2+0.05)*1.5");
    // A thickness on a side the shape has no wall for is skipped.
    ExpectNothing(Part(60401, both, 60410, "m2"), "60401");
    ExpectNothing(Part(60402, BayRows({{"t1", "0"}}), 60410, "m2"), "60402 glazed");
}

}  // namespace
}  // namespace sfbaysideface_test
