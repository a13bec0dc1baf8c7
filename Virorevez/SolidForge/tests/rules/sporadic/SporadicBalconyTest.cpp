// Balconies and awnings: the slab and the panels on the marked edges, the
// floor layer with its deductions and openings, the ceiling slab and the
// beams along common walls as a ceiling finish takes them.
#include <gtest/gtest.h>

#include <string>

#include "FinishRuleFixture.h"
#include "QuantCore/CalEntitesManager.h"
#include "PartOps/CPropException.h"
#include "QuantCore/ProjectCal.h"
#include "SolidForge/CalAlgMethodSporadicCom.h"

namespace sfsporadicbalcony_test {

using namespace sffinishfixture;

constexpr double kArc = 1.0;  // the bulge of a half circle

class BalconyTest : public FinishRuleTest {
protected:
    // A balcony (801) over the rectangle, with more values.
    CCalEntity* Balcony(double x1, double y1, const Bag& more = {}, int type = 801)
    {
        return Add(type, With({{"POLY", Plan(0, 0, x1, y1)}}, more), {0, 0, x1, y1});
    }
    Values Sporadic(CCalEntity* e, CCalItem* item, int rule) { return sfrules::RunRule(m_sporadic, e, item, rule); }
    static Bag Text(const std::string& key, const std::string& value) { return {{key, CPropVariant(value)}}; }

