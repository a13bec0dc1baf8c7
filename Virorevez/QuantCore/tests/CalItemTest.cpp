#include <gtest/gtest.h>

#include <cmath>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDb3dSolid.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCoreTestRules.h"

namespace {

using qctest::FixedRule;
using Result = CCalItem::CCalItemResult;

AcDbObjectId FakeId(std::int64_t n)
{
    AcDbObjectId id;
    id.setFromOldId(n);
    return id;
}

class CalItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SL_UIFunction::ClearSentErrorMsgs();
        CProjectCal::Instance()->ClearErrorIogInfo();
        entity.SetComID(5);
        entity.SetComType(302);
        entity.SetAcdbID(FakeId(77));
    }
    void TearDown() override { CCalEntitesManager::Release(); }

    Result* ResultOf(CCalItem& item, int rule)
    {
        Result* r = nullptr;
        return item.GetCalItemResult(rule, r) ? r : nullptr;
    }

    CCalEntity entity;
};

TEST_F(CalItemTest, AreaIsHalvedAndRepeatedNumbersAdd)
{
    FixedRule first(3.0, 10.0, 2.0, 4.0, "a*b");
    FixedRule second(1.0, 10.0, 1.0, 9.0, "c*d");
    CCalItem item;
    item.SetUnit("m2");
    item.AddCalAlgRule(&first, 1001);
    item.AddCalAlgRule(nullptr, 1002);  // skipped
    item.AddCalAlgRule(&second, 1001);
    EXPECT_EQ(item.CalItemRule(&entity, 0), 1);
    ASSERT_EQ(item.GetCalItemResultArr()->size(), 1u);
    Result* r = ResultOf(item, 1001);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->m_dArea, 10.0);   // 5.0 + 5.0
    EXPECT_DOUBLE_EQ(r->m_dVolume, 4.0);
    EXPECT_DOUBLE_EQ(r->m_dLength, 3.0);
    EXPECT_DOUBLE_EQ(r->m_dSpecValue, 4.0);
    EXPECT_EQ(r->m_strFormula, "a*b");
}

// A rule object of a class without a calculation of its own (either base)
// gives no result and one error line, not a quantity of 0.
TEST_F(CalItemTest, ARuleWithoutCalculationWritesNoResult)
{
    CCalAlgRule plain;
    CCalMethod method;
    for (CCalAlgRule* rule : {static_cast<CCalAlgRule*>(&plain), static_cast<CCalAlgRule*>(&method)}) {
        SCOPED_TRACE(rule == &plain ? "CCalAlgRule" : "CCalMethod");
        CProjectCal::Instance()->ClearErrorIogInfo();
        CCalItem item;
        item.SetUnit("m3");
        item.AddCalAlgRule(rule, 1001);
        EXPECT_EQ(item.CalItemRule(&entity, 0), 1);
        EXPECT_EQ(item.LacksCalculation(), 1);
        EXPECT_EQ(ResultOf(item, 1001), nullptr);
        EXPECT_EQ(CProjectCal::Instance()->GetErrorIogInfo().size(), 1u);
    }
}

// A rule that answers 0 has measured nothing: whatever it wrote before it
// failed (an area and its formula, say) is not stored, so the item gives 0
// and no formula of a quantity that was never built; a second run of the
// number that succeeds still adds.
TEST_F(CalItemTest, ARuleThatAnswersZeroLeavesNoQuantityNorFormula)
{
    for (const char* unit : {"m3", "m2", "m", "个"}) {
        SCOPED_TRACE(unit);
        FixedRule failed(5.0, 1.6e7, 8.0, 3.0, "0.8*10");
        failed.answer = 0;
        CCalItem item;
        item.SetUnit(unit);
        item.AddCalAlgRule(&failed, 1001);
        EXPECT_EQ(item.CalItemRule(&entity, 0), 1);
        EXPECT_EQ(item.LacksCalculation(), 0);
        Result* r = ResultOf(item, 1001);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_dVolume, 0.0);
        EXPECT_EQ(r->m_dArea, 0.0);
        EXPECT_EQ(r->m_dLength, 0.0);
        EXPECT_EQ(r->m_dSpecValue, 0.0);
        EXPECT_EQ(r->m_strFormula, "");
        item.BuildCalItemFormulas("A");
        std::string list, formula;
        double value = -1.0;
        item.GetCalItemResult(list, formula, value);
        if (std::string(unit) != "个") {
            EXPECT_EQ(value, 0.0);
            EXPECT_EQ(formula.find("0.8*10"), std::string::npos) << formula;
        }
    }
    FixedRule failed(0.0, 1.6e7, 0.0, 1.0, "0.8*10"), built(0.0, 4e6, 0.0, 1.0, "0.2*10");
    failed.answer = 0;
    CCalItem item;
    item.SetUnit("m2");
    item.AddCalAlgRule(&built, 1001);
    item.AddCalAlgRule(&failed, 1001);
    item.AddCalAlgRule(&built, 1001);
    EXPECT_EQ(item.CalItemRule(&entity, 0), 1);
    Result* r = ResultOf(item, 1001);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->m_dArea, 4e6);  // 2e6 twice
    EXPECT_EQ(r->m_strFormula, "0.2*10");
}

