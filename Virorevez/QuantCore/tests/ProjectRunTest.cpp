// The whole-project run: floors are replaced one by one, each in its own
// transaction; a failed floor keeps its earlier rows and ends the run; a
// cancelled choice touches nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "ClassLib/StrUtil.h"
#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CSelect.h"
#include "FloorPanel/CFloorDwg_Control.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcDbLine.h"
#include "PanelCore/Waitbox_Control.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CRegistOpSingle.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnMfcFun.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/ProjectRunMark.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "TallyDialogs/InterfaceOfUI.h"
#include "TestKit/TestKit.h"
#include "Ui/ScriptInput.h"
#include "PlanBoxOp.h"
#include "ViewsFixture.h"

namespace project_run {

const char* const kTree = R"(<?xml version="1.0" encoding="UTF-8"?>
<GJTypeTree><BaseFloor>
  <B ComType="300" Name="墙"><S ComType="302" Name="砖墙" ComName="QZ"/><S ComType="305" Name="柱墙" ComName="ZQ"/></B>
</BaseFloor></GJTypeTree>
)";

// Hands out one component, drawn as a line into the open drawing, while the
// drawing of floor `floor` is open, and may ask the run to stop as the
// progress window would; the other floors have no components.
class FloorSelect : public CSelect {
    DECLARE_DYNAMIC(FloorSelect)
public:
    int GetAllGjInfo(std::vector<CGjSelInfo*>& records, int) override
    {
        if (CSLComponentManager::Instance()->GetCurFloorID() != floor) return 1;
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTableRecord* ms = nullptr;
        if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return 0;
        AcDbObjectId id;
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
        ms->appendAcDbEntity(id, line);
        line->close();
        ms->close();
        auto* r = new CGjSelInfo;
        r->SetObjId(id);
        r->SetComId(comId);
        r->SetComtype(comType);
        records.push_back(r);
        if (stop) QnMfc::Fun::WriteIniFileInfo("PosCtrl", "NeedStop", "1", CWaitbox_Control::GetChannelFile());
        if (onSelect) onSelect();
        return 1;
    }
    std::function<void()> onSelect;  // while the floor is set up
    int floor = 2;
    int comId = 0;
    int comType = 302;
    bool stop = false;
};
IMPLEMENT_DYNAMIC(FloorSelect, CSelect)

// The bag of a wall; the walls listed are shown on the floor but hosted on
// another ("ISHOST" 0), as a component spanning floors is.
class GuestWallBag : public CComProp {
    DECLARE_DYNCREATE(GuestWallBag)
public:
    static inline std::set<int> guests;
    void InitProp(const AcDbObjectId& id, int comId, int comType) override
    {
        CComProp::InitProp(id, comId, comType);
        if (guests.count(comId)) m_props.AddValue("ISHOST", CPropVariant(0));
    }
};
IMPLEMENT_DYNCREATE(GuestWallBag, CComProp)

class ProjectRunTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        OpenProjectWithTree(kTree);
        for (int floor = 1; floor <= 3; ++floor) {
            // The drawings lie in the project folder.
            Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (?, ?, '3000', 0, ?, ?)",
                {std::to_string(floor), std::to_string(floor) + "F", std::to_string(floor) + ".dwg",
                 std::to_string(floor)});
            // One earlier row of each table for each floor.
            int comId = 0;
            ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(302, "Q" + std::to_string(floor), floor,
                                                                         comId),
                      1);
            Sql("INSERT INTO Result (comid) VALUES (?)", {std::to_string(comId)});
            Sql("INSERT INTO QDDE (comid, RowType, name, subname, Unit, Formulas, Quantity, Sections) "
                "VALUES (?, 4, '01', '', 'm3', 'A', '', '')",
                {std::to_string(comId)});
            comIds.push_back(comId);
            Sql("INSERT INTO Room (floorid) VALUES (?)", {std::to_string(floor)});
            Sql("INSERT INTO GJJMInfo (floorid, comtype) VALUES (?, 302)", {std::to_string(floor)});
        }
        // Each floor's drawing is saved; floor 2's stays open.
        for (int floor : {1, 3}) ASSERT_EQ(CFloorDwg_Control::Instance()->OpenDWGFile_FloorID(floor), 1);
        ASSERT_EQ(CFloorDwg_Control::Instance()->CloseOtherFloor_DWG(2, 1), 1);
        // The run refuses to start without a component operation that lists
        // the chosen wall types; the components come from FloorSelect.
        ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &walls), 1);
        SL_UIFunction::ClearSentErrorMsgs();
    }
    void TearDown() override
    {
        qnui::ScriptInput::Instance().Clear();
        CRegistOpSingle::DeleteAllInstance();
        CDataTransportManager::Release();
        ReleaseEntityRegistries();
        CFloorDwg_Control::Release();
        ViewsTest::TearDown();
    }
    // Earlier rows left of the floor in the Result and GJJMInfo tables, and
    // in the Room table with `rooms`.
    int Rows(int floor, bool rooms = true)
    {
        auto* c = CConnectManager::Instance()->GetConnectCtrl();
        const std::string f = std::to_string(floor);
        int total = 0;
        std::vector<std::string> counts{
            "SELECT COUNT(*) FROM Result WHERE comid IN (SELECT id FROM Components WHERE floorid = " + f + ")",
            "SELECT COUNT(*) FROM GJJMInfo WHERE floorid = " + f};
        if (rooms) counts.push_back("SELECT COUNT(*) FROM Room WHERE floorid = " + f);
        for (const std::string& sql : counts) {
            long long value = 0;
            EXPECT_EQ(c->QueryInt(sql, {}, value), 1) << c->GetLastError();
            total += static_cast<int>(value);
        }
        return total;
    }
    // Every earlier row of the floor in the Result, Room and GJJMInfo tables,
    // as text: what "exactly as before" compares.
    std::string Snapshot(int floor)
    {
        const std::string f = std::to_string(floor);
        std::string text, part;
        auto* c = CConnectManager::Instance()->GetConnectCtrl();
        for (const std::string& sql :
             {"SELECT ifnull(group_concat(id || ',' || comid || ',' || ifnull(cadhandle, ''), ';'), '') FROM Result WHERE comid IN "
              "(SELECT id FROM Components WHERE floorid = " + f + ")",
              "SELECT ifnull(group_concat(id || ',' || floorid, ';'), '') FROM Room WHERE floorid = " + f,
              "SELECT ifnull(group_concat(id || ',' || comtype, ';'), '') FROM GJJMInfo WHERE floorid = " + f}) {
            part.clear();
            EXPECT_EQ(c->QueryText(sql, {}, part), 1) << c->GetLastError();
            text += part + "/";
        }
        return text;
    }
    // The run's floor messages (code 110), in order.
    static std::vector<std::string> FloorMessages()
    {
        std::vector<std::string> texts;
        for (const auto& m : SL_UIFunction::GetSentErrorMsgs())
            if (m.code == 110) texts.push_back(m.text);
        return texts;
    }
    std::vector<int> comIds;
    PlanBoxKindOp walls{{302, 305}};
    static bool UndoOn()
    {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        return db && db->undoRecording();
    }
};

}  // namespace project_run

using project_run::ProjectRunTest;

TEST_F(ProjectRunTest, EveryChosenFloorIsReplacedAndTheStartFloorReopened)
{
    ASSERT_EQ(CProjectCal::Instance()->DoCal(), 1);
    // The run calculates walls, not rooms: the Room rows stay, as nothing
    // would write them again.
    for (int floor = 1; floor <= 3; ++floor) {
        EXPECT_EQ(Rows(floor, false), 0) << floor;
        EXPECT_EQ(Rows(floor), 1) << floor;
    }
    const std::vector<std::string> messages = FloorMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "1层 计算开始");
    EXPECT_EQ(messages.back(), "3层 运算结束!");
    EXPECT_EQ(CSLComponentManager::Instance()->GetCurFloorID(), 2);
    EXPECT_TRUE(UndoOn());
    EXPECT_TRUE(InterfaceOfUI::GetLastCalResult().empty());
    EXPECT_EQ(CProjectCal::Instance()->LastRunFailed(), 0);
}

