// The stair dispatcher, the stair flight component and the flight, rail and
// post parts every stair kind is built from.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../src/builders/StairParts.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/ComProp.h"
#include "StairFixture.h"
#include "ValuesFixture.h"

namespace stairbuilder_test {
namespace {

using namespace stairtest;

// Two steps of riser 300 and tread 400 under a slab 120 thick across the
// pitch: the slab reaches s = 120 * 500 / 400 = 150 below the inner
// corners, and the section (0, -150), (0, 300), (400, 300), (400, 600),
// (800, 600), (800, 450) has the area 150 * 800 + 2 * 400 * 300 / 2 = 240000.
TEST(StairBuilderTest, FlightSectionsAndTheirLevelBase)
{
    const AcGePoint3d q(100, 200, 1000);
    struct Case {
        const char* what;
        AcDbEntity* flight;
        double area, zmin;
    };
    const Case cases[] = {
        {"plain", Access::PTTD(2, 120, 300, 400, 1000, q), 240000, 850},
        // The level cut at 100 takes the triangle (0, -150), (0, -100),
        // (66.67, -100) off: (120 * 500 - 100 * 400) / 300 = 66.67 and
        // 240000 - 50 * 66.67 / 2 = 238333.33.
        {"cut at 100", Access::TSTD(2, 120, 300, 400, 1000, 100, q), 240000 - 50 * (200.0 / 3) / 2, 900},
        // At the slab's own depth the cut point falls on the start point.
        {"cut at 150", Access::TSTD(2, 120, 300, 400, 1000, 150, q), 240000, 850},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Body flight(c.flight);
        ASSERT_NE(flight, nullptr);
        EXPECT_NEAR(Volume(flight.get()), c.area * 1000, 1e-3);
        ExpectExtents(flight.get(), {100, 200, c.zmin, 1100, 1000, 1600});
    }
    // The soffit of the cut flight meets the level 900 at y 200 + 66.67.
    const Body cut(Access::TSTD(2, 120, 300, 400, 1000, 100, q));
    const Body foot = Clip(cut.get(), {0, 0, 0, 2000, 2000, 901});
    ExpectExtents(foot.get(), {100, 200, 900, 1100, 200 + 200.0 / 3 + 4.0 / 3, 901});

    // No step, no tread, no riser: nothing to build.
    EXPECT_EQ(Access::PTTD(0, 120, 300, 400, 1000, q), nullptr);
    EXPECT_EQ(Access::PTTD(2, 120, 300, 0, 1000, q), nullptr);
    EXPECT_EQ(Access::TSTD(2, 120, 0, 400, 1000, 100, q), nullptr);
    // Steps reaching past a kilometre, or a count near the int range's end:
    // nothing, rather than billions of section points.
    for (int n : {4000, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(Access::PTTD(n, 120, 300, 400, 1000, q), nullptr) << n;
        EXPECT_EQ(Access::TSTD(n, 120, 300, 400, 1000, 100, q), nullptr) << n;
    }
}

TEST(StairBuilderTest, PostsFollowThePitchAndRailsClimbOverTheFlight)
{
    // Railing 1100: the post is 1000 high at its front and 12.5 more at its
    // back (pitch 150 / 300 over 25): 25 * 25 * (1000 + 1012.5) / 2.
    const Body post(Access::LG(1100, 150, 300, AcGePoint3d(10, 20, 30)));
    EXPECT_NEAR(Volume(post.get()), 25 * 25 * 1006.25, 1e-3);
    ExpectExtents(post.get(), {10, 20, 30, 35, 45, 1042.5});
    const Body back = Clip(post.get(), {0, 44, 1030, 50, 46, 1050});
    ExpectExtents(back.get(), {10, 44, 1030, 35, 45, 1042.5}, 0.01);

    // A rail climbing 1500 over 3000 + 300 with posts 300 and 3000 along.
    const Body rail(Access::FS(1500, 3000, 1100, 150, 300, AcGePoint3d(0, 0, 0)));
    // The first post stands at z 0 - 1100 + 100 + 150; the second 2700 on and 1200 up.
    ExpectExtents(rail.get(), {0, 0, -850, 50, 3300, 1600});
    const Body first = Clip(rail.get(), {-10, -10, -1000, 100, 4000, 0});
    EXPECT_NEAR(Volume(first.get()), 25 * 25 * 850, 1);
    ExpectExtents(first.get(), {0, 300, -850, 25, 325, 0});
    const Body second = Clip(rail.get(), {-10, 2900, -1000, 100, 3100, 400});
    ExpectExtents(second.get(), {0, 3000, 350, 25, 3025, 400});
}

TEST(StairBuilderTest, TestedUnionsFreeThePartialSolidAndThrow)
{
    using namespace stairparts;
    Solid stair(F()->createBox(AcGePoint3d(0, 0, 0), 100, 100, 100));
    // A missing part leaves the stair as it is.
    Unite(stair, nullptr);
    EXPECT_NEAR(Volume(stair.get()), 1e6, 1e-6);
    // A polyline is no body: the union fails.
    auto line = std::make_unique<AcDbPolyline>();
    line->addVertexAt(0, AcGePoint2d(0, 0), 0);
    line->addVertexAt(1, AcGePoint2d(10, 0), 0);
    try {
        Unite(stair, Solid(line.release()));
        ADD_FAILURE() << "no exception";
    } catch (const CPropException& e) {
        std::string text;
        e.GetErrorMessage(text);
        EXPECT_EQ(text, "\nBOOL操作失败，导致实体被清空。");
        EXPECT_EQ(e.GetCode(), 0u);
    }
    EXPECT_EQ(stair, nullptr);

    // Beams need a width and a height above 0; rail boxes every size.
    struct Case {
        const char* what;
        Solid part;
        bool built;
    };
    Case cases[] = {
        {"beam", Beam(200, 300, 0, 0, 0, 1000), true},
        {"beam without height", Beam(200, 0, 0, 0, 0, 1000), false},
        {"beam of 1e-7", Beam(1e-7, 300, 0, 0, 0, 1000), false},
        {"beam without width", Beam(-5, 300, 0, 0, 0, 1000), false},
        {"box", PositiveBox(0, 0, 0, 50, 10, 100), true},
        {"box run out", PositiveBox(0, 0, 0, 50, 0, 100), false},
        {"box backwards", PositiveBox(0, 0, 0, 50, -20, 100), false},
    };
    for (Case& c : cases) EXPECT_EQ(c.part != nullptr, c.built) << c.what;
    // Beam 1's reach runs on into the flight.
    EXPECT_NEAR(Volume(Beam(200, 300, 0, 0, 0, 1000, 0.1).get()), 1000 * 200.1 * 300, 1e-3);

    // The flight on a landing is cut level when its slab reaches below the
    // landing by more than 1e-6 (riser 300, tread 400, slab 120: depth 150).
    EXPECT_TRUE(NeedsLevelBase(120, 300, 400, 149.9999));
    EXPECT_FALSE(NeedsLevelBase(120, 300, 400, 150));
    EXPECT_FALSE(NeedsLevelBase(120, 300, 400, 149.9999995));
}

class StairDispatchTest : public sfvalues::ValuesTest {
protected:
    // A stair component of the kind with a full set of stair rows.
    int Stair(int vectorId, const char* steps1 = "4")
    {
        const sfvalues::Rows rows = {
            {"D1", "1200"},  {"D2", "1500"},  {"D3", "1100"},  {"K1", "1200"},  {"K2", "900"},    {"K3", "600"},
            {"lhg", "1000"}, {"N1", steps1},     {"N2", "3"},     {"N3", "2"},     {"fsjb", "60"},   {"H1", "600"},
            {"H2", "450"},   {"H3", "300"},  {"tbk1", "300"}, {"tbg1", "150"}, {"tbk2", "300"},  {"tbg2", "150"},
            {"tbk3", "300"}, {"tbg3", "150"}, {"tbh1", "120"}, {"tbh2", "120"}, {"tbh3", "120"},  {"ptbc1", "1400"},
            {"ptbh1", "120"}, {"ptbc2", "1400"}, {"ptbh2", "120"}, {"ptbc3", "1400"}, {"ptbh3", "120"},
            {"tl1b", "200"}, {"tl1h", "400"}, {"tl2b", "200"}, {"tl2h", "400"}, {"gzcd", "120"}, {"tjk", "150"},
            {"R", "1500"},   {"JD", "270"},   {"LH", "3000"},  {"LW", "2000"},  {"W1", "200"},    {"W2", "200"},
        };
        return ShapeComponent(403, rows, vectorId, "LT1");
    }
};

// The kind builders are called with the record as read, and 40324 with its
// two widths exchanged; what a kind builds is checked with the kind.
TEST_F(StairDispatchTest, EachKindReachesItsBuilder)
{
    struct Case {
        std::vector<int> ids;
        Access::Kind builder;
    };
    const Case cases[] = {
        {{40301, 40302, 40303}, Access::ZXDP},          {{40304, 40305, 40306}, Access::ZXSP},
        {{40307, 40308, 40309}, Access::ZXSanP},        {{40310, 40311, 40312}, Access::BZSP},
        {{40313, 40314, 40315, 40316}, Access::ZJSP},   {{40317, 40318, 40319, 40320}, Access::ZJSanP},
        {{40321}, Access::SFZJ},                        {{40322, 40323}, Access::PX},
        {{40325}, Access::YB},                          {{40326, 40328}, Access::Helix},
        {{40327}, Access::Arc},
    };
    const AcGePoint3d base(500, -300, 3000);
    const double angle = 0.3;
    for (const Case& c : cases)
        for (int id : c.ids) {
            SCOPED_TRACE(id);
            const int comId = Stair(id);
            CStairData record;
            record.GetStairData(comId);
            const Body got(CCreate3DEntity::CreateStair(comId, base, angle));
            const Body want(c.builder(base, angle, record));
            ASSERT_EQ(got != nullptr, want != nullptr);
            if (!want) continue;
            EXPECT_NEAR(Volume(got.get()), Volume(want.get()), 1e-6 * Volume(want.get()));
            const Box3 w = Extents(want.get());
            ExpectExtents(got.get(), w);
        }

    const int split = Stair(40324);
    CStairData record;
    record.GetStairData(split);
    const Body got(CCreate3DEntity::CreateStair(split, base, angle));
    const Body asStored(Access::SPSF(base, angle, record));
    std::swap(record.D1, record.D2);
    const Body exchanged(Access::SPSF(base, angle, record));
    ASSERT_NE(got, nullptr);
    EXPECT_NEAR(Volume(got.get()), Volume(exchanged.get()), 1e-6 * Volume(exchanged.get()));
    EXPECT_GT(std::fabs(Volume(got.get()) - Volume(asStored.get())), 1.0);
}

TEST_F(StairDispatchTest, KindsOutsideTheStairRangeGiveNothing)
{
    for (int id : {40300, 40329, 0, -40301})
        EXPECT_EQ(CCreate3DEntity::CreateStair(Stair(id), AcGePoint3d(0, 0, 0), 0), nullptr) << id;
}

// A flight of steps reaching past a kilometre is no stair of any building:
// no kind is built (a spine stair's step loop would wrap its counter).
TEST_F(StairDispatchTest, StepCountsPastAnyBuildingGiveNothing)
{
    for (int id : {40301, 40325, 40326, 40327})
        for (const char* steps : {"4000", "2147483647"})
            EXPECT_EQ(CCreate3DEntity::CreateStair(Stair(id, steps), AcGePoint3d(0, 0, 0), 0), nullptr)
                << id << " with " << steps;
}

// A plain flight 1200 wide, 2700 long, railed 60 inside its edges.
CTBData Flight(int kqsz)
{
    CTBData d;
    d.VectorID = 40801;
    d.ltk = 1200;
    d.Ln = 2700;
    d.m = 10;
    d.TBGD = 1500;
    d.bs = 300;
    d.hs = 150;
    d.tbh = 120;
    d.lhg = 1000;
    d.fsjb = 60;
    d.kqsz = kqsz;
    return d;
}

TEST(StairBuilderTest, FlightComponentEndsOnTheBaseWithItsRails)
{
    const AcGePoint3d p(1000, 2000, 300);
    const Body bare(CCreate3DEntity::CreateTB(Flight(0), p, 0));
    ASSERT_NE(bare, nullptr);
    const Box3 flight = Extents(bare.get());
    EXPECT_NEAR(flight.x0, 1000, 1e-3);
    EXPECT_NEAR(flight.x1, 2200, 1e-3);
    EXPECT_NEAR(flight.y0, 2000 - 2700, 1e-3);
    EXPECT_NEAR(flight.y1, 2000, 1e-3);

    // Rails only for 1 (the +X side, centred 60 inside it) and 3 (both).
    struct Case {
        int kqsz;
        bool railed;
        double x0, x1;
    };
    const Case cases[] = {
        {2, false, 0, 0},
        {7, false, 0, 0},
        {1, true, 2200 - 60 - 25, 2200 - 60 + 25},
        {3, true, 1000 + 60 - 25, 2200 - 60 + 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kqsz);
        const Body flightWithRails(CCreate3DEntity::CreateTB(Flight(c.kqsz), p, 0));
        const Body rails = Beyond(flightWithRails.get(), bare.get());
        EXPECT_EQ(rails != nullptr, c.railed);
        if (!rails) continue;
        const Box3 r = Extents(rails.get());
        EXPECT_NEAR(r.x0, c.x0, 1e-3);
        EXPECT_NEAR(r.x1, c.x1, 1e-3);
    }

    // Turned a quarter about the vertical through the base point.
    const Body turned(CCreate3DEntity::CreateTB(Flight(0), p, M_PI / 2));
    const Box3 t = Extents(turned.get());
    EXPECT_NEAR(t.x0, 1000, 1e-3);
    EXPECT_NEAR(t.x1, 1000 + 2700, 1e-3);
    EXPECT_NEAR(t.y0, 2000, 1e-3);
    EXPECT_NEAR(t.y1, 2000 + 1200, 1e-3);
    EXPECT_NEAR(Volume(turned.get()), Volume(bare.get()), 1e-6 * Volume(bare.get()));

    // A flight kind without a section, or a flight without width, gives
    // nothing, not its rails alone.
    CTBData unknown = Flight(3);
    unknown.VectorID = 40800;
    EXPECT_EQ(CCreate3DEntity::CreateTB(unknown, p, 0), nullptr);
    CTBData narrow = Flight(1);
    narrow.ltk = 0;
    EXPECT_EQ(CCreate3DEntity::CreateTB(narrow, p, 0), nullptr);

    // No tread or no riser: no slope to build (the section divides by both),
    // and no rails either.
    for (double CTBData::*field : {&CTBData::bs, &CTBData::hs}) {
        CTBData flat = Flight(3);
        flat.*field = 0;
        EXPECT_EQ(CCreate3DEntity::CreateTB(flat, p, 0), nullptr);
    }
}

// Posts and spine steps 1e10 apart or high are more than the modeller
// can unite: the part fails as every failed union does, rather than coming
// back without its posts or its steps.
TEST(StairBuilderTest, PostsAndStepsTheModellerCannotUniteFailThePart)
{
    const AcGePoint3d p(1000, 2000, 300);
    CStairData spine;
    spine.VectorID = 40325;
    spine.D1 = 1000;
    spine.K1 = 900;
    spine.tbk1 = 300;
    spine.tbg1 = 150;
    spine.H2 = 40;
    spine.H3 = 100;
    spine.tbk2 = 200;
    spine.tbg2 = 200;
    spine.N1 = 2;
    CStairData longTreads = spine;
    longTreads.tbk1 = 1e10;
    struct Case {
        const char* what;
        std::function<AcDbEntity*()> build;
    } cases[] = {
        {"posts 1e10 apart", [] { return Access::FS(1500, 1e10, 1100, 150, 300, AcGePoint3d(0, 0, 0)); }},
        {"posts 1e10 high", [] { return Access::FS(1500, 3000, 1e10, 150, 300, AcGePoint3d(0, 0, 0)); }},
        {"spine steps 1e10 apart", [&] { return Access::YB(p, 0, longTreads); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Body(c.build()), CPropException);
    }
    // The same parts of building size are built.
    EXPECT_TRUE(Body(Access::YB(p, 0, spine)));
    EXPECT_TRUE(Body(CCreate3DEntity::CreateTB(Flight(3), p, 0)));
}

}  // namespace
}  // namespace stairbuilder_test
