// Column pier and pile rules: the pier's sub-kind and shape-number gates and
// the faces of its drawing elements; the pile body with its extra length,
// the own-section body, the follower's length and an item piles do not
// measure. Floor 1 at 0, natural ground 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FootingViewFixture.h"
#include "PartOps/CPropException.h"
#include "Ui/CommandLine.h"

namespace pierpilerules_test {
namespace {

using sffootingview::Attrs;
using sffootingview::Bag;
using sffootingview::BoxBody;

class PierPileRulesTest : public sffootingview::FootingViewTest {
protected:
    // A pier of the sub-kind whose shape (shape number `vectorId`) is one
    // 1000 x 1000 box of the height.
    CCalEntity* Pier(const char* kind, int vectorId, const char* height)
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(512, "Z" + std::to_string(++m_count), 1, comId), 1);
        CQNVectorEntityInfo shape;
        shape.AddSimEnt(BoxBody("1000", "1000", height));
        sftest::StoreShape(comId, vectorId, "Z", shape);
        Bag bag{{"d_jdbg", CPropVariant(-1500.0)}};
        if (kind) bag.emplace_back("componenttype", CPropVariant(std::string(kind)));
        return Add(512, bag, comId);
    }
    // A pile whose shape is the 400 x 400 prism 12000 down from its top (its
    // height attribute 12000), the top at -1500, measured by the catalogue
    // body (shape number below 100000) or as an own section.
    CCalEntity* Pile(bool ownSection, const Bag& more = {})
    {
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(506, "P" + std::to_string(++m_count), 1, comId), 1);
        using Pt = CQNVectorEntityInfo_Pt;
        using Bian = CQNVectorEntityInfo_Bian;
        auto section = std::make_unique<CQNVectorEntityInfo_ZHU>(
            CQNVectorBianArray{Bian(Bian::Line, Pt("0", "0", "0")), Bian(Bian::Line, Pt("400", "0", "0")),
                               Bian(Bian::Line, Pt("400", "400", "0")), Bian(Bian::Line, Pt("0", "400", "0"))});
        // A catalogue pile hangs from its top.
        section->SetGD("-12000");
        CQNVectorEntityInfo shape;
        shape.AddSimEnt(std::move(section));
        const long long number = ownSection ? 100100 + m_count : 50600 + m_count;
        sftest::StoreShape(comId, number, "P", shape);
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'Height', 'Height', "
            "'12000', 2)",
            {std::to_string(comId)});
        CSLComponentManager::Instance()->ResetCache();
        Bag bag{{"d_jdbg", CPropVariant(-13500.0)},
                {"d_dDingbg", CPropVariant(-1500.0)},
                {"H", CPropVariant(std::string("12000"))},
                {"VectorID", CPropVariant(std::to_string(number))}};
        bag.insert(bag.end(), more.begin(), more.end());
        return Add(506, bag, comId);
    }
};