// Asked for, each floor's split of its CPU time goes to the named file: one
// line per floor, its stages, other work and booleans adding up to its total.
TEST_F(ProjectRunTest, EachFloorsSplitOfItsTimeIsWrittenWhenAskedFor)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qn_run_stages_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(file);
    ::setenv("QN_RUN_STAGES", file.c_str(), 1);
    const int ran = CProjectCal::Instance()->DoCal();
    ::unsetenv("QN_RUN_STAGES");
    ASSERT_EQ(ran, 1);
    std::ifstream in(file);
    std::vector<std::string> floors;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = qnstr::Split(line, "\t", false);
        ASSERT_EQ(fields.size(), 9u) << line;
        floors.push_back(fields[0]);
        double parts = 0.0;
        for (std::size_t k = 1; k < 8; ++k) {
            EXPECT_GE(std::stod(fields[k]), -1e-6) << line;
            parts += std::stod(fields[k]);
        }
        EXPECT_GT(std::stod(fields[8]), 0.0) << line;
        EXPECT_NEAR(parts, std::stod(fields[8]), 1e-5) << line;
    }
    EXPECT_EQ(floors, (std::vector<std::string>{"1F", "2F", "3F"}));
    std::filesystem::remove(file);
}

// A floor left out before its calculation (no drawing, a drawing that does
// not open) writes no split: the file holds the calculated floors alone.
TEST_F(ProjectRunTest, AFloorLeftOutBeforeItsCalculationWritesNoSplit)
{
    Sql("UPDATE Floor SET dwgname = '' WHERE id = 1");
    std::string drawing;
    ASSERT_EQ(CAccessProject_FloorTable().GetFloorDwgName(3, drawing), 1);
    qntest::WriteFile(drawing, "not a drawing");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qn_run_stages_skip_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(file);
    ::setenv("QN_RUN_STAGES", file.c_str(), 1);
    EXPECT_EQ(CProjectCal::Instance()->DoCal(), 0);
    ::unsetenv("QN_RUN_STAGES");
    std::ifstream in(file);
    std::vector<std::string> floors;
    for (std::string line; std::getline(in, line);) floors.push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(floors, (std::vector<std::string>{"2F"}));
    std::filesystem::remove(file);
}

// With a room among the chosen types the chosen floors' Room rows are
// replaced too.
TEST_F(ProjectRunTest, ARunOverTheRoomsReplacesTheRoomRows)
{
    int room = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(701, "FJ1", 1, room), 1);
    ASSERT_EQ(CProjectCal::Instance()->DoCal(), 1);
    for (int floor = 1; floor <= 3; ++floor) EXPECT_EQ(Rows(floor), 0) << floor;
}

TEST_F(ProjectRunTest, FailedWriteRollsTheFloorBackAndEndsTheRun)
{
    // The section rows of floor 2 cannot be deleted: its Result and Room
    // deletions are rolled back with them.
    Sql("CREATE TRIGGER keep2 BEFORE DELETE ON GJJMInfo WHEN OLD.floorid = 2 BEGIN SELECT RAISE(ABORT, 'kept'); "
        "END");
    const std::string floor2 = Snapshot(2), floor3 = Snapshot(3);
    ASSERT_EQ(CProjectCal::Instance()->DoCal(), 1);
    EXPECT_EQ(Rows(1, false), 0);
    EXPECT_EQ(Snapshot(2), floor2);
    EXPECT_EQ(Snapshot(3), floor3);  // not reached
    const std::vector<std::string> messages = FloorMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "2层 计算开始");
    ASSERT_EQ(InterfaceOfUI::GetLastCalResult().size(), 1u);
    EXPECT_EQ(InterfaceOfUI::GetLastCalResult()[0], "2F层原有计算结果删除失败，本层未计算!(statement failed: kept)");
    EXPECT_EQ(CProjectCal::Instance()->LastRunFailed(), 1);
    EXPECT_EQ(CSLComponentManager::Instance()->GetCurFloorID(), 2);
    EXPECT_TRUE(UndoOn());
}

TEST_F(ProjectRunTest, FloorsWithoutAReadableDrawingKeepTheirRowsAndTheRunGoesOn)
{
    // Floor 1 names no drawing; floor 3's drawing is not a drawing.
    Sql("UPDATE Floor SET dwgname = '' WHERE id = 1");
    std::string drawing;
    ASSERT_EQ(CAccessProject_FloorTable().GetFloorDwgName(3, drawing), 1);
    qntest::WriteFile(drawing, "not a drawing");
    const std::string floor1 = Snapshot(1), floor3 = Snapshot(3);

    EXPECT_EQ(CProjectCal::Instance()->DoCal(), 0);  // two floors were not calculated
    EXPECT_EQ(Snapshot(1), floor1);
    EXPECT_EQ(Rows(2, false), 0);
    EXPECT_EQ(Snapshot(3), floor3);
    EXPECT_EQ(InterfaceOfUI::GetLastCalResult(),
              (std::vector<std::string>{"1F层没有图形文件，本层未计算!", "3F层图形文件打开失败，本层未计算!"}));
    const std::vector<std::string> messages = FloorMessages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "2层 运算结束!"), messages.end());
    EXPECT_EQ(std::find(messages.begin(), messages.end(), "3层 运算结束!"), messages.end());
    EXPECT_EQ(CSLComponentManager::Instance()->GetCurFloorID(), 2);
    EXPECT_TRUE(UndoOn());
}

