// The finish rule object's dispatch and the floor finish's base body, its
// upturn and the slab holes.
#include <gtest/gtest.h>

#include <string>

#include "ConvKit/Timing.h"
#include "PartOps/CPropException.h"
#include "FinishRuleFixture.h"

namespace sffloorrulestest {
namespace {

using namespace sffinishfixture;

class FloorRulesTest : public FinishRuleTest {};

TEST_F(FloorRulesTest, TypesWithoutRulesAnswerZeroWithTheValuesAsReset)
{
    for (int type : {703, 706, 708, 709, 401}) {
        SCOPED_TRACE(type);
        Fresh();
        CCalEntity* e = Add(type, Flat(0, 0, 4000, 5000));
        CCalItem* item = Item(e, type * 100 + 1, "m2");
        const Values v = Run(e, item, 1087);
        EXPECT_EQ(v.result, 0);
        sfrules::ExpectNoValues(v, "reset");
        EXPECT_EQ(m_rule.GetSpecResult(), 1.0);
        EXPECT_EQ(m_rule.LacksCalculation(), 0);
    }
}

TEST_F(FloorRulesTest, TheTimingScopeClosesWhenTheFamilyThrows)
{
    // A calculation "solid" that is no body makes the stair cut fail.
    CCalEntity* floor = Floor(0, 0, 4000, 5000);
    Block(403, 1000, 1000, 2000, 4000, 0, 3000);
    CCalItem* item = Item(floor, 70201, "m2");
    item->AddCalSolid(sftest::Rect(0, 0, 10, 10).release());
    const auto before = CTiming::GetTotal("CCalAlgMethodDecorate::DoCal").count;
    EXPECT_THROW(Run(floor, item, 3035), CPropException);
    EXPECT_EQ(CTiming::GetTotal("CCalAlgMethodDecorate::DoCal").count, before + 1);
}

TEST_F(FloorRulesTest, BaseBodyByUnit)
{
    struct Case {
        const char* what;
        const char* unit;
        Bag attrs;
        double volume, area, length;
    } cases[] = {
        // 4000 x 5000: the face counts both sides, 2 x 2e7.
        {"face", "m2", {}, 0, 4e7, 0},
        // The perimeter 2 x (4000 + 5000) beside the face.
        {"perimeter", "m", {}, 0, 4e7, 18000},
        // No thickness: 0.03 thick, 2e7 x 0.03 = 600,000 mm3.
        {"thin solid", "m3", {}, 600000, 0, 0},
        {"solid 20 thick", "m3", Text("厚度(mm)", "20"), 4e8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* floor = Floor(0, 0, 4000, 5000);
        CCalItem* item = Item(floor, 70201, c.unit, c.attrs);
        const Values v = Run(floor, item, 1087);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.volume, 1.0);
        if (c.area > 0) { EXPECT_NEAR(v.area, c.area, 1.0); }
        EXPECT_NEAR(v.length, c.length, 1e-6);
        EXPECT_EQ(v.formula, "");
        EXPECT_EQ(item->GetCalSolid().size(), 1u);
    }
}

TEST_F(FloorRulesTest, NoOrOpenOutlineBuildsNothing)
{
    CCalEntity* none = Add(702, {{"d_dBgForNoXie", CPropVariant(0.0)}});
    EXPECT_EQ(Run(none, Item(none, 70201, "m2"), 1087).result, 0);
    auto open = sftest::Polyline({{0, 0, 0}, {4000, 0, 0}, {4000, 5000, 0}}, false);
    CCalEntity* openFloor = Add(702, {{"Pl_Pl", CPropVariant(open.get())}});
    CCalItem* item = Item(openFloor, 70201, "m2");
    const Values v = Run(openFloor, item, 1087);
    EXPECT_EQ(v.result, 0);
    EXPECT_EQ(v.area, 0.0);
    EXPECT_TRUE(item->GetCalSolid().empty());
    // A length item over the open outline reports no perimeter either.
    CCalItem* lengthItem = Item(openFloor, 70204, "m");
    const Values m = Run(openFloor, lengthItem, 1087);
    EXPECT_EQ(m.result, 0);
    EXPECT_EQ(m.length, 0.0);
}

TEST_F(FloorRulesTest, AnItemEndingIn3GetsItsUpturnAlongTheWalls)
{
    // A 6000 x 4000 room whose lower edge lies on a wall's outline.
    CCalEntity* floor = Floor(0, 100, 6000, 4100, 0.0);
    Block(302, 0, -100, 6000, 100, 0, 3000);
    CCalItem* upturned = Item(floor, 70203, "m2", Text("起卷高度(mm)", "150"));
    const Values v = Run(floor, upturned, 1087);
    EXPECT_EQ(v.result, 1);
    // Face 2 x 2.4e7, upturn 6000 x 150 both sides 1.8e6.
    EXPECT_NEAR(v.area, 4.8e7 + 1.8e6, 1.0);
    ASSERT_EQ(upturned->GetCalSolid().size(), 2u);
    EXPECT_NEAR(AreaOf(upturned->GetCalSolid()[1]), 1.8e6, 1.0);

    // Without the height, or on another item, one solid.
    CCalItem* plain = Item(floor, 70203, "m2");
    EXPECT_NEAR(Run(floor, plain, 1087).area, 4.8e7, 1.0);
    EXPECT_EQ(plain->GetCalSolid().size(), 1u);
    CCalItem* other = Item(floor, 70201, "m2", Text("起卷高度(mm)", "150"));
    EXPECT_NEAR(Run(floor, other, 1087).area, 4.8e7, 1.0);
    EXPECT_EQ(other->GetCalSolid().size(), 1u);
}

TEST_F(FloorRulesTest, AFloorAwayFromWallsHasNoUpturn)
{
    CCalEntity* floor = Floor(0, 500, 6000, 4500, 0.0);
    Block(302, 0, -100, 6000, 100, 0, 3000);
    CCalItem* item = Item(floor, 70203, "m2", Text("起卷高度(mm)", "150"));
    EXPECT_NEAR(Run(floor, item, 1087).area, 4.8e7, 1.0);
    EXPECT_EQ(item->GetCalSolid().size(), 1u);
}

// A floor with slab holes "BDPOLY0..", as the rule of slab holes reads them.
Bag Holes(const std::vector<std::array<double, 4>>& holes, int count = -1)
{
    Bag bag{{"BDNUM", CPropVariant(count < 0 ? static_cast<int>(holes.size()) : count)}};
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const auto& h = holes[i];
        bag.push_back({"BDPOLY" + std::to_string(i), Plan(h[0], h[1], h[2], h[3])});
    }
    return bag;
}

TEST_F(FloorRulesTest, SlabHolesOverTheLimitAreCut)
{
    struct Case {
        const char* what;
        double elevation;
        Bag holes;
        double removed;
    } cases[] = {
        // 1000 x 1000 both sides: 2e6.
        {"a hole", 0.0, Holes({{1000, 1000, 2000, 2000}}), 2e6},
        {"exactly 300,000 mm2 kept", 0.0, Holes({{1000, 1000, 1500, 1600}}), 0.0},
        {"300,000.01 mm2 cut", 0.0, Holes({{1000, 1000, 1500, 1600.00002}}), 2 * 300000.01},
        {"no BDNUM", 0.0, {}, 0.0},
        {"BDNUM 0", 0.0, Holes({{1000, 1000, 2000, 2000}}, 0), 0.0},
        {"a missing BDPOLY skipped", 0.0, Holes({{1000, 1000, 2000, 2000}}, 2), 2e6},
        // The hole's prism spans the floor whatever its level.
        {"a floor at -300", -300.0, Holes({{1000, 1000, 2000, 2000}}), 2e6},
        {"a floor at -1", -1.0, Holes({{1000, 1000, 2000, 2000}}), 2e6},
        {"a floor at 2800", 2800.0, Holes({{1000, 1000, 2000, 2000}}), 2e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* floor = Floor(0, 0, 4000, 5000, c.elevation, c.holes);
        CCalItem* item = Built(floor, 70201, "m2");
        const Values v = Run(floor, item, 3036);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.removed, 0.01);
        EXPECT_EQ(v.volume, 0.0);
        EXPECT_NEAR(AreaOf(item->GetCalSolid()[0]), 4e7 - c.removed, 0.01);
    }
}

TEST_F(FloorRulesTest, ARoundSlabHoleOfTwoArcsIsCut)
{
    // A circle of radius 500 drawn as two half arcs (two vertices, bulge 1):
    // pi x 500^2 = 785,398.16 mm2, over the limit; both sides 1,570,796.33.
    const double removed = 2 * 3.141592653589793 * 500 * 500;
    auto circle = sftest::Polyline({{1500, 2000, 1}, {2500, 2000, 1}}, true);
    CCalEntity* floor =
        Floor(0, 0, 4000, 5000, 0.0, {{"BDNUM", CPropVariant(1)}, {"BDPOLY0", CPropVariant(circle.get())}});
    CCalItem* item = Built(floor, 70201, "m2");
    EXPECT_NEAR(Run(floor, item, 3036).area, removed, 1.0);
    EXPECT_NEAR(AreaOf(item->GetCalSolid()[0]), 4e7 - removed, 1.0);
}

TEST_F(FloorRulesTest, AnUpturnNotAboveZeroBuildsNoFace)
{
    // A wall along the south edge; an upturn of 0 or below stands nowhere.
    for (const char* h : {"0", "-150"}) {
        SCOPED_TRACE(h);
        Fresh();
        CCalEntity* floor = Floor(0, 100, 6000, 4100, 0.0);
        Block(302, 0, -100, 6000, 100, 0, 3000);
        CCalItem* item = Item(floor, 70203, "m2", Text("起卷高度(mm)", h));
        // The face alone, 2 x 2.4e7.
        EXPECT_NEAR(Run(floor, item, 1087).area, 4.8e7, 1.0);
        EXPECT_EQ(item->GetCalSolid().size(), 1u);
    }
}

TEST_F(FloorRulesTest, SlabHolesOfASolidTakeItsThickness)
{
    CCalEntity* floor = Floor(0, 0, 4000, 5000, -300.0, Holes({{1000, 1000, 2000, 2000}}));
    CCalItem* item = Built(floor, 70202, "m3", Text("厚度(mm)", "20"));
    // 1000 x 1000 x 20.
    EXPECT_NEAR(Run(floor, item, 3036).volume, 2e7, 1.0);
}

TEST_F(FloorRulesTest, DeductionsOfLengthItemsAndUndescribedRulesCutNothing)
{
    CCalEntity* floor = Floor(0, 0, 4000, 5000, 0.0, Holes({{1000, 1000, 2000, 2000}}));
    Block(403, 1000, 1000, 2000, 4000, 0, 3000);
    CCalItem* item = Built(floor, 70204, "m");
    for (int rule : {3036, 3035, 3015, 3110, 3040}) {
        SCOPED_TRACE(rule);
        const Values v = Run(floor, item, rule);
        EXPECT_EQ(v.result, 1);
        sfrules::ExpectNoValues(v, "nothing");
    }
    EXPECT_NEAR(AreaOf(item->GetCalSolid()[0]), 4e7, 1.0);
    // A rule the table does not describe gives 0 and cuts nothing.
    CCalItem* face = Built(floor, 70201, "m2");
    {
        sfrules::RuleDescScope scope("[KouJ]\r\nTYPE35=扣楼梯\r\nComType35=403\r\n");
        const Values v = Run(floor, face, 3015);
        EXPECT_EQ(v.result, 0);
        sfrules::ExpectNoValues(v, "undescribed");
    }
    // A rule outside the floor table: 1, nothing.
    const Values other = Run(floor, face, 3001);
    EXPECT_EQ(other.result, 1);
    sfrules::ExpectNoValues(other, "outside the table");
    EXPECT_NEAR(AreaOf(face->GetCalSolid()[0]), 4e7, 1.0);
}

TEST_F(FloorRulesTest, TheLargestAreaOfACrossingOutline)
{
    // The lines (0,0)-(4000,3000) and (4000,0)-(0,1000) cross at (1000,
    // 750): a left triangle of 1000 x 1000 / 2 = 500,000 and a right one of
    // 3000 x 3000 / 2 = 4,500,000.
    auto source = sftest::Polyline({{0, 0, 0}, {4000, 3000, 0}, {4000, 0, 0}, {0, 1000, 0}}, true);
    AcDbPolyline result;
    EXPECT_EQ(m_rule.GetMaxAreaPolyline(source.get(), &result), 1);
    double area = 0.0;
    result.getArea(area);
    EXPECT_NEAR(area, 4.5e6, 1e-3);
}

}  // namespace
}  // namespace sffloorrulestest
