// The cached companions of footings, strips and type-512 foundations: each kept
// under its own name, one entry per mode. The footing is 1000 x 1000 with
// its bottom at -1500, the type-512 box 1000 x 1000 x 500 likewise; floor at
// 0, natural ground -300.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"

#include "FootingViewFixture.h"
#include "Host/AcDbEntity.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"

namespace modelviewbasecachesfooting_test {
namespace {

using sffootingview::Attrs;
using sffootingview::Bag;

class CountedFootingView : public CModelViewBase {
public:
    std::size_t Cached() { return m_solids.Mode1().size() + m_solids.OtherModes().size(); }
    std::size_t Trashed() const { return m_trash.size(); }
};

CCalItem* WithRules(CCalItem* item, std::initializer_list<int> rules)
{
    for (int rule : rules) item->AddCalAlgRule(nullptr, rule);
    return item;
}

// A getter asked on the view, with what it should give.
struct GetterCase {
    const char* name;
    std::function<AcDbEntity*(CountedFootingView&)> get;
    double volume;  // < 0: not measured
};

// Each getter twice: one solid built once, the same pointer, one new entry
// per getter, all solids apart.
void ExpectOwnEntries(CountedFootingView& view, const std::vector<GetterCase>& cases)
{
    std::vector<AcDbEntity*> seen;
    for (const GetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = view.Cached();
        AcDbEntity* solid = c.get(view);
        ASSERT_TRUE(solid);
        // The second request builds nothing: no body comes into being.
        const int bodies = CEntityFactory::GetEntNum();
        EXPECT_EQ(c.get(view), solid);
        EXPECT_EQ(CEntityFactory::GetEntNum(), bodies);
        EXPECT_EQ(view.Cached(), before + 1);
        for (AcDbEntity* other : seen) EXPECT_NE(other, solid);
        seen.push_back(solid);
        if (c.volume >= 0) {
            EXPECT_NEAR(sftest::Volume(solid), c.volume, 1e3);
        }
    }
}

class FootingCachesTest : public sffootingview::FootingViewTest {
protected:
    CountedFootingView m_cached;
};

TEST_F(FootingCachesTest, FootingCushionTampingAndShoringKeepTheirOwnEntries)
{
    Ground(-300);
    CCalEntity* e = Add(503, {{"d_jdbg", CPropVariant(-1500.0)}}, SectionComponent(503, 1000, 1000));
    Layer(e, 50303, "100", "100");
    Item(e, 50305, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    Item(e, 50306, "m3", Attrs({{"挡土板厚度(mm)", "50"}, {"土方工作面宽度(mm)", "300"}}));
    Item(e, 50308, "m2", Attrs({{"土方工作面宽度(mm)", "300"}}));
    AcDbEntity* shoring = m_cached.GetDLJ_TFZHModelView(e, e);
    AcDbEntity* tamping = m_cached.GetDLJ_YTDHModelView(e, e);
    AcDbEntity* cushion = m_cached.GetDLJ_DCModelView(e, e);
    ASSERT_TRUE(shoring && tamping && cushion);
    EXPECT_NE(shoring, tamping);
    EXPECT_NE(tamping, cushion);
    EXPECT_EQ(m_cached.Cached(), 3u);
    EXPECT_EQ(m_cached.GetDLJ_YTDHModelView(e, e), tamping);
    EXPECT_EQ(m_cached.GetDLJ_DCModelView(e, e), cushion);
    EXPECT_EQ(m_cached.Cached(), 3u);
}

TEST_F(FootingCachesTest, FootingExcavationByRule)
{
    // The strip's trench crossing the footing (see the crossing box tests):
    // 1021 and 1041 measure the crossing on the footing's own outline
    // (1000 along the line, 2800 wide, 1300 deep), 1022 and 1042 on the
    // outline widened by 300 + 100; each call builds a new box on the
    // trash list and keeps nothing.
    Ground(-300);
    CCalEntity* footing = CentredFooting(AcGePoint3d(0, 500, 0), SectionComponent(503, 1000, 1000));
    CCalEntity* strip = TrenchStrip(-5000, 500, 5000, 500);
    struct Cross {
        int rule;
        double length;
    } crosses[] = {{1021, 1000}, {1041, 1000}, {1022, 1800}, {1042, 1800}};
    std::size_t trashed = 0;
    for (const Cross& c : crosses) {
        SCOPED_TRACE(c.rule);
        CCalItem* item = WithRules(Item(strip, 50105, "m3"), {c.rule});
        AcDbEntity* first = m_cached.GetDLJ_NormalWTFModelView(strip, item, footing);
        AcDbEntity* second = m_cached.GetDLJ_NormalWTFModelView(strip, item, footing);
        ASSERT_TRUE(first && second);
        EXPECT_NE(first, second);
        EXPECT_NEAR(sftest::Volume(second), c.length * 2800 * 1300, 10);
        trashed += 2;
        EXPECT_EQ(m_cached.Trashed(), trashed);
    }
    EXPECT_EQ(m_cached.Cached(), 0u);
    m_cached.ClearModelViewTrash();
    EXPECT_EQ(m_cached.Trashed(), 0u);
    // 1023, 1040 and 1043: the sloped pit of the rule-1026 choice (none:
    // the one with the cushion, shared with GetDLJ_WTFModelView's F 1);
    // 1026 first: the other entry. 1024 and 1044: the pit widened by the
    // cushion. Another rule: the message each time, nothing kept.
    AcDbEntity* pit = m_cached.GetDLJ_WTFModelView(strip, footing, 1);
    ASSERT_TRUE(pit);
    for (int rule : {1023, 1040, 1043})
        EXPECT_EQ(m_cached.GetDLJ_NormalWTFModelView(strip, WithRules(Item(strip, 50105, "m3"), {rule}), footing), pit)
            << rule;
    AcDbEntity* stepped =
        m_cached.GetDLJ_NormalWTFModelView(strip, WithRules(Item(strip, 50105, "m3"), {1023, 1026}), footing);
    EXPECT_NE(stepped, pit);
    EXPECT_EQ(m_cached.GetDLJ_WTFModelView(strip, footing, 0), stepped);
    AcDbEntity* widened =
        m_cached.GetDLJ_NormalWTFModelView(strip, WithRules(Item(strip, 50105, "m3"), {1024}), footing);
    ASSERT_TRUE(widened);
    EXPECT_EQ(m_cached.GetDLJ_NormalWTFModelView(strip, WithRules(Item(strip, 50105, "m3"), {1044}), footing), widened);
    // The footing's 1000 square widened by the cushion 100, from -1600 up
    // to -300.
    EXPECT_NEAR(sftest::Volume(widened), 1200.0 * 1200 * 1300, 10);
    EXPECT_EQ(m_cached.Cached(), 3u);
    SL_UIFunction::ClearSentErrorMsgs();
    CCalItem* odd = WithRules(Item(strip, 50105, "m3"), {1045});
    EXPECT_EQ(m_cached.GetDLJ_NormalWTFModelView(strip, odd, footing), nullptr);
    EXPECT_EQ(m_cached.GetDLJ_NormalWTFModelView(strip, odd, footing), nullptr);
    EXPECT_EQ(SentTexts(1000),
              std::vector<std::string>(2, "CModelViewBase::GetDLJ_NormalWTFModelView::没有找到指定的计算规则,1045"));
    EXPECT_EQ(m_cached.Cached(), 3u);
    EXPECT_EQ(m_cached.Trashed(), 0u);
}

TEST_F(FootingCachesTest, FootingAndTypeFiveTwelveGettersKeepTheirOwnEntries)
{
    Ground(-300);
    CCalEntity* footing = Add(503, {{"d_jdbg", CPropVariant(-1500.0)}}, SectionComponent(503, 1000, 1000));
    Layer(footing, 50303, "100", "100");
    Item(footing, 50305, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    Item(footing, 50307, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}}));
    CCalEntity* pier = Add(512,
                           {{"d_jdbg", CPropVariant(-1500.0)},
                            {"mat_trans", CPropVariant(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -1500)))}},
                           BoxComponent(512, "1000", "1000", "500"));
    Layer(pier, 51206, "100", "100");
    Item(pier, 51204, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    Item(pier, 51205, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "120"}}));
    // Hand values: the footing's cushion 1000 x 1000 x 100 within its
    // section; its mould ring 240 thick, 500 high; its pit 1600 square
    // (work face 300) from the cushion bottom -1600 up to -300 (the F 0
    // pit digs the same); the pier's pit 1800 square (300 + 100) 1300 deep
    // and its mould walls 120 outside, 500 high.
    const std::vector<GetterCase> cases = {
        {"footing cushion without widening", [&](CountedFootingView& v) { return v.GetDLJ_DCNoKZModelView(footing, footing); },
         1000.0 * 1000 * 100},
        {"footing brick mould", [&](CountedFootingView& v) { return v.GetDLJ_ZTMModelView(footing, footing); },
         (1480.0 * 1480 - 1000.0 * 1000) * 500},
        {"footing pit, F 1", [&](CountedFootingView& v) { return v.GetDLJ_WTFModelView(footing, footing, 1); },
         1600.0 * 1600 * 1300},
        {"footing pit, F 0", [&](CountedFootingView& v) { return v.GetDLJ_WTFModelView(footing, footing, 0); }, -1},
        {"pier pit", [&](CountedFootingView& v) { return v.GetZD_WTFModelView(pier, nullptr, pier); },
         1800.0 * 1800 * 1300},
        {"pier brick mould", [&](CountedFootingView& v) { return v.GetZD_ZTMModelView(pier, pier); },
         (1240.0 * 1240 - 1000.0 * 1000) * 500},
    };
    ExpectOwnEntries(m_cached, cases);
}

