// Wall and column surface deductions: the column body of a column face on
// floor 1, the reach of an arc face, the area filter of 3041, and the border
// helpers of the unrolled face.
#include <gtest/gtest.h>

#include <cmath>

#include "FinishRuleFixture.h"

namespace sfsurfacetest {
namespace {

using namespace sffinishfixture;

class SurfaceDeductionsTest : public FinishRuleTest {
protected:
    // An upright face along y = 0 from x 0 to 3000, 3000 high.
    static AcDbEntity* StraightFace()
    {
        return CEntityFactory::Instance()->CreateFaceBody_extrude({AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0)},
                                                                  {0.0}, AcGeVector3d(0, 0, 1), 3000);
    }
    // A quarter arc face of radius 3000 about the origin, 3000 high.
    static AcDbEntity* ArcFace()
    {
        return CEntityFactory::Instance()->CreateFaceBody_extrude({AcGePoint3d(3000, 0, 0), AcGePoint3d(0, 3000, 0)},
                                                                  {std::tan(M_PI / 8)}, AcGeVector3d(0, 0, 1), 3000);
    }
};

// A column view with a body 3000 high; its view solid (what other rules
// take) is 1000 high.
class BodyPoleView : public CModelViewPole {
protected:
    AcDbEntity* CreatePoleSolid() override { return sftest::Box(1000, -200, 0, 400, 400, 3000); }
};

TEST_F(SurfaceDeductionsTest, ColumnFaceOnFloor1TakesTheColumnBody)
{
    for (int floor : {1, 2}) {
        SCOPED_TRACE(floor);
        Fresh();
        CCalEntity* face = Add(705, {});
        face->SetFloorID(floor);
        Add(201, {}, {1000, -200, 1400, 200}, {sftest::Box(1000, -200, 0, 400, 400, 1000)}, new BodyPoleView());
        AcDbEntity* solid = StraightFace();
        double volume = 0.0, area = 0.0;
        EXPECT_EQ(m_rule.AlgRuleSubtract_ByRule_Metope(face, solid, 705, 3011, volume, area), 1);
        // 400 wide, both sides: 3000 high on floor 1, 1000 elsewhere.
        EXPECT_NEAR(area, 400 * (floor == 1 ? 3000 : 1000) * 2, 2.0);
        // The plain rule takes every view solid on any floor.
        double v2 = 0.0, a2 = 0.0;
        AcDbEntity* other = StraightFace();
        EXPECT_EQ(m_rule.AlgRuleSubtract_ByRuleAll_Metope(face, other, 705, 3011, v2, a2), 1);
        EXPECT_NEAR(a2, 400 * 1000 * 2, 2.0);
        delete solid;
        delete other;
    }
}

TEST_F(SurfaceDeductionsTest, ArcFaceReachAndAreaFilter)
{
    struct Case {
        const char* what;
        int rule;
        double centre;  // the column's centre on the x axis
        Bag props;
        bool deducted;
    } cases[] = {
        // No "QH": the reach is 400; |3000 - 3400| equals it.
        {"at the reach", 3011, 3400, {}, true},
        {"beyond the reach", 3011, 3401, {}, false},
        {"its own QH", 3011, 3450, {{"QH", CPropVariant(500.0)}}, true},
        {"3041, small column", 3041, 3000, {{"d_dArea", CPropVariant(300000.0)}}, false},
        {"3041, large column", 3041, 3000, {{"d_dArea", CPropVariant(300001.0)}}, true},
        {"3041, no area", 3041, 3000, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* face = Add(704, {});
        // A column 200 x 200 centred on the x axis, 3000 high: scaled onto the
        // radius it crosses the arc near its start.
        CCalEntity* column = Block(201, c.centre - 100, -100, c.centre + 100, 100, 0, 3000, c.props);
        AcDbEntity* solid = ArcFace();
        double volume = 0.0, area = 0.0;
        EXPECT_EQ(m_rule.AlgRuleSubtract_ByRule_ArcMetope(face, solid, 704, c.rule, AcGePoint3d(0, 0, 0), 3000,
                                                          volume, area),
                  1);
        if (c.deducted)
            EXPECT_GT(area, 1e5);
        else
            EXPECT_NEAR(area, 0.0, 1e-6);
        // The column's solid is back where it was.
        const sftest::Body b = sftest::MeasuredInPlace(column->GetModelView()->GetSolidEntity().at(0));
        EXPECT_NEAR(b.ext.minPoint().x, c.centre - 100, 1e-6);
        EXPECT_NEAR(b.ext.maxPoint().z, 3000, 1e-6);
        delete solid;
    }
}

TEST_F(SurfaceDeductionsTest, ANeighbourCentredOnTheArcCentreIsSkipped)
{
    CCalEntity* face = Add(704, {});
    // Its reach 3000 takes in the radius: the distance test alone would
    // scale it by 3000 / 0.
    CCalEntity* column = Block(201, -100, -100, 100, 100, 0, 3000, {{"QH", CPropVariant(3000.0)}});
    AcDbEntity* solid = ArcFace();
    double volume = 0.0, area = 0.0;
    EXPECT_EQ(m_rule.AlgRuleSubtract_ByRule_ArcMetope(face, solid, 704, 3011, AcGePoint3d(0, 0, 0), 3000, volume, area),
              1);
    EXPECT_NEAR(area, 0.0, 1e-6);
    // The column's own solid is left as it was, not scaled out of shape.
    const sftest::Body b = sftest::MeasuredInPlace(column->GetModelView()->GetSolidEntity().at(0));
    EXPECT_NEAR(b.volume, 200.0 * 200.0 * 3000.0, 1e-3);
    EXPECT_NEAR(b.ext.minPoint().x, -100, 1e-6);
    delete solid;
}

TEST_F(SurfaceDeductionsTest, ParallelBorderRangeAlongTheReference)
{
    const CGeBorder reference(AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0));
    double start = -1, end = -1;
    // One parallel border, drawn backwards, and one across the line.
    const std::vector<CGeBorder> borders = {CGeBorder(AcGePoint3d(1500, 100, 0), AcGePoint3d(500, 100, 0)),
                                            CGeBorder(AcGePoint3d(500, 100, 0), AcGePoint3d(500, 900, 0))};
    EXPECT_EQ(m_rule.GetParallelBorderRange(borders, reference, start, end), 1);
    EXPECT_NEAR(start, 500, 1e-6);
    EXPECT_NEAR(end, 1500, 1e-6);
    // Reaching before the begin: a negative start.
    EXPECT_EQ(m_rule.GetParallelBorderRange({CGeBorder(AcGePoint3d(-200, 5, 0), AcGePoint3d(100, 5, 0))}, reference,
                                            start, end),
              1);
    EXPECT_NEAR(start, -200, 1e-6);
    EXPECT_NEAR(end, 100, 1e-6);
    // None parallel: 0, the outputs as they were.
    start = end = 7;
    EXPECT_EQ(m_rule.GetParallelBorderRange({borders[1]}, reference, start, end), 0);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 7);
}

