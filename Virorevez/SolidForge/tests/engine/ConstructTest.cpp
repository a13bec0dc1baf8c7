// Shared solid construction of the engine: bodies and skins between curves,
// the outlines of a shape's simple body, band sweeps, solids between two
// outlines and slabs under sloped planes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"
#include "Ui/CommandLine.h"

#include "SolidMeasure.h"
#include "PolylineFixture.h"

namespace construct_test {
namespace {

using sftest::Body;
using sftest::Measured;
using sftest::Rect;

// Two lines 1000 apart, 8000 long, whose heights rise from 0 to 800.
TEST(ConstructTest, BodyAndSkinBetweenRisingCurves)
{
    // Length of one rising edge, about 8040. The skin's area uses it because the strip follows the
    // slope, whereas the body's volume uses the plan length of 8000: its sections stay upright,
    // and tilting their path adds nothing.
    const double slope = std::sqrt(8000.0 * 8000 + 800.0 * 800);
    struct Case {
        const char* what;
        // Only the first curve changes length; the second stays 8000 long, so the short case shows
        // that one curve too short is enough for a refusal.
        double lengthA;
        // Heights of the second curve's ends. The first always rises from 0 to 800, which is why
        // the case with 200 and 600 still reaches from 0 to 800.
        double startB, endB, thickness;
        // 0 asks for a solid body and 1 for a skin, which the cases give no thickness.
        int flag;
        // Number of intervals between sections, so 4 steps make 5 sections. With 0 there is
        // nothing to build.
        double steps;
        bool built;
        // An area of -1 means that it is not checked.
        double volume, area, minZ, maxZ;
    } cases[] = {
        // A 1000 x 100 section carried 8000 along: 8e8.
        {"body", 8000, 0, 800, 100, 0, 8, true, 1000.0 * 100 * 8000, -1, -100, 800},
        // The sloped strip 1000 wide, both sides counted.
        {"skin", 8000, 0, 800, 0, 1, 8, true, 0, 2 * 1000 * slope, 0, 800},
        // First section at the start heights, last at the end heights.
        {"four steps", 8000, 200, 600, 0, 1, 4, true, 0, -1, 0, 800},
        {"short curve", 1.5, 0, 800, 0, 1, 8, false, 0, 0, 0, 0},
        {"no steps", 8000, 0, 800, 0, 1, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lines live on the stack, so the call may only borrow the curves and must not delete
        // them.
        AcDbLine lineA(AcGePoint3d(0, 0, 0), AcGePoint3d(c.lengthA, 0, 0));
        AcDbLine lineB(AcGePoint3d(0, 1000, 0), AcGePoint3d(8000, 1000, 0));
        AcDbCurve* a = &lineA;
        AcDbCurve* b = &lineB;
        const Body body = Measured(
            CCalAlg_Common::CreateSkinBetweenCurves(a, b, 0, 800, c.startB, c.endB, c.thickness, c.flag, c.steps));
        // Refused cases end here, since there is no body to compare with the remaining
        // expectations.
        ASSERT_EQ(body.built, c.built);
        if (!c.built) continue;
        // The extra 1 is needed for skins, whose expected volume is 0 and would otherwise allow no
        // deviation at all.
        EXPECT_NEAR(body.volume, c.volume, c.volume * 1e-6 + 1);
        if (c.area > 0) {
            EXPECT_NEAR(body.area, c.area, c.area * 1e-6);
        }
        // The body reaches down to -100 and up to 800: its thickness hangs below the curves, and
        // their heights form the top face.
        EXPECT_NEAR(body.ext.minPoint().z, c.minZ, 1e-3);
        EXPECT_NEAR(body.ext.maxPoint().z, c.maxZ, 1e-3);
        EXPECT_NEAR(body.ext.minPoint().x, 0, 1e-3);
        EXPECT_NEAR(body.ext.maxPoint().x, 8000, 1e-3);
    }
}

using Pt = CQNVectorEntityInfo_Pt;
using Bian = CQNVectorEntityInfo_Bian;

// Corners run counterclockwise from (-half, -half), so index 1 is (half, -half) and index 2 is
// (half, half). The coordinates are texts, and the minus sign is simply put in front, which works
// for a plain number but not for a sum.
CQNVectorBianArray Square(const char* half, const char* z)
{
    const std::string h = half, m = std::string("-") + half;
    return {Bian(Bian::Line, Pt(m, m, z)), Bian(Bian::Line, Pt(h, m, z)), Bian(Bian::Line, Pt(h, h, z)),
            Bian(Bian::Line, Pt(m, h, z))};
}

// A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on to
// its next vertex.
void ExpectVertex(const AcDbPolyline* poly, unsigned i, double x, double y, double z)
{
    AcGePoint3d p;
    ASSERT_EQ(poly->getPointAt(i, p), Acad::eOk);
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

TEST(ConstructTest, TopAndBottomOutlinesOfABoxAndAFrustum)
{
    // The order of adding sets the index used below: the box is 0 and the frustum 1. The box names
    // three corners of its base and the fourth follows from them, (0, 0) + (1000, 500) - (1000, 0)
    // = (0, 500). Its height of 300 lifts the top outline.
    CQNVectorEntityInfo shape;
    auto box = std::make_unique<CQNVectorEntityInfo_CFT>(Pt("0", "0", "0"), Pt("1000", "0", "0"),
                                                         Pt("1000", "500", "0"));
    box->SetGD("300");
    shape.AddSimEnt(std::move(box));
    shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_TAI>(Square("500", "0"), Square("300", "600")));

    AcDbPolyline* top = nullptr;
    AcDbPolyline* bottom = nullptr;
    ASSERT_EQ(CCalAlg_Common::GetSimEntityInfo_TopBottomPolyline(&shape, 0, top, bottom), 1);
    // The caller owns both outlines, so they are handed over before the next check can leave the
    // test.
    std::unique_ptr<AcDbPolyline> topOwner(top), bottomOwner(bottom);
    ASSERT_TRUE(top && bottom);
    ASSERT_EQ(bottom->numVerts(), 4u);
    ASSERT_EQ(top->numVerts(), 4u);
    EXPECT_TRUE(bottom->isClosed() && top->isClosed());
    ExpectVertex(bottom, 3, 0, 500, 0);
    ExpectVertex(top, 0, 0, 0, 300);
    ExpectVertex(top, 3, 0, 500, 300);

    // The frustum: its end section on top, its start section below.
    ASSERT_EQ(CCalAlg_Common::GetSimEntityInfo_TopBottomPolyline(&shape, 1, top, bottom), 1);
    // The second call overwrote the raw pointers only. The box's outlines were still held by the
    // owners and are freed here.
    topOwner.reset(top);
    bottomOwner.reset(bottom);
    ASSERT_TRUE(top && bottom);
    ExpectVertex(top, 2, 300, 300, 600);
    ExpectVertex(bottom, 0, -500, -500, 0);
}

// Either both outlines come back or neither does. The frustum's lower outline could be made from
// its start section, yet both pointers must stay null because the upper one fails. Only a body of
// an unsupported kind writes a message; bad indexes and unreadable points are refused silently.
TEST(ConstructTest, TopAndBottomOutlinesRefused)
{
    CQNVectorEntityInfo shape;
    // Bodies are numbered as they are added: sphere 0, frustum 1, box 2. Index 3 is therefore the
    // first one past the end.
    shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_QIU>(Pt("0", "0", "0")));
    // A frustum whose end section is no plain arithmetic: its top outline
    // cannot be made.
    CQNVectorBianArray broken = Square("300", "600");
    broken[1] = Bian(Bian::Line, Pt("B", "-300", "600"));
    shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_TAI>(Square("500", "0"), broken));
    // A box whose second point is no plain arithmetic either.
    shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_CFT>(Pt("0", "0", "0"), Pt("L", "0", "0"),
                                                              Pt("1000", "500", "0")));

