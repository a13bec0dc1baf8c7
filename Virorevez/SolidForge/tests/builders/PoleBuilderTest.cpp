// Column solids: upright and leaning prisms, and the toothed shoulders of a
// column into the walls beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "PoleFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace polebuildertest {
namespace {

using sfvalues::Bag;

AcDbEntity* Box(double x, double y, double z, double dx, double dy, double dz)
{
    return CEntityFactory::Instance()->createBox(AcGePoint3d(x, y, z), dx, dy, dz);
}

using sftest::Body;
using sftest::Measured;

// The 400 x 400 section centred on the origin.
const AcGePoint3dArray kSquare = {{-200, -200, 0}, {200, -200, 0}, {200, 200, 0}, {-200, 200, 0}};
const AcGeDoubleArray kFlat(4, 0.0);

using sftest::WallBag;

class PoleBuilderTest : public sftest::PoleFixtureTest {
protected:
    void SetUp() override
    {
        ValuesTest::SetUp();
        SetUpColumn({{"B1", "60"}, {"H1", "300"}});
    }

    CCalEntity* Column(const Bag& props = {})
    {
        m_column = Keep(Entity(201, props));
        return m_column;
    }
    Body Pole(double top, double bottom, int kind = 20201, const std::string& unit = "m3",
              const AcGePoint3dArray& points = kSquare)
    {
        return Measured(CCreate3DEntity::CreatePole(m_column, m_comId, points, AcGeDoubleArray(points.size(), 0.0), top,
                                                    bottom, kind, unit));
    }
};

// The wall x >= 150, |y| <= 120, from -300 to 2800, through the column's
// right side.
AcDbEntity* Wall()
{
    return Box(150, -120, -300, 1000, 240, 3100);
}

TEST_F(PoleBuilderTest, ShouldersAreNotchedStripsInsideTheWall)
{
    const double a = 0.1;
    struct Case {
        const char* what;
        Bag column;
        AcDbEntity* wall;
        double volume, minX, maxY;
    } cases[] = {
        // The base of the shoulders is the wall's bottom, -300; six notches
        // of 300 from 0 every 600 leave 300 + 4 x 300 + 100 = 1600 of the
        // 60 x 240 strip inside the wall, beside the 400 x 400 x 3300 prism.
        {"upright, one strip", {}, Wall(), 400.0 * 400 * 3300 + 60.0 * 240 * 1600, -200, 200},
        // All four 400 x 60 strips inside a wall round the whole column; the
        // band and its notches lean with the column, the left strip starting
        // 200 tan 0.1 right of where it would stand at the column's foot.
        {"leaning, four strips",
         {{"n_nIsXZhu", CPropVariant(1)}, {"vctDir", CPropVariant(AcGeVector3d(std::sin(a), 0, std::cos(a)))}},
         Box(-3000, -3000, -300, 6000, 6000, 3100),
         400.0 * 400 * 3300 + 4 * 400.0 * 60 * 1600,
         -260 + 200 * std::tan(a),
         260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Column(c.column);
        Neighbour(304, WallBag(-300, 2800), {c.wall});
        const Body b = Pole(2800, -500);
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume);
        EXPECT_NEAR(b.ext.minPoint().x, c.minX, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().y, c.maxY, 1e-3);
    }
}

TEST_F(PoleBuilderTest, PlainPrismWithoutShoulders)
{
    const double prism = 400.0 * 400 * 3300;
    const AcGePoint3dArray triangle = {{-200, -200, 0}, {200, -200, 0}, {200, 200, 0}};
    struct Case {
        const char* what;
        int type;  // of the neighbour, 0 for none
        Bag wall;
        bool withSolid;
        int kind;
        std::string unit;
        AcGePoint3dArray points;
        double top, bottom, volume;
    } cases[] = {
        {"unit m", 304, WallBag(-300, 2800), true, 20201, "m", kSquare, 2800, -500, prism},
        {"another kind", 304, WallBag(-300, 2800), true, 20202, "m3", kSquare, 2800, -500, prism},
        {"no neighbour", 0, {}, true, 20201, "m3", kSquare, 2800, -500, prism},
        {"a beam is no neighbour", 401, WallBag(-300, 2800), true, 20201, "m3", kSquare, 2800, -500, prism},
        {"wall lower than 1", 304, WallBag(100, 100.5), true, 20201, "m3", kSquare, 2800, -500, prism},
        {"base within 5 of the top", 304, WallBag(-300, 2800), true, 20201, "m3", kSquare, 2800, 2797, 400.0 * 400 * 3},
        {"neighbour without solids", 304, WallBag(-300, 2800), false, 20201, "m3", kSquare, 2800, -500, prism},
        {"not four points", 304, WallBag(-300, 2800), true, 20201, "m3", triangle, 2800, -500, prism / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Column();
        if (c.type)
            Neighbour(c.type, c.wall, c.withSolid ? std::vector<AcDbEntity*>{Wall()} : std::vector<AcDbEntity*>{});
        const Body b = Pole(c.top, c.bottom, c.kind, c.unit, c.points);
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e-6 * c.volume);
        EXPECT_NEAR(b.ext.maxPoint().x, 200, 1e-3);
        EXPECT_NEAR(b.ext.minPoint().z, c.bottom, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, c.top, 1e-3);
    }
}

// A neighbour whose solid the modeller cannot intersect (here an entity
// that is no body) leaves no shoulders: not the whole band round the column.
TEST_F(PoleBuilderTest, ANeighbourTheModellerRefusesGivesNoShoulders)
{
    Column();
    Neighbour(304, WallBag(-300, 2800), {new AcDbPolyline});
    const Body b = Pole(2800, -500);
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 400.0 * 400 * 3300, 1e-3);
    EXPECT_NEAR(b.ext.maxPoint().x, 200, 1e-3);
}

