// The foundation view's cached companions: one build per key and mode, a
// null build kept, the rule-driven variants and the unions with shoring.
// The raft is 10 x 20 m from the origin, top 0, "hd" 500, one cushion layer
// 100 thick and 100 wide; natural ground and floor at 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "RaftViewFixture.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidMeasure.h"

namespace modelviewbasecaches_test {
namespace {

using sfraftview::Attrs;

// The view with its cache sizes in sight.
class CountedView : public CModelViewBase {
public:
    std::size_t Cached() { return m_solids.Mode1().size() + m_solids.OtherModes().size(); }
    std::size_t Trashed() const { return m_trash.size(); }
};

class CachesTest : public sfraftview::RaftTest {
protected:
    CCalEntity* CushionedRaft()
    {
        CCalEntity* raft = Raft();
        Layer(raft, "100", "100");
        return raft;
    }
    static CCalItem* WithRule(CCalItem* item, int rule)
    {
        item->AddCalAlgRule(nullptr, rule);
        return item;
    }
    CountedView m_cached;
};

TEST_F(CachesTest, OneBuildPerKeyAndModeANullBuildKept)
{
    // The raft pit (10200 x 20200 x 600: per-edge flag 0, the cushion
    // width on every edge).
    CCalEntity* raft = CushionedRaft();
    Item(raft, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    AcDbEntity* pit = m_cached.GetMTJ_WTFModelView(raft, raft);
    ASSERT_TRUE(pit);
    EXPECT_NEAR(sftest::Volume(pit), 10200.0 * 20200 * 600, 1e5);
    // The second request builds nothing: no body comes into being.
    const int bodies = CEntityFactory::GetEntNum();
    EXPECT_EQ(m_cached.GetMTJ_WTFModelView(raft, raft), pit);
    EXPECT_EQ(CEntityFactory::GetEntNum(), bodies);
    {
        CEntityCreateModeCtl display(1);
        AcDbEntity* shown = m_cached.GetMTJ_WTFModelView(raft, raft);
        ASSERT_TRUE(shown);
        EXPECT_NE(shown, pit);
        EXPECT_EQ(m_cached.GetMTJ_WTFModelView(raft, raft), shown);
    }
    EXPECT_EQ(m_cached.Cached(), 2u);
    // A raft without an excavation item: null, kept; adding the item later
    // changes nothing until the view releases its solids.
    CountedView empty;
    CCalEntity* bare = CushionedRaft();
    EXPECT_EQ(empty.GetMTJ_WTFModelView(bare, bare), nullptr);
    Item(bare, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    EXPECT_EQ(empty.GetMTJ_WTFModelView(bare, bare), nullptr);
    EXPECT_EQ(empty.Cached(), 1u);
    empty.ReleaseSolids();
    EXPECT_NE(empty.GetMTJ_WTFModelView(bare, bare), nullptr);
}

TEST_F(CachesTest, RaftExcavationByRule)
{
    CCalEntity* raft = CushionedRaft();
    Item(raft, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"挖土深度(mm)", "至自然地坪标高"}}));
    AcDbEntity* pit = m_cached.GetMTJ_WTFModelView(raft, raft);
    ASSERT_TRUE(pit);
    for (int rule : {1021, 1022, 1023, 1040, 1041, 1042, 1043}) {
        SCOPED_TRACE(rule);
        CCalItem* item = WithRule(Item(raft, 10405, "m3"), rule);
        EXPECT_EQ(m_cached.GetMTJ_NormalWTFModelView(raft, item, raft), pit);
    }
    // 1024 and 1044: the pit widened by the cushion only, one entry.
    AcDbEntity* widened = m_cached.GetMTJ_NormalWTFModelView(raft, WithRule(Item(raft, 10405, "m3"), 1024), raft);
    ASSERT_TRUE(widened);
    EXPECT_NE(widened, pit);
    EXPECT_EQ(m_cached.GetMTJ_NormalWTFModelView(raft, WithRule(Item(raft, 10405, "m3"), 1044), raft), widened);
    EXPECT_EQ(m_cached.Cached(), 2u);
    // Another rule: the message on every request, nothing kept.
    SL_UIFunction::ClearSentErrorMsgs();
    CCalItem* odd = WithRule(Item(raft, 10405, "m3"), 1045);
    EXPECT_EQ(m_cached.GetMTJ_NormalWTFModelView(raft, odd, raft), nullptr);
    EXPECT_EQ(m_cached.GetMTJ_NormalWTFModelView(raft, odd, raft), nullptr);
    EXPECT_EQ(SentTexts(1000), std::vector<std::string>(2, "CModelViewBase::GetMTJ_NormalWTFModelView::没有找到指定的计算规则,1045"));
    EXPECT_EQ(m_cached.Cached(), 2u);
}

TEST_F(CachesTest, RaftShoringUnitedWithThePit)
{
    // Pit 10200 x 20200 x 600 (cushion width) and the shoring item's shell
    // 50 thick round the pit of work face 300, apart from it: the union
    // holds both.
    CCalEntity* raft = CushionedRaft();
    Item(raft, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    Item(raft, 50706, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"厚度(mm)", "50"}}));
    const double shell = (10700.0 * 20700 - 10600.0 * 20600) * 600;
    AcDbEntity* united = m_cached.GetMTJ_TFZHModelView(raft, raft);
    ASSERT_TRUE(united);
    EXPECT_NEAR(sftest::Volume(united), 10200.0 * 20200 * 600 + shell, 1e5);
    EXPECT_EQ(m_cached.GetMTJ_TFZHModelView(raft, raft), united);
    // Without an excavation item the fallback pit has no depth: the
    // shoring alone.
    CCalEntity* shoredOnly = CushionedRaft();
    Item(shoredOnly, 50706, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"厚度(mm)", "50"}}));
    CountedView other;
    EXPECT_NEAR(sftest::Volume(other.GetMTJ_TFZHModelView(shoredOnly, shoredOnly)), shell, 1e5);
    // Nothing at all: a null union kept.
    CountedView none;
    CCalEntity* bare = Raft();
    EXPECT_EQ(none.GetMTJ_TFZHModelView(bare, bare), nullptr);
    EXPECT_EQ(none.Cached(), 1u);
}