// A drawing naming components of another floor (a copy of that floor's
// drawing, its entities carrying that floor's component ids) would write its
// rows to that floor's components: the floor is not calculated and says
// which floor's components its drawing holds; the other floor keeps its rows.
TEST_F(ProjectRunTest, AFloorDrawingHoldingAnotherFloorsComponentsIsNotCalculated)
{
    project_run::FloorSelect sel;
    sel.floor = 3;
    sel.comId = comIds[0];
    ASSERT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);
    std::string drawing;
    ASSERT_EQ(CAccessProject_FloorTable().GetFloorDwgName(3, drawing), 1);
    const std::string floor1 = Snapshot(1), floor3 = Snapshot(3);
    // Floor 1 is not chosen: only floor 3's pass could write its rows.
    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"dlg:click 1001 0", "dlg:ok"});

    EXPECT_EQ(CProjectCal::Instance()->DoCal(), 0);
    EXPECT_EQ(InterfaceOfUI::GetLastCalResult(),
              std::vector<std::string>{"3F层图形文件" + drawing + "中有1F层的构件，本层未计算!"});
    EXPECT_EQ(Snapshot(1), floor1);
    EXPECT_EQ(Snapshot(3), floor3);
    EXPECT_EQ(Rows(2, false), 0);
    EXPECT_EQ(CProjectCal::Instance()->LastRunFailed(), 1);

    // Shown on floor 3 but hosted on floor 1 (a component spanning floors),
    // the wall is not calculated there: floor 3 is.
    project_run::GuestWallBag::guests = {comIds[0]};
    CComPropObjManager::Instance()->RegisterComPropRuntimeClass(302, RUNTIME_CLASS(project_run::GuestWallBag));
    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"dlg:click 1001 0", "dlg:ok"});
    EXPECT_EQ(CProjectCal::Instance()->DoCal(), 1);
    EXPECT_TRUE(InterfaceOfUI::GetLastCalResult().empty());
    EXPECT_EQ(Snapshot(1), floor1);
    EXPECT_EQ(Rows(3, false), 0);
}

TEST_F(ProjectRunTest, CancelledChoiceDeletesNothing)
{
    qnui::ScriptInput::Instance().Push("dlg:cancel");
    EXPECT_EQ(CProjectCal::Instance()->DoCal(), 0);
    for (int floor = 1; floor <= 3; ++floor) EXPECT_EQ(Rows(floor), 3) << floor;
    EXPECT_TRUE(FloorMessages().empty());
}

TEST_F(ProjectRunTest, StopWhileFloor2InitialisesKeepsItsAndLaterFloorsRows)
{
    project_run::FloorSelect sel;
    sel.comId = comIds[1];
    sel.stop = true;
    ASSERT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);
    ASSERT_EQ(CProjectCal::Instance()->DoCal(), 1);
    EXPECT_EQ(Rows(1, false), 0);
    EXPECT_EQ(Rows(2), 3);
    EXPECT_EQ(Rows(3), 3);
    EXPECT_EQ(FloorMessages().back(), "2层 计算开始");
    EXPECT_EQ(CSLComponentManager::Instance()->GetCurFloorID(), 2);
    EXPECT_TRUE(UndoOn());
    // The stop is said, with the floors that keep their rows, and the run
    // did not complete.
    EXPECT_EQ(InterfaceOfUI::GetLastCalResult(),
              std::vector<std::string>{"运算被中止，2F层、3F层未计算，保留原有计算结果!"});
    EXPECT_EQ(CProjectCal::Instance()->LastRunFailed(), 1);
}

