// Wall deductions by rule: faces against the neighbours lying on them, the
// area filters and the body contact, both sides of the centre line, beams
// along or across the wall, and neighbours cut at the wall's edge lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuantCore/ComProp.h"
#include "QuantCore/ProjectCal.h"
#include "BagEdit.h"
#include "PolylineFixture.h"
#include "WallNeighbourFixture.h"

template <>
struct CCalAlgMethodWallTestAccess<6> {};

namespace sfwallbyrule_test {
namespace {

using sftest::Box;
using sftest::Volume;
using sfvalues::Bag;

CEntityFactory* F() { return CEntityFactory::Instance(); }

// The upright face sheet over y = const from x0 to x1, 3000 high.
AcDbEntity* Face(double y, double x0 = 0, double x1 = 6000)
{
    return F()->CreateFaceBody_extrude({AcGePoint3d(x0, y, 0), AcGePoint3d(x1, y, 0)}, {}, AcGeVector3d(0, 0, 1),
                                       3000.0);
}

double Area(const AcDbEntity* e)
{
    double v = 0.0, a = 0.0;
    F()->getMassProp(e, v, a);
    return a;
}

CPropVariant Line(double x0, double y0, double x1, double y1)
{
    return CPropVariant(*sftest::Polyline({{x0, y0, 0}, {x1, y1, 0}}, false));
}

// A wall 200 thick on (0,0)-(6000,0), the bulge given; its edge lines at
// y = 100 (left) and y = -100.
Bag Wall(double bulge = 0.0)
{
    return {{"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
            {"Pt_EndPtOfZx", AcGePoint3d(6000, 0, 0)},
            {"d_ZxBugle", bulge},
            {"LeftBxOfWall", Line(0, 100, 6000, 100)},
            {"RightBxOfWall", Line(0, -100, 6000, -100)}};
}

// A line-shaped neighbour's axis.
Bag Axis(AcGePoint3d s, AcGePoint3d e, double bulge = 0.0)
{
    return {{"startpoint", s}, {"endpoint", e}, {"Bulge", bulge}};
}

class WallByRuleTest : public sftest::WallNeighbourTest {
protected:
    // The measured wall with its body 0..6000 x -100..100 x 0..3000.
    CCalEntity* MeasuredWall(double bulge = 0.0)
    {
        return Add(302, Wall(bulge), {Box(0, -100, 0, 6000, 200, 3000)},
                   new sftest::GivenWallView(Box(0, -100, 0, 6000, 200, 3000), nullptr, nullptr));
    }
    struct Run {
        int result;
        double volume, area;
    };
    Run DoCal(CCalEntity* wall, CCalItem* item, int ruleId)
    {
        m_rule.InitValue();
        const int r = m_rule.DoCal(wall, item, ruleId);
        return {r, m_rule.GetVolume(), m_rule.GetArea()};
    }
    CCalAlgMethodWall m_rule;
};

// A column flush with the face is found by the 0.03 shift, deducted, and
// left where it stood; one beyond the shift's reach is not.
TEST_F(WallByRuleTest, FaceFindsNeighboursLyingOnIt)
{
    Rules({{10, "201"}, {37, "201"}});
    CCalEntity* wall = MeasuredWall();
    CCalEntity* flush = Add(201, {}, {Box(1000, 100, 0, 400, 400, 3000)});
    CCalEntity* across = Add(201, {}, {Box(3000, 0, 0, 400, 400, 3000)});
    Add(201, {}, {Box(5000, 100.5, 0, 400, 400, 3000)});  // beyond the shift
    // Rule 3037 also asks for the body: the flush column only touches it.
    struct Case {
        int rule;
        double removed;
    } cases[] = {{3037, 400.0 * 3000 * 2}, {3010, 2 * 400.0 * 3000 * 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        CCalItem* item = Item(wall, 30202, "m2", {Face(100)});
        const Run r = DoCal(wall, item, c.rule);
        EXPECT_EQ(r.result, 1);
        EXPECT_NEAR(r.area, c.removed, 10.0);
        EXPECT_NEAR(Area(item->GetCalSolid()[0]), 6000.0 * 3000 * 2 - c.removed, 10.0);
        sftest::ExpectExtents(sftest::MeasuredInPlace(flush->GetModelView()->GetSolidEntity()[0]), {1000, 100, 0},
                              {1400, 500, 3000}, 1e-6);
        EXPECT_EQ(across->GetModelView()->GetShowMode(), 1);
        EXPECT_EQ(flush->GetModelView()->GetShowMode(), c.rule == 3010 ? 1 : 0);
    }
}

// Columns across the face apart from each other are cut together; one
// within what an earlier one took is tested on what that cut left, so it
// takes nothing and is not shown, and one reaching past it takes the rest.
TEST_F(WallByRuleTest, FaceTestsEachColumnOnWhatTheEarlierOnesLeft)
{
    Rules({{10, "201"}});
    CCalEntity* wall = MeasuredWall();
    CCalEntity* first = Add(201, {}, {Box(1000, -100, 0, 400, 400, 3000)});
    CCalEntity* apart = Add(201, {}, {Box(4000, -100, 0, 400, 400, 3000)});
    CCalEntity* within = Add(201, {}, {Box(1100, -100, 0, 200, 400, 3000)});
    CCalEntity* past = Add(201, {}, {Box(1300, -100, 0, 300, 400, 3000)});
    CCalEntity* flush = Add(201, {}, {Box(5000, 100, 0, 400, 400, 3000)});
    CCalItem* item = Item(wall, 30202, "m2", {Face(100)});
    const Run r = DoCal(wall, item, 3010);
    EXPECT_EQ(r.result, 1);
    const double removed = (400.0 + 400 + 200 + 400) * 3000 * 2;
    EXPECT_NEAR(r.area, removed, 10.0);
    EXPECT_NEAR(Area(item->GetCalSolid()[0]), 6000.0 * 3000 * 2 - removed, 10.0);
    for (CCalEntity* shown : {first, apart, past, flush}) EXPECT_EQ(shown->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(within->GetModelView()->GetShowMode(), 0);
}

// A column whose outline crosses itself cannot be trusted to cut: it gives
// the item an error line naming the component and the rule, is not shown,
// and the columns apart from it are still cut, together.
TEST_F(WallByRuleTest, FaceColumnCrossingItselfGivesAnErrorLineAndTheOthersAreStillCut)
{
    Rules({{10, "201"}});
    CCalEntity* wall = MeasuredWall();
    AcDbEntity* bad = sftest::SelfCrossingPrism();
    ASSERT_NE(bad, nullptr);
    CCalEntity* refused = Add(201, {}, {bad});
    CCalEntity* one = Add(201, {}, {Box(3000, -100, 0, 400, 400, 3000)});
    CCalEntity* two = Add(201, {}, {Box(4500, -100, 0, 400, 400, 3000)});
    CCalItem* item = Item(wall, 30202, "m2", {Face(100)});
    CProjectCal::Instance()->ClearErrorIogInfo();
    const Run r = DoCal(wall, item, 3010);
    EXPECT_EQ(r.result, 1);
    const double good = 2 * 400.0 * 3000 * 2;
    EXPECT_NEAR(r.area, good, 10.0);
    EXPECT_NEAR(Area(item->GetCalSolid()[0]), 6000.0 * 3000 * 2 - good, 10.0);
    EXPECT_EQ(one->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(two->GetModelView()->GetShowMode(), 1);
    EXPECT_NE(refused->GetModelView()->GetShowMode(), 1);
    const std::vector<std::string>& lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("AlgRuleID:3010"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("布尔运算失败"), std::string::npos) << lines[0];
    CProjectCal::Instance()->ClearErrorIogInfo();
}

TEST_F(WallByRuleTest, FaceAreaFilters)
{
    Rules({{41, "201"}, {15, "201"}, {84, "201"}, {14, "201"}});
    struct Case {
        const char* what;
        int rule;
        double dArea;
        double outlineTo;  // the neighbour's outline runs x 1000..outlineTo, y -100..500
        bool deducted;
    } cases[] = {
        {"3041 at 300000", 3041, 300000.0, 1400, false},
        {"3041 above 300000", 3041, 300000.5, 1400, true},
        {"3015, outline overlap 200000", 3015, 400000.0, 2000, false},
        {"3015, outline overlap 400000", 3015, 400000.0, 3000, true},
        {"3015, small column", 3015, 200000.0, 3000, false},
        {"3084 at 1 m2", 3084, 1000000.0, 1400, false},
        {"3084 above 1 m2", 3084, 1000000.5, 1400, true},
        {"3014 takes any column", 3014, 0.0, 1400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_entities.clear();
        m_outlines.boxes.clear();
        CCalEntity* wall = MeasuredWall();
        Outline(wall, 0, -100, 6000, 100);
        // The column solid straddles the face; its deduction solid is the same box.
        CCalEntity* column = Add(201, {{"d_dArea", c.dArea}}, {Box(1000, 0, 0, 400, 400, 3000)},
                                 new sftest::GivenPoleView(Box(1000, 0, 0, 400, 400, 3000)));
        Outline(column, 1000, -100, c.outlineTo, 500);
        CCalItem* item = Item(wall, 30202, "m2", {Face(100)});
        const Run r = DoCal(wall, item, c.rule);
        EXPECT_EQ(r.result, 1);
        EXPECT_NEAR(r.area, c.deducted ? 400.0 * 3000 * 2 : 0.0, 10.0);
    }
    // Under the column rules a neighbour that is no column adds nothing.
    m_entities.clear();
    CCalEntity* wall = MeasuredWall();
    Add(201, {}, {Box(1000, 0, 0, 400, 400, 3000)});
    CCalItem* item = Item(wall, 30202, "m2", {Face(100)});
    EXPECT_EQ(DoCal(wall, item, 3014).area, 0.0);
}

// On a straight wall a neighbour entering from one side only stays; on an
// arc wall every interfering one goes.
TEST_F(WallByRuleTest, BothSidesOfTheCentreLine)
{
    Rules({{30, "201"}, {81, "0"}});
    for (double bulge : {0.0, 0.5}) {
        SCOPED_TRACE(bulge);
        m_entities.clear();
        CCalEntity* wall = MeasuredWall(bulge);
        // 0.025 into the face: within the subtraction's tolerance of 0.1, so
        // taking it shows it but removes next to nothing.
        CCalEntity* skin = Add(201, {}, {Box(1000, 99.975, 0, 1000, 400, 3000)});
        Add(201, {}, {Box(3000, -500, 0, 200, 1000, 3000)});  // through the wall
        CCalItem* item = Item(wall, 30201, "m3", {Box(0, -100, 0, 6000, 200, 3000)});
        const Run r = DoCal(wall, item, 3030);
        EXPECT_EQ(r.result, 1);
        EXPECT_NEAR(r.volume, 200.0 * 200 * 3000, 1000.0 * 0.025 * 3000);
        EXPECT_EQ(skin->GetModelView()->GetShowMode(), bulge == 0.0 ? 0 : 1);
        EXPECT_NEAR(Left(item), 6000.0 * 200 * 3000 - r.volume, 1.0);
    }
    // Rule 3081 keeps the own type: another wall through this one goes.
    m_entities.clear();
    CCalEntity* wall = MeasuredWall();
    Add(302, {}, {Box(3000, -500, 0, 200, 1000, 3000)});
    CCalItem* item = Item(wall, 30201, "m3", {Box(0, -100, 0, 6000, 200, 3000)});
    EXPECT_NEAR(DoCal(wall, item, 3081).volume, 200.0 * 200 * 3000, 1.0);
}

TEST_F(WallByRuleTest, IsParallelToZx)
{
    struct Case {
        const char* what;
        AcGePoint3d s, e;
        double bulge;
        Bag other;
        int expected;
    } cases[] = {
        {"parallel", {0, 0, 0}, {6000, 0, 0}, 0, Axis({0, 300, 0}, {3000, 300, 500}), 1},
        {"parallel, other sense", {0, 0, 0}, {6000, 0, 0}, 0, Axis({3000, 300, 0}, {0, 300, 0}), 1},
        {"crossing", {0, 0, 0}, {6000, 0, 0}, 0, Axis({3000, -1000, 0}, {3000, 1000, 0}), 0},
        {"slightly turned", {0, 0, 0}, {6000, 0, 0}, 0, Axis({0, 0, 0}, {6000, 60, 0}), 0},
        {"one arc", {0, 0, 0}, {6000, 0, 0}, 0, Axis({0, 300, 0}, {6000, 300, 0}, 0.5), 0},
        {"arc against a line", {1000, 0, 0}, {-1000, 0, 0}, 1, Axis({0, 300, 0}, {6000, 300, 0}), 0},
        {"concentric, 1.5 apart", {1000, 0, 0}, {-1000, 0, 0}, 1, Axis({1501.5, 0, 0}, {-1498.5, 0, 0}, 1), 1},
        {"concentric, 2.5 apart", {1000, 0, 0}, {-1000, 0, 0}, 1, Axis({1502.5, 0, 0}, {-1497.5, 0, 0}, 1), 0},
        {"quarter arcs on one centre", {1000, 0, 0}, {0, 1000, 0}, 0.41421356, Axis({0, 2000, 0}, {2000, 0, 0}, -0.41421356), 1},
    };
    for (const Case& c : cases) {
        auto other = Entity(101, c.other);
        EXPECT_EQ(CCalAlgMethodWall::IsParallelToZx(c.s, c.e, c.bulge, other.get()), c.expected) << c.what;
    }
}

// 3072 takes beams along the wall, 3073 those crossing it; on an arc wall
// 3072 takes every one and 3073 none.
TEST_F(WallByRuleTest, BeamsAlongAndAcross)
{
    Rules({{72, "101"}, {73, "101"}});
    // The crossing beam's part in the wall lies within the second beam's.
    const double along = 6000.0 * 200 * 300, across = 300.0 * 200 * 300;
    struct Case {
        int rule;
        double bulge, removed;
    } cases[] = {{3072, 0, along}, {3073, 0, across}, {3072, 0.5, along}, {3073, 0.5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rule) + (c.bulge ? " arc" : " straight"));
        m_entities.clear();
        CCalEntity* wall = MeasuredWall(c.bulge);
        // Two beams along the top in both senses (one over each half, the
        // lower 300 in the wall), one crossing over the middle.
        Add(101, Axis({0, 0, 0}, {3000, 0, 0}), {Box(0, -150, 2700, 3000, 300, 600)});
        Add(101, Axis({6000, 0, 0}, {3000, 0, 0}), {Box(3000, -150, 2700, 3000, 300, 600)});
        Add(101, Axis({4500, -1000, 0}, {4500, 1000, 0}), {Box(4350, -1000, 2700, 300, 2000, 600)});
        CCalItem* item = Item(wall, 30201, "m3", {Box(0, -100, 0, 6000, 200, 3000)});
        const Run r = DoCal(wall, item, c.rule);
        EXPECT_EQ(r.result, 1);
        EXPECT_NEAR(r.volume, c.removed, 1.0);
    }
    // A face item: the beam's patch goes once, and the beam stays in place.
    m_entities.clear();
    CCalEntity* wall = MeasuredWall();
    CCalEntity* beam = Add(101, Axis({0, 0, 0}, {6000, 0, 0}), {Box(0, -150, 2700, 6000, 300, 600)});
    CCalItem* item = Item(wall, 30202, "m2", {Face(100)});
    EXPECT_NEAR(DoCal(wall, item, 3072).area, 6000.0 * 300 * 2, 10.0);
    sftest::ExpectExtents(sftest::MeasuredInPlace(beam->GetModelView()->GetSolidEntity()[0]), {0, -150, 2700},
                          {6000, 150, 3300}, 1e-6);
    EXPECT_EQ(beam->GetModelView()->GetShowMode(), 1);
}

// A neighbour across the wall whose cut the solid service refuses (its
// faces cross each other) gives the item an error line naming the rule; the
// crossing beam is still cut.
TEST_F(WallByRuleTest, ARefusedNeighbourAcrossGivesAnErrorLine)
{
    Rules({{73, "101,201"}});
    CCalEntity* wall = MeasuredWall();
    Add(101, Axis({4500, -1000, 0}, {4500, 1000, 0}), {Box(4350, -1000, 2700, 300, 2000, 600)});
    AcDbEntity* bad = sftest::SelfCrossingPrism();
    ASSERT_NE(bad, nullptr);
    Add(201, {}, {bad});
    CCalItem* item = Item(wall, 30201, "m3", {Box(0, -100, 0, 6000, 200, 3000)});
    CProjectCal::Instance()->ClearErrorIogInfo();
    const Run r = DoCal(wall, item, 3073);
    EXPECT_EQ(r.result, 1);
    EXPECT_NEAR(r.volume, 300.0 * 200 * 300, 1.0);
    const std::vector<std::string> lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("AlgRuleID:3073"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("布尔运算失败"), std::string::npos) << lines[0];
    CProjectCal::Instance()->ClearErrorIogInfo();
}

// 3082: a neighbour whose outline an edge line runs along loses that strip
// first; one whose outline no edge line runs along goes whole; one without
// outline is passed over.
TEST_F(WallByRuleTest, NeighboursCutAtTheEdgeLines)
{
    Rules({{82, "201"}});
    CCalEntity* wall = MeasuredWall();
    // Its outline edge at y = 100 lies on the left edge line; its solid
    // enters the wall by 0.5, all of it within the strip.
    CCalEntity* against = Add(201, {}, {Box(1000, 99.5, 0, 1000, 900.5, 3000)});
    Outline(against, 1000, 100, 2000, 1000);
    CCalEntity* through = Add(201, {}, {Box(3000, -500, 0, 200, 1000, 3000)});
    Outline(through, 3000, -500, 3200, 500);
    // The same solid with an outline off the edge line goes whole.
    CCalEntity* off = Add(201, {}, {Box(3500, 99.5, 0, 1000, 900.5, 3000)});
    Outline(off, 3500, 150, 4500, 1000);
    Add(201, {}, {Box(5000, -500, 0, 200, 1000, 3000)});  // no outline
    CCalItem* item = Item(wall, 30201, "m3", {Box(0, -100, 0, 6000, 200, 3000)});
    const Run r = DoCal(wall, item, 3082);
    EXPECT_EQ(r.result, 1);
    EXPECT_NEAR(r.volume, 200.0 * 200 * 3000 + 1000.0 * 0.5 * 3000, 1.0);
    EXPECT_EQ(off->GetModelView()->GetShowMode(), 1);
    EXPECT_EQ(against->GetModelView()->GetShowMode(), 0);
    EXPECT_EQ(through->GetModelView()->GetShowMode(), 1);
    // The neighbours' own solids are untouched.
    EXPECT_NEAR(Volume(against->GetModelView()->GetSolidEntity()[0]), 1000.0 * 900.5 * 3000, 1.0);
}

// 3082: a neighbour whose solid the solid service cannot trust is not cut
// and leaves an error line; the others are still deducted.
TEST_F(WallByRuleTest, ARefusedNeighbourCutAtTheEdgeLinesGivesAnErrorLine)
{
    Rules({{82, "201"}});
    CCalEntity* wall = MeasuredWall();
    AcDbEntity* bad = sftest::SelfCrossingPrism();
    ASSERT_NE(bad, nullptr);
    Outline(Add(201, {}, {bad}), 1000, -300, 1240, 300);
    CCalEntity* through = Add(201, {}, {Box(3000, -500, 0, 200, 1000, 3000)});
    Outline(through, 3000, -500, 3200, 500);
    CCalItem* item = Item(wall, 30201, "m3", {Box(0, -100, 0, 6000, 200, 3000)});
    CProjectCal::Instance()->ClearErrorIogInfo();
    const Run r = DoCal(wall, item, 3082);
    EXPECT_EQ(r.result, 1);
    EXPECT_NEAR(r.volume, 200.0 * 200 * 3000, 1.0);
    EXPECT_EQ(through->GetModelView()->GetShowMode(), 1);
    const std::vector<std::string> lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("AlgRuleID:3082"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("布尔运算失败"), std::string::npos) << lines[0];
    CProjectCal::Instance()->ClearErrorIogInfo();
}

// No rule-table entry for the rule: 0, and the item keeps its volume.
TEST_F(WallByRuleTest, UndescribedRulesDeductNothing)
{
    Rules({{10, "201"}});
    CCalEntity* wall = MeasuredWall();
    Add(201, {}, {Box(3000, -500, 0, 200, 1000, 3000)});
    for (int rule : {3030, 3081, 3072, 3073, 3082, 3011}) {
        SCOPED_TRACE(rule);
        for (const char* unit : {"m3", "m2"}) {
            AcDbEntity* solid = Box(0, -100, 0, 6000, 200, 3000);
            CCalItem* item = Item(wall, 30201, unit, {solid});
            const Run r = DoCal(wall, item, rule);
            EXPECT_EQ(r.result, 0);
            EXPECT_EQ(r.volume, 0.0);
            EXPECT_NEAR(Left(item), 6000.0 * 200 * 3000, 1.0);
        }
    }
}

}  // namespace
}  // namespace sfwallbyrule_test
