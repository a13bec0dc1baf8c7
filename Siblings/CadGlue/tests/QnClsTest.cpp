// Scope objects put back what they changed; the error log and the pick
// status.
#include <fstream>
#include <sstream>

#include "CadGlue/QnCls.h"
#include "DrawingFixture.h"
#include "Host/AcEdInput.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/HostView.h"
#include "Host/AcDbLine.h"
#include "TestKit/TestKit.h"

namespace {

using cadgluetest::DrawingTest;
using namespace QnCls::cad;

// Reads an integer system variable from the union member that matches its type: rint when restype
// is RTSHORT, rlong otherwise. Real, point or string variables would come back as nonsense. A
// failed acedGetVar is recorded as a test failure but does not stop the caller.
int IntVar(const char* name)
{
    resbuf rb{};
    EXPECT_EQ(acedGetVar(name, &rb), RTNORM);
    return rb.restype == RTSHORT ? rb.resval.rint : rb.resval.rlong;
}

class QnClsTest : public DrawingTest {};

TEST_F(QnClsTest, DocLockNestsAndUnlocksOnlyItsOwnLock)
{
    // Later counts are compared with this baseline, so locks already held when the test starts do
    // not matter.
    const int before = doc->lockCount();
    {
        CDocLock outer;
        EXPECT_TRUE(outer.IsLocked());
        EXPECT_EQ(doc->myLockMode(), AcAp::kWrite);
        {
            CDocLock inner(doc);
            EXPECT_EQ(doc->lockCount(), before + 2);
        }
        // The inner scope gives back one lock only; the outer one still holds the document.
        EXPECT_EQ(doc->lockCount(), before + 1);
    }
    EXPECT_EQ(doc->lockCount(), before);

    acDocManager->closeDocument(doc);  // no current document: nothing locked
    CDocLock none;
    EXPECT_FALSE(none.IsLocked());
}

TEST_F(QnClsTest, UndoControlPutsBackTheStateItFound)
{
    ASSERT_TRUE(db->undoRecording());
    {
        // The flag means off: 1 stops recording and 0 turns it on.
        CDbUndoCtrl off(1);
        EXPECT_FALSE(db->undoRecording());
        {
            CDbUndoCtrl on(0, db);
            EXPECT_TRUE(db->undoRecording());
        }
        // Recording was off when the inner scope began, so off is what it puts back, not the usual
        // on.
        EXPECT_FALSE(db->undoRecording());
    }
    EXPECT_TRUE(db->undoRecording());

    {
        CDbUndoCtrl off(1);
        // Closing inside the block makes the destructor of off run after the document has gone.
        acDocManager->closeDocument(doc);
        acDocManager->releaseOrphans();
    }  // the database is gone: not touched (the sanitizer build checks)
}

TEST_F(QnClsTest, HideOsnapRestoresOsmode)
{
    const int before = IntVar("OSMODE");
    {
        CHideQNOsnap hide;
        EXPECT_TRUE(CHideQNOsnap::IsHidden());
        // Hiding adds one bit and keeps the others, so 4133 would become 20517.
        EXPECT_EQ(IntVar("OSMODE"), before | 16384);
    }
    EXPECT_FALSE(CHideQNOsnap::IsHidden());
    EXPECT_EQ(IntVar("OSMODE"), before);
}

TEST_F(QnClsTest, ZoomScopeFitsTheDrawingWhenItEnds)
{
    Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 500, 0)));
    {
        // The zoom happens in the destructor, so the block must end before the view is read. The
        // line's middle, (500,250), becomes the target.
        CZoomE zoom;
    }
    const qned::HostView& v = doc->viewState().view;
    EXPECT_FALSE(v.isFit());
    EXPECT_NEAR(v.target.x, 500, 1e-6);
    EXPECT_NEAR(v.target.y, 250, 1e-6);
    // Only a lower bound: the view has to span the line's 1000 units but may be wider.
    EXPECT_GE(v.width, 1000);
}

TEST_F(QnClsTest, RightButtonIsEnterAtAPick)
{
    CRightBtForComplete watcher;
    EXPECT_EQ(watcher.HasClickRightBt(), 0);
    Feed({"500,500"});  // a pick that finds nothing
    ads_name en;
    ads_point pt;
    EXPECT_EQ(acedEntSel("\n选择构件:", en, pt), RTERROR);
    EXPECT_EQ(watcher.HasClickRightBt(), 0);
    Feed({""});
    // A missed pick and Enter both return RTERROR here, so only the watcher can tell them apart.
    EXPECT_EQ(acedEntSel("\n选择构件:", en, pt), RTERROR);
    EXPECT_EQ(watcher.HasClickRightBt(), 1);
}

TEST_F(QnClsTest, SelStatusModesAndPrompt)
{
    CSelStatus status;
    EXPECT_FALSE(status.IsSelForRemoveStatus());
    // The prompt offers the mode one can switch to: Remove while adding, Add while removing.
    EXPECT_EQ(status.GetPrompt("\n选择:"), "\n选择:[移除(R)/同类(S)]");
    status.SetHasInfo(3, "构件");
    EXPECT_TRUE(status.ApplyKeyword("Remove"));
    EXPECT_TRUE(status.ApplyKeyword("Same"));
    // An unknown keyword is refused and leaves both modes set, as the next two checks show.
    EXPECT_FALSE(status.ApplyKeyword("Other"));
    EXPECT_TRUE(status.IsSelForRemoveStatus());
    EXPECT_TRUE(status.IsSelForSameSortStatus());
    EXPECT_EQ(status.GetPrompt("\n选择:"), "\n选择:(已选3个构件)[添加(A)/同类(S)]");
}

TEST(ErrLogTest, AppendsCodeAndMessage)
{
    // Only the log folder is made here; the sub folder has to come from the logger.
    const std::string path = (qntest::MakeDir("log") / "sub" / "err.log").string();
    QnCls::oth::CErrLog::SetLogPath(path);
    EXPECT_EQ(QnCls::oth::CErrLog::PrintErrorMsg(1999, "%d,%s,%d,%s,%s", 12, "墙1", 301, "1F", "boom"), 1);
    EXPECT_EQ(QnCls::oth::CErrLog::PrintErrorMsg(1000, "%s", "实体ID获取句柄出错!"), 1);
    // Drops the path set above, so later tests do not write there and the last check sees the
    // default path.
    QnCls::oth::CErrLog::SetLogPath("");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1999,12,墙1,301,1F,boom\n1000,实体ID获取句柄出错!\n");
    EXPECT_EQ(QnCls::oth::CErrLog::GetLogPath(), (qntest::ConfigHome() / "QnErrLog.log").string());
}

TEST(LayerParamTest, Defaults)
{
    LayerParam_T p;
    EXPECT_EQ(p.m_color.colorIndex(), 7);
    EXPECT_EQ(p.m_strLineType, "CONTINUOUS");
}

}  // namespace
