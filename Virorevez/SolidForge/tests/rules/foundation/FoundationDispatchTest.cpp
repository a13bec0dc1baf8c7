// The foundation rule dispatch: the entry of each kind, the deduction order
// and the own-type fallback, and the rule-list flags of excavation items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FoundationFixture.h"

namespace foundationdispatch_test {
namespace {

using sffoundation::FoundationTest;

// The values and the no-calculation mark of one run.
struct Outcome {
    sfrules::RuleValues values;
    bool unmeasured;
};

class FoundationDispatchTest : public FoundationTest {
protected:
    Outcome RunMarked(CCalEntity* e, CCalItem* item, int ruleId)
    {
        const sfrules::RuleValues v = Run(e, item, ruleId);
        return {v, m_rule.LacksCalculation() == 1};
    }
    // An item with the rule ids, in order.
    static CCalItem* ItemWithRules(CCalEntity* e, int itemId, const std::vector<int>& rules)
    {
        CCalItem* item = Item(e, itemId, "m3");
        for (int id : rules) item->AddCalAlgRule(nullptr, id);
        return item;
    }
};

TEST_F(FoundationDispatchTest, EachTypeReachesTheEntryOfItsKind)
{
    Rules("[KouJ]\r\nTYPE1=扣同类\r\nComType1=0\r\nTYPE30=扣\r\nComType30=0\r\n");
    struct Case {
        const char* what;
        int type, itemId, rule;
        int result;
        bool unmeasured;
    } cases[] = {
        {"not a foundation", 513, 51301, 1051, 0, false},
        {"a strip addition without a member", 501, 50101, 2022, 1, false},
        {"a strip end addition with no free end", 501, 50101, 2020, 1, false},
        // A footing's body of a component without a shape: nothing built.
        {"a footing's body", 503, 50301, 1051, 0, false},
        {"504 as a footing", 504, 50401, 1051, 0, false},
        {"509 as a footing", 509, 50901, 1051, 0, false},
        {"a footing key no routine takes", 503, 50301, 1002, 1, false},
        {"footing 3001: the fallback, zero", 503, 50301, 3001, 1, false},
        {"509 3001: the fallback, zero", 509, 50901, 3001, 1, false},
        {"footing same-type deduction, no neighbour", 503, 50301, 3044, 1, false},
        {"strip 3001: the same-type deduction, no neighbour", 501, 50101, 3001, 1, false},
        {"strip 3030: the fallback", 501, 50101, 3030, 1, false},
        {"an excavation rule the strip does not list", 501, 50105, 1045, 0, false},
        {"a pile's body without a shape", 506, 50601, 1051, 0, false},
        {"a raft base key outside its table", 507, 50701, 1017, 1, false},
        {"a pier addition", 512, 51201, 2020, 1, false},
        {"a pit without its formwork", 510, 51001, 1017, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store keeps no list of a type that is not a component's.
        std::unique_ptr<CCalEntity> outside;
        if (c.type == 513) outside = Entity(513, {});
        CCalEntity* e = outside ? outside.get() : Add(c.type, {{"HasNewPolyLine", CPropVariant(1)}});
        const Outcome o = RunMarked(e, Item(e, c.itemId, "m3"), c.rule);
        EXPECT_EQ(o.values.result, c.result);
        EXPECT_EQ(o.unmeasured, c.unmeasured);
        sfrules::ExpectNoValues(o.values, c.what);
        EXPECT_EQ(m_rule.GetSpecResult(), 1.0);
    }
}

TEST_F(FoundationDispatchTest, ABrickStripTakesThePathStepOfStrips)
{
    const int comId = StripComponent(600, 400);
    CCalEntity* strip = Add(502, sffoundation::StripBag(0, 0, 10000, 0), comId);
    const Outcome o = RunMarked(strip, Item(strip, 50201, "m3"), 1024);
    EXPECT_EQ(Int(strip, "HasNewPolyLine"), 1);
    EXPECT_EQ(o.values.result, 1);
    // 0.6 x 0.4 over 10 m.
    EXPECT_NEAR(o.values.volume, 2.4e9, 1.0);
}

TEST_F(FoundationDispatchTest, AChainKeyWithADescriptionEndsAtItsMember)
{
    // 3044 is the cushion member's on a cushion item: with a description and
    // no neighbour it is handled with a zero result, the fallback not run;
    // on the body item the chain passes and the fallback cuts.
    Rules("[KouJ]\r\nTYPE44=扣垫层\r\nComType44=0,503\r\n");
    CCalEntity* strip = Add(501, {{"HasNewPolyLine", CPropVariant(1)}});
    const Outcome cushion = RunMarked(strip, Item(strip, 50103, "m3"), 3044);
    EXPECT_FALSE(cushion.unmeasured);
    EXPECT_EQ(cushion.values.result, 1);
    const Outcome body = RunMarked(strip, Item(strip, 50101, "m3"), 3044);
    EXPECT_FALSE(body.unmeasured);
    EXPECT_EQ(body.values.result, 1);
    // Without a description no member takes it and the fallback gives 0.
    Rules("[KouJ]\r\nTYPE1=扣同类\r\nComType1=0\r\n");
    const Outcome none = RunMarked(strip, Item(strip, 50103, "m3"), 3044);
    EXPECT_FALSE(none.unmeasured);
    EXPECT_EQ(none.values.result, 0);
}

TEST_F(FoundationDispatchTest, TheRaftsFallbackAddsTheOthersAssign)
{
    Rules("[KouJ]\r\nTYPE30=扣\r\nComType30=0\r\n");
    CCalEntity* raft = Add(507, {});
    CCalEntity* footing = Add(503, {});
    for (CCalEntity* e : {raft, footing}) {
        m_rule.InitValue();
        m_rule.SetVolume(5.0);
        m_rule.SetArea(7.0);
        EXPECT_EQ(m_rule.DeductOwnType(e, Item(e, e->GetComType() * 100 + 1, "m3"), 3030), 1);
        const bool adds = e == raft;
        EXPECT_EQ(m_rule.GetVolume(), adds ? 5.0 : 0.0);
        EXPECT_EQ(m_rule.GetArea(), adds ? 7.0 : 0.0);
    }
    // A pair the table does not describe: 0, the values untouched.
    m_rule.InitValue();
    m_rule.SetVolume(5.0);
    EXPECT_EQ(m_rule.DeductOwnType(footing, Item(footing, 50301, "m3"), 3031), 0);
    EXPECT_EQ(m_rule.GetVolume(), 5.0);
}

TEST_F(FoundationDispatchTest, RuleListFlagsOfAnExcavationItem)
{
    CCalEntity* e = Add(503, {});
    struct Case {
        std::vector<int> rules;
        int first, second, digs;
    } cases[] = {
        {{1040, 1026}, 0, 1, 0},
        {{1026, 1040}, 1, 0, 0},
        {{1027}, 1, 0, 1},
        {{1040, 1027, 1026}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        CCalItem* item = ItemWithRules(e, 50305, c.rules);
        int first = -1, second = -1;
        EXPECT_EQ(m_rule.GetRule1027Flags(e, item, first, second), 1);
        EXPECT_EQ(first, c.first) << c.rules[0];
        EXPECT_EQ(second, c.second) << c.rules[0];
        EXPECT_EQ(m_rule.CheckRule1026(e, item), c.digs) << c.rules[0];
    }
}

}  // namespace
}  // namespace foundationdispatch_test
