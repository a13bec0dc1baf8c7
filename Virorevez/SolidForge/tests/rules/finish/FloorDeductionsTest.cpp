// The floor finish's deductions: the neighbours of the rule table, the
// stairs, the local and same-type overlaps, the deductions that rebuild the
// upturn with their formula, and the length the openings take.
#include <gtest/gtest.h>

#include <string>

#include "AreaGeom/GeArea.h"
#include "PartOps/CPropException.h"
#include "FinishRuleFixture.h"

namespace sffloordeductionstest {
namespace {

using namespace sffinishfixture;

class FloorDeductionsTest : public FinishRuleTest {
protected:
    // A column over the plan box whose deduction solid is the box from z0
    // to z1 (its view shows nothing else).
    CCalEntity* Column(double x0, double y0, double x1, double y1, double dArea)
    {
        auto* view = new FixedDeductionPoleView(sftest::Box(x0, y0, -10, x1 - x0, y1 - y0, 3010));
        return Add(201, {{"d_dArea", CPropVariant(dArea)}}, {x0, y0, x1, y1}, {}, view);
    }
    // The room of the upturn cases: 6000 x 4000 over y 100..4100, its south
    // edge along a wall's face, the upturn 150 high (0.9 m2 a side).
    CCalEntity* Room(double elevation = 0.0)
    {
        CCalEntity* floor = Floor(0, 100, 6000, 4100, elevation);
        Block(302, 0, -100, 6000, 100, elevation - 100, elevation + 3000);
        return floor;
    }
    CCalItem* Upturned(CCalEntity* floor, const std::string& unit = "m2", const char* h = "150")
    {
        CCalItem* item = Built(floor, 70203, unit, Text("起卷高度(mm)", h));
        EXPECT_EQ(item->GetCalSolid().size(), 2u);
        return item;
    }
};

TEST_F(FloorDeductionsTest, RuleTableColumnsOverTheLimit)
{
    struct Case {
        double dArea;
        double x1;  // the column's outline x 1000..x1, y 1000..2000
        double removed;
    } cases[] = {
        {300000, 2000, 0},
        {300001, 2000, 2e6},  // 1000 x 1000, both sides
        {300001, 1300, 0},    // overlap 300,000: not more than the limit
        {300001, 1300.001, 2 * 300001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dArea) + " x1 " + std::to_string(c.x1));
        Fresh();
        CCalEntity* floor = Floor(0, 0, 4000, 5000);
        CCalEntity* column = Column(1000, 1000, c.x1, 2000, c.dArea);
        CCalItem* item = Built(floor, 70201, "m2");
        const Values v = Run(floor, item, 3015);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.removed, 0.1);
        EXPECT_EQ(column->GetModelView()->GetShowMode(), c.removed > 0 ? 1 : 0);
        EXPECT_NEAR(AreaOf(item->GetCalSolid()[0]), 4e7 - c.removed, 0.1);
    }
}

TEST_F(FloorDeductionsTest, OnlyTheOwnTypesFirstEntryIsDropped)
{
    for (const char* types : {"702", "702,702"}) {
        SCOPED_TRACE(types);
        Fresh();
        sfrules::RuleDescScope scope(std::string("[KouJ]\r\nTYPE11=扣装饰\r\nComType11=") + types + "\r\n");
        CCalEntity* floor = Floor(0, 0, 4000, 5000);
        Block(702, 1000, 1000, 2000, 2000, -10, 10);
        CCalItem* item = Built(floor, 70201, "m2");
        EXPECT_NEAR(Run(floor, item, 3011).area, std::string(types) == "702" ? 0.0 : 2e6, 0.1);
    }
}

