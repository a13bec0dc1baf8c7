// The calculation commands through the host program: QuantCore and the test
// rules plug-in loaded on a copy of the sample House (floors 0, 1, 2; floor
// 1 current), driven by scripts. The rows themselves are checked by the run
// tests; here the commands, their scopes and the plug-in's load and unload.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalLiangBanInfo.h"
#include "QuantCore/CalSwljsRule.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/EntityMode.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCore/ProjectShowModelView.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "QuantCore/ZoomSelect.h"
#include "TestKit/TestKit.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

namespace host_commands {

namespace fs = std::filesystem;

// The sanitizers leave the fault signals to the crash guard.
const char* const kFaultAsan =
    "ASAN_OPTIONS=handle_segv=0:handle_sigfpe=0:handle_sigbus=0:allow_user_segv_handler=1:detect_leaks=0";

class HostCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { FreshProject(); }
    // A new copy of the sample.
    void FreshProject()
    {
        CloseProject();
        project = qntest::MakeDir("house");
        fs::copy(QN_HOUSE_BUILD, project, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override { CloseProject(); }

    qntest::RunResult Run(const std::vector<std::string>& lines, const std::vector<std::string>& env = {})
    {
        CloseProject();
        std::string script;
        for (const std::string& line : lines) script += line + "\n";
        const fs::path scr = project / "run.scr";
        qntest::WriteFile(scr, script);
        return RunFile(scr, env);
    }
    qntest::RunResult RunFile(const fs::path& scr, std::vector<std::string> env = {})
    {
        env.push_back("QN_TESTRULES_STATE=1");
        return qntest::RunProgram({QNHOST_EXE, "--data", qntest::DataHome().string(), "--project", project.string(),
                                   "--load", QN_QUANTCORE_PLUGIN, "--load", QN_QUANTCORE_TEST_RULES, "--script",
                                   scr.string()},
                                  "", env);
    }

    CConnect_sqlite* Db()
    {
        if (!CConnectManager::Instance()->GetConnectCtrl()) {
            EXPECT_EQ(CConnectManager::Instance()->OpenProject(project.string()), 1);
        }
        return CConnectManager::Instance()->GetConnectCtrl();
    }
    static void CloseProject()
    {
        CSLComponentManager::Release();
        CConnectManager::Release();
    }
    // One text of the query's rows ("" for none).
    std::string Rows(const std::string& select)
    {
        std::string text;
        Db()->QueryText("SELECT COALESCE(group_concat(x, ' '), '') FROM (" + select + ")", {}, text);
        return text;
    }
    int Count(const std::string& table)
    {
        long long n = -1;
        Db()->QueryInt("SELECT COUNT(*) FROM " + table, {}, n);
        return static_cast<int>(n);
    }
    // Result rows of one floor: id, component, handle, quantity, in id order.
    std::string FloorRows(int floor)
    {
        return Rows("SELECT r.id || ':' || r.comid || ':' || r.cadhandle || ':' || r.quantity AS x FROM Result r "
                    "JOIN Components c ON c.id = r.comid WHERE c.floorid = " +
                    std::to_string(floor) + " ORDER BY r.id");
    }
    static std::vector<std::string> LinesWith(const std::string& out, const std::string& start)
    {
        std::vector<std::string> lines;
        for (std::size_t at = out.find("\n" + start); at != std::string::npos;
             at = out.find("\n" + start, at + 1)) {
            const std::size_t end = out.find('\n', at + 1);
            lines.push_back(out.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
        }
        return lines;
    }

    fs::path project;
};

TEST_F(HostCommandsTest, AProjectFileLinkedFromOutsideIsRefusedAndTheRefusalSaysWhy)
{
    const fs::path elsewhere = qntest::MakeDir("elsewhere") / "project.qndb";
    fs::rename(project / "project.qndb", elsewhere);
    fs::create_symlink(elsewhere, project / "project.qndb");
    const std::string before = qntest::ReadFile(elsewhere);
    const qntest::RunResult r = Run({"ZEV_GCLJS"});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("工程数据库无法打开: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("it is a link to a file outside the project folder"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("当前状态不能使用，工程量运算"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("计算开始"), std::string::npos) << r.out;
    EXPECT_EQ(qntest::ReadFile(elsewhere), before);
}

TEST_F(HostCommandsTest, WithoutACurrentFloorTheCheckedCommandsRefuse)
{
    ASSERT_NE(Db(), nullptr);
    ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(CSLComponentManager::NoFloor), 1);
    const struct {
        const char* command;
        const char* refusal;
    } cases[] = {
        {"ZEV_GCLJS", "当前状态不能使用，工程量运算"},
        {"ZEV_GCSWL", "当前状态不能使用，工程量运算"},
        {"ZEV_DGJKSHXJ", "当前状态不能使用，单构件可视化效验"},
        {"ZEV_BCSWXS", "当前状态不能使用，本层三维显示"},
        {"ZEV_QYSWXS", "当前状态不能使用，区域三维显示"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The marker layer made before the command reaches the saved drawing.
        // The refusal fails the command: the script ends with status 1.
        const qntest::RunResult r = Run({"QNTESTAXIS", c.command, "QNTESTSTATE"});
        ASSERT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.out.find(c.refusal), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("计算开始"), std::string::npos) << r.out;
        EXPECT_EQ(LinesWith(r.out, "测试状态:"),
                  std::vector<std::string>{"测试状态: SAVETIME=10 轴号隐藏=0 楼层=-1000"});
        EXPECT_NE(qntest::ReadFile(project / "1层.dwg").find("AXIS_TEXT"), std::string::npos);
        FreshProject();
        ASSERT_NE(Db(), nullptr);
        ASSERT_EQ(CSLComponentManager::Instance()->SetCurFloorID(CSLComponentManager::NoFloor), 1);
    }
    EXPECT_EQ(Count("Result") + Count("SwlResult"), 0);
}

TEST_F(HostCommandsTest, AFaultInARuleWritesTheReportAndRestoresTheScopes)
{
    const fs::path temp = qntest::DataHome() / "temp";
    fs::remove_all(temp);
    // Component 104 (KZ-1) is on floor 1: floor 0 is calculated first.
    const qntest::RunResult r = Run({"QNTESTAXIS", "ZEV_GCLJS", "dlg:ok", "dlg:check 6001 0", "dlg:cancel", "QNTESTSTATE"},
                                    {kFaultAsan, "QN_TESTRULES_FAULT=104"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[dialog] 异常"), std::string::npos) << r.out;
    EXPECT_EQ(LinesWith(r.out, "测试规则:"),
              (std::vector<std::string>{"测试规则: 楼层=0 SAVETIME=0 轴号隐藏=-",
                                        "测试规则: 楼层=1 SAVETIME=0 轴号隐藏=1"}));
    EXPECT_EQ(LinesWith(r.out, "测试状态:"), std::vector<std::string>{"测试状态: SAVETIME=10 轴号隐藏=0 楼层=1"});
    int reports = 0;
    for (const auto& e : fs::directory_iterator(temp))
        reports += e.path().extension() == ".dmp" || e.path().extension() == ".zip";
    EXPECT_EQ(reports, 2);
}

// The two test runs of the current floor are guarded like every other
// command: a fault in a rule writes the report and the host lives on.
TEST_F(HostCommandsTest, AFaultInTheTestRunWritesTheReportAndTheHostLivesOn)
{
    const qntest::RunResult r = Run({"TestCalInit", "TestDoCal", "dlg:ok", "dlg:check 6001 0", "dlg:cancel", "QNTESTSTATE"},
                                    {kFaultAsan, "QN_TESTRULES_FAULT=104"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[dialog] 异常"), std::string::npos) << r.out;
    EXPECT_EQ(LinesWith(r.out, "测试状态:").size(), 1u) << r.out;
}

TEST_F(HostCommandsTest, WholeProjectRunFromTheScriptOrSentByItsSecondCommand)
{
    for (const char* command : {"ZEV_GCLJS", "ZEV_GCLJS_F"}) {
        SCOPED_TRACE(command);
        const qntest::RunResult r = Run({command, "QNTESTSTATE"});
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        std::vector<std::string> floors;
        for (const std::string& line : LinesWith(r.out, "[110] "))
            if (line.find("计算开始") != std::string::npos || line.find("运算结束!") != std::string::npos)
                floors.push_back(line);
        EXPECT_EQ(floors, (std::vector<std::string>{"[110] 0层 计算开始", "[110] 0层 运算结束!", "[110] 1层 计算开始",
                                                    "[110] 1层 运算结束!", "[110] 2层 计算开始",
                                                    "[110] 2层 运算结束!"}));
        // Automatic save off while the rules ran on every floor, back after;
        // the start floor is current again.
        EXPECT_EQ(LinesWith(r.out, "测试规则:").size(), 3u) << r.out;
        for (const std::string& line : LinesWith(r.out, "测试规则:"))
            EXPECT_NE(line.find("SAVETIME=0"), std::string::npos) << line;
        EXPECT_EQ(LinesWith(r.out, "测试状态:"), std::vector<std::string>{"测试状态: SAVETIME=10 轴号隐藏=- 楼层=1"});
        for (int floor = 0; floor <= 2; ++floor) EXPECT_NE(FloorRows(floor), "") << floor;
        FreshProject();
    }
}

TEST_F(HostCommandsTest, AStopWhileTheSecondFloorInitialisesKeepsItsAndLaterFloorsRows)
{
    ASSERT_EQ(Run({"ZEV_GCLJS"}).code, 0);
    const std::string before[] = {FloorRows(0), FloorRows(1), FloorRows(2)};
    long long lastId = 0;
    Db()->QueryInt("SELECT MAX(id) FROM Result", {}, lastId);

    const qntest::RunResult r = Run({"ZEV_GCLJS"}, {"QN_TESTRULES_STOP=1"});
    // The stop is said, with the floors that keep their rows, and the run
    // ends as not completed.
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_EQ(LinesWith(r.out, "运算被中止"),
              std::vector<std::string>{"运算被中止，1层、2层未计算，保留原有计算结果!"});
    EXPECT_NE(r.out.find("[110] 1层 计算开始"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[110] 1层 运算结束!"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[110] 2层 计算开始"), std::string::npos) << r.out;
    // Floor 0 has new rows (new ids, the same quantities), floors 1 and 2
    // their earlier ones.
    long long firstNew = 0;
    Db()->QueryInt("SELECT MIN(r.id) FROM Result r JOIN Components c ON c.id = r.comid WHERE c.floorid = 0", {},
                   firstNew);
    EXPECT_GT(firstNew, lastId);
    EXPECT_EQ(Rows("SELECT COUNT(*) AS x FROM Result r JOIN Components c ON c.id = r.comid WHERE c.floorid = 0"),
              std::to_string(std::count(before[0].begin(), before[0].end(), ' ') + 1));
    EXPECT_EQ(FloorRows(1), before[1]);
    EXPECT_EQ(FloorRows(2), before[2]);
}

// A project database damaged by hand is refused before anything is
// calculated, naming what is wrong; no core table is made again empty.
TEST_F(HostCommandsTest, ADamagedProjectIsRefusedNamingWhatIsWrong)
{
    const struct {
        const char* what;
        std::vector<std::string> damage;
        std::string why;
    } cases[] = {
        {"no Components table", {"DROP TABLE Components"}, "its table \"Components\" is missing"},
        {"no Floor table", {"DROP TABLE Floor"}, "its table \"Floor\" is missing"},
        {"no ProjectInfo table", {"DROP TABLE ProjectInfo"}, "its table \"ProjectInfo\" is missing"},
        {"every floor twice",
         {"CREATE TABLE F2 AS SELECT * FROM Floor", "INSERT INTO F2 SELECT * FROM Floor", "DROP TABLE Floor",
          "ALTER TABLE F2 RENAME TO Floor"},
         "its table \"Floor\" holds the id 0, 1, 2 more than once"},
        {"a trigger zeroing each new row",
         {"CREATE TRIGGER zero AFTER INSERT ON Result BEGIN UPDATE Result SET quantity = 0 WHERE id = NEW.id; END"},
         "it holds the trigger \"zero\" on table \"Result\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshProject();
        {
            CConnect_sqlite db;
            ASSERT_EQ(db.Open((project / "project.qndb").string(), 0), 1);
            for (const std::string& sql : c.damage) ASSERT_EQ(db.ExecuteSQL(sql), 1) << sql << db.GetLastError();
        }
        const std::string before = qntest::ReadFile(project / "project.qndb");
        const qntest::RunResult r = Run({"ZEV_GCLJS", "dlg:ok"});
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("工程数据库无法打开: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("is a damaged project database: " + c.why), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("计算开始"), std::string::npos) << r.out;
        EXPECT_TRUE(qntest::ReadFile(project / "project.qndb") == before) << "the file was changed";
    }
}

// A project folder whose database path is too long for SQLite is said to
// be.
TEST_F(HostCommandsTest, AProjectFolderTooDeepForTheDatabaseIsSaidToBe)
{
    fs::path deep = project;
    while (deep.string().size() < 500) deep /= std::string(std::min<std::size_t>(60, 500 - deep.string().size()), 'd');
    fs::create_directories(deep);
    for (const auto& e : fs::directory_iterator(project))
        if (e.is_regular_file()) fs::copy(e.path(), deep / e.path().filename());
    project = deep;
    const qntest::RunResult r = Run({"ZEV_GCLJS"});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("/project.qndb: its path is too long ("), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("计算开始"), std::string::npos) << r.out;
}

// A floor drawing named close to the longest name a folder takes is saved
// and calculated like any other; the floors after it go on.
TEST_F(HostCommandsTest, AFloorDrawingOfALongNameIsSavedAndCalculated)
{
    const std::string name = std::string(230, 'a') + ".dwg";
    fs::rename(project / "1层.dwg", project / name);
    ASSERT_NE(Db(), nullptr);
    ASSERT_EQ(Db()->ExecuteSQL("UPDATE Floor SET dwgname = ? WHERE id = 1", {name}), 1);
    qntest::WriteFile(project / "project.ini", "[Project]\nName=House\nCurrentDrawing=" + name + "\n");
    const qntest::RunResult r = Run({"ZEV_GCLJS"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("Cannot save"), std::string::npos) << r.out;
    for (int floor = 0; floor <= 2; ++floor) EXPECT_NE(FloorRows(floor), "") << floor;
}

// Floor 2 naming a copy of floor 1's drawing (the same entities and
// component ids) is not calculated: its pass would write rows to floor 1's
// components. The same file under a second name (a hard link) is refused
// for both floors, as one name given twice is, though the command's save
// writes a new file under one of the names.
TEST_F(HostCommandsTest, AFloorDrawingThatIsACopyOrALinkOfAnotherFloorsIsRefused)
{
    ASSERT_EQ(Run({"ZEV_GCLJS"}).code, 0);
    const std::string floor1 = Rows("SELECT comid || ':' || cadhandle || ':' || quantity AS x FROM Result r JOIN "
                                    "Components c ON c.id = r.comid WHERE c.floorid = 1 ORDER BY r.id");
    ASSERT_NE(floor1, "");
    const struct {
        const char* what;
        void (*make)(const fs::path& from, const fs::path& to);
        std::vector<std::string> lines;  // after the project folder
        bool floor1Calculated;
    } cases[] = {
        {"a copy", [](const fs::path& from, const fs::path& to) { fs::copy_file(from, to); },
         {"2层图形文件{}/2x.dwg中有1层的构件，本层未计算!"}, true},
        {"a hard link", [](const fs::path& from, const fs::path& to) { fs::create_hard_link(from, to); },
         {"1层图形文件{}/1层.dwg也是2层的图形文件，本层未计算!", "2层图形文件{}/2x.dwg也是1层的图形文件，本层未计算!"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshProject();
        c.make(project / "1层.dwg", project / "2x.dwg");
        ASSERT_NE(Db(), nullptr);
        ASSERT_EQ(Db()->ExecuteSQL("UPDATE Floor SET dwgname = '2x.dwg' WHERE id = 2"), 1);
        const qntest::RunResult r = Run({"ZEV_GCLJS"});
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        std::vector<std::string> expected;
        for (std::string line : c.lines) expected.push_back(line.replace(line.find("{}"), 2, project.string()));
        std::vector<std::string> lines;
        for (const std::string& line : LinesWith(r.out, "1层图形文件")) lines.push_back(line);
        for (const std::string& line : LinesWith(r.out, "2层图形文件")) lines.push_back(line);
        EXPECT_EQ(lines, expected) << r.out;
        EXPECT_EQ(Rows("SELECT comid || ':' || cadhandle || ':' || quantity AS x FROM Result r JOIN Components c ON "
                       "c.id = r.comid WHERE c.floorid = 1 ORDER BY r.id"),
                  c.floor1Calculated ? floor1 : "");
        EXPECT_EQ(FloorRows(2), "");
        EXPECT_NE(FloorRows(0), "");
    }
}

TEST_F(HostCommandsTest, ThePhysicalRunWritesOnlyThePhysicalTables)
{
    ASSERT_EQ(Run({"ZEV_GCLJS"}).code, 0);
    const std::string rows = Rows("SELECT id || ':' || comid || ':' || quantity AS x FROM Result ORDER BY id");
    const int sections = Count("GJJMInfo"), rooms = Count("Room");
    ASSERT_EQ(Count("SwlResult") + Count("SwlGJJMInfo") + Count("SwlRoom"), 0);

    const qntest::RunResult r = Run({"ZEV_GCSWL", "QNTESTSTATE"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[110] 2层 运算结束!"), std::string::npos) << r.out;
    EXPECT_EQ(LinesWith(r.out, "测试状态:"), std::vector<std::string>{"测试状态: SAVETIME=10 轴号隐藏=- 楼层=1"});
    EXPECT_GT(Count("SwlResult"), 0);
    EXPECT_GT(Count("SwlGJJMInfo"), 0);
    EXPECT_EQ(Rows("SELECT id || ':' || comid || ':' || quantity AS x FROM Result ORDER BY id"), rows);
    EXPECT_EQ(Count("GJJMInfo"), sections);
    EXPECT_EQ(Count("Room"), rooms);
}

TEST_F(HostCommandsTest, TheFloorDisplayAndAnEmptyRegionGiveTheMarkersBack)
{
    // The region display finds nothing picked and answers 0.
    const qntest::RunResult r =
        Run({"QNTESTAXIS", "ZEV_BCSWXS", "QNTESTSTATE", "ZEV_QYSWXS", "", "QNTESTSTATE"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(LinesWith(r.out, "测试状态:"), (std::vector<std::string>{"测试状态: SAVETIME=10 轴号隐藏=0 楼层=1",
                                                                      "测试状态: SAVETIME=10 轴号隐藏=0 楼层=1"}));
}

// A whole-building display that passes over a floor ends as a failed
// command, so that a script run sees it; a cancelled choice does not.
TEST_F(HostCommandsTest, AWholeBuildingDisplayThatLeavesAFloorOutFailsTheCommand)
{
    const struct {
        bool floorMissing;
        std::vector<std::string> script;
        bool fails;
    } cases[] = {
        {false, {"ZEV_ZDSWXS_F"}, false},
        {true, {"ZEV_ZDSWXS_F"}, true},
        {true, {"ZEV_ZDSWXS_F", "dlg:cancel"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floorMissing << c.script.size());
        FreshProject();
        if (c.floorMissing) {
            ASSERT_NE(Db(), nullptr);
            ASSERT_EQ(Db()->ExecuteSQL("UPDATE Floor SET dwgname = '' WHERE id = 2"), 1);
        }
        const qntest::RunResult r = Run(c.script);
        EXPECT_EQ(r.code != 0, c.fails) << r.out << r.err;
    }
}

// A whole-building drawing that is a link out of the project (to a file or
// to nothing), a FIFO or a folder is neither written nor read: the run
// names it with the reason and fails the command.
TEST_F(HostCommandsTest, AWholeBuildingDrawingThatCannotBeWrittenFailsTheCommand)
{
    const fs::path outside = qntest::MakeDir("allfloor-outside");
    const struct {
        const char* what;
        void (*make)(const fs::path& drawing, const fs::path& outside);
        const char* why;
    } cases[] = {
        {"a link to a file outside",
         [](const fs::path& d, const fs::path& o) {
             qntest::WriteFile(o / "theirs.dwg", "kept");
             fs::create_symlink(o / "theirs.dwg", d);
         },
         "it is a link to a file outside the project folder"},
        {"a dangling link", [](const fs::path& d, const fs::path& o) { fs::create_symlink(o / "made.dwg", d); },
         "it is a link that leads to no file"},
        {"a FIFO", [](const fs::path& d, const fs::path&) { ASSERT_EQ(::mkfifo(d.c_str(), 0600), 0); },
         "it is a FIFO, not a regular file"},
        {"a folder", [](const fs::path& d, const fs::path&) { fs::create_directory(d); },
         "it is a folder, not a drawing file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshProject();
        const fs::path drawing = project / "AllFloor.Dwg";
        c.make(drawing, outside);
        const auto before = fs::symlink_status(drawing).type();
        const qntest::RunResult r = Run({"ZEV_ZDSWXS_F"});
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("整栋三维显示图形文件无法打开: " + drawing.string() + ": " + c.why), std::string::npos)
            << r.out;
        EXPECT_EQ(fs::symlink_status(drawing).type(), before);
    }
    EXPECT_EQ(qntest::ReadFile(outside / "theirs.dwg"), "kept");
    EXPECT_FALSE(fs::exists(outside / "made.dwg"));
}

// The diagnostic runs end as failed when a component's calculation fails,
// so that a script run sees it.
TEST_F(HostCommandsTest, ADiagnosticRunWhoseCalculationFailsFailsTheCommand)
{
    const struct {
        std::vector<std::string> env;
        std::vector<std::string> script;
        bool fails;
    } cases[] = {
        {{}, {"TestCalInit", "TestDoCal"}, false},
        {{"QN_TESTRULES_FAIL=104"}, {"TestCalInit", "TestDoCal"}, true},  // KZ-1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env.empty() ? "" : c.env[0]);
        FreshProject();
        const qntest::RunResult r = Run(c.script, c.env);
        EXPECT_EQ(r.code != 0, c.fails) << r.out << r.err;
        EXPECT_NE(r.out.find("运算完成"), std::string::npos) << r.out;
    }
}

// A stored shape of three sections; the middle one is not level, so no
// plan polyline can be made of it.
std::string ThreeSectionShape()
{
    const auto edge = [](const char* x, const char* y, const char* z) {
        return CQNVectorEntityInfo_Bian(CQNVectorEntityInfo_Bian::Line, CQNVectorEntityInfo_Pt(x, y, z));
    };
    const CQNVectorBianArray sections[] = {
        {edge("-200", "-200", "0"), edge("200", "-200", "0"), edge("200", "200", "0"), edge("-200", "200", "0")},
        {edge("0", "0", "0"), edge("300", "0", "0"), edge("300", "300", "100"), edge("0", "300", "100")},
        {edge("0", "0", "0"), edge("800", "0", "0"), edge("800", "200", "0"), edge("0", "200", "0")},
    };
    CQNVectorEntityInfo info;
    info.SetSizeItems("B", "H", "0", "B", "H", "");
    for (const CQNVectorBianArray& section : sections) info.AddSimEnt(std::make_unique<CQNVectorEntityInfo_JM>(section));
    unsigned char* data = nullptr;
    int length = 0;
    EXPECT_EQ(info.WriteToBuffer(data, length), 1);
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    CQNVectorEntityInfo::FreeBuffer(data);
    return bytes;
}

TEST_F(HostCommandsTest, TheSectionOfTheCurrentComponentIsDrawnAsClosedPolylines)
{
    const struct {
        int comId;
        bool threeSections;
        const char* message;
        std::vector<std::string> outlines;
    } cases[] = {
        {104, false, nullptr, {"4 400x400"}},  // KZ-1, the 400 x 400 rectangle
        {114, false, "截面分析出错!", {}},     // the zero wall has no shape
        // The section that cannot be built is named once; the others are
        // still drawn.
        {104, true, "多线段生成出错!", {"4 400x400", "4 800x200"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.comId << c.threeSections);
        FreshProject();
        ASSERT_NE(Db(), nullptr);
        if (c.threeSections) {
            const int vectorId = CSLComponentManager::Instance()->GetVectorID(c.comId);
            ASSERT_NE(vectorId, 0);
            ASSERT_EQ(Db()->ExecuteSQL("UPDATE VectorGraph SET VectorInfo = ? WHERE VectorIndex = ?",
                                       {CDbBlob{ThreeSectionShape()}, static_cast<long long>(vectorId)}),
                      1);
        }
        ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(c.comId), 1);
        const qntest::RunResult r = Run({"TESTCURGJJM", "QSAVE"});
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        for (const char* message : {"截面分析出错!", "多线段生成出错!"}) {
            std::size_t times = 0;
            for (std::size_t at = r.out.find(message); at != std::string::npos; at = r.out.find(message, at + 1))
                ++times;
            EXPECT_EQ(times, c.message && std::string(c.message) == message ? 1u : 0u) << message << r.out;
        }
        // Plain polylines (not component entities) of the saved drawing.
        AcDbDatabase saved(false, true);
        ASSERT_EQ(saved.readDwgFile((project / "1层.dwg").string().c_str()), Acad::eOk);
        std::vector<std::string> outlines;
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, saved.modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        ms->newIterator(it);
        for (; it && !it->done(); it->step()) {
            AcDbEntity* ent = nullptr;
            if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
            if (ent->isA() == AcDbPolyline::desc()) {
                auto* poly = static_cast<AcDbPolyline*>(ent);
                AcDbExtents box;
                ent->getGeomExtents(box);
                const AcGeVector3d size = box.maxPoint() - box.minPoint();
                EXPECT_TRUE(poly->isClosed());
                outlines.push_back(std::to_string(poly->numVerts()) + " " + std::to_string(std::lround(size.x)) +
                                   "x" + std::to_string(std::lround(size.y)));
            }
            ent->close();
        }
        delete it;
        ms->close();
        EXPECT_EQ(outlines, c.outlines);
    }
}

TEST_F(HostCommandsTest, TheCommandsComeWithTheLoadAndGoWithTheUnload)
{
    const qntest::RunResult r = Run({"ARX", "C", "ARX", "U", QN_QUANTCORE_TEST_RULES, "ARX", "U", QN_QUANTCORE_PLUGIN,
                                     "ARX", "C", "ZEV_GCLJS"});
    // The last command is no longer known.
    EXPECT_NE(r.code, 0) << r.out << r.err;
    const std::vector<std::string> groups = LinesWith(r.out, "QN: ");
    ASSERT_EQ(groups.size(), 1u) << r.out;
    EXPECT_EQ(groups[0],
              "QN: ZEV_GCLJS ZEV_GCSWL GCLSL_SIMGJYS ZEV_BCSWXS ZEV_DGJKSHXJ ZEV_QYSWXS ZEV_PMXS TESTCURGJJM "
              "ZEV_ZDSWXS TestCalEntiyMem Check3dData QNDelShowEntity ZEV_GCLJS_F ZEV_ZDSWXS_F ZEV_LIANGBANZS "
              "ZEV_CheckResult TestCalInit TestDoCal");
    EXPECT_NE(r.out.find("No plug-in has added commands."), std::string::npos) << r.out;
}

TEST_F(HostCommandsTest, TheDemoGivesTheColumnsVolumeAndASecondDemoTheSameRows)
{
    // Everything of a row but its id, in row order.
    const std::string rows = "SELECT comid || ':' || cadhandle || ':' || qddename || ':' || unit || ':' || quantity "
                             "|| ':' || transformula AS x FROM Result ORDER BY id";
    std::string first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const qntest::RunResult r = RunFile(QN_HOUSE_DEMO);
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        // KZ-1, 400 x 400 x 3300 on floor 1, at each of its four places.
        EXPECT_EQ(Rows("SELECT unit || '=' || quantity AS x FROM Result WHERE comid = 104 ORDER BY id"),
                  "m3=0.528000 10m3=0.052800 m3=0.528000 10m3=0.052800 m3=0.528000 10m3=0.052800 m3=0.528000 "
                  "10m3=0.052800");
        if (run == 0) first = Rows(rows);
        else EXPECT_EQ(Rows(rows), first);
        CloseProject();
    }
}

// The entry point called in this process: the table's flags, and unloads
// that find some or all singletons already released.
TEST(QuantCoreEntry, LoadAddsTheTableAndEveryUnloadReleasesWhatIsLeft)
{
    ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    const std::vector<AcEdCommand*> commands = acedRegCmds->commandsOfGroup("QN");
    ASSERT_EQ(commands.size(), 18u);
    int session = 0;
    for (AcEdCommand* c : commands) {
        EXPECT_STREQ(c->localName(), c->globalName());
        const Adesk::Int32 flags = c->commandFlags();
        EXPECT_TRUE(flags == ACRX_CMD_SESSION || flags == (ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET))
            << c->globalName();
        if (flags == ACRX_CMD_SESSION) ++session;
    }
    EXPECT_EQ(session, 3);
    for (const char* name : {"ZEV_GCLJS", "ZEV_GCSWL", "ZEV_ZDSWXS_F"})
        EXPECT_TRUE(acedRegCmds->lookupGlobalCmd(name)->isSession()) << name;

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        CProjectCal::Instance()->AddErrorIogInfo("earlier");
        CCalEntitesManager::Instance();
        CalSwljsRule::Instance()->AddErrorIogInfo("earlier");
        CCalLiang_BanInfo::Instance();
        GetProjectShowModelView();
        CCalEntitesFactory::Instance();
        CEntityModeManager::Instance();
        CComPropObjManager::Instance();
        CCalAlgRuleLib::Instance();
        CModelViewManager::Instance();
        CZoomSelectManager::Instance();
        CQNTran3DEntityService::Instance();
        if (round == 1) {
            // Another module released some of them at its own unload.
            CCalAlgRuleLib::Release();
            CModelViewManager::Release();
            CalSwljsRule::Release();
        }
        EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
        EXPECT_FALSE(acedRegCmds->hasGroup("QN"));
        EXPECT_EQ(CCalEntitesManager::CheckInstance(), 0);
        // The runs kept between commands went too.
        EXPECT_TRUE(CProjectCal::Instance()->GetErrorIogInfo().empty());
        EXPECT_TRUE(CalSwljsRule::Instance()->GetErrorIogInfo().empty());
        if (round == 2) { EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK); }
    }
}

}  // namespace host_commands
