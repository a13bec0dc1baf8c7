// The channel body along a path whose vertices carry bottom elevations, and
// the choice between it and a plain sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint2d.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

#include "PolylineFixture.h"

namespace sfchannel_test {
namespace {

using sftest::Vertex;

std::unique_ptr<AcDbPolyline> Path(const std::vector<Vertex>& vertices, bool closed)
{
    return sftest::Polyline(vertices, closed);
}

// A 400 wide, 500 high section hanging below the path.
const std::vector<AcGePoint3d> kSection = {{-200, 0, 0}, {200, 0, 0}, {200, 0, -500}, {-200, 0, -500}};
const std::vector<double> kBulges(4, 0.0);
constexpr double kHeight = 500;
constexpr double kArea = 400 * 500;

struct Measure {
    double volume = -1, area = -1;
};

Measure Measured(const AcDbEntity* body)
{
    Measure m;
    if (body) CEntityFactory::Instance()->getMassProp(body, m.volume, m.area);
    return m;
}

TEST(ChannelTest, EverySegmentMakesItsBodyTrimmedAtItsOwnEnds)
{
    const std::vector<Vertex> square = {{0, 0, 0}, {20000, 0, 0}, {20000, 20000, 0}, {0, 20000, 0}};
    const std::vector<Vertex> line = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}};
    // Four sloped sides of 20000 in plan falling by 20, less the overlaps of
    // the four unmitred corners (200 x 200 x 500 each).
    const double squareVolume = 4 * kArea * std::hypot(20000, 20) - 4 * 200 * 200 * 500;
    struct Case {
        const char* what;
        std::vector<Vertex> path;
        bool closed;
        std::vector<double> elevations;
        double volume, tolerance;
    } cases[] = {
        {"closed square, fifth elevation equal to the first", square, true, {0, -20, -40, -20, 0}, squareVolume, 2e7},
        // One elevation per vertex: the closing side runs back to the first.
        {"closed square, one elevation per vertex", square, true, {0, -20, -40, -20}, squareVolume, 2e7},
        {"open square returning to its start", square, false, {0, -20, -40, -20, 0}, squareVolume, 2e7},
        // Only the first segment slopes; its ends still meet the vertical
        // planes across the whole section.
        {"open line falling then level", line, false, {0, -100, -100}, kArea * (std::hypot(1000, 100) + 1000), 10},
        {"level line", line, false, {-100, -100, -100}, kArea * 2000, 10},
        // The first two points share x and y: that segment is skipped.
        {"vertical segment", {{0, 0, 0}, {0, 0, 0}, {1000, 0, 0}}, false, {0, -300, -300}, kArea * 1000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto path = Path(c.path, c.closed);
        std::unique_ptr<AcDbEntity> body(CCalAlg_Common::CreateChannelSolidAlongPath(
            path.get(), c.elevations, kHeight, kSection, kBulges, AcGePoint3d(0, 0, c.elevations[0]), 0));
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(Measured(body.get()).volume, c.volume, c.tolerance);
    }
}

TEST(ChannelTest, FaceBodyFlagGivesTheSectionsSides)
{
    auto path = Path({{0, 0, 0}, {1000, 0, 0}}, false);
    std::unique_ptr<AcDbEntity> sheet(CCalAlg_Common::CreateChannelSolidAlongPath(
        path.get(), {-100, -100}, kHeight, kSection, kBulges, AcGePoint3d(), 1));
    ASSERT_NE(sheet, nullptr);
    const Measure m = Measured(sheet.get());
    EXPECT_NEAR(m.volume, 0, 1e-6);
    EXPECT_NEAR(m.area, 2 * 1800 * 1000, 1);  // both sides of the tube
}

TEST(ChannelTest, PathsWithoutUsableSegmentsGiveNull)
{
    auto point = Path({{5, 5, 0}, {5, 5, 0}}, false);
    auto line = Path({{0, 0, 0}, {1000, 0, 0}}, false);
    auto square = Path({{0, 0, 0}, {20000, 0, 0}, {20000, 20000, 0}, {0, 20000, 0}}, true);
    struct Case {
        const char* what;
        const AcDbPolyline* path;
        std::vector<double> elevations;
        std::vector<AcGePoint3d> section;
        double height = kHeight;
    } cases[] = {
        {"no path", nullptr, {0, 0}, kSection},
        {"no elevations", line.get(), {}, kSection},
        {"no plan length, level", point.get(), {0, 0}, kSection},
        {"no plan length, vertical", point.get(), {0, -100}, kSection},
        {"no section", line.get(), {0, -100}, {}},
        {"height not a number", line.get(), {0, -100}, kSection, std::nan("")},
        {"elevation not a number", line.get(), {0, std::nan("")}, kSection},
        // Fewer elevations than vertices: the missing ones are not 0.
        {"elevation missing, open", line.get(), {-100}, kSection},
        {"elevation missing, closed", square.get(), {0, -20, -40}, kSection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int faceBody : {0, 1}) {
            std::unique_ptr<AcDbEntity> body(CCalAlg_Common::CreateChannelSolidAlongPath(
                c.path, c.elevations, c.height, c.section, kBulges, AcGePoint3d(), faceBody));
            EXPECT_EQ(body, nullptr);
        }
    }
}

TEST(ChannelTest, ArcOrLevelPathChoosesTheSweep)
{
    struct Case {
        const char* what;
        std::vector<Vertex> path;
        std::vector<double> elevations;
        int result;
    } cases[] = {
        {"arc, sloped", {{0, 0, 0.5}, {1000, 0, 0}}, {0, -50}, 1},
        {"arc on the last vertex", {{0, 0, 0}, {1000, 0, -1}}, {0, -50}, 1},
        {"straight, sloped", {{0, 0, 0}, {1000, 0, 0}}, {0, -50}, 0},
        {"straight, level", {{0, 0, 0}, {1000, 0, 0}}, {-50, -50}, 1},
        {"straight, no elevations", {{0, 0, 0}, {1000, 0, 0}}, {}, 1},
        {"within the tolerance", {{0, 0, 0.00001}, {1000, 0, 0}}, {0, 0.00001}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto path = Path(c.path, false);
        EXPECT_EQ(CCalAlg_Common::IsArcOrLevelPath(path.get(), c.elevations), c.result);
    }
}

}  // namespace
}  // namespace sfchannel_test