    CCalAlgMethodSporadicCom m_sporadic;
};

TEST_F(BalconyTest, SlabAndPanelsOnTheMarkedEdges)
{
    const Bag panels{{"ctbhd", CPropVariant(std::string("100"))},
                     {"lbhd", CPropVariant(std::string("100"))},
                     {"lbgd", CPropVariant(std::string("1000"))}};
    const struct Case {
        const char* what;
        int type, itemId;
        const char* marks;
        int result;
        double volume, area, length;
    } cases[] = {
        // 3000 x 1200 = 3,600,000 mm2, 100 thick.
        {"slab", 801, 80101, "2|1|2|1", 1, 3.6e8, 7.2e6, 0},
        {"slab by digit 0", 802, 80200, "2|1|2|1", 1, 3.6e8, 7.2e6, 0},
        // The two 3000 edges moved by 50 keep their length: 6000 x 1000.
        {"panels", 801, 80102, "2|1|2|1", 1, 6e8, 1.2e7, 6000},
        {"panels of an awning", 802, 80202, "1|2|1|2", 1, 2.4e8, 4.8e6, 2400},
        {"marks that do not split", 801, 80102, "2||1", 0, 0, 0, 0},
        // Edges past the marks carry no panel and are not moved: one "1"
        // gives none, one "2" the first 3000 edge alone at its length.
        {"one mark, no panel", 801, 80102, "1", 1, 0, 0, 0},
        {"one panel mark for four edges", 801, 80102, "2", 1, 3e8, 6e6, 3000},
        {"digit 5", 801, 80105, "2|1|2|1", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Balcony(3000, 1200, With(panels, Text("STRINFO", c.marks)), c.type);
        const Values v = Sporadic(e, Item(e, c.itemId, "m3"), 1029);
        EXPECT_EQ(v.result, c.result);
        EXPECT_NEAR(v.volume, c.volume, c.volume * 1e-9 + 1e-6);
        EXPECT_NEAR(v.area, c.area, c.area * 1e-9 + 1e-6);
        EXPECT_NEAR(v.length, c.length, 1e-6);
    }
    // No outline: zeros.
    CCalEntity* bare = Add(801, panels);
    const Values none = Sporadic(bare, Item(bare, 80101, "m3"), 1029);
    EXPECT_EQ(none.result, 1);
    sfrules::ExpectNoValues(none, "no outline");
}

TEST_F(BalconyTest, APanelWhoseOutlineCannotBeMovedGivesAnErrorLine)
{
    // The first edge a half circle of radius 50: moved 50 for the 100
    // thick panel, its radius vanishes.
    const Bag bag{{"POLY", CPropVariant(sftest::Polyline({{0, 0, kArc}, {100, 0, 0}, {100, 1000, 0}, {0, 1000, 0}},
                                                        true).get())},
                  {"STRINFO", CPropVariant(std::string("2|1|1|1"))},
                  {"lbhd", CPropVariant(std::string("100"))},
                  {"lbgd", CPropVariant(std::string("1000"))}};
    CCalEntity* e = Add(801, bag);
    CProjectCal::Instance()->ClearErrorIogInfo();
    const Values v = Sporadic(e, Item(e, 80102, "m3"), 1029);
    EXPECT_EQ(v.result, 0);
    sfrules::ExpectNoValues(v, "no offset");
    const std::vector<std::string> lines = CProjectCal::Instance()->GetErrorIogInfo();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("CalItemID:80102 AlgRuleID:1029"), std::string::npos) << lines[0];
    CProjectCal::Instance()->ClearErrorIogInfo();
}

TEST_F(BalconyTest, FloorLayerByUnit)
{
    const struct Case {
        const char* what;
        const char* unit;
        Bag attrs;
        double bottom, top, length;
    } cases[] = {
        {"m2 at 3000", "m2", Text("楼地面底标高(mm)", "3000"), 3000, 3000.03, 0},
        {"m3 50 thick", "m3", With(Text("楼地面底标高(mm)", "3000"), Text("厚度(mm)", "50")), 3000, 3050, 0},
        {"m, the outline's length", "m", {}, 0, 0.03, 8400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Balcony(3000, 1200);
        CCalItem* item = Item(e, 80103, c.unit, c.attrs);
        const Values v = Sporadic(e, item, 1091);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 3.6e6 * (c.top - c.bottom), 1e-3);
        EXPECT_NEAR(v.length, c.length, 1e-6);
        ASSERT_EQ(item->GetCalSolid().size(), 1u);
        sftest::ExpectExtents(sftest::MeasuredInPlace(item->GetCalSolid()[0]), {0, 0, c.bottom},
                              {3000, 1200, c.top}, 1e-6);
    }
    // Without an outline the floor builds nothing; the handler answers 1.
    CCalEntity* bare = Add(801, {});
    CCalItem* item = Item(bare, 80103, "m2");
    EXPECT_EQ(Sporadic(bare, item, 1091).result, 1);
    EXPECT_TRUE(item->GetCalSolid().empty());
}

TEST_F(BalconyTest, FloorOpeningsAndDeductions)
{
    // Openings of exactly 300,000 and of 300,001 mm2 (600 x 500 and a hair
    // more) in a floor layer 0.03 thick at 0.
    const double w = 300001.0 / 500;
    const Bag holes{{"BDNUM", CPropVariant(2)},
                    {"BDPOLY0", Plan(100, 100, 700, 600)},
                    {"BDPOLY1", Plan(1000, 100, 1000 + w, 600)}};
    CCalEntity* e = Balcony(3000, 1200, holes);
    CCalItem* item = Item(e, 80103, "m2");
    ASSERT_EQ(Sporadic(e, item, 1091).result, 1);
    const Values v = Sporadic(e, item, 3036);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 300001.0 * 0.03, 1e-3);

    // Bottom -1 puts the prisms' reach at 0: with "Width" 100 they point
    // 200 down and still cut the layer at -1. Both solids of the item count.
    CCalEntity* low = Balcony(3000, 1200, With(holes, Text("Width", "100")));
    CCalItem* twice = Item(low, 80103, "m2", Text("楼地面底标高(mm)", "-1"));
    ASSERT_EQ(Sporadic(low, twice, 1091).result, 1);
    ASSERT_EQ(Sporadic(low, twice, 1091).result, 1);
    const Values down = Sporadic(low, twice, 3036);
    EXPECT_NEAR(down.volume, 2 * 300001.0 * 0.03, 1e-3);

