// Drains: the body, formwork, cushion, cover plate and surface of rule 1029,
// the trenches of 1040 and 1044 with the ground check and the soil split,
// and the deductions of neighbouring excavations and of what lies outside
// the drain's outline.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "PartOps/CPropException.h"
#include "SolidForge/ModelViewDrain.h"
#include "SporadicFixture.h"
#include "ToolChest/QnCommon.h"

namespace sfsporadicdrain_test {

using namespace sfsporadictest;

constexpr const char* kTooHigh = "基础底部标高高于室外自然地坪,土方计算出错,请先调整标高!";

class DrainRuleTest : public SporadicTest {
protected:
    // A drain of the kind: B 400, b1 = b2 = 120, h3 300, H 420 (more rows
    // as given), along 10,000 of x at the elevations.
    CCalEntity* Drain(int kind, const AcGeDoubleArray& levels = {0, 0}, Rows extra = {}, Bag bag = {},
                      bool withView = true, const AcDbPolyline* path = nullptr)
    {
        Rows rows{{"B", "400"}, {"b1", "120"}, {"b2", "120"}, {"h3", "300"}, {"H", "420"}};
        for (auto& [name, value] : extra) {
            std::erase_if(rows, [&](const auto& row) { return row.first == name; });
            rows.emplace_back(name, value);
        }
        const int comId = ShapeComponent(808, rows, kind, "DR" + std::to_string(++m_drains));
        Bag full{{"POLY", path ? path : m_path.get()},
                 {"VECTOR", AcGeVector3d(1, 0, 0)},
                 {"PTBASE", AcGePoint3d(0, 0, 0)},
                 {"DiBGARR", levels},
                 {"IsMIRROR", 0}};
        for (auto& [key, value] : bag) {
            std::erase_if(full, [&](const auto& kv) { return kv.first == key; });
            full.emplace_back(key, value);
        }
        return Com(808, comId, full, withView ? new CModelViewDrain() : nullptr);
    }
    static Bag Cushion(double t, double e, int position)
    {
        return {{"垫层厚度(mm)", std::to_string(t)},
                {"垫层外伸宽度(mm)", std::to_string(e)},
                {"垫层相对位置", std::to_string(position)}};
    }
    void ProjectValue(const std::string& name, const std::string& value)
    {
        Sql("DELETE FROM ProjectInfo WHERE parmname = ?", {name});
        Sql("INSERT INTO ProjectInfo (parmname, disparmname, parmvalue) VALUES (?, ?, ?)", {name, name, value});
    }
    static void AddRules(CCalItem* item, const std::vector<int>& rules)
    {
        for (int rule : rules) item->AddCalAlgRule(nullptr, rule);
    }

