// The drain's cushion and excavation: the layered cushion band, the two
// excavation methods with the working space and slope, the depth check, the
// dug cushion and the cut at the ground water.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DrainFixture.h"
#include "FloorPanel/SL_UIFunction.h"

namespace drain_earthwork_test {

using sfdrain::Bag;
using sfdrain::RuledItem;
using sftest::Body;

class DrainEarthworkTest : public sfdrain::DrainTest {
protected:
    // The ditch (600 wide, 500 deep) along +Y at the first elevation -1000.
    Bag Level() const { return PathBag(m_alongY.get(), m_y, {-1000, -1000}); }

    void ProjectValue(const std::string& name, const std::string& value)
    {
        Sql("DELETE FROM ProjectInfo WHERE parmname = ?", {name});
        Sql("INSERT INTO ProjectInfo (parmname, disparmname, parmvalue) VALUES (?, ?, ?)", {name, name, value});
    }

    static int Messages(const std::string& text)
    {
        int count = 0;
        for (const auto& m : SL_UIFunction::GetSentErrorMsgs()) count += m.text == text && m.code == 1000;
        return count;
    }

    static constexpr const char* kTooHigh = "基础底部标高高于室外自然地坪,土方计算出错,请先调整标高!";
};

TEST_F(DrainEarthworkTest, CushionLayersAndTheExcavationsThatReachThem)
{
    const int comId = Ditch(100, 100);
    // Layers at 0 (100 thick) and 1 (150 thick, listed last): the band is
    // the last one's, under the first; the widest extension is 80.
    const RuledItem lower = Cushion(100, 50, 0), upper = Cushion(150, 80, 1);
    const auto slope = [](const char* work, const char* k) {
        return Bag{{"土方工作面宽度(mm)", std::string(work)}, {"土方放坡系数", std::string(k)}};
    };
    const struct Case {
        const char* what;
        std::vector<RuledItem> items;
        double minX, maxX, minZ, maxZ, volume;
    } cases[] = {
        {"cushion band", {lower, upper}, -380, 380, -1750, -1600, 760.0 * 150 * 2000},
        // 1044: straight down to the cushion's bottom, the extension beyond
        // the sides, up to the natural ground.
        {"1044", {lower, upper, {80807, {}, {1044}}}, -380, 380, -1750, 0, 760.0 * 1750 * 2000},
        // 1040 with the cushion dug: zb -600, zt 1000, r 800 beyond the
        // working space of 300.
        {"1040, slope 0.5", {Cushion(100, 0, 0), {80807, slope("300", "0.5"), {1040}}}, -1400, 1400, -1600, 0,
         (1200.0 + 2800) / 2 * 1600 * 2000},
        {"1040, plumb", {Cushion(100, 0, 0), {80807, slope("300", "0"), {1040}}}, -600, 600, -1600, 0,
         1200.0 * 1600 * 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto placed = View(comId, Level(), c.items);
        CModelViewDrain& view = *placed->view;
        const bool cushion = c.items.back().id == 80803;
        AcDbEntity* solid = cushion ? view.GetCushionSolid(placed->entity.get())
                                    : view.GetWTFModelView(placed->entity.get());
        ASSERT_NE(solid, nullptr);
        EXPECT_EQ(cushion ? view.GetCushionSolid(placed->entity.get()) : view.GetWTFModelView(placed->entity.get()),
                  solid);
        const Body b = sftest::MeasuredInPlace(solid);
        sftest::ExpectExtents(b, {c.minX, 0, c.minZ}, {c.maxX, 2000, c.maxZ}, 1e-3);
        EXPECT_NEAR(b.volume, c.volume, c.volume * 1e-6);
    }
}

TEST_F(DrainEarthworkTest, ChamferedDitchCushionRunsAlongItsBottom)
{
    // Shape 80803: 400 wide, sides 100, chamfers 50 across and 80 high.
    const int comId = ShapeComponent(
        808, {{"B", "400"}, {"H", "500"}, {"b1", "100"}, {"b2", "100"}, {"c", "50"}, {"h4", "80"}}, 80803);
    // The band 100 thick under the chamfers: its outer points lie
    // 100 * hypot(80, 50) / 80 beyond the chamfers' tops.
    const double q = 100 * std::hypot(80.0, 50.0) / 80;
    const struct Case {
        const char* what;
        int rule;  // 0: the cushion
        double halfWidth, minZ, maxZ;
    } cases[] = {
        {"cushion", 0, 350 + q, -1600, -1420},
        // The excavation reaches the chamfers' width beyond the sides, not
        // the cushion's.
        {"1044", 1044, 350, -1600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto placed = View(comId, Level(), {Cushion(100, 30, 0), {80807, {}, {c.rule}}});
        CCalEntity* e = placed->entity.get();
        const Body b =
            sftest::MeasuredInPlace(c.rule ? placed->view->GetWTFModelView(e) : placed->view->GetCushionSolid(e));
        ASSERT_TRUE(b.built);
        sftest::ExpectExtents(b, {-c.halfWidth, 0, c.minZ}, {c.halfWidth, 2000, c.maxZ}, 1e-3);
    }
}

TEST_F(DrainEarthworkTest, RulesDecideWhetherTheCushionIsDug)
{
    const struct Case {
        std::vector<int> rules;
        int dug;
    } cases[] = {
        {{1040, 1027, 1026}, 1},
        {{1040, 1026, 1027}, 0},
        {{1040}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules.size() == 1 ? "neither" : std::to_string(c.rules[1]) + " first");
        auto placed = View(Ditch(100, 100), Level(), {{80807, {}, c.rules}});
        EXPECT_EQ(placed->view->IsWTFWithCushion(placed->entity.get(), placed->entity->GetCalItems()->back()), c.dug);
    }
}

TEST_F(DrainEarthworkTest, ExcavationNeedsItsItemRuleAndGroundAboveTheBottom)
{
    const int comId = Ditch(100, 100);
    const struct Case {
        const char* what;
        int type;
        std::vector<RuledItem> items;
    } cases[] = {
        {"no excavation item", 808, {Cushion(100, 0, 0)}},
        {"no rule", 808, {{80807, {}, {}}}},
        {"another first rule", 808, {{80807, {}, {1030, 1040}}}},
        {"not a drain", 807, {Cushion(100, 0, 0), {80807, {}, {1040}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto placed = View(comId, Level(), c.items);
        placed->entity->SetComType(c.type);
        EXPECT_EQ(placed->view->GetWTFModelView(placed->entity.get()), nullptr);
        if (c.type != 808) {
            EXPECT_EQ(placed->view->GetCushionSolid(placed->entity.get()), nullptr);
        }
    }

    for (const auto& [what, bag] : Incomplete()) {
        SCOPED_TRACE(what);
        auto placed = View(comId, bag, {Cushion(100, 0, 0), {80807, {}, {1044}}});
        EXPECT_EQ(placed->view->GetWTFModelView(placed->entity.get()), nullptr);
        EXPECT_EQ(placed->view->GetCushionSolid(placed->entity.get()), nullptr);
    }

    // Natural ground below the ditch's bottom (-1500): told on every call.
    // Method 1044 checks the cushion's bottom, 100 lower.
    ProjectValue("ZRDPG", "-1550");
    auto placed = View(comId, Level(), {Cushion(100, 0, 0), {80807, {}, {1040}}});
    EXPECT_EQ(placed->view->GetWTFModelView(placed->entity.get()), nullptr);
    EXPECT_EQ(placed->view->GetWTFModelView(placed->entity.get()), nullptr);
    EXPECT_EQ(Messages(kTooHigh), 2);
    auto deeper = View(comId, Level(), {Cushion(100, 0, 0), {80807, {}, {1044}}});
    EXPECT_NE(deeper->view->GetWTFModelView(deeper->entity.get()), nullptr);
    EXPECT_EQ(Messages(kTooHigh), 2);
}

TEST_F(DrainEarthworkTest, HeightOfTheBottomBelowGroundIsWrittenOnce)
{
    const int comId = Ditch(100, 100);
    const struct Case {
        int rule;
        Bag extra;
        double height;
    } cases[] = {
        {1040, {}, -1500},
        {1044, {}, -1600},
        {1040, {{"WTFHeight", -7.0}}, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Bag bag = Level();
        bag.insert(bag.end(), c.extra.begin(), c.extra.end());
        auto placed = View(comId, bag, {Cushion(100, 0, 0), {80807, {}, {c.rule}}});
        ASSERT_NE(placed->view->GetWTFModelView(placed->entity.get()), nullptr);
        CPropVariant* height = nullptr;
        ASSERT_EQ(placed->entity->GetPropW()->GetPropW("WTFHeight", height), 1);
        EXPECT_DOUBLE_EQ(height->GetAsDouble(), c.height);
    }
}

TEST_F(DrainEarthworkTest, GroundWaterCutsAsTheSoilAsks)
{
    const int comId = Ditch(100, 100);
    const struct Case {
        const char* what;
        const char* mode;
        const char* water;  // metres; null: none stored
        const char* soil;
        bool built;
        double minZ, maxZ;
        int told;
    } cases[] = {
        {"not considered", "0", "-1.2", "0", true, -1600, 0, 0},
        {"dry soil keeps what is above", "1", "-1.2", "0", true, -1200, 0, 0},
        {"dry soil, water below", "1", "-2.0", "0", true, -1600, 0, 0},
        {"wet soil keeps what is below", "1", "-1.2", "2", true, -1600, -1200, 0},
        {"wet soil, water below the bottom", "1", "-2.0", "2", false, 0, 0, 0},
        // A kind beyond the integers reads as 0, as every integer of a bag.
        {"soil kind out of range: dry", "1", "-1.2", "1e20", true, -1200, 0, 0},
        // Without the water level the excavation stays whole, and the user
        // is told.
        {"no water level", "1", nullptr, "0", true, -1600, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SL_UIFunction::ClearSentErrorMsgs();
        ProjectValue("DXSWMode", c.mode);
        Sql("DELETE FROM ProjectInfo WHERE parmname = 'DXSW'");
        if (c.water) ProjectValue("DXSW", c.water);
        auto placed = View(comId, Level(),
                           {Cushion(100, 0, 0), {80807, {{"土壤性质", std::string(c.soil)}}, {1040}}});
        const Body b = sftest::MeasuredInPlace(placed->view->GetWTFModelView(placed->entity.get()));
        ASSERT_EQ(b.built, c.built);
        EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs().size(), static_cast<std::size_t>(c.told));
        if (!c.built) continue;
        sftest::ExpectExtents(b, {-300, 0, c.minZ}, {300, 2000, c.maxZ}, 1e-3);
    }
}

TEST_F(DrainEarthworkTest, ClosedSlopedDrainIsDugLevel)
{
    const int comId = Ditch(100, 100);
    const auto square = sftest::Polyline({{0, 0, 0}, {4000, 0, 0}, {4000, 4000, 0}, {0, 4000, 0}}, true);
    auto placed = View(comId, PathBag(square.get(), {1, 0, 0}, {0, -20, -40, -20, 0}),
                       {Cushion(100, 0, 0), {80807, {}, {1044}}});
    const Body b = sftest::MeasuredInPlace(placed->view->GetWTFModelView(placed->entity.get()));
    ASSERT_TRUE(b.built);
    // The bottom lies level at the first elevation less the ditch and the
    // cushion, not following the slope down to -40.
    sftest::ExpectExtents(b, {-300, -300, -600}, {4300, 4300, 0}, 1e-3);
    EXPECT_NEAR(b.volume, 600.0 * 600 * 16000, 600.0 * 600 * 16);
}

}  // namespace drain_earthwork_test