TEST_F(SurfaceDeductionsTest, SplitBordersAndListOrder)
{
    auto rect = sftest::Rect(0, 0, 2000, 1000);
    std::vector<CGeBorder> pieces;
    // Across the outline: the inside piece under both.
    const CGeBorder across(AcGePoint3d(-1000, 500, 0), AcGePoint3d(3000, 500, 0));
    m_rule.SplitBorderKeepNotOutside(across, rect.get(), pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].GetLength(), 2000, 1e-6);
    m_rule.SplitBorderKeepCode1(across, rect.get(), pieces);
    ASSERT_EQ(pieces.size(), 1u);
    // Along the outline's edge: kept as not outside, dropped as not inside.
    const CGeBorder along(AcGePoint3d(-1000, 0, 0), AcGePoint3d(3000, 0, 0));
    m_rule.SplitBorderKeepNotOutside(along, rect.get(), pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].GetLength(), 2000, 1e-6);
    m_rule.SplitBorderKeepCode1(along, rect.get(), pieces);
    EXPECT_TRUE(pieces.empty());

    std::unique_ptr<AcDbEntity> a(sftest::Box(0, 0, 0, 1, 1, 1)), b(sftest::Box(0, 0, 0, 1, 1, 1)),
        c(sftest::Box(0, 0, 0, 1, 1, 1));
    const std::vector<AcDbEntity*> list = {c.get(), b.get(), a.get()};
    EXPECT_EQ(m_rule.WhichComesFirst(list, a.get(), b.get()), 1);
    EXPECT_EQ(m_rule.WhichComesFirst(list, b.get(), a.get()), 0);
    EXPECT_EQ(m_rule.WhichComesFirst(list, b.get(), b.get()), 0);
    EXPECT_EQ(m_rule.WhichComesFirst({c.get()}, a.get(), b.get()), 2);
    EXPECT_EQ(m_rule.WhichComesFirst({}, a.get(), b.get()), 2);
}

}  // namespace
}  // namespace sfsurfacetest