TEST_F(PierPileRulesTest, PierSubKindAndShapeNumberGates)
{
    struct Case {
        const char* what;
        const char* kind;
        int vectorId, rule, result;
        bool solid;
    } cases[] = {
        {"51201 has no brick mould", "51201", 51201, 1029, 1, false},
        {"51202 has no all-faces", "51202", 51202, 1114, 1, false},
        {"no sub-kind counts as 51202", nullptr, 51203, 1114, 1, false},
        {"shape 51205 has no top face", "51201", 51205, 1114, 0, false},
        {"an addition", "51201", 51206, 2020, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* pier = Pier(c.kind, c.vectorId, "500");
        CCalItem* item = Item(pier, 51201, "m3");
        const auto v = Run(pier, item, c.rule);
        EXPECT_EQ(v.result, c.result);
        sfrules::ExpectNoValues(v, c.what);
        EXPECT_EQ(item->GetCalSolid().empty(), !c.solid);
    }
}

TEST_F(PierPileRulesTest, PierFacesOfItsElements)
{
    // A raised box: its four sides 500 high, both faces counted.
    CCalEntity* raised = Pier("51201", 51201, "500");
    EXPECT_NEAR(Run(raised, Item(raised, 51202, "m2"), 1017).area, 2 * 4000 * 500.0, 1.0);
    // 1114: the same sides and the 1000 x 1000 top face.
    const auto raisedAll = Run(raised, Item(raised, 51202, "m2"), 1114);
    EXPECT_EQ(raisedAll.result, 1);
    EXPECT_NEAR(raisedAll.area, 2 * 4000 * 500.0 + 2e6, 1.0);
    // All heights 0: no side face (1017 gives 0); 1114 still measures the
    // top face of element 0.
    CCalEntity* flat = Pier("51201", 51209, "0");
    const auto sides = Run(flat, Item(flat, 51202, "m2"), 1017);
    EXPECT_EQ(sides.result, 0);
    EXPECT_EQ(sides.area, 0.0);
    const auto all = Run(flat, Item(flat, 51202, "m2"), 1114);
    EXPECT_EQ(all.result, 1);
    EXPECT_NEAR(all.area, 2e6, 1.0);
}

TEST_F(PierPileRulesTest, PierFacesThatCannotBeUnitedFailTheRule)
{
    // A raised element whose outline folds back on itself 1e10 long: its
    // side faces are more than the solid service can unite. The rule fails
    // rather than measure the faces it happened to keep.
    int comId = 0;
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(512, "ZF", 1, comId), 1);
    using Pt = CQNVectorEntityInfo_Pt;
    using Bian = CQNVectorEntityInfo_Bian;
    const auto folded = [](const char* z) {
        return CQNVectorBianArray{Bian(Bian::Line, Pt("0", "0", z)), Bian(Bian::Line, Pt("1e10", "0", z)),
                                  Bian(Bian::Line, Pt("1", "0", z)), Bian(Bian::Line, Pt("0.5", "1e10", z))};
    };
    auto element = std::make_unique<CQNVectorEntityInfo_TAI>(folded("0"), folded("500"));
    element->SetGD("500");
    CQNVectorEntityInfo shape;
    shape.AddSimEnt(std::move(element));
    sftest::StoreShape(comId, 51201, "ZF", shape);
    CSLComponentManager::Instance()->ResetCache();
    CCalEntity* pier = Add(512, {{"d_jdbg", CPropVariant(-1500.0)}, {"componenttype", CPropVariant(std::string("51201"))}},
                           comId);
    for (int rule : {1017, 1114}) {
        SCOPED_TRACE(rule);
        CCalItem* item = Item(pier, 51202, "m2");
        m_rule.InitValue();
        EXPECT_THROW(m_rule.DoCal(pier, item, rule), CPropException);
        EXPECT_TRUE(item->GetCalSolid().empty());
        EXPECT_EQ(m_rule.GetArea(), 0.0);
    }
}

TEST_F(PierPileRulesTest, PileBodyWithItsExtraLength)
{
    struct Case {
        const char* what;
        bool own;
        const char* extra;
        double length;
    } cases[] = {
        {"lengthened on top", false, "500", 12500},
        {"its top cut off", false, "-500", 11500},
        {"no extra length", false, "0", 12000},
        {"an own section takes no piece", true, "500", 12000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* pile = Pile(c.own);
        CCalItem* item = Item(pile, 50601, "m3", Attrs({{"另加长度(mm)", c.extra}}));
        m_rule.InitValue();
        EXPECT_EQ(m_rule.DoCal(pile, item, 1051), 1);
        EXPECT_NEAR(m_rule.GetLength(), c.length, 1e-6);
        EXPECT_EQ(m_rule.GetSpecResult(), 1.0);
        EXPECT_NEAR(m_rule.GetVolume(), 400.0 * 400 * c.length, 1.0);
        EXPECT_EQ(item->GetCalSolid().size(), 1u);
    }
}

TEST_F(PierPileRulesTest, AnExtraLengthThatCannotBeBuiltFailsTheRule)
{
    // A catalogue pile drawn as a box has a body but no section to lengthen
    // it by: the run is told, and no length is given that the body lacks.
    int comId = 0;
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(506, "PB", 1, comId), 1);
    CQNVectorEntityInfo shape;
    shape.AddSimEnt(BoxBody("400", "400", "-12000"));
    sftest::StoreShape(comId, 50699, "PB", shape);
    CSLComponentManager::Instance()->ResetCache();
    CCalEntity* pile = Add(506, {{"d_jdbg", CPropVariant(-13500.0)}, {"d_dDingbg", CPropVariant(-1500.0)},
                                 {"VectorID", CPropVariant(std::string("50699"))}}, comId);
    CCalItem* item = Item(pile, 50601, "m3", Attrs({{"另加长度(mm)", "500"}}));
    SL_UIFunction::ClearSentErrorMsgs();
    const auto v = Run(pile, item, 1051);
    EXPECT_EQ(v.result, 0);
    sfrules::ExpectNoValues(v, "extra length");
    EXPECT_TRUE(item->GetCalSolid().empty());
    EXPECT_EQ(SentTexts(1000), std::vector<std::string>{"截面分析出错!"});
}

