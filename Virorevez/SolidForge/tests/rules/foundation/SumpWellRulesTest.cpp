// The rules of pits and solid sump wells: the pits' formwork, a pit
// without a raft, the routes of a well's additions and deductions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PartOps/CPropException.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "RuleRunFixture.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlgMethodSTJSJ.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/EntityModeSTJSJ.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/ZoomSelectSTJSJ.h"
#include "SolidMeasure.h"
#include "WellFixture.h"

namespace sumpwellrules_test {
namespace {

using sftest::Box;

// Runs the foundation rules on pits and wells built over a raft and checks the result code, volume
// and area they return, plus what they leave on the item or component. Most tests build the raft
// first, hand its id to the pit or well, then make an item and call Run, which passes everything
// to the shared m_rule. Neighbours must be related before the run that is meant to find them. Some
// tests then read back recorded properties or well records, which exist only once a rule or the
// record setup has run.
class SumpWellRulesTest : public sfwell::WellTest {
protected:
    sfrules::RuleValues Run(CCalEntity* e, CCalItem* item, int ruleId) { return sfrules::RunRule(m_rule, e, item, ruleId); }
    // Relates `e` to the other as the run's neighbour search does.
    static void RelateTo(CCalEntity* e, CCalEntity* other) { (*e->GetRelEntityMap())[other->GetAcdbID()] = other; }
    // A footing whose view holds the body.
    CCalEntity* Footing(AcDbEntity* body)
    {
        // The component is owned by the local pointer until it moves into m_owned; the raw pointer
        // given to the view stays valid, since the move does not relocate the object. Component
        // and view get the same property object, so both read the same values.
        auto e = std::make_unique<CCalEntity>();
        e->SetComType(503);
        e->SetFloorID(1);
        e->SetAcdbID(NewObject());
        auto* prop = new CComPropBase();
        e->SetComProp(prop);
        auto* view = new CModelViewBase();
        view->SetCalEntity(e.get());
        view->SetComProp(prop);
        view->AddSolid(body);
        e->SetModelView(view);
        m_owned.push_back(std::move(e));
        return m_owned.back().get();
    }
    static CCalItem* Holding(CCalItem* item, AcDbEntity* solid)
    {
        item->AddCalSolid(solid);
        return item;
    }