TEST_F(CalItemTest, CalculatingStateRunsOnlyDeductions)
{
    FixedRule base(1, 1, 1), add(1, 1, 1), cut(1, 1, 1);
    CCalItem item;
    item.SetUnit("m3");
    item.AddCalAlgRule(&base, 1001);
    item.AddCalAlgRule(&add, 2001);
    item.AddCalAlgRule(&cut, 3035);
    entity.SetCalIngMode();
    EXPECT_EQ(item.CalItemRule(&entity, 0), 1);
    ASSERT_EQ(item.GetCalItemResultArr()->size(), 1u);
    EXPECT_NE(ResultOf(item, 3035), nullptr);
    EXPECT_EQ(base.runs + add.runs, 0);
}

TEST_F(CalItemTest, NoCalculationFlagRunsNothingAndReleasesSolids)
{
    FixedRule rule(1, 1, 1);
    CCalItem item;
    item.AddCalAlgRule(&rule, 1001);
    item.AddSolid(new AcDb3dSolid);
    item.SetNeedCal(0);
    EXPECT_EQ(item.CalItemRule(&entity, 1), 1);
    EXPECT_EQ(rule.runs, 0);
    EXPECT_TRUE(item.GetCalItemResultArr()->empty());
    EXPECT_TRUE(item.GetSolid().empty());
}

TEST_F(CalItemTest, UnionSumsFinishedMembersWithTheSameRuleKey)
{
    // Two finished members whose "K" items hold 1001 with area 4.0; one
    // member not finished and one without a "K" item are left out.
    FixedRule memberRule(0, 8.0, 0);
    CCalEntity m[4];
    CCalEntity unionEntity;
    unionEntity.SetComType(302);
    for (int i = 0; i < 4; ++i) {
        m[i].SetComType(302);
        m[i].SetAcdbID(FakeId(100 + i));
        auto* item = new CCalItem;
        item->SetItemRuleID(i == 3 ? "L" : "K");
        item->SetUnit("m2");
        item->AddCalAlgRule(&memberRule, 1001);
        ASSERT_EQ(item->CalItemRule(&m[i], 0), 1);
        m[i].AddCalItem(item);
        if (i != 2)
            m[i].SetFinishCal(0);
        unionEntity.AddChildEntity(&m[i]);
    }
    FixedRule unionRule(0, 0, 0);
    CCalItem item;
    item.SetItemRuleID("K");
    item.SetUnit("m2");
    item.AddCalAlgRule(&unionRule, 1001);
    EXPECT_EQ(item.CalItemRule(&unionEntity, 0), 1);
    EXPECT_EQ(unionRule.runs, 0);  // no DoCal for a union
    EXPECT_DOUBLE_EQ(unionRule.unionArea, 16.0);
    EXPECT_EQ(unionRule.unionMembers, 2);
    ASSERT_NE(ResultOf(item, 1001), nullptr);
    EXPECT_DOUBLE_EQ(ResultOf(item, 1001)->m_dArea, 8.0);
    unionEntity.GetChildEntityArr()->clear();
}

TEST_F(CalItemTest, ThrowingRuleEndsOnlyItsItem)
{
    for (bool propException : {true, false}) {
        SCOPED_TRACE(propException);
        SL_UIFunction::ClearSentErrorMsgs();
        CProjectCal::Instance()->ClearErrorIogInfo();
        FixedRule good(1, 1, 1), bad(1, 1, 1), later(1, 1, 1);
        bad.throwProp = propException;
        bad.throwOther = !propException;
        CCalItem item;
        item.SetUnit("m3");
        item.AddCalAlgRule(&good, 1001);
        item.AddCalAlgRule(&bad, 1002);
        item.AddCalAlgRule(&later, 1003);
        item.AddSolid(new AcDb3dSolid);
        EXPECT_EQ(item.CalItemRule(&entity, 1), 0);
        EXPECT_EQ(good.runs, 1);
        EXPECT_EQ(later.runs, 0);
        EXPECT_TRUE(item.GetCalItemResultArr()->empty());
        ASSERT_EQ(SL_UIFunction::GetSentErrorMsgs().size(), 1u);
        EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs()[0].code, 2001);
        ASSERT_EQ(CProjectCal::Instance()->GetErrorIogInfo().size(), 1u);
        const std::string& line = CProjectCal::Instance()->GetErrorIogInfo()[0];
        EXPECT_EQ(line, SL_UIFunction::GetSentErrorMsgs()[0].text);
        EXPECT_NE(line.find("构件ID:5 "), std::string::npos);
        EXPECT_NE(line.find("AlgRuleID:1002 "), std::string::npos);
        EXPECT_EQ(line.find("坏几何") != std::string::npos, propException);
        // The next item of another entity runs as usual.
        CCalItem next;
        next.AddCalAlgRule(&later, 1003);
        EXPECT_EQ(next.CalItemRule(&entity, 0), 1);
    }
}

