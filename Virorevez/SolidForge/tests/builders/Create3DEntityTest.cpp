// Solids and face bodies built from plane outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint2d.h"
#include "PartOps/CPropException.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/Handrail.h"
#include "Ui/CommandLine.h"
#include "SolidMaker/EntityFactory.h"

#include "PolylineFixture.h"

namespace create3d_test {
namespace {

using sftest::Vertex;

// Builds the plane outline through the shared polyline fixture. The returned pointer owns the
// polyline, so the tests lend it out with get(); where a builder is to take the entity over,
// ownership has to be given up with release() first.
std::unique_ptr<AcDbPolyline> Outline(const std::vector<Vertex>& vertices, bool closed)
{
    return sftest::Polyline(vertices, closed);
}

// The defaults describe a body that was not built. Cases that expect nothing can therefore be
// compared with volume 0 and area 0 by the same assertions as the others.
struct Measure {
    bool built = false;
    double volume = 0, area = 0;
};

// Measures and frees the body.
Measure Measured(AcDbEntity* body)
{
    Measure m;
    // A null body is a legitimate input here, since the builders return null for outlines they
    // refuse. It skips the measuring, and the delete below does nothing for it.
    if (body) {
        m.built = true;
        CEntityFactory::Instance()->getMassProp(body, m.volume, m.area);
    }
    // The body is gone after this, so anything else a test wants from it, such as its extents, has
    // to be read before Measured is called.
    delete body;
    return m;
}

// A bulge is the tangent of a quarter of the arc's angle, positive for counter-clockwise. For 90
// degrees that is tan(22.5 degrees) = 0.41421.
const double kQuarterBulge = std::tan(M_PI / 8);
// The bulge on the second vertex bends the edge from (1000, 0) to (0, 1000) into an arc of radius
// 1000 about the origin. The two straight edges close the sector, whose area is pi * 1000^2 / 4 =
// 785398.
const std::vector<Vertex> kQuarterDisc = {{0, 0, 0}, {1000, 0, kQuarterBulge}, {0, 1000, 0}};
const std::vector<Vertex> kRect = {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {0, 500, 0}};
constexpr double kQuarterArea = M_PI * 1e6 / 4;

TEST(Create3DEntityTest, AnInstanceSaysSoWhenDeletedAndTheHandrailKeepsItsDefaults)
{
    qnui::CommandLine::Instance().Clear();
    {
        CCreate3DEntity builder;
        CCreate3DEntity copy(builder);
        copy = builder;
        // Clears again after the copying and assigning, so that what is counted below was written
        // by the two destructors alone.
        qnui::CommandLine::Instance().Clear();
    }  // two instances end here, so two boxes
    const std::string log = qnui::CommandLine::Instance().Text();
    size_t boxes = 0;
    // Starting the next search one character past the last hit moves on to the next occurrence.
    // Without the + 1 the same hit would be found for ever.
    for (size_t at = log.find("Release CCreate3DEntity"); at != std::string::npos;
         at = log.find("Release CCreate3DEntity", at + 1))
        ++boxes;
    EXPECT_EQ(boxes, 2u) << log;

    const CHandrail rail;
    EXPECT_EQ(rail.Value1, 50.0);
    EXPECT_EQ(rail.Value2, 20.0);
}

// The volume of an extrusion is the base area times the height square to the base. The oblique
// vector (300, 0, 400) therefore gives the quarter disc times 400, not times its length of 500.
TEST(Create3DEntityTest, EntityCreateExtrudesTheOutlineInItsOwnPlane)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<Vertex> outline;
        bool closed;
        AcGeVector3d vec;
        bool built;
        double volume;
    } cases[] = {
        {"down", kQuarterDisc, true, {0, 0, -300}, true, kQuarterArea * 300},
        {"up", kQuarterDisc, true, {0, 0, 300}, true, kQuarterArea * 300},
        {"oblique keeps the base flat", kQuarterDisc, true, {300, 0, 400}, true, kQuarterArea * 400},
        {"no bulges", kRect, true, {0, 0, 100}, true, 1000.0 * 500 * 100},
        {"open", kQuarterDisc, false, {0, 0, 300}, false, 0},
        {"no area", {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}, true, {0, 0, 300}, false, 0},
        {"zero vector", kQuarterDisc, true, {0, 0, 0}, false, 0},
        {"non-finite vector", kQuarterDisc, true, {0, 0, inf}, false, 0},
        {"NaN vector", kQuarterDisc, true, {std::nan(""), 0, 100}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto outline = Outline(c.outline, c.closed);
        AcDbEntity* solid = CCreate3DEntity::EntityCreate(outline.get(), c.vec);
        // Among the cases that build a solid, the oblique one alone has an x component. Its base
        // spans x 0 to 1000 and its top is shifted by 300, hence 1300; z from 0 to 400 shows that
        // both ends stay level. The NaN case also passes the x test and is held back by the null
        // check.
        if (solid && c.vec.x != 0) {
            AcDbExtents ext;
            ASSERT_TRUE(CEntityFactory::Instance()->GetExtents(solid, ext));
            EXPECT_NEAR(ext.minPoint().x, 0, 1e-3);
            EXPECT_NEAR(ext.maxPoint().x, 1300, 1e-3);
            EXPECT_NEAR(ext.minPoint().z, 0, 1e-3);
            EXPECT_NEAR(ext.maxPoint().z, 400, 1e-3);
        }
        const Measure m = Measured(solid);
        EXPECT_EQ(m.built, c.built);
        // The absolute term leaves some room for rounding in the cases that expect 0, where the
        // relative term vanishes.
        EXPECT_NEAR(m.volume, c.volume, 1e-6 * c.volume + 1e-6);
    }
}

TEST(Create3DEntityTest, CreateFaceEntCutsTheTopAlongTheLineOfTheTopHeights)
{
    struct Case {
        const char* what;
        AcGePoint3d end;
        double startTop, endTop;
        bool built;
        double area;
    } cases[] = {
        {"level top", {1000, 0, 0}, 3000, 3000, true, 6e6},
        {"tops within 0.001", {1000, 0, 0}, 3000, 3000.0005, true, 6e6},
        {"rising from the start's base", {1000, 0, 0}, 0, 2000, true, 2e6},
        {"ends too close", {1.5, 0, 0}, 3000, 3000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Measure m =
            Measured(CCreate3DEntity::CreateFaceEnt(0, AcGePoint3d(0, 0, 0), c.end, c.startTop, c.endTop, 3000));
        EXPECT_EQ(m.built, c.built);
        EXPECT_NEAR(m.area, c.area, 1e-6 * c.area + 1e-6);
    }
}

TEST(Create3DEntityTest, FaceBodiesSweepTheOutlineWithoutEnds)
{
    const AcGeVector3d up(0, 0, 1);
    // Both sides of each wall count. The closed rectangle has a perimeter of 3000; the open one
    // lacks the closing edge of 500, which leaves 2500. Top and bottom are not covered, or the
    // areas would be larger.
    const double tube = 2 * 3000 * 300.0, threeEdges = 2 * 2500 * 300.0;
    auto closed = Outline(kRect, true);
    auto open = Outline(kRect, false);
    EXPECT_NEAR(Measured(CCreate3DEntity::CreateFaceBody_By_Section(closed.get(), up, 300)).area, tube, 1e-3);
    EXPECT_NEAR(Measured(CCreate3DEntity::CreateFaceBody_By_Section(open.get(), up, 300)).area, threeEdges, 1e-3);
    // The overload that takes a sweep vector must agree with the one that takes a direction and a
    // length. The two checks after it refuse a sweep of no length through either overload.
    EXPECT_NEAR(Measured(CCreate3DEntity::CreateFaceBody_By_Section(closed.get(), up, AcGeVector3d(0, 0, 300))).area,
                tube, 1e-3);
    EXPECT_FALSE(Measured(CCreate3DEntity::CreateFaceBody_By_Section(closed.get(), up, 0.0)).built);
    EXPECT_FALSE(Measured(CCreate3DEntity::CreateFaceBody_By_Section(closed.get(), up, AcGeVector3d())).built);

    // Arrays: a repeated first point is dropped, so four points give the
    // closed triangle of the first three; coincident points give nothing.
    const AcGePoint3dArray tri = {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}};
    const double triangle = 2 * 300 * (1000 + 500 + std::hypot(1000, 500));
    // Points count as the same within a tolerance, not just when equal. The repeated point lies 1
    // from the first, and the two points of the last case are 1.414 apart.
    struct Case {
        const char* what;
        AcGePoint3dArray points;
        bool built;
        double area;
    } cases[] = {
        {"triangle", tri, true, triangle},
        {"first point repeated", {tri[0], tri[1], tri[2], {0, 1, 0}}, true, triangle},
        {"coincident points", {{0, 0, 0}, {1, 1, 0}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One bulge per point, the repeated one included; zero makes each edge straight.
        const AcGeDoubleArray bulges(c.points.size(), 0.0);
        // Runs both overloads on the same input. Both bodies are measured and freed while the list
        // is built, before the loop body checks them.
        for (const Measure m : {Measured(CCreate3DEntity::CreateFaceBody_By_Section(c.points, bulges, up, 300)),
                                Measured(CCreate3DEntity::CreateFaceBody_By_Section(c.points, bulges, up,
                                                                                    AcGeVector3d(0, 0, 300)))}) {
            EXPECT_EQ(m.built, c.built);
            EXPECT_NEAR(m.area, c.area, 1e-3);
        }
    }
}

// The slab hangs under the plane through the point top, within the upright prism over the outline.
// With face 1 the result is a sheet on the plane itself, without volume, whose area counts both
// sides: 2 * 1000 * 1000.
TEST(Create3DEntityTest, SliceKeepsTheSlabUnderThePlane)
{
    const std::vector<Vertex> square = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
    auto outline = Outline(square, true);
    const AcGePoint3d top(0, 0, 3000);
    // The plane through (0,0,3000), (1000,0,3500) and (0,1000,3000).
    const AcGeVector3d sloped = AcGeVector3d(1000, 0, 500).crossProduct(AcGeVector3d(0, 1000, 0));
    // The field highest is the plane's greatest height over the square: 3000 when level, and 3500
    // for the slope that rises 500 over 1000 in x. An area of -1 means that the area is not
    // compared.
    struct Case {
        const char* what;
        AcGeVector3d normal;
        double highest;
        int face;
        double volume, area;
    } cases[] = {
        // The slab is as thick as asked, square to the plane.
        {"level", {0, 0, 1}, 3000, 0, 1e6 * 120, -1},
        {"level, normal given downward", {0, 0, -1}, 3000, 0, 1e6 * 120, -1},
        {"sloped", sloped, 3500, 0, 1e6 * 120 * std::sqrt(1.25), -1},
        {"face on the plane", {0, 0, 1}, 3000, 1, 0, 2e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the slope the normal is (-500000, 0, 1000000), so the plumb thickness is 120 *
        // sqrt(1.25) = 134.164 and the volume over the square is 1.34164e8. The downward normal
        // must give the same slab as the upward one.
        const Measure m =
            Measured(CCreate3DEntity::CreateEntity_Slice(outline.get(), c.normal, top, c.highest, 3000, 120, c.face));
        ASSERT_TRUE(m.built);
        EXPECT_NEAR(m.volume, c.volume, 1e-6 * c.volume + 1e-6);
        if (c.area >= 0) {
            EXPECT_NEAR(m.area, c.area, 1e-3);
        }
    }
    auto open = Outline(square, false);
    EXPECT_EQ(CCreate3DEntity::CreateEntity_Slice(open.get(), {0, 0, 1}, top, 3000, 3000, 120, 0), nullptr);
    // An upright plane has no plumb thickness (120 / cos 90 degrees), and a
    // normal without length no plane at all: nothing is built, for a body or
    // a face.
    const AcGeVector3d upright = AcGeVector3d(1000, 0, 0).crossProduct(AcGeVector3d(0, 0, 500));
    for (int face : {0, 1}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(CCreate3DEntity::CreateEntity_Slice(outline.get(), upright, top, 3500, 3000, 120, face), nullptr);
        EXPECT_EQ(CCreate3DEntity::CreateEntity_Slice(outline.get(), {0, 0, 0}, top, 3500, 3000, 120, face), nullptr);
    }
}

TEST(Create3DEntityTest, InciseKeepsThePartWithinTheArc)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    // The tangent of a quarter of 270 degrees is 2.41421, the bulge that runs counter-clockwise
    // from (1000, 0) round to (0, -1000).
    const double quarter = std::tan(M_PI / 8), threeQuarters = std::tan(3 * M_PI / 8);
    const double box = 3000.0 * 3000 * 100;
    // The middle of the quarter's chord is (500, 500) and the arc's centre is the origin, so (-1,
    // -1, 0) points towards the centre and (1, 1, 0) away from it.
    const AcGeVector3d inward(-1, -1, 0), outward(1, 1, 0);
    // A null side selects the overload without a side vector. Result 0 goes with the volume of the
    // untouched box, 9e8. With the side turned outward, the part kept is the box's quadrant of
    // 1500 by 1500 less the quarter disc: (2250000 - 785398) * 100 = 1.4646e8.
    struct Case {
        const char* what;
        AcGePoint3d first, second;
        double bulge;
        const AcGeVector3d* side;
        int result;
        double volume;
    } cases[] = {
        {"quarter", {1000, 0, 0}, {0, 1000, 0}, quarter, nullptr, 1, kQuarterArea * 100},
        {"quarter, clockwise", {0, 1000, 0}, {1000, 0, 0}, -quarter, nullptr, 1, kQuarterArea * 100},
        {"quarter, side toward the centre", {1000, 0, 0}, {0, 1000, 0}, quarter, &inward, 1, kQuarterArea * 100},
        {"three quarters", {1000, 0, 0}, {0, -1000, 0}, threeQuarters, nullptr, 1, 0.75 * M_PI * 1e8},
        {"half", {1000, 0, 0}, {-1000, 0, 0}, 1, nullptr, 1, 0.5 * M_PI * 1e8},
        {"quarter, side away from the centre", {1000, 0, 0}, {0, 1000, 0}, quarter, &outward, 1,
         (1500.0 * 1500 - kQuarterArea) * 100},
        {"ends at different elevations", {1000, 0, 0}, {0, 1000, 10}, quarter, nullptr, 0, box},
        {"straight", {1000, 0, 0}, {0, 1000, 0}, 0, nullptr, 0, box},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own box, because InciseEntity changes the solid it is given. The box
        // reaches 1500 from the origin in x and y, so the circle of radius 1000 lies wholly within
        // it.
        AcDbEntity* solid = factory->createBox(AcGePoint3d(-1500, -1500, 0), 3000, 3000, 100);
        const int result = c.side ? CCreate3DEntity::InciseEntity(c.first, c.second, c.bulge, solid, *c.side)
                                  : CCreate3DEntity::InciseEntity(c.first, c.second, c.bulge, solid);
        EXPECT_EQ(result, c.result);
        const Measure m = Measured(solid);
        // A refused cut must still leave a body, so this holds for the cases with result 0 as
        // well.
        ASSERT_TRUE(m.built);
        EXPECT_NEAR(m.volume, c.volume, 1e-5 * c.volume);
    }
}

TEST(Create3DEntityTest, InciseEmptiesTheSolidWhenTheCircleLeavesNothing)
{
    // A polyline is no body: the boolean with the cylinder fails.
    AcDbEntity* notABody = Outline(kRect, true).release();
    // The outline was released from its owner because InciseEntity takes the pointer by reference
    // and disposes of the entity when the boolean fails.
    try {
        CCreate3DEntity::InciseEntity({1000, 0, 0}, {0, 1000, 0}, kQuarterBulge, notABody);
        ADD_FAILURE() << "no exception";
    } catch (const CPropException& e) {
        std::string text;
        e.GetErrorMessage(text);
        // The message says that the boolean operation failed and the entity was emptied. Its
        // leading line break is part of the text.
        EXPECT_EQ(text, "\nBOOL操作失败，导致实体被清空。");
        EXPECT_EQ(e.GetCode(), 0u);
    }
    // The pointer is null even though the call ended in an exception, so the caller has nothing
    // left to delete.
    EXPECT_EQ(notABody, nullptr);

    // A solid wholly outside the circle is used up by keeping the inside.
    AcDbEntity* away = CEntityFactory::Instance()->createBox(AcGePoint3d(5000, 5000, 0), 100, 100, 100);
    // Result 0 has two meanings: here the solid has been used up, while for unusable arcs it is
    // left as it was. A caller has to look at the pointer to tell them apart.
    EXPECT_EQ(CCreate3DEntity::InciseEntity({1000, 0, 0}, {0, 1000, 0}, kQuarterBulge, away), 0);
    EXPECT_EQ(away, nullptr);
    // Does nothing when the expectations hold; it frees the box should the call have left it in
    // place.
    delete away;
}

TEST(Create3DEntityTest, SpiralSlabWindsAboutTheAxis)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    const AcGePoint3d centre(0, 0, 0), start(2000, 0, 0);
    // Half a turn over 3000 (pitch 6000) at the middle radius 2500: by Pappus
    // the strip's section times the arc of its centre line.
    const Measure solid = Measured(CCreate3DEntity::CreateLXB(centre, start, M_PI, 1, 3000, 0, 100, 1000));
    ASSERT_TRUE(solid.built);
    EXPECT_NEAR(solid.volume, 1000 * 100 * 2500 * M_PI, 1e-4 * 7.854e8);
    // A thickness of 0.06 is thin enough for a sheet to be built in place of a solid, which the
    // volume of 0 confirms.
    AcDbEntity* face = CCreate3DEntity::CreateLXB(centre, start, M_PI, 1, 3000, 0, 0.06, 1000);
    ASSERT_NE(face, nullptr);
    const Measure sheet = Measured(face);
    EXPECT_NEAR(sheet.volume, 0, 1e-6);
    // The bound is both sides of the flat half ring, 2 * 1000 * 2500 * pi = 1.5708e7. The sheet
    // climbs as it turns, so its true area has to be larger than its plan.
    EXPECT_GT(sheet.area, 2 * 1000 * 2500 * M_PI);

    // A quarter turn from +X: counter-clockwise (handedness 1) ends on +Y,
    // every other handedness on -Y.
    for (int handedness : {1, 0, 2, -1}) {
        SCOPED_TRACE(handedness);
        AcDbEntity* slab = CCreate3DEntity::CreateLXB(centre, start, M_PI / 2, handedness, 3000, 0, 100, 1000);
        ASSERT_NE(slab, nullptr);
        AcDbExtents ext;
        ASSERT_TRUE(factory->GetExtents(slab, ext));
        delete slab;
        // The outer edge ends at radius 3000 on the Y axis, so the sign of y shows which way the
        // slab turned. In z the thickness of 100 hangs below the walking surface: the lowest point
        // is -100 and the highest is the top, 3000.
        const double y = handedness == 1 ? ext.maxPoint().y : -ext.minPoint().y;
        EXPECT_NEAR(y, 3000, 1);
        EXPECT_NEAR(ext.minPoint().z, -100, 1);
        EXPECT_NEAR(ext.maxPoint().z, 3000, 1);
    }

    struct Bad {
        const char* what;
        AcGePoint3d start;
        double angle, top;
    } bad[] = {
        {"negative angle", start, -1, 3000},
        {"zero angle", start, 0, 3000},
        {"top at the bottom", start, M_PI, 0},
        {"top below the bottom", start, M_PI, -10},
        {"start on the axis", centre, M_PI, 3000},
    };
    // The bottom is 0 in these calls, so a top of 0 or -10 leaves no rise. A start on the axis
    // gives radius 0 and no direction to start from.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(CCreate3DEntity::CreateLXB(centre, b.start, b.angle, 1, b.top, 0, 100, 1000), nullptr);
    }
}

// The section lies in the plane x = 0 and the path runs 2000 along +X, square to it. The solid
// holds 400 * 500 * 2000 = 4e8; the face body has the perimeter of 1800 on both sides and no ends,
// 7.2e6.
TEST(Create3DEntityTest, SectionsSweptAlongAPath)
{
    auto path = Outline({{0, 0, 0}, {2000, 0, 0}}, false);
    // 400 wide and 500 high, across the path at its start.
    const AcGePoint3dArray section = {{0, -200, 0}, {0, 200, 0}, {0, 200, -500}, {0, -200, -500}};
    const AcGeDoubleArray bulges(4, 0.0);
    const AcGeVector3d across(1, 0, 0);
    const double tube = 2 * 1800 * 2000.0;
    EXPECT_NEAR(Measured(CCreate3DEntity::extrudeAlongPath_SameJM(section, bulges, across, path.get())).volume,
                400 * 500 * 2000.0, 1);
    EXPECT_NEAR(
        Measured(CCreate3DEntity::CreateFaceBody_extrudeAlongPathBy_Section(section, bulges, across, path.get())).area,
        tube, 1);
    // A section polyline is taken as closed even when it is not.
    auto open = std::make_unique<AcDbPolyline>();
    // Each vertex is appended at the current count, which keeps the section's order. With the
    // normal along +X the polyline's own axes are the world's Y and Z, so (p.y, p.z) puts the
    // points back where the array has them.
    for (const AcGePoint3d& p : section) open->addVertexAt(open->numVerts(), AcGePoint2d(p.y, p.z));
    open->setNormal(AcGeVector3d(1, 0, 0));
    const Measure swept =
        Measured(CCreate3DEntity::CreateFaceBody_extrudeAlongPathBy_Section(open.get(), across, path.get()));
    EXPECT_TRUE(swept.built);
    // The area is that of four walls. Left open, the section would lack its last edge of 500 and
    // give 2 * 1300 * 2000 = 5.2e6.
    EXPECT_NEAR(swept.area, tube, 1);
    // The two points are 1.414 apart and count as one, so no section remains to sweep.
    const AcGePoint3dArray coincident = {{0, 0, 0}, {0, 1, 1}};
    EXPECT_EQ(CCreate3DEntity::CreateFaceBody_extrudeAlongPathBy_Section(coincident, AcGeDoubleArray(2, 0.0), across,
                                                                         path.get()),
              nullptr);
}

}  // namespace
}  // namespace create3d_test
