// The drain's ditch body from its shape parameters and its drawn-in twin:
// the section table, the level sweep, the segment build along slopes and
// the sweep along a closed path.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DrainFixture.h"
#include "SolidForge/DrainData.h"

namespace drain_body_test {

using sfdrain::Bag;
using sftest::Body;

TEST(DrainSection, ShapesGiveTheirOutlineDrawnInOnTheSides)
{
    CDrainData d;
    d.B = 400, d.H = 500, d.b1 = 100, d.b2 = 120, d.b6 = 150, d.c = 50, d.h4 = 80;
    const struct Case {
        int vectorId;
        double inset;
        std::vector<AcGePoint3d> points;
    } cases[] = {
        {80801, 0, {{-300, 0, 0}, {350, 0, 0}, {350, 0, -500}, {-300, 0, -500}}},
        {80801, 0.03, {{-299.97, 0, 0}, {349.97, 0, 0}, {349.97, 0, -500}, {-299.97, 0, -500}}},
        {80804, 0, {{-300, 0, 0}, {320, 0, 0}, {320, 0, -500}, {-300, 0, -500}}},
        // The chamfered bottom corners keep their place.
        {80803, 0.03,
         {{-349.97, 0, 0}, {369.97, 0, 0}, {369.97, 0, -420}, {320, 0, -500}, {-300, 0, -500}, {-349.97, 0, -420}}},
        {80806, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vectorId);
        d.VectorID = c.vectorId;
        std::vector<AcGePoint3d> points{AcGePoint3d(1, 2, 3)};
        CModelViewDrain::GetDrainSection(points, d, c.inset);
        ASSERT_EQ(points.size(), c.points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.points[i].x, 1e-9);
            EXPECT_EQ(points[i].y, 0);
            EXPECT_NEAR(points[i].z, c.points[i].z, 1e-9);
        }
    }
}

class DrainBodyTest : public sfdrain::DrainTest {};

TEST_F(DrainBodyTest, BodyAndTwinAlongLevelAndSlopedPaths)
{
    const int comId = Ditch(100, 150);
    const struct Case {
        const char* what;
        AcGeDoubleArray levels;
        Bag extra;
        bool inset;
        double minX, maxX;
    } cases[] = {
        // Level: the section placed at the start, right of the direction.
        {"level body", {-100, -100}, {}, false, -300, 350},
        {"level twin", {-100, -100}, {}, true, -299.97, 349.97},
        // Sloped: segment frames follow the mirrored path, so the sides
        // change over unless the drain is drawn unmirrored.
        {"sloped, as drawn", {0, -200}, {{"IsMIRROR", 0}}, false, -300, 350},
        {"sloped, mirrored", {0, -200}, {}, false, -350, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto placed = View(comId, PathBag(m_alongY.get(), m_y, c.levels, c.extra));
        CModelViewDrain& view = *placed->view;
        AcDbEntity* solid = c.inset ? view.GetDrainBodySolidInset() : view.GetDrainBodySolid();
        ASSERT_NE(solid, nullptr);
        // Kept: the second call builds nothing.
        EXPECT_EQ(c.inset ? view.GetDrainBodySolidInset() : view.GetDrainBodySolid(), solid);
        const Body b = sftest::MeasuredInPlace(solid);
        EXPECT_NEAR(b.ext.minPoint().x, c.minX, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().x, c.maxX, 1e-3);
        // Cut back to the plumb planes through both ends.
        EXPECT_NEAR(b.ext.minPoint().y, 0, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().y, 2000, 1e-3);
        if (c.levels[0] == c.levels[1]) {
            EXPECT_NEAR(b.ext.minPoint().z, -600, 1e-3);
            EXPECT_NEAR(b.ext.maxPoint().z, -100, 1e-3);
            EXPECT_NEAR(b.volume, (c.maxX - c.minX) * 500 * 2000, 1.0);
        }
    }
}

TEST_F(DrainBodyTest, ClosedLevelPathsAreSweptWithTheGapFilledOnce)
{
    const int comId = Ditch(100, 100);
    const auto square = sftest::Polyline({{0, 0, 0}, {4000, 0, 0}, {4000, 4000, 0}, {0, 4000, 0}}, true);
    // The same square drawn with its first vertex again at the end.
    const auto repeated =
        sftest::Polyline({{0, 0, 0}, {4000, 0, 0}, {4000, 4000, 0}, {0, 4000, 0}, {0, 0, 0}}, true);
    // A straight run closed by a half circle about (2000, 0).
    const auto arched = sftest::Polyline({{0, 0, 0}, {4000, 0, 1}}, true);
    const struct Case {
        const char* what;
        const AcDbPolyline* path;
        Bag extra;
        double volume, minY, maxY;
    } cases[] = {
        {"square, mirrored", square.get(), {}, 600.0 * 500 * 16000, -300, 4300},
        {"square, as drawn", square.get(), {{"IsMIRROR", 0}}, 600.0 * 500 * 16000, -300, 4300},
        {"square, last vertex on the first", repeated.get(), {}, 600.0 * 500 * 16000, -300, 4300},
        {"arc closing", arched.get(), {{"IsMIRROR", 0}}, 600.0 * 500 * (4000 + M_PI * 2000), -300, 2300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto placed = View(comId, PathBag(c.path, {1, 0, 0}, {-50, -50}, c.extra));
        const Body b = sftest::MeasuredInPlace(placed->view->GetDrainBodySolid());
        ASSERT_TRUE(b.built);
        // Within what the mitred corners of the arc leave; an unfilled gap
        // would miss a tenth of it.
        EXPECT_NEAR(b.volume, c.volume, c.volume * 1e-3);
        EXPECT_NEAR(b.ext.minPoint().y, c.minY, 0.5);
        EXPECT_NEAR(b.ext.maxPoint().y, c.maxY, 0.5);
        EXPECT_NEAR(b.ext.minPoint().z, -550, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, -50, 1e-3);
    }

    // A path that runs back over itself is no path to sweep along: no body,
    // not the gap piece alone.
    const auto spike = sftest::Polyline({{0, 0, 0}, {4000, 0, 0}, {2000, 0, 0}, {2000, 4000, 0}}, true);
    auto placed = View(comId, PathBag(spike.get(), {1, 0, 0}, {-50, -50}));
    EXPECT_EQ(placed->view->GetDrainBodySolid(), nullptr);
}

TEST_F(DrainBodyTest, NothingKeptWithoutValuesOrAKnownShape)
{
    const int comId = Ditch(100, 100);
    auto cases = Incomplete();
    cases.emplace_back("unknown shape", PathBag(m_alongY.get(), m_y, {0, -100}));
    for (const auto& [what, bag] : cases) {
        SCOPED_TRACE(what);
        auto placed = View(std::string(what) == "unknown shape" ? Ditch(100, 100, "80899") : comId, bag);
        EXPECT_EQ(placed->view->GetDrainBodySolid(), nullptr);
        EXPECT_EQ(placed->view->GetDrainBodySolidInset(), nullptr);
    }
}

}  // namespace drain_body_test
