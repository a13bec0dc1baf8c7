// The foundation view: generation by component type, the type-508 outline
// body, the companion caches and the trash list through the display
// hand-over and the releases, and the raft's pit cut before display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/ProjectCal.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "SampleWriter.h"
#include "SolidMeasure.h"
#include "../src/views/beam/UnitedParts.h"
#include "WellFixture.h"

namespace modelviewbase_test {
namespace {

using sfvalues::Bag;

// A foundation view that lets the test reach its caches and trash list.
class OpenFoundationView : public CModelViewBase {
public:
    // The current mode's cache entry under the key, built by `build` on first
    // use (a null build kept).
    template <class Build>
    AcDbEntity* Keep(const std::string& key, Build build)
    {
        return m_solids.GetOrBuildKeepNull(key, build);
    }
    void Trash(AcDbEntity* solid) { m_trash.push_back(solid); }
    size_t Cached() { return m_solids.Mode1().size() + m_solids.OtherModes().size(); }
    size_t Trashed() const { return m_trash.size(); }
};

class ModelViewBaseTest : public sfwell::WellTest {
protected:
    // A foundation of the type in the run's store with its bag, bound to an
    // open foundation view.
    OpenFoundationView* Foundation(int type, const Bag& bag, CCalEntity** entity = nullptr)
    {
        std::unique_ptr<CCalEntity> e = Entity(type, bag);
        e->SetAcdbID(NewObject());
        auto* view = new OpenFoundationView;
        view->SetCalEntity(e.get());
        view->SetComProp(e->GetPropW());
        e->SetModelView(view);
        if (entity) *entity = e.get();
        EXPECT_EQ(CCalEntitesManager::Instance()->AddCalEntity(e.release(), type), 1);
        return view;
    }
    static int Generate(CModelView* view)
    {
        return view->DoGenModelView(AcDbObjectId(), view->GetComID(), view->GetCalEntity()->GetComType());
    }
};

TEST_F(ModelViewBaseTest, ClassAndATypeWithoutABodyStep)
{
    const CRuntimeClass* rc = RUNTIME_CLASS(CModelViewBase);
    EXPECT_STREQ(rc->m_lpszClassName, "CModelViewBase");
    EXPECT_EQ(rc->GetBaseClass(), RUNTIME_CLASS(CModelView));
    OpenFoundationView* view = Foundation(505, {});
    EXPECT_EQ(Generate(view), 0);
    EXPECT_TRUE(view->GetSolidEntity().empty());
    EXPECT_EQ(view->IsGenViewCreate(), 0);
}

TEST_F(ModelViewBaseTest, OutlineBodySpansTheFloorAndIsNeverShown)
{
    Range(3000, -2000);
    auto outline = sftest::Rect(0, 0, 1000, 1000);
    OpenFoundationView* view = Foundation(508, {{"PI_JMPath", CPropVariant(outline.get())}});
    const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
    ASSERT_EQ(solids.size(), 1u);
    // 1000 x 1000 from -2000 up to 3000.
    const sftest::Body body = sftest::MeasuredInPlace(solids[0]);
    EXPECT_NEAR(body.volume, 5e9, 1);
    EXPECT_NEAR(body.ext.minPoint().z, -2000, 1e-6);
    EXPECT_NEAR(body.ext.maxPoint().z, 3000, 1e-6);
    EXPECT_EQ(view->GetFirstSolid(nullptr, view->GetCalEntity()), solids[0]);
    EXPECT_EQ(view->GetFirstSolid(nullptr, nullptr), nullptr);
    view->SetModelViewShowMode(1);
    EXPECT_EQ(view->GetShowMode(), 0);
    view->Trash(sftest::Box(0, 0, 0, 1, 1, 1));
    std::vector<AcDbEntity*> out;
    EXPECT_EQ(view->GetNeedShowIDArr(out), 1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(view->GetSolidEntity().size(), 1u);
    EXPECT_EQ(view->Trashed(), 1u);

    // A floor range without height (the registry reset) gives no body.
    CEntityModeManager::Instance()->ReSetValueInfo();
    OpenFoundationView* flat = Foundation(508, {{"PI_JMPath", CPropVariant(outline.get())}});
    EXPECT_EQ(flat->GetFirstSolid(nullptr, flat->GetCalEntity()), nullptr);

    // Without an outline one empty entry stands for the body, and the
    // generation reports that it built none.
    OpenFoundationView* bare = Foundation(508, {});
    EXPECT_EQ(Generate(bare), 0);
    ASSERT_EQ(bare->GetSolidEntity().size(), 1u);
    EXPECT_EQ(bare->GetSolidEntity()[0], nullptr);
    EXPECT_EQ(bare->IsGenViewCreate(), 1);
    EXPECT_EQ(bare->GetFirstSolid(nullptr, bare->GetCalEntity()), nullptr);
    EXPECT_EQ(bare->GetSolidEntity().size(), 1u);
}

// A type-508 foundation its loader refused has no body on any call, though
// its outline is there: a deduction that asks for it once per item cuts
// none of them. One refused after its body was built gives none from then on.
TEST_F(ModelViewBaseTest, ARefusedOutlineBodyGivesTheSameNoneOnEveryCall)
{
    Range(3000, -2000);
    auto outline = sftest::Rect(0, 0, 1000, 1000);
    const auto refuse = [](CModelView* view) {
        view->GetCalEntity()->GetPropW()->GetProps()->AddValue(kMissingParmsKey, CPropVariant(std::string("d_jdbg")));
    };
    OpenFoundationView* refused = Foundation(508, {{"PI_JMPath", CPropVariant(outline.get())}});
    refuse(refused);
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(refused->GetFirstSolid(nullptr, refused->GetCalEntity()), nullptr);
    }
    EXPECT_TRUE(refused->GetSolidEntity().empty());

    OpenFoundationView* later = Foundation(508, {{"PI_JMPath", CPropVariant(outline.get())}});
    ASSERT_NE(later->GetFirstSolid(nullptr, later->GetCalEntity()), nullptr);
    refuse(later);
    EXPECT_EQ(later->IsGenViewCreate(), 1);
    EXPECT_EQ(later->GetFirstSolid(nullptr, later->GetCalEntity()), nullptr);
    EXPECT_EQ(later->GetFirstSolid(nullptr, later->GetCalEntity()), nullptr);
}

TEST_F(ModelViewBaseTest, CachesKeepANullBuildAndEachModeApart)
{
    OpenFoundationView* view = Foundation(501, {});
    int builds = 0;
    auto none = [&] {
        ++builds;
        return static_cast<AcDbEntity*>(nullptr);
    };
    EXPECT_EQ(view->Keep("k", none), nullptr);
    EXPECT_EQ(view->Keep("k", none), nullptr);
    EXPECT_EQ(builds, 1);
    AcDbEntity* other = view->Keep("box", [] { return sftest::Box(0, 0, 0, 1, 1, 1); });
    AcDbEntity* mode1 = nullptr;
    {
        CEntityCreateModeCtl display(1);
        mode1 = view->Keep("box", [] { return sftest::Box(0, 0, 0, 2, 2, 2); });
        EXPECT_EQ(view->Keep("k", none), nullptr);
        EXPECT_EQ(builds, 2);
    }
    EXPECT_NE(mode1, other);
    EXPECT_EQ(view->Keep("box", [] { return static_cast<AcDbEntity*>(nullptr); }), other);
    // The landed raft-box getter keeps its failed build the same way.
    EXPECT_EQ(view->GetMTJ_MaxBoxModelView(nullptr), nullptr);
    EXPECT_EQ(view->Cached(), 5u);
    // A union that fails (a piece that is no solid) throws out of the build
    // and keeps nothing; the next request builds again.
    auto failing = [] {
        sfparts::UnitedParts parts;
        parts.Add(sftest::Box(0, 0, 0, 1, 1, 1));
        parts.Add(new AcDbPolyline);
        return parts.Unite();
    };
    EXPECT_THROW(view->Keep("united", failing), CPropException);
    EXPECT_EQ(view->Cached(), 5u);
    EXPECT_NE(view->Keep("united", [] { return sftest::Box(0, 0, 0, 1, 1, 1); }), nullptr);
    EXPECT_EQ(view->Cached(), 6u);
}

TEST_F(ModelViewBaseTest, ShowModeHandsOverVisibleCompanionsOnTheTypesLayer)
{
    // The strip has a 3D layer of its own, the 502 none.
    samplewriter::WriteLayers({{501, "条形基础", "", 0xFF00FF, "QN_3D_基础"}});
    CProjectCal::Instance()->Create3DLayerMap();
    struct Case {
        int type;
        const char* layer;
    } cases[] = {{501, "QN_3D_基础"}, {502, "QN_3DENT"}};
    for (const auto& [type, layer] : cases) {
        SCOPED_TRACE(type);
        OpenFoundationView* view = Foundation(type, {});
        view->AddSolid(sftest::Box(0, 0, 0, 5, 5, 5));
        AcDbEntity* hidden = sftest::Box(0, 0, 0, 10, 10, 10);
        hidden->setVisibility(AcDb::kInvisible, true);
        AcDbEntity* visible = sftest::Box(0, 0, 0, 1, 1, 1);
        visible->setColorIndex(3, true);
        view->Keep("visible", [&] { return visible; });
        view->Keep("hidden", [&] { return hidden; });
        view->Trash(sftest::Box(0, 0, 0, 2, 2, 2));
        {
            CEntityCreateModeCtl display(1);
            view->Keep("mode1", [] { return sftest::Box(0, 0, 0, 3, 3, 3); });
        }
        // Show mode 0: nothing moves.
        std::vector<AcDbEntity*> out;
        EXPECT_EQ(view->GetNeedShowIDArr(out), 1);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(view->Cached(), 3u);
        EXPECT_EQ(view->Trashed(), 1u);
        // Neither the display nor the floor copies touch the companions.
        view->SetModelViewShowMode(1);
        view->ShowModelViewEntity();
        EXPECT_EQ(view->SetMultiFloor(3000), 1);
        EXPECT_EQ(hidden->visibility(), AcDb::kInvisible);
        EXPECT_NEAR(sftest::MeasuredInPlace(visible).ext.minPoint().z, 0, 1e-9);

        EXPECT_EQ(view->GetNeedShowIDArr(out), 1);
        // The body, the mode-1 companion, the trash, the other-mode visible
        // one; the hidden one is deleted.
        ASSERT_EQ(out.size(), 4u);
        const double volumes[] = {125, 27, 8, 1};
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(sftest::Volume(out[i]), volumes[i], 1e-6);
            EXPECT_EQ(std::string(out[i]->layer()), layer);
            // The companions go by block, whatever colour they had.
            if (i > 0) { EXPECT_EQ(out[i]->colorIndex(), 0); }
        }
        EXPECT_EQ(view->Cached(), 0u);
        EXPECT_EQ(view->Trashed(), 0u);
        for (AcDbEntity* s : out) delete s;
    }
}

TEST_F(ModelViewBaseTest, ReleasesEmptyWhatTheyOwn)
{
    OpenFoundationView* view = Foundation(501, {});
    view->AddSolid(sftest::Box(0, 0, 0, 5, 5, 5));
    view->Keep("box", [] { return sftest::Box(0, 0, 0, 1, 1, 1); });
    view->Trash(sftest::Box(0, 0, 0, 2, 2, 2));
    view->Trash(nullptr);
    view->ClearModelViewTrash();
    EXPECT_EQ(view->Trashed(), 0u);
    EXPECT_EQ(view->Cached(), 1u);
    EXPECT_EQ(view->IsGenViewCreate(), 1);

    view->Trash(sftest::Box(0, 0, 0, 2, 2, 2));
    view->SetModelViewShowMode(1);
    view->ReleaseSolids();
    EXPECT_EQ(view->Trashed(), 0u);
    EXPECT_EQ(view->Cached(), 0u);
    EXPECT_EQ(view->IsGenViewCreate(), 0);
    EXPECT_EQ(view->GetShowMode(), 0);

    // The destructor frees what is held again (the sanitizer sees a leak or
    // a double free).
    auto own = std::make_unique<OpenFoundationView>();
    own->AddSolid(sftest::Box(0, 0, 0, 1, 1, 1));
    own->Keep("box", [] { return sftest::Box(0, 0, 0, 1, 1, 1); });
    own->Trash(sftest::Box(0, 0, 0, 1, 1, 1));
}

TEST_F(ModelViewBaseTest, RaftLosesItsPitsBeforeDisplay)
{
    // The raft's top at 200, 500 thick; the pit 1000 x 500 and 800 deep
    // under its top.
    const std::string raft = Raft(200, "500");
    CCalEntity* raftEntity = m_raft;
    auto* view = static_cast<CModelViewBase*>(raftEntity->GetModelView());
    auto outline = sftest::Rect(1000, 1000, 2000, 1500);
    RelateToRaft(Pit(raft, outline.get(), "800"));
    AcDbEntity* other = sftest::Box(0, 0, -300, 4000, 4000, 500);
    view->AddSolid(other);
    {
        CEntityCreateModeCtl display(1);
        view->AddSolid(sftest::Box(0, 0, -300, 4000, 4000, 500));
        EXPECT_EQ(view->Show3DModelView_SpecCtrl(), 1);
        // The box's part above -600 loses the pit's 1000 x 500 x 500.
        EXPECT_NEAR(sftest::Volume(view->GetSolidEntity()[0]), 4000.0 * 4000 * 500 - 1000.0 * 500 * 500, 1);
    }
    EXPECT_NEAR(sftest::Volume(other), 4000.0 * 4000 * 500, 1);

    // A pit that takes the whole box empties the view's own slot.
    const std::string second = Raft(200, "500");
    auto* emptied = static_cast<CModelViewBase*>(m_raft->GetModelView());
    auto wide = sftest::Rect(0, 0, 4000, 4000);
    RelateToRaft(Pit(second, wide.get(), "800"));
    {
        CEntityCreateModeCtl display(1);
        emptied->AddSolid(sftest::Box(0, 0, -300, 4000, 4000, 500));
        EXPECT_EQ(emptied->Show3DModelView_SpecCtrl(), 1);
        ASSERT_EQ(emptied->GetSolidEntity().size(), 1u);
        EXPECT_EQ(emptied->GetSolidEntity()[0], nullptr);
    }

    // Another type, or a raft without mode-1 bodies, cuts nothing.
    CCalEntity* stripEntity = nullptr;
    OpenFoundationView* strip = Foundation(501, {}, &stripEntity);
    (*stripEntity->GetRelEntityMap())[m_owned.front()->GetAcdbID()] = m_owned.front().get();
    const std::string third = Raft(200, "500");
    auto* noMode1 = static_cast<CModelViewBase*>(m_raft->GetModelView());
    RelateToRaft(Pit(third, outline.get(), "800"));
    AcDbEntity* kept = sftest::Box(0, 0, -300, 4000, 4000, 500);
    noMode1->AddSolid(kept);
    EXPECT_EQ(noMode1->Show3DModelView_SpecCtrl(), 1);
    EXPECT_NEAR(sftest::Volume(kept), 4000.0 * 4000 * 500, 1);
    CEntityCreateModeCtl display(1);
    strip->AddSolid(sftest::Box(0, 0, -300, 4000, 4000, 500));
    EXPECT_EQ(strip->Show3DModelView_SpecCtrl(), 1);
    EXPECT_NEAR(sftest::Volume(strip->GetSolidEntity()[0]), 4000.0 * 4000 * 500, 1);
}

}  // namespace
}  // namespace modelviewbase_test
