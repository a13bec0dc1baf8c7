// Markers, groups and the size-text switch.
#include <gtest/gtest.h>

#include <fstream>

#include "AreaGeom/GroupFun.h"
#include "AreaGeom/QnSizeShowCtrl.h"
#include "AreaGeom/VertexManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "TestKit/TestKit.h"

namespace {

// ShownMarkers is static and reports the markers of every live manager, so the nested scopes
// matter: each closing brace runs a destructor before the next count is taken.
TEST(VertexManager, MarkersLastAsLongAsTheirManager)
{
    EXPECT_TRUE(CVertexManager::ShownMarkers().empty());
    {
        CVertexManager marks;
        EXPECT_EQ(marks.AddVertex(AcGePoint3d(1, 2, 0), 200.0), 0);
        {
            CVertexManager more;
            more.AddVertex(AcGePoint3d(5, 5, 0), 50.0);
            // Both managers are alive here, and the markers come in the order they were added:
            // index 0 is the one of size 200 from the outer manager, index 1 the one at x = 5.
            const auto shown = CVertexManager::ShownMarkers();
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_DOUBLE_EQ(shown[0].size, 200.0);
            EXPECT_DOUBLE_EQ(shown[1].point.x, 5.0);
        }
        // The inner manager has been destroyed and took its marker with it, leaving 2 - 1 = 1.
        EXPECT_EQ(CVertexManager::ShownMarkers().size(), 1u);
        marks.RemoveAll();
        EXPECT_TRUE(CVertexManager::ShownMarkers().empty());
    }
}

AcDbObjectId AddLine(AcDbDatabase& db, double y)
{
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0));
    ms->appendAcDbEntity(id, line);
    // Once appended, the line belongs to the database, so it is closed and not deleted; left open
    // for write, it would block the later opens.
    line->close();
    ms->close();
    return id;
}

TEST(GroupFun, GroupsAreKeptInTheDrawing)
{
    const std::string file = (qntest::TempDir() / "groups.dwg").string();
    // Object ids are valid only for the database that issued them, so the line is found again
    // after reloading by its handle, which is saved with the drawing.
    std::int64_t handleB = 0;
    {
        AcDbDatabase db;
        const AcDbObjectId a = AddLine(db, 0), b = AddLine(db, 1), c = AddLine(db, 2), d = AddLine(db, 3);
        AcDbObjectId g1, g2;
        ASSERT_EQ(GroupFun::CreateGroup({a, b, c}, g1), 1);
        // The refusal applies to the whole call: d stays ungrouped, which is why the next call can
        // still group it alone.
        EXPECT_EQ(GroupFun::CreateGroup({c, d}, g2), 0);  // c is grouped already
        ASSERT_EQ(GroupFun::CreateGroup({d}, g2), 1);
        EXPECT_NE(g1, g2);

        AcDbObjectId found;
        // Starts with d to show that a successful GetGroup replaces the contents: the result is a,
        // b, c without d.
        AcDbObjectIdArray members{d};
        ASSERT_EQ(GroupFun::GetGroup(b, found, members), 1);
        EXPECT_EQ(found, g1);
        EXPECT_EQ(members, (AcDbObjectIdArray{a, b, c}));

        // An erased member is passed over.
        {
            AcDbObjectPointer<AcDbLine> line(a, AcDb::kForWrite);
            line->erase();
        }
        ASSERT_EQ(GroupFun::GetGroup(c, found, members), 1);
        EXPECT_EQ(members, (AcDbObjectIdArray{b, c}));
        handleB = static_cast<std::int64_t>(b.handle().value());
        // Saved after a was erased but before g2 is removed, so the reloaded group of b has the
        // two members b and c.
        ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk);

        ASSERT_EQ(GroupFun::RemoveGroup(g2), 1);
        EXPECT_EQ(GroupFun::GetGroup(d, found, members), 0);
        EXPECT_EQ(members, (AcDbObjectIdArray{b, c}));  // untouched
        EXPECT_EQ(GroupFun::RemoveGroup(b), 0);         // not a group
    }
    // Built without the default drawing contents, as readDwgFile needs an empty database to fill.
    AcDbDatabase db(false);
    ASSERT_EQ(db.readDwgFile(file.c_str()), Acad::eOk);
    AcDbObjectId b;
    ASSERT_EQ(db.getAcDbObjectId(b, false, AcDbHandle(static_cast<std::uint64_t>(handleB))), Acad::eOk);
    AcDbObjectId g;
    AcDbObjectIdArray members;
    ASSERT_EQ(GroupFun::GetGroup(b, g, members), 1);
    EXPECT_EQ(members.size(), 2u);
}

TEST(QnSizeShowCtrl, SwitchReadFromTheSettingsFile)
{
    const auto dir = qntest::DataHome() / "SysData";
    std::filesystem::create_directories(dir);
    {
        // The inner scope closes the stream, so the text is on disk before the settings are read.
        std::ofstream ini(dir / "QnConfig.ini");
        // The CRLF line ends and the non-numeric key must not disturb the numeric entries around
        // them.
        ini << "[ShowSize]\r\n302=0\r\n303=1\r\nwall=0\r\n";
    }
    // Drops an instance left by earlier code, so that the next Instance() starts from the file
    // just written.
    CQnSizeShowCtrl::Release();
    CQnSizeShowCtrl* ctrl = CQnSizeShowCtrl::Instance();
    EXPECT_EQ(ctrl->IsShowSize(302), 0);
    EXPECT_EQ(ctrl->IsShowSize(303), 1);
    EXPECT_EQ(ctrl->IsShowSize(501), 1);  // no key: shown
    ctrl->SetShowSize(501, 0);
    EXPECT_EQ(ctrl->IsShowSize(501), 0);
    // Reading the file again discards the value set in memory: 501 goes from 1 to 0 and back to 1,
    // as the file still has no key for it.
    ctrl->Reload();
    EXPECT_EQ(ctrl->IsShowSize(501), 1);
    CQnSizeShowCtrl::Release();
    CQnSizeShowCtrl::Release();  // a missing instance is fine
}

}  // namespace