    // A column through the layer under a table rule: each solid is cut; an
    // undescribed rule answers 0 to the floor, 1 to the run.
    sfrules::RuleDescScope rules("[KouJ]\nTYPE11=扣柱\nComType11=201\n");
    CCalEntity* floor = Balcony(3000, 1200);
    Block(201, 1000, 100, 1500, 600, -100, 100);
    CCalItem* one = Item(floor, 80103, "m2");
    ASSERT_EQ(Sporadic(floor, one, 1091).result, 1);
    EXPECT_NEAR(Sporadic(floor, one, 3011).volume, 250000 * 0.03, 1e-6);
    EXPECT_EQ(Sporadic(floor, one, 3012).result, 1);
    CCalItem* pair = Item(floor, 80103, "m2");
    ASSERT_EQ(Sporadic(floor, pair, 1091).result, 1);
    ASSERT_EQ(Sporadic(floor, pair, 1091).result, 1);
    const Values two = Sporadic(floor, pair, 3011);
    EXPECT_EQ(two.result, 1);
    EXPECT_NEAR(two.volume, 2 * 250000 * 0.03, 1e-6);
}

TEST_F(BalconyTest, AFailedOpeningCutThrowsAndTheItemKeepsItsSolid)
{
    // A polyline among the item's solids: no body the modeller can cut.
    const Bag holes{{"BDNUM", CPropVariant(1)}, {"BDPOLY0", Plan(100, 100, 1100, 600)}};
    for (int itemId : {80103, 80104}) {
        SCOPED_TRACE(itemId);
        CCalEntity* e = Balcony(3000, 1200, holes);
        CCalItem* item = Item(e, itemId, "m2");
        AcDbEntity* listed = sftest::Rect(0, 0, 3000, 1200).release();
        item->AddCalSolid(listed);
        try {
            Sporadic(e, item, 3036);
            ADD_FAILURE() << "no exception";
        } catch (const CPropException& ex) {
            std::string text;
            ex.GetErrorMessage(text);
            EXPECT_EQ(text, "\nBOOL操作失败，导致实体被清空。");
        }
        ASSERT_EQ(item->GetCalSolid().size(), 1u);
        ASSERT_EQ(item->GetCalSolid()[0], listed);
        EXPECT_EQ(AcDbPolyline::cast(listed)->numVerts(), 4u);
    }
}

TEST_F(BalconyTest, CeilingSlabAndTheRulesItLeaves)
{
    // The layer under the ceiling's elevation: 0.03 thick, a volume item's
    // its thickness.
    const struct Case {
        const char* unit;
        double bottom;
    } cases[] = {{"m2", 2899.97}, {"m3", 2800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const char* unit = c.unit;
        CCalEntity* e = Balcony(3000, 1200);
        CCalItem* item = Item(e, 80104, unit, With(Text("天棚顶标高(mm)", "2900"), Text("厚度(mm)", "100")));
        const Values v = Sporadic(e, item, 1089);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 3.6e6 * (2900 - c.bottom), 1e-3);
        ASSERT_EQ(item->GetCalSolid().size(), 1u);
        sftest::ExpectExtents(sftest::MeasuredInPlace(item->GetCalSolid()[0]), {0, 0, c.bottom}, {3000, 1200, 2900},
                              1e-6);
        for (int rule : {1087, 1090, 3001, 3111, 3103, 3107}) {
            const Values none = Sporadic(e, item, rule);
            EXPECT_EQ(none.result, 1) << rule;
            sfrules::ExpectNoValues(none, std::to_string(rule));
        }
    }
}

