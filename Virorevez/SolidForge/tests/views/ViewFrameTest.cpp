// The model-view classes' frame: their class records, the plain view of an
// unregistered type, the build-once-per-mode request path of the base, and
// the per-mode caches of companion solids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartOps/CPropException.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/ModelViewApron.h"
#include "SolidForge/ModelViewBWC.h"
#include "SolidForge/ModelViewBal_Awning.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/ModelViewBoard.h"
#include "SolidForge/ModelViewBody.h"
#include "SolidForge/ModelViewDoor.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidForge/ModelViewHJD.h"
#include "SolidForge/ModelViewHandrail.h"
#include "SolidForge/ModelViewLinetypeCom.h"
#include "SolidForge/ModelViewOutWin.h"
#include "SolidForge/ModelViewPole.h"
#include "SolidForge/ModelViewRamp.h"
#include "SolidForge/ModelViewSTJSJ.h"
#include "SolidForge/ModelViewStair.h"
#include "SolidForge/ModelViewStep.h"
#include "SolidForge/ModelViewSunshade_Roofing.h"
#include "SolidForge/ModelViewTigerWin.h"
#include "SolidForge/ModelViewWall.h"
#include "SolidForge/ModelViewWindowsill.h"
#include "SolidForge/ModelViewYTYPZS.h"
#include "SolidForge/ModelViewZhuMao.h"
#include "SolidForge/SolidForgeEntry.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "SolidForge/CompanionSolids.h"
#include "SolidForge/ModelViewTiming.h"
#include "ValuesFixture.h"

namespace sfviewframe_test {

struct RecordCase {
    CRuntimeClass* rc;
    const char* name;
};

TEST(ViewFrameRecords, EachViewClassIsNamedAfterItselfAndNotSerialisable)
{
    const RecordCase cases[] = {
        {RUNTIME_CLASS(CModelViewApron), "CModelViewApron"},
        {RUNTIME_CLASS(CModelViewBWC), "CModelViewBWC"},
        {RUNTIME_CLASS(CModelViewBal_Awning), "CModelViewBal_Awning"},
        {RUNTIME_CLASS(CModelViewBase), "CModelViewBase"},
        {RUNTIME_CLASS(CModelViewBoard), "CModelViewBoard"},
        {RUNTIME_CLASS(CModelViewBody), "CModelViewBody"},
        {RUNTIME_CLASS(CModelViewDoor), "CModelViewDoor"},
        {RUNTIME_CLASS(CModelViewDrain), "CModelViewDrain"},
        {RUNTIME_CLASS(CModelViewGrider), "CModelViewGrider"},
        {RUNTIME_CLASS(CModelViewHJD), "CModelViewHJD"},
        {RUNTIME_CLASS(CModelViewHandrail), "CModelViewHandrail"},
        {RUNTIME_CLASS(CModelViewLinetypeCom), "CModelViewLinetypeCom"},
        {RUNTIME_CLASS(CModelViewOutWin), "CModelViewOutWin"},
        {RUNTIME_CLASS(CModelViewPole), "CModelViewPole"},
        {RUNTIME_CLASS(CModelViewRamp), "CModelViewRamp"},
        {RUNTIME_CLASS(CModelViewSTJSJ), "CModelViewSTJSJ"},
        {RUNTIME_CLASS(CModelViewStair), "CModelViewStair"},
        {RUNTIME_CLASS(CModelViewStep), "CModelViewStep"},
        {RUNTIME_CLASS(CModelViewSunshade_Roofing), "CModelViewSunshade_Roofing"},
        {RUNTIME_CLASS(CModelViewTigerWin), "CModelViewTigerWin"},
        {RUNTIME_CLASS(CModelViewWall), "CModelViewWall"},
        {RUNTIME_CLASS(CModelViewWindowsill), "CModelViewWindowsill"},
        {RUNTIME_CLASS(CModelViewYTYPZS), "CModelViewYTYPZS"},
        {RUNTIME_CLASS(CModelViewZhuMao), "CModelViewZhuMao"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(c.rc->m_lpszClassName), c.name);
        // 0xFFFF is the schema MFC gives to classes that are not declared serialisable.
        // CreateObject must still work, so each class needs a dynamic-creation record and a
        // default constructor, and FromName has to find that very record by its name.
        EXPECT_EQ(c.rc->m_wSchema, 0xFFFFu);
        EXPECT_TRUE(c.rc->IsDerivedFrom(RUNTIME_CLASS(CModelView)));
        EXPECT_EQ(CRuntimeClass::FromName(c.name), c.rc);
        std::unique_ptr<CObject> made(c.rc->CreateObject());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetRuntimeClass(), c.rc);
    }
}

