// Overlaps between walls: the give-way test, what an item loses to the walls
// it gives way to, the items that always deduct, the both-sides test, and
// the two helpers outside the rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuantCore/ComProp.h"
#include "QuantCore/ProjectCal.h"
#include "SolidMaker/EntityFactory.h"
#include "BagEdit.h"
#include "WallNeighbourFixture.h"

template <>
struct CCalAlgMethodWallTestAccess<5> {};

namespace sfwallsametype_test {
namespace {

using sftest::Box;
using sftest::SetValue;
using sftest::Volume;
using sfvalues::Bag;

// A wall's bag: thickness text, bottom and top, centre line.
Bag Wall(const std::string& width, double bottom, double top, AcGePoint3d s = {0, 0, 0},
         AcGePoint3d e = {6000, 0, 0}, double bulge = 0.0)
{
    return {{"Width", CPropVariant(width)}, {"d_BgOfStartPt", top},   {"d_BgOfEndPt", top},
            {"d_dStartDibg", bottom},       {"d_dEndDibg", bottom},   {"Pt_StartPtOfZx", s},
            {"Pt_EndPtOfZx", e},            {"d_ZxBugle", bulge}};
}

class WallSameTypeTest : public sftest::WallNeighbourTest {
protected:
    CCalAlgMethodWall m_rule;
};

TEST_F(WallSameTypeTest, GiveWayTable)
{
    struct Case {
        const char* what;
        Bag wall, other;
        int itemId;
        bool wallFirst;
        int expected;
    };
    const AcGePoint3d o(0, 0, 0), x(6000, 0, 0), y(0, 6000, 0);
    const Case cases[] = {
        {"thinner gives way", Wall("200", 0, 3000), Wall("240", 0, 3000), 30201, true, 1},
        {"thicker keeps", Wall("240", 0, 3000), Wall("200", 0, 3000), 30201, false, 0},
        {"all equal, first keeps", Wall("240", 0, 3000), Wall("240", 0, 3000), 30201, true, 0},
        {"all equal, later gives way", Wall("240", 0, 3000), Wall("240", 0, 3000), 30201, false, 1},
        {"common top, shorter gives way", Wall("240", 500, 3000), Wall("240", 0, 3000), 30201, true, 1},
        {"common top, taller keeps", Wall("240", 0, 3000), Wall("240", 500, 3000), 30201, false, 0},
        {"taller reaching higher gives way", Wall("240", 0, 4000), Wall("240", 500, 3000), 30201, true, 1},
        {"equal heights, lower gives way", Wall("240", 0, 3000), Wall("240", 1000, 4000), 30201, true, 1},
        {"equal heights, higher keeps", Wall("240", 1000, 4000), Wall("240", 0, 3000), 30201, false, 0},
        {"horizontal keeps against vertical", Wall("240", 0, 3000, o, x), Wall("240", 0, 3000, o, y), 30201, false,
         0},
        {"arc gives way to horizontal", Wall("240", 0, 3000, o, x, 0.5), Wall("240", 0, 3000, o, x), 30201, true, 1},
        {"coping against an outer wall", Wall("400", 0, 3000), Wall("200", 0, 3000), 30306, true, 1},
        {"attached wall against an outer wall", Wall("400", 0, 3000), Wall("200", 0, 3000), 30305, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_entities.clear();
        auto wall = Entity(303, c.wall);
        auto other = Entity(302, c.other);
        const std::vector<CCalEntity*> order =
            c.wallFirst ? std::vector<CCalEntity*>{wall.get(), other.get()}
                        : std::vector<CCalEntity*>{other.get(), wall.get()};
        EXPECT_EQ(m_rule.CheckGiveWay_ZXJ(order, wall.get(), other.get(), c.itemId), c.expected);
    }
    // Neither in the list: the measured wall gives way.
    auto a = Entity(302, Wall("240", 0, 3000));
    auto b = Entity(302, Wall("240", 0, 3000));
    EXPECT_EQ(m_rule.CheckGiveWay_ZXJ({}, a.get(), b.get(), 30201), 1);
}

TEST_F(WallSameTypeTest, CentreLineKinds)
{
    struct Case {
        AcGePoint3d s, e;
        double bulge;
        int kind;
    } cases[] = {
        {{0, 0, 0}, {6000, 0.02, 0}, 0.03, 0},  {{0, 0, 0}, {6000, 0, 0}, 0.031, 3},
        {{0, 0, 0}, {6000, 0, 0}, -0.5, 0},     {{0, 0, 0}, {0.02, 6000, 0}, 0.0, 1},
        {{0, 0, 0}, {3000, 3000, 0}, 0.0, 2},   {{0, 0, 0}, {0, 6000, 0}, -0.5, 1},
    };
    for (const Case& c : cases) {
        auto wall = Entity(302, Wall("240", 0, 3000, c.s, c.e, c.bulge));
        EXPECT_EQ(CCalAlgMethodWall::GetZxDirectionKind(wall->GetPropW()), c.kind) << c.bulge;
    }
    EXPECT_EQ(CCalAlgMethodWall::GetZxDirectionKind(nullptr), 0);
}

// Walls of 200 and 240 crossing: the 200 wall's body item loses exactly the
// crossing, the 240 wall's nothing; a face item deducts whatever the test.
TEST_F(WallSameTypeTest, ThinnerWallLosesTheOverlap)
{
    CCalEntity* w1 = Add(302, Wall("200", 0, 3000), {Box(0, -100, 0, 6000, 200, 3000)});
    CCalEntity* w2 = Add(302, Wall("240", 0, 3000, {3000, -1000, 0}, {3000, 1000, 0}),
                         {Box(2880, -1000, 0, 240, 2000, 3000)});
    struct Case {
        CCalEntity* wall;
        int itemId;
        const char* unit;
        AcDbEntity* solid;
        double removed;
    } cases[] = {
        {w1, 30201, "m3", Box(0, -100, 0, 6000, 200, 3000), 240.0 * 200 * 3000},
        {w2, 30201, "m3", Box(2880, -1000, 0, 240, 2000, 3000), 0.0},
        {w2, 30202, "m2", Box(2880, -1000, 0, 240, 2000, 3000), 240.0 * 200 * 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.itemId) + " of the " + (c.wall == w1 ? "200" : "240") + " wall");
        CCalItem* item = Item(c.wall, c.itemId, c.unit, {c.solid});
        item->AddCalAlgRule(&m_rule, 1002);
        const double before = Volume(c.solid);
        m_rule.InitValue();
        EXPECT_EQ(m_rule.DoCal(c.wall, item, 3001), 1);
        EXPECT_NEAR(m_rule.GetVolume(), c.removed, 1.0);
        EXPECT_NEAR(m_rule.GetLength(), m_rule.GetVolume() / 3.0, 1e-6);
        EXPECT_NEAR(Left(item), before - c.removed, 1.0);
        if (c.removed > 0) {
            EXPECT_EQ(c.wall == w1 ? w2->GetModelView()->GetShowMode() : w1->GetModelView()->GetShowMode(), 1);
        }
    }
    // A body item whose first rule is not a centre-line or face rule: nothing.
    CCalItem* item = Item(w1, 30201, "m3", {Box(0, -100, 0, 6000, 200, 3000)});
    item->AddCalAlgRule(&m_rule, 1001);
    m_rule.InitValue();
    EXPECT_EQ(m_rule.DoCal(w1, item, 3001), 1);
    EXPECT_EQ(m_rule.GetVolume(), 0.0);
}

// A crossing wall whose solid the solid service refuses (its outline crosses
// itself) leaves an error line naming the wall and the rule; the other
// crossing wall is still deducted and the item keeps its figures: for an
// item whose overlaps go in one subtraction and for a both-sides item,
// whose overlaps go one by one.
class WallSameTypeRefusedTest : public WallSameTypeTest, public ::testing::WithParamInterface<int> {};

TEST_P(WallSameTypeRefusedTest, ARefusedWallGivesAnErrorLineAndTheOthersAreStillDeducted)
{
    CCalEntity* w1 = Add(302, Wall("200", 0, 3000), {Box(0, -100, 0, 6000, 200, 3000)});
    AcDbEntity* bad = sftest::SelfCrossingPrism();
    ASSERT_NE(bad, nullptr);
    CCalEntity* refused = Add(302, Wall("240", 0, 3000, {1120, -300, 0}, {1120, 300, 0}), {bad});
    CCalEntity* good = Add(302, Wall("240", 0, 3000, {3000, -1000, 0}, {3000, 1000, 0}),
                           {Box(2880, -1000, 0, 240, 2000, 3000)});
    CCalItem* item = Item(w1, GetParam(), "m3", {Box(0, -100, 0, 6000, 200, 3000)});
    item->AddCalAlgRule(&m_rule, 1002);
    CProjectCal::Instance()->ClearErrorIogInfo();
    m_rule.InitValue();
    EXPECT_EQ(m_rule.DoCal(w1, item, 3001), 1);
    EXPECT_NEAR(m_rule.GetVolume(), 240.0 * 200 * 3000, 1.0);
    EXPECT_EQ(good->GetModelView()->GetShowMode(), 1);
    EXPECT_NE(refused->GetModelView()->GetShowMode(), 1);
    const std::vector<std::string>& lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("AlgRuleID:3001"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("布尔运算失败"), std::string::npos) << lines[0];
    CProjectCal::Instance()->ClearErrorIogInfo();
}

INSTANTIATE_TEST_SUITE_P(Items, WallSameTypeRefusedTest, ::testing::Values(30201, 30202));

// A both-sides item in "m3" keeps an overlap that a 0.06 shift frees on one
// side; in "m2", or crossing the wall, it is deducted.
TEST_F(WallSameTypeTest, BothSidesItemsNeedTheOverlapOnBothSides)
{
    CCalEntity* wall = Add(302, Wall("200", 0, 3000), {Box(0, -100, 0, 6000, 200, 3000)});
    // Thicker, entering 0.04 into the face at y = 100.
    CCalEntity* skin = Add(302, Wall("240", 0, 3000), {Box(1000, 99.96, 0, 1000, 240, 3000)});
    CCalEntity* crossing = Add(302, Wall("240", 0, 3000), {Box(4000, -500, 0, 240, 1000, 3000)});
    struct Probe {
        CCalEntity* other;
        int itemId, expected;
    } probes[] = {{skin, 30202, 0}, {crossing, 30202, 1}, {skin, 30201, 1}};
    for (const Probe& p : probes) {
        std::unique_ptr<AcDbEntity> solid(Box(0, -100, 0, 6000, 200, 3000));
        EXPECT_EQ(m_rule.CheckOverlapBothSides(wall, solid.get(), p.other->GetModelView()->GetSolidEntity()[0],
                                               p.itemId),
                  p.expected);
        sftest::ExpectExtents(sftest::MeasuredInPlace(solid.get()), {0, -100, 0}, {6000, 100, 3000}, 1e-6);
    }
    struct Case {
        const char* unit;
        double removed;
    } cases[] = {{"m3", 240.0 * 200 * 3000}, {"m", 240.0 * 200 * 3000}, {"m2", 240.0 * 200 * 3000 + 1000 * 0.04 * 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        AcDbEntity* solid = Box(0, -100, 0, 6000, 200, 3000);
        CCalItem* item = Item(wall, 30202, c.unit, {solid});
        m_rule.InitValue();
        EXPECT_EQ(m_rule.AlgRuleSubtract_ZXJ(wall, item), 1);
        EXPECT_NEAR(m_rule.GetVolume(), c.removed, 1.0);
        // The item solid stands where it stood.
        const sftest::Body left = sftest::MeasuredInPlace(item->GetCalSolid()[0]);
        sftest::ExpectExtents(left, {0, -100, 0}, {6000, 100, 3000}, 1e-6);
    }
}

// Copings and attached walls meet those of the outer walls (302, 304) always;
// a 302 wall's own coping item visits 302 walls twice and removes no more.
TEST_F(WallSameTypeTest, CopingsAndAttachedWallsAgainstOuterWalls)
{
    using sftest::GivenWallView;
    struct Case {
        int type, itemId;
        bool coping;
    } cases[] = {{303, 30306, true}, {303, 30305, false}, {302, 30206, true}, {304, 30403, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        m_entities.clear();
        // The measured wall is the thicker one: only the outer-wall rule deducts.
        CCalEntity* wall = Add(c.type, Wall("400", 0, 3000), {Box(0, -200, 0, 6000, 400, 3000)});
        AcDbEntity* part = Box(3000, -1000, 3000, 200, 2000, 100);
        CCalEntity* outer =
            Add(302, Wall("200", 0, 3000), {Box(3000, -1000, 0, 200, 2000, 3000)},
                new GivenWallView(nullptr, c.coping ? part : nullptr, c.coping ? nullptr : part));
        // A wall without the wanted solid adds nothing.
        Add(304, Wall("200", 0, 3000), {Box(1000, -1000, 0, 200, 2000, 3100)}, new GivenWallView(nullptr, nullptr, nullptr));
        CCalItem* item = Item(wall, c.itemId, "m3", {Box(0, -200, 3000, 6000, 400, 100)});
        m_rule.InitValue();
        EXPECT_EQ(m_rule.AlgRuleSubtract_ZXJ(wall, item), 1);
        EXPECT_NEAR(m_rule.GetVolume(), 200.0 * 400 * 100, 1.0);
        EXPECT_NEAR(m_rule.GetLength(), 200.0 * 400 * 100 / 3.0, 1e-3);
        EXPECT_EQ(outer->GetModelView()->GetShowMode(), 1);
    }
}

TEST_F(WallSameTypeTest, AnItemMeetingNoWallLosesNothing)
{
    CCalEntity* lone = Add(302, Wall("200", 0, 3000), {});
    CCalItem* item = Item(lone, 30201, "m3", {Box(0, -100, 0, 6000, 200, 3000)});
    m_rule.InitValue();
    EXPECT_EQ(m_rule.AlgRuleSubtract_ZXJ(lone, item), 1);
    EXPECT_EQ(m_rule.GetVolume(), 0.0);
    EXPECT_EQ(m_rule.GetArea(), 0.0);
    EXPECT_EQ(m_rule.GetLength(), 0.0);
}

TEST_F(WallSameTypeTest, HelpersOutsideTheRules)
{
    // The other walls of types 303, 305 and 308 go; a 304 wall stays.
    CCalEntity* wall = Add(302, Wall("200", 0, 3000), {});
    Add(303, {}, {Box(1000, -500, 0, 100, 1000, 3000)});
    Add(305, {}, {Box(2000, -500, 0, 100, 1000, 3000)});
    Add(308, {}, {Box(3000, -500, 0, 100, 1000, 1000)});
    Add(304, {}, {Box(4000, -500, 0, 100, 1000, 3000)});
    CCalItem* item = Item(wall, 30201, "m3", {Box(0, -100, 0, 6000, 200, 3000)});
    m_rule.InitValue();
    EXPECT_EQ(m_rule.AlgRuleSubtract_ZXJ_WQ(wall, item), 1);
    EXPECT_NEAR(m_rule.GetVolume(), 100.0 * 200 * (3000 + 3000 + 1000), 1.0);
    EXPECT_EQ(m_rule.GetLength(), 0.0);

    struct Case {
        AcGePoint3d s, e;
        int code;
    } cases[] = {{{0, 0, 0}, {0, 3000, 0}, 1},
                 {{0, 3000, 0}, {6001.5, 0, 0}, 2},
                 {{6000, 0, 0}, {0, 1.9, 0}, 3},
                 {{3000, 0, 0}, {3000, 3000, 0}, 0},
                 {{0, 2.5, 0}, {6000, 2.1, 0}, 0}};
    for (const Case& c : cases) {
        auto other = Entity(302, Wall("200", 0, 3000, c.s, c.e));
        int code = -1;
        EXPECT_EQ(m_rule.GetZxJointCode(wall, other.get(), code), 1);
        EXPECT_EQ(code, c.code) << c.s.x << "," << c.s.y;
    }
}

}  // namespace
}  // namespace sfwallsametype_test