// A stop asked for while a component's solid is cut ends that cut too: the
// kernel's booleans of the run ask the progress box whether to stop.
TEST_F(ProjectRunTest, AStopEndsTheKernelsCutUnderWay)
{
    project_run::FloorSelect sel;
    sel.comId = comIds[1];
    sel.stop = true;
    int cut = -1;
    sel.onSelect = [&cut] {
        CEntityFactory* f = CEntityFactory::Instance();
        AcDbEntity* a = f->createBox(AcGePoint3d(0, 0, 0), 10, 10, 10);
        AcDbEntity* b = f->createBox(AcGePoint3d(5, 0, 0), 10, 10, 10);
        cut = f->booleanOper(CEntityFactory::kSubtract, a, b, 0);
        delete a;
        // What an item says of its stopped cut.
        CProjectCal::Instance()->AddErrorIogInfo("布尔运算失败，未扣减");
    };
    ASSERT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);
    ASSERT_EQ(CProjectCal::Instance()->DoCal(), 1);
    EXPECT_EQ(cut, 0) << "the cut was made";
    EXPECT_EQ(Rows(2), 3);
    // The stopped floor's rows were not written: its lines go, the stop's
    // line stays.
    EXPECT_EQ(InterfaceOfUI::GetLastCalResult(),
              std::vector<std::string>{"运算被中止，2F层、3F层未计算，保留原有计算结果!"});
}

TEST_F(ProjectRunTest, AResultIdBeyondIntStopsTheRunAndNoFloorLosesItsRows)
{
    // Floor 3 holds a row whose id does not fit the run's counter: counting
    // on from a guess would give floor 1's new rows the ids of other rows.
    Sql("INSERT INTO Result (id, comid, qddeid, unit, quantity) VALUES (9223372036854775000, ?, 'X', 'm3', '1')",
        {std::to_string(comIds[2])});
    const std::string floor1 = Snapshot(1), floor2 = Snapshot(2), floor3 = Snapshot(3);
    ASSERT_EQ(CProjectCal::Instance()->DoCal(), 1);
    EXPECT_EQ(Snapshot(1), floor1);
    EXPECT_EQ(Snapshot(2), floor2);
    EXPECT_EQ(Snapshot(3), floor3);
    EXPECT_EQ(InterfaceOfUI::GetLastCalResult(),
              std::vector<std::string>{"Result表的最大编号9223372036854775000超出范围，计算结果未保存!"});
    EXPECT_EQ(FloorMessages().back(), "1层 计算开始");
    EXPECT_EQ(CProjectCal::Instance()->LastRunFailed(), 1);
}

namespace project_run {

// Another connection that holds the project's write lock, having written a
// row, until told to commit: a second calculation or a component writer.
class OtherWriter {
public:
    explicit OtherWriter(std::string file)
        : m_thread([this, file] {
              CConnect_sqlite c;
              const bool held = c.Open(file, 0) && c.BeginWriteTrans() &&
                                c.ExecuteSQL("CREATE TABLE IF NOT EXISTS Other (x)") &&
                                c.ExecuteSQL("INSERT INTO Other VALUES (1)");
              m_held.set_value(held);
              m_release.get_future().wait();
              if (held) c.CommitTrans();
          })
    {
    }
    ~OtherWriter()
    {
        Release();
        m_thread.join();
    }
    bool Held() { return m_heldFuture.get(); }
    void Release()
    {
        if (!m_released) m_release.set_value();
        m_released = true;
    }

private:
    std::promise<bool> m_held;
    std::future<bool> m_heldFuture = m_held.get_future();
    std::promise<void> m_release;
    bool m_released = false;
    std::thread m_thread;
};

// Runs the whole project while another writer, started as floor 1 is set up
// (just before the floor's transaction begins), holds the write lock for
// `hold` seconds, or (hold < 0) until the run has ended. DoCal's answer.
int RunBesideAWriter(int floor1Wall, int hold)
{
    std::unique_ptr<OtherWriter> other;
    std::thread release;
    FloorSelect sel;
    sel.floor = 1;
    sel.comId = floor1Wall;
    sel.onSelect = [&] {
        if (other) return;
        other = std::make_unique<OtherWriter>(CConnectManager::Instance()->GetConnectCtrl()->GetFilePath());
        EXPECT_TRUE(other->Held());
        if (hold >= 0)
            release = std::thread([&other, hold] {
                std::this_thread::sleep_for(std::chrono::seconds(hold));
                other->Release();
            });
    };
    EXPECT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);
    const int done = CProjectCal::Instance()->DoCal();
    if (release.joinable()) release.join();
    EXPECT_TRUE(other);
    return done;
}

}  // namespace project_run

