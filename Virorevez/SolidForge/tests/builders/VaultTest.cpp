// Section bodies along paths, arched and dome slabs, and the point helpers of
// the builder.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/ProjectDb.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "TestKit/TestKit.h"

#include "SolidMeasure.h"
#include "PolylineFixture.h"
#include "SectionShapeFixture.h"

namespace vault_test {
namespace {

using sftest::Body;
using sftest::Measured;
using sftest::Rect;

// The area of the circular segment of radius r cut off by a chord d from the
// centre.
double Segment(double r, double d)
{
    // t is half the angle the segment's arc spans. The sector's area r^2 * t less the triangle's
    // r^2 * sin(t) * cos(t) leaves the segment: for r 5000 and d 4000, cos is 0.8, sin 0.6 and t
    // 0.6435, giving 25e6 * 0.1635 = 4.0875e6. d must not exceed r, or acos gives NaN.
    const double t = std::acos(d / r);
    return r * r * (t - std::sin(t) * std::cos(t));
}

// Builds one dome in three modes: 0 gives the solid shell, 1 the outer face and 2 the inner face,
// the last two as sheets with area but no volume.
TEST(VaultTest, DomeShellAndFaces)
{
    // Radius 3000, rise 1000: R = (1000^2 + 3000^2) / 2000 = 5000, centre 4000
    // below the base. The inner sphere (4900) rises 900 above the base.
    const AcGePoint3d base(100, 200, 50);
    // A spherical cap of height h on radius R holds pi / 3 * h^2 * (3R - h). The shell is the
    // outer cap less the inner one, pi / 3 * (1.4e10 - 1.1178e10), about 2.955e9.
    const double shell = M_PI / 3 * (1000.0 * 1000 * (3 * 5000 - 1000) - 900.0 * 900 * (3 * 4900 - 900));
    struct Case {
        int mode;
        // An area of -1 means it is not checked. halfWidth is the radius of the circle where the
        // face meets the base: 3000 for the outer sphere, sqrt(4900^2 - 4000^2) = 2830.2 for the
        // inner one.
        double volume, area, top, halfWidth;
    } cases[] = {
        {0, shell, -1, 1050, 3000},
        {1, 0, 2 * 2 * M_PI * 5000 * 1000, 1050, 3000},  // a sheet counts both sides
        {2, 0, 2 * 2 * M_PI * 4900 * 900, 950, std::sqrt(4900.0 * 4900 - 4000.0 * 4000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const Body b = Measured(CCreate3DEntity::CreateQB(base, 3000, 1000, 100, c.mode));
        ASSERT_TRUE(b.built);
        // The added 1 gives the sheets, whose expected volume is 0, a tolerance above zero.
        EXPECT_NEAR(b.volume, c.volume, c.volume * 1e-4 + 1);
        if (c.area > 0) {
            EXPECT_NEAR(b.area, c.area, c.area * 1e-4);
        }
        EXPECT_NEAR(b.ext.maxPoint().z, c.top, 0.5);
        EXPECT_NEAR(b.ext.minPoint().z, 50, 0.5);
        // The dome is centred on the base point, so its low x is 100 less the half width and its
        // high y 200 plus it.
        EXPECT_NEAR(b.ext.minPoint().x, 100 - c.halfWidth, 0.5);
        EXPECT_NEAR(b.ext.maxPoint().y, 200 + c.halfWidth, 0.5);
    }
}

// Input from which no dome can be formed must give a null pointer, in the solid mode as well as in
// the sheet modes. The last case has a sphere radius of 5000, so a thickness of 5000 leaves the
// inner sphere a radius of 0, which cannot reach the base 4000 above the centre.
TEST(VaultTest, DomeRefusesDegenerateInput)
{
    struct Case {
        const char* what;
        double radius, rise, thickness;
        int mode;
    } cases[] = {
        {"no rise", 3000, 0, 100, 0},
        {"no radius", 0, 1000, 100, 1},
        {"NaN rise", 3000, std::nan(""), 100, 0},
        {"inner face past the centre", 3000, 1000, 5000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CCreate3DEntity::CreateQB(AcGePoint3d(0, 0, 0), c.radius, c.rise, c.thickness, c.mode), nullptr);
    }
}

// The arch (0, 0, z)-(6000, 0, z) of rise 1000 over the 6000 x 4000 outline:
// R 5000 about (3000, 0, z - 4000); the shell is the segment of R 5000 less
// the segment of R 4900 above the chord (4000 from the centre), 4000 long.
TEST(VaultTest, VaultShellAndFaceAtAnyElevation)
{
    const double shell = (Segment(5000, 4000) - Segment(4900, 4000)) * 4000;  // about 2.4943e9
    // The half angle is acos(4000 / 5000) = 0.6435, so the arc is 6435 long and the two sides of
    // the sheet come to about 5.148e7.
    const double face = 2 * 5000 * 2 * std::acos(0.8) * 4000;                   // arc x length, both sides
    struct Case {
        const char* what;
        // The springings and the outline get separate elevations. The expected extents below use z
        // alone: the outline trims the vault in plan, and its own height must not matter.
        double z, outlineZ;
        int solid;
    } cases[] = {
        {"shell", 0, 0, 1},
        {"face", 0, 0, 0},
        {"springings low, outline with them", -5000, -5000, 1},
        {"springings low, outline at 0", -5000, 0, 1},
        {"springings high, outline at 0", 3000, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto outline = Rect(0, 0, 6000, 4000, c.outlineZ);
        const Body b = Measured(CCreate3DEntity::CreateGB(AcGePoint3d(0, 0, c.z), AcGePoint3d(6000, 0, c.z), 1000, 0,
                                                          AcGePoint3d(3000, 4000, 0), AcGePoint3d(3000, 0, 0), 100,
                                                          outline.get(), c.solid));
        ASSERT_TRUE(b.built);
        if (c.solid) {
            EXPECT_NEAR(b.volume, shell, shell * 1e-4);
        } else {
            EXPECT_NEAR(b.volume, 0, 1);
            EXPECT_NEAR(b.area, face, face * 1e-4);
        }
        EXPECT_NEAR(b.ext.maxPoint().z, c.z + 1000, 0.5);
        // The shell ends level with the springings, so nothing hangs below the chord.
        EXPECT_NEAR(b.ext.minPoint().z, c.z, 0.5);
        EXPECT_NEAR(b.ext.minPoint().y, 0, 0.5);
        EXPECT_NEAR(b.ext.maxPoint().y, 4000, 0.5);
    }
}

// Rise 4000 over the chord 6000: R = (9e6 + 16e6) / 8000 = 3125, more than a
// half circle, so the centre lies 875 above the chord's middle and the vault
// reaches 125 beyond each springing (a wide outline leaves it whole). With
// one springing 300 higher the vault is cut plumb at that one and level at
// the other, where it would otherwise run on below the lower springing.
TEST(VaultTest, HighVaultAndTrimmedEnds)
{
    // NaN marks an extent that a case leaves open. Zero could not serve, since it is a real
    // expected value here, and the test needs isnan because NaN compares unequal even to itself.
    const double unchecked = std::nan("");
    struct Case {
        const char* what;
        double zBegin, zEnd;
        double minX, maxX, top;
    } cases[] = {
        {"level", 0, 0, -125, 6125, 4000},
        {"begin higher", 300, 0, 0, unchecked, unchecked},
        {"begin lower", 0, 300, unchecked, 6000, unchecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outline runs from -2000 to 8000, clear of the vault's widest reach of -125 to 6125,
        // so a cut at 0 or 6000 comes from the springings and not from the outline.
        auto outline = Rect(-2000, 0, 8000, 1000);
        const Body b = Measured(CCreate3DEntity::CreateGB(AcGePoint3d(0, 0, c.zBegin), AcGePoint3d(6000, 0, c.zEnd),
                                                          4000, 0, AcGePoint3d(3000, 1000, 0), AcGePoint3d(3000, 0, 0),
                                                          100, outline.get(), 1));
        ASSERT_TRUE(b.built);
        // The lower springing is at 0 in all three cases, and nothing may remain below it.
        EXPECT_NEAR(b.ext.minPoint().z, 0, 0.5);
        if (!std::isnan(c.minX)) {
            EXPECT_NEAR(b.ext.minPoint().x, c.minX, 0.5);
        }
        if (!std::isnan(c.maxX)) {
            EXPECT_NEAR(b.ext.maxPoint().x, c.maxX, 0.5);
        }
        if (!std::isnan(c.top)) {
            EXPECT_NEAR(b.ext.maxPoint().z, c.top, 0.5);
        }
    }
}

// The cases change one thing at a time from a valid arch, so a null result can be laid to that
// change. The outlines stay owned by the locals above the table, which borrows raw pointers to
// them.
TEST(VaultTest, VaultRefusesDegenerateInput)
{
    auto closed = Rect(0, 0, 6000, 4000);
    // The same four corners as the closed outline, so that the missing closure is the sole
    // difference.
    auto open = sftest::Polyline({{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}}, false);
    // Three points on one line: closed, yet enclosing no area.
    auto flat = sftest::Polyline({{0, 0, 0}, {3000, 0, 0}, {6000, 0, 0}}, true);
    struct Case {
        const char* what;
        AcGePoint3d end;
        double rise;
        AcDbPolyline* outline;
    } cases[] = {
        {"no rise", {6000, 0, 0}, 0, closed.get()},
        {"no outline", {6000, 0, 0}, 1000, nullptr},
        {"open outline", {6000, 0, 0}, 1000, open.get()},
        {"outline without area", {6000, 0, 0}, 1000, flat.get()},
        {"one springing", {0, 0, 0}, 1000, closed.get()},
        {"plumb chord", {0, 0, 3000}, 1000, closed.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CCreate3DEntity::CreateGB(AcGePoint3d(0, 0, 0), c.end, c.rise, 0, AcGePoint3d(3000, 4000, 0),
                                            AcGePoint3d(3000, 0, 0), 100, c.outline, 1),
                  nullptr);
    }
}

// A successful sweep writes its volume and area into the info object; a refused one must return
// null and leave the object empty.
TEST(VaultTest, SweptSectionRecordsVolumeAndAreaOnlyWhenBuilt)
{
    // A 100 x 100 section across the start of a 1000 line.
    auto path = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false);
    // The square lies in the plane x = 0, perpendicular to the path's direction.
    AcGePoint3dArray square = {{0, -50, 0}, {0, 50, 0}, {0, 50, 100}, {0, -50, 100}};
    // One bulge for each corner; 0 makes the side straight.
    AcGeDoubleArray bulges(4, 0.0);
    CreateEntityPubFun::CEntityinfo info;
    const Body b = Measured(CCreate3DEntity::CreateEntity_JM_Path(square, bulges, AcGeVector3d(1, 0, 0), path.get(), info));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 1e7, 1);
    EXPECT_NEAR(info.GetValue("Volume"), 1e7, 1);
    // Four sides of 100 x 1000 and two end caps of 100 x 100: 420000.
    EXPECT_NEAR(info.GetValue("Area"), 4 * 100 * 1000 + 2 * 100 * 100, 1e-3);

    // A fresh object, because info already holds the values of the first sweep and could not show
    // that a refusal adds nothing.
    CreateEntityPubFun::CEntityinfo untouched;
    // Two points enclose no section. The bulge array is cut to two as well, so the counts still
    // agree.
    AcGePoint3dArray line = {{0, -50, 0}, {0, 50, 0}};
    AcGeDoubleArray two(2, 0.0);
    EXPECT_EQ(CCreate3DEntity::CreateEntity_JM_Path(line, two, AcGeVector3d(1, 0, 0), path.get(), untouched), nullptr);
    EXPECT_EQ(CCreate3DEntity::CreateEntity_JM_Path(square, bulges, AcGeVector3d(1, 0, 0), nullptr, untouched), nullptr);
    EXPECT_EQ(untouched.GetCount(), 0);
}

// Gives its tests an open project in which components can be created and given sections.
class ComponentSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test body be skipped, so no component is created without
        // a project.
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(qntest::MakeDir("vaults").string()), 1);
    }
    void TearDown() override
    {
        // Both managers are shared through Instance(), so they are released after each test to
        // keep one test's project and components out of the next.
        CSLComponentManager::Release();
        CConnectManager::Release();
    }
    // A strip foundation whose shape is one 200 x 100 section.
    static int StripWithSection()
    {
        int comId = -1;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // the id.
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(508, "GJ-1", -1000, comId), 1);
        sftest::StoreRectangleSection(comId, 50801, "矩形", 200, 100);
        return comId;
    }
};