TEST_F(CachesTest, RaftCompanionsKeepTheirOwnEntries)
{
    // Cushion, tamping, shoring and the cushion without widening: four
    // entries, four solids; the box is kept too.
    CCalEntity* raft = CushionedRaft();
    Item(raft, 50706, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"厚度(mm)", "50"}}));
    Item(raft, 50709, "m2", Attrs({{"土方工作面宽度(mm)", "300"}}));
    AcDbEntity* cushion = m_cached.GetMTJ_DCModelView(raft, raft);
    AcDbEntity* tamping = m_cached.GetMTJ_YTDHModelView(raft, raft);
    AcDbEntity* shoring = m_cached.GetMTJ_TFZHModelView(raft, raft);
    AcDbEntity* plain = m_cached.GetMTJ_DCNoKZModelView(raft);
    ASSERT_TRUE(cushion && tamping && shoring && plain);
    EXPECT_NE(cushion, tamping);
    EXPECT_NE(tamping, shoring);
    EXPECT_NE(cushion, plain);
    EXPECT_EQ(m_cached.Cached(), 4u);
    EXPECT_NEAR(sftest::MeasuredInPlace(tamping).area, 2 * 10600.0 * 20600, 1e2);
    EXPECT_EQ(m_cached.GetMTJ_YTDHModelView(raft, raft), tamping);
}

