// Bay window boards (items 2, 3, 5-8): the whole board, the part inside the
// glass line (1073-1075) and the piece in the wall opening (1074), as solids
// or as faces at the level the item measures.
#include <gtest/gtest.h>

#include "BayRuleFixture.h"

namespace sfbayboard_test {
namespace {

using namespace sfbaytest;

TEST_F(BayRuleTest, BoardsByRuleItemAndUnit)
{
    struct Case {
        const char* what;
        sfvalues::Rows rows;
        int item;
        const char* unit;
        int rule;
        double volume, area;  // area -1: not checked
        const char* formula;
        AcGePoint3d lo, hi;
    };
    const sfvalues::Rows opening = BayRows({{"W", "1500"}});
    const Case cases[] = {
        // 2000 x 700 x 100 (b1 100 beyond the glass and each glazed side).
        {"bottom board", BayRows(), 3, "m3", 1029, 1.4e8, -1, "1.4*0.1", {-1000, 0, -100}, {1000, 700, 0}},
        {"inside the glass line", BayRows(), 3, "m3", 1073, 1.08e8, -1, "1.08*0.1", {-900, 0, -100}, {900, 600, 0}},
        // 1800 x 600 + 1500 x 240 in the wall = 1.44 m2, 0.1 thick.
        {"with the wall opening", opening, 3, "m3", 1074, 1.44e8, -1, "1.44*0.1", {-900, -240, -100},
         {900, 600, 0}},
        // A walled left side reaches out by its thickness: 2100 x 700.
        {"left walled", BayRows({{"t1", "200"}}), 3, "m3", 1029, 1.47e8, -1, "1.47*0.1", {-1100, 0, -100},
         {1000, 700, 0}},
        {"top board", BayRows(), 2, "m3", 1029, 1.4e8, -1, "1.4*0.1", {-1000, 0, 1500}, {1000, 700, 1600}},
        // Faces: both sides of 2000 x 700, no formula.
        {"top board face", BayRows(), 2, "m2", 1029, 0, 2.8e6, "", {-1000, 0, 1500}, {1000, 700, 1500}},
        {"upper face of the top board", BayRows(), 5, "m2", 1029, 0, 2.8e6, "", {-1000, 0, 1600}, {1000, 700, 1600}},
        {"underside of the top board", BayRows(), 6, "m2", 1029, 0, 2.8e6, "", {-1000, 0, 1500}, {1000, 700, 1500}},
        {"upper face of the bottom board", BayRows(), 7, "m2", 1029, 0, 2.8e6, "", {-1000, 0, 0}, {1000, 700, 0}},
        {"underside of the bottom board", BayRows(), 8, "m2", 1029, 0, 2.8e6, "", {-1000, 0, -100},
         {1000, 700, -100}},
        // The top board's piece in the wall lies at the board's level.
        {"top board with the wall opening", opening, 2, "m3", 1074, 1.44e8, -1, "1.44*0.1", {-900, -240, 1500},
         {900, 600, 1600}},
        {"top board face with the wall opening", opening, 2, "m2", 1074, 0, 2.88e6, "", {-900, -240, 1500},
         {900, 600, 1500}},
        // The symmetric trapezoid by its widths: (2400 + 1600) / 2 x 400.
        {"trapezoid inside the glass line",
         {{"a", "2400"}, {"a1", "1600"}, {"b", "400"}, {"h1", "100"}, {"ang1", "10"}, {"ang2", "20"}}, 3, "m3",
         1075, 8e7, -1, "0.8*0.1", {-1200, 0, -100}, {1200, 400, 0}},
    };
    for (const Case& c : cases) {
        // The rows with a front width are the symmetric trapezoid's.
        const bool trapezoid = c.rows.size() > 1 && c.rows[1].first == "a1";
        const int comId = Window(trapezoid ? 60405 : 60401, c.rows);
        Outcome r = Item(On(comId, {{"QH1", CPropVariant(240.0)}}), 60400 + c.item, c.unit, c.rule);
        EXPECT_NEAR(r.values.volume, c.volume, 1) << c.what;
        if (c.area >= 0) {
            EXPECT_NEAR(r.values.area, c.area, 1) << c.what;
        }
        EXPECT_EQ(r.values.formula, c.formula) << c.what;
        ExpectExtents(r, c.lo, c.hi, c.what);
    }
}

TEST_F(BayRuleTest, BoardsThatCannotBeFormed)
{
    // The width construction of the symmetric trapezoid divides by b - 4.
    const sfvalues::Rows narrow = {{"a", "2400"}, {"a1", "1600"}, {"b", "4"}, {"b1", "100"}, {"h1", "100"}};
    ExpectNothing(Part(60405, narrow, 60403, "m3"), "b 4");
    // A slanted trapezoid without its angles.
    ExpectNothing(Part(60406, BayRows(), 60403, "m3"), "no angles");
}

}  // namespace
}  // namespace sfbayboard_test
