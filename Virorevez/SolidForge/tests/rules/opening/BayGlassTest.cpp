// Bay window glazing (items 0 and 1 in m2): the front glass with the glazed
// sides, for the three families, and the height the formula divides by.
#include <gtest/gtest.h>

#include <cmath>

#include "BayRuleFixture.h"

namespace sfbayglass_test {
namespace {

using namespace sfbaytest;

TEST_F(BayRuleTest, GlazingFaceByFamily)
{
    struct Case {
        const char* what;
        int shape;
        sfvalues::Rows rows;
        double length;  // developed, mm; the area reported is 2 x length x 1500
        const char* formula;
        AcGePoint3d lo, hi;
    };
    const double slant = std::hypot(400.0, 400.0);
    const Case cases[] = {
        {"rectangle, both sides glazed", 60401, BayRows(), 3000, "3*1.5", {-900, 0, 0}, {900, 600, 1500}},
        {"left walled", 60401, BayRows({{"t1", "200"}}), 2400, "2.4*1.5", {-900, 0, 0}, {900, 600, 1500}},
        {"a thickness of 0 is glazed", 60402, BayRows({{"t1", "0"}}), 3000, "3*1.5", {-900, 0, 0}, {900, 600, 1500}},
        // The symmetric trapezoid takes its slant from the widths, not from
        // the record's angles: the front runs from -800 to 800.
        {"trapezoid by its widths", 60405,
         {{"a", "2400"}, {"a1", "1600"}, {"b", "400"}, {"H", "1500"}, {"ang1", "30"}, {"ang2", "75"}},
         1600 + 2 * slant, "2.731*1.5", {-1200, 0, 0}, {1200, 400, 1500}},
        {"its front alone", 60405,
         {{"a", "2400"}, {"a1", "1600"}, {"b", "400"}, {"H", "1500"}, {"t1", "200"}, {"t2", "200"}},
         1600, "1.6*1.5", {-800, 400, 0}, {800, 400, 1500}},
        {"square trapezoid", 60406, BayRows({{"ang1", "90"}, {"ang2", "90"}}), 3000, "3*1.5", {-900, 0, 0},
         {900, 600, 1500}},
    };
    for (const Case& c : cases) {
        Outcome r = Part(c.shape, c.rows, 60401, "m2");
        EXPECT_NEAR(r.values.area, 2 * c.length * 1500, 1) << c.what;
        EXPECT_EQ(r.values.formula, c.formula) << c.what;
        ExpectExtents(r, c.lo, c.hi, c.what);
    }
}

TEST_F(BayRuleTest, CornerGlazingAndAHeightOfZero)
{
    // theta 90, walls 200, openings 1200, a 0, b 500, both ends walled: the
    // glass from (-1200, 600) to the corner (600, 600) and down to
    // (600, -1200), 3600 long.
    const Bag corner = {{"PCANGLE", CPropVariant(M_PI / 2)}, {"QH1", CPropVariant(200.0)}, {"QH2", CPropVariant(200.0)},
                        {"DK1", CPropVariant(1200.0)},      {"DK2", CPropVariant(1200.0)}};
    const sfvalues::Rows rows = {{"a", "0"}, {"b", "500"}, {"H", "1500"}, {"t1", "200"}, {"t2", "200"}};
    Outcome r = Part(60501, rows, 60501, "m2", 1029, corner, 605);
    EXPECT_NEAR(r.values.area, 2 * 3600 * 1500, 1);
    EXPECT_EQ(r.values.formula, "3.6*1.5");
    ExpectExtents(r, {-1200, -1200, 0}, {600, 600, 1500}, "corner");
    // Glazed ends add 500 each.
    Outcome glazed = Part(60501, {{"a", "0"}, {"b", "500"}, {"H", "1500"}}, 60501, "m2", 1029, corner, 605);
    EXPECT_NEAR(glazed.values.area, 2 * 4600 * 1500, 1);
    // Without the angle the legs do not meet.
    Bag flat = corner;
    flat[0].second = CPropVariant(0.0);
    ExpectNothing(Part(60501, rows, 60501, "m2", 1029, flat, 605), "no corner angle");
    ExpectNothing(Part(60401, BayRows({{"H", "0"}}), 60401, "m2"), "height 0");
}

}  // namespace
}  // namespace sfbayglass_test
