// The entrance step and ramp builders: profiles, the parts each kind adds,
// and the turn to the component's direction.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "SolidForge/Create3DEntity.h"
#include "StairFixture.h"
#include "StepFixture.h"

namespace stepbuilder_test {
namespace {

using namespace stairtest;
using steptest::Rows;

const AcGePoint3d P(1000, 2000, 500);

// A box given by offsets from P.
Box3 Rel(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return {P.x + x0, P.y + y0, P.z + z0, P.x + x1, P.y + y1, P.z + z1};
}

class StepBuilderTest : public steptest::StepComponentTest {
protected:
    Body Step(const Rows& extra, int vectorId, AcGeVector3d dir = AcGeVector3d(0, -1, 0))
    {
        return Body(CCreate3DEntity::CreateStep(Component(806, StepRows(extra), vectorId), P, dir));
    }
    Body Ramp(const Rows& rows, int vectorId, AcGeVector3d dir = AcGeVector3d(0, -1, 0))
    {
        return Body(CCreate3DEntity::CreateRamp(Component(807, rows, vectorId), P, dir));
    }
};

TEST_F(StepBuilderTest, RisersClimbToTheBuildingLineAndTheDirectionTurnsThem)
{
    const Body bare = Step({}, 80699);
    ASSERT_NE(bare, nullptr);
    EXPECT_NEAR(Volume(bare.get()), kStepVolume, 1);
    // Each layer of 150 starts at its riser and runs back to the line.
    const double risers[] = {-1500, -1200, -900};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Body layer = Clip(bare.get(), Rel(-10, -2000, i * 150 + 1, 3010, 10, i * 150 + 149));
        ExpectExtents(layer.get(), Rel(0, risers[i], i * 150 + 1, 3000, 0, i * 150 + 149));
    }

    struct Case {
        AcGeVector3d dir;
        Box3 ext;
    };
    const Case cases[] = {
        {{0, -1, 0}, Rel(0, -1500, 0, 3000, 0, 450)},
        // A quarter turn counter-clockwise: local -Y now points along +X.
        {{1, 0, 0}, Rel(0, 0, 0, 1500, 3000, 450)},
        {{0, 1, 0}, Rel(-3000, 0, 0, 0, 1500, 450)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir.x);
        const Body turned = Step({}, 80699, c.dir);
        ExpectExtents(turned.get(), c.ext);
        EXPECT_NEAR(Volume(turned.get()), kStepVolume, 1);
    }