TEST_F(ProjectRunTest, ARunBesideAnotherWriterWaitsForItAndCompletes)
{
    EXPECT_EQ(project_run::RunBesideAWriter(comIds[0], 1), 1);
    EXPECT_EQ(Rows(2, false), 0);
    EXPECT_EQ(Rows(3, false), 0);
    EXPECT_EQ(FloorMessages().back(), "3层 运算结束!");
    EXPECT_TRUE(InterfaceOfUI::GetLastCalResult().empty());
    EXPECT_EQ(CProjectCal::Instance()->LastRunFailed(), 0);
}

TEST_F(ProjectRunTest, AWriterHoldingTheDatabasePastTheTimeoutStopsTheRunWithSQLitesReason)
{
    const std::string floor1 = Snapshot(1), floor2 = Snapshot(2);
    // The run waits out the busy timeout (5 s) once, at the floor's
    // transaction, not once more at each later write.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(project_run::RunBesideAWriter(comIds[0], -1), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(12));
    EXPECT_EQ(CConnectManager::Instance()->GetConnectCtrl()->GetBusyTimeout(), 5000);
    EXPECT_EQ(Snapshot(1), floor1);
    EXPECT_EQ(Snapshot(2), floor2);
    ASSERT_EQ(InterfaceOfUI::GetLastCalResult().size(), 1u);
    const std::string line = InterfaceOfUI::GetLastCalResult()[0];
    EXPECT_EQ(line.rfind("1F层原有计算结果删除失败，本层未计算!(", 0), 0u) << line;
    EXPECT_NE(line.find("database is locked"), std::string::npos) << line;
    EXPECT_EQ(CProjectCal::Instance()->LastRunFailed(), 1);
}

// The run holds the project's mark of a calculation under way from its
// start to its end; while another calculation holds it the run is refused
// before anything is deleted.
TEST_F(ProjectRunTest, ARunHoldsTheProjectsMarkAndIsRefusedWhileAnotherHoldsIt)
{
    const std::string folder = CConnectManager::Instance()->GetFileDir();
    project_run::FloorSelect sel;
    sel.comId = comIds[1];
    bool heldDuringTheRun = false;
    sel.onSelect = [&] {
        heldDuringTheRun = !qndb::ProjectRunMark(folder, qndb::ProjectRunMark::kReading, 0).Held();
    };
    ASSERT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);
    ASSERT_EQ(CProjectCal::Instance()->DoCal(), 1);
    EXPECT_TRUE(heldDuringTheRun);
    EXPECT_TRUE(qndb::ProjectRunMark(folder, qndb::ProjectRunMark::kCalculating, 0).Held());

    const std::string floor1 = Snapshot(1), floor2 = Snapshot(2);
    qndb::ProjectRunMark other(folder, qndb::ProjectRunMark::kCalculating, 0);
    ASSERT_TRUE(other.Held()) << other.Why();
    SL_UIFunction::ClearSentErrorMsgs();
    EXPECT_EQ(CProjectCal::Instance()->DoCal(), 0);
    EXPECT_EQ(InterfaceOfUI::GetLastCalResult(),
              std::vector<std::string>{"工程正在另一进程中计算或读取，本次未计算!(the project is being calculated by process " +
                                       std::to_string(::getpid()) + ")"});
    EXPECT_EQ(CProjectCal::Instance()->LastRunFailed(), 1);
    EXPECT_TRUE(FloorMessages().empty());
    EXPECT_EQ(Snapshot(1), floor1);
    EXPECT_EQ(Snapshot(2), floor2);
}

