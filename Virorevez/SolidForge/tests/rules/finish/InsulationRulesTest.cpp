// Insulation layers: the guard on the related wall, the layer body and its
// cuts, the general deductions on the item's own solids, the reveals added
// at openings and the layer along its axis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "BagEdit.h"
#include "FinishRuleFixture.h"

namespace sfinsulationtest {
namespace {

using namespace sffinishfixture;

// The item attributes that keep the layer's own bottom and height.
Bag OwnLayer() { return With(Text("起算标高(mm)", "保温层底标高"), Text("计算高度(mm)", "保温层高度")); }

class InsulationRulesTest : public FinishRuleTest {
protected:
    void TearDown() override
    {
        CCalEntitesManager::Release();
        FinishRuleTest::TearDown();
    }
    // A layer 50 thick facing +y along y = 0 from 0 to `length`, bottom 0,
    // top `top` (end top `endTop`), its wall not in the run.
    static Bag LayerBag(double length = 3000, double top = 2800, double endTop = -1)
    {
        return With(Line(0, length, 0, 0, top, endTop), Text("hd", "50"));
    }
    CCalEntity* Layer(const Bag& bag = LayerBag()) { return Add(712, bag); }
};

TEST_F(InsulationRulesTest, GuardOnTheRelatedWall)
{
    struct Case {
        const char* what;
        bool relate;
        int wallType;  // 0: a wall not in the run
        bool measured;
    } cases[] = {
        {"no related wall", false, 0, false},
        {"a zero wall", true, 301, false},
        {"a curtain wall", true, 309, false},
        {"a wall not in the run", true, 0, true},
        {"a concrete wall", true, 302, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntitesManager::Release();
        Bag bag = LayerBag();
        sftest::DropValue(bag, "id_RelateWall");
        if (c.relate)
            bag.push_back({"id_RelateWall", c.wallType ? CPropVariant(StoredWall(c.wallType, {}))
                                                       : CPropVariant(AcDbObjectId().setFromOldId(4242))});
        CCalEntity* layer = Layer(bag);
        CCalItem* item = Item(layer, 71202, "m3", OwnLayer());
        const Values v = Run(layer, item, 1087);
        EXPECT_EQ(v.result, 1);
        if (c.measured) {
            EXPECT_NEAR(v.volume, 4.2e8, 1.0);
            continue;
        }
        sfrules::ExpectNoValues(v, c.what);
        for (int rule : {1115, 2004, 3010, 3037})
            sfrules::ExpectNoValues(Run(layer, item, rule), c.what + std::to_string(rule));
        EXPECT_TRUE(item->GetCalSolid().empty());
    }
}

TEST_F(InsulationRulesTest, LayerBodyBetweenBottomAndTop)
{
    const double arc = M_PI * 1000;  // a half circle on a chord of 2000
    struct Case {
        const char* what;
        Bag props;
        const char* unit;
        Bag attrs;
        double volume, area;
        std::string formula;
        double bulge = 0.0;
    } cases[] = {
        // 3000 x 2800 x 50; (height*thickness)*length.
        {"a volume", LayerBag(), "m3", OwnLayer(), 4.2e8, 0, "(2.8*0.05)*3"},
        // 3000 x 2800 both sides; height*length.
        {"a face", LayerBag(), "m2", OwnLayer(), 0, 1.68e7, "2.8*3"},
        // Tops 2800 and 3400 kept: the top line cuts, (2800 + 3400) / 2.
        {"a sloped top", LayerBag(3000, 2800, 3400), "m2", OwnLayer(), 0, 1.86e7, "3.1*3"},
        // A number for the height: level at 1000.
        {"a height of 1000", LayerBag(3000, 2800, 3400), "m2",
         With(Text("起算标高(mm)", "保温层底标高"), Text("计算高度(mm)", "1000")), 0, 6e6, "1*3"},
        // The bottom moved to 1200 under the layer's own top 2800: 1600
        // high, not 2800 from 1200.
        {"a bottom of 1200", LayerBag(), "m2", With(Text("起算标高(mm)", "1200"), Text("计算高度(mm)", "保温层高度")),
         0, 9.6e6, "1.6*3"},
        // An arc face measures its arc length.
        {"an arc face", LayerBag(2000), "m2", OwnLayer(), 0, arc * 2800 * 2, "2.8*3.142", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Bag bag = c.props;
        sftest::SetValue(bag, "d_dBugle", CPropVariant(c.bulge));
        ExpectMeasure(Layer(bag), 71202, c.unit, c.attrs, 1087, {c.volume, c.area, c.formula, 1.0, 5.0});
    }
}

TEST_F(InsulationRulesTest, NoBodyWithoutAttributesOrARisingSlant)
{
    CCalEntity* layer = Layer();
    EXPECT_EQ(Run(layer, Item(layer, 71202, "m3", Text("计算高度(mm)", "保温层高度")), 1087).result, 0);
    EXPECT_EQ(Run(layer, Item(layer, 71202, "m3", Text("起算标高(mm)", "保温层底标高")), 1087).result, 0);
    // A layer of no thickness has no volume body, and no formula divides by
    // its thickness.
    Bag flat = LayerBag();
    sftest::SetValue(flat, "hd", CPropVariant("0"));
    CCalEntity* thin = Layer(flat);
    EXPECT_EQ(Run(thin, Item(thin, 71202, "m3", OwnLayer()), 1087).result, 0);
    // A bottom above the layer's top leaves no height: no body.
    CCalEntity* high = Layer();
    EXPECT_EQ(Run(high, Item(high, 71202, "m2", With(Text("起算标高(mm)", "5000"), Text("计算高度(mm)", "保温层高度"))),
                  1087)
                  .result,
              0);
    // A slant along the floor has no height: no body (no division by cos 90°).
    for (const char* unit : {"m3", "m2"}) {
        SCOPED_TRACE(unit);
        CCalEntity* slanted = Layer(With(LayerBag(), {{"n_nIsXQiang", CPropVariant(1)},
                                                      {"vctDir", CPropVariant(AcGeVector3d(1, 0, 0))}}));
        CCalItem* item = Item(slanted, 71202, unit, OwnLayer());
        const Values v = Run(slanted, item, 1087);
        EXPECT_EQ(v.result, 0);
        sfrules::ExpectNoValues(v, unit);
        EXPECT_TRUE(item->GetCalSolid().empty());
    }
}

TEST_F(InsulationRulesTest, WallsSlopedBottomOnFloorOne)
{
    // The wall's bottom rises 30° from z 0 at x 0 (normal up into the wall):
    // it cuts 3000 x 1732.05 / 2 off the face.
    const AcGeVector3d up30(-std::sin(M_PI / 6), 0, std::cos(M_PI / 6));
    const AcDbObjectId wall = StoredWall(302, {{"DownVector", CPropVariant(up30)}});
    const double whole = 1.68e7, cut = (8.4e6 - 3000 * 3000 * std::tan(M_PI / 6) / 2) * 2;
    struct Case {
        const char* what;
        int floor;
        const char* scdibg;
        double area;
    } cases[] = {
        // On floor 1 "scdibg" decides, whatever the layer's own flag says.
        {"floor 1 following the wall", 1, "$qzbwdibg", cut},
        {"floor 1 with its own bottom", 1, "0", whole},
        // Elsewhere the own flag 1 keeps the layer's bottom.
        {"floor 2 with the own flag", 2, "$qzbwdibg", whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int comId = Component(712, {{"scdibg", c.scdibg}, {"dibg", "$qzbwdibg"}});
        Bag bag = With(LayerBag(), {{"b_bUseDibgDataFromEnt", CPropVariant(1)}});
        sftest::SetValue(bag, "id_RelateWall", CPropVariant(wall));
        auto e = Entity(712, bag, true, c.floor);
        e->SetComID(comId);
        CCalItem* item = Item(e.get(), 71201, "m2", OwnLayer());
        EXPECT_NEAR(Run(e.get(), item, 1087).area, c.area, 5.0);
    }
}

TEST_F(InsulationRulesTest, GeneralDeductionsMoveTheLayerOntoTheWall)
{
    // A column inside the wall behind the layer (y -200..0) and a door there
    // too; a second door passing through the layer.
    CCalEntity* layer = Layer();
    Block(201, 1000, -200, 1400, 0, 0, 2800);
    Block(601, 2000, -200, 2900, 100, 0, 2100);
    Block(601, 200, -200, 700, 0, 0, 2100);
    CCalItem* item = Built(layer, 71202, "m3", OwnLayer());
    struct Case {
        int rule;
        int result;
        double volume;
    } cases[] = {
        {3012, 0, 0},
        {3035, 0, 0},
        // Moved 50 onto the wall: 400 x 50 x 2800 of the column.
        {3010, 1, 400 * 50 * 2800.0},
        // Where it lies: the door passing through it only, 900 x 50 x 2100.
        {3039, 1, 900 * 50 * 2100.0},
        // Moved: the door in the wall, 500 x 50 x 2100 (the other is gone).
        {3037, 1, 500 * 50 * 2100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const Values v = Run(layer, item, c.rule);
        EXPECT_EQ(v.result, c.result);
        EXPECT_NEAR(v.volume, c.volume, 1.0);
        EXPECT_EQ(v.formula, "");
    }
    // The layer is back where it was.
    const sftest::Body b = sftest::MeasuredInPlace(item->GetCalSolid().at(0));
    EXPECT_NEAR(b.ext.minPoint().y, 0, 1e-6);
    EXPECT_NEAR(b.ext.maxPoint().y, 50, 1e-6);
    // 3073 answers 0 when its deduction fails (the rule is not described
    // here).
    {
        sfrules::RuleDescScope none("[KouJ]\n");
        EXPECT_EQ(Run(layer, item, 3073).result, 0);
    }
    // Without solids: nothing, 1; 3073 answers 1.
    CCalItem* empty = Item(layer, 71202, "m3", OwnLayer());
    for (int rule : {3010, 3073}) {
        const Values v = Run(layer, empty, rule);
        EXPECT_EQ(v.result, 1);
        sfrules::ExpectNoValues(v, std::to_string(rule));
    }
    // A layer without its face direction is not moved: it loses the door
    // passing through it and stays where it was.
    Fresh();
    CCalEntity* bare = Layer();
    Block(601, 2000, -200, 2900, 100, 0, 2100);
    CCalItem* still = Built(bare, 71202, "m3", OwnLayer());
    bare->GetPropW()->RemovePropW("vDir_Dir");
    EXPECT_NEAR(Run(bare, still, 3037).volume, 900 * 50 * 2100.0, 1.0);
    const sftest::Body kept = sftest::MeasuredInPlace(still->GetCalSolid().at(0));
    EXPECT_NEAR(kept.ext.maxPoint().y, 50, 1e-6);
}

TEST_F(InsulationRulesTest, AreaItemsMoveByOneMillimetre)
{
    // Columns ending 0.5 and 2 behind the face: moved 1 (not "hd" 50) the
    // face reaches only the first, 400 x 2800 both sides.
    for (double gap : {0.5, 2.0}) {
        SCOPED_TRACE(gap);
        Fresh();
        CCalEntity* layer = Layer();
        Block(201, 1000, -200, 1400, -gap, 0, 2800);
        CCalItem* item = Built(layer, 71201, "m2", OwnLayer());
        EXPECT_NEAR(Run(layer, item, 3010).area, gap < 1 ? 400 * 2800 * 2.0 : 0.0, 5.0);
    }
}

TEST_F(InsulationRulesTest, RevealsAtOpenings)
{
    const Bag attrs = With(OwnLayer(), Text("门.窗.洞侧壁粉刷宽度(mm)", "200"));
    struct Case {
        const char* what;
        int doors;  // 0: one window
        double length;
    } cases[] = {
        // 2 x (1500 + 1800) = 6600.
        {"a window in the band", 0, 6600},
        // A door's bottom (kind 2) does not count: 1800 + 1500 + 1800.
        {"a door", 1, 5100},
        {"two doors", 2, 10200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* layer = Layer(LayerBag(6000, 3000));
        if (c.doors == 0) Opening(602, Across(2000, 900), 1500, 1800, "1|1|1|1");
        for (int k = 0; k < c.doors; ++k) Opening(601, Across(1500 + 2500 * k, 0), 1500, 1800, "2|1|1|1");
        CCalItem* item = Built(layer, 71201, "m3", attrs);
        const Values v = Run(layer, item, 2004);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.length, c.length, 1e-6);
        EXPECT_NEAR(v.area, c.length * 200 * 2, 1e-3);
        EXPECT_NEAR(v.volume, c.length * 200 * 50, 1e-2);
    }
    // Without the width: 0.
    Fresh();
    CCalEntity* layer = Layer(LayerBag(6000, 3000));
    Opening(602, Across(2000, 900), 1500, 1800, "1|1|1|1");
    EXPECT_EQ(Run(layer, Built(layer, 71201, "m3", OwnLayer()), 2004).result, 0);
}

TEST_F(InsulationRulesTest, AdditionsOfAnAxisItemAndWithoutNeighbours)
{
    CCalEntity* layer = Layer(LayerBag(6000, 3000));
    Opening(602, Across(2000, 900), 1500, 1800, "1|1|1|1");
    const Bag attrs = With(OwnLayer(), Text("门.窗.洞侧壁粉刷宽度(mm)", "200"));
    // An item measured along the axis gets no additions.
    CCalItem* axis = Item(layer, 71203, "m2", attrs);
    axis->AddCalAlgRule(&m_rule, 1115);
    axis->AddCalAlgRule(&m_rule, 2004);
    Values v = Run(layer, axis, 2004);
    EXPECT_EQ(v.result, 1);
    sfrules::ExpectNoValues(v, "1115 first");
    // 2001 finds no neighbour of its types.
    v = Run(layer, Built(layer, 71201, "m3", attrs), 2001);
    EXPECT_EQ(v.result, 1);
    sfrules::ExpectNoValues(v, "2001");
}

TEST_F(InsulationRulesTest, ColumnsAddTheirSidesAndLeaveTheLayer)
{
    // Two 400 columns across the layer (y -200..200) on floor 2: each adds
    // its three sides in front of the line, 200 + 400 + 200 wide, 2800 high,
    // both sides of the face, and takes 400 x 50 x 2800 out of the layer.
    // The item already holds eight layer bodies: the pieces it is handed
    // must not cost the layer (its first solid) its place.
    sfrules::RuleDescScope rules("[ZenJ]\nTYPE8=增加柱侧面\nComType8=201\n");
    CCalEntity* layer = Layer(With(LayerBag(), {{"d_dDibg", CPropVariant(0.0)}}));
    layer->SetFloorID(2);
    const Bag column{{"d_dDibg", CPropVariant(0.0)}, {"d_dDingbg", CPropVariant(2800.0)}};
    Block(201, 500, -200, 900, 200, 0, 2800, column);
    Block(201, 2000, -200, 2400, 200, 0, 2800, column);
    CCalItem* item = Built(layer, 71202, "m3", OwnLayer());
    for (int k = 1; k < 8; ++k) ASSERT_EQ(Run(layer, item, 1087).result, 1);
    const Values v = Run(layer, item, 2008);
    ASSERT_EQ(v.result, 1);
    const std::vector<AcDbEntity*> solids = item->GetCalSolid();
    ASSERT_EQ(solids.size(), 10u);
    EXPECT_NEAR(sftest::MeasuredInPlace(solids[0]).volume, 4.2e8 - 2 * 400 * 50 * 2800.0, 10.0);
    for (std::size_t k = 8; k < solids.size(); ++k) EXPECT_NEAR(AreaOf(solids[k]), 800 * 2800 * 2.0, 10.0);
}

TEST_F(InsulationRulesTest, ColumnSolidsTriedAndTheLayersThickness)
{
    // A column's view holds two boxes across the layer (x 500..900 and
    // 2000..2400, y -200..200); its body is the first. Each adds the piece
    // of the column's outline; a 202 column leaves the layer by its body
    // only, a 201 by both solids. The added volume takes half the added
    // area times "hd" in "m3" only.
    sfrules::RuleDescScope rules("[ZenJ]\nTYPE8=增加柱侧面\nComType8=201,202\n");
    struct Case {
        int type;
        const char* unit;
        double left;  // boxes the layer loses
    } cases[] = {{202, "m3", 1}, {201, "m3", 2}, {202, "m2", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.unit);
        Fresh();
        CCalEntity* layer = Layer(With(LayerBag(), {{"d_dDibg", CPropVariant(0.0)}}));
        layer->SetFloorID(2);
        auto body = [] { return sftest::Box(500, -200, 0, 400, 400, 2800); };
        CModelView* view = c.type == 202 ? new FixedDeductionPoleView(body(), body()) : nullptr;
        Add(c.type, {{"d_dDibg", CPropVariant(0.0)}, {"d_dDingbg", CPropVariant(2800.0)}}, {500, -200, 900, 200},
            {body(), sftest::Box(2000, -200, 0, 400, 400, 2800)}, view);
        CCalItem* item = Built(layer, 71202, c.unit, OwnLayer());
        const Values v = Run(layer, item, 2008);
        ASSERT_EQ(v.result, 1);
        EXPECT_EQ(item->GetCalSolid().size(), 2u);
        EXPECT_GT(v.area, 0.0);
        if (std::string(c.unit) == "m2") {
            EXPECT_NEAR(v.volume, 0.0, 1e-6);
        } else {
            EXPECT_NEAR(v.volume, v.area * 50 / 2 - c.left * 400 * 50 * 2800.0, 10.0);
        }
    }
}

TEST_F(InsulationRulesTest, LayerAlongItsAxis)
{
    struct Case {
        const char* what;
        double endTop;
        const char* unit;
        Bag attrs;
        double area, volume;
        std::string formula;
    } cases[] = {
        // The face 3000 x 2800, both sides; volume kept area x 0.03.
        {"a face", 2800, "m2", OwnLayer(), 1.68e7, 8.4e6 * 0.03, ""},
        // A band 50 thick: A = 2 (3000 x 2800 + 3000 x 50 + 50 x 2800).
        {"a band of the item's thickness", 2800, "m3", With(OwnLayer(), Text("保温层厚度(mm)", "50")), 1.738e7,
         1.738e7 / 2 * 50, "8.69*0.05"},
        // Tops 2800 and 2800.0005: no cut; 2800 and 3000: the top line cuts.
        {"tops within 0.001", 2800.0005, "m2", OwnLayer(), 1.68e7, 8.4e6 * 0.03, ""},
        {"a sloped top", 3000, "m2", OwnLayer(), 1.74e7, 8.7e6 * 0.03, ""},
        // A number for the height: level.
        {"a height of 1000", 3000, "m2", With(Text("起算标高(mm)", "保温层底标高"), Text("计算高度(mm)", "1000")), 6e6,
         3e6 * 0.03, ""},
        // The bottom moved to 1200 under the layer's own top 2800: 1600
        // high, not 2800 from 1200.
        {"a bottom of 1200", 2800, "m2", With(Text("起算标高(mm)", "1200"), Text("计算高度(mm)", "保温层高度")), 9.6e6,
         4.8e6 * 0.03, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Bag bag = With(LayerBag(3000, 2800, c.endTop),
                       {{"d_dDibg", CPropVariant(0.0)}, {"b_bUseDingbgDataFromEnt", CPropVariant(1)}});
        ExpectMeasure(Layer(bag), 71203, c.unit, c.attrs, 1115, {c.volume, c.area, c.formula, 100.0, 5.0});
    }
}

TEST_F(InsulationRulesTest, AlongItsAxisTheLayerHandsOnColumnsAndBeams)
{
    // The layer's band y 0..50 along x 0..3000, 2800 high. A column across
    // the face (y -200..200) is still met once the band is moved 21 along
    // "vDir_Dir"; one ending at y 10 is not. A beam crossing the layer at
    // right angles (x 1400..1600, z 2500..2800) runs neither along nor
    // about the axis.
    struct Case {
        const char* what;
        int neighbour;  // 201 or 101
        double far;     // the column's side away from the wall
        int rule;       // the item's addition rule, 0 none
        bool handed;
        double pieceArea;
    } cases[] = {
        // Its three sides in front of the line, 200 + 400 + 200, both sides
        // of the face, 2800 high.
        {"a column across, 2008 in the item", 201, 200, 2008, true, 800 * 2800 * 2.0},
        {"a column across, no 2008", 201, 200, 0, false, 0},
        {"a column ending inside the band, no 2008", 201, 10, 0, true, 420 * 2800 * 2.0},
        {"a crossing beam, 2018 in the item", 101, 0, 2018, false, 0},
        {"a crossing beam, no 2018", 101, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CCalEntity* layer = Layer(With(LayerBag(), {{"d_dDibg", CPropVariant(0.0)}}));
        CCalItem* item = Item(layer, 71203, "m3", With(OwnLayer(), Text("保温层厚度(mm)", "50")));
        item->AddCalAlgRule(&m_rule, 1115);
        if (c.rule) item->AddCalAlgRule(&m_rule, c.rule);
        if (c.neighbour == 201) {
            Block(201, 1000, -200, 1400, c.far, 0, 2800,
                  {{"d_dDibg", CPropVariant(0.0)}, {"d_dDingbg", CPropVariant(2800.0)}});
        } else {
            auto* view = new TemplateBeamView(sftest::Box(1400, -500, 2500, 200, 1000, 300),
                                                   sftest::Box(1400, -500, 2490, 200, 1000, 10));
            Add(101,
                {{"startpoint", CPropVariant(AcGePoint3d(1500, -500, 0))},
                 {"endpoint", CPropVariant(AcGePoint3d(1500, 500, 0))},
                 {"Bulge", CPropVariant(0.0)}},
                {1400, -500, 1600, 500}, {sftest::Box(1400, -500, 2500, 200, 1000, 300)}, view);
        }
        const Values v = Run(layer, item, 1115);
        ASSERT_EQ(v.result, 1);
        ASSERT_EQ(item->GetCalSolid().size(), c.handed ? 2u : 1u);
        if (c.pieceArea > 0) { EXPECT_NEAR(AreaOf(item->GetCalSolid().front()), c.pieceArea, 10.0); }
    }
}

}  // namespace
}  // namespace sfinsulationtest