// A wall view whose build counts its runs and hands one box per run, or
// nothing while `handNothing` is set.
class CountingView : public CModelViewWall {
public:
    // The result is 1 even when nothing is handed over. The base therefore cannot rely on the
    // return value to tell whether the view is built; the retry test depends on it looking at the
    // solids the view holds.
    int DoGenModelView(AcDbObjectId, int, int) override
    {
        ++builds;
        if (!handNothing) AddSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10));
        return 1;
    }
    int builds = 0;
    bool handNothing = false;
};

// A build that fails half-way, after one solid was handed.
class FailingView : public CModelViewWall {
public:
    int DoGenModelView(AcDbObjectId, int, int) override
    {
        // The three objects end in different ways when the exception leaves. The timing scope
        // closes in its destructor, the temporary box is freed by its unique_ptr, and the first
        // box already belongs to the view and stays there until the view is destroyed.
        CModelViewTiming timing("FailingView");
        AddSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10));
        std::unique_ptr<AcDbEntity> temporary(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 5, 5, 5));
        throw CPropException("\nBOOL操作失败，导致实体被清空。", 0);
    }
};

class ViewFrameTest : public sfvalues::ValuesTest {};

TEST_F(ViewFrameTest, UnregisteredTypeGetsAPlainEmptyView)
{
    // The classes are registered first, so that the plain view comes from 812 having no class of
    // its own and not from an empty registry.
    RegisterAllCalClasses();
    std::unique_ptr<CModelView> view(CModelViewManager::Instance()->NewModelView(812));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetRuntimeClass(), RUNTIME_CLASS(CModelView));
    EXPECT_TRUE(view->GetSolidEntity().empty());
    EXPECT_EQ(view->IsGenViewCreate(), 0);
}

TEST_F(ViewFrameTest, BuildsOncePerModeAndRetriesWhenNothingWasHanded)
{
    auto entity = Entity(301, {});
    auto view = std::make_unique<CountingView>();
    view->SetCalEntity(entity.get());

    // The first request runs the build and gets nothing, so the view does not count as created.
    // The second builds again and keeps one box, and the third returns that box without a build:
    // two runs for three requests.
    view->handNothing = true;
    EXPECT_TRUE(view->GetSolidEntity().empty());
    EXPECT_EQ(view->IsGenViewCreate(), 0);
    view->handNothing = false;
    EXPECT_EQ(view->GetSolidEntity().size(), 1u);
    const std::vector<AcDbEntity*> again = view->GetSolidEntity();
    EXPECT_EQ(again.size(), 1u);
    EXPECT_EQ(view->builds, 2);
    EXPECT_EQ(view->IsGenViewCreate(), 1);

    {
        // The mode object switches to mode 1 for this block and back when it ends. Mode 1 has an
        // array of its own, still empty, so the first request here is the third build. Afterwards
        // the mode 0 set is returned untouched.
        CEntityCreateModeCtl mode(1);
        const std::vector<AcDbEntity*> other = view->GetSolidEntity();
        ASSERT_EQ(other.size(), 1u);
        EXPECT_NE(other[0], again[0]);
        EXPECT_EQ(view->GetSolidEntity(), other);
        EXPECT_EQ(view->builds, 3);
    }
    EXPECT_EQ(view->GetSolidEntity(), again);
    EXPECT_EQ(view->builds, 3);
    // Both sets stay owned by the view; destruction frees each once (ASan).
}

