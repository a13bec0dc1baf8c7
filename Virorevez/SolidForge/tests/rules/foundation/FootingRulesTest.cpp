// Isolated footing rules: the formwork faces of the shape's bodies, the
// base-rule dispatch by key and item, the cushion formwork, the pit's work
// face, the shoring shell, the brick mould and the tamping face. The
// footing's section is the square (0, 0) to (1000, 1000), its bottom at
// -1500 on floor 1 (at 0), the natural ground at 0.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "FootingViewFixture.h"

namespace footingrules_test {
namespace {

using sffootingview::Attrs;
using sffootingview::Bag;
using Pt = CQNVectorEntityInfo_Pt;
using Bodies = std::vector<std::unique_ptr<CQNVectorEntityInfo_SimEnt>>;

class FootingRulesTest : public sffootingview::FootingViewTest {
protected:
    CCalEntity* Footing(int type = 503, const Bag& more = {})
    {
        Bag bag{{"d_jdbg", CPropVariant(-1500.0)}, {"H", CPropVariant(std::string("600"))}};
        bag.insert(bag.end(), more.begin(), more.end());
        return Add(type, bag, SectionComponent(type, 1000, 1000));
    }
    // A footing whose shape is the bodies, with the bag.
    CCalEntity* Shaped(int type, Bodies bodies, const Bag& bag)
    {
        return Add(type, bag, ShapeComponent(type, std::move(bodies), 50300));
    }
    static std::unique_ptr<CQNVectorEntityInfo_CFT> Box(Pt p1, Pt p2, Pt p3, const char* height, const char* times = "1")
    {
        auto box = std::make_unique<CQNVectorEntityInfo_CFT>(p1, p2, p3);
        box->SetGD(height);
        box->SetDTBL(times);
        return box;
    }
    static CQNVectorBianArray Square(double x0, double size, int corners = 4)
    {
        using Bian = CQNVectorEntityInfo_Bian;
        const std::string a = std::to_string(x0), b = std::to_string(x0 + size);
        CQNVectorBianArray edges{Bian(Bian::Line, Pt(a, a, "0")), Bian(Bian::Line, Pt(b, a, "0")),
                                 Bian(Bian::Line, Pt(b, b, "0")), Bian(Bian::Line, Pt(a, b, "0"))};
        edges.resize(static_cast<std::size_t>(corners));
        return edges;
    }
    static bool Said(const std::string& text)
    {
        for (const auto& m : SL_UIFunction::GetSentErrorMsgs())
            if (m.text == text && m.code == 1000) return true;
        return false;
    }
};

TEST_F(FootingRulesTest, FormworkIsTheSideFacesOfEveryShapeBody)
{
    const Bag plain{{"d_jdbg", CPropVariant(-1500.0)}};
    const Bag withH{{"d_jdbg", CPropVariant(-1500.0)}, {"H", CPropVariant(std::string("600"))}};
    struct Case {
        const char* what;
        int type;
        std::function<Bodies()> bodies;
        Bag bag;
        double area;
        std::size_t count;
    } cases[] = {
        // The box (0, 0), (0, 500), (800, 500) is the 500 x 800 rectangle:
        // 2600 round, 600 high, both faces counted.
        {"a box", 503, [] { Bodies b; b.push_back(Box(Pt("0", "0", "0"), Pt("0", "500", "0"), Pt("800", "500", "0"), "600")); return b; },
         plain, 2 * 2600 * 600.0, 1},
        // The same box turned: its fourth corner closes the parallelogram.
        {"a turned box", 503, [] { Bodies b; b.push_back(Box(Pt("0", "0", "0"), Pt("300", "400", "0"), Pt("940", "-80", "0"), "600")); return b; },
         plain, 2 * 2600 * 600.0, 1},
        {"height 0 without H: no face", 503, [] { Bodies b; auto s = std::make_unique<CQNVectorEntityInfo_JM>(Square(0, 1000)); s->SetGD("0"); b.push_back(std::move(s)); return b; },
         plain, 0, 0},
        {"height 0 takes H", 503, [] { Bodies b; auto s = std::make_unique<CQNVectorEntityInfo_JM>(Square(0, 1000)); s->SetGD("0"); b.push_back(std::move(s)); return b; },
         withH, 2 * 4000 * 600.0, 1},
        {"0.03 high: no face", 503, [] { Bodies b; b.push_back(Box(Pt("0", "0", "0"), Pt("0", "500", "0"), Pt("800", "500", "0"), "0.03")); return b; },
         plain, 0, 0},
        // Multiplier 2.7: built twice, and the faces counted twice, also
        // where the footing's faces are united.
        {"504 twice", 504, [] { Bodies b; b.push_back(Box(Pt("0", "0", "0"), Pt("0", "500", "0"), Pt("800", "500", "0"), "600", "2.7")); return b; },
         plain, 2 * 2 * 2600 * 600.0, 8},
        // A multiplier text that does not evaluate counts as 1.
        {"504, no multiplier", 504, [] { Bodies b; b.push_back(Box(Pt("0", "0", "0"), Pt("0", "500", "0"), Pt("800", "500", "0"), "600", "")); return b; },
         plain, 2 * 2600 * 600.0, 4},
        {"504, a multiplier of letters", 504, [] { Bodies b; b.push_back(Box(Pt("0", "0", "0"), Pt("0", "500", "0"), Pt("800", "500", "0"), "600", "n")); return b; },
         plain, 2 * 2600 * 600.0, 4},
        {"503 twice", 503, [] { Bodies b; b.push_back(Box(Pt("0", "0", "0"), Pt("0", "500", "0"), Pt("800", "500", "0"), "600", "2.7")); return b; },
         plain, 2 * 2 * 2600 * 600.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* f = Shaped(c.type, c.bodies(), c.bag);
        CCalItem* item = Item(f, c.type * 100 + 2, "m2");
        const auto v = Run(f, item, 1017);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, c.area, 1.0);
        EXPECT_EQ(item->GetCalSolid().size(), c.count);
    }
    // A multiplier past any count of bodies measures nothing.
    for (const char* multiplier : {"3e9", "5e12"}) {
        SCOPED_TRACE(multiplier);
        Bodies b;
        b.push_back(Box(Pt("0", "0", "0"), Pt("0", "500", "0"), Pt("800", "500", "0"), "600", multiplier));
        CCalEntity* f = Shaped(504, std::move(b), plain);
        CCalItem* item = Item(f, 50402, "m2");
        const auto v = Run(f, item, 1017);
        EXPECT_EQ(v.result, 0);
        EXPECT_EQ(v.area, 0.0);
        EXPECT_TRUE(item->GetCalSolid().empty());
    }
}

TEST_F(FootingRulesTest, FrustumOutlinesMustHaveEqualCorners)
{
    Bodies bodies;
    auto frustum = std::make_unique<CQNVectorEntityInfo_TAI>(Square(0, 1000), Square(100, 800, 3));
    frustum->SetGD("600");
    bodies.push_back(std::move(frustum));
    CCalEntity* f = Shaped(503, std::move(bodies), {{"d_jdbg", CPropVariant(-1500.0)}});
    const auto v = Run(f, Item(f, 50302, "m2"), 1017);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.area, 0.0);
    EXPECT_TRUE(Said("台边数不一致!"));