    CCalAlgMethodBase m_rule;
};

TEST_F(SumpWellRulesTest, APitMeasuresItsFormworkAndNothingElse)
{
    const std::string raft = Raft(0, "500");
    auto outline = sftest::Rect(1000, 1000, 2000, 2000);
    CCalEntity* pit = Pit(raft, outline.get(), "800");
    // Four faces 1000 x 800, both sides; the bottom slab 0.03 thick.
    struct Case {
        int itemId, result;
        bool measured;
        // The expected areas are 6,400,000 and 2,000,120. The last 120 is the slab's edge, 4000
        // round by 0.03, and with a tolerance of 1 the test fails if the rule leaves that edge
        // out.
        double area;
    } cases[] = {{51001, 1, true, 2 * 4 * 1000.0 * 800}, {51002, 1, true, 2 * 1000.0 * 1000 + 4000 * 0.03},
                 {51003, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        CCalItem* item = Item(pit, c.itemId, "m2");
        const auto v = Run(pit, item, 1017);
        EXPECT_EQ(v.result, c.result);
        EXPECT_NEAR(v.area, c.area, 1);
        // A measured item keeps one solid behind its numbers, while the unmeasured 51003 must end
        // without any.
        EXPECT_EQ(item->GetCalSolid().size(), c.measured ? 1u : 0u);
    }
}

TEST_F(SumpWellRulesTest, APitWithoutARaftThrowsOutOfTheRule)
{
    auto outline = sftest::Rect(1000, 1000, 2000, 2000);
    CCalEntity* pit = Pit("", outline.get(), "800");
    // Outline, height, item and rule match the measured 51001 case above, so only the raft
    // differs. Callers get an exception here, not the result 0 that an unmeasured item gives.
    EXPECT_THROW(Run(pit, Item(pit, 51001, "m2"), 1017), CPropException);
}

TEST_F(SumpWellRulesTest, AWellsDeductionsAndAdditionsGoByKeyAndItem)
{
    // The footing's body takes 500 x 500 x 500 out of the item's box.
    sfrules::RuleDescScope rules("[KouJ]\r\nTYPE54=扣\r\nComType54=503\r\nTYPE56=扣\r\nComType56=503\r\n"
                                 "TYPE103=扣\r\nComType103=503\r\n");
    const std::string raft = Raft(0, "500");
    CCalEntity* well = Well(raft, {{1000, 1000, 1000, {sfwell::kUpright}, -1500}});
    RelateTo(well, Footing(Box(0, 0, -500, 500, 500, 500)));
    const double overlap = 500.0 * 500 * 500;
    // One footing overlaps the item in all four cases, so only the pairing of item and key decides
    // what is cut. The volume returned is the part removed: result 1 with 0 means the deduction
    // ran and found nothing to take.
    struct Case {
        const char* what;
        int itemId, key, result;
        double removed;
    } cases[] = {
        {"3054 on the excavation: the member, the footing has no pit", 51103, 3054, 1, 0},
        {"3056 on the excavation: not the member, the fallback", 51103, 3056, 1, overlap},
        {"3103 on the formwork: not the same-type deduction, the fallback", 51102, 3103, 1, overlap},
        {"3103 on the body: the same-type deduction, no other well", 51101, 3103, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box spans -1000 to 2000 in x and y and -1000 to 0 in z. The footing, 0 to 500 and
        // -500 to 0, lies wholly inside, so the cut is its full 1.25e8. A new box per case keeps
        // one cut out of the next.
        CCalItem* item = Holding(Item(well, c.itemId, "m3"), Box(-1000, -1000, -1000, 3000, 3000, 1000));
        const auto v = Run(well, item, c.key);
        EXPECT_EQ(v.result, c.result);
        EXPECT_NEAR(v.volume, c.removed, 1);
    }
    // Additions: none for the body; the pits' bottom formwork for 51102.
    EXPECT_EQ(Run(well, Item(well, 51101, "m3"), 2020).result, 0);
    auto outline = sftest::Rect(1000, 1000, 2000, 2000);
    CCalEntity* pit = Pit(raft, outline.get(), "800");
    // The pit is related only now, after the deductions and the body's check, so that those runs
    // see the footing as the one neighbour.
    RelateTo(well, pit);
    const auto added = Run(well, Item(well, 51102, "m2"), 2020);
    EXPECT_EQ(added.result, 1);
    // The two faces of the 1000 x 1000 bottom make exactly 2e6, so the strict bound asks for more
    // than the bare faces, such as the slab edge in the first test.
    EXPECT_GT(added.area, 2e6);
}

TEST_F(SumpWellRulesTest, TheCushionOfTwoWellsLosesTheWellBodies)
{
    // Two wells side by side, the second 1000 shallower: its cushion, 300
    // wider, runs 300 x 1000 x 100 into the first well's body. One well
    // alone keeps its whole cushion.
    const std::string raft = Raft(0, "500");
    const sfvalues::Bag attrs{{"垫层外伸宽度(mm)", CPropVariant(std::string("300"))},
                              {"垫层厚度(mm)", CPropVariant(std::string("100"))}};
    struct Case {
        const char* what;
        std::vector<sfwell::WellCase> wells;
        // The first well's own cushion lies at -2100 to -2000, under the second well's bottom at
        // -1000, so it loses nothing. The whole loss is 3e7, from the second cushion.
        double lost;
    } cases[] = {
        {"two wells", {{0, 0, 1000, {sfwell::kUpright}, -2000}, {1000, 0, 1000, {sfwell::kUpright}, -1000}},
         300.0 * 1000 * 100},
        {"one well", {{1000, 0, 1000, {sfwell::kUpright}, -1000}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* well = Well(raft, c.wells);
        CCalItem* item = Item(well, 51105, "m3", attrs);
        // This fills the well records, so it comes before the cushion is built directly from the
        // view.
        ASSERT_EQ(m_rule.InitSTJSJ_MTJInfo(well), 1);
        double offset = 0.0, widest = 0.0, total = 0.0;
        CCalAlg_Common::GetCushionParams(well, item, offset, widest, total);
        // The reference cushion is built apart from the rule, with the literals 300 and 100 that
        // must match the attributes above. Only the raft is taken from it, so the difference to
        // the rule's volume is the loss to the well bodies.
        AcDbEntity* whole = View(well)->CreateBottomCushionSolid(well, offset, 300, 100);
        ASSERT_TRUE(whole);
        View(well)->SubtractRaftBox(well, whole);
        const double full = sftest::Volume(whole);
        // The solid belongs to the test, so its volume is read before it is deleted.
        delete whole;
        const auto v = Run(well, item, 1105);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, full - c.lost, 10);
    }
}

TEST_F(SumpWellRulesTest, TheExcavationRecordsItsDepthToTheCushionsUnderside)
{
    // A well bottom at -2000 on a cushion 100 thick: the excavation reaches
    // -2100, below the well, and its depth from the ground says so.
    const std::string raft = Raft(0, "500");
    const sfvalues::Bag cushion{{"垫层外伸宽度(mm)", CPropVariant(std::string("100"))},
                                {"垫层厚度(mm)", CPropVariant(std::string("100"))}};
    // The cushion sizes sit on item 51105 while the excavation 51103 is the one run, so the rule
    // has to fetch them from another item of the same well.
    CCalEntity* well = Well(raft, {{1000, 1000, 1000, {sfwell::kUpright}, -2000}}, {{51105, cushion}});
    CCalItem* item = Item(well, 51103, "m3", {{"土方工作面宽度(mm)", CPropVariant(std::string("300"))}});
    EXPECT_EQ(Run(well, item, 1103).result, 1);
    double floor = 0.0;
    ASSERT_EQ(m_rule.GetFloorElevation(well, floor), 1);
    double natural = 0.0;
    CProjectInfoOpr::GetProjectZRDPG(natural);
    // Puts the natural ground level on the floor's own zero, the one the well bottoms are measured
    // from.
    const double ground = natural - floor;
    CPropVariant *dug = nullptr, *body = nullptr;
    ASSERT_TRUE(well->GetPropW()->GetPropW("WTFHeight", dug) && well->GetPropW()->GetPropW("JCHeight", body));
    // The two records differ in sign: the excavation's is signed, the body's absolute. With the
    // ground at -300 they would be -1800 and 1700.
    EXPECT_NEAR(dug->GetAsDouble(), -2100 - ground, 1e-6);
    EXPECT_NEAR(body->GetAsDouble(), std::abs(-2000 - ground), 1e-6);
}

TEST_F(SumpWellRulesTest, AnExcavationWithoutWellsRecordsNoDepth)
{
    const std::string raft = Raft(0, "500");
    CCalEntity* well = Well(raft, {});
    CCalItem* item = Item(well, 51103, "m3", {{"土方工作面宽度(mm)", CPropVariant(std::string("300"))}});
    const auto v = Run(well, item, 1103);
    // Having no wells is no failure: the rule reports 1 with nothing dug.
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.volume, 0);
    CPropVariant* dug = nullptr;
    // The property is absent, not 0, so a reader must check the getter's return before using the
    // pointer.
    EXPECT_FALSE(well->GetPropW()->GetPropW("WTFHeight", dug));
}

TEST_F(SumpWellRulesTest, AOneWellComponentIsReadAlikeByEveryReader)
{
    // The wells are numbered from 0: the sump-well rule, the pit rule's
    // records, the elevation and the margin all find the one well 2600 below
    // the raft's base.
    const std::string raft = Raft(0, "500");
    const std::vector<sfwell::WellCase> one{{1000, 1000, 1000, {0.8}, -2600}};
    // The cast is unchecked and holds only for components whose properties are CComPropSTJSJ, as
    // the wells here are.
    const auto records = [](CCalEntity* e) { return static_cast<CComPropSTJSJ*>(e->GetPropW())->GetSTJSJInfos(); };

    CCalEntity* ruled = Well(raft, one);
    RelateTo(ruled, m_raft);
    CCalAlgMethodSTJSJ wellRule;
    ASSERT_EQ(wellRule.DoCal(ruled, nullptr, 5001017), 1);
    ASSERT_EQ(records(ruled).size(), 1u);
    EXPECT_DOUBLE_EQ(records(ruled).front()->m_dDepth, -2600);

    // A second, equal well is used so that the records checked are those of this call and not ones
    // left by the sump-well rule.
    CCalEntity* pits = Well(raft, one);
    ASSERT_EQ(m_rule.InitSTJSJ_MTJInfo(pits), 1);
    ASSERT_EQ(records(pits).size(), 1u);
    EXPECT_DOUBLE_EQ(records(pits).front()->m_dDepth, -2600);

    double top = 0.0, bottom = 0.0;
    CEntityModeSTJSJ elevation;
    ASSERT_EQ(elevation.GetEntityTop_BottomBG(ruled, top, bottom), 1);
    EXPECT_DOUBLE_EQ(bottom, -2600);
    double margin = 0.0;
    CZoomSelectSTJSJ().GetZoomInfo(ruled, margin);
    // The margin is the run of the sloped side over the depth, with the slope in radians: 2600 /
    // tan(0.8) is about 2525.
    EXPECT_NEAR(margin, 2600 / std::tan(0.8), 1e-6);
}

}  // namespace
}  // namespace sumpwellrules_test
