// Bay window wall face (item 12) and wall opening (item 13): the wall area
// behind the bay less its opening, and the opening's reveals or box.
#include <gtest/gtest.h>

#include <cmath>

#include "BayRuleFixture.h"

namespace sfbaywall_test {
namespace {

using namespace sfbaytest;

Bag CornerProps(double dk2)
{
    return {{"PCANGLE", CPropVariant(M_PI / 2)}, {"QH1", CPropVariant(200.0)}, {"QH2", CPropVariant(200.0)},
            {"DK1", CPropVariant(1200.0)},      {"DK2", CPropVariant(dk2)}};
}

TEST_F(BayRuleTest, WallFaceBehindTheBay)
{
    // 2400 x 1500 less the opening 1800 x 1200, both sides.
    const sfvalues::Rows rows = {{"a", "2400"}, {"H", "1500"}, {"W", "1800"}, {"H1", "1200"}};
    Outcome r = Part(60401, rows, 60412, "m2");
    EXPECT_NEAR(r.values.area, 2.88e6, 1);
    EXPECT_EQ(r.values.formula, "2.4*1.5-1.8*1.2");
    ExpectExtents(r, {-1200, 0, 0}, {1200, 0, 1500}, "wall face");
    ExpectNothing(Part(60401, {{"a", "1800"}, {"H", "1500"}, {"W", "1800"}, {"H1", "1200"}}, 60412, "m2"),
                  "as wide as the opening");
    ExpectNothing(Part(60401, {{"a", "1500"}, {"H", "1500"}, {"W", "1800"}, {"H1", "1200"}}, 60412, "m2"),
                  "narrower than the opening");
    // A corner bay's wall 2 face runs DK2 + a beyond the corner of the outer
    // faces: wall 1 1600 x 1500 less 1300 x 1200, wall 2 1300 x 1500 less
    // 1000 x 1200; both sides: 3,180,000, as its formula says.
    const sfvalues::Rows corner = {{"a", "300"}, {"H", "1500"}, {"H1", "1200"}};
    r = Part(60501, corner, 60512, "m2", 1029, CornerProps(900), 605);
    EXPECT_NEAR(r.values.area, 3.18e6, 1);
    EXPECT_EQ(r.values.formula, "2.9*1.5-2.3*1.2");
    ExpectExtents(r, {-1500, -1200, 0}, {100, 100, 1500}, "corner wall face");
}

TEST_F(BayRuleTest, WallOpeningByRule)
{
    const sfvalues::Rows rows = {{"W", "1500"}, {"H1", "1200"}};
    const Bag wall = {{"QH1", CPropVariant(240.0)}};
    // Jambs and head: (1500 + 2 x 1200) x 240, both sides.
    Outcome r = Part(60401, rows, 60413, "m2", 1081, wall);
    EXPECT_NEAR(r.values.area, 1.872e6, 1);
    EXPECT_EQ(r.values.formula, "(1.5+1.2*2)*0.24");
    ExpectExtents(r, {-750, -240, 0}, {750, 0, 1200}, "reveals");
    r = Part(60401, rows, 60413, "m2", 1082, wall);
    EXPECT_NEAR(r.values.area, 1.872e6 + 2 * 1500 * 240, 1);
    EXPECT_EQ(r.values.formula, "");
    r = Part(60401, rows, 60413, "m3", 1029, wall);
    EXPECT_NEAR(r.values.volume, 4.32e8, 1);
    EXPECT_EQ(r.values.formula, "");
    ExpectNothing(Part(60401, rows, 60413, "m2", 1081), "no wall thickness");
    // A corner bay: the head through both walls (1300 x 200 + 200 x 800)
    // and the two jambs 200 x 1200, as faces whatever the rule.
    const sfvalues::Rows corner = {{"W", "1500"}, {"H1", "1200"}};
    r = Part(60501, corner, 60513, "m3", 1029, CornerProps(900), 605);
    EXPECT_NEAR(r.values.volume, 0, 1);
    EXPECT_NEAR(r.values.area, 2 * 420000 + 4 * 240000, 1);
    EXPECT_EQ(r.values.formula, "");
    ExpectExtents(r, {-1200, -900, 0}, {100, 100, 1200}, "corner opening");
    r = Part(60501, corner, 60513, "m2", 1081, CornerProps(900), 605);
    EXPECT_EQ(r.values.formula, "(2.1+1.2*2)*0.2");
    // At 60 degrees the head still runs square across both walls, mitred at
    // the corner: 200 x (1200 + 900) whatever the angle.
    Bag sixty = CornerProps(900);
    sixty[0].second = CPropVariant(M_PI / 3);
    r = Part(60501, corner, 60513, "m3", 1029, sixty, 605);
    EXPECT_NEAR(r.values.area, 2 * 420000 + 4 * 240000, 1);
}

}  // namespace
}  // namespace sfbaywall_test