    // Outlines that agree within the point tolerance are equal: the body's
    // upright sides, 600 high, both faces counted.
    Bodies close;
    auto upright = std::make_unique<CQNVectorEntityInfo_TAI>(Square(0, 1000), Square(0.00001, 1000));
    upright->SetGD("600");
    close.push_back(std::move(upright));
    CCalEntity* g = Shaped(503, std::move(close), {{"d_jdbg", CPropVariant(-1500.0)}});
    EXPECT_NEAR(Run(g, Item(g, 50302, "m2"), 1017).area, 2 * 4000 * 600.0, 1.0);
}

TEST_F(FootingRulesTest, KeysBeforeItemsThenTheRoutines)
{
    const Bag cushion = Attrs({{"垫层外伸宽度(mm)", "100"}, {"垫层厚度(mm)", "100"}, {"垫层相对位置", "0"}});
    CCalEntity* f = Footing();
    CCalItem* layer = Item(f, 50303, "m3", cushion);
    // 50303 under 1040 is the cushion: 1200 x 1200 x 100.
    const auto dc = Run(f, layer, 1040);
    EXPECT_EQ(dc.result, 1);
    EXPECT_NEAR(dc.volume, 1.44e8, 1.0);
    // 1017 on 50303 is the formwork of the shape: its section, H 600 high.
    const auto form = Run(f, layer, 1017);
    EXPECT_NEAR(form.area, 2 * 4000 * 600.0, 1.0);
    // A key no routine takes.
    const auto none = Run(f, Item(f, 50301, "m3"), 1002);
    EXPECT_EQ(none.result, 1);
    sfrules::ExpectNoValues(none, "1002");
}

TEST_F(FootingRulesTest, CushionFormworkWhateverItsThickness)
{
    for (int type : {503, 504}) {
        SCOPED_TRACE(type);
        CCalEntity* f = Footing(type);
        Layer(f, type * 100 + 3, "100", "0.02");
        CCalItem* item = Item(f, type * 100 + 4, "m2", Attrs({{"垫层外伸宽度(mm)", "100"}, {"垫层厚度(mm)", "0.02"}}));
        const auto v = Run(f, item, 1002);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, 2 * 4800 * 0.02, 1e-3);
        EXPECT_EQ(item->GetCalSolid().size(), type == 504 ? 4u : 1u);
    }
}

