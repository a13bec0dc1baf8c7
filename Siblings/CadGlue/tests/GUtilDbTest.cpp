// Appending new entities and emptying drawings.
#include <filesystem>

#include "CadGlue/GUtilDb.h"
#include "DrawingFixture.h"
#include "Host/AcDbLine.h"
#include "TestKit/TestKit.h"

namespace {

using cadgluetest::DrawingTest;

// Checks that appending hands an entity over to a drawing, or deletes it when there is none, and
// that a drawing can be emptied through its path. Results are read back by counting the entities
// in model space that are not erased, in the fixture's drawing or in one reread from disk.
std::size_t LiveEntities(AcDbDatabase* db)
{
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
    std::size_t n = 0;
    // Ids of erased entities add 0, so an emptied drawing counts 0 even if its record still lists
    // them.
    for (const auto& id : space->entityIds()) n += id.isErased() ? 0 : 1;
    return n;
}

class GUtilDbTest : public DrawingTest {};

TEST_F(GUtilDbTest, AppendTakesTheEntityOver)
{
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    const AcDbObjectId id = CGUtilDb::append(line);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id.database(), db);
    EXPECT_TRUE(IsClosed(id));
    EXPECT_EQ(LiveEntities(db), 1u);
    // Already resident: its own id, nothing appended twice.
    EXPECT_EQ(CGUtilDb::append(line), id);
    EXPECT_EQ(LiveEntities(db), 1u);
    EXPECT_TRUE(CGUtilDb::append(nullptr).isNull());
}

TEST_F(GUtilDbTest, AppendWithoutADrawingDeletesTheEntity)
{
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    // The sanitizer build reports a leak if the entity is not deleted.
    EXPECT_TRUE(CGUtilDb::append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))).isNull());
    acdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(GUtilDbTest, ClearDwgFileEmptiesAFileOrAnOpenDrawing)
{
    const std::filesystem::path dir = qntest::MakeDir("clear");
    const std::string path = (dir / "AllFloor.Dwg").string();
    {
        // The block ends this database before the file is cleared, so the first call works on a
        // file that no open document holds.
        AcDbDatabase full;
        CGUtilDb::append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), &full);
        ASSERT_EQ(full.saveAs(path.c_str()), Acad::eOk);
    }
    EXPECT_EQ(CGUtilDb::ClearDwgFile(path), 1);
    {
        AcDbDatabase back(false);
        ASSERT_EQ(back.readDwgFile(path.c_str()), Acad::eOk);
        EXPECT_EQ(LiveEntities(&back), 0u);
    }

    // Now the same path is taken by the open drawing: the save puts one line into the file again,
    // and the clear has to show in db itself, not only on disk.
    CGUtilDb::append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    ASSERT_EQ(acDocManager->saveDocument(doc, path.c_str()), Acad::eOk);
    EXPECT_EQ(CGUtilDb::ClearDwgFile(path), 1);
    EXPECT_EQ(LiveEntities(db), 0u);

    // A path in a folder that was not made and an empty path are both answered with 0.
    EXPECT_EQ(CGUtilDb::ClearDwgFile((dir / "missing" / "x.dwg").string()), 0);
    EXPECT_EQ(CGUtilDb::ClearDwgFile(""), 0);
}

}  // namespace
