// The model-view classes' frame: their class records, the plain view of an
// unregistered type, and the build-once-per-mode request path of the base.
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
#include "ValuesFixture.h"

namespace sfviewframe_test {

// The name is the expected text, the trace label and the key for the lookup by name.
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
    // The trace names the class in each failure message, since the checks are the same for all
    // rows.
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(c.rc->m_lpszClassName), c.name);
        // 0xFFFF is the schema number MFC gives a class that is declared without serialisation
        // support.
        EXPECT_EQ(c.rc->m_wSchema, 0xFFFFu);
        EXPECT_TRUE(c.rc->IsDerivedFrom(RUNTIME_CLASS(CModelView)));
        // Compares addresses, so the lookup must find this very record and not another one
        // registered under the same name.
        EXPECT_EQ(CRuntimeClass::FromName(c.name), c.rc);
        // CreateObject returns a new heap object that the caller must delete; the unique_ptr does
        // so even when a later check leaves the test.
        std::unique_ptr<CObject> made(c.rc->CreateObject());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetRuntimeClass(), c.rc);
    }
}

// A wall view whose build counts its runs and hands one box per run, or
// nothing while `handNothing` is set.
class CountingView : public CModelViewWall {
public:
    int DoGenModelView(AcDbObjectId, int, int) override
    {
        // Counted before the flag is looked at, so a run that hands nothing still shows in the
        // count.
        ++builds;
        if (!handNothing) AddSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10));
        // The result is 1 even when nothing was handed, so only the view's solid array tells an
        // empty run from a full one.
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
        // The solid goes in before the throw so that the view already holds something when the
        // build is cut short.
        AddSolid(CEntityFactory::Instance()->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10));
        throw CPropException("\nBOOL操作失败，导致实体被清空。", 0);
    }
};

class ViewFrameTest : public sfvalues::ValuesTest {};

TEST_F(ViewFrameTest, UnregisteredTypeGetsAPlainEmptyView)
{
    // Registration comes first, so type 812 is looked up with the plug-in's classes in place.
    RegisterAllCalClasses();
    std::unique_ptr<CModelView> view(CModelViewManager::Instance()->NewModelView(812));
    ASSERT_NE(view, nullptr);
    // An exact match of the class record: a view of a derived class would fail here.
    EXPECT_EQ(view->GetRuntimeClass(), RUNTIME_CLASS(CModelView));
    EXPECT_TRUE(view->GetSolidEntity().empty());
    EXPECT_EQ(view->IsGenViewCreate(), 0);
}

TEST_F(ViewFrameTest, BuildsOncePerModeAndRetriesWhenNothingWasHanded)
{
    // Declared before the view, which is given its raw pointer, so the entity is destroyed after
    // the view.
    auto entity = Entity(301, {});
    auto view = std::make_unique<CountingView>();
    view->SetCalEntity(entity.get());

    // The empty first run counts as build 1 and leaves the view marked as not created, so the next
    // request runs build 2.
    view->handNothing = true;
    EXPECT_TRUE(view->GetSolidEntity().empty());
    EXPECT_EQ(view->IsGenViewCreate(), 0);
    view->handNothing = false;
    EXPECT_EQ(view->GetSolidEntity().size(), 1u);
    // A copy of the mode 0 pointers, compared again after the mode has changed; this request must
    // not build.
    const std::vector<AcDbEntity*> again = view->GetSolidEntity();
    EXPECT_EQ(again.size(), 1u);
    EXPECT_EQ(view->builds, 2);
    EXPECT_EQ(view->IsGenViewCreate(), 1);

    {
        // Mode 1 holds until the end of this block. It has its own solids, so its first request is
        // build 3 and its second returns the same pointers.
        CEntityCreateModeCtl mode(1);
        const std::vector<AcDbEntity*> other = view->GetSolidEntity();
        ASSERT_EQ(other.size(), 1u);
        EXPECT_NE(other[0], again[0]);
        EXPECT_EQ(view->GetSolidEntity(), other);
        EXPECT_EQ(view->builds, 3);
    }
    // Back in mode 0, the first set must come back pointer for pointer, with the count still at 3.
    EXPECT_EQ(view->GetSolidEntity(), again);
    EXPECT_EQ(view->builds, 3);
    // Both sets stay owned by the view; destruction frees each once (ASan).
}

TEST_F(ViewFrameTest, DisplayRunHandsTheVisibleSolidsOverAndEmptiesTheView)
{
    auto entity = Entity(99999, {});  // a type without its own 3D layer
    auto view = std::make_unique<CountingView>();
    view->SetCalEntity(entity.get());
    // Put into the view by hand in mode 0, so that array is not empty when the first request
    // comes.
    AcDbEntity* hidden = CEntityFactory::Instance()->createBox(AcGePoint3d(50, 0, 0), 10, 10, 10);
    hidden->setVisibility(AcDb::kInvisible, true);
    view->AddSolid(hidden);
    view->GetSolidEntity();
    {
        // The mode 1 array is still empty, so this request runs the one build and adds a visible
        // box.
        CEntityCreateModeCtl mode(1);
        view->GetSolidEntity();
    }
    ASSERT_EQ(view->builds, 1);  // the mode-0 array already held a solid

    view->SetModelViewShowMode(1);
    std::vector<AcDbEntity*> shown;
    // The call runs in mode 0 yet must also collect the box built in mode 1: of the two solids
    // held, only that visible one is handed out.
    EXPECT_EQ(view->GetNeedShowIDArr(shown), 1);
    ASSERT_EQ(shown.size(), 1u);  // the invisible one was deleted (ASan)
    EXPECT_EQ(shown[0]->layer(), "QN_3DENT");
    // The solids handed over now belong to the caller, so the test deletes them.
    for (AcDbEntity* s : shown) delete s;
    EXPECT_EQ(view->IsGenViewCreate(), 0);

    // The hidden solid no longer fills the mode 0 array, so this request builds again and the
    // count goes from 1 to 2.
    EXPECT_EQ(view->GetSolidEntity().size(), 1u);
    EXPECT_EQ(view->builds, 2);
}

TEST_F(ViewFrameTest, FailedBuildPassesItsExceptionAndTheViewStillFreesItsSolids)
{
    auto entity = Entity(301, {});
    auto view = std::make_unique<FailingView>();
    view->SetCalEntity(entity.get());
    // The exception must reach the caller with its own type, not be turned into an empty result.
    EXPECT_THROW(view->GetSolidEntity(), CPropException);
    view.reset();  // the solid handed before the failure is freed here (LSan)
}

}  // namespace sfviewframe_test