TEST_F(CachesTest, RaftsWithoutOutlineOrFloorGiveNullEntriesOnly)
{
    // Every item present, but no outline, or a floor the project does not
    // know: each getter gives null without an exception and keeps one null
    // entry; asking again builds nothing.
    CCalEntity* outlineless = Add(507, {{"hd", CPropVariant(std::string("500"))}});
    CCalEntity* away = Raft();
    away->SetFloorID(99);
    for (CCalEntity* raft : {outlineless, away}) {
        SCOPED_TRACE(raft == away ? "no floor" : "no outline");
        Layer(raft, "100", "100");
        Item(raft, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
        Item(raft, 50706, "m3", Attrs({{"厚度(mm)", "50"}}));
        Mould(raft, "m3");
        Item(raft, 50709, "m2", Attrs({{"土方工作面宽度(mm)", "300"}}));
        CCalItem* byRule = WithRule(Item(raft, 10405, "m3"), 1024);
        CountedView view;
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(view.GetMTJ_DCModelView(raft, raft), nullptr);
            EXPECT_EQ(view.GetMTJ_DCNoKZModelView(raft), nullptr);
            EXPECT_EQ(view.GetMTJ_ZTMModelView(raft, raft), nullptr);
            EXPECT_EQ(view.GetMTJ_TFZHModelView(raft, raft), nullptr);
            EXPECT_EQ(view.GetMTJ_YTDHModelView(raft, raft), nullptr);
            EXPECT_EQ(view.GetMTJ_WTFModelView(raft, raft), nullptr);
            EXPECT_EQ(view.GetMTJ_NormalWTFModelView(raft, byRule, raft), nullptr);
            EXPECT_EQ(view.GetMTJ_MaxBoxModelView(raft), nullptr);
            EXPECT_EQ(view.Cached(), 8u);
        }
    }
}

TEST_F(CachesTest, PitsAndShoringHiddenTampingShownOnlyWhenVisible)
{
    // As the footings' and strips': the excavation variants and the shoring
    // serve the calculation only and come hidden; the tamping face stays
    // visible; all colour 0. In show mode the view hands over what is
    // visible (a pit a deduction made visible too) and deletes the rest.
    CCalEntity* raft = CushionedRaft();
    Item(raft, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}}));
    Item(raft, 50706, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"厚度(mm)", "50"}}));
    Item(raft, 50709, "m2", Attrs({{"土方工作面宽度(mm)", "300"}}));
    m_cached.SetCalEntity(raft);
    AcDbEntity* pit = m_cached.GetMTJ_WTFModelView(raft, raft);
    AcDbEntity* widened = m_cached.GetMTJ_NormalWTFModelView(raft, WithRule(Item(raft, 10405, "m3"), 1024), raft);
    AcDbEntity* shoring = m_cached.GetMTJ_TFZHModelView(raft, raft);
    AcDbEntity* tamping = m_cached.GetMTJ_YTDHModelView(raft, raft);
    ASSERT_TRUE(pit && widened && shoring && tamping);
    for (AcDbEntity* hidden : {pit, widened, shoring}) {
        EXPECT_EQ(hidden->visibility(), AcDb::kInvisible);
        EXPECT_EQ(hidden->colorIndex(), 0);
    }
    EXPECT_EQ(tamping->visibility(), AcDb::kVisible);
    EXPECT_EQ(tamping->colorIndex(), 0);
    // The item-driven builders alone give the same.
    std::unique_ptr<AcDbEntity> direct(m_view.BuildMTJ_TFZHSolid(nullptr, raft, 0));
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->visibility(), AcDb::kInvisible);

    pit->setVisibility(AcDb::kVisible, true);
    m_cached.SetModelViewShowMode(1);
    std::vector<AcDbEntity*> out;
    EXPECT_EQ(m_cached.GetNeedShowIDArr(out), 1);
    std::vector<std::unique_ptr<AcDbEntity>> owned;
    for (AcDbEntity* e : out) owned.emplace_back(e);
    ASSERT_EQ(out.size(), 2u);
    // The pit and the face (which has no volume).
    EXPECT_NEAR(sftest::Volume(out[0]) + sftest::Volume(out[1]), 10200.0 * 20200 * 600, 1e5);
    EXPECT_EQ(m_cached.Cached(), 0u);
}

}  // namespace
}  // namespace modelviewbasecaches_test