TEST_F(FootingCachesTest, StripGettersKeepTheirOwnEntries)
{
    // The strip (600 x 400 along x 0..10000, bottom -1500) with a cushion
    // 100 / 100, a trench item to the ground (-300) with work face 300,
    // shoring, brick mould and tamping items, and a wall on it.
    Ground(-300);
    Bag bag = sffoundation::StripBag(0, 0, 10000, 0);
    auto path = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    path->setElevation(-1500);
    for (auto& [key, value] : bag)
        if (key == "Pl_Path") value = CPropVariant(*path);
    bag.emplace_back("dArr_WidthOfWallOnMe", CPropVariant(AcGeDoubleArray{240.0}));
    CCalEntity* strip = Add(501, bag, StripComponent(600, 400));
    Item(strip, 50103, "m3", Attrs({{"垫层外伸宽度(mm)", "100"}, {"垫层厚度(mm)", "100"}}));
    const Bag dig = Attrs({{"土方工作面宽度(mm)", "300"}, {"挖土深度(mm)", "至自然地坪标高"}});
    Item(strip, 50105, "m3", dig);
    CCalItem* shoring = Item(strip, 50106, "m3", Attrs({{"厚度(mm)", "50"}, {"土方工作面宽度(mm)", "300"}}));
    Item(strip, 50107, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}}));
    Item(strip, 50108, "m2", Attrs({{"土方工作面宽度(mm)", "300"}}));
    // The excavation items asking by rule carry the same values: the
    // builders read the strip's last one.
    const auto rule = [&](std::initializer_list<int> rules) { return WithRules(Item(strip, 50105, "m3", dig), rules); };
    const auto body = [&](int r) { return WithRules(Item(strip, 50100, "m3"), {r}); };
    CCalItem* r1021 = rule({1021});
    CCalItem* r1022 = rule({1022});
    CCalItem* r1023 = rule({1023});
    CCalItem* r1024 = rule({1024});
    CCalItem* r1044 = rule({1044});
    CCalItem* plain = body(1024);
    CCalItem* walls = body(1038);
    CCalItem* beams = body(1039);
    CCalEntity* beam = Add(401, {});
    // Generating the strip's own view writes its parts' extended paths.
    strip->GetModelView()->GetSolidEntity();
    const std::vector<GetterCase> cases = {
        {"brick mould", [&](CountedFootingView& v) { return v.GetTTJ_ZTMModelView(strip, strip); }, -1},
        {"tamping", [&](CountedFootingView& v) { return v.GetTTJ_YTDHModelView(strip, strip); }, -1},
        {"cushion without widening", [&](CountedFootingView& v) { return v.GetTTJ_DCNoKZModelView(strip); }, -1},
        {"trench with shoring", [&](CountedFootingView& v) { return v.GetTTJ_TFZHModelView(strip, strip); }, -1},
        {"trench 1021", [&](CountedFootingView& v) { return v.GetTTJ_NormalWTFModelView(strip, r1021, strip); }, -1},
        {"trench 1022", [&](CountedFootingView& v) { return v.GetTTJ_NormalWTFModelView(strip, r1022, strip); }, -1},
        {"trench 1023", [&](CountedFootingView& v) { return v.GetTTJ_NormalWTFModelView(strip, r1023, strip); }, -1},
        {"trench 1024", [&](CountedFootingView& v) { return v.GetTTJ_NormalWTFModelView(strip, r1024, strip); }, -1},
        {"trench 1044", [&](CountedFootingView& v) { return v.GetTTJ_NormalWTFModelView(strip, r1044, strip); }, -1},
        {"trench with the cushion", [&](CountedFootingView& v) { return v.GetTTJ_WTFSolidModelView(strip, strip, 0, 1); },
         -1},
        {"plain body", [&](CountedFootingView& v) { return v.GetTTJ_SolidModelView(beam, plain, strip); }, -1},
        {"body with walls", [&](CountedFootingView& v) { return v.GetTTJ_SolidModelView(beam, walls, strip); }, -1},
        {"body with beams", [&](CountedFootingView& v) { return v.GetTTJ_SolidModelView(beam, beams, strip); }, -1},
    };
    ExpectOwnEntries(m_cached, cases);
    // 1021 without the rule-1026 choice is the trench without work face,
    // the same entry as GetTTJ_WTFSolidModelView's F 1; 1041, 1042, 1040
    // and 1043 meet their partners' entries.
    EXPECT_EQ(m_cached.GetTTJ_WTFSolidModelView(strip, strip, 1, 1),
              m_cached.GetTTJ_NormalWTFModelView(strip, r1021, strip));
    EXPECT_EQ(m_cached.GetTTJ_NormalWTFModelView(strip, rule({1041}), strip),
              m_cached.GetTTJ_NormalWTFModelView(strip, r1021, strip));
    EXPECT_EQ(m_cached.GetTTJ_NormalWTFModelView(strip, rule({1042}), strip),
              m_cached.GetTTJ_NormalWTFModelView(strip, r1022, strip));
    for (int r : {1040, 1043})
        EXPECT_EQ(m_cached.GetTTJ_NormalWTFModelView(strip, rule({r}), strip),
                  m_cached.GetTTJ_NormalWTFModelView(strip, r1023, strip))
            << r;
    // A beam asking for the trench: the strip's own last trench item
    // decides the path (none on a bare strip: nothing, nothing kept).
    const std::size_t kept = m_cached.Cached();
    CCalEntity* bare = Add(501, sffoundation::StripBag(0, 5000, 10000, 5000), StripComponent(600, 400));
    EXPECT_EQ(m_cached.GetTTJ_NormalWTFModelView(beam, r1023, bare), nullptr);
    EXPECT_EQ(m_cached.GetTTJ_TFZHModelView(beam, bare), nullptr);
    EXPECT_EQ(m_cached.Cached(), kept);
    // Another rule: the message each time, nothing kept.
    SL_UIFunction::ClearSentErrorMsgs();
    CCalItem* odd = rule({1045});
    EXPECT_EQ(m_cached.GetTTJ_NormalWTFModelView(strip, odd, strip), nullptr);
    EXPECT_EQ(m_cached.GetTTJ_NormalWTFModelView(strip, odd, strip), nullptr);
    EXPECT_EQ(SentTexts(1000),
              std::vector<std::string>(2, "CModelViewBase::GetTTJ_NormalWTFModelView::没有找到指定的计算规则,1045"));
    EXPECT_EQ(m_cached.Cached(), kept);
    (void)shoring;
}