    // No riser, no step.
    EXPECT_EQ(Step({{"N", "0"}}, 80699), nullptr);
}

// What each kind stands up above the steps' top (z above 460, within 150 of
// the building line), and how far in front of the line the whole reaches.
TEST_F(StepBuilderTest, EachKindAddsItsRailingsWallsAndPlatform)
{
    const Rows railing = {{"LGH", "900"}, {"LGJ", "100"}};
    const Rows walls = {{"QB1", "200"}, {"W3", "300"}, {"W4", "200"}, {"H2", "100"}, {"H3", "500"}};
    Rows setBack = walls;
    setBack.emplace_back("QB2", "300");
    Rows flush = walls;
    flush.emplace_back("QB2", "0");
    struct Case {
        const char* what;
        Rows extra;
        int kind;
        std::optional<Box3> above;
        double front;
    };
    const Case cases[] = {
        {"plain kind", railing, 80699, std::nullopt, -1500},
        // Top rails dx 75-125 and 2875-2925, 100 high under the railing height.
        {"rails at both ends", railing, 80601, Rel(75, -150, 1250, 2925, 0, 1350), -1650},
        {"no railing height", {{"LGH", "0"}, {"LGJ", "100"}}, 80601, std::nullopt, -1500},
        {"walls at both ends", walls, 80602, Rel(0, -150, 460, 3000, 0, 950), -1500},
        // The right rail, its posts and the back rail from dx 0 to 2900, all
        // ending 75 short of the line.
        {"right and back rails", railing, 80603, Rel(0, -150, 460, 2925, -75, 1350), -1650},
        {"no right railing", {{"LGH", "0"}, {"LGJ", "100"}}, 80603, std::nullopt, -1500},
        {"wall and platform", setBack, 80604, Rel(0, -150, 460, 3000, 0, 950), -1800},
        {"wall, not set back", flush, 80604, Rel(2800, -150, 460, 3000, 0, 950), -1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body step = Step(c.extra, c.kind);
        ASSERT_NE(step, nullptr);
        EXPECT_NEAR(Extents(step.get()).y0, P.y + c.front, 1e-3);
        const Body above = Clip(step.get(), Rel(-100, -150, 460, 3100, 0, 2000));
        if (!c.above) {
            EXPECT_EQ(above, nullptr);
            continue;
        }
        ExpectExtents(above.get(), *c.above);
    }

    // The posts on the top run of the 80601 rails stand 25 wide at the rail's side face.
    const Body railed = Step(railing, 80601);
    const Body left = Clip(railed.get(), Rel(0, -740, 460, 1500, -10, 1240));
    ExpectExtents(left.get(), Rel(75, -500, 460, 100, -225, 1240));
    const Body right = Clip(railed.get(), Rel(1500, -740, 460, 3000, -10, 1240));
    ExpectExtents(right.get(), Rel(2875, -500, 460, 2900, -225, 1240));
}

// The top rail of kind 80603 runs from the last tread's middle (dy -W2 + B1/2
// = -750) to the back rail's far face (dy -LGJ + 25). With LGJ 1000 that face
// is at -975, in front of the tread's middle: the rail has run out (900 - 150
// - 1000 + 25 = -225) and is absent, not a level box from -975 to -750 at
// the railing's top (z 1250 to 1350). There the sloped handrail, rising 450
// over 900, stays at least 25 under the top (its end is at -750).
TEST_F(StepBuilderTest, ATopRailThatRunsOutIsAbsent)
{
    const Body step = Step({{"LGH", "900"}, {"LGJ", "1000"}}, 80603);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(Clip(step.get(), Rel(1900, -970, 1330, 2100, -800, 1349)), nullptr);
    // The back rail stays: dx 0 to 2000, dy -1025 to -975.
    ExpectExtents(Clip(step.get(), Rel(-10, -1100, 1330, 1900, -976, 1349)).get(),
                  Rel(0, -1025, 1330, 1900, -976, 1349));
}

TEST_F(StepBuilderTest, RampKindsAndTheirSides)
{
    // The straight ramp's platform between the walls: top at the slope's rise.
    const Body straight = Ramp(RampRows(), 80701);
    const Body platform = Clip(straight.get(), Rel(201, -1500, -1000, 2199, 0, 2000));
    ExpectExtents(platform.get(), Rel(201, -1500, 150, 2199, 0, 300));

    // The second ramp of 80702 has no side walls but sloped sides: 3000 * 0.1
    // over 400, so beside the platform at dx 100 nothing stands above 75.
    Rows sloped = RampRows({{"A1", "400"}});
    sloped.emplace_back("QB", "0");
    const Body sides = Ramp(sloped, 80702);
    const Body edge = Clip(sides.get(), Rel(0, -1500, 0, 100, 0, 1000));
    EXPECT_NEAR(Extents(edge.get()).z1, P.z + 75, 0.01);

    const Rows turning = {{"W1", "500"}, {"W2", "1000"}, {"A1", "1200"}, {"W3", "2000"}, {"W4", "600"},
                          {"B2", "1500"}, {"N", "10"},   {"N2", "5"},    {"h1", "150"}};
    const Rows parallel = {{"B4", "1000"}, {"W1", "500"}, {"W2", "1000"}, {"W3", "2000"},
                           {"W4", "600"},  {"B2", "1200"}, {"B3", "2600"}, {"A", "200"},
                           {"A1", "1200"}, {"N", "10"},   {"N2", "5"},    {"h1", "150"}};
    struct Case {
        const char* what;
        Rows rows;
        int kind;
        AcGeVector3d dir;
        Box3 ext;
    };
    const Case cases[] = {
        // Walls 250 deep under the slabs and rails 900 over the walls' top.
        {"walls and rails", RampRows({{"LGH", "900"}}), 80701, {0, -1, 0}, Rel(0, -5000, -250, 2400, 0, 1300)},
        {"walls without rails", RampRows(), 80701, {0, -1, 0}, Rel(0, -5000, -250, 2400, 0, 400)},
        {"sloped sides", sloped, 80702, {0, -1, 0}, Rel(0, -5000, -150, 2000, 0, 300)},
        // Upper flight along -X at the line, lower flight from dx 1500 toward the approach.
        {"right angle", turning, 80703, {0, -1, 0}, Rel(0, -4100, -150, 2700, 0, 250)},
        {"right angle turned", turning, 80703, {1, 0, 0}, Rel(0, 0, -150, 4100, 2700, 250)},
        {"parallel flights", parallel, 80704, {0, -1, 0}, Rel(0, -3600, -150, 2600, 0, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body ramp = Ramp(c.rows, c.kind, c.dir);
        ExpectExtents(ramp.get(), c.ext);
    }

    EXPECT_EQ(Ramp(RampRows(), 80705), nullptr);
    EXPECT_EQ(Ramp(RampRows(), 0), nullptr);
}

TEST_F(StepBuilderTest, AComponentWithoutParametersBuildsNothing)
{
    // 99999 is no component of the project: its readers have no rows.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<AcDbEntity> built(kind ? CCreate3DEntity::CreateRamp(99999, P, AcGeVector3d(0, -1, 0))
                                               : CCreate3DEntity::CreateStep(99999, P, AcGeVector3d(0, -1, 0)));
        EXPECT_EQ(built, nullptr);
    }
}

}  // namespace
}  // namespace stepbuilder_test