// A tooth height beyond a double, or one so fine that the shoulders would
// need more notches than any toothing has, counts as none.
TEST_F(PoleBuilderTest, ToothHeightBeyondADoubleOrFinerThanAnyToothingGivesAPlainStrip)
{
    for (const char* h1 : {"1e999", "7", "0.0001"}) {
        SCOPED_TRACE(h1);
        Sql("UPDATE VectorParms SET parmvalue = ? WHERE comid = ? AND parmname = 'H1'", {h1, std::to_string(m_comId)});
        CSLComponentManager::Instance()->ResetCache();
        Column();
        Neighbour(304, WallBag(-300, 2800), {Wall()});
        const Body b = Pole(2800, -500);
        ASSERT_TRUE(b.built);
        const double volume = 400.0 * 400 * 3300 + 60.0 * 240 * 3100;
        EXPECT_NEAR(b.volume, volume, 1e-6 * volume);
    }
}

TEST_F(PoleBuilderTest, LeaningColumnFollowsItsAxis)
{
    const double a = 0.1;
    struct Case {
        const char* what;
        Bag props;
        double shift;  // of the top section along x
    } cases[] = {
        // along the axis by 3000 / cos 0.1 = 3015.06, so 3000 tan 0.1 aside
        {"axis 0.1 off the vertical",
         {{"n_nIsXZhu", CPropVariant(1)}, {"vctDir", CPropVariant(AcGeVector3d(std::sin(a), 0, std::cos(a)))}},
         3000 * std::tan(a)},
        {"no axis stands upright", {{"n_nIsXZhu", CPropVariant(1)}}, 0},
        {"not leaning", {{"n_nIsXZhu", CPropVariant(0)}, {"vctDir", CPropVariant(AcGeVector3d(1, 0, 1))}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Column(c.props);
        const Body b = Pole(3000, 0, 20202);
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, 400.0 * 400 * 3000, 1);
        EXPECT_NEAR(b.ext.minPoint().x, -200, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().x, 200 + c.shift, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, 3000, 1e-3);
    }
    for (const AcGeVector3d& dir : {AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 0)}) {
        Column({{"n_nIsXZhu", CPropVariant(1)}, {"vctDir", CPropVariant(dir)}});
        EXPECT_FALSE(Pole(3000, 0, 20202).built) << "a level or zero axis does not rise";
    }
}

}  // namespace
}  // namespace polebuildertest
