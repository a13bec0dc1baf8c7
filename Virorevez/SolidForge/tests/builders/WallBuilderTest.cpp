// Upright and tilted walls: solids and faces from an axis segment.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "Host/AcDbExtents.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

#include "SolidMeasure.h"

namespace wallbuildertest {
namespace {

using sftest::Body;
using sftest::Measured;

const AcGePoint3d kO(0, 0, 0);
const AcGePoint3d kX(1000, 0, 0);
// Both sides of a sheet count: a face of 1000 x 3000 reports 6e6.
constexpr double kFace = 2 * 1000.0 * 3000;
constexpr double kBox = 1000.0 * 240 * 3000;
// The whole surface of that box: 2 (1000 x 240 + 1000 x 3000 + 240 x 3000).
constexpr double kBoxSurface = 7.92e6;

TEST(WallBuilderTest, StraightWallIsTheBoxOnItsAxis)
{
    const Body b = Measured(CCreate3DEntity::CreateWall(0, kO, kX, 3000, 3000, 240, 3000));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, kBox, 1);
    sftest::ExpectExtents(b, {0, -120, 0}, {1000, 120, 3000}, 1e-3);
}

TEST(WallBuilderTest, WidthEndsAndBulgeDecideWhatIsBuilt)
{
    const double quarter = std::tan(M_PI / 8);
    // A quarter annulus of radii 4880 and 5120: pi/4 * (5120^2 - 4880^2).
    const double arc = M_PI / 4 * 240 * 10000 * 3000;
    // Its surface: top and bottom, the two quarter cylinders and the caps.
    const double arcSurface = 2 * M_PI / 4 * 240 * 10000 + M_PI / 2 * (5120 + 4880) * 3000 + 2 * 240 * 3000;
    const AcGePoint3d kLow(0, -120, 0), kHigh(1000, 120, 3000);  // the box's extents
    struct Case {
        const char* what;
        double bulge;
        AcGePoint3d start, end;
        double width;
        bool built;
        double volume, area;  // a solid's whole surface, both sides of a face
        std::optional<std::pair<AcGePoint3d, AcGePoint3d>> extents = std::nullopt;
    } cases[] = {
        // 2 (1000 x 200 + 1000 x 3000 + 200 x 3000)
        {"width 200 is a solid", 0, kO, kX, 200, true, 1000.0 * 200 * 3000, 7.6e6},
        {"width 0.06 is a face", 0, kO, kX, 0.06, true, 0, kFace},
        {"width 0.03 is a face", 0, kO, kX, 0.03, true, 0, kFace},
        {"ends 1.5 apart", 0, kO, {1.5, 0, 0}, 240, false, 0, 0},
        {"face ends 1.5 apart", 0, kO, {1.5, 0, 0}, 0.03, false, 0, 0},
        // 2 (2.5 x 240 + 2.5 x 3000 + 240 x 3000)
        {"ends 2.5 apart", 0, kO, {2.5, 0, 0}, 240, true, 2.5 * 240 * 3000, 1456200},
        // A bulge this flat bends the 1000 long sides by at most 1e-5: every
        // one is the box, planar sides included.
        {"bulge 5e-8 is straight", 5e-8, kO, kX, 240, true, kBox, kBoxSurface, std::pair{kLow, kHigh}},
        {"bulge -5e-9 is straight", -5e-9, kO, kX, 240, true, kBox, kBoxSurface, std::pair{kLow, kHigh}},
        {"bulge -2e-8 is a flat arc", -2e-8, kO, kX, 240, true, kBox, kBoxSurface, std::pair{kLow, kHigh}},
        {"quarter circle", quarter, {5000, 0, 0}, {0, 5000, 0}, 240, true, arc, arcSurface},
        {"quarter circle run clockwise", -quarter, {0, 5000, 0}, {5000, 0, 0}, 240, true, arc, arcSurface},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body b = Measured(CCreate3DEntity::CreateWall(c.bulge, c.start, c.end, 3000, 3000, c.width, 3000));
        ASSERT_EQ(b.built, c.built);
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume + 1e-3);
        EXPECT_NEAR(b.area, c.area, 1e-6 * c.area + 1e-3);
        if (c.extents) sftest::ExpectExtents(b, c.extents->first, c.extents->second, 1e-4);
    }
}

TEST(WallBuilderTest, UnequalTopsCutTheSlope)
{
    struct Case {
        const char* what;
        double startHeight, endHeight, height, width;
        double volume, area;
        double topAtEnd;
    } cases[] = {
        {"within 0.001 is level", 3000, 3000.0009, 3000, 240, kBox, 0, 3000},
        // the mean height 3300 over 1000 x 240
        {"3000 rising to 3600", 3000, 3600, 3600, 240, 1000.0 * 240 * 3300, 0, 3600},
        // a triangle: 1000 x 3000 / 2
        {"from the foot", 0, 3000, 3000, 240, 1000.0 * 240 * 1500, 0, 3000},
        {"face 3000 rising to 3600", 3000, 3600, 3600, 0.03, 0, 2 * 1000.0 * 3300, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body b = Measured(CCreate3DEntity::CreateWall(0, kO, kX, c.startHeight, c.endHeight, c.width, c.height));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume + 1e-3);
        if (c.area > 0) {
            EXPECT_NEAR(b.area, c.area, 1e-6 * c.area);
        }
        EXPECT_NEAR(b.ext.maxPoint().z, c.topAtEnd, 1e-3);
    }
}