TEST_F(PierPileRulesTest, AnExtraLengthTheSolidServiceRefusesFailsTheRule)
{
    // A catalogue pile drawn as a 400 x 400 box whose section folds back on
    // itself 1e10 long: the body is the box, and the piece of the extra
    // length on that section is more than the solid service can unite with
    // it or cut from it. The rule fails as when the piece cannot be built:
    // no length that the body lacks (the box alone, 12000 long, with a
    // length of 12500 or 11500).
    for (const char* extra : {"500", "-500"}) {
        SCOPED_TRACE(extra);
        int comId = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(506, "PX" + std::string(extra), 1, comId), 1);
        using Pt = CQNVectorEntityInfo_Pt;
        using Bian = CQNVectorEntityInfo_Bian;
        auto section = std::make_unique<CQNVectorEntityInfo_ZHU>(
            CQNVectorBianArray{Bian(Bian::Line, Pt("0", "0", "0")), Bian(Bian::Line, Pt("1e10", "0", "0")),
                               Bian(Bian::Line, Pt("1", "0", "0")), Bian(Bian::Line, Pt("0.5", "1e10", "0"))});
        section->SetGD("-12000");
        CQNVectorEntityInfo shape;
        shape.AddSimEnt(BoxBody("400", "400", "-12000"));
        shape.AddSimEnt(std::move(section));
        sftest::StoreShape(comId, 50690, "PX", shape);
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'Height', 'Height', "
            "'12000', 2)",
            {std::to_string(comId)});
        CSLComponentManager::Instance()->ResetCache();
        CCalEntity* pile = Add(506, {{"d_jdbg", CPropVariant(-13500.0)}, {"d_dDingbg", CPropVariant(-1500.0)},
                                     {"VectorID", CPropVariant(std::string("50690"))}}, comId);
        CCalItem* item = Item(pile, 50601, "m3", Attrs({{"另加长度(mm)", extra}}));
        const auto v = Run(pile, item, 1051);
        EXPECT_EQ(v.result, 0);
        sfrules::ExpectNoValues(v, extra);
        EXPECT_TRUE(item->GetCalSolid().empty());
    }
}

TEST_F(PierPileRulesTest, ACutThatTakesTheWholePileFailsTheRule)
{
    // 13000 off a 12000 pile: the body is lost, which the run is told of;
    // nothing is handed to the item.
    CCalEntity* pile = Pile(false);
    CCalItem* item = Item(pile, 50601, "m3", Attrs({{"另加长度(mm)", "-13000"}}));
    m_rule.InitValue();
    EXPECT_THROW(m_rule.DoCal(pile, item, 1051), CPropException);
    EXPECT_TRUE(item->GetCalSolid().empty());
}

TEST_F(PierPileRulesTest, FollowerFromThePileTopToTheGround)
{
    // The floor at -3000, the ground at 0: the natural ground lies 3000
    // above the floor, the pile top -1500 below it: 0 - (-1500 - 3000).
    Sql("UPDATE Floor SET ldmbg = -3000 WHERE id = 1");
    const Bag follow = Attrs({{"送桩长度(mm)", "桩顶至自然地坪"}, {"另加长度(mm)", "100"}});
    CCalEntity* pile = Pile(false);
    EXPECT_NEAR(m_rule.GetPileFollowerLength(pile, Item(pile, 50602, "m", follow)), 4600, 1e-6);
    EXPECT_NEAR(Run(pile, Item(pile, 50602, "m", follow), 1051).length, 4600, 1e-6);
    // A typed length.
    EXPECT_NEAR(m_rule.GetPileFollowerLength(pile, Item(pile, 50602, "m", Attrs({{"送桩长度(mm)", "800"}}))), 800,
                1e-6);
    // The top above the natural ground: no follower.
    CCalEntity* high = Pile(false, {{"d_dDingbg", CPropVariant(3500.0)}});
    const auto v = Run(high, Item(high, 50602, "m", follow), 1051);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.length, 0.0);
}

TEST_F(PierPileRulesTest, AnItemPilesDoNotMeasureSaysSoAndWritesNoRow)
{
    // 50604 is no pile item: the box says so, and the item is not
    // calculated, so that no row of 0 is taken for its quantity.
    CCalEntity* pile = Pile(false);
    const std::size_t before = qnui::CommandLine::Instance().Text().size();
    const auto v = Run(pile, Item(pile, 50604, "m3"), 1051);
    EXPECT_EQ(v.result, 0);
    EXPECT_EQ(m_rule.LacksCalculation(), 1);
    sfrules::ExpectNoValues(v, "50604");
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("没有处理计算方法!", before), std::string::npos);
    // Through the item's run: no result, the item marked.
    CCalItem* item = Item(pile, 50604, "m3");
    item->AddCalAlgRule(&m_rule, 1051);
    EXPECT_EQ(item->CalItemRule(pile, 0), 1);
    EXPECT_TRUE(item->GetCalItemResultArr()->empty());
    EXPECT_EQ(item->LacksCalculation(), 1);
}

}  // namespace
}  // namespace pierpilerules_test
