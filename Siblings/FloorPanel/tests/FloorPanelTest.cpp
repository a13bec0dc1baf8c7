// The floor drawings as documents, the choice dialogs stepped by the script
// or taken whole, handle texts, the cursor scope and the view twist.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "FloorPanel/CFloorDwg_Control.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdSelectionSet.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "Host/HostSession.h"
#include "ProjectDb/ProjectDb.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace {

// Each test works on its own copy of the house project, so saved drawings and table changes do not
// reach the source database. The session, the script and the command line are emptied before and
// after each test, because they are shared by the whole process.
class FloorPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        // Tests read what was printed through Text(), so no sink is needed.
        qnui::CommandLine::Instance().SetSink({});
        folder = qntest::MakeDir("house");
        std::filesystem::copy_file(QN_HOUSE_DB, folder / CConnectManager::ProjectFileName);
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
    }
    void TearDown() override
    {
        Reset();
        CFloorDwg_Control::Release();
        CSLComponentManager::Release();
        CConnectManager::Release();
        qnui::CommandLine::Instance().ResetSink();
    }
    static void Reset()
    {
        qned::EndSession();
        qnui::ScriptInput::Instance().Clear();
        qnui::CommandLine::Instance().Clear();
    }
    // Puts the entity into model space and closes both it and the space; either one left open for
    // write would make later opens fail. After the append the database owns the entity, so nothing
    // is deleted here.
    static AcDbObjectId Add(AcDbDatabase* db, AcDbEntity* ent)
    {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, ent), Acad::eOk);
        ent->close();
        space->close();
        return id;
    }
    static AcDbObjectId AddLine(AcDbDatabase* db)
    {
        return Add(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    }
    static std::string FloorPath(int floor)
    {
        std::string path;
        CAccessProject_FloorTable().GetFloorDwgName(floor, path);
        return path;
    }
    std::filesystem::path folder;
};

// Opens floor 1, adds a line and then asks for floor 2, which must save and close floor 1's
// drawing. That drawing is reopened with flag 0, which refuses a missing file, so its opening and
// the single line in it show that the save reached the disk.
TEST_F(FloorPanelTest, ClosingOtherFloorsSavesThemAndLeavesTheWantedDrawingCurrent)
{
    CFloorDwg_Control* ctl = CFloorDwg_Control::Instance();
    AcApDocument* scratch = acDocManager->newDocument();  // no path: cannot be saved, so stays open
    ASSERT_EQ(ctl->OpenDWGFile_FloorID(1, 1), 1);
    AddLine(acdbCurDwg());
    // The answer is 1 although the scratch drawing stays open, because only the drawings of the
    // project's floors are looked at.
    ASSERT_EQ(ctl->CloseOtherFloor_DWG(2, 1), 1);

    EXPECT_EQ(CSLComponentManager::Instance()->GetCurFloorID(), 2);
    AcApDocument* cur = acDocManager->curDocument();
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(acDocManager->findDocument(FloorPath(2).c_str()), cur);
    EXPECT_EQ(acDocManager->mdiActiveDocument(), cur);
    EXPECT_EQ(acDocManager->findDocument(FloorPath(1).c_str()), nullptr);
    EXPECT_FALSE(scratch->isClosed());

    // The closed floor's drawing was saved with its line.
    ASSERT_EQ(ctl->OpenDwgFile(FloorPath(1), 0), 1);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, acdbCurDwg()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step()) ++n;
    // The caller owns the iterator that newIterator hands out.
    delete it;
    space->close();
    EXPECT_EQ(n, 1);

    // Closing every other drawing keeps the current one and the unsaved scratch.
    EXPECT_EQ(ctl->CloseOtherDwgFile(1), 0);
    // Floor 2's drawing is closed even though the call answered 0 on account of the scratch
    // drawing.
    EXPECT_EQ(acDocManager->findDocument(FloorPath(2).c_str()), nullptr);
    EXPECT_EQ(acDocManager->findDocument(FloorPath(1).c_str()), acDocManager->curDocument());
    EXPECT_FALSE(scratch->isClosed());
    // SetActiveDocManager looks only among open documents, so a drawing that was just closed is
    // not found and is not reopened.
    EXPECT_EQ(ctl->SetActiveDocManager(FloorPath(2)), 0);
    EXPECT_EQ(ctl->OpenDwgFile((folder / "missing.dwg").string(), 0), 0);
}