    std::unique_ptr<AcDbPolyline> m_path = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    int m_drains = 0;
};

TEST_F(DrainRuleTest, ItemsOfRule1029ByTheLastDigit)
{
    const struct Case {
        const char* what;
        int kind, itemId;
        const char* unit;
        Bag attrs;
        bool built;
        double volume, area;  // area < 0: not checked
        const char* formula;
        double minY, maxY, minZ, maxZ;  // extents across (section x runs along -y)
        AcGeDoubleArray levels = {0, 0};
    } cases[] = {
        // (640 x 420 - 400 x 300) x 10,000.
        {"body", 80802, 80801, "m3", {}, true, 1.488e9, -1, "0.1488*10", -320, 320, -420, 0},
        // Faces 420, 300, 300 and 420 high, both sides counted.
        {"formwork", 80802, 80802, "m2", {}, true, 0, 2 * 1440.0 * 10000, "1.44*10", -320, 320, -420, 0},
        {"cushion", 80802, 80803, "m3", Cushion(100, 100, 0), true, 840.0 * 100 * 10000, -1, "0.084*10", -420, 420,
         -520, -420},
        // Two side faces 100 high.
        {"cushion sides", 80802, 80804, "m2", Cushion(100, 100, 0), true, 0, 2 * 200.0 * 10000, "0.2*10", -420,
         420, -520, -420},
        {"cushion sides of a chamfered kind", 80803, 80804, "m2", Cushion(100, 0, 0), false, 0, 0, "", 0, 0, 0, 0},
        {"cushion lacking its position", 80802, 80803, "m3",
         {{"垫层厚度(mm)", "100"}, {"垫层外伸宽度(mm)", "100"}}, false, 0, 0, "", 0, 0, 0, 0},
        {"plate on the drain", 80802, 80805, "m3", {}, true, 5e8, -1, "0.05*10", -250, 250, 0, 100},
        {"plate face", 80802, 80805, "m2", {}, true, 0, 2 * 500.0 * 10000, "0.5*10", -250, 250, 0, 0},
        {"plate in the rebate", 80801, 80805, "m3", {{"盖板宽度(mm)", "300"}, {"盖板厚度(mm)", "50"}}, true,
         300.0 * 50 * 10000, -1, "0.015*10", -150, 150, -50, 0},
        // The channel's line from the left outer edge to the right one.
        {"surface", 80802, 80806, "m2", {}, true, 0, 2 * (120.0 + 300 + 400 + 300 + 120) * 10000, "1.24*10",
         -320, 320, -300, 0},
        {"body item in m2", 80802, 80801, "m2", {}, false, 0, 0, "", 0, 0, 0, 0},
        {"a kind outside the table", 80809, 80801, "m3", {}, false, 0, 0, "", 0, 0, 0, 0},
        {"a kind outside the table on a sloped path", 80809, 80801, "m3", {}, false, 0, 0, "", 0, 0, 0, 0, {0, 100}},
        {"digit 7", 80802, 80808, "m3", {}, false, 0, 0, "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Drain(c.kind, c.levels, {{"h2", "100"}, {"b6", "120"}});
        CCalItem* item = Item(e, c.itemId, c.unit, c.attrs);
        const auto v = Run(e, item, 1029);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.length, std::hypot(10000.0, c.levels[1] - c.levels[0]), 1e-6);
        ASSERT_EQ(item->GetCalSolid().size(), c.built ? 1u : 0u);
        EXPECT_EQ(v.formula, c.formula);
        if (!c.built) {
            EXPECT_EQ(v.volume, 0.0);
            EXPECT_EQ(v.area, 0.0);
            continue;
        }
        EXPECT_NEAR(v.volume, c.volume, c.volume * 1e-6 + 1e-3);
        if (c.area >= 0) {
            EXPECT_NEAR(v.area, c.area, c.area * 1e-6 + 1e-3);
        }
        const sftest::Body b = Solids(item).at(0);
        sftest::ExpectExtents(b, {0, c.minY, c.minZ}, {10000, c.maxY, c.maxZ}, 1e-3);
        EXPECT_EQ(item->GetCalSolid()[0]->colorIndex(), 1);
    }
}

TEST_F(DrainRuleTest, CushionLayersStackAndAChamferWithoutHeightTakesATenth)
{
    // A layer at 1, 150 thick, lies under the thickest one at 0.
    CCalEntity* e = Drain(80802);
    AddItem(*e, 80803, Cushion(100, 100, 0));
    CCalItem* second = Item(e, 80803, "m3", Cushion(150, 50, 1));
    ASSERT_EQ(Run(e, second, 1029).result, 1);
    sftest::ExpectExtents(Solids(second).at(0), {0, -370, -670}, {10000, 370, -520}, 1e-3);

    // A chamfered drain with no chamfer: h4 0 counts as 0.1 in the layer's
    // slope terms, so the layer reaches 0.1 above the bottom (no division
    // by zero).
    CCalEntity* chamfered = Drain(80803, {0, 0}, {{"c", "0"}, {"h4", "0"}});
    CCalItem* layer = Item(chamfered, 80803, "m3", Cushion(100, 0, 0));
    ASSERT_EQ(Run(chamfered, layer, 1029).result, 1);
    const sftest::Body b = Solids(layer).at(0);
    sftest::ExpectExtents(b, {0, -420, -520}, {10000, 420, -419.9}, 1e-3);
    EXPECT_NEAR(b.volume, 840.0 * 100 * 10000, 840.0 * 0.2 * 10000);
}

TEST_F(DrainRuleTest, LengthInSpaceFormulaOnThePlanAndWhatBuildsNothing)
{
    // (0, 0)-(4000, 3000) falling 300: 5000 in plan, 5009 in space.
    const auto slope = sftest::Polyline({{0, 0, 0}, {4000, 3000, 0}}, false);
    CCalEntity* e = Drain(80802, {0, -300}, {}, {{"VECTOR", AcGeVector3d(0.8, 0.6, 0)}}, true, slope.get());
    CCalItem* body = Item(e, 80801, "m3");
    const auto v = Run(e, body, 1029);
    EXPECT_NEAR(v.length, std::sqrt(5000.0 * 5000 + 300 * 300), 1e-6);
    ASSERT_EQ(body->GetCalSolid().size(), 1u);
    EXPECT_EQ(v.formula, qncommon::SimpleStr(v.volume / 5000 / 1e6, 3) + "*5");
    // The marks write nothing, also on a slope.
    CCalItem* dig = Item(e, 80807, "m3");
    for (int mark : {1026, 1027}) {
        const auto m = Run(e, dig, mark);
        EXPECT_EQ(m.result, 1);
        sfrules::ExpectNoValues(m, "mark");
    }
    EXPECT_TRUE(dig->GetCalSolid().empty());

    // No path, or no elevations: nothing at all.
    for (const Bag& bag : {Bag{{"DiBGARR", AcGeDoubleArray{}}}, Bag{{"POLY", CPropVariant()}}}) {
        CCalEntity* bare = Drain(80802, {0, 0}, {}, bag);
        CCalItem* item = Item(bare, 80801, "m3");
        sfrules::ExpectNoValues(Run(bare, item, 1029), "bare");
        EXPECT_TRUE(item->GetCalSolid().empty());
    }

    // A sloped path short of an elevation keeps its plan length and builds
    // nothing (no elevation is read past the list).
    const auto three = sftest::Polyline({{0, 0, 0}, {5000, 0, 0}, {10000, 0, 0}}, false);
    CCalEntity* shortOf = Drain(80802, {0, -100}, {}, {}, true, three.get());
    CCalItem* shortBody = Item(shortOf, 80801, "m3");
    const auto s = Run(shortOf, shortBody, 1029);
    EXPECT_EQ(s.result, 1);
    EXPECT_NEAR(s.length, 10000, 1e-6);
    EXPECT_TRUE(shortBody->GetCalSolid().empty());

    // The mirror device: the body comes back where the drain lies.
    CCalEntity* mirrored = Drain(80802, {0, 0}, {}, {{"IsMIRROR", 1}});
    CCalItem* item = Item(mirrored, 80801, "m3");
    ASSERT_EQ(Run(mirrored, item, 1029).result, 1);
    sftest::ExpectExtents(Solids(item).at(0), {0, -320, -420}, {10000, 320, 0}, 1e-3);
}

TEST_F(DrainRuleTest, TrenchesDigToTheirBottomWithSlopeAndWorkingFace)
{
    const auto slope = [](const char* k) {
        return Bag{{"土方工作面宽度(mm)", std::string("300")}, {"土方放坡系数", std::string(k)}};
    };
    const struct Case {
        const char* what;
        int rule;
        std::vector<int> marks;
        Bag attrs;
        double half, halfTop, bottom;  // half widths at the bottom and the top
    } cases[] = {
        // 1044: the cushion's width (extension 100) straight down to -520.
        {"1044", 1044, {}, {}, 420, 420, -520},
        // 1040 digs the cushion unless 1026 comes first.
        {"1040 to the cushion", 1040, {}, slope("0"), 720, 720, -520},
        {"1040 with 1027 first", 1040, {1027, 1026}, slope("0"), 720, 720, -520},
        {"1040 with 1026 first", 1040, {1026, 1027}, slope("0"), 720, 720, -420},
        // Slope 0.5 over the depth 520 widens the top by 260 each side.
        {"1040 sloped", 1040, {}, slope("0.5"), 720, 980, -520},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Drain(80802);
        AddItem(*e, 80803, Cushion(100, 100, 0));
        CCalItem* dig = Item(e, 80807, "m3", c.attrs);
        AddRules(dig, c.marks);
        AddRules(dig, {c.rule});
        const auto v = Run(e, dig, c.rule);
        EXPECT_EQ(v.result, 1);
        ASSERT_EQ(dig->GetCalSolid().size(), 1u);
        const sftest::Body b = Solids(dig).at(0);
        sftest::ExpectExtents(b, {0, -c.halfTop, c.bottom}, {10000, c.halfTop, 0}, 1e-3);
        const double volume = (c.half + c.halfTop) * -c.bottom * 10000;
        EXPECT_NEAR(v.volume, volume, volume * 1e-6);
    }

    // Slope 0.5 at a depth of 1200 (the drain at -780): 600 wider each side.
    CCalEntity* deep = Drain(80802, {-780, -780});
    CCalItem* dig = Item(deep, 80807, "m3", slope("0.5"));
    AddRules(dig, {1026, 1040});
    ASSERT_EQ(Run(deep, dig, 1040).result, 1);
    sftest::ExpectExtents(Solids(dig).at(0), {0, -1220, -1200}, {10000, 1220, 0}, 1e-3);
}

TEST_F(DrainRuleTest, GroundCheckAndTheExcavationHeightOfTheFirstRule)
{
    // Level -300, H 500, natural ground at the floor's ground: built, the
    // top at 300 above the drain, "WTFHeight" -800.
    CCalEntity* e = Drain(80802, {-300, -300}, {{"H", "500"}});
    CCalItem* dig = Item(e, 80807, "m3");
    ASSERT_EQ(Run(e, dig, 1040).result, 1);
    sftest::ExpectExtents(Solids(dig).at(0), {0, -320, -800}, {10000, 320, 0}, 1e-3);
    CPropVariant* height = nullptr;
    ASSERT_TRUE(e->GetPropW()->GetPropW("WTFHeight", height));
    EXPECT_DOUBLE_EQ(height->GetAsDouble(), -800);
    // A second rule keeps what the first set.
    AddItem(*e, 80803, Cushion(100, 0, 0));
    CCalItem* plain = Item(e, 80807, "m3");
    ASSERT_EQ(Run(e, plain, 1044).result, 1);
    ASSERT_TRUE(e->GetPropW()->GetPropW("WTFHeight", height));
    EXPECT_DOUBLE_EQ(height->GetAsDouble(), -800);

    // The natural ground 100 below the floor's, a drain 50 deep at 0: its
    // bottom lies above the ground. A sloped path is checked at its lowest
    // elevation (-200 less 50 lies below -100).
    Sql("UPDATE ProjectInfo SET parmvalue = '-100' WHERE parmname = 'ZRDPG'");
    const auto falling = sftest::Polyline({{0, 0, 0}, {5000, 0, 0}, {10000, 0, 0}}, false);
    const struct Case {
        const char* what;
        AcGeDoubleArray levels;
        bool built;
    } cases[] = {{"level at 0", {0, 0}, false}, {"sloped to -200", {0, -100, -200}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SL_UIFunction::ClearSentErrorMsgs();
        CCalEntity* shallow = Drain(80802, c.levels, {{"H", "50"}, {"h3", "30"}}, {}, true, falling.get());
        for (int rule : {1040, 1044}) {
            CCalItem* item = Item(shallow, 80807, "m3");
            EXPECT_EQ(Run(shallow, item, rule).result, 1);
            EXPECT_EQ(item->GetCalSolid().size(), c.built ? 1u : 0u);
        }
        const std::vector<std::string> told =
            c.built ? std::vector<std::string>{} : std::vector<std::string>{kTooHigh, kTooHigh};
        EXPECT_EQ(SentTexts(1000), told);
    }

    // A floor whose ground level cannot be read: no trench, and a line
    // saying why for each rule.
    CCalEntity* lost = Drain(80802, {-300, -300}, {{"H", "500"}});
    Sql("DELETE FROM Floor");
    SL_UIFunction::ClearSentErrorMsgs();
    for (int rule : {1040, 1044}) {
        SCOPED_TRACE(rule);
        CCalItem* item = Item(lost, 80807, "m3");
        EXPECT_EQ(Run(lost, item, rule).result, 1);
        EXPECT_TRUE(item->GetCalSolid().empty());
        const std::vector<std::string> lines = SentTexts(1001);  // the rules' error lines
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("AlgRuleID:" + std::to_string(rule)), std::string::npos) << lines.back();
    }
}

TEST_F(DrainRuleTest, GroundWaterKeepsTheSoilKindsPart)
{
    // The body 420 + cushion 100: bottom -520 at the drain elevation; the
    // ground water at -1.0 m.
    const struct Case {
        const char* what;
        const char* mode;
        double level;  // drain elevation
        const char* soil;
        bool built;
        double minZ, maxZ;
    } cases[] = {
        {"mode 0 keeps all", "0", -980, "1", true, -1500, 0},
        {"dry down to the water", "1", -980, "0", true, -1000, 0},
        {"wet below it", "1", -980, "1", true, -1500, -1000},
        {"dry, all above", "1", -280, "0", true, -800, 0},
        {"wet, none below", "1", -280, "1", false, 0, 0},
    };
    ProjectValue("DXSW", "-1.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectValue("DXSWMode", c.mode);
        CCalEntity* e = Drain(80802, {c.level, c.level});
        AddItem(*e, 80803, Cushion(100, 0, 0));
        CCalItem* dig = Item(e, 80807, "m3", {{"土壤性质", std::string(c.soil)}});
        EXPECT_EQ(Run(e, dig, 1044).result, 1);
        ASSERT_EQ(dig->GetCalSolid().size(), c.built ? 1u : 0u);
        if (c.built)
            sftest::ExpectExtents(Solids(dig).at(0), {0, -320, c.minZ}, {10000, 320, c.maxZ}, 1e-3);
    }
    // Mode on without a level: no trench.
    Sql("DELETE FROM ProjectInfo WHERE parmname = 'DXSW'");
    CCalEntity* e = Drain(80802);
    CCalItem* dig = Item(e, 80807, "m3");
    EXPECT_EQ(Run(e, dig, 1044).result, 1);
    EXPECT_TRUE(dig->GetCalSolid().empty());
}

TEST_F(DrainRuleTest, DeductionsOnTheItemsOwnSolids)
{
    sfrules::RuleDescScope rules(
        "[KouJ]\nTYPE43=扣墙\nComType43=302\nTYPE11=扣墙\nComType11=302\nTYPE54=扣基础土方\nComType54=505,808\n");
    // A wall 200 thick across the drain at x 4000.
    const auto across = [&](CCalEntity* drain) {
        CCalEntity* wall = Com(302, 0, {}, new BoxView({sftest::Box(4000, -1000, -1000, 200, 2000, 2000)}));
        drain->GetRelEntityMap()->emplace(wall->GetAcdbID(), wall);
    };
    const struct Case {
        const char* what;
        int itemId;
        const char* unit;
        int rule;
        bool view;
        double volume, area;
    } cases[] = {
        // The formwork keeps its channel faces: only the outer faces (in the
        // 0.03 strip outside the inset outline) lose 200 x 420 each.
        {"3043 on the formwork by the inset", 80802, "m2", 3043, true, 0, 2 * 2 * 200.0 * 420},
        // Without the inset body the wall takes nothing.
        {"3043 without the drain's view", 80802, "m2", 3043, false, 0, 0},
        // On the body the common deduction: the body's share in the wall.
        {"3043 on the body", 80801, "m3", 3043, true, 200 * 148800.0, -1},
        {"3011 on the formwork", 80802, "m2", 3011, true, 0, 2 * 2 * 200.0 * 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Drain(80802, {0, 0}, {}, {}, c.view);
        across(e);
        CCalItem* item = Item(e, c.itemId, c.unit);
        ASSERT_EQ(Run(e, item, 1029).result, 1);
        const auto v = Run(e, item, c.rule);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.volume, c.volume * 1e-6 + 1e-3);
        if (c.area >= 0) {
            EXPECT_NEAR(v.area, c.area, c.area * 1e-6 + 1e-3);
        }
    }

    CCalEntity* e = Drain(80802);
    across(e);
    CCalItem* body = Item(e, 80801, "m3");
    ASSERT_EQ(Run(e, body, 1029).result, 1);
    // A foundation type without an excavation solid takes nothing; a rule
    // the table does not describe answers 0; an "m" item is left alone.
    CCalEntity* other = Com(505, 0, {}, new BoxView({sftest::Box(0, -1000, -1000, 10000, 2000, 2000)}));
    e->GetRelEntityMap()->emplace(other->GetAcdbID(), other);
    const auto none = Run(e, body, 3054);
    EXPECT_EQ(none.result, 1);
    EXPECT_EQ(none.volume, 0.0);
    EXPECT_EQ(Run(e, body, 3044).result, 0);
    CCalItem* byLength = Item(e, 80801, "m");
    sfrules::ExpectNoValues(Run(e, byLength, 3011), "m");
    EXPECT_EQ(Run(e, byLength, 3011).result, 1);
    EXPECT_NEAR(Solids(body).at(0).volume, 1.488e9, 1.488e9 * 1e-6);
}

}  // namespace sfsporadicdrain_test