// The section comes from the component's stored shape instead of a point list: 200 x 100 along
// 1000 gives 2e7.
TEST_F(ComponentSectionTest, ComponentSectionSweptAlongThePath)
{
    const int comId = StripWithSection();
    auto path = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false);
    const Body b = Measured(CCreate3DEntity::CreateEntity_JM(comId, AcGePoint3d(0, 0, 0), path.get(),
                                                             AcGeVector3d(1, 0, 0)));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 200.0 * 100 * 1000, 1);
    EXPECT_NEAR(b.ext.maxPoint().x, 1000, 1e-3);

    // The test creates no component but comId, so comId + 1000 names none; the missing path is
    // refused separately.
    EXPECT_EQ(CCreate3DEntity::CreateEntity_JM(comId + 1000, AcGePoint3d(0, 0, 0), path.get(), AcGeVector3d(1, 0, 0)),
              nullptr);
    EXPECT_EQ(CCreate3DEntity::CreateEntity_JM(comId, AcGePoint3d(0, 0, 0), nullptr, AcGeVector3d(1, 0, 0)), nullptr);
}

TEST(VaultTest, PointHelpers)
{
    AcGePoint3d mid;
    CCreate3DEntity::GetMidpoint(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 20, 30), mid);
    EXPECT_TRUE(mid.isEqualTo(AcGePoint3d(5, 10, 15)));

    const AcGePoint3d o(0, 0, 0), p(1, 2, 3);
    struct Case {
        const char* what;
        AcGePoint3d point;
        // Chooses the overload: true moves along dir, false moves on the line through from, and
        // the other field is left unused.
        bool byVector;
        AcGePoint3d from;
        AcGeVector3d dir;
        // Counted in drawing units whatever the length of the direction: along (10, 0, 0) a
        // distance of 5 moves by 5, not 50. A positive distance leads away from the from point, a
        // negative one towards it.
        double distance;
        AcGePoint3d expected;
    } cases[] = {
        {"away from a point", o, false, {10, 0, 0}, {}, 5, {-5, 0, 0}},
        {"towards it", o, false, {10, 0, 0}, {}, -5, {5, 0, 0}},
        {"from itself", p, false, p, {}, 5, p},
        {"along a vector", o, true, {}, {10, 0, 0}, 5, {5, 0, 0}},
        {"zero vector", p, true, {}, {0, 0, 0}, 5, p},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at a value no case expects, so a call that leaves r unwritten cannot pass.
        AcGePoint3d r(99, 99, 99);
        const int rc = c.byVector ? CCreate3DEntity::ExcursionPoint(c.point, c.dir, c.distance, r)
                                  : CCreate3DEntity::ExcursionPoint(c.point, c.from, c.distance, r);
        // The result is 1 even where no direction exists, and the point then comes back unmoved.
        EXPECT_EQ(rc, 1);
        EXPECT_TRUE(r.isEqualTo(c.expected)) << r.x << " " << r.y << " " << r.z;
    }
}

}  // namespace
}  // namespace vault_test