TEST_F(CalItemTest, FailureClearsTheMembersMatchingResults)
{
    FixedRule memberRule(0, 8.0, 0);
    CCalEntity member;
    member.SetComType(302);
    member.SetAcdbID(FakeId(300));
    auto* memberItem = new CCalItem;
    memberItem->SetItemRuleID("K");
    memberItem->AddCalAlgRule(&memberRule, 1001);
    memberItem->CalItemRule(&member, 0);
    member.AddCalItem(memberItem);
    member.SetFinishCal(0);
    CCalEntity unionEntity;
    unionEntity.SetComType(302);
    unionEntity.AddChildEntity(&member);

    // The union's rule throws from its union correction.
    struct ThrowOnUnion : FixedRule {
        ThrowOnUnion() : FixedRule(0, 0, 0) {}
        int ReSumUnionResult(CCalEntity*, CCalItem*, int, std::vector<CCalEntity*>&, std::vector<CCalItem*>&) override
        {
            throw CPropException("合并失败", 1);
        }
    } rule;
    CCalItem item;
    item.SetItemRuleID("K");
    item.AddCalAlgRule(&rule, 1001);
    EXPECT_EQ(item.CalItemRule(&unionEntity, 0), 0);
    EXPECT_TRUE(memberItem->GetCalItemResultArr()->empty());
    EXPECT_EQ(CProjectCal::Instance()->GetErrorIogInfo().size(), 1u);
    unionEntity.GetChildEntityArr()->clear();
}

TEST_F(CalItemTest, ValueBuildConvertsOnceAndSigns)
{
    FixedRule base(2e9, 0, 0), cut(5e8, 0, 0);
    CCalItem item;
    item.SetUnit("m3");
    item.AddCalAlgRule(&base, 1001);
    item.AddCalAlgRule(&cut, 3035);
    item.CalItemRule(&entity, 0);
    const auto [values, formula, value] = qctest::BuildItem(item, "A", 1.0);
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_EQ(values, "1001|2,0,0,1;3035|0.5,0,0,1;");
    EXPECT_EQ(formula, "(2-扣楼梯0.5)");
    EXPECT_DOUBLE_EQ(ResultOf(item, 1001)->m_dVolume, 2.0);
    EXPECT_DOUBLE_EQ(ResultOf(item, 3035)->m_dVolume, 0.5);
    // A second build reads the converted results as they stand: 2 - 0.5 m3
    // again, not 1.5e-9.
    const auto again = qctest::BuildItem(item, "A", 1.0);
    EXPECT_DOUBLE_EQ(again.value, 1.5);
    EXPECT_EQ(again.values, values);
    EXPECT_DOUBLE_EQ(ResultOf(item, 1001)->m_dVolume, 2.0);
    double signedVolume = 0;
    EXPECT_EQ(item.BuildCalItemVolumeResult(signedVolume), 1);
    EXPECT_DOUBLE_EQ(signedVolume, 1.5);
    CCalItem empty;
    signedVolume = 9;
    EXPECT_EQ(empty.BuildCalItemVolumeResult(signedVolume), 0);
    EXPECT_EQ(signedVolume, 0.0);
}

TEST_F(CalItemTest, CountUnitGivesOne)
{
    FixedRule rule(2e9, 0, 0, 3.0);
    CCalItem item;
    item.SetUnit("个");
    item.AddCalAlgRule(&rule, 1001);
    item.CalItemRule(&entity, 0);
    const auto [values, formula, value] = qctest::BuildItem(item, "A", 1.0);
    EXPECT_EQ(values, "1");
    EXPECT_EQ(formula, "(1)");
    EXPECT_DOUBLE_EQ(value, 1.0);
    EXPECT_DOUBLE_EQ(ResultOf(item, 1001)->m_dVolume, 2e9);  // untouched
}