TEST_F(FloorDeductionsTest, StairsOverTheLimitAreCutDownToTheFinish)
{
    struct Case {
        const char* what;
        double elevation;
        const char* unit;
        std::array<double, 4> stair;
        double volume, area;
    } cases[] = {
        {"exactly 300,000 kept", 0.0, "m2", {1000, 1000, 1500, 1600}, 0, 0},
        {"a larger one cut", 0.0, "m2", {1000, 1000, 2000, 4000}, 0, 6e6},
        // 1000 x 3000 x 20 of a volume item.
        {"through the thickness", 0.0, "m3", {1000, 1000, 2000, 4000}, 6e7, -1},
        // The footprint spans the finish wherever it lies.
        {"a floor at -300", -300.0, "m2", {1000, 1000, 2000, 4000}, 0, 6e6},
        {"a volume item at -300", -300.0, "m3", {1000, 1000, 2000, 4000}, 6e7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* floor = Floor(0, 0, 4000, 5000, c.elevation);
        Block(403, c.stair[0], c.stair[1], c.stair[2], c.stair[3], c.elevation, c.elevation + 3000);
        CCalItem* item = Built(floor, 70201, c.unit, Text("厚度(mm)", "20"));
        const Values v = Run(floor, item, 3035);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.volume, 1.0);
        if (c.area >= 0) { EXPECT_NEAR(v.area, c.area, 0.1); }
    }
}

