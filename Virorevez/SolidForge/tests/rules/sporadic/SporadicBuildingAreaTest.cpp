// Rule 3001 of a building area: the part of it that the other building
// areas of the drawing occupy, a part two of them share taken once.
#include <gtest/gtest.h>

#include "BoundaryOp.h"
#include "ShapeKinds/ComponentEntities.h"
#include "SporadicFixture.h"

namespace sfsporadicarea_test {

using namespace sfsporadictest;
using sftest::Vertex;

class BuildingAreaTest : public SporadicTest {
protected:
    void SetUp() override
    {
        SporadicTest::SetUp();
        ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpBuildingArea, &m_op), 1);
        m_own = Area(0, 0, 4000, 3000);
    }
    void TearDown() override
    {
        CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpBuildingArea, &m_op);
        SporadicTest::TearDown();
    }
    // A building area drawn as the closed rectangle.
    AcDbObjectId Area(double x0, double y0, double x1, double y1)
    {
        auto* area = new CQnDbBuildArea();
        const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (unsigned i = 0; i < 4; ++i) area->addVertexAt(i, corners[i]);
        area->setClosed(true);
        const AcDbObjectId id = Append(area);
        m_op.outlines[id] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        return id;
    }
    // The own area 4,000 x 3,000 = 12,000,000 under rule 3001.
    double Occupied()
    {
        CCalEntity* e = Com(812, 0, {});
        e->SetAcdbID(m_own);
        const auto v = Run(e, Item(e, 81201, "m2"), 3001);
        EXPECT_EQ(v.result, 1);
        return v.area;
    }
    sftest::BoundaryOp m_op;
    AcDbObjectId m_own;
};

TEST_F(BuildingAreaTest, OneInsideGivesItsOwnArea)
{
    Area(500, 500, 1500, 1500);  // 1,000 x 1,000 inside
    EXPECT_NEAR(Occupied(), 2 * 1000000.0, 1e-3);
}

TEST_F(BuildingAreaTest, OverlappingOnesCountTheirCommonPartOnce)
{
    // 3,000 x 2,500 = 7,500,000 twice, less their common 2,200 x 2,200.
    Area(100, 100, 3100, 2600);
    Area(900, 400, 3900, 2900);
    EXPECT_NEAR(Occupied(), 2 * (2 * 7500000.0 - 4840000.0), 1e-3);
}

TEST_F(BuildingAreaTest, OnesCoveringTheWholeAreaTogetherGiveItAll)
{
    // Two halves over the own area, each reaching past it and overlapping
    // the other by 500.
    Area(-500, -500, 2500, 3500);
    Area(2000, -500, 4500, 3500);
    EXPECT_NEAR(Occupied(), 2 * 12000000.0, 1e-3);
}

TEST_F(BuildingAreaTest, ACrossingOneIsCutAwayWhenOnePieceIsLeft)
{
    // Over the right edge: x 3,000 to 4,000 of the own, 1,000 x 3,000.
    Area(3000, -1000, 5000, 4000);
    EXPECT_NEAR(Occupied(), 2 * 3000000.0, 1e-3);
}

TEST_F(BuildingAreaTest, ACrossingOneThatSplitsTheAreaInTwoTakesItsBand)
{
    Area(1500, -1000, 2500, 4000);  // a band right across: 1,000 x 3,000
    EXPECT_NEAR(Occupied(), 2 * 3000000.0, 1e-3);
    // A contained one in one of the two pieces the band leaves.
    Area(200, 200, 700, 700);
    EXPECT_NEAR(Occupied(), 2 * 3250000.0, 1e-3);
}

}  // namespace sfsporadicarea_test
