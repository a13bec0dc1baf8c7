// Bay and corner windows: the curtain box and lining formulas, the rules
// that measure nothing, the item numbers, and the turn and lift that place a
// part without changing its measure.
#include <gtest/gtest.h>

#include "BayRuleFixture.h"

namespace sfbayitems_test {
namespace {

using namespace sfbaytest;

TEST_F(BayRuleTest, CurtainBoxAndLining)
{
    CCalEntity* bay = On(Window(60401, BayRows({{"H1", "1500"}, {"W", "1800"}})));
    // The curtain box: its length as given, in millimetres.
    Outcome box = Item(bay, 60414, "m", 1071, {{"窗帘盒长度(mm)", CPropVariant(std::string("1500"))}});
    EXPECT_EQ(box.values.result, 1);
    EXPECT_DOUBLE_EQ(box.values.length, 1500);
    EXPECT_EQ(box.values.formula, "1.5");
    EXPECT_DOUBLE_EQ(Item(bay, 60414, "m", 1071).values.length, 0);
    // The lining: 2 x (1500 x 2 + 1800) x 200, doubled for the item's half.
    const Bag lining = {{"筒子板计算宽度(mm)", CPropVariant(std::string("200"))}};
    Outcome r = Item(bay, 60415, "m2", 1083, lining);
    EXPECT_DOUBLE_EQ(r.values.area, 1920000);
    EXPECT_EQ(r.values.volume, 0);
    EXPECT_EQ(r.values.formula, "(1.5*2+1.8)*0.2");
    // A corner bay lines its two opening widths: (3000 + 1000 + 800) x 200 x 2;
    // without them the head's two jambs alone.
    const int corner = Window(60501, BayRows({{"H1", "1500"}, {"W", "1800"}}), 605);
    r = Item(On(corner, {{"DK1", CPropVariant(1000.0)}, {"DK2", CPropVariant(800.0)}}, 605), 60515, "m2", 1083,
             lining);
    EXPECT_DOUBLE_EQ(r.values.area, 1920000);
    EXPECT_EQ(r.values.formula, "(1.5*2+1+0.8)*0.2");
    r = Item(On(corner, {}, 605), 60515, "m2", 1083, lining);
    EXPECT_DOUBLE_EQ(r.values.area, 1200000);
    EXPECT_EQ(r.values.formula, "(1.5*2+0+0)*0.2");
}

TEST_F(BayRuleTest, RulesAndItemNumbersThatMeasureNothing)
{
    CCalEntity* bay = On(Window(60401, BayRows()));
    for (int rule : {1070, 1084, 3042}) {
        Outcome r = Item(bay, 60403, "m3", rule);
        EXPECT_EQ(r.values.result, 1) << rule;
        ExpectNothing(r, "rule " + std::to_string(rule));
    }
    // Glazing counted in another unit keeps the special value 1.
    Outcome count = Item(bay, 60401, "樘", 1029);
    EXPECT_EQ(count.values.result, 1);
    EXPECT_FALSE(count.built);
    EXPECT_EQ(m_rule.GetSpecResult(), 1.0);
    for (int itemId : {60414, 60499, -60401}) {
        Outcome r = Item(bay, itemId, "m2", 1029);
        EXPECT_EQ(r.values.result, 0) << itemId;
        EXPECT_FALSE(r.built) << itemId;
    }
    // A shape outside the three families builds no part and is no success.
    Outcome none = Part(60410, BayRows(), 60403, "m3");
    EXPECT_EQ(none.values.result, 0);
    ExpectNothing(none, "shape 60410");
}

TEST_F(BayRuleTest, TurnAndLiftPlaceThePartOnly)
{
    // The bottom board (item 3, m3): 2000 x 700 x 100 from (-1000, 0, -100).
    const int comId = Window(60401, BayRows());
    struct Case {
        const char* what;
        Bag more;
        AcGePoint3d lo, hi;
    };
    const Case cases[] = {
        {"facing +y", {}, {-1000, 0, -100}, {1000, 700, 0}},
        // Turned from +y to +x (clockwise) about the base point, lifted 900.
        {"facing +x, lifted",
         {{"DIRECTION", CPropVariant(AcGeVector3d(1, 0, 0))}, {"BOTTOMBG", CPropVariant(900.0)}},
         {0, -1000, 800},
         {700, 1000, 900}},
        {"facing -y from (15500, -120)",
         {{"DIRECTION", CPropVariant(AcGeVector3d(0, -1, 0))}, {"PTBASE", CPropVariant(AcGePoint3d(15500, -120, 0))}},
         {14500, -820, -100},
         {16500, -120, 0}},
        // No direction: no turn.
        {"no direction", {{"DIRECTION", CPropVariant(AcGeVector3d(0, 0, 0))}}, {-1000, 0, -100}, {1000, 700, 0}},
    };
    for (const Case& c : cases) {
        Outcome r = Item(On(comId, c.more), 60403, "m3");
        EXPECT_NEAR(r.values.volume, 1.4e8, 1) << c.what;
        EXPECT_EQ(r.values.formula, "1.4*0.1") << c.what;
        ExpectExtents(r, c.lo, c.hi, c.what);
    }
}

}  // namespace
}  // namespace sfbayitems_test