TEST_F(FootingCachesTest, StripBodyPiecesByRule)
{
    // The strip of the 600 x 400 section along x 0..10000; the requester a
    // beam. Rule 1040: the view's own first body, kept by the view and not
    // in the caches; 1045: the message on every request, nothing kept.
    CCalEntity* strip = Add(501, sffoundation::StripBag(0, 0, 10000, 0), StripComponent(600, 400));
    CCalEntity* beam = Add(401, {});
    CountedFootingView& view = m_cached;
    view.SetCalEntity(strip);
    view.SetComProp(strip->GetPropW());
    view.SetComID(strip->GetComID());
    CCalItem* own = Item(beam, 40101, "m3");
    own->AddCalAlgRule(nullptr, 1040);
    AcDbEntity* body = view.GetTTJ_SolidModelView(beam, own, strip);
    ASSERT_TRUE(body);
    EXPECT_EQ(view.GetSolidEntity().front(), body);
    EXPECT_EQ(view.GetTTJ_SolidModelView(beam, own, strip), body);
    EXPECT_EQ(view.Cached(), 0u);
    SL_UIFunction::ClearSentErrorMsgs();
    CCalItem* odd = Item(beam, 40101, "m3");
    odd->AddCalAlgRule(nullptr, 1045);
    EXPECT_EQ(view.GetTTJ_SolidModelView(beam, odd, strip), nullptr);
    EXPECT_EQ(view.GetTTJ_SolidModelView(beam, odd, strip), nullptr);
    EXPECT_EQ(SentTexts(1000),
              std::vector<std::string>(2, "CModelViewBase::GetTTJ_SolidModelView::没有找到指定的计算规则,1045"));
    EXPECT_EQ(view.Cached(), 0u);
    // The plain body (1024) is kept.
    CCalItem* plain = Item(beam, 40101, "m3");
    plain->AddCalAlgRule(nullptr, 1024);
    AcDbEntity* kept = view.GetTTJ_SolidModelView(beam, plain, strip);
    EXPECT_EQ(view.GetTTJ_SolidModelView(beam, plain, strip), kept);
    EXPECT_EQ(view.Cached(), 1u);
}

