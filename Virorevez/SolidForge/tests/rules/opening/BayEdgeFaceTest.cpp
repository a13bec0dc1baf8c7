// Bay window board edge faces (item 9): the strips x1 along the boards' free
// edges at both boards and the boards' edge faces, as one sheet, with the
// area formula or the slanted trapezoids' parameter formula.
#include <gtest/gtest.h>

#include "BayRuleFixture.h"

namespace sfbayedge_test {
namespace {

using namespace sfbaytest;

TEST_F(BayRuleTest, EdgeFacesBySideCode)
{
    struct Case {
        const char* what;
        int shape;
        sfvalues::Rows rows;
        double area;
        const char* formula;
    };
    const Case cases[] = {
        // Both sides walled (f 3): the front strips 1800 x 50 at two levels
        // (2 x 2 x 90000) and the edge bands 3600 x 100 of both boards
        // (2 x 2 x 360000): 1,800,000; T = 1,800,000 / 300 / 2 = 3000.
        {"walled on both sides", 60404, BayRows({{"t1", "200"}, {"t2", "200"}, {"x1", "50"}}), 1.8e6,
         "(0.05*2+0.1+0.1)*3"},
        // f follows the thicknesses alone: 60401 with t1 is walled left. The
        // strip 1900 x 50 at the front and 50 x 650 down the right side, the
        // edges 700 + 2100 + 700 long: 4 x 127500 + 4 x 350000.
        {"60401 walled left", 60401, BayRows({{"t1", "200"}, {"x1", "50"}}), 1.91e6, "(0.05*2+0.1+0.1)*3.183"},
        // Square slanted sides: P = 700 + 700 + 1800 + 100 + 100, Q = 1800,
        // L2 = Q + 700.
        {"parameter formula", 60406, BayRows({{"x1", "50"}, {"ang1", "90"}, {"ang2", "90"}}), -1,
         "(0.1+0.1)*3.4+0.05*2*2.5"},
    };
    for (const Case& c : cases) {
        for (const AcGeVector3d& dir : {AcGeVector3d(0, 1, 0), AcGeVector3d(1, 1, 0)}) {
            Outcome r = Part(c.shape, c.rows, 60409, "m2", 1029, {{"DIRECTION", CPropVariant(dir)}});
            ASSERT_TRUE(r.built) << c.what;
            if (c.area >= 0) {
                EXPECT_NEAR(r.values.area, c.area, 1) << c.what;
            }
            EXPECT_EQ(r.values.formula, c.formula) << c.what;
        }
    }
    // The area formula divides by x1 x 2 + h1 + h2.
    ExpectNothing(Part(60401, {{"a", "1800"}, {"b", "600"}, {"b1", "100"}, {"H", "1500"}}, 60409, "m2"),
                  "no strip, no boards");
}

}  // namespace
}  // namespace sfbayedge_test