TEST_F(BalconyTest, BeamsAlongACommonWallAsACeilingFinishTakesThem)
{
    // The layout of the ceiling finish: a wall along y = 0, a beam over it
    // whose side lies 20 (3032) or 40 (3031) from the wall's inner side.
    sfrules::RuleDescScope rules("[KouJ]\nTYPE31=扣梁\nComType31=101\nTYPE32=扣梁\nComType32=101\n");
    for (double side : {140.0, 160.0}) {
        for (int rule : {3031, 3032}) {
            SCOPED_TRACE(std::to_string(side) + " " + std::to_string(rule));
            Fresh();
            m_drawn = true;
            CCalEntity* finish = Add(710, Flat(0, 0, 4000, 5000, 2800), {0, 0, 4000, 5000});
            CCalEntity* balcony = Balcony(4000, 5000, Text("天棚顶标高(mm)", "2800"));
            Block(302, 0, -120, 4000, 120, 0, 2800,
                  {{"Pt_StartPtOfZx", CPropVariant(AcGePoint3d(0, 0, 0))},
                   {"Pt_EndPtOfZx", CPropVariant(AcGePoint3d(4000, 0, 0))}});
            Block(101, 0, -120, 4000, side, 2400, 2810,
                  {{"startpoint", CPropVariant(AcGePoint3d(0, 0, 0))},
                   {"endpoint", CPropVariant(AcGePoint3d(4000, 0, 0))}});
            CCalItem* ceiling = Built(finish, 71003, "m3", Text("厚度(mm)", "20"));
            CCalItem* under = Item(balcony, 80104, "m3");
            under->AddCalSolid(CEntityFactory::Instance()->clone(ceiling->GetCalSolid()[0]));
            const Values byFinish = Run(finish, ceiling, rule);
            const Values byBalcony = Sporadic(balcony, under, rule);
            EXPECT_EQ(byBalcony.result, 1);
            EXPECT_NEAR(byBalcony.volume, byFinish.volume, 1e-6);
            EXPECT_NEAR(byBalcony.area, byFinish.area, 1e-6);
            const bool taken = (rule == 3032) == (side == 140.0);
            EXPECT_NEAR(byBalcony.volume, taken ? 4000 * side * 10 : 0.0, 1.0);
        }
    }
}

// A balcony ceiling at 2800 over 4000 x 5000 and a beam along x at y 2500,
// 240 wide: its side template two faces 2300..2810 high reaching 200 past
// the outline at each end.
class BalconyAddedModelTest : public BalconyTest {
protected:
    void TearDown() override
    {
        CCalEntitesManager::Release();
        BalconyTest::TearDown();
    }
    static AcDbEntity* SideFace(double y)
    {
        return CEntityFactory::Instance()->CreateFaceBody_extrude(
            {AcGePoint3d(-200, y, 2300), AcGePoint3d(4200, y, 2300)}, {0.0}, AcGeVector3d(0, 0, 1), 510);
    }
    // The beam along x on the line y, its body from 2300 up to `top`.
    CCalEntity* Beam(double top, double y = 2500)
    {
        AcDbEntity* side = SideFace(y - 120);
        AcDbEntity* other = SideFace(y + 120);
        CEntityFactory::Instance()->booleanOper(CEntityFactory::kUnion, side, other, 0);
        return Add(101,
                   {{"startpoint", CPropVariant(AcGePoint3d(0, y, 0))},
                    {"endpoint", CPropVariant(AcGePoint3d(4000, y, 0))},
                    {"JMWidth", CPropVariant(240.0)},
                    {"MostLowBG", CPropVariant(2300.0)},
                    {"MostHighBG", CPropVariant(2810.0)}},
                   {0, y - 120, 4000, y + 120}, {sftest::Box(0, y - 120, 2300, 4000, 240, top - 2300)},
                   new TemplateBeamView(side, nullptr));
    }
    sfrules::RuleDescScope m_rules{"[ZenJ]\nTYPE9=增加梁\nComType9=101\n"};
};