TEST(WallBuilderTest, WallBetweenElevationsCutsTopAndBottom)
{
    struct Case {
        const char* what;
        std::vector<double> elevations;
        double width;
        bool built;
        double volume, area;
        double low, high;
    } cases[] = {
        {"top rising", {3000, 3600, 0, 0}, 240, true, 1000.0 * 240 * 3300, 0, 0, 3600},
        // the mean height 2900: 240 x (3e6 - 1e5)
        {"bottom rising", {3000, 3000, 0, 200}, 240, true, 240 * (3e6 - 1e5), 0, 0, 3000},
        // both: the mean height from 100 up to 3300
        {"both sloped", {3000, 3600, 0, 200}, 240, true, 1000.0 * 240 * 3200, 0, 0, 3600},
        {"raised level", {3500, 3500, 500, 500}, 240, true, kBox, 0, 500, 3500},
        {"face", {3500, 3500, 500, 500}, 0.03, true, 0, kFace, 500, 3500},
        {"three values", {3000, 3000, 0}, 240, false, 0, 0, 0, 0},
        {"three values, face", {3000, 3000, 0}, 0.03, false, 0, 0, 0, 0},
        {"five values", {3000, 3000, 0, 0, 0}, 240, false, 0, 0, 0, 0},
        {"none", {}, 240, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The points' own elevation does not count.
        const Body b = Measured(CCreate3DEntity::CreateWall(0, {0, 0, 777}, {1000, 0, -55}, c.elevations, c.width));
        ASSERT_EQ(b.built, c.built);
        if (!c.built) continue;
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume + 1e-3);
        if (c.area > 0) {
            EXPECT_NEAR(b.area, c.area, 1e-6 * c.area);
        }
        EXPECT_NEAR(b.ext.minPoint().z, c.low, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, c.high, 1e-3);
    }
}

TEST(WallBuilderTest, TiltedWallSweepsAlongItsDirection)
{
    const AcGePoint3d y(0, 1000, 0);
    // Without a height the solid goes by the direction, the face up to the
    // start height.
    struct Case {
        const char* what;
        AcGePoint3d end;
        double width;
        AcGeVector3d direction;
        std::optional<double> height;
        bool built;
        double volume, area;
        AcGePoint3d lo, hi;
    } cases[] = {
        // swept by (0, 1500, 3000): the 240 x 1000 plan times the rise 3000
        {"risen by 3000", y, 240, {0, 1, 2}, 3000.0, true, kBox, 0, {-120, 0, 0}, {120, 2500, 3000}},
        // a parallelogram in x = 0 of base 1000 and height 3000
        {"face risen by 3000", y, 0.03, {0, 1, 2}, 3000.0, true, 0, kFace, {0, 0, 0}, {0, 2500, 3000}},
        {"solid by the direction",
         kX,
         200,
         {0, 0, 5},
         std::nullopt,
         true,
         1000.0 * 200 * 5,
         0,
         {0, -100, 0},
         {1000, 100, 5}},
        {"face by the start height", kX, 0.03, {0, 0, 5}, std::nullopt, true, 0, kFace, {0, 0, 0}, {1000, 0, 3000}},
        {"direction along the axis", kX, 240, {1, 0, 0}, 3000.0, false, 0, 0, {}, {}},
        {"zero direction", kX, 240, {0, 0, 0}, std::nullopt, false, 0, 0, {}, {}},
        {"level direction, face", kX, 0.03, {0, 1, 0}, std::nullopt, false, 0, 0, {}, {}},
        {"level direction, risen", kX, 240, {0, 1, 0}, 3000.0, false, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbEntity* e = c.height
                            ? CCreate3DEntity::CreateXQiang(0, kO, c.end, 3000, 3000, c.width, c.direction, *c.height)
                            : CCreate3DEntity::CreateXQiang(0, kO, c.end, 3000, 3000, c.width, c.direction);
        const Body b = Measured(e);
        ASSERT_EQ(b.built, c.built);
        if (!c.built) continue;
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume + 1e-3);
        if (c.area > 0) {
            EXPECT_NEAR(b.area, c.area, 1e-6 * c.area);
        }
        sftest::ExpectExtents(b, c.lo, c.hi, 1e-3);
    }
}

TEST(WallBuilderTest, TiltedWallTopIsCutToTheSlope)
{
    // Swept straight up by 3600, cut from 3000 above the start to 3600 above
    // the end: the mean height 3300.
    const Body b = Measured(CCreate3DEntity::CreateXQiang(0, kO, kX, 3000, 3600, 240, {0, 0, 1}, 3600));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 1000.0 * 240 * 3300, 1);
    EXPECT_NEAR(b.ext.maxPoint().z, 3600, 1e-3);
}

}  // namespace
}  // namespace wallbuildertest