TEST_F(FootingCachesTest, StripCushionDecidedByTheStripsOwnItemForABeam)
{
    // The strip's last cushion item follows its own path (rule 1024): the
    // beam's request takes the own-path key; without such an item, nothing
    // and nothing kept.
    CCalEntity* strip = Add(501, sffoundation::StripBag(0, 0, 10000, 0), StripComponent(600, 400));
    CCalEntity* beam = Add(401, {});
    CCalItem* asked = Item(beam, 40103, "m3");
    asked->AddCalAlgRule(nullptr, 1021);
    EXPECT_EQ(m_cached.GetTTJ_DCModelView(beam, asked, strip), nullptr);
    EXPECT_EQ(m_cached.Cached(), 0u);
    CCalItem* layer = Item(strip, 50103, "m3", Attrs({{"垫层厚度(mm)", "100"}, {"垫层外伸宽度(mm)", "100"}}));
    layer->AddCalAlgRule(nullptr, 1024);
    AcDbEntity* cushion = m_cached.GetTTJ_DCModelView(beam, asked, strip);
    ASSERT_TRUE(cushion);
    // The strip asking with its own item of rule 1024 meets the same entry;
    // without a requester the extended-path entry is another one.
    EXPECT_EQ(m_cached.GetTTJ_DCModelView(strip, layer, strip), cushion);
    EXPECT_EQ(m_cached.Cached(), 1u);
    m_cached.GetTTJ_DCModelView(nullptr, nullptr, strip);
    EXPECT_EQ(m_cached.Cached(), 2u);
}

TEST_F(FootingCachesTest, TypeFiveTwelveCushionInBothModes)
{
    // The slab 1200 x 1200 x 100 under the box, in each mode its own.
    CCalEntity* e = Add(512,
                        {{"d_jdbg", CPropVariant(-1500.0)},
                         {"mat_trans", CPropVariant(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -1500)))}},
                        BoxComponent(512, "1000", "1000", "500"));
    Layer(e, 51206, "100", "100");
    AcDbEntity* other = m_cached.GetZD_DCModelView(e, e);
    ASSERT_TRUE(other);
    EXPECT_NEAR(sftest::Volume(other), 1.44e8, 10);
    AcDbEntity* shown = nullptr;
    {
        CEntityCreateModeCtl display(1);
        shown = m_cached.GetZD_DCModelView(e, e);
        EXPECT_EQ(m_cached.GetZD_DCModelView(e, e), shown);
    }
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, other);
    EXPECT_NEAR(sftest::Volume(shown), 1.44e8, 10);
    EXPECT_EQ(m_cached.GetZD_DCModelView(e, e), other);
    EXPECT_EQ(m_cached.Cached(), 2u);
}

}  // namespace
}  // namespace modelviewbasecachesfooting_test
