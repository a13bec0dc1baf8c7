// Aprons swept along their path, and handrails with their rail and
// balusters, measured and handed to the item.
#include <gtest/gtest.h>

#include <cmath>

#include "SporadicFixture.h"

namespace sfsporadicapron_test {

using namespace sfsporadictest;

class ApronTest : public SporadicTest {
protected:
    // An apron 800 wide along 10,000 of x, its top at 0: H 150, h1 60, b 100,
    // b1 50, h2 80, pd 2.
    CCalEntity* Apron(int vectorId, Bag extra = {{"IsMIRROR", 0}})
    {
        const int comId = ShapeComponent(
            804, {{"B", "800"}, {"H", "150"}, {"h1", "60"}, {"b", "100"}, {"b1", "50"}, {"h2", "80"}, {"pd", "2"}},
            vectorId, "SS1");
        Bag bag{{"POLY", m_path.get()}, {"VECTOR", AcGeVector3d(1, 0, 0)}, {"PTBASE", AcGePoint3d(0, 0, 0)}};
        bag.insert(bag.end(), extra.begin(), extra.end());
        return Com(804, comId, bag);
    }
    std::unique_ptr<AcDbPolyline> m_path = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
};

TEST_F(ApronTest, BodiesUnderlaysAndFacesByItem)
{
    const struct Case {
        const char* what;
        int vectorId, itemId;
        const char* unit;
        int result;
        double volume, area;
        const char* formula;
    } cases[] = {
        // The top 800 x 10,000, a sheet measured on both sides.
        {"top face", 80402, 80401, "m2", 1, 0, 2 * 800.0 * 10000, "0.8*10"},
        // 800 x 60 + 100 x 90 = 57,000 mm2 along 10 m.
        {"body of 80402", 80402, 80400, "m3", 1, 57000.0 * 10000, -1, "0.057*10"},
        // The haunch runs from (650, -60) to (700, -150): 800 x 60 + 100 x 90
        // + 50 x 90 / 2 = 59,250 mm2.
        {"body of another shape", 80403, 80401, "m3", 1, 59250.0 * 10000, -1, "0.0593*10"},
        // The layer under the body: 700 x 90 less nothing, i.e. (700 x 150 - 700 x 60).
        {"underlay of another shape", 80403, 80404, "m3", 1, 700.0 * 90 * 10000, -1, "0.063*10"},
        // The outer edge 150 high.
        {"outer edge", 80402, 80402, "m2", 1, 0, 2 * 150.0 * 10000, "10*0.15"},
        {"nothing for 80409", 80402, 80409, "m2", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Apron(c.vectorId);
        CCalItem* item = Item(e, c.itemId, c.unit);
        const auto v = Run(e, item, 1001);
        EXPECT_EQ(v.result, c.result);
        EXPECT_NEAR(v.volume, c.volume, c.volume * 1e-6 + 1e-3);
        if (c.area >= 0) {
            EXPECT_NEAR(v.area, c.area, c.area * 1e-6 + 1e-3);
        }
        EXPECT_EQ(v.formula, c.formula);
        EXPECT_EQ(item->GetCalSolid().size(), c.result ? 1u : 0u);
        if (c.result) {
            EXPECT_EQ(item->GetCalSolid()[0]->colorIndex(), 1);
        }
    }
}

TEST_F(ApronTest, WithoutTheFlagThePathIsMirroredAndTheBodyBack)
{
    // Mirrored about x = 0 the path runs to -10,000; the body comes back
    // over 0..10,000, on the side right of the direction (y -800..0).
    for (const Bag& flag : {Bag{}, Bag{{"IsMIRROR", 0}}}) {
        CCalEntity* e = Apron(80402, flag);
        CCalItem* item = Item(e, 80400, "m3");
        ASSERT_EQ(Run(e, item, 1001).result, 1);
        const sftest::Body b = Solids(item).at(0);
        EXPECT_NEAR(b.ext.minPoint().x, 0, 0.5);
        EXPECT_NEAR(b.ext.maxPoint().x, 10000, 0.5);
        EXPECT_NEAR(b.ext.minPoint().y, -800, 0.5);
        EXPECT_NEAR(b.ext.maxPoint().y, 0, 0.5);
    }
    // Without a path nothing is built.
    CCalEntity* e = Com(804, 0, {});
    EXPECT_EQ(Run(e, Item(e, 80400, "m3"), 1001).result, 0);
}

TEST_F(ApronTest, ASweepThatFailsLeavesTheItemNoArea)
{
    // Without VECTOR the section has no frame and the top face is not
    // swept: the rule answers 0 after writing the top's 2 x B x L and its
    // formula, and the item keeps neither.
    CCalEntity* e = Apron(80402, {{"IsMIRROR", 0}, {"VECTOR", AcGeVector3d(0, 0, 0)}});
    CCalItem* item = Item(e, 80401, "m2");
    item->AddCalAlgRule(&m_rule, 1001);
    ASSERT_EQ(item->CalItemRule(e, 0), 1);
    EXPECT_TRUE(item->GetCalSolid().empty());
    CCalItem::CCalItemResult* r = nullptr;
    ASSERT_EQ(item->GetCalItemResult(1001, r), 1);
    EXPECT_EQ(r->m_dArea, 0.0);
    EXPECT_EQ(r->m_strFormula, "");
    item->BuildCalItemFormulas("A");
    std::string list, formula;
    double value = -1.0;
    item->GetCalItemResult(list, formula, value);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(formula.find("0.8*10"), std::string::npos) << formula;
}

class HandrailTest : public SporadicTest {
protected:
    CCalEntity* Rail(const AcDbPolyline* path, Bag extra)
    {
        Bag bag{{"POLY", path}, {"VECT", AcGeVector3d(1, 0, 0)}, {"lggd", "1000"}, {"fswt", "100"}, {"dibg", "0"}};
        bag.insert(bag.end(), extra.begin(), extra.end());
        return Com(803, 0, bag);
    }
    static constexpr double kRail = M_PI * 50 * 50;
    static constexpr double kPost = M_PI * 20 * 20 * 1000;
};

TEST_F(HandrailTest, RailMeasuredBalustersCountedAtMostTwentyIntervals)
{
    const auto straight = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    const auto square = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, true);
    const auto shortOne = sftest::Polyline({{0, 0, 0}, {150, 0, 0}}, false);
    const auto bent = sftest::Polyline({{0, 0, 0}, {3000, 0, 0}, {3000, 4000, 0}}, false);
    const struct Case {
        const char* what;
        const AcDbPolyline* path;
        Bag extra;
        int rule;
        double railLength;  // along the rail's centre
        int posts;
        double length;
    } cases[] = {
        // (10,000 - 200) / 1,000 = 9 intervals: ten balusters.
        {"straight", straight.get(), {{"jj", "1000"}}, 1001, 10000, 10, 10000},
        // 98 intervals would fit: at most 20, so 21 balusters.
        {"close spacing", straight.get(), {{"jj", "100"}}, 1001, 10000, 21, 10000},
        // 4,000 / 1,000 + 1 = 5 intervals, the last baluster at the start.
        {"closed", square.get(), {{"jj", "1000"}}, 1001, 4000, 5, 4000},
        // No interval fits: the two balusters at 100 and 50.
        {"short", shortOne.get(), {{"jj", "1000"}}, 1001, 150, 2, 150},
        // The chain 0 -> 300 -> 600: (7,000 - 200) / 1,000 = 6 intervals,
        // seven balusters standing on the chain. 5,000 + hypot(4,000, 300) = 9,011.24 is
        // shorter than 3,000 and 4,000 sloped: hypot(3,000, 300) + hypot(4,000, 300).
        {"sloped chain", bent.get(), {{"jj", "1000"}, {"DiBGARR", AcGeDoubleArray{0, 300, 600}}}, 1001,
         std::hypot(3000.0, 300.0) + std::hypot(4000.0, 300.0), 7, std::hypot(3000.0, 300.0) + std::hypot(4000.0, 300.0)},
        {"sloped chain under 1103", bent.get(), {{"jj", "1000"}, {"DiBGARR", AcGeDoubleArray{0, 300, 600}}}, 1103,
         std::hypot(3000.0, 300.0) + std::hypot(4000.0, 300.0), 7, 7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Rail(c.path, c.extra);
        CCalItem* item = Item(e, 80301, "m");
        const auto v = Run(e, item, c.rule);
        ASSERT_EQ(v.result, 1);
        EXPECT_NEAR(v.length, c.length, 1e-6);
        // The rail's volume grows by the corner mitres only.
        EXPECT_NEAR(v.volume, kRail * c.railLength, kRail * c.railLength * 0.02);
        ASSERT_EQ(item->GetCalSolid().size(), 2u);
        if (c.posts) {
            EXPECT_NEAR(sftest::Volume(item->GetCalSolid()[1]), c.posts * kPost, kPost * 0.01);
        }
    }
}

TEST_F(HandrailTest, NoSpacingNoRailAndADeductionBeforeAnyResult)
{
    const auto straight = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    CCalEntity* none = Rail(straight.get(), {{"jj", "0"}});
    CCalItem* item = Item(none, 80301, "m");
    const auto v = Run(none, item, 1001);
    EXPECT_EQ(v.result, 0);
    sfrules::ExpectNoValues(v, "no spacing");
    EXPECT_TRUE(item->GetCalSolid().empty());

    CCalEntity* e = Rail(straight.get(), {{"jj", "1000"}});
    CCalItem* rail = Item(e, 80301, "m");
    ASSERT_EQ(Run(e, rail, 1001).result, 1);
    sfrules::RuleDescScope rules("[KouJ]\r\nTYPE1=扣墙\r\nComType1=302\r\n");
    const auto d = Run(e, rail, 3001);
    EXPECT_EQ(d.result, 1);
    EXPECT_EQ(d.length, 0.0);
    // A first stored result that measured no rail: length 0, not a NaN.
    auto* empty = new CCalItem::CCalItemResult();
    empty->m_nRuleID = 1001;
    empty->m_dLength = 10000;
    rail->GetCalItemResultArr()->push_back(empty);
    const auto z = Run(e, rail, 3001);
    EXPECT_EQ(z.result, 1);
    EXPECT_EQ(z.length, 0.0);
    // Additions write nothing.
    EXPECT_EQ(Run(e, rail, 2001).result, 1);
}

TEST_F(HandrailTest, AWallAcrossTheRailTakesItsShareOfTheLength)
{
    // The rail, radius 50 at 1,000 over a 10,000 path, meets a wall 250
    // thick right across it (4,400 to 4,650). It loses pi x 50^2 x 250 of
    // its pi x 50^2 x 10,000: 250 / 10,000 of the base length 10,000, 250.
    // Of the balusters at 100 + k x 1,088.9 the one at 4,455.6 (radius 20)
    // stands wholly in the wall: cut away too, nine are left.
    const auto straight = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    CCalEntity* e = Rail(straight.get(), {{"jj", "1000"}});
    CCalEntity* wall = Com(302, 0, {}, new BoxView({sftest::Box(4400, -500, -100, 250, 1000, 3000)}));
    e->GetRelEntityMap()->emplace(wall->GetAcdbID(), wall);
    CCalItem* rail = Item(e, 80301, "m");
    const auto base = Run(e, rail, 1001);
    ASSERT_EQ(base.result, 1);
    EXPECT_NEAR(base.volume, kRail * 10000, kRail * 10000 * 1e-6);
    auto* stored = new CCalItem::CCalItemResult();
    stored->m_nRuleID = 1001;
    stored->m_dVolume = base.volume;
    stored->m_dLength = base.length;
    rail->GetCalItemResultArr()->push_back(stored);

    sfrules::RuleDescScope rules("[KouJ]\r\nTYPE1=扣墙\r\nComType1=302\r\n");
    const auto d = Run(e, rail, 3001);
    EXPECT_EQ(d.result, 1);
    EXPECT_NEAR(d.length, 250, 0.01);
    EXPECT_EQ(d.volume, 0.0);
    EXPECT_EQ(d.area, 0.0);
    ASSERT_EQ(Solids(rail).size(), 2u);
    EXPECT_NEAR(Solids(rail)[0].volume, kRail * 9750, kRail * 9750 * 1e-6);
    EXPECT_NEAR(Solids(rail)[1].volume, 9 * kPost, 9 * kPost * 1e-6);
    // A deduction rule the table does not describe: 0.
    EXPECT_EQ(Run(e, rail, 3002).result, 0);
}

}  // namespace sfsporadicapron_test
