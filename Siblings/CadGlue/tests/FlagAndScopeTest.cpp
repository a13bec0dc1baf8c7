// Flags kept as xdata and the working-database scope.
#include "CadGlue/MyHostAppServices.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnXdataFlag.h"
#include "DrawingFixture.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbLine.h"
#include "Host/AdsDef.h"

namespace {

using cadgluetest::DrawingTest;

// Checks integer flags attached to an entity under an application name, and a scope object that
// puts the working database back when it is destroyed. The first test takes one line through
// setting, reading and clearing by id; the second swaps the working database inside nested blocks
// and looks at acdbCurDwg() after each block has ended. Reading an absent flag gives 0, the same
// answer as a cleared one, so the raw xdata is asked for as well where the difference matters.
class FlagAndScopeTest : public DrawingTest {};

TEST_F(FlagAndScopeTest, FlagIsSetReadAndClearedPerApplication)
{
    const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    EXPECT_EQ(QnFun::dat::GetXdataFlag(line, "QN_A"), 0);
    EXPECT_EQ(QnFun::dat::SetXdataFlag(line, "QN_A", 0), 1);  // nothing to clear
    EXPECT_EQ(QnFun::dat::SetXdataFlag(line, "QN_A", 1), 1);
    EXPECT_EQ(QnFun::dat::SetXdataFlag(line, "QN_B", -7), 1);
    EXPECT_EQ(QnFun::dat::GetXdataFlag(line, "QN_A"), 1);
    EXPECT_EQ(QnFun::dat::GetXdataFlag(line, "QN_B"), -7);
    // Out of the 16-bit range: refused, the old value stays.
    EXPECT_EQ(QnFun::dat::SetXdataFlag(line, "QN_B", 40000), 0);
    EXPECT_EQ(QnFun::dat::GetXdataFlag(line, "QN_B"), -7);
    EXPECT_EQ(QnFun::dat::SetXdataFlag(line, "QN_A", 0), 1);
    EXPECT_EQ(QnFun::dat::GetXdataFlag(line, "QN_A"), 0);
    resbuf* rest = nullptr;
    EXPECT_EQ(QnFun::dat::GetXdata(line, "QN_A", rest), 0);  // the data is gone, not a 0 kept
    EXPECT_EQ(QnFun::dat::GetXdataFlag(line, "QN_B"), -7);
    EXPECT_TRUE(IsClosed(line));
    // No object: nothing set.
    EXPECT_EQ(QnFun::dat::SetXdataFlag(AcDbObjectId(), "QN_A", 1), 0);
    EXPECT_EQ(QnFun::dat::SetXdataFlag(AcDbObjectId(), "QN_A", 0), 0);
    EXPECT_EQ(QnFun::dat::SetXdataFlag(line, "", 1), 0);
    // Kept only on objects of the class given.
    EXPECT_EQ(QnFun::dat::SetXdataFlag(line, "QN_C", 1, AcDbCircle::desc()), 0);
    EXPECT_EQ(QnFun::dat::GetXdataFlag(line, "QN_C"), 0);
    EXPECT_EQ(QnFun::dat::SetXdataFlag(line, "QN_C", 1, AcDbLine::desc()), 1);
    // The class filter holds for reading too: the flag is present, as the next check shows, yet a
    // read limited to circles gives 0.
    EXPECT_EQ(QnFun::dat::GetXdataFlag(line, "QN_C", AcDbCircle::desc()), 0);
    EXPECT_EQ(QnFun::dat::GetXdataFlag(line, "QN_C", AcDbLine::desc()), 1);
}

TEST_F(FlagAndScopeTest, ScopePutsBackTheWorkingDatabase)
{
    // Declared ahead of the scopes so that it outlives them; by the time it is destroyed db is
    // current again.
    AcDbDatabase side(true, true);
    {
        MyHostAppServices scope;
        EXPECT_EQ(scope.FoundDatabase(), db);
        acdbHostApplicationServices()->setWorkingDatabase(&side);
    }
    EXPECT_EQ(acdbCurDwg(), db);
    {
        MyHostAppServices scope(&side);
        EXPECT_EQ(acdbCurDwg(), &side);
    }
    EXPECT_EQ(acdbCurDwg(), db);
    // The found drawing closed inside the scope is not put back.
    AcApDocument* other = acDocManager->newDocument();
    ASSERT_NE(other, nullptr);
    AcDbDatabase* otherDb = other->database();
    {
        MyHostAppServices scope;
        EXPECT_EQ(scope.FoundDatabase(), otherDb);
        acdbHostApplicationServices()->setWorkingDatabase(&side);
        // The scope still remembers otherDb when that drawing goes away. With db made current
        // next, the end of the scope has to leave that choice alone instead of going back to a
        // closed drawing.
        ASSERT_EQ(acDocManager->closeDocument(other), Acad::eOk);
        acdbHostApplicationServices()->setWorkingDatabase(db);
    }
    EXPECT_EQ(acdbCurDwg(), db);
}

}  // namespace
