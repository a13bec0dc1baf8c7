// The neighbour chain of foundations: the members' gates, the bodies and
// cushions cut by type and rule, the excavations narrowed by the relation
// list, and the own brick mould of a kind without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FootingViewFixture.h"
#include "SolidMeasure.h"

namespace neighbours_test {
namespace {

using sffootingview::Attrs;
using sffootingview::Bag;
using sftest::Box;

class NeighbourDeductionsTest : public sffootingview::FootingViewTest {
protected:
    static CCalItem* Holding(CCalItem* item, std::vector<AcDbEntity*> solids, std::vector<int> rules = {})
    {
        for (AcDbEntity* s : solids) item->AddCalSolid(s);
        for (int r : rules) item->AddCalAlgRule(nullptr, r);
        return item;
    }
    // A box round everything the tests place.
    static AcDbEntity* Everything() { return Box(-6000, -6000, -3000, 12000, 12000, 3000); }
};

TEST_F(NeighbourDeductionsTest, TheGatesLetOnlyTheirOwnItemsAndKeysThrough)
{
    // Every key described for every type: only the gates refuse.
    Rules("[KouJ]\r\nTYPE44=扣\r\nComType44=503\r\nTYPE50=扣\r\nComType50=503\r\nTYPE123=扣\r\nComType123=503\r\n"
          "TYPE118=扣\r\nComType118=503\r\nTYPE56=扣\r\nComType56=503\r\n");
    CCalEntity* strip = Add(501, {});
    struct Case {
        const char* what;
        int itemId, key;
        int cushion, excavation, tamping, mould;
    } cases[] = {
        {"3050 on a cushion item", 50103, 3050, 0, 0, 0, 0},
        {"3050 on a brick mould", 50107, 3050, 0, 0, 0, 0},
        {"3044 on a cushion", 50103, 3044, 1, 0, 0, 0},
        {"3044 on a brick mould", 50107, 3044, 0, 0, 0, 0},
        {"3123 on a brick mould", 50107, 3123, 1, 0, 0, 0},
        {"3056 on any item", 50101, 3056, 0, 1, 0, 0},
        // Listed beside the tamping keys but not let through.
        {"3118", 50108, 3118, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalItem* item = Item(strip, c.itemId, "m3");
        EXPECT_EQ(m_rule.DoCal_AlgRuleSubtract_SpecSolidDC(strip, item, c.key), c.cushion);
        EXPECT_EQ(m_rule.DoCal_AlgRuleSubtract_SpecWTF(strip, item, c.key), c.excavation);
        EXPECT_EQ(m_rule.DoCal_AlgRuleSubtract_SpecYTDH(strip, item, c.key), c.tamping);
        EXPECT_EQ(m_rule.AlgRuleSubtract_SolidZTM(strip, item, c.key), c.mould);
    }
    // Not described for the type: 0.
    EXPECT_EQ(m_rule.DoCal_AlgRuleSubtract_SpecSolidDC(strip, Item(strip, 50103, "m3"), 3045), 0);
}

TEST_F(NeighbourDeductionsTest, AStripCushionTakesItsOwnTypesBodiesAndTheFootingsBodyAndCushion)
{
    Rules("[KouJ]\r\nTYPE44=扣\r\nComType44=0,503\r\nTYPE123=扣\r\nComType123=0,503\r\n");
    // The footing's 1000 square about (2000, 0), its body given, its
    // cushion the square widened by 100 from -1600 to -1500.
    CCalEntity* footing = CentredFooting(AcGePoint3d(2000, 0, 0), SectionComponent(503, 1000, 1000));
    footing->GetModelView()->AddSolid(Box(1500, -500, -1500, 1000, 1000, 600));
    CCalEntity* other = AddTo(501, new CComPropBase, {}, new CModelViewBase, {Box(-3000, -300, -1500, 1000, 600, 600)});
    CCalEntity* strip = Add(501, {});
    Layer(strip, 50103, "0", "100");
    Relate(strip, {strip, other, footing});
    const double bodies = 1000.0 * 600 * 600 + 1000.0 * 1000 * 600;
    struct Case {
        const char* what;
        int itemId, key, firstRule;
        double removed;
    } cases[] = {
        {"widened cushion", 50103, 3044, 0, bodies + 1200.0 * 1200 * 100},
        {"1102: the cushion without widening", 50103, 3044, 1102, bodies + 1000.0 * 1000 * 100},
        {"a brick mould under 3123: other types' cushions only", 50107, 3123, 0, 1200.0 * 1200 * 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> rules;
        if (c.firstRule) rules.push_back(c.firstRule);
        CCalItem* item = Holding(Item(strip, c.itemId, "m3"), {Everything()}, rules);
        const auto v = Run(strip, item, c.key);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed, 10);
    }
    EXPECT_EQ(footing->GetModelView()->GetShowMode(), 1);
}

TEST_F(NeighbourDeductionsTest, AnExcavationOfRule1041TakesOnlyTheRelatedFootingsPits)
{
    // The strip's trench crosses three footings: 1041 measures each crossing
    // on the footing's outline, 1000 along, 2800 wide, 1300 deep.
    Rules("[KouJ]\r\nTYPE54=扣\r\nComType54=0,503\r\n");
    Ground(-300);
    std::vector<CCalEntity*> footings;
    for (double x : {-3000.0, 0.0, 3000.0})
        footings.push_back(CentredFooting(AcGePoint3d(x, 500, 0), SectionComponent(503, 1000, 1000)));
    const double crossing = 1000.0 * 2800 * 1300;
    struct Case {
        const char* what;
        bool related;
        double removed;
    } cases[] = {{"\"GJRelation\" naming one", true, crossing}, {"no \"GJRelation\": all three", false, 3 * crossing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* strip = TrenchStrip(-5000, 500, 5000, 500);
        if (c.related) {
            AcDbObjectIdArray ids;
            ids.push_back(footings[1]->GetAcdbID());
            strip->GetPropW()->GetProps()->AddValue("GJRelation", CPropVariant(ids));
        }
        Relate(strip, {strip, footings[0], footings[1], footings[2]});
        CCalItem* item = Holding(Item(strip, 50105, "m3"), {Everything()}, {1041});
        const auto v = Run(strip, item, 3054);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed, 100);
    }
}

TEST_F(NeighbourDeductionsTest, NoNeighbourEndsTheChainWithZeroAndAPierHasNoOwnBrickMould)
{
    Rules("[KouJ]\r\nTYPE44=扣\r\nComType44=503\r\nTYPE1=扣\r\nComType1=0\r\n");
    CCalEntity* strip = Add(501, {{"HasNewPolyLine", CPropVariant(1)}});
    CCalItem* item = Holding(Item(strip, 50103, "m3"), {Box(0, 0, 0, 100, 100, 100)});
    const auto none = Run(strip, item, 3044);
    EXPECT_EQ(none.result, 1);
    EXPECT_EQ(none.volume, 0.0);
    EXPECT_EQ(none.area, 0.0);
    CCalEntity* pier = Add(512, {});
    CCalItem* pierItem = Holding(Item(pier, 51201, "m3"), {Box(0, 0, 0, 100, 100, 100)});
    const auto own = Run(pier, pierItem, 3095);
    EXPECT_EQ(own.result, 1);
    EXPECT_EQ(own.volume, 0.0);
}

}  // namespace
}  // namespace neighbours_test
