// Bay windows: the window dispatcher, the rectangular and the trapezoid bay.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../src/builders/BayWindowParts.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "WindowFixture.h"

namespace windowbuilder_test {
namespace {

using namespace wintest;

// The wall lies behind the bay along -y: no turn.
const AcGeVector3d kTowardsWall(0, -1, 0);

// a 1200 wide, front pane 500 out, boards 100 beyond it, 100 and 120 thick,
// glazing 1500 high; both sides glazed unless a case says otherwise.
CWindowData Bay(double t1 = -0.1, double t2 = -0.1)
{
    return CWindowData{.a = 1200, .b1 = 100, .h2 = 120, .H = 1500, .h1 = 100, .b = 500, .t1 = t1, .t2 = t2};
}

// Pane volumes of Bay() (8 thick, 1500 high): front 1200 x 8, a side pane
// 8 x 504, each side pane overlapping the front pane by 4 x 8.
constexpr double kFront = 1200.0 * 8 * 1500, kSide = 8.0 * 504 * 1500, kOverlap = 4.0 * 8 * 1500;

TEST(WindowBuilderTest, RectangularBayBuildsBoardsSidesAndGlazingInOrder)
{
    struct Piece {
        double xlo, xhi;
    };
    struct Case {
        const char* what;
        double t1, t2;
        std::vector<int> colours;
        double boardLo, boardHi;  // boards: x range; y 0 to 600
        std::vector<Piece> pieces;
        double glazing;
        double glazingLo, glazingHi;
        double glazingFrom = 0;  // y where the glazing starts: 496 for the front pane alone
    };
    const Case cases[] = {
        {"both sides glazed", -0.1, -0.1, {5, 5, 2}, -700, 700, {}, kFront + 2 * kSide - 2 * kOverlap, -604, 604},
        {"solid left side 60", 60, -0.1, {5, 5, 5, 2}, -660, 700, {{-660, -600}}, kFront + kSide - kOverlap, -600,
         604},
        {"solid right side 80", -0.1, 80, {5, 5, 5, 2}, -700, 680, {{600, 680}}, kFront + kSide - kOverlap, -604,
         600},
        {"both solid", 60, 80, {5, 5, 5, 5, 2}, -660, 680, {{-660, -600}, {600, 680}}, kFront, -600, 600, 496},
        // Within 0.000001 of 0: neither pane nor piece, the boards end at the pane.
        {"left side of no thickness", 5e-7, -0.1, {5, 5, 2}, -600, 700, {}, kFront + kSide - kOverlap, -600, 604},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Part> parts = Measured(Access::JXPC(kOrigin, kTowardsWall, Bay(c.t1, c.t2)));
        ASSERT_EQ(Colours(parts), c.colours);
        const double width = c.boardHi - c.boardLo;
        ExpectBox(parts[0], {c.boardLo, 0, -100}, {c.boardHi, 600, 0}, "bottom board");
        EXPECT_NEAR(parts[0].volume, width * 600 * 100, 1);
        ExpectBox(parts[1], {c.boardLo, 0, 1500}, {c.boardHi, 600, 1620}, "top board");
        EXPECT_NEAR(parts[1].volume, width * 600 * 120, 1);
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const Part& piece = parts[2 + i];
            ExpectBox(piece, {c.pieces[i].xlo, 0, 0}, {c.pieces[i].xhi, 600, 1500}, "side piece");
            EXPECT_NEAR(piece.volume, (c.pieces[i].xhi - c.pieces[i].xlo) * 600 * 1500, 1);
        }
        const Part& glazing = parts.back();
        ExpectBox(glazing, {c.glazingLo, c.glazingFrom, 0},
                  {c.glazingHi, 504, 1500}, "glazing");
        EXPECT_NEAR(glazing.volume, c.glazing, 1);
    }
}

TEST(WindowBuilderTest, TheBayTurnsSoThatTheDirectionPointsAtTheWall)
{
    // The direction (1, 0, 0) is local -y turned by 90 degrees: local
    // (x, y, z) lies at base + (-y, x, z).
    const std::vector<Part> parts = Measured(Access::JXPC({1000, 2000, 300}, {1, 0, 0}, Bay()));
    ASSERT_EQ(parts.size(), 3u);
    ExpectBox(parts[0], {400, 1300, 200}, {1000, 2700, 300}, "bottom board");
    ExpectBox(parts[2], {496, 1396, 300}, {1000, 2604, 1800}, "glazing");
}

TEST(WindowBuilderTest, TrapezoidBayFollowsItsSideAngles)
{
    // 45 degree sides on a 2000 wide bay: sin = sqrt(2)/2, tan = 1. The
    // boards reach 100 / sin = 141.42 beyond each end of the wall line and
    // narrow by D / tan = 600 on each side: (2282.84 + 1082.84) / 2 * 600 *
    // 100 = 1.00971e8. The front pane starts b / tan = 500 in; a side pane
    // starts 4 / sin = 5.657 outside the wall line's end.
    CWindowData d = Bay();
    d.a = 2000;
    d.VectorID = 60406;
    d.ang1 = d.ang2 = M_PI / 4;
    std::vector<Part> parts = Measured(Access::TXPC(kOrigin, kTowardsWall, d));
    ASSERT_EQ(Colours(parts), (std::vector<int>{5, 5, 2}));
    ExpectBox(parts[0], {-1141.421, 0, -100}, {1141.421, 600, 0}, "bottom board");
    EXPECT_NEAR(parts[0].volume, 1.0097056e8, 100);
    ExpectBox(parts[1], {-1141.421, 0, 1500}, {1141.421, 600, 1620}, "top board");
    ExpectBox(parts[2], {-1005.657, 0, 0}, {1005.657, 504, 1500}, "glazing");

    // A left side of no thickness: no pane, no piece, the boards end on the
    // wall line's end and the glazing at the front pane.
    d.t1 = 0;
    parts = Measured(Access::TXPC(kOrigin, kTowardsWall, d));
    ASSERT_EQ(Colours(parts), (std::vector<int>{5, 5, 2}));
    EXPECT_NEAR(parts[0].lo.x, -1000, 0.01);
    EXPECT_NEAR(parts[2].lo.x, -500, 0.01);
    EXPECT_NEAR(parts[2].hi.x, 1005.657, 0.01);

    // A bay 1000 wide leaves the front pane no width: the glazing is the two
    // side panes alone, each 8 / sin x 504 = 5702.11, sharing the square of
    // diagonal 2 * 5.657 round (0, 500) less its tip above y = 504: 64 -
    // 1.657^2 = 61.255.
    d = Bay();
    d.a = 1000;
    d.VectorID = 60407;
    d.ang1 = d.ang2 = M_PI / 4;
    parts = Measured(Access::TXPC(kOrigin, kTowardsWall, d));
    ASSERT_EQ(Colours(parts), (std::vector<int>{5, 5, 2}));
    EXPECT_NEAR(parts[2].volume, (2 * 5702.109 - 61.255) * 1500, 100);

    // Shape 60405 from its widths, a 2000 and a1 1000: X = 138.328, so the
    // sides have sin = 100 / X = 0.72292 and tan = 500 / (X + 500) =
    // 0.78330; the boards reach -1000 - X; a side pane starts at -1000 -
    // 4 / sin = -1005.533.
    d = Bay();
    d.a = 2000;
    d.a1 = 1000;
    d.VectorID = 60405;
    parts = Measured(Access::TXPC(kOrigin, kTowardsWall, d));
    ASSERT_EQ(Colours(parts), (std::vector<int>{5, 5, 2}));
    ExpectBox(parts[0], {-1138.328, 0, -100}, {1138.328, 600, 0}, "60405 bottom board");
    ExpectBox(parts[2], {-1005.533, 0, 0}, {1005.533, 504, 1500}, "60405 glazing");
}

TEST(WindowBuilderTest, TrapezoidWithSquareSidesIsTheRectangularBay)
{
    for (const auto& [t1, t2] : {std::pair{-0.1, -0.1}, std::pair{60.0, 80.0}}) {
        SCOPED_TRACE(t1);
        CWindowData d = Bay(t1, t2);
        d.VectorID = 60406;
        d.ang1 = d.ang2 = M_PI / 2;
        const std::vector<Part> square = Measured(Access::JXPC(kOrigin, kTowardsWall, d));
        const std::vector<Part> trapezoid = Measured(Access::TXPC(kOrigin, kTowardsWall, d));
        ASSERT_EQ(Colours(trapezoid), Colours(square));
        for (size_t i = 0; i < square.size(); ++i) {
            EXPECT_NEAR(trapezoid[i].volume, square[i].volume, 1) << i;
            ExpectBox(trapezoid[i], square[i].lo, square[i].hi, "part");
        }
    }
}

TEST(WindowBuilderTest, BaysThatCannotBeFormedGiveNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        int shape;
        double b, b1, ang1, ang2;
        AcGeVector3d direction;
    };
    const Case cases[] = {
        {"60405 pane at its half thickness", 60405, 4, 100, 0, 0, kTowardsWall},
        {"60405 without board overhang", 60405, 500, 0, 0, 0, kTowardsWall},
        {"side along the wall", 60406, 500, 100, 0, M_PI / 2, kTowardsWall},
        {"side folded back", 60407, 500, 100, M_PI / 2, M_PI, kTowardsWall},
        {"angle not a number", 60408, 500, 100, nan, M_PI / 2, kTowardsWall},
        {"no direction", 60406, 500, 100, M_PI / 2, M_PI / 2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        CWindowData d = Bay();
        d.VectorID = c.shape;
        d.b = c.b;
        d.b1 = c.b1;
        d.a1 = 800;
        d.ang1 = c.ang1;
        d.ang2 = c.ang2;
        EXPECT_TRUE(Access::TXPC(kOrigin, c.direction, d).empty()) << c.what;
    }
    EXPECT_TRUE(Access::JXPC(kOrigin, {0, 0, 0}, Bay()).empty());
}

TEST(WindowBuilderTest, AFailedUnionOfTheGlazingFreesEveryPartAndThrows)
{
    const int before = CEntityFactory::GetEntNum();
    std::string message;
    unsigned code = 1;
    try {
        baywindow::CBayParts parts(kOrigin, kTowardsWall);
        parts.Finish(parts.Box(0, 0, 0, 100, 100, 100), baywindow::kBoardColour);
        parts.Glaze(parts.Box(0, 0, 0, 100, 8, 100));
        // A polyline is no body: the union with it fails.
        parts.Glaze(new AcDbPolyline());
    } catch (const CPropException& e) {
        e.GetErrorMessage(message);
        code = e.GetCode();
    }
    EXPECT_EQ(message, "\nBOOL操作失败，导致实体被清空。");
    EXPECT_EQ(code, 0u);
    // The finished board and the glazing were freed before the throw.
    EXPECT_EQ(CEntityFactory::GetEntNum(), before);
}

class WindowDispatchTest : public WindowTest {};

TEST_F(WindowDispatchTest, TheComponentTypeAndShapeChooseTheBuilder)
{
    // Bay and dormer rows in one component; only the shape id differs.
    const Rows rows = {{"a", "1200"},  {"b", "500"},  {"b1", "100"},  {"h1", "100"},  {"h2", "120"},
                                {"H", "1000"},  {"ang1", "90"}, {"ang2", "90"}, {"cxqg", "300"}, {"dbh", "100"},
                                {"cqh", "120"}, {"tcc", "50"}, {"tck", "200"},  {"ch", "200"}};
    struct Case {
        int comType, shape;
        std::vector<int> colours;
    };
    const Case cases[] = {
        {604, 60401, {5, 5, 2}}, {604, 60404, {5, 5, 2}},       {604, 60409, {5, 5, 2}}, {604, 60400, {}},
        {604, 60410, {}},        {605, 60401, {}},              {603, 60401, {}},        {606, 60601, {3, 2, 2, 5}},
        {606, 60606, {3, 5}},    {606, 60600, {}},
    };
    for (const Case& c : cases) {
        const int comId = Component(c.comType, rows, c.shape);
        const std::vector<Part> parts =
            Measured(CCreate3DEntity::CreateWindowEnt(c.comType, comId, kOrigin, {0, -1, 1}));
        EXPECT_EQ(Colours(parts), c.colours) << c.comType << " " << c.shape;
    }
}

}  // namespace
}  // namespace windowbuilder_test