TEST_F(ViewFrameTest, DisplayRunHandsTheVisibleSolidsOverAndEmptiesTheView)
{
    auto entity = Entity(99999, {});  // a type without its own 3D layer
    auto view = std::make_unique<CountingView>();
    view->SetCalEntity(entity.get());
    AcDbEntity* hidden = CEntityFactory::Instance()->createBox(AcGePoint3d(50, 0, 0), 10, 10, 10);
    hidden->setVisibility(AcDb::kInvisible, true);
    // Adding the hidden box by hand fills the mode 0 array, so the request that follows finds a
    // solid and runs no build. The single build counted below comes from the mode 1 request.
    view->AddSolid(hidden);
    view->GetSolidEntity();
    {
        CEntityCreateModeCtl mode(1);
        view->GetSolidEntity();
    }
    ASSERT_EQ(view->builds, 1);  // the mode-0 array already held a solid

    view->SetModelViewShowMode(1);
    std::vector<AcDbEntity*> shown;
    // The view gives up ownership of what it puts in the array, so the caller deletes it. Both
    // modes' arrays are empty afterwards: the next mode 0 request, which found the hidden box
    // before, now has to build.
    EXPECT_EQ(view->GetNeedShowIDArr(shown), 1);
    ASSERT_EQ(shown.size(), 1u);  // the invisible one was deleted (ASan)
    EXPECT_EQ(shown[0]->layer(), "QN_3DENT");
    for (AcDbEntity* s : shown) delete s;
    EXPECT_EQ(view->IsGenViewCreate(), 0);

    EXPECT_EQ(view->GetSolidEntity().size(), 1u);
    EXPECT_EQ(view->builds, 2);
}

TEST_F(ViewFrameTest, FailedBuildPassesItsExceptionAndTheViewStillFreesItsSolids)
{
    auto entity = Entity(301, {});
    auto view = std::make_unique<FailingView>();
    view->SetCalEntity(entity.get());
    CTiming::ResetTotals();
    try {
        view->GetSolidEntity();
        ADD_FAILURE() << "the build's exception did not pass";
    } catch (const CPropException& e) {
        EXPECT_EQ(e.GetCode(), 0u);
    }
    const CTiming::Total timing = CTiming::GetTotal("FailingView::DoGenModelView");
    EXPECT_EQ(timing.count, 1u);  // the scope closed on the way out
    EXPECT_EQ(timing.category, "DoModelView");
    view.reset();  // the solid handed before the failure is freed here (LSan)
}

// Solids that count how many of them are alive, so each delete shows.
int g_live = 0;
AcDbEntity* Counted()
{
    // The destructor overrides a virtual one, so a delete through an AcDbEntity pointer is counted
    // too. That lets g_live show a solid that was freed too early or not at all.
    struct CountedSolid : AcDbEntity {
        CountedSolid() { ++g_live; }
        ~CountedSolid() override { --g_live; }
    };
    return new CountedSolid;
}

// A wall view whose four companion builders count their runs; the coping
// builds nothing, as for a wall without one.
class CompanionWall : public CModelViewWall {
public:
    int builds = 0;

protected:
    AcDbEntity* CreateWallSolid() override { return ++builds, Counted(); }
    AcDbEntity* CreateWallAxisSolid() override { return ++builds, Counted(); }
    // The comma counts the run before the null is returned. A null leaves the slot empty, and an
    // empty slot looks the same as one never asked for, so each request for this coping runs the
    // builder again.
    AcDbEntity* CreateCopingSolid() override { return ++builds, nullptr; }
    AcDbEntity* CreateAttachedWallSolid() override { return ++builds, Counted(); }
};

TEST(ViewFrameCompanions, GettersCacheOneSolidPerModeAndDestructionFreesEachOnce)
{
    g_live = 0;
    {
        CompanionWall wall;
        using Getter = AcDbEntity* (CModelViewWall::*)();
        const Getter getters[] = {&CModelViewWall::GetWallSolid, &CModelViewWall::GetWallAxisSolid,
                                  &CModelViewWall::GetCopingSolid, &CModelViewWall::GetAttachedWallSolid};
        std::vector<AcDbEntity*> calc, display;
        for (Getter g : getters) calc.push_back((wall.*g)());
        for (size_t i = 0; i < calc.size(); ++i) EXPECT_EQ((wall.*getters[i])(), calc[i]);
        EXPECT_EQ(calc[2], nullptr);
        EXPECT_EQ(wall.builds, 4 + 1);  // only the empty coping slot built again
        {
            CEntityCreateModeCtl mode(1);
            for (Getter g : getters) display.push_back((wall.*g)());
            for (int i : {0, 1, 3}) EXPECT_NE(display[i], calc[i]);
        }
        EXPECT_EQ((wall.*getters[0])(), calc[0]);
        // Three getters give a solid in each of two modes, which makes six. One more goes into the
        // view's ordinary array, and ReleaseSolids must free all seven although the current mode
        // is 0.
        EXPECT_EQ(g_live, 6);
        wall.AddSolid(Counted());
        wall.ReleaseSolids();
        EXPECT_EQ(g_live, 0);
        // Released slots have to be reset as well as freed, or this call would return a dead
        // pointer. One solid in each mode and one in the array are then left for the destructor,
        // hence the three.
        wall.GetWallSolid();  // built again after the release
        {
            CEntityCreateModeCtl mode(1);
            wall.GetAttachedWallSolid();
        }
        wall.AddSolid(Counted());
        EXPECT_EQ(g_live, 3);
    }
    EXPECT_EQ(g_live, 0);  // the destructor freed slots and arrays, each once (ASan)
}

