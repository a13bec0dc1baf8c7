// The corner bay window around the outside of a corner between two walls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "WindowFixture.h"

namespace cornerbay_test {
namespace {

using namespace wintest;

class CornerBayTest : public WindowTest {
protected:
    // Glazing 500 in front of the wall faces, boards 100 beyond it, 100 and
    // 120 thick, 1500 high; a 0, so the glazing ends 1000 along each leg.
    int Corner(const std::string& t1, const std::string& t2)
    {
        return Component(605,
                         {{"a", "0"},
                          {"b", "500"},
                          {"b1", "100"},
                          {"h1", "100"},
                          {"h2", "120"},
                          {"H", "1500"},
                          {"t1", t1},
                          {"t2", t2}},
                         60501);
    }
};

// Walls 200 thick (faces 100 off the centre lines), legs of 1000. At a
// right corner the board outline is (-1100, 100), (-1100, 700), (700, 700),
// (700, -1100), (100, -1100), (100, 100): 1800^2 - 1200^2 = 1.8e6 mm2. The
// glazing band is 8 wide along 1600 on each leg, 25600 mm2; a side pane is
// 8 x 504 and shares 4 x 8 = 32 with the band's end (on leg 2 the triangle
// under the slanted end), so each glazed end adds 4000.
TEST_F(CornerBayTest, BoardsAndGlazingRunAroundTheCorner)
{
    struct Piece {
        AcGePoint3d lo, hi;
    };
    struct Case {
        const char* what;
        double angle;
        std::string t1, t2;
        AcGePoint3d base;
        AcGeVector3d direction;
        std::vector<int> colours;
        double boardArea;
        std::optional<AcGePoint3d> boardLo, boardHi;
        std::optional<Piece> piece;
        double glazingArea;
    };
    const AcGeVector3d wall(0, -1, 0);
    const Case cases[] = {
        {"right corner, both ends glazed", M_PI / 2, "-0.1", "-0.1", {0, 0, 0}, wall, {5, 5, 2}, 1.8e6,
         AcGePoint3d(-1100, -1100, -100), AcGePoint3d(700, 700, 0), std::nullopt, 25600 + 2 * 4000},
        // oR = 120: the boards reach 1120 along leg 2, the piece spans 1000
        // to 1120 along it between the wall face and the boards' edge.
        {"solid end of leg 2", M_PI / 2, "-0.1", "120", {0, 0, 0}, wall, {5, 5, 5, 2}, 1.8e6 + 600 * 20,
         AcGePoint3d(-1100, -1120, -100), AcGePoint3d(700, 700, 0),
         Piece{{100, -1120, 0}, {700, -1000, 1500}}, 25600 + 4000},
        // oL = 0: the boards end 1000 along leg 1.
        {"leg 1 end of no thickness", M_PI / 2, "0", "-0.1", {0, 0, 0}, wall, {5, 5, 2}, 1.8e6 - 600 * 100,
         AcGePoint3d(-1000, -1100, -100), AcGePoint3d(700, 700, 0), std::nullopt, 25600 + 4000},
        // Turned by 90 degrees: local (x, y, z) lies at base + (-y, x, z).
        {"turned", M_PI / 2, "-0.1", "-0.1", {1000, 2000, 0}, {1, 0, 0}, {5, 5, 2}, 1.8e6,
         AcGePoint3d(300, 900, -100), AcGePoint3d(2100, 2700, 0), std::nullopt, 25600 + 2 * 4000},
        // At 120 degrees each leg's strip is a trapezoid between d = 100 and
        // d = 700 with parallel sides 1100 + d / tan(60): 600 * (2200 + 800 /
        // sqrt(3)) = 1597128.1.
        {"open corner", 2 * M_PI / 3, "-0.1", "-0.1", {0, 0, 0}, wall, {5, 5, 2}, 1597128.1, std::nullopt,
         std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int comId = Corner(c.t1, c.t2);
        const std::vector<Part> parts =
            Measured(CCreate3DEntity::CreateZJPC(c.base, c.direction, c.angle, 200, 1000, 1000, comId));
        ASSERT_EQ(Colours(parts), c.colours);
        EXPECT_NEAR(parts[0].volume, c.boardArea * 100, 10);
        EXPECT_NEAR(parts[1].volume, c.boardArea * 120, 10);
        EXPECT_NEAR(parts[1].lo.z, 1500, 0.01);
        EXPECT_NEAR(parts[1].hi.z, 1620, 0.01);
        if (c.boardLo) {
            ExpectBox(parts[0], *c.boardLo, *c.boardHi, "bottom board");
        }
        if (c.piece) {
            ExpectBox(parts[2], c.piece->lo, c.piece->hi, "side piece");
            EXPECT_NEAR(parts[2].volume, 600 * 120 * 1500, 1);
        }
        if (c.glazingArea > 0) {
            EXPECT_NEAR(parts.back().volume, c.glazingArea * 1500, 10);
        }
    }
}

TEST_F(CornerBayTest, CornersThatDoNotOpenIntoTheBayGiveNothing)
{
    const int comId = Corner("-0.1", "-0.1");
    for (double angle : {0.0, 5e-7, M_PI, -0.5, 4.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(CCreate3DEntity::CreateZJPC({0, 0, 0}, {0, -1, 0}, angle, 200, 1000, 1000, comId).empty())
            << angle;
    EXPECT_TRUE(CCreate3DEntity::CreateZJPC({0, 0, 0}, {0, 0, 0}, M_PI / 2, 200, 1000, 1000, comId).empty());
}

}  // namespace
}  // namespace cornerbay_test
