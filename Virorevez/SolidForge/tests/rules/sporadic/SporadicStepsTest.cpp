// The sporadic rule class's dispatch, and steps and ramps measured by item
// code from their parameter text.
#include <gtest/gtest.h>

#include "PartOps/CPropException.h"
#include "SporadicFixture.h"

namespace sfsporadicsteps_test {

using namespace sfsporadictest;

// Keeps two empty answers apart: 0 for a type the class has no handler for, 1 for a handled type
// given an item it has no rule for. LacksCalculation stays 0 in both.
TEST_F(SporadicTest, TypesWithoutHandlerGiveNothingAndFamiliesAnswerOneToOtherRules)
{
    for (int type : {809, 810, 700, 818, 901}) {
        SCOPED_TRACE(type);
        CCalEntity* e = Com(type, 0, {});
        const auto v = Run(e, Item(e, type * 100 + 1, "m3"), 1001);
        EXPECT_EQ(v.result, 0);
        sfrules::ExpectNoValues(v, "no handler");
        EXPECT_EQ(m_rule.LacksCalculation(), 0);
    }
    // Drains, balconies and awnings answer 1 to a rule they do not measure.
    for (int type : {801, 802, 808}) {
        SCOPED_TRACE(type);
        CCalEntity* e = Com(type, 0, {});
        const auto v = Run(e, Item(e, type * 100 + 8, "m3"), 1001);
        EXPECT_EQ(v.result, 1);
        sfrules::ExpectNoValues(v, "no rule");
        EXPECT_EQ(m_rule.LacksCalculation(), 0);
    }
}

// All three rule numbers answer 1, so the return value does not show whether an area was written;
// the area itself has to be checked. A component without AREA gives 0 under 1001 too.
TEST_F(SporadicTest, ABuildingAreaWritesItsAreaDoubledUnder1001Only)
{
    // "AREA" 12,000,000 mm2: written twice over, kept as 12 m2.
    CCalEntity* e = Com(812, 0, {{"AREA", 12000000.0}});
    auto v = Run(e, Item(e, 81201, "m2"), 1001);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.area, 24000000.0);
    // No other building area meets it: nothing taken off.
    v = Run(e, Item(e, 81201, "m2"), 3001);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.area, 0.0);
    v = Run(e, Item(e, 81201, "m2"), 2001);
    EXPECT_EQ(v.result, 1);
    sfrules::ExpectNoValues(v, "rule 2001");
    CCalEntity* none = Com(812, 0, {});
    EXPECT_EQ(Run(none, Item(none, 81201, "m2"), 1001).area, 0.0);
}

TEST_F(SporadicTest, StepAndRampItemsTakeTheirCodeConverted)
{
    // The codes hold metres, square metres and cubic metres as text, and the rule turns them into
    // millimetres: TJ 0.9 becomes 0.9e9 mm3. The three DC values differ so that a wrong pick
    // shows: position 1 gives DC2, position 2 gives DC3, and no position gives DC1.
    const int step = TextComponent(806, {{"TYM", "3.5"}, {"TJ", "0.9"}, {"DC1", "0.5"}, {"DC2", "0.8"},
                                         {"DC3", "1.2"}, {"FHT", "1.2"}, {"LGFS", "4"}, {"LB", "0.25"}});
    // In m2 the edge item takes LB alone, doubled, and LGFS plays no part: 2 x 0.4 m2 here, 2 x
    // 0.25 m2 for the step.
    const int ramp = TextComponent(807, {{"DC1", "0.7"}, {"LGFS", "6.5"}, {"LB", "0.4"}, {"TYM", "2"}});
    const struct Case {
        const char* what;
        int type, comId, itemId;
        const char* unit;
        Bag attrs;
        // An unknown step item answers 0 and an unknown ramp item 1, so the expected return is a
        // column of its own.
        int result;
        double volume, area, length;
    } cases[] = {
        // 3.5 m2 doubled for the driver's halving: 2 x 3.5e6.
        {"step projected area", 806, step, 80600, "m2", {}, 1, 0.9e9, 7.0e6, 0},
        {"step cushion at position 2", 806, step, 80603, "m3", {{"垫层相对位置", "2"}}, 1, 1.2e9, 0, 0},
        {"step cushion at position 1", 806, step, 80603, "m3", {{"垫层相对位置", "1"}}, 1, 0.8e9, 0, 0},
        {"step cushion without position", 806, step, 80603, "m3", {}, 1, 0.5e9, 0, 0},
        // 1.2 m a strip x 3 strips.
        {"step strips", 806, step, 80608, "m", {{"防滑条设置道数", "3"}}, 1, 0, 0, 3600},
        {"step strips without count", 806, step, 80608, "m", {}, 1, 0, 0, 0},
        {"step edge in m", 806, step, 80607, "m", {}, 1, 0, 0, 4000},
        {"step edge in m2", 806, step, 80607, "m2", {}, 1, 0, 0.5e6, 0},
        {"step unknown item", 806, step, 80609, "m", {}, 0, 0, 0, 0},
        // "DC1" is a step's code: the ramp's cushion reads "DC".
        {"ramp cushion", 807, ramp, 80703, "m3", {}, 1, 0, 0, 0},
        {"ramp edge in m", 807, ramp, 80708, "m", {}, 1, 0, 0, 6500},
        {"ramp edge in m2", 807, ramp, 80708, "m2", {}, 1, 0, 0.8e6, 0},
        {"ramp unknown item", 807, ramp, 80709, "m", {}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The codes come with the component; the entity's own attributes stay empty and the item
        // carries just the position or strip count.
        CCalEntity* e = Com(c.type, c.comId, {});
        const auto v = Run(e, Item(e, c.itemId, c.unit, c.attrs), 1001);
        EXPECT_EQ(v.result, c.result);
        EXPECT_NEAR(v.volume, c.volume, 1e-3);
        EXPECT_NEAR(v.area, c.area, 1e-3);
        EXPECT_NEAR(v.length, c.length, 1e-6);
    }
}

TEST_F(SporadicTest, AStepItemGetsTheDisplayOnceInRedWhateverItsRuleCount)
{
    const int step = TextComponent(806, {{"TYM", "1"}});
    CCalEntity* e = Com(806, step, {}, new BoxView({sftest::Box(0, 0, 0, 1000, 500, 150)}));
    CCalItem* item = Item(e, 80601, "m2");
    // Both runs use the same item, so a display added per rule run would leave two solids here.
    EXPECT_EQ(Run(e, item, 1001).result, 1);
    EXPECT_EQ(Run(e, item, 1029).result, 1);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    EXPECT_EQ(item->GetCalSolid()[0]->colorIndex(), 1);
    EXPECT_NEAR(sftest::Volume(item->GetCalSolid()[0]), 1000.0 * 500 * 150, 1e-3);
}

TEST_F(SporadicTest, AMalformedParameterTextPassesItsFailureOn)
{
    int comId = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(806, "BAD", 1, comId), 1);
    // The row is written straight to the table, so the manager's cache is emptied below before the
    // component is read again.
    Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype, InvalidMsg) "
        "VALUES (?, 'VectorID', 'VectorID', '0', 1, 'a#b#c')",
        {std::to_string(comId)});
    CSLComponentManager::Instance()->ResetCache();
    CCalEntity* e = Com(806, comId, {});
    // A rule that caught the failure and returned 0 would look the same as a step with an unknown
    // item.
    EXPECT_THROW(m_rule.DoCal(e, Item(e, 80601, "m2"), 1001), CPropException);
}

}  // namespace sfsporadicsteps_test
