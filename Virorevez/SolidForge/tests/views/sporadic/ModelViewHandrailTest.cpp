// The handrail view: posts spaced along open and closed paths, the rail over
// a level path and the chain of bars over a sloped one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "SolidForge/ModelViewHandrail.h"
#include "SolidMaker/EntityFactory.h"
#include "PolylineFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace modelviewhandrailtest {
namespace {

using sfvalues::Bag;
using sftest::Body;

constexpr double kHeight = 900;  // "lggd"
const double kPost = M_PI * 20 * 20 * kHeight;
const double kRailSection = M_PI * 50 * 50;

Bag RailBag(const AcDbPolyline& path, double spacing, double endGap, const AcGeDoubleArray& levels = {})
{
    Bag bag = {{"dibg", CPropVariant("100")},
               {"POLY", CPropVariant(path)},
               {"lggd", CPropVariant(std::to_string(kHeight))},
               {"jj", CPropVariant(std::to_string(spacing))},
               {"fswt", CPropVariant(std::to_string(endGap))},
               {"VECT", CPropVariant(AcGeVector3d(1, 0, 0))}};
    if (!levels.empty()) bag.emplace_back("DiBGARR", CPropVariant(levels));
    return bag;
}

class HandrailViewTest : public sfvalues::ValuesTest {
protected:
    // The view's result, and its solids (posts first, then the rail) measured.
    int Build(const Bag& props, std::vector<Body>& solids)
    {
        m_entity = Entity(803, props);
        CModelViewHandrail view;
        view.SetCalEntity(m_entity.get());
        view.SetComProp(m_entity->GetPropW());
        const int result = view.DoGenModelView(AcDbObjectId(), 0, 803);
        for (const AcDbEntity* s : view.GetSolidEntity())
            solids.push_back(sftest::Measured(CEntityFactory::Instance()->clone(s)));
        return result;
    }
    std::unique_ptr<CCalEntity> m_entity;
};

TEST_F(HandrailViewTest, PostsStandAtTheirStationsOnALevelPath)
{
    const auto line = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    const auto longLine = sftest::Polyline({{0, 0, 0}, {100000, 0, 0}}, false);
    const auto square = sftest::Rect(0, 0, 3000, 3000);
    // 10000 long at 7 degrees: its length comes out a rounding short of
    // 10000, and the square's of 12000 at 7 degrees likewise.
    const double c7 = 10000 * std::cos(7 * M_PI / 180), s7 = 10000 * std::sin(7 * M_PI / 180);
    const auto slanted = sftest::Polyline({{0, 0, 0}, {c7, s7, 0}}, false);
    const auto turned = sftest::Polyline(
        {{0, 0, 0}, {0.3 * c7, 0.3 * s7, 0}, {0.3 * (c7 - s7), 0.3 * (s7 + c7), 0}, {-0.3 * s7, 0.3 * c7, 0}}, true);
    struct Case {
        const char* what;
        const AcDbPolyline& path;
        double spacing, endGap;
        int posts;
        AcGePoint3d lo, hi;  // of the posts' centres
    } cases[] = {
        // A spacing that divides the length takes its whole number of
        // intervals within the drawing's rounding.
        {"open 10000 at 7 degrees every 1000", *slanted, 1000, 0, 11, {0, 0, 0}, {c7, s7, 0}},
        {"closed 12000 at 7 degrees every 4000: at the corners", *turned, 4000, 0, 4, {-0.3 * s7, 0, 0}, {0.3 * c7, 0.3 * (s7 + c7), 0}},
        // 200, 1800, ..., 9800
        {"open 10000 every 1500 from 200", *line, 1500, 200, 7, {200, 0, 0}, {9800, 0, 0}},
        {"open 100000: at most 20 intervals", *longLine, 1000, 0, 21, {0, 0, 0}, {100000, 0, 0}},
        // 4000 (3000, 1000), 8000 (1000, 3000) and 12000 back at the start
        {"closed 12000 every 5000", *square, 5000, 0, 3, {0, 0, 0}, {3000, 3000, 0}},
        {"too short for one interval: both ends", *line, 20000, 200, 2, {200, 0, 0}, {9800, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Body> solids;
        ASSERT_EQ(Build(RailBag(c.path, c.spacing, c.endGap), solids), 1);
        ASSERT_EQ(solids.size(), 2u);
        const Body& posts = solids[0];
        EXPECT_NEAR(posts.volume, c.posts * kPost, 1e-6 * c.posts * kPost);
        sftest::ExpectExtents(posts, c.lo + AcGeVector3d(-20, -20, 100), c.hi + AcGeVector3d(20, 20, 100 + kHeight),
                              1e-3);
    }
}

TEST_F(HandrailViewTest, LevelRailRunsAlongThePathRaisedByItsHeight)
{
    const auto line = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    std::vector<Body> solids;
    // Equal elevations keep the path level and set its bottom.
    ASSERT_EQ(Build(RailBag(*line, 1500, 200, {300, 300}), solids), 1);
    ASSERT_EQ(solids.size(), 2u);
    const Body& rail = solids[1];
    EXPECT_NEAR(rail.volume, kRailSection * 10000, 1e-6 * kRailSection * 10000);
    sftest::ExpectExtents(rail, {0, -50, 300 + kHeight - 50}, {10000, 50, 300 + kHeight + 50}, 1e-3);
    EXPECT_NEAR(solids[0].ext.minPoint().z, 300, 1e-3);
}

TEST_F(HandrailViewTest, SlopedRailIsAChainOfBarsWithPostsOnThePath)
{
    const double run = std::hypot(10000.0, 1000.0);
    struct Case {
        const char* what;
        std::vector<sftest::Vertex> path;
        AcGeDoubleArray levels;
    } cases[] = {
        {"one bar rising 1000", {{0, 0, 0}, {10000, 0, 0}}, {0, 1000}},
        // The vertical run between the two last points gives the section no
        // direction: it is left out, the rest still built.
        {"a vertical run at the end", {{0, 0, 0}, {10000, 0, 0}, {10000, 0, 0}}, {0, 1000, 1500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Body> solids;
        ASSERT_EQ(Build(RailBag(*sftest::Polyline(c.path, false), 1500, 200, c.levels), solids), 1);
        ASSERT_EQ(solids.size(), 2u);
        const Body& posts = solids[0];
        // The posts at 200 and 9800 stand on the path at 20 and 980.
        EXPECT_NEAR(posts.volume, 7 * kPost, 1e-6 * 7 * kPost);
        EXPECT_NEAR(posts.ext.minPoint().z, 20, 1e-3);
        EXPECT_NEAR(posts.ext.maxPoint().z, 980 + kHeight, 1e-3);
        const Body& rail = solids[1];
        EXPECT_NEAR(rail.volume, kRailSection * run, 1e-6 * kRailSection * run);
        EXPECT_TRUE(std::isfinite(rail.ext.maxPoint().z));
        // The end discs stand across the rising bar.
        EXPECT_NEAR(rail.ext.minPoint().x, -50 * 1000 / run, 1e-3);
        EXPECT_NEAR(rail.ext.maxPoint().x, 10000 + 50 * 1000 / run, 1e-3);
    }
}

TEST_F(HandrailViewTest, SlopedClosedPathRunsBackOverItsFirstVertex)
{
    const auto square = sftest::Rect(0, 0, 3000, 3000);
    struct Case {
        const char* what;
        AcGeDoubleArray levels;
        std::vector<double> rises;  // of the 3000 sides built
    } cases[] = {
        {"level ends: four sides", {0, 300, 300, 0}, {300, 0, -300, 0}},
        // One elevation per vertex: the path returns to its first vertex at
        // that vertex's elevation.
        {"one elevation per vertex: back to the first vertex", {0, 300, 300, 300}, {300, 0, 0, -300}},
        {"ends differ, one more entry: back over the first vertex at 100", {0, 300, 300, 300, 100},
         {300, 0, 0, -200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Body> solids;
        ASSERT_EQ(Build(RailBag(*square, 5000, 0, c.levels), solids), 1);
        ASSERT_EQ(solids.size(), 2u);
        double expected = 0;
        for (double rise : c.rises) expected += kRailSection * std::hypot(3000.0, rise);
        // The bars are not lengthened and overlap a little at the corners.
        const double corners = static_cast<double>(c.rises.size()) * kRailSection * 100;
        EXPECT_LT(solids[1].volume, expected + 1);
        EXPECT_GT(solids[1].volume, expected - corners);
    }
}

TEST_F(HandrailViewTest, MissingInputBuildsNothing)
{
    const auto line = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}, {10000, 5000, 0}}, false);
    struct Case {
        const char* what;
        Bag props;
    } cases[] = {
        {"no spacing", RailBag(*line, 0, 200)},
        {"fewer elevations than vertices on a sloped path", RailBag(*line, 1500, 200, {0, 500})},
        {"no path", {{"jj", CPropVariant("1500")}, {"VECT", CPropVariant(AcGeVector3d(1, 0, 0))}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Body> solids;
        EXPECT_EQ(Build(c.props, solids), 0);
        EXPECT_TRUE(solids.empty());
    }
    Bag noDirection = RailBag(*line, 1500, 200);
    noDirection.pop_back();
    std::vector<Body> solids;
    EXPECT_EQ(Build(noDirection, solids), 0);
    EXPECT_TRUE(solids.empty());
}

}  // namespace
}  // namespace modelviewhandrailtest