TEST_F(FootingRulesTest, WorkFaceMethodTwoAddsNoCushionToThePitOnly)
{
    // The cushion 100 out, 100 thick; work face 300. The pit's method must
    // be exactly "1"; shoring and tamping take any non-zero method.
    const auto run = [&](const char* method, int rule) {
        CCalEntity* f = Footing();
        Layer(f, 50303, "100", "100");
        Bag attrs = Attrs({{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0"}});
        if (method) attrs.emplace_back("工作面计算方法", CPropVariant(std::string(method)));
        return Run(f, Item(f, rule == 1055 ? 50308 : rule == 1028 ? 50306 : 50305, "m3", attrs), rule);
    };
    // Pit: 1600 square from the cushion's bottom -1600 up to the ground.
    EXPECT_NEAR(run("2", 1040).volume, 1600.0 * 1600 * 1600, 1e3);
    EXPECT_NEAR(run(nullptr, 1040).volume, run("2", 1040).volume, 1.0);
    EXPECT_NEAR(run("1", 1040).volume, 1800.0 * 1800 * 1600, 1e3);
    // Tamping: 1600 square (1800 with the cushion width), both faces.
    EXPECT_NEAR(run(nullptr, 1055).area, 2 * 1600.0 * 1600, 1.0);
    EXPECT_NEAR(run("2", 1055).area, 2 * 1800.0 * 1800, 1.0);
    EXPECT_GT(run("2", 1028).volume, run(nullptr, 1028).volume);
}

TEST_F(FootingRulesTest, AFailedGroundWaterCutMeasuresNothing)
{
    CCalEntity* f = Footing();
    Layer(f, 50303, "100", "100");
    ExpectPitsDropped(f, Item(f, 50305, "m3", Attrs({{"土方工作面宽度(mm)", "300"}})), {1040, 1044});
}

TEST_F(FootingRulesTest, ShoringShellThickness)
{
    struct Case {
        const char* unit;
        const char* board;
        double thick;
    } cases[] = {{"m3", "50", 50}, {"m3", "0.02", 0.03}, {"m2", "50", 0.03}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.board);
        CCalEntity* f = Footing();
        const auto v = Run(f, Item(f, 50306, c.unit, Attrs({{"挡土板厚度(mm)", c.board}})), 1028);
        EXPECT_EQ(v.result, 1);
        // From the bottom -1500 up to the ground, inside the 1000 square.
        const double inner = 1000 - 2 * c.thick;
        EXPECT_NEAR(v.volume, (1e6 - inner * inner) * 1500, 1.0);
    }
    // Nothing when the bottom does not lie below the ground.
    Ground(-2000);
    CCalEntity* f = Footing();
    const auto v = Run(f, Item(f, 50306, "m3", Attrs({{"挡土板厚度(mm)", "50"}})), 1028);
    EXPECT_EQ(v.result, 1);
    EXPECT_EQ(v.volume, 0.0);
}

TEST_F(FootingRulesTest, BrickMouldHeightAndThickness)
{
    struct Case {
        const char* what;
        Bag attrs;
        const char* unit;
        double volume;
        bool message;
    } cases[] = {
        {"-1 takes H", Attrs({{"砖胎膜高度(mm)", "-1"}, {"砖胎膜厚度(mm)", "120"}}), "m3", (1240.0 * 1240 - 1e6) * 600, false},
        {"the other spelling", Attrs({{"砖胎模高度(mm)", "300"}, {"砖胎模厚度(mm)", "120"}}), "m3", (1240.0 * 1240 - 1e6) * 300, false},
        {"not m3: 0.03", Attrs({{"砖胎膜高度(mm)", "300"}, {"砖胎膜厚度(mm)", "120"}}), "m2", (1000.06 * 1000.06 - 1e6) * 300, false},
        {"no height", Attrs({{"砖胎膜厚度(mm)", "120"}}), "m3", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SL_UIFunction::ClearSentErrorMsgs();
        CCalEntity* f = Footing();
        CCalItem* item = Item(f, 50307, c.unit, c.attrs);
        const auto v = Run(f, item, 1029);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.volume, 1.0);
        EXPECT_EQ(Said("转胎膜高度为0"), c.message);
        EXPECT_EQ(item->GetCalSolid().empty(), c.message);
    }
}

TEST_F(FootingRulesTest, BrickMouldOfNoThicknessIsNone)
{
    // An "m3" mould whose thickness is 0, empty or negative leaves no ring:
    // the view's mould and the rule's both give nothing, without a boolean
    // failure.
    for (const char* thick : {"0", "", "-50"}) {
        SCOPED_TRACE(thick);
        CCalEntity* f = Footing();
        CCalItem* item = Item(f, 50307, "m3", Attrs({{"砖胎膜高度(mm)", "300"}, {"砖胎膜厚度(mm)", thick}}));
        AcDbEntity* mould = nullptr;
        EXPECT_NO_THROW(mould = m_view.CreateDLJ_ZTMSolid(nullptr, f, 1));
        EXPECT_EQ(mould, nullptr);
        delete mould;
        sfrules::RuleValues v{};
        EXPECT_NO_THROW(v = Run(f, item, 1029));
        sfrules::ExpectNoValues(v, thick);
        EXPECT_TRUE(item->GetCalSolid().empty());
    }
}

TEST_F(FootingRulesTest, TampingWithoutWorkFaceOrCushionIsTheSection)
{
    CCalEntity* f = Footing();
    CCalItem* item = Item(f, 50308, "m2");
    const auto v = Run(f, item, 1054);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2e6, 1.0);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    const auto b = sftest::MeasuredInPlace(item->GetCalSolid()[0]);
    EXPECT_NEAR(b.ext.minPoint().z, -1500, 1e-6);
}

TEST_F(FootingRulesTest, NoSectionSaysSoAndMeasuresNothing)
{
    CCalEntity* f = Add(503, {{"d_jdbg", CPropVariant(-1500.0)}});
    for (int rule : {1028, 1029, 1055}) {
        SCOPED_TRACE(rule);
        SL_UIFunction::ClearSentErrorMsgs();
        CCalItem* item = Item(f, 50306, "m3", Attrs({{"砖胎膜高度(mm)", "300"}}));
        const auto v = Run(f, item, rule);
        EXPECT_EQ(v.result, 0);
        sfrules::ExpectNoValues(v, "no section");
        EXPECT_TRUE(item->GetCalSolid().empty());
        EXPECT_TRUE(Said("截面分析出错!"));
    }
}

}  // namespace
}  // namespace footingrules_test
