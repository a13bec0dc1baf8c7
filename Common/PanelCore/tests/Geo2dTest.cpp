#include "PanelCore/QNGe2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <numbers>

namespace {

constexpr double kTol = 1e-12;

struct MatrixCase {
    const char* name;
    CQNGeMatrix2d m;
    CQNGePoint2d in, out;
};

TEST(Geo2dTest, MatricesMapPointsAsWorkedByHand)
{
    const CQNGePoint2d origin;
    const MatrixCase cases[] = {
        {"identity", CQNGeMatrix2d(), {3, 4}, {3, 4}},
        {"rotation about (1,1)", CQNGeMatrix2d::rotation(std::numbers::pi / 2, {1, 1}), {2, 1}, {1, 2}},
        {"rotation by -pi about (2,0)", CQNGeMatrix2d::rotation(-std::numbers::pi, {2, 0}), {3, 1}, {1, -1}},
        {"translation", CQNGeMatrix2d::translation({5, -2}), {1, 1}, {6, -1}},
        {"scaling about (1,1)", CQNGeMatrix2d::scaling(2, {1, 1}), {2, 2}, {3, 3}},
        {"scaling by 0.5 about (4,0)", CQNGeMatrix2d::scaling(0.5, {4, 0}), {0, 2}, {2, 1}},
        {"mirror in y = x", CQNGeMatrix2d::mirroring({0, 0}, {1, 1}), {1, 0}, {0, 1}},
        {"mirror in y = x, points swapped", CQNGeMatrix2d::mirroring({1, 1}, {0, 0}), {1, 0}, {0, 1}},
        {"mirror in y = 1", CQNGeMatrix2d::mirroring({0, 1}, {2, 1}), {3, 3}, {3, -1}},
        {"mirror in x = 0, pointing down", CQNGeMatrix2d::mirroring({0, 0}, {0, -1}), {2, 5}, {-2, 5}},
        {"mirror in y = -x + 2", CQNGeMatrix2d::mirroring({2, 0}, {0, 2}), {0, 0}, {2, 2}},
        {"right-hand factor acts first",
         CQNGeMatrix2d::translation({5, 0}) * CQNGeMatrix2d::rotation(std::numbers::pi / 2, origin), {1, 0}, {5, 1}},
        {"the other order",
         CQNGeMatrix2d::rotation(std::numbers::pi / 2, origin) * CQNGeMatrix2d::translation({5, 0}), {1, 0}, {0, 6}},
    };
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(c.name);
        CQNGePoint2d p = c.in;
        CQNGePoint2d& same = p.transformBy(c.m);
        EXPECT_EQ(&same, &p);
        EXPECT_NEAR(p.x, c.out.x, kTol);
        EXPECT_NEAR(p.y, c.out.y, kTol);
        EXPECT_EQ(c.m.entry[2][0], 0.0);
        EXPECT_EQ(c.m.entry[2][1], 0.0);
        EXPECT_EQ(c.m.entry[2][2], 1.0);
    }

    // Both orders of the mirror line's points give the same matrix.
    const CQNGeMatrix2d a = CQNGeMatrix2d::mirroring({0, 0}, {1, 1});
    const CQNGeMatrix2d b = CQNGeMatrix2d::mirroring({1, 1}, {0, 0});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(a.entry[i][j], b.entry[i][j], kTol) << i << "," << j;
}