    const std::string unknown = "CCalAlg_Common::GetSimEntityInfo_TopBottomPolyline::出现未知的数据";
    struct Case {
        const char* what;
        const CQNVectorEntityInfo* info;
        int index;
        bool message;
    } cases[] = {
        {"no description", nullptr, 0, false}, {"negative index", &shape, -1, false},
        {"index past the bodies", &shape, 3, false}, {"a sphere", &shape, 0, true},
        {"half a frustum", &shape, 1, false},        {"a box without its points", &shape, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing, the sphere's message would still be found in the two cases after it,
        // which expect none.
        qnui::CommandLine::Instance().Clear();
        AcDbPolyline* top = nullptr;
        AcDbPolyline* bottom = nullptr;
        EXPECT_EQ(CCalAlg_Common::GetSimEntityInfo_TopBottomPolyline(c.info, c.index, top, bottom), 0);
        EXPECT_EQ(top, nullptr);
        EXPECT_EQ(bottom, nullptr);
        EXPECT_EQ(qnui::CommandLine::Instance().Text().find(unknown) != std::string::npos, c.message);
    }
}

TEST(ConstructTest, BandSectionSweptAlongAPath)
{
    // The segment (0, -50)-(0, 50) at the path's start, widened by 100 across
    // it: a 100 x 100 section along a 1000 line.
    auto path = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false);
    CreateEntityPubFun::CEntityinfo info;
    // The band widens at right angles to both its segment and the given direction. With the
    // segment along y and the direction along x that is z, and the bounds 0 and 100 checked below
    // show that it grows to one side instead of 50 each way.
    const Body b = Measured(CCalAlg_Common::SweepBandSectionAlongPath(
        AcGePoint3d(0, -50, 0), AcGePoint3d(0, 50, 0), 100, AcGeVector3d(1, 0, 0), path.get(), info));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 1e7, 1);
    EXPECT_NEAR(info.GetValue("Volume"), 1e7, 1);
    EXPECT_NEAR(b.ext.minPoint().z, 0, 1e-3);
    EXPECT_NEAR(b.ext.maxPoint().z, 100, 1e-3);

    // A zero direction or a segment without length leaves the band's plane undefined. Both calls
    // return null and must not have written any values, which the count of 0 confirms after the
    // two of them.
    CreateEntityPubFun::CEntityinfo untouched;
    EXPECT_EQ(CCalAlg_Common::SweepBandSectionAlongPath(AcGePoint3d(0, -50, 0), AcGePoint3d(0, 50, 0), 100,
                                                        AcGeVector3d(0, 0, 0), path.get(), untouched),
              nullptr);
    EXPECT_EQ(CCalAlg_Common::SweepBandSectionAlongPath(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), 100,
                                                        AcGeVector3d(1, 0, 0), path.get(), untouched),
              nullptr);
    EXPECT_EQ(untouched.GetCount(), 0);
}

