// The cached companions of footings, strips and type-512 foundations: each kept
// under its own name, one entry per mode. The footing is 1000 x 1000 with
// its bottom at -1500, the type-512 box 1000 x 1000 x 500 likewise; floor at
// 0, natural ground -300.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"

#include "FootingViewFixture.h"
#include "Host/AcDbEntity.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMeasure.h"

namespace modelviewbasecachesfooting_test {
namespace {

using sffootingview::Attrs;
using sffootingview::Bag;

class CountedFootingView : public CModelViewBase {
public:
    std::size_t Cached() { return m_solids.Mode1().size() + m_solids.OtherModes().size(); }
};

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
