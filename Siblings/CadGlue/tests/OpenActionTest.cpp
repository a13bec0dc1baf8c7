// Scoped opens: kinds refused with status 46, everything closed on every
// path, failures remembered with the caller's unit and line.
#include "CadGlue/QnAcDbOpenAction.h"
#include "CadGlue/QnFun.h"
#include "DrawingFixture.h"
#include "Host/AcDbLine.h"

namespace {

using cadgluetest::DrawingTest;

// Exercises two helpers that open database objects and close them again: a template holding one
// open at a time, and an action that collects several. Each test starts from a line that is
// resident and closed, opens it through a helper, and then uses IsClosed, which tries an open for
// write, to see whether anything still holds it. Failed opens are checked through the returned
// status and through LastError, which keeps the status, the id and the caller's unit and line.
class OpenActionTest : public DrawingTest {
 protected:
    void SetUp() override
    {
        // The base goes first because it makes the drawing that Append writes into.
        DrawingTest::SetUp();
        line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    }
    AcDbObjectId line;
};

TEST_F(OpenActionTest, NonEntityGivesStatus46AndStaysClosed)
{
    TQnAcDbOpenAcTion<AcDbEntity> open;
    AcDbEntity* ent = nullptr;
    const AcDbObjectId dict = db->namedObjectsDictionaryId();
    EXPECT_EQ(open.Open(ent, dict, AcDb::kForRead, false, "Unit", 12), Acad::eNotThatKindOfClass);
    // Pins the number behind the enumerator, which the comparison by name above would not notice
    // changing.
    EXPECT_EQ(static_cast<int>(Acad::eNotThatKindOfClass), 46);
    EXPECT_EQ(ent, nullptr);
    EXPECT_FALSE(open.IsOpen());
    EXPECT_TRUE(IsClosed(dict));
    EXPECT_EQ(open.LastError().unit, "Unit");
    EXPECT_EQ(open.LastError().line, 12);

    // ent above began as null, so it could not tell an untouched pointer from a cleared one. This
    // made-up address can; it is only compared and must not be dereferenced.
    AcDbObject* obj = reinterpret_cast<AcDbObject*>(0x1);  // must stay untouched
    EXPECT_EQ(open.Open(obj, dict, AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(obj, reinterpret_cast<AcDbObject*>(0x1));
}

TEST_F(OpenActionTest, ClosesOnDestructionOnReopenAndOnClose)
{
    {
        TQnAcDbOpenAcTion<AcDbEntity> open;
        AcDbObject* obj = nullptr;
        ASSERT_EQ(open.Open(obj, line, AcDb::kForWrite), Acad::eOk);
        ASSERT_NE(obj, nullptr);
        EXPECT_FALSE(IsClosed(line));
        AcDbEntity* again = nullptr;
        ASSERT_EQ(open.Open(again, line, AcDb::kForWrite), Acad::eOk);  // the first open closed
        open.Close();
        EXPECT_TRUE(IsClosed(line));
        // Left open on purpose, so that the end of the block has to close it.
        ASSERT_EQ(open.Open(again, line, AcDb::kForWrite), Acad::eOk);
    }
    EXPECT_TRUE(IsClosed(line));
}

TEST_F(OpenActionTest, ActionClosesEverythingItOpened)
{
    const AcDbObjectId other = Append(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)));
    CQnAcDbOpenAction action;
    AcDbEntity* a = nullptr;
    AcDbEntity* b = nullptr;
    AcDbEntity* c = nullptr;
    ASSERT_EQ(action.OpenEntity(a, line, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(action.OpenEntity(b, line, AcDb::kForRead), Acad::eOk);  // two readers
    ASSERT_EQ(action.OpenEntity(c, other, AcDb::kForWrite), Acad::eOk);
    // Opens are counted, not objects: line is in twice as a reader and other once as a writer.
    EXPECT_EQ(action.OpenCount(), 3u);
    EXPECT_TRUE(action.CloseObject(c));
    // The open is already off the list, so closing it again reports false. The two readers of line
    // stay until CloseAction.
    EXPECT_FALSE(action.CloseObject(c));
    EXPECT_TRUE(IsClosed(other));
    action.CloseAction();
    EXPECT_EQ(action.OpenCount(), 0u);
    EXPECT_TRUE(IsClosed(line));
}

TEST_F(OpenActionTest, FailuresAreRemembered)
{
    CQnAcDbOpenAction action;
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(action.OpenEntity(ent, line, AcDb::kForWrite), Acad::eOk);
    AcDbEntity* second = nullptr;
    EXPECT_EQ(action.OpenEntity(second, line, AcDb::kForWrite, false, "Gj", 735), Acad::eWasOpenForWrite);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(action.LastError().status, Acad::eWasOpenForWrite);
    EXPECT_EQ(action.LastError().id, line);
    EXPECT_EQ(action.LastError().unit, "Gj");
    // The write open has to end before the erase, since a further open for write is refused while
    // it lasts.
    action.CloseAction();

    // ent is still usable after the close because the database owns the object, not the action.
    ASSERT_EQ(ent->objectId(), line);
    ASSERT_EQ(QnFun::ent::Erase(line), 1);
    EXPECT_EQ(action.OpenEntity(ent, line, AcDb::kForRead), Acad::eWasErased);
    // The fourth argument admits erased objects; the same call without it was refused just above.
    EXPECT_EQ(action.OpenEntity(ent, line, AcDb::kForRead, true), Acad::eOk);
    EXPECT_EQ(action.OpenEntity(ent, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
}

TEST_F(OpenActionTest, ObjectsOfAClosedDrawingAreNotTouched)
{
    CQnAcDbOpenAction action;
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(action.OpenEntity(ent, line, AcDb::kForRead), Acad::eOk);
    // The action still has ent on its list when the drawing goes away, so CloseAction must drop
    // the entry without following the pointer.
    acDocManager->closeDocument(doc);
    acDocManager->releaseOrphans();
    action.CloseAction();  // the sanitizer build catches a touch of freed memory
    EXPECT_EQ(action.OpenCount(), 0u);
}

}  // namespace