// Named caches: the beam view keeps its companions by name per mode and a
// trash list; the well view keeps two maps.
class CompanionBeam : public CModelViewGrider {
public:
    CModeSolidMap& Companions() { return m_companions; }
    void Trash(AcDbEntity* s) { m_trash.push_back(s); }
};
class CompanionWell : public CModelViewSTJSJ {
public:
    CModeSolidMap& Companions() { return m_companions; }
};

TEST(ViewFrameCompanions, NamedCachesKeepModesApartAndReleaseEverything)
{
    g_live = 0;
    int builds = 0;
    auto build = [&] { return ++builds, Counted(); };
    {
        CompanionBeam beam;
        AcDbEntity* lintel = beam.Companions().GetOrBuild("m_GuoLiangSolid", build);
        EXPECT_EQ(beam.Companions().GetOrBuild("m_GuoLiangSolid", build), lintel);
        // The lambda casts its null so that its return type is a solid pointer. Unlike a built
        // solid, the null leaves no entry under the name, so the map does not remember that the
        // build was tried.
        EXPECT_EQ(beam.Companions().GetOrBuild("none", [] { return static_cast<AcDbEntity*>(nullptr); }), nullptr);
        EXPECT_EQ(beam.Companions().OtherModes().count("none"), 0u);  // a null build stores nothing
        {
            CEntityCreateModeCtl mode(1);
            // Get looks only in the current mode's map and builds nothing, so the solid kept for
            // mode 0 does not show here. GetOrBuild then makes a second one under the same name.
            EXPECT_EQ(beam.Companions().Get("m_GuoLiangSolid"), nullptr);
            EXPECT_NE(beam.Companions().GetOrBuild("m_GuoLiangSolid", build), lintel);
        }
        EXPECT_EQ(builds, 2);
        beam.Trash(Counted());
        // Clearing the trash frees the one discarded solid and leaves the two named ones, so three
        // alive become two. ReleaseSolids goes further and empties the trash and both modes' maps.
        beam.ClearModelViewTrash();
        EXPECT_EQ(g_live, 2);
        beam.Trash(Counted());
        beam.ReleaseSolids();
        EXPECT_EQ(g_live, 0);
        EXPECT_TRUE(beam.Companions().Mode1().empty());
        beam.Companions().GetOrBuild("m_GuoLiangSolid", build);
        beam.Trash(Counted());

        CompanionWell well;
        well.Companions().GetOrBuild("a", build);
        {
            CEntityCreateModeCtl mode(1);
            well.Companions().GetOrBuild("a", build);
        }
        // The four are the beam's new companion, its trashed solid and the well's two, one for
        // each mode. They are left in place on purpose, so that the end of the block tests the two
        // destructors without a release beforehand.
        EXPECT_EQ(g_live, 4);
    }
    EXPECT_EQ(g_live, 0);
}

// The drain's companion slots do not depend on the mode and outlive
// ReleaseSolids; only the destructor frees them.
class CompanionDrain : public CModelViewDrain {
protected:
    AcDbEntity* CreateDrainBodySolid() override { return Counted(); }
};

TEST(ViewFrameCompanions, DrainSlotsIgnoreTheModeAndOutliveRelease)
{
    g_live = 0;
    {
        CompanionDrain drain;
        AcDbEntity* body = drain.GetDrainBodySolid();
        {
            // A cache kept by mode would build a second body here. The drain has one slot, so a
            // caller in either mode shares the same solid, and the pointer stays good across
            // ReleaseSolids until the drain itself goes.
            CEntityCreateModeCtl mode(1);
            EXPECT_EQ(drain.GetDrainBodySolid(), body);
        }
        drain.ReleaseSolids();
        EXPECT_EQ(drain.GetDrainBodySolid(), body);
        EXPECT_EQ(g_live, 1);
    }
    EXPECT_EQ(g_live, 0);
}

}  // namespace sfviewframe_test