TEST_F(BalconyAddedModelTest, BeamSidesBelowTheCeilingFromBeamsMeetingOrJustBelowIt)
{
    // The ceiling slab lies 2799.97..2800: a beam reaching into it, ones
    // 0.005 and 0.01 below it (raised by 0.03 they overlap it by more than
    // the tolerance, the latter with its top just within the fuzzy value
    // of the slab's top) and one 0.1 below.
    const struct Case {
        const char* what;
        double top;
        bool counts;
    } cases[] = {{"into the slab", 2810, true}, {"0.005 below", 2799.965, true}, {"0.01 below", 2799.96, true}, {"0.1 below", 2799.87, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* e = Balcony(4000, 5000);
        Beam(c.top);
        CCalItem* item = Item(e, 80104, "m2", Text("天棚顶标高(mm)", "2800"));
        ASSERT_EQ(Sporadic(e, item, 1089).result, 1);
        const Values v = Sporadic(e, item, 2009);
        EXPECT_EQ(v.result, 1);
        // Both faces within the outline, 500 below the ceiling, both sides.
        EXPECT_NEAR(v.area, c.counts ? 4 * 4000 * 500.0 : 0.0, 1.0);
        EXPECT_EQ(item->GetCalSolid().size(), c.counts ? 2u : 1u);
    }

    // A wall crossing at x = 2000 takes its 240 out of each face.
    Fresh();
    CCalEntity* e = Balcony(4000, 5000);
    Beam(2810);
    Add(302,
        {{"Pt_StartPtOfZx", CPropVariant(AcGePoint3d(2000, 0, 0))},
         {"Pt_EndPtOfZx", CPropVariant(AcGePoint3d(2000, 5000, 0))},
         {"Width", CPropVariant(std::string("240"))}},
        {1880, 0, 2120, 5000}, {sftest::Box(1880, 0, 0, 240, 5000, 2400)});
    CCalItem* item = Item(e, 80104, "m2", Text("天棚顶标高(mm)", "2800"));
    ASSERT_EQ(Sporadic(e, item, 1089).result, 1);
    EXPECT_NEAR(Sporadic(e, item, 2009).area, 4 * (4000 - 240) * 500.0, 1.0);
    // A rule the table does not describe answers 0 to the ceiling: nothing.
    sfrules::ExpectNoValues(Sporadic(e, item, 2012), "2012");

    // So does a beam across it at x = 2000 drawn in two solids.
    Fresh();
    e = Balcony(4000, 5000);
    Beam(2810);
    Add(101, {}, {1880, 0, 2120, 5000},
        {sftest::Box(1880, 0, 2300, 240, 3000, 510), sftest::Box(1880, 3000, 2300, 240, 2000, 510)});
    item = Item(e, 80104, "m2", Text("天棚顶标高(mm)", "2800"));
    ASSERT_EQ(Sporadic(e, item, 1089).result, 1);
    EXPECT_NEAR(Sporadic(e, item, 2009).area, 4 * (4000 - 240) * 500.0, 1.0);
}

TEST_F(BalconyAddedModelTest, EveryBeamOfTheItemsSolidsCountsOnce)
{
    // The slab meets the beam at y = 2500; a second solid of the item, a
    // strip on top of a lower beam at y = 1000, meets that one. Each beam's
    // sides count once: 2 x 8,000,000, and the item gains one model.
    CCalEntity* e = Balcony(4000, 5000);
    Beam(2810);
    Beam(2700, 1000);
    CCalItem* item = Item(e, 80104, "m2", Text("天棚顶标高(mm)", "2800"));
    ASSERT_EQ(Sporadic(e, item, 1089).result, 1);
    item->AddCalSolid(sftest::Box(0, 880, 2700, 4000, 240, 10));
    Values v = Sporadic(e, item, 2009);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * 4 * 4000 * 500.0, 1.0);
    EXPECT_EQ(item->GetCalSolid().size(), 3u);
    // A second run finds the same two beams, the model among the solids
    // meeting them again: still each once.
    v = Sporadic(e, item, 2009);
    EXPECT_NEAR(v.area, 2 * 4 * 4000 * 500.0, 1.0);
    EXPECT_EQ(item->GetCalSolid().size(), 4u);
}

}  // namespace sfsporadicbalcony_test
