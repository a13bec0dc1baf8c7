// The same-type deductions of foundations: who gives way between footings,
// rafts and sump wells, the cut of the neighbours' parts out of an item's
// solids, the strips' early return, end joints and mode rule, and the
// raft's deduction of type-508 foundations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FootingViewFixture.h"
#include "QuantCore/ProjectCal.h"
#include "SolidForge/ComPropSTJSJ.h"
#include "SolidForge/ModelViewSTJSJ.h"
#include "SolidMeasure.h"

namespace sametype_test {
namespace {

using sffootingview::Attrs;
using sffootingview::Bag;
using sftest::Box;
using sftest::Volume;

class SameTypeDeductionsTest : public sffootingview::FootingViewTest {
protected:
    // A foundation of the type whose view holds the body solids.
    CCalEntity* WithBody(int type, const Bag& bag, std::vector<AcDbEntity*> bodies)
    {
        return AddTo(type, new CComPropBase, bag, new CModelViewBase, bodies);
    }
    static Bag Bottom(double z, const char* hd = nullptr)
    {
        Bag b{{"d_jdbg", CPropVariant(z)}};
        if (hd) b.push_back({"hd", CPropVariant(std::string(hd))});
        return b;
    }
    // A sump well whose wells end at the depths.
    CCalEntity* Well(const std::vector<double>& depths)
    {
        auto* prop = new CComPropSTJSJ;
        for (double d : depths) {
            auto* w = new CComPropSTJSJ::CSTJSJInfo;
            w->m_dDepth = d;
            prop->GetSTJSJInfos().push_back(w);
        }
        return AddTo(511, prop, {}, new CModelViewSTJSJ);
    }
    static CCalItem* Holding(CCalItem* item, std::vector<AcDbEntity*> solids, std::vector<int> rules = {})
    {
        for (AcDbEntity* s : solids) item->AddCalSolid(s);
        for (int r : rules) item->AddCalAlgRule(nullptr, r);
        return item;
    }
    static double Left(CCalItem* item)
    {
        double v = 0.0;
        for (AcDbEntity* s : item->GetCalSolid()) v += s ? Volume(s) : 0.0;
        return v;
    }
};

TEST_F(SameTypeDeductionsTest, TheDeeperFoundationGivesWayAndOfTwoLevelOnesExactlyOne)
{
    struct Case {
        const char* what;
        int type;
        Bag a, b;
        bool listed;  // both in the list, a first
        int aGives, bGives;
    } cases[] = {
        {"-1500 under -1200", 503, Bottom(-1500), Bottom(-1200), true, 1, 0},
        {"equal, listed: the later one", 503, Bottom(-1500), Bottom(-1500), true, 0, 1},
        // Within the band the list decides both ways: the overlap is cut once.
        {"-1500.00 and -1499.98", 503, Bottom(-1500), Bottom(-1499.98), true, 0, 1},
        // Neither listed: the lower handle (a, made first) keeps.
        {"equal, not listed", 504, Bottom(-1500), Bottom(-1500), false, 0, 1},
        // Equal tops: the thicker raft's underside is lower.
        {"rafts hd 500 and 300", 507, Bottom(0, "500"), Bottom(0, "300"), true, 1, 0},
        {"rafts without hd", 507, Bottom(-100), Bottom(0), true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* a = Add(c.type, c.a);
        CCalEntity* b = Add(c.type, c.b);
        std::vector<CCalEntity*> list;
        if (c.listed) list = {a, b};
        EXPECT_EQ(m_rule.IsDLJ_Subordinate(list, a, b), c.aGives);
        EXPECT_EQ(m_rule.IsDLJ_Subordinate(list, b, a), c.bGives);
    }
}

TEST_F(SameTypeDeductionsTest, TheSumpWellWithTheShallowerDeepestWellGivesWay)
{
    struct Case {
        const char* what;
        std::vector<double> a, b;
        int aGives, bGives;
    } cases[] = {
        {"-2000 against -1500", {-800, -2000}, {-1500}, 0, 1},
        // Wells above 0 count with 0: level with a well-less one.
        {"all above 0 against none", {200, 50}, {}, 0, 1},
        {"equal within 1e-4, not listed", {-1500}, {-1500.00005}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* a = Well(c.a);
        CCalEntity* b = Well(c.b);
        std::vector<CCalEntity*> none;
        EXPECT_EQ(m_rule.IsSTJSJ_Subordinate(none, a, b), c.aGives);
        EXPECT_EQ(m_rule.IsSTJSJ_Subordinate(none, b, a), c.bGives);
    }
}

TEST_F(SameTypeDeductionsTest, FootingsLoseTheirNeighboursBodiesOnlyWhereTheyGiveWay)
{
    // The neighbour's body 1000 x 1000 x 600 overlaps the item's box by
    // 500 x 1000 x 600.
    struct Case {
        const char* what;
        int itemId;
        double own, other;
        double removed;
    } cases[] = {
        {"the deeper footing's body item", 50301, -1500, -1200, 500.0 * 1000 * 600},
        {"the higher footing keeps", 50301, -1200, -1500, 0},
        {"formwork always gives way", 50302, -1200, -1500, 500.0 * 1000 * 600},
        // No brick mould to keep: its body is still cut.
        {"a brick mould that keeps", 50307, -1200, -1500, 500.0 * 1000 * 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = WithBody(503, Bottom(c.own), {});
        CCalEntity* nb = WithBody(504, Bottom(c.other), {Box(500, 0, -1500, 1000, 1000, 600)});
        Relate(e, {e, nb});
        CCalItem* item = Holding(Item(e, c.itemId, "m3"), {Box(0, 0, -1500, 1000, 1000, 600)});
        const auto v = Run(e, item, 3044);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed, 1);
        EXPECT_NEAR(Left(item), 1000.0 * 1000 * 600 - c.removed, 1);
        // A cut neighbour is shown: its view in show mode 1, its body visible.
        EXPECT_EQ(nb->GetModelView()->GetShowMode(), c.removed > 0 ? 1 : 0);
    }
}

TEST_F(SameTypeDeductionsTest, ACutTheSolidServiceRefusesIsNamedAndTheOthersAreStillMade)
{
    // The neighbour's bodies: a prism on a bow-tie outline (its side faces
    // cross) and the box that overlaps the item's by 500 x 1000 x 600.
    AcDbEntity* crossing = sftest::CrossingPrism(-1500);
    ASSERT_NE(crossing, nullptr);
    CCalEntity* e = WithBody(503, Bottom(-1500), {});
    CCalEntity* nb = WithBody(504, Bottom(-1200), {crossing, Box(500, 0, -1500, 1000, 1000, 600)});
    Relate(e, {e, nb});
    CCalItem* item = Holding(Item(e, 50301, "m3"), {Box(0, 0, -1500, 1000, 1000, 600)});
    CProjectCal::Instance()->ClearErrorIogInfo();
    const auto v = Run(e, item, 3044);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 500.0 * 1000 * 600, 1);
    const std::vector<std::string>& lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("布尔运算失败"), std::string::npos) << lines[0];
    CProjectCal::Instance()->ClearErrorIogInfo();
}

TEST_F(SameTypeDeductionsTest, ADeeperFootingLosesTheOverlapOfThePits)
{
    // Two footings placed as a run places them (insertion point and the
    // move in "mat_trans"), 1400 apart. Each pit is the 1000 section (0..1000
    // from the footing's placement) widened by the work face 300 (the 100
    // cushion lies within it), from the cushion's bottom to the ground -300:
    // deep x -300..1300, bottom -1600; high x 1100..2700, bottom -1300. They
    // overlap in x 1100..1300, y -300..1300, z -1300..-300:
    // 200 x 1600 x 1000 = 3.2e8; only the one at -1500 loses it.
    Ground(-300);
    auto footing = [&](double x, double bottom) {
        CCalEntity* f = Add(503, {{"d_jdbg", CPropVariant(bottom)}, {"Pt_InsertPt", CPropVariant(AcGePoint3d(x, 0, 0))},
                                  {"mat_trans", CPropVariant(AcGeMatrix3d::translation(AcGeVector3d(x, 0, 0)))},
                                  CentredSquare()},
                            SectionComponent(503, 1000, 1000));
        Layer(f, 50303, "100", "100");
        Holding(Item(f, 50305, "m3", Attrs({{"土方工作面宽度(mm)", "300"}})), {}, {1040});
        return f;
    };
    CCalEntity* deep = footing(0, -1500);
    CCalEntity* high = footing(1400, -1200);
    Relate(deep, {deep, high});
    Relate(high, {deep, high});
    auto pitOf = [&](CCalEntity* f) {
        CCalItem* item = f->GetCalItems()->back();
        AcDbEntity* own = View(f)->GetDLJ_NormalWTFModelView(f, item, f);
        EXPECT_TRUE(own);
        return Holding(item, {own ? CEntityFactory::Instance()->clone(own) : nullptr});
    };
    CCalItem* deepPit = pitOf(deep);
    CCalItem* highPit = pitOf(high);
    const double before = Left(deepPit);
    const auto d = Run(deep, deepPit, 3055);
    const auto h = Run(high, highPit, 3055);
    EXPECT_NEAR(d.volume, 200.0 * 1600 * 1000, 1e3);
    EXPECT_NEAR(Left(deepPit), before - d.volume, 1);
    EXPECT_EQ(h.volume, 0.0);
    EXPECT_EQ(deep->GetModelView()->GetShowMode(), 0);
    EXPECT_EQ(high->GetModelView()->GetShowMode(), 1);
}

TEST_F(SameTypeDeductionsTest, SmallAndSwallowedItemSolids)
{
    CCalEntity* e = WithBody(503, Bottom(-1500), {});
    CCalEntity* nb = WithBody(503, Bottom(-1000), {Box(0, 0, -1500, 1000, 1000, 600)});
    Relate(e, {e, nb});
    // Area 5e-5: passed over, neither cut nor counted.
    CCalItem* tiny = Holding(Item(e, 50301, "m3"), {Box(10, 10, -1400, 0.002, 0.002, 0.002)});
    const auto t = Run(e, tiny, 3044);
    EXPECT_EQ(t.volume, 0.0);
    EXPECT_EQ(t.area, 0.0);
    EXPECT_GT(Left(tiny), 0.0);
    // Wholly inside the neighbour's body: emptied, its whole volume counted.
    CCalItem* inside = Holding(Item(e, 50301, "m3"), {Box(100, 100, -1400, 200, 200, 200)});
    const auto w = Run(e, inside, 3044);
    EXPECT_NEAR(w.volume, 200.0 * 200 * 200, 1);
    EXPECT_NEAR(w.area, 6 * 200.0 * 200, 1);
    EXPECT_EQ(Left(inside), 0.0);
}

TEST_F(SameTypeDeductionsTest, StripsByFirstRuleEndJointAndMode)
{
    // Strip a along x from 0 to 5000, strip b meeting it end to end or
    // crossing it; b's body overlaps a's formwork box by 1000 x 600 x 600.
    struct Case {
        const char* what;
        int itemId, firstRule, startInter;
        bool crossing;
        int modeA, modeB;
        double removed;
    } cases[] = {
        {"cushion formwork measured along its own path", 50104, 1024, 3, true, 0, 0, 0},
        {"cushion formwork at a free crossing", 50104, 0, 3, true, 0, 0, 1000.0 * 600 * 600},
        {"formwork at a free crossing", 50102, 0, 3, true, 0, 0, 1000.0 * 600 * 600},
        {"end to end where two meet: not even formwork", 50102, 0, 2, false, 0, 0, 0},
        {"end to end where three meet", 50102, 0, 3, false, 0, 0, 1000.0 * 600 * 600},
        {"1038: the mode-0 strip gives way", 50102, 1038, 3, true, 0, 1, 1000.0 * 600 * 600},
        {"1038: the mode-1 strip keeps", 50102, 1038, 3, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag ba = sffoundation::StripBag(0, 0, 5000, 0);
        ba.push_back({"iStartInter", CPropVariant(c.startInter)});
        ba.push_back({"iEndInter", CPropVariant(c.startInter)});
        ba.push_back({"n_TJMode", CPropVariant(c.modeA)});
        ba.push_back({"HasNewPolyLine", CPropVariant(1)});
        Bag bb = c.crossing ? sffoundation::StripBag(4500, -3000, 4500, 3000) : sffoundation::StripBag(5000, 0, 9000, 0);
        bb.push_back({"n_TJMode", CPropVariant(c.modeB)});
        bb.push_back({"HasNewPolyLine", CPropVariant(1)});
        CCalEntity* a = WithBody(501, ba, {});
        CCalEntity* b = WithBody(501, bb, {Box(4000, -300, -1500, 1000, 600, 600)});
        Relate(a, {a, b});
        std::vector<int> rules;
        if (c.firstRule) rules.push_back(c.firstRule);
        CCalItem* item = Holding(Item(a, c.itemId, "m3"), {Box(0, -300, -1500, 5000, 600, 600)}, rules);
        const auto v = Run(a, item, 3001);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.removed, 1);
    }
}

TEST_F(SameTypeDeductionsTest, TheRaftLosesItsType508BodiesOnlyOnItsThreeItemsUnder3050)
{
    CCalEntity* raft = WithBody(507, Bottom(0, "500"), {});
    CCalEntity* parm = WithBody(508, {}, {Box(0, 0, -500, 1000, 1000, 200)});
    Relate(raft, {parm});
    struct Case {
        int itemId, key, result;
        double removed;
    } cases[] = {
        {50700, 3050, 1, 1000.0 * 1000 * 200}, {50701, 3050, 1, 1000.0 * 1000 * 200},
        {50703, 3050, 1, 1000.0 * 1000 * 200}, {50702, 3050, 0, 0}, {50701, 3051, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        CCalItem* item = Holding(Item(raft, c.itemId, "m3"), {Box(-1000, -1000, -500, 4000, 4000, 500)});
        m_rule.InitValue();
        EXPECT_EQ(m_rule.AlgRuleSubtract_MTJ_Type508(raft, item, c.key), c.result);
        EXPECT_NEAR(m_rule.GetVolume(), c.removed, 1);
    }
    // A 508 body is never shown.
    EXPECT_EQ(parm->GetModelView()->GetShowMode(), 0);
}

}  // namespace
}  // namespace sametype_test