TEST_F(FloorDeductionsTest, LocalDeductionTakesTheSmallerFinishesInTheBand)
{
    struct Case {
        const char* what;
        double neighbourAt;
        Bag attrs;
        bool cut;
    } cases[] = {
        {"same level", 0.0, {}, true},
        {"band end 500 not reached", 500.0, With(Text("局部扣减起算标高(mm)", "0"), Text("局部扣减终止标高(mm)", "500")), false},
        {"inside the band", 499.0, With(Text("局部扣减起算标高(mm)", "0"), Text("局部扣减终止标高(mm)", "500")), true},
        {"top not above the start", -0.03,
         With(Text("局部扣减起算标高(mm)", "0"), Text("局部扣减终止标高(mm)", "500")), false},
        {"own level as start", -0.02,
         With(Text("局部扣减起算标高(mm)", "天棚底标高"), Text("局部扣减终止标高(mm)", "500")), true},
        {"no band: own level only", 100.0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* big = Floor(0, 0, 6000, 6000);
        CCalEntity* small = Floor(2000, 2000, 4000, 4000, c.neighbourAt);
        CCalItem* item = Built(big, 70201, "m2", c.attrs);
        // 2000 x 2000 both sides.
        EXPECT_NEAR(Run(big, item, 3110).area, c.cut ? 8e6 : 0.0, 0.1);
        // The smaller one loses nothing.
        CCalItem* smallItem = Built(small, 70201, "m2", c.attrs);
        EXPECT_EQ(Run(small, smallItem, 3110).area, 0.0);
    }
}

TEST_F(FloorDeductionsTest, LocalDeductionTakesWhatTheSmallerFinishesCover)
{
    // Around a floor 6000 x 6000: one finish inside, one across its east
    // edge (1000 x 1000 inside), one beside that edge and one at its
    // north-east corner; the last two only touch it and take none of it.
    CCalEntity* big = Floor(0, 0, 6000, 6000);
    Floor(1000, 1000, 2000, 2000);
    Floor(5000, 3000, 7000, 4000);
    Floor(6000, 0, 8000, 2000);
    Floor(6000, 6000, 7000, 7000);
    CCalItem* item = Built(big, 70201, "m2");
    // Two times 1000 x 1000, both sides.
    EXPECT_NEAR(Run(big, item, 3110).area, 4e6, 0.1);
    EXPECT_NEAR(AreaOf(item->GetCalSolid()[0]), 7.2e7 - 4e6, 0.1);
}

TEST_F(FloorDeductionsTest, AFinishTouchingTheUpturnsEdgeTakesTheUpturnThere)
{
    // The room's upturn rises along the wall at y 100; a smaller finish on
    // the wall's line, x 1000..3000, touches the floor along that edge: its
    // prism takes none of the floor but the upturn on its side, 2000 x 150
    // both sides, while one inside takes 1000 x 1000 of the floor alone.
    CCalEntity* floor = Room();
    Floor(1000, 0, 3000, 100);
    Floor(4000, 1000, 5000, 2000);
    CCalItem* item = Upturned(floor);
    const double floorBefore = AreaOf(item->GetCalSolid()[0]), upturnBefore = AreaOf(item->GetCalSolid()[1]);
    EXPECT_NEAR(Run(floor, item, 3110).area, 2e6 + 6e5, 1.0);
    EXPECT_NEAR(floorBefore - AreaOf(item->GetCalSolid()[0]), 2e6, 1.0);
    EXPECT_NEAR(upturnBefore - AreaOf(item->GetCalSolid()[1]), 6e5, 1.0);
}

TEST_F(FloorDeductionsTest, LocalDeductionOfAVolumeItemReachesThroughItsThickness)
{
    CCalEntity* big = Floor(0, 0, 6000, 6000);
    Floor(2000, 2000, 4000, 4000);
    CCalItem* item = Built(big, 70202, "m3", Text("厚度(mm)", "20"));
    // 2000 x 2000 x 20: the prism reaches from -0.015 to 20.015.
    EXPECT_NEAR(Run(big, item, 3110).volume, 8e7, 1.0);
}

TEST_F(FloorDeductionsTest, LocalDeductionOfASlopedVolumeLayerReachesBelowItsLowestPoint)
{
    // Ceilings on the tilted plane z = 2800 + 0.1 x (lowest 2800, highest
    // 3400), each with a body 200 thick hung under its lowest point.
    auto tilted = [](double x0, double y0, double x1, double y1) {
        return Bag{{"b_Type", CPropVariant(1)},
                   {"Pl_Pl", Plan(x0, y0, x1, y1)},
                   {"Pt_Pt1", CPropVariant(AcGePoint3d(0, 0, 2800))},
                   {"Pt_Pt2", CPropVariant(AcGePoint3d(1000, 0, 2900))},
                   {"Pt_Pt3", CPropVariant(AcGePoint3d(0, 1000, 2800))},
                   {"Pt_BotMost", CPropVariant(AcGePoint3d(0, 0, 2800))},
                   {"Pt_TopMost", CPropVariant(AcGePoint3d(6000, 0, 3400))}};
    };
    struct Case {
        const char* what;
        const char* unit;
        double volume;
    } cases[] = {
        // The cut takes the whole layer under the smaller outline.
        {"a volume item", "m3", 4e6 * 200},
        // The thickness is a volume item's: the cut starts 0.03 under the plane.
        {"an area item", "m2", 4e6 * 0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* big = Add(710, tilted(0, 0, 6000, 6000), {0, 0, 6000, 6000});
        Add(710, tilted(2000, 2000, 4000, 4000), {2000, 2000, 4000, 4000});
        CCalItem* item = Item(big, 71001, c.unit, Text("厚度(mm)", "200"));
        item->AddCalSolid(sftest::Box(0, 0, 2600, 6000, 6000, 200));
        m_rule.InitValue();
        EXPECT_EQ(m_rule.AlgRuleSubtract_Local(big, big->GetPropW(), item, 710), 1);
        EXPECT_NEAR(m_rule.GetVolume(), c.volume, 1.0);
    }
}

TEST_F(FloorDeductionsTest, AFlatCeilingsLocalPrismStandsOnItsOutline)
{
    // Ceilings at 2800: the smaller one's prism is not moved and reaches
    // from 0 to 2800.06; the body under test stands from 2700 to 2900.
    CCalEntity* big = Add(710, Flat(0, 0, 6000, 6000, 2800), {0, 0, 6000, 6000});
    Add(710, Flat(2000, 2000, 4000, 4000, 2800), {2000, 2000, 4000, 4000});
    CCalItem* item = Item(big, 71001, "m3");
    item->AddCalSolid(sftest::Box(0, 0, 2700, 6000, 6000, 200));
    m_rule.InitValue();
    EXPECT_EQ(m_rule.AlgRuleSubtract_Local(big, big->GetPropW(), item, 710), 1);
    EXPECT_NEAR(m_rule.GetVolume(), 4e6 * 100.06, 1.0);
}

TEST_F(FloorDeductionsTest, BadNeighboursTakeNoPartInTheLocalDeduction)
{
    CCalEntity* big = Floor(0, 0, 6000, 6000);
    Add(702, {{"d_dBgForNoXie", CPropVariant(0.0)}});  // no outline
    Add(702, {{"b_Type", CPropVariant(1)}, {"Pl_Pl", Plan(1000, 1000, 2000, 2000)}});  // sloped, no plane
    Add(702, With(Flat(3000, 3000, 4000, 4000), {{"d_dBgForNoXie", CPropVariant("abc")}}));  // reads 0
    CCalItem* item = Built(big, 70201, "m2");
    EXPECT_NEAR(Run(big, item, 3110).area, 2e6, 0.1);
}

TEST_F(FloorDeductionsTest, ASlopedNeighbourMissingAPlanePointTakesNoPart)
{
    // Both finishes "sloped" on the plane z = 0, their points in one order;
    // the neighbour lacks its third point, which read as the origin would
    // put it on that very plane.
    auto sloped = [](double x0, double y0, double x1, double y1, bool third) {
        Bag bag{{"b_Type", CPropVariant(1)},
                {"Pl_Pl", Plan(x0, y0, x1, y1)},
                {"Pt_Pt1", CPropVariant(AcGePoint3d(1000, 0, 0))},
                {"Pt_Pt2", CPropVariant(AcGePoint3d(0, 1000, 0))}};
        if (third) bag.push_back({"Pt_Pt3", CPropVariant(AcGePoint3d(0, 0, 0))});
        return bag;
    };
    for (bool third : {true, false}) {
        SCOPED_TRACE(third ? "all three points" : "no third point");
        Fresh();
        CCalEntity* big = Add(702, sloped(0, 0, 6000, 6000, true), {0, 0, 6000, 6000});
        Add(702, sloped(1000, 1000, 2000, 2000, third), {1000, 1000, 2000, 2000});
        CCalItem* item = Built(big, 70201, "m2");
        // 1000 x 1000 both sides when the neighbour counts.
        EXPECT_NEAR(Run(big, item, 3110).area, third ? 2e6 : 0.0, 0.1);
    }
}

TEST_F(FloorDeductionsTest, OwnLevelAsBandStartIsTheFinishsElevation)
{
    // The finish at 100, a smaller one at 50 (top 50.03): inside a band
    // from 0, below one from the finish's own level.
    struct Case {
        const char* start;
        double removed;
    } cases[] = {{"0", 8e6}, {"天棚底标高", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Fresh();
        CCalEntity* big = Floor(0, 0, 6000, 6000, 100.0);
        Floor(2000, 2000, 4000, 4000, 50.0);
        CCalItem* item =
            Built(big, 70201, "m2", With(Text("局部扣减起算标高(mm)", c.start), Text("局部扣减终止标高(mm)", "500")));
        EXPECT_NEAR(Run(big, item, 3110).area, c.removed, 0.1);
    }
}

TEST_F(FloorDeductionsTest, OfTwoEqualFinishesExactlyOneLosesTheOverlap)
{
    // Two equal floors, each missing from its own neighbour list: the order
    // both see decides, not the list each keeps.
    CCalEntity* a = Floor(0, 0, 2000, 2000);
    CCalEntity* b = Floor(0, 0, 2000, 2000);
    for (CCalEntity* e : {a, b}) e->GetRelEntityMap()->erase(e->GetAcdbID());
    CCalItem* ia = Built(a, 70201, "m2");
    CCalItem* ib = Built(b, 70201, "m2");
    const double lost = Run(a, ia, 3110).area + Run(b, ib, 3110).area;
    EXPECT_NEAR(lost, 8e6, 0.1);
}

TEST_F(FloorDeductionsTest, SameTypeDeductionOnOnePlane)
{
    // Ceilings, on the rule's own operation: a 200 thick body under each.
    auto ceiling = [&](double x0, double y0, double x1, double y1, const Bag& bag, const Bag& attrs, double z) {
        CCalEntity* e = Add(710, bag, {x0, y0, x1, y1});
        CCalItem* item = Item(e, 71001, "m3", attrs);
        item->AddCalSolid(sftest::Box(x0, y0, z, x1 - x0, y1 - y0, 200));
        return std::make_pair(e, item);
    };
    auto sloped = [](double x0, double y0, double x1, double y1, double rise) {
        return Bag{{"b_Type", CPropVariant(1)},
                   {"Pl_Pl", Plan(x0, y0, x1, y1)},
                   {"Pt_Pt1", CPropVariant(AcGePoint3d(0, 0, 2800 + rise))},
                   {"Pt_Pt2", CPropVariant(AcGePoint3d(1000, 0, 2800 + rise))},
                   {"Pt_Pt3", CPropVariant(AcGePoint3d(0, 1000, 2800 + rise))},
                   {"Pt_BotMost", CPropVariant(AcGePoint3d(0, 0, 2800 + rise))},
                   {"Pt_TopMost", CPropVariant(AcGePoint3d(0, 0, 2800.03 + rise))}};
    };
    // The tilted plane z = 2800 + 0.1 x, its points run either way round;
    // lowest 2800, highest 3400.
    auto tilted = [](double x0, double y0, double x1, double y1, bool reversed) {
        const AcGePoint3d a(0, 0, 2800), b(1000, 0, 2900), c(0, 1000, 2800);
        return Bag{{"b_Type", CPropVariant(1)},
                   {"Pl_Pl", Plan(x0, y0, x1, y1)},
                   {"Pt_Pt1", CPropVariant(a)},
                   {"Pt_Pt2", CPropVariant(reversed ? c : b)},
                   {"Pt_Pt3", CPropVariant(reversed ? b : c)},
                   {"Pt_BotMost", CPropVariant(AcGePoint3d(0, 0, 2800))},
                   {"Pt_TopMost", CPropVariant(AcGePoint3d(6000, 0, 3400))}};
    };
    struct Case {
        const char* what;
        Bag big, small;
        double volume;
        Bag attrs = {};
        double z = 2800;  // the bodies' base
    } cases[] = {
        // 2000 x 2000 x 0.03 (2799.97 to 2800.03 over the body from 2800).
        {"flat, one level", Flat(0, 0, 6000, 6000, 2800), Flat(2000, 2000, 4000, 4000, 2800), 4e6 * 0.03},
        {"flat, another level", Flat(0, 0, 6000, 6000, 2800), Flat(2000, 2000, 4000, 4000, 2900), 0},
        {"upturns raise the cut", With(Flat(0, 0, 6000, 6000, 2800), {{"dArr_dQjArr", CPropVariant(AcGeDoubleArray{50, 120})}}),
         Flat(2000, 2000, 4000, 4000, 2800), 4e6 * 120.03},
        // A volume item's layer is its thickness high: the cut takes all of it.
        {"a layer 200 thick", Flat(0, 0, 6000, 6000, 2800), Flat(2000, 2000, 4000, 4000, 2800), 4e6 * 200,
         Text("厚度(mm)", "200")},
        {"a layer 200 thick at 0", Flat(0, 0, 6000, 6000, 0), Flat(2000, 2000, 4000, 4000, 0), 4e6 * 200,
         Text("厚度(mm)", "200"), 0},
        {"one sloped plane", sloped(0, 0, 6000, 6000, 0), sloped(2000, 2000, 4000, 4000, 0), 4e6 * 0.03},
        {"parallel planes", sloped(0, 0, 6000, 6000, 0), sloped(2000, 2000, 4000, 4000, 100), 0},
        // The cut 2799.97..3400 takes the whole body 2800..3000: 2000 x 2000 x 200.
        {"one tilted plane", tilted(0, 0, 6000, 6000, false), tilted(2000, 2000, 4000, 4000, false), 4e6 * 200},
        {"its points the other way", tilted(0, 0, 6000, 6000, false), tilted(2000, 2000, 4000, 4000, true), 4e6 * 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        auto [big, bigItem] = ceiling(0, 0, 6000, 6000, c.big, c.attrs, c.z);
        auto [small, smallItem] = ceiling(2000, 2000, 4000, 4000, c.small, c.attrs, c.z);
        m_rule.InitValue();
        EXPECT_EQ(m_rule.AlgRuleSubtract_ZXJ(big, big->GetPropW(), bigItem, 710), 1);
        EXPECT_NEAR(m_rule.GetVolume(), c.volume, 1.0);
        m_rule.InitValue();
        m_rule.AlgRuleSubtract_ZXJ(small, small->GetPropW(), smallItem, 710);
        EXPECT_EQ(m_rule.GetVolume(), 0.0);
    }
}

TEST_F(FloorDeductionsTest, AStairInsideRebuildsTheUpturnAlongItsFootprint)
{
    struct Case {
        const char* what;
        std::array<double, 4> stair;
        const char* h;
        double area, upturn;
        const char* formula;
    } cases[] = {
        // 1000 x 3000 of floor (both sides 6e6); 8000 x 150 of new upturn.
        {"inside", {1000, 1000, 2000, 4000}, "150", 6e6, -2.4e6, "-扣楼梯3+起卷1.2"},
        // 1 m2 of floor, 4000 x 50 of upturn gained.
        {"one square metre", {1000, 1000, 2000, 2000}, "50", 2e6, -4e5, "-扣楼梯1+起卷0.2"},
        // Only 500 x 3000 inside; new faces on x 5500 (3000) and y 1000 and
        // 4000 (500 each) only.
        {"partly outside", {5500, 1000, 6500, 4000}, "150", 3e6, -1.2e6, "-扣楼梯1.5+起卷0.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* floor = Room();
        Block(403, c.stair[0], c.stair[1], c.stair[2], c.stair[3], 0, 3000);
        CCalItem* item = Upturned(floor, "m2", c.h);
        const double upturnBefore = AreaOf(item->GetCalSolid()[1]);
        const Values v = Run(floor, item, 3035);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.area + c.upturn, 1.0);
        EXPECT_NEAR(AreaOf(item->GetCalSolid()[1]) - upturnBefore, -c.upturn, 1.0);
        EXPECT_EQ(v.formula, c.formula);
    }
}

TEST_F(FloorDeductionsTest, AStairUnderAnUpturnedFloorBelowZeroIsCutAllTheSame)
{
    // The room at -300 with the stair standing on its level: the footprint
    // prism still spans floor and upturn, as at 0 (1000 x 3000 of floor,
    // both sides 6e6; 8000 x 150 of new upturn, 2.4e6).
    CCalEntity* floor = Room(-300.0);
    Block(403, 1000, 1000, 2000, 4000, -300, 2700);
    CCalItem* item = Upturned(floor);
    const double floorBefore = AreaOf(item->GetCalSolid()[0]);
    const Values v = Run(floor, item, 3035);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 6e6 - 2.4e6, 1.0);
    EXPECT_NEAR(floorBefore - AreaOf(item->GetCalSolid()[0]), 6e6, 1.0);
    EXPECT_EQ(v.formula, "-扣楼梯3+起卷1.2");
}

TEST_F(FloorDeductionsTest, AFailedLocalCutThrows)
{
    // A calculation "solid" that is no body: the solid service fails the cut.
    CCalEntity* big = Floor(0, 0, 6000, 6000);
    Floor(2000, 2000, 4000, 4000);
    CCalItem* item = Item(big, 70201, "m2");
    item->AddCalSolid(sftest::Rect(0, 0, 6000, 6000).release());
    m_rule.InitValue();
    EXPECT_THROW(m_rule.AlgRuleSubtract_Local(big, big->GetPropW(), item, 702), CPropException);
}

TEST_F(FloorDeductionsTest, FreeColumnsAndWallsRebuildTheUpturn)
{
    // A 400 x 400 column inside: floor 2 x 0.16 m2, upturn 4 x 400 x 150
    // gained on its section.
    {
        Fresh();
        CCalEntity* floor = Room();
        const AcGePoint3dArray section{{1000, 1000, 0}, {1400, 1000, 0}, {1400, 1400, 0}, {1000, 1400, 0}};
        Block(201, 1000, 1000, 1400, 1400, -100, 3000,
              {{"PtArr_PtArrOfJm", CPropVariant(section)}, {"dArr_dBugleArrOfJm", CPropVariant(AcGeDoubleArray(4, 0.0))}});
        CCalItem* item = Upturned(floor);
        const Values v = Run(floor, item, 3086);
        EXPECT_NEAR(v.area, 2 * 160000.0 - 2 * 1600 * 150.0, 1.0);
        EXPECT_EQ(v.formula, "-扣挑檐0.16+起卷0.24");
    }
    // Every column against a wall: nothing.
    {
        Fresh();
        CCalEntity* floor = Room();
        Block(201, 1000, -100, 1400, 300, -100, 3000);
        CCalItem* item = Upturned(floor);
        const Values v = Run(floor, item, 3086);
        EXPECT_EQ(v.result, 1);
        sfrules::ExpectNoValues(v, "against a wall");
    }
    // Rule 3074 takes walls of 302 to 309, never a 301 one.
    for (int type : {301, 303}) {
        SCOPED_TRACE(type);
        Fresh();
        CCalEntity* floor = Floor(0, 100, 6000, 4100);
        Block(type, 2000, 1000, 2200, 4000, -100, 3000);
        CCalItem* item = Built(floor, 70203, "m2", Text("起卷高度(mm)", "150"));
        item->AddCalSolid(sftest::Box(0, 0, 9000, 1, 1, 1));  // a stand-in upturn far above
        EXPECT_NEAR(Run(floor, item, 3074).area, type == 301 ? 0.0 : 2 * 200 * 3000.0, 1.0);
    }
}

TEST_F(FloorDeductionsTest, RuleTableDeductionsOfAnUpturnedItem)
{
    // A wall across the south edge, 1000 x 1000 inside the room, without
    // edge lines: the upturn only loses its 1000 on the edge.
    sfrules::RuleDescScope scope("[KouJ]\r\nTYPE11=扣墙\r\nComType11=303\r\nTYPE15=扣柱\r\nComType15=201\r\n");
    {
        Fresh();
        CCalEntity* floor = Room();
        Block(303, 1000, -100, 2000, 1100, -100, 3000);
        CCalItem* item = Upturned(floor);
        const Values v = Run(floor, item, 3011);
        EXPECT_NEAR(v.area, 2e6 + 2 * 1000 * 150.0, 1.0);
        EXPECT_EQ(v.formula, "-扣墙1-起卷0.15");
    }
    // With its edge lines (drawn at z 0) the wall gains upturn along them
    // inside the room, 2 x 1000 against the 1000 lost, at the floor's own
    // elevation wherever the floor lies.
    for (double elevation : {0.0, 100.0}) {
        SCOPED_TRACE(elevation);
        Fresh();
        CCalEntity* floor = Room(elevation);
        auto edge = [](double x) { return CPropVariant(sftest::Polyline({{x, -100, 0}, {x, 1100, 0}}, false).get()); };
        Block(303, 1000, -100, 2000, 1100, elevation - 100, elevation + 3000,
              {{"LeftBxOfWall", edge(1000)}, {"RightBxOfWall", edge(2000)}});
        const Values v = Run(floor, Upturned(floor), 3011);
        EXPECT_EQ(v.formula, "-扣墙1+起卷0.15");
    }
    // A column there instead gains upturn along its outline inside the
    // room: 3 x 1000 against the 1000 lost.
    {
        Fresh();
        CCalEntity* floor = Room();
        auto* view = new FixedDeductionPoleView(sftest::Box(1000, -100, -100, 1000, 1200, 3100));
        Add(201, {{"d_dArea", CPropVariant(1.2e6)}}, {1000, -100, 2000, 1100}, {}, view);
        CCalItem* item = Upturned(floor);
        const Values v = Run(floor, item, 3015);
        EXPECT_NEAR(v.area, 2e6 - 2 * 2000 * 150.0, 1.0);
        EXPECT_EQ(v.formula, "-扣柱1+起卷0.3");
    }
}

TEST_F(FloorDeductionsTest, OpeningsCutByTheirOpeningSolid)
{
    // A door's opening solid, 200.06 thick and 900 wide, standing in the
    // wall; its displayed view holds nothing.
    auto door = [&](double x0) {
        auto* view = new FixedOpeningDoorView(sftest::Box(x0, -100.03, 0, 900, 200.06, 2100));
        return Add(601, {{"BOTTOMBG", CPropVariant(0.0)}}, {x0, -100, x0 + 900, 100}, {}, view);
    };
    // One solid: a floor reaching into the wall loses 900 x 100.03 of it.
    {
        Fresh();
        CCalEntity* floor = Floor(0, 0, 6000, 4100);
        CCalEntity* in = door(1050);
        CCalEntity* away = door(7000);
        CCalItem* item = Built(floor, 70201, "m2");
        const Values v = Run(floor, item, 3037);
        EXPECT_NEAR(v.area, 2 * 900 * 100.03, 0.01);
        EXPECT_EQ(in->GetModelView()->GetShowMode(), 1);
        EXPECT_EQ(away->GetModelView()->GetShowMode(), 0);
    }
    // A bay window gives the hole it opens in the wall, 900 wide here.
    {
        Fresh();
        CCalEntity* floor = Floor(0, 0, 6000, 4100);
        CCalEntity* bay = Add(604, {{"BOTTOMBG", CPropVariant(0.0)}}, {1050, -100, 1950, 100}, {},
                              new HoleBayView(sftest::Box(1050, -100.03, 0, 900, 200.06, 2100)));
        const Values v = Run(floor, Built(floor, 70201, "m2"), 3037);
        EXPECT_NEAR(v.area, 2 * 900 * 100.03, 0.01);
        EXPECT_EQ(bay->GetModelView()->GetShowMode(), 1);
    }
    // With an upturn the opening cuts the upturn alone: 0.9 x 0.15.
    {
        Fresh();
        CCalEntity* floor = Room();
        door(1050);
        CCalItem* item = Upturned(floor);
        const double floorArea = AreaOf(item->GetCalSolid()[0]);
        const Values v = Run(floor, item, 3037);
        EXPECT_NEAR(v.area, 2 * 900 * 150.0, 0.01);
        EXPECT_EQ(v.formula, "-扣门窗洞口0.135");
        EXPECT_NEAR(AreaOf(item->GetCalSolid()[0]), floorArea, 0.01);
    }
}

TEST_F(FloorDeductionsTest, OpeningLengthOfTheEdgeUnderADoor)
{
    struct Case {
        const char* what;
        Bag door;
        double length;
    } cases[] = {
        {"door at the floor", {{"BOTTOMBG", CPropVariant(0.0)}}, 900},
        {"door above the floor", {{"BOTTOMBG", CPropVariant(900.0)}}, 0},
        {"no BOTTOMBG", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* floor = Floor(0, 0, 4000, 5000);
        Add(601, c.door, {1000, -100, 1900, 100});
        CCalItem* item = Built(floor, 70204, "m");
        const Values v = Run(floor, item, 3037);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.length, c.length, 1e-6);
        EXPECT_EQ(v.area, 0.0);
    }
}

}  // namespace
}  // namespace sffloordeductionstest