TEST_F(ProjectRunTest, ADrawingNamedByTwoFloorsIsCalculatedForNeither)
{
    std::string drawing;
    ASSERT_EQ(CAccessProject_FloorTable().GetFloorDwgName(1, drawing), 1);
    const std::string floor1 = Snapshot(1), floor2 = Snapshot(2);
    for (const char* name : {"dwgname", "upper(dwgname)"}) {
        Sql(std::string("UPDATE Floor SET dwgname = (SELECT ") + name + " FROM Floor WHERE id = 1) WHERE id = 2");
        EXPECT_EQ(CProjectCal::Instance()->DoCal(), 0) << name;
        const std::vector<std::string> lines = InterfaceOfUI::GetLastCalResult();
        ASSERT_EQ(lines.size(), 2u) << name;
        EXPECT_EQ(lines[0], "1F层图形文件" + drawing + "也是2F层的图形文件，本层未计算!");
        EXPECT_EQ(lines[1].rfind("2F层图形文件", 0), 0u) << lines[1];
        EXPECT_NE(lines[1].find("也是1F层的图形文件，本层未计算!"), std::string::npos) << lines[1];
        EXPECT_EQ(Snapshot(1), floor1);
        EXPECT_EQ(Snapshot(2), floor2);
    }
}

TEST_F(ProjectRunTest, AFloorWhoseHeightOrElevationIsNoNumberKeepsItsRows)
{
    const std::string floor2 = Snapshot(2);
    std::string height, elevation;
    ASSERT_EQ(CAccessProject_FloorTable().GetFloorCg(2, height), 1);
    ASSERT_EQ(CAccessProject_FloorTable().GetFloorLDMBG(2, elevation), 1);
    const struct {
        const char* field;
        const char* value;
        const char* label;
    } cases[] = {
        {"cg", "1/0", "层高"},      {"cg", "nan", "层高"},           {"cg", "1e308", "层高"},
        {"cg", "-3300", "层高"},    {"cg", "0", "层高"},             {"ldmbg", "1e308", "楼地面标高"},
        {"ldmbg", "-1e7", "楼地面标高"}, {"ldmbg", "3300abc", "楼地面标高"},
    };
    for (const auto& c : cases) {
        Sql(std::string("UPDATE Floor SET ") + c.field + " = ? WHERE id = 2", {c.value});
        EXPECT_EQ(CProjectCal::Instance()->DoCal(), 0) << c.value;
        const std::vector<std::string> lines = InterfaceOfUI::GetLastCalResult();
        ASSERT_EQ(lines.size(), 1u) << c.value;
        EXPECT_EQ(lines[0].rfind(std::string("2F层") + c.label + "\"", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("\"不是有效的数值，本层未计算!"), std::string::npos) << lines[0];
        EXPECT_EQ(Snapshot(2), floor2) << c.value;
        Sql("UPDATE Floor SET cg = ?, ldmbg = ? WHERE id = 2", {height, elevation});
    }
    // The floor with its own values again is calculated.
    EXPECT_EQ(CProjectCal::Instance()->DoCal(), 1);
}

TEST_F(ProjectRunTest, FloorDrawingsOutsideTheProjectOrMissingAreErrorLinesNotNewFiles)
{
    namespace fs = std::filesystem;
    const fs::path project = fs::path(CConnectManager::Instance()->GetConnectCtrl()->GetFilePath()).parent_path();
    const fs::path outside = project.parent_path() / "outside.dwg";
    qntest::WriteFile(outside, "kept");
    const fs::path nowhere = qntest::MakeDir("elsewhere") / "3.dwg";
    Sql("UPDATE Floor SET dwgname = '../outside.dwg' WHERE id = 1");
    Sql("UPDATE Floor SET dwgname = ? WHERE id = 3", {nowhere.string()});
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (4, '4F', '3000', 0, '4.dwg', 4)");
    const std::string floor1 = Snapshot(1), floor3 = Snapshot(3);

    EXPECT_EQ(CProjectCal::Instance()->DoCal(), 0);
    EXPECT_EQ(InterfaceOfUI::GetLastCalResult(),
              (std::vector<std::string>{"1F层图形文件../outside.dwg不在工程文件夹内，本层未计算!",
                                        "3F层图形文件" + nowhere.string() + "不在工程文件夹内，本层未计算!",
                                        "4F层图形文件" + (project / "4.dwg").string() + "不存在，本层未计算!"}));
    EXPECT_EQ(Snapshot(1), floor1);
    EXPECT_EQ(Snapshot(3), floor3);
    EXPECT_EQ(Rows(2, false), 0);
    EXPECT_EQ(qntest::ReadFile(outside), "kept");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_FALSE(fs::exists(project / "4.dwg"));
    EXPECT_EQ(CProjectCal::Instance()->LastRunFailed(), 1);
}
