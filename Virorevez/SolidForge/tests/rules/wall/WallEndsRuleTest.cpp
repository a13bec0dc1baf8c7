// End formwork of walls: the faces over the two end edge lines, upright or
// leaning, the over-height part only for the over-height items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidMaker/EntityFactory.h"
#include "BagEdit.h"
#include "PolylineFixture.h"
#include "SolidMeasure.h"
#include "ValuesFixture.h"

namespace sfwallends_test {
namespace {

using sfvalues::Bag;
using sfvalues::ItemCase;
using sftest::DropValue;
using sftest::SetValue;

CPropVariant Line(double x0, double y0, double x1, double y1)
{
    return CPropVariant(*sftest::Polyline({{x0, y0, 0}, {x1, y1, 0}}, false));
}

// A wall (0,0)-(6000,0) between the elevations, with end lines 240 long.
Bag Wall(double bottom, double top)
{
    return {{"d_BgOfStartPt", top},
            {"d_BgOfEndPt", top},
            {"d_dStartDibg", bottom},
            {"d_dEndDibg", bottom},
            {"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
            {"Pt_EndPtOfZx", AcGePoint3d(6000, 0, 0)},
            {"BeginBxOfWall", Line(0, -120, 0, 120)},
            {"EndBxOfWall", Line(6000, 120, 6000, -120)}};
}

class WallEndsTest : public sfvalues::ValuesTest {
protected:
    void TearDown() override
    {
        m_entity.reset();
        ValuesTest::TearDown();
    }

    // Runs the end formwork rule for one item on the floor; the entity and
    // its item stay for inspection.
    int Run(const Bag& bag, const ItemCase& item, int floor = 1, int comId = 0)
    {
        m_entity = Entity(302, bag, true, floor, {item});
        m_entity->SetComID(comId);
        m_rule.InitValue();
        return m_rule.CalEndBxMoBan(m_entity.get(), Item(), m_entity->GetPropW());
    }

    CCalItem* Item() { return m_entity->GetCalItems()->front(); }

    std::vector<sftest::Body> Faces()
    {
        std::vector<sftest::Body> out;
        for (AcDbEntity* face : Item()->GetCalSolid())
            out.push_back(sftest::Measured(CEntityFactory::Instance()->clone(face)));
        return out;
    }

    CCalAlgMethodWall m_rule;
    std::unique_ptr<CCalEntity> m_entity;
};

TEST_F(WallEndsTest, UprightWallAddsAFaceForEachPresentEndLine)
{
    // Faces count both sides: 240 x 3000 gives 1.44e6 each.
    EXPECT_EQ(Run(Wall(0, 3000), {30202, {}}), 1);
    EXPECT_NEAR(m_rule.GetArea(), 2.88e6, 1.0);
    EXPECT_EQ(m_rule.GetLength(), 0.0);
    EXPECT_EQ(m_rule.GetCalFormula(), "");
    const std::vector<sftest::Body> faces = Faces();
    ASSERT_EQ(faces.size(), 2u);
    sftest::ExpectExtents(faces[0], {0, -120, 0}, {0, 120, 3000}, 0.1);
    sftest::ExpectExtents(faces[1], {6000, -120, 0}, {6000, 120, 3000}, 0.1);

    for (const char* missing : {"EndBxOfWall", "BeginBxOfWall"}) {
        SCOPED_TRACE(missing);
        Bag bag = Wall(0, 3000);
        DropValue(bag, missing);
        EXPECT_EQ(Run(bag, {30202, {}}), 1);
        EXPECT_NEAR(m_rule.GetArea(), 1.44e6, 1.0);
        EXPECT_EQ(Faces().size(), 1u);
    }
}

TEST_F(WallEndsTest, OverHeightItemsMeasureOnlyAboveTheirStart)
{
    const sfvalues::Bag attrs{{"底层底标高(mm)", "500"}, {"超高模板起算高度(mm)", "3600"}};
    struct Case {
        int item, floor, result;
        double low;  // bottom of the faces; no faces when above the top
    } cases[] = {
        {30203, 1, 0, 4100}, {30203, 2, 1, 3600}, {30303, 1, 0, 4100}, {30303, 2, 1, 3600},
        {30803, 2, 1, 3600}, {30202, 1, 1, 0},    {30202, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " floor " + std::to_string(c.floor));
        EXPECT_EQ(Run(Wall(0, 3900), {c.item, attrs}, c.floor), c.result);
        const std::vector<sftest::Body> faces = Faces();
        if (c.low >= 3900) {
            EXPECT_TRUE(faces.empty());
            EXPECT_EQ(m_rule.GetArea(), 0.0);
            continue;
        }
        ASSERT_EQ(faces.size(), 2u);
        for (const sftest::Body& f : faces) {
            EXPECT_NEAR(f.ext.minPoint().z, c.low, 0.1);
            EXPECT_NEAR(f.ext.maxPoint().z, 3900, 0.1);
        }
        EXPECT_NEAR(m_rule.GetArea(), 2 * 2 * 240 * (3900 - c.low), 1.0);
    }
}

TEST_F(WallEndsTest, NoHeightAddsNothing)
{
    // Top on the bottom, and top below the bottom.
    for (const double top : {3000.0, 2500.0}) {
        SCOPED_TRACE(top);
        EXPECT_EQ(Run(Wall(3000, top), {30202, {}}), 0);
        EXPECT_EQ(m_rule.GetArea(), 0.0);
        EXPECT_TRUE(Faces().empty());
    }
}

TEST_F(WallEndsTest, SlantedWallEndsLeanAndTaperToTheTopThickness)
{
    // A wall 200 wide with end lines of 200, leaning by vctDir.
    struct Case {
        const char* name;
        double topThickness;
        AcGeVector3d lean;
        double bottom;
        double area;  // one side of one face
        AcGePoint3d lo, hi;
    } cases[] = {
        // Tq 0 or Tq = W: the end line swept along the lean (area kept by the shear).
        {"no top thickness", 0, {0, 400, 3000}, 0, 200.0 * 3000, {0, -100, 0}, {0, 500, 3000}},
        {"top as wide as the wall", 200, {0, 400, 3000}, 0, 200.0 * 3000, {0, -100, 0}, {0, 500, 3000}},
        {"raised bottom moves along the lean", 0, {0, 400, 3000}, 300, 200.0 * 2700, {0, -60, 300},
         {0, 500, 3000}},
        // Widened to 300 and cut by the side faces: a trapezoid 200 below, 300 on top.
        {"tapered", 300, {0, 0, 3000}, 0, (200.0 + 300) / 2 * 3000, {0, -150, 0}, {0, 150, 3000}},
    };
    const int comId = WallComponent("200");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bag bag = Wall(c.bottom, 3000);
        SetValue(bag, "BeginBxOfWall", Line(0, -100, 0, 100));
        DropValue(bag, "EndBxOfWall");
        SetValue(bag, "n_nIsXQiang", 1);
        SetValue(bag, "vctDir", c.lean);
        SetValue(bag, "d_dTopQH", c.topThickness);
        EXPECT_EQ(Run(bag, {30202, {}}, 1, comId), 1);
        const std::vector<sftest::Body> faces = Faces();
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_NEAR(faces[0].area, 2 * c.area, 10.0);
        EXPECT_NEAR(m_rule.GetArea(), 2 * c.area, 10.0);
        sftest::ExpectExtents(faces[0], c.lo, c.hi, 0.5);
    }
}

TEST_F(WallEndsTest, SlantedWallWithoutALeanAddsNothing)
{
    for (const AcGeVector3d& lean : {AcGeVector3d(0, 0, 0), AcGeVector3d(0, 400, 0)}) {
        Bag bag = Wall(0, 3000);
        SetValue(bag, "n_nIsXQiang", 1);
        SetValue(bag, "vctDir", lean);
        EXPECT_EQ(Run(bag, {30202, {}}), 1);
        EXPECT_EQ(m_rule.GetArea(), 0.0);
        EXPECT_TRUE(Faces().empty());
    }
}

// A tapered wall whose end line is a single point: the line has no direction
// to widen along, so that end gives no face and nothing that is not a number
// reaches the totals; the other end keeps its face.
TEST_F(WallEndsTest, TaperedWallWithAPointEndLineGivesNoFaceThere)
{
    Bag bag = Wall(0, 3000);
    SetValue(bag, "BeginBxOfWall", Line(0, 0, 0, 0));
    SetValue(bag, "EndBxOfWall", Line(6000, -100, 6000, 100));
    SetValue(bag, "n_nIsXQiang", 1);
    SetValue(bag, "vctDir", AcGeVector3d(0, 0, 3000));
    SetValue(bag, "d_dTopQH", 300.0);
    EXPECT_EQ(Run(bag, {30202, {}}, 1, WallComponent("200")), 1);
    EXPECT_NEAR(m_rule.GetArea(), 2 * (200.0 + 300) / 2 * 3000, 10.0);
    EXPECT_EQ(Faces().size(), 1u);
}

// An end line without points gives no face and the answer 0; the other end
// still gets its face, whichever end it is.
TEST_F(WallEndsTest, UnreadableEndLineGivesNoFaceButTheOtherEndStillGetsOne)
{
    for (const char* unreadable : {"EndBxOfWall", "BeginBxOfWall"}) {
        SCOPED_TRACE(unreadable);
        Bag bag = Wall(0, 3000);
        SetValue(bag, unreadable, CPropVariant(*sftest::Polyline({}, false)));
        EXPECT_EQ(Run(bag, {30202, {}}), 0);
        EXPECT_NEAR(m_rule.GetArea(), 1.44e6, 1.0);
        EXPECT_EQ(Faces().size(), 1u);
    }
}

}  // namespace
}  // namespace sfwallends_test