struct DivisorCase {
    double divisor;
    const char* formula;
    double value;
};

TEST_F(CalItemTest, TemplateAndDivisor)
{
    const DivisorCase cases[] = {
        {1.0, "2*(3)", 6.0},
        {2.0, "(2*(3))/2", 3.0},
        {0.0, "(2*(3))/0", 0.0},  // refused: no inf, one error line
    };
    // Results are written after the whole floor was calculated: the run
    // position names the last entity calculated (7), the line the item's
    // owner (5).
    auto* last = new CCalEntity;
    last->SetComID(7);
    last->SetComType(302);
    last->SetAcdbID(FakeId(77));
    ASSERT_EQ(CCalEntitesManager::Instance()->AddCalEntity(last, 302), 1);
    CProjectCal::Instance()->GetCalRunInfo().m_nComType = 302;
    CProjectCal::Instance()->GetCalRunInfo().m_ObjId = FakeId(77);
    for (const DivisorCase& c : cases) {
        SCOPED_TRACE(c.divisor);
        CProjectCal::Instance()->ClearErrorIogInfo();
        FixedRule rule(3e9, 0, 0);
        CCalEntity owner;
        owner.SetComID(5);
        owner.SetComType(302);
        auto* added = new CCalItem;
        owner.AddCalItem(added);
        CCalItem& item = *added;
        item.SetCalItemID(30201);
        item.SetItemName("体积");
        item.SetUnit("m3");
        item.AddCalAlgRule(&rule, 1001);
        item.CalItemRule(&entity, 0);
        const auto [values, formula, value] = qctest::BuildItem(item, "2*A", c.divisor);
        EXPECT_EQ(formula, c.formula);
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_DOUBLE_EQ(value, c.value);
        const auto& errors = CProjectCal::Instance()->GetErrorIogInfo();
        if (c.divisor == 0.0) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("构件ID:5 "), std::string::npos);
            EXPECT_NE(errors[0].find("30201"), std::string::npos);
            EXPECT_NE(errors[0].find("体积"), std::string::npos);
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST_F(CalItemTest, SolidsGoToTheDisplayOnce)
{
    CCalItem item;
    auto* a = new AcDb3dSolid;
    auto* b = new AcDb3dSolid;
    item.AddSolid(a);
    item.AddCalSolid(b);
    std::vector<AcDbEntity*> shown;
    EXPECT_EQ(item.GetNeedShowIDArr(&entity, shown), 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], b);  // calculation solids first
    EXPECT_EQ(shown[1], a);
    EXPECT_EQ(a->colorIndex(), 1);
    std::vector<AcDbEntity*> again;
    item.GetNeedShowIDArr(&entity, again);
    EXPECT_TRUE(again.empty());
    for (AcDbEntity* s : shown)
        delete s;
}

// A rule that empties the item's first calculation solid, as a boolean that
// swallows it does, and notes the slots it was given.
class EmptyingRule : public qctest::FixedRule {
public:
    EmptyingRule() : FixedRule(0, 0, 0) {}
    int DoCal(CCalEntity* e, CCalItem* item, int rule) override
    {
        seen = item->GetCalSolid();
        if (!seen.empty() && seen[0]) {
            delete item->GetCalSolidSlots()[0];
            item->GetCalSolidSlots()[0] = nullptr;
        }
        return FixedRule::DoCal(e, item, rule);
    }
    std::vector<AcDbEntity*> seen;
};

TEST_F(CalItemTest, EmptiedSlotsStayUntilTheItemsRulesHaveRun)
{
    EmptyingRule first, second;
    CCalItem item;
    item.SetUnit("m3");
    item.AddCalAlgRule(&first, 1001);
    item.AddCalAlgRule(&second, 3004);
    auto* a = new AcDb3dSolid;
    auto* b = new AcDb3dSolid;
    item.AddCalSolid(a);
    item.AddCalSolid(b);
    EXPECT_EQ(item.CalItemRule(&entity, 0), 1);
    // The second rule still finds b at position 1.
    EXPECT_EQ(second.seen, (std::vector<AcDbEntity*>{nullptr, b}));
    EXPECT_EQ(item.GetCalSolid(), std::vector<AcDbEntity*>{b});
}

TEST_F(CalItemTest, RuleIndexOutOfRangeThrows)
{
    CCalItem item;
    CCalAlgRule* rule = nullptr;
    int id = 0;
    EXPECT_ANY_THROW(item.GetCalAlgRule(rule, id, 0));
}

}  // namespace
