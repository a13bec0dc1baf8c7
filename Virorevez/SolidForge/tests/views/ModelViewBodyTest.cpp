// Free bodies: each standard shape built on its base point, and the turn to
// the component's direction.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BuiltViewFixture.h"
#include "SolidForge/BodyData.h"
#include "SolidForge/ModelViewBody.h"

namespace body_view_test {

using sfvalues::Bag;
using sftest::Body;

TEST(BodyShapes, EachShapeHasItsVolumeAndHeight)
{
    // Base point off the origin so that every body must be placed on it.
    const AcGePoint3d p(100, 200, 50);
    auto data = [](double a, double b, double b1, double b2, double c, double h, double h1, double h2) {
        CBodyData d;
        d.A = a, d.B = b, d.B1 = b1, d.B2 = b2, d.C = c, d.H = h, d.H1 = h1, d.H2 = h2;
        return d;
    };
    // Segment area of a circle of radius r cut by a chord at distance d from the centre.
    auto segment = [](double r, double d) {
        const double t = std::acos(d / r);
        return r * r * (t - std::sin(t) * std::cos(t));
    };
    const struct Case {
        int shape;
        CBodyData d;
        double volume, height;
        double low = 0;  // the bottom below the base point
    } cases[] = {
        {90401, data(600, 1000, 0, 0, 300, 0, 0, 0), 1000.0 * 600 * 300, 300},
        {90402, data(0, 400, 0, 0, 0, 1000, 0, 0), M_PI * 200 * 200 * 1000, 1000},
        {90403, data(0, 0, 400, 200, 0, 600, 0, 0), M_PI * 600 / 3 * (200.0 * 200 + 200 * 100 + 100 * 100), 600},
        // R 1250, centre 750 below the base: a segment of chord 2000 and rise 500, 1000 long.
        {90404, data(1000, 2000, 0, 0, 500, 0, 0, 0), segment(1250, 750) * 1000, 500},
        {90405, data(600, 1000, 0, 0, 300, 0, 0, 0), 1000.0 * 300 / 2 * 600, 300},
        {90406, data(600, 1000, 0, 0, 300, 0, 0, 0), 1000.0 * 300 / 2 * 600, 300},
        {90407, data(600, 1000, 0, 0, 300, 0, 0, 0), 1000.0 * 600 * 300 / 3, 300},
        {90408, data(600, 1000, 0, 0, 300, 0, 0, 0), 1000.0 * 1000 * 300 / 3, 300},
        // An arch of span 1000 and rise 500 (a half circle) through a 2000 x 600 x 800 box.
        {90409, data(600, 2000, 1000, 0, 0, 0, 500, 800), 2000.0 * 600 * 800 - M_PI * 500 * 500 / 2 * 600, 800},
        // The sphere is centred on the base point.
        {90410, data(0, 1000, 0, 0, 0, 0, 0, 0), 4.0 / 3 * M_PI * 500 * 500 * 500, 500, -500},
        // B = 2 H: a half sphere of radius H on the base.
        {90411, data(0, 1000, 0, 0, 0, 500, 0, 0), 2.0 / 3 * M_PI * 500 * 500 * 500, 500},
        {90412, data(600, 1000, 0, 0, 0, 0, 300, 500), 1000.0 * 600 * 500 + 1000.0 * 300 / 2 * 600, 800},
        {90414, data(600, 1000, 0, 0, 0, 2000, 0, 0), 4.0 / 3 * M_PI * 500 * 300 * 500, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const Body b = sftest::Measured(CModelViewBody::CreateBodySolid(c.shape, c.d, p));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, c.volume * 2e-3);
        EXPECT_NEAR(b.ext.minPoint().z, p.z + c.low, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, p.z + c.height, 1e-3);
        // Every plan is centred on the base point.
        EXPECT_NEAR((b.ext.minPoint().x + b.ext.maxPoint().x) / 2, p.x, 1e-3);
        EXPECT_NEAR((b.ext.minPoint().y + b.ext.maxPoint().y) / 2, p.y, 1e-3);
    }
    EXPECT_EQ(CModelViewBody::CreateBodySolid(90415, data(600, 1000, 0, 0, 300, 0, 0, 0), p), nullptr);

    // A rise that is not positive has no arc through the chord: the vault
    // and the dome have no body, the arched box keeps its whole box.
    const struct Flat {
        const char* what;
        int shape;
        CBodyData d;
        double volume;  // 0: no body
    } flat[] = {
        {"vault without rise", 90404, data(1000, 2000, 0, 0, 0, 0, 0, 0), 0},
        {"vault with a negative rise", 90404, data(1000, 2000, 0, 0, -500, 0, 0, 0), 0},
        {"dome without rise", 90411, data(0, 1000, 0, 0, 0, 0, 0, 0), 0},
        {"arch without rise", 90409, data(600, 2000, 1000, 0, 0, 0, 0, 800), 2000.0 * 600 * 800},
    };
    for (const Flat& c : flat) {
        SCOPED_TRACE(c.what);
        const Body b = sftest::Measured(CModelViewBody::CreateBodySolid(c.shape, c.d, p));
        EXPECT_EQ(b.built, c.volume > 0);
        if (c.volume > 0) {
            EXPECT_NEAR(b.volume, c.volume, c.volume * 1e-6);
        }
    }
}

class BodyViewTest : public sfbuilt::BuiltViewTest {
protected:
    int Box() { return Component(904, {{"B", "1000"}, {"A", "600"}, {"C", "300"}}); }
};

TEST_F(BodyViewTest, BoxSpansItsSizesAndTurnsToItsDirection)
{
    const AcGePoint3d p(100, 200, 0);
    const AcGeVector3d y(0, 1, 0);
    const struct Case {
        const char* what;
        Bag extra;
        double halfX, halfY;
    } cases[] = {
        {"no direction", {}, 500, 300},
        {"kept unturned", {{"ISMIRROR", 0}, {"VCT", y}}, 500, 300},
        {"turned by default", {{"VCT", y}}, 300, 500},
        {"turned", {{"ISMIRROR", 1}, {"VCT", AcGeVector3d(-1, 1, 0)}}, 400 * std::sqrt(2.0), 400 * std::sqrt(2.0)},
        {"zero direction", {{"VCT", AcGeVector3d(0, 0, 0)}}, 500, 300},
    };
    const int comId = Box();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag{{"PTBASE", p}, {"VectorID", "90401"}};
        bag.insert(bag.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(Run<CModelViewBody>(904, comId, bag), 1);
        const Body b = Only();
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, 1000.0 * 600 * 300, 1);
        sftest::ExpectExtents(b, {p.x - c.halfX, p.y - c.halfY, 0}, {p.x + c.halfX, p.y + c.halfY, 300}, 1e-3);
    }
}

TEST_F(BodyViewTest, NothingWithoutBasePointShapeOrRecord)
{
    const int comId = Box();
    const struct Case {
        const char* what;
        int comId;
        Bag bag;
    } cases[] = {
        {"no base point", comId, {{"VectorID", "90401"}}},
        {"no shape id", comId, {{"PTBASE", AcGePoint3d(0, 0, 0)}}},
        {"shape id past the table", comId, {{"PTBASE", AcGePoint3d(0, 0, 0)}, {"VectorID", "90415"}}},
        {"no such component", comId + 100, {{"PTBASE", AcGePoint3d(0, 0, 0)}, {"VectorID", "90401"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run<CModelViewBody>(904, c.comId, c.bag), 0);
        EXPECT_TRUE(Bodies().empty());
    }
}

}  // namespace body_view_test