// Every case joins the lower square of side 1000 to an upper outline at least as large. For the
// first, the areas 1e6 and 4e6 with the mean term 2e6 add up to 7e6, and a third of the height 500
// makes that about 1.167e9. The plumb case is the bare prism of 5e8, so side pieces without width
// must not disturb the result.
TEST(ConstructTest, SolidBetweenTwoOutlines)
{
    struct Case {
        const char* what;
        double ax0, ay0, ax1, ay1;  // A at 500 over B = [-500, 500]^2 at 0
        double volume;
    } cases[] = {
        // The frustum 500 high between the squares: h / 3 (S1 + S2 + sqrt(S1 S2)).
        {"sloped on all sides", -1000, -1000, 1000, 1000, 500.0 / 3 * (1e6 + 4e6 + 2e6)},
        // Only the +x side slopes: the prism 1000^2 x 500 and a wedge 1000 x 500 / 2 x 1000.
        {"one side sloped", -500, -500, 1500, 500, 5e8 + 2.5e8},
        {"plumb sides add nothing", -500, -500, 500, 500, 5e8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = Rect(c.ax0, c.ay0, c.ax1, c.ay1, 500);
        auto b = Rect(-500, -500, 500, 500, 0);
        // The direction points down, from the first outline at 500 to the second at 0.
        const Body body =
            Measured(CCalAlg_Common::CreateSolidBetweenPolylines(a.get(), b.get(), AcGeVector3d(0, 0, -1)));
        ASSERT_TRUE(body.built);
        EXPECT_NEAR(body.volume, c.volume, c.volume * 1e-6);
        EXPECT_NEAR(body.ext.minPoint().z, 0, 1e-3);
        EXPECT_NEAR(body.ext.maxPoint().z, 500, 1e-3);
        // The upper outline sets the outer bounds because the lower one never reaches beyond it.
        EXPECT_NEAR(body.ext.maxPoint().x, c.ax1, 1e-3);
        EXPECT_NEAR(body.ext.minPoint().y, c.ay0, 1e-3);
    }
    // Either outline may be missing, and each is tried on its own.
    auto b = Rect(-500, -500, 500, 500, 0);
    EXPECT_EQ(CCalAlg_Common::CreateSolidBetweenPolylines(nullptr, b.get(), AcGeVector3d(0, 0, -1)), nullptr);
    EXPECT_EQ(CCalAlg_Common::CreateSolidBetweenPolylines(b.get(), nullptr, AcGeVector3d(0, 0, -1)), nullptr);
}

TEST(ConstructTest, SlabBetweenParallelSlopedPlanes)
{
    // At 60 degrees the plane drops by 1000 x tan 60, about 1732, across the square. Starting at
    // 2000 it is still at about 268 on the far side, above the base point at 0, so the slab keeps
    // its full thickness everywhere.
    const double s60 = std::sin(M_PI / 3), c60 = std::cos(M_PI / 3);
    const std::vector<sftest::Vertex> square = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
    // The square with an extra corner just off (1000, 0): 0.2 from it the
    // corner is dropped, 0.4 from it the triangle 0.4 x 1000 / 2 stays.
    auto notched = [](double gap) {
        return std::vector<sftest::Vertex>{{0, 0, 0}, {1000, 0, 0}, {1000 + gap, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
    };
    struct Case {
        const char* what;
        std::vector<sftest::Vertex> outline;
        AcGeVector3d normal;
        // The call moves both points to the slab's upper face. The top point rises by the plumb
        // thickness, 2000 + 240, while the plane point travels 120 along the upward normal to
        // about (103.9, 0, 2060). Both lie on the same moved plane.
        double planeZ;  // the plane passes through (0, 0, planeZ), the top point there too
        double topZ, volume;
        AcGePoint3d movedPlanePoint;
    } cases[] = {
        {"level", square, {0, 0, 1}, 500, 620, 1e6 * 120, {0, 0, 620}},
        // A normal given downward names the same plane: the same slab.
        {"level, normal given downward", square, {0, 0, -1}, 500, 620, 1e6 * 120, {0, 0, 620}},
        {"sloped, normal given downward", square, {-s60, 0, -c60}, 2000, 2240, 1e6 * 240,
         {120 * s60, 0, 2000 + 120 * c60}},
        // Plumb thickness 120 / cos 60 = 240.
        {"sloped at 60 degrees", square, {s60, 0, c60}, 2000, 2240, 1e6 * 240, {120 * s60, 0, 2000 + 120 * c60}},
        {"close corner dropped", notched(0.2), {s60, 0, c60}, 2000, 2240, 1e6 * 240, {120 * s60, 0, 2000 + 120 * c60}},
        {"far corner kept", notched(0.4), {s60, 0, c60}, 2000, 2240, (1e6 + 200) * 240,
         {120 * s60, 0, 2000 + 120 * c60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto outline = sftest::Polyline(c.outline, true);
        // Fresh points for every case, because the call changes them and a second use would start
        // from the raised plane.
        AcGePoint3d top(0, 0, c.planeZ), planePoint(0, 0, c.planeZ);
        const Body b = Measured(CCalAlg_Common::ExtrudeAndSlice(outline.get(), top, AcGePoint3d(0, 0, 0), planePoint,
                                                                c.normal, 120));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(top.z, c.topZ, 1e-9);
        EXPECT_TRUE(planePoint.isEqualTo(c.movedPlanePoint));
        // The tolerance is small enough to tell whether the extra corner was kept: its triangle
        // adds 100 x 240 = 24000 at a gap of 0.2 and 200 x 240 = 48000 at 0.4.
        EXPECT_NEAR(b.volume, c.volume, 1000);
    }
}

// A plumb plane has a normal without a z part, so its plumb thickness, 120 divided by the cosine
// of the slope, has no value. On each refusal both points must stay where they were, so a caller
// can go on using them.
TEST(ConstructTest, SlabRefusesBadInput)
{
    auto outline = Rect(0, 0, 1000, 1000);
    struct Case {
        const char* what;
        AcDbPolyline* outline;
        AcGeVector3d normal;
    } cases[] = {
        {"no outline", nullptr, {0, 0, 1}},
        {"no normal", outline.get(), {0, 0, 0}},
        {"plumb plane", outline.get(), {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcGePoint3d top(0, 0, 500), planePoint(0, 0, 500);
        EXPECT_EQ(CCalAlg_Common::ExtrudeAndSlice(c.outline, top, AcGePoint3d(0, 0, 0), planePoint, c.normal, 120),
                  nullptr);
        EXPECT_TRUE(top.isEqualTo(AcGePoint3d(0, 0, 500)));
        EXPECT_TRUE(planePoint.isEqualTo(AcGePoint3d(0, 0, 500)));
    }
}


// The curves are sampled at equal fractions of their lengths: B bends at half
// its length, which four steps meet (section 2 of 0 to 4) and three steps
// pass by (sections at a third and two thirds).
TEST(ConstructTest, SkinSectionsAtEqualFractionsOfEachCurve)
{
    struct Case {
        double steps;
        bool throughTheBend;
    } cases[] = {{4, true}, {3, false}};
    // Each half of the bent curve is about 4123 long. Three steps place a section at a third of
    // the whole, two thirds of the way up to the bend, where y is about 1667; the next one mirrors
    // it. That stays well below 1900, while four steps reach 2000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        AcDbLine lineA(AcGePoint3d(0, 0, 0), AcGePoint3d(8000, 0, 0));
        auto bent = sftest::Polyline({{0, 1000, 0}, {4000, 2000, 0}, {8000, 1000, 0}}, false);
        AcDbCurve* a = &lineA;
        AcDbCurve* b = bent.get();
        // All heights and the thickness are 0, so the skin lies flat and its largest y depends
        // only on where the sections fall.
        const Body body = Measured(CCalAlg_Common::CreateSkinBetweenCurves(a, b, 0, 0, 0, 0, 0, 1, c.steps));
        ASSERT_TRUE(body.built);
        if (c.throughTheBend) {
            EXPECT_NEAR(body.ext.maxPoint().y, 2000, 1e-3);
        } else {
            EXPECT_LT(body.ext.maxPoint().y, 1900);
        }
    }
}

}  // namespace
}  // namespace construct_test