// Runs the floor and type dialog under five scripts, then the dialog for types alone with and
// without a script.
TEST_F(FloorPanelTest, ChoiceDialogsFollowTheScriptOrTakeEverythingOffered)
{
    const std::vector<int> allFloors = SL_UIFunction::ProjectFloorIds();
    const std::vector<int> allTypes = SL_UIFunction::ProjectComTypes();
    ASSERT_EQ(allFloors, (std::vector<int>{0, 1, 2}));
    ASSERT_GE(allTypes.size(), 3u);
    std::vector<int> typesBut1 = allTypes;
    // Row 1 is the second type, the one the third case unchecks with "dlg:click 1002 1".
    typesBut1.erase(typesBut1.begin() + 1);

    // All rows open checked. In the third case the click on floor row 0 unchecks floor 0 and
    // leaves {1, 2}. In the fourth, 1004 clears both lists and the click on row 2 checks floor 2
    // again, so the types stay empty.
    struct Case {
        std::vector<std::string> script;
        int result;
        std::vector<int> floors, types;
    } cases[] = {
        {{}, 1, allFloors, allTypes},
        {{"NEXT"}, 1, allFloors, allTypes},  // not meant for a dialog: left for the next prompt
        {{"dlg:click 1001 0", "dlg:click 1002 1", "dlg:ok"}, 1, {1, 2}, typesBut1},
        {{"dlg:click 1004", "dlg:click 1001 2", "dlg:ok"}, 1, {2}, {}},
        {{"dlg:click 1001 0", "dlg:cancel"}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        // Drops the "NEXT" that the second case leaves unread, which would otherwise stand before
        // the next case's lines.
        qnui::ScriptInput::Instance().Clear();
        qnui::ScriptInput::Instance().Push(c.script);
        // Starting with 99 shows that old contents are removed, on cancel too.
        std::vector<int> floors{99}, types{99};
        EXPECT_EQ(SL_UIFunction::Get_Choose_Floor_ComType("选择要整栋显示的类型", {}, {}, floors, types, 1), c.result);
        EXPECT_EQ(floors, c.floors) << c.script.size();
        EXPECT_EQ(types, c.types) << c.script.size();
    }
    // The last case ends in a cancel, and that line must be used up as well.
    EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 0u);

    // The type dialog offers what it is given, less the excluded types.
    std::vector<int> chosen;
    EXPECT_EQ(SL_UIFunction::GetChooseComTypeDlg_ComTypeArray("选择要本层显示的类型", {202, 301, 508}, {202}, chosen), 1);
    EXPECT_EQ(chosen, (std::vector<int>{301, 508}));
    // Rows count what is left after the exclusion: with 202 gone, row 1 is 508, so unchecking it
    // leaves 301.
    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"dlg:click 1002 1", "dlg:ok"});
    EXPECT_EQ(SL_UIFunction::GetChooseComTypeDlg_ComTypeArray("选择要本层显示的类型", {202, 301, 508}, {202}, chosen), 1);
    EXPECT_EQ(chosen, (std::vector<int>{301}));
    // The title on the command line shows that a dialog ran.
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("[dialog] 选择要本层显示的类型"), std::string::npos);
}

// Checks the round trip from id to handle text and back, the nesting of cursor scopes, and reading
// and setting the view twist.
TEST_F(FloorPanelTest, HandlesCursorAndViewTwist)
{
    acDocManager->newDocument();
    const AcDbObjectId id = AddLine(acdbCurDwg());
    std::string text;
    ASSERT_EQ(SL_UIFunction::ObjectID2sHandle(id, text), 1);
    EXPECT_EQ(SL_UIFunction::sHandle2ObjectID(text), id);
    std::string lower = text;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(SL_UIFunction::sHandle2ObjectID(lower), id);
    AcDbObjectId back;
    // An empty text, one that is not hexadecimal, and a well-formed handle that no object in this
    // drawing has.
    for (const char* bad : {"", "ZZ", "FFFFFF"}) {
        EXPECT_EQ(SL_UIFunction::sHandle2ObjectID(bad, back), 0) << bad;
        EXPECT_TRUE(back.isNull());
    }

    EXPECT_EQ(SL_UIFunction::GetCurCursor(), -1);
    // The exception leaves the block while `wait` is alive, so its destructor must bring back -1
    // during unwinding.
    try {
        SL_UIFunction::ChangeCursorCtl wait(0);
        {
            SL_UIFunction::ChangeCursorCtl other(2);
            EXPECT_EQ(SL_UIFunction::GetCurCursor(), 2);
        }
        EXPECT_EQ(SL_UIFunction::GetCurCursor(), 0);
        throw std::runtime_error("fault");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(SL_UIFunction::GetCurCursor(), -1);

    double twist = 1;
    // `twist` starts at 1 so that the 0 read from a new drawing proves it was written.
    ASSERT_EQ(SL_UIFunction::GetCurDWG_ViewTwist(twist), 1);
    EXPECT_EQ(twist, 0.0);
    ASSERT_EQ(SL_UIFunction::SetCurDWG_ViewTwist(0.5), 1);
    SL_UIFunction::GetCurDWG_ViewTwist(twist);
    EXPECT_EQ(twist, 0.5);
}

// Picks a line and a door first and expects only the door, with its component id, in the two
// lists.
TEST_F(FloorPanelTest, SelectedComponentsPairTheirIdsWithTheirObjects)
{
    acDocManager->newDocument();
    auto* door = new CQnDbDoor();
    CustomEntPubFun::SetComId(door, 107);
    const AcDbObjectId doorId = Add(acdbCurDwg(), door);
    const AcDbObjectId lineId = AddLine(acdbCurDwg());
    ads_name set, item;
    // Null names give an empty set; the calls below pass `set` as both source and result, so it
    // grows in place.
    acedSSAdd(nullptr, nullptr, set);
    // The line goes in first, so the door's pair must land at index 0 although it is not the first
    // entity.
    for (const AcDbObjectId& id : {lineId, doorId}) {
        acdbGetAdsName(item, id);
        acedSSAdd(item, set, set);
    }
    acedSSSetFirst(set, nullptr);
    acedSSFree(set);

    // The stale 1 must be gone from the result.
    std::vector<int> comIds{1};
    std::vector<AcDbObjectId> objIds;
    EXPECT_EQ(CFloorDwg_Control::Instance()->GetSelectedCadCom(comIds, objIds), 1);
    EXPECT_EQ(comIds, std::vector<int>{107});
    EXPECT_EQ(objIds, std::vector<AcDbObjectId>{doorId});

    acedSSSetFirst(nullptr, nullptr);  // nothing picked, and the user cancels the selection
    EXPECT_EQ(CFloorDwg_Control::Instance()->GetSelectedCadCom(comIds, objIds), 0);
    EXPECT_TRUE(comIds.empty() && objIds.empty());
    // Neither the successful call nor the cancelled one may leave a selection set open.
    EXPECT_EQ(qned::OpenSelectionSetCount(), 0u);
}

}  // namespace