TEST(Geo2dTest, AngleRunsCounterclockwiseFromZeroToTwoPi)
{
    const struct {
        double x, y, angle;
    } cases[] = {
        {1, 0, 0},           {0, 1, std::numbers::pi / 2},      {-1, 0, std::numbers::pi},       {0, -1, 3 * std::numbers::pi / 2},
        {2, 2, std::numbers::pi / 4},     {-1, -1, 5 * std::numbers::pi / 4}, {1, -1, 7 * std::numbers::pi / 4}, {-3, 3, 3 * std::numbers::pi / 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CQNGeVector2d(c.x, c.y).angle(), c.angle, kTol) << c.x << "," << c.y;
}

TEST(Geo2dTest, VectorAndPointArithmetic)
{
    const CQNGeVector2d v(3, 4), w(-1, 2);
    EXPECT_EQ(v.CrossProduct(w), 10.0);
    EXPECT_EQ(v.dotProduct(w), 5.0);
    EXPECT_EQ(v.length(), 5.0);
    EXPECT_TRUE(v.perpVector() == CQNGeVector2d(-4, 3));
    EXPECT_TRUE(v.negate() == CQNGeVector2d(-3, -4));
    EXPECT_TRUE(v * 2 == CQNGeVector2d(6, 8));
    EXPECT_TRUE(v + w == CQNGeVector2d(2, 6));
    EXPECT_NEAR(v.normal().x, 0.6, kTol);
    EXPECT_NEAR(v.normal().y, 0.8, kTol);
    const CQNGeVector2d r = v.rotateBy(std::numbers::pi / 2);
    EXPECT_NEAR(r.x, -4, kTol);
    EXPECT_NEAR(r.y, 3, kTol);
    EXPECT_TRUE(v == CQNGeVector2d(3, 4));   // nothing above changed v

    const CQNGePoint2d p(1, 1), q(4, 5);
    EXPECT_TRUE(q - p == CQNGeVector2d(3, 4));              // from p to q
    EXPECT_TRUE(CQNGeVector2d(p, q) == CQNGeVector2d(3, 4));
    EXPECT_TRUE(p + v == q);
    EXPECT_TRUE(q - v == p);
    EXPECT_EQ(p.distance(q), 5.0);
    EXPECT_TRUE(CQNGePoint2d(CPoint(7, -3)) == CQNGePoint2d(7.0, -3.0));
    CQNGePoint2d s;
    s.SetPoint(2.5, -1);
    EXPECT_TRUE(s == CQNGePoint2d(2.5, -1));
}

// Equal within 1e-15 of the coordinates' magnitude (at least 1): what a sum
// or a turn leaves in a large coordinate is no difference, 1e-14 at unit
// size is.
TEST(Geo2dTest, EqualityIsRelativeToTheMagnitude)
{
    const struct {
        CQNGePoint2d a, b;
        int equal;
    } cases[] = {
        {{0, 0}, {1e-16, 0}, 1},
        {{0, 0}, {1e-14, 0}, 0},
        {{0, 0}, {0, 1e-14}, 0},
        {{1, 1}, {1 + 4e-16, 1}, 1},
        {{1000.1 + 0.2, 0}, {1000.3, 0}, 1},
        {{1000.3, 1e-13}, {1000.3, 0}, 1},     // the turn's rounding in y is the size of x's
        {{1000.3, 0}, {1000.3 + 1e-11, 0}, 0},
        {{-1e6, 0}, {-1e6, 1e-8}, 0},
        {{1e300, -1e300}, {1e300 * (1 + 4e-16), -1e300}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(CQNGeVector2d(c.a.x, c.a.y) == CQNGeVector2d(c.b.x, c.b.y), c.equal);
    }

    // Four quarter turns bring a point and a vector back to themselves.
    const CQNGePoint2d start(1000, 500);
    const CQNGeMatrix2d quarter = CQNGeMatrix2d::rotation(std::numbers::pi / 2, {0, 0});
    const CQNGeMatrix2d aboutPoint = CQNGeMatrix2d::rotation(std::numbers::pi / 2, {-250.5, 70.1});
    CQNGePoint2d p = start, q = start;
    CQNGeVector2d v(1000, 500);
    for (int i = 0; i < 4; ++i) {
        p.transformBy(quarter);
        q.transformBy(aboutPoint);
        v = v.rotateBy(std::numbers::pi / 2);
    }
    EXPECT_EQ(p == start, 1);
    EXPECT_EQ(q == start, 1);
    EXPECT_EQ(v == CQNGeVector2d(1000, 500), 1);
}

// Lengths and directions of vectors too small or too large to square.
TEST(Geo2dTest, TinyAndHugeVectorsKeepLengthAndDirection)
{
    const struct {
        double x, y, length, angle;
    } cases[] = {
        {1e-200, 0, 1e-200, 0},
        {1e-160, 0, 1e-160, 0},
        {0, -1e-200, 1e-200, 3 * std::numbers::pi / 2},
        {3e-200, 4e-200, 5e-200, std::atan2(4.0, 3.0)},
        {-3e200, 4e200, 5e200, std::numbers::pi - std::atan2(4.0, 3.0)},
        {1e300, 1e300, std::numbers::sqrt2 * 1e300, std::numbers::pi / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const CQNGeVector2d v(c.x, c.y);
        EXPECT_DOUBLE_EQ(v.length(), c.length);
        EXPECT_NEAR(v.angle(), c.angle, kTol);
        EXPECT_NEAR(v.normal().length(), 1.0, kTol);
        EXPECT_DOUBLE_EQ(CQNGePoint2d(0, 0).distance(CQNGePoint2d(c.x, c.y)), c.length);
    }
}

// A zero vector or a line through one point gives finite values: no NaN
// reaches the geometry built from them.
TEST(Geo2dTest, DegenerateInputGivesFiniteValues)
{
    EXPECT_EQ(CQNGeVector2d(0, 0).normal(), CQNGeVector2d(0, 0));
    EXPECT_EQ(CQNGeVector2d(0, 0).angle(), 0.0);
    const CQNGeMatrix2d m = CQNGeMatrix2d::mirroring({1, 1}, {1, 1});
    for (const auto& row : m.entry)
        for (double v : row) EXPECT_TRUE(std::isfinite(v));
    // The point itself stays where it is.
    CQNGePoint2d p(1, 1);
    p.transformBy(m);
    EXPECT_EQ(p, CQNGePoint2d(1, 1));
}

TEST(Geo2dTest, TransformPointArrayInPlaceInOrder)
{
    CQNGePoint2d a(1, 0), b(0, 2);
    std::vector<CQNGePoint2d*> points{&a, &b, &a};   // a is moved twice
    EXPECT_EQ(CQNLogicGraphic::TransformBy_PointArr(points, CQNGeMatrix2d::translation({1, 1})), 1);
    EXPECT_TRUE(a == CQNGePoint2d(3, 2));
    EXPECT_TRUE(b == CQNGePoint2d(1, 3));
}

}  // namespace
