// The project file: creation, reopening, connections and transactions.
#include "ProjectFixture.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>

namespace {

using FL = CProject_FloorTable::CFieldInfo;

// Adds a floor row through the floor table's data set.
int AddFloor(int id, const char* name, CConnect_sqlite* connect = nullptr)
{
    CAccessProject_FloorTable floors(connect);
    std::unique_ptr<CSQLDataSet> set(floors.GetEmptyDataSet());
    if (!set) return 0;
    const int row = set->InsertRow(0);
    set->SetAsInteger(FL::id, row, id);
    set->SetAsString(FL::lcmc, row, name);
    set->SetAsString(FL::cg, row, "3000");
    set->SetAsInteger(FL::sortid, row, id);
    return floors.SaveDataSet(set.get());
}

using ProjectFileTest = ProjectTest;

}  // namespace

TEST_F(ProjectFileTest, FreshProjectHasEveryTableAndReopensWithItsRows)
{
    const auto dir = OpenFreshProject();
    EXPECT_TRUE(std::filesystem::exists(dir / "project.qndb"));
    EXPECT_EQ(CConnectManager::Instance()->GetFileDir(), dir.string());
    for (const std::string& table : qnprojectdb::ProjectTableNames()) {
        EXPECT_EQ(Db()->HasTable(table), 1) << table;
        EXPECT_EQ(Count(table), 0) << table;
    }
    // Every field of every layout is a column of its table.
    CAccessProject_ResultTable results;
    std::unique_ptr<CSQLDataSet> layout(results.GetEmptyDataSet());
    EXPECT_EQ(Db()->GetTableColumns("Result").size(), static_cast<std::size_t>(layout->GetFieldCount()));

    ASSERT_EQ(AddFloor(1, "1"), 1);
    int comId = 0;
    ASSERT_EQ(Registry()->CreateComponent(302, "Q-1", 1, comId), 1);
    ASSERT_EQ(Registry()->SetCurFloorID(1), 1);
    ASSERT_EQ(Registry()->SetCurComID(comId), 1);

    CloseAll();
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(dir.string()), 1);
    EXPECT_EQ(Count("Floor"), 1);
    EXPECT_EQ(Registry()->GetComName(comId), "Q-1");
    EXPECT_EQ(Registry()->GetCurFloorID(), 1);
    EXPECT_EQ(Registry()->GetCurComID(), comId);
}

TEST_F(ProjectFileTest, WithoutProjectEverythingAnswersNone)
{
    EXPECT_EQ(Registry()->GetCurFloorID(), -1000);
    EXPECT_EQ(Registry()->GetCurComID(), -1);
    EXPECT_EQ(Registry()->GetComType(102), -1);
    EXPECT_EQ(Registry()->GetComParmDataSet(102), nullptr);
    int maxId = 7;
    EXPECT_EQ(CAccessProject_ResultTable().GetTable_MaxID(maxId), 0);
    EXPECT_EQ(maxId, 7);
    std::unique_ptr<CSQLDataSet> empty(CAccessProject_ResultTable().GetEmptyDataSet());
    EXPECT_EQ(empty->GetTableStore(), nullptr);
    EXPECT_GT(empty->GetFieldCount(), 0);
    EXPECT_EQ(CConnectManager::Instance()->GetFileDir(), "");
    CProjectConnectTransaction none;
    EXPECT_EQ(none.IsActive(), 0);
}

TEST_F(ProjectFileTest, AFileThatIsNoProjectIsRefused)
{
    const auto dir = qntest::MakeDir("other");
    std::ofstream(dir / "project.qndb") << "this is not a database";
    EXPECT_EQ(CConnectManager::Instance()->OpenProject(dir.string()), 0);
    EXPECT_NE(CConnectManager::Instance()->GetLastError(), "");
    EXPECT_EQ(Db(), nullptr);

    // An SQLite file of another application stays untouched.
    const auto foreign = qntest::MakeDir("foreign");
    CConnect_sqlite other;
    ASSERT_EQ(other.Open((foreign / "project.qndb").string()), 1);
    ASSERT_EQ(other.ExecuteSQL("CREATE TABLE t (a)"), 1);
    other.Close();
    EXPECT_EQ(CConnectManager::Instance()->OpenProject(foreign.string()), 0);
    ASSERT_EQ(other.Open((foreign / "project.qndb").string()), 1);
    EXPECT_EQ(other.HasTable("Floor"), 0);
}

TEST_F(ProjectFileTest, TwoConnectionsSeeEachOthersCommittedRows)
{
    const auto dir = OpenFreshProject();
    CConnect_sqlite second;
    ASSERT_EQ(second.Open((dir / "project.qndb").string(), 0), 1);

    ASSERT_EQ(AddFloor(1, "1"), 1);
    std::string name;
    EXPECT_EQ(CAccessProject_FloorTable(&second).GetFloorLCMC(1, name), 1);
    EXPECT_EQ(name, "1");

    // Uncommitted rows of one connection stay invisible to the other ...
    ASSERT_EQ(second.BeginTrans(), 1);
    ASSERT_EQ(AddFloor(2, "2", &second), 1);
    EXPECT_EQ(CAccessProject_FloorTable().GetFloorLCMC(2, name), 0);
    // ... until they are committed.
    ASSERT_EQ(second.CommitTrans(), 1);
    EXPECT_EQ(CAccessProject_FloorTable().GetFloorLCMC(2, name), 1);
    EXPECT_EQ(name, "2");
}

TEST_F(ProjectFileTest, AFailedTransactionLeavesNothingWritten)
{
    OpenFreshProject();
    // Left by an exception: every write of the scope is undone.
    try {
        CProjectConnectTransaction tx;
        ASSERT_EQ(tx.IsActive(), 1);
        ASSERT_EQ(AddFloor(1, "1"), 1);
        int comId = 0;
        ASSERT_EQ(Registry()->CreateComponent(302, "Q-1", 1, comId), 1);
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Count("Floor"), 0);
    EXPECT_EQ(Count("Components"), 0);

    // An explicit rollback, and an inner scope undone inside a kept outer one.
    {
        CProjectConnectTransaction outer;
        ASSERT_EQ(AddFloor(1, "1"), 1);
        {
            CProjectConnectTransaction inner;
            ASSERT_EQ(AddFloor(2, "2"), 1);
            EXPECT_EQ(inner.Rollback(), 1);
        }
    }
    EXPECT_EQ(Count("Floor"), 1);

    // A save whose last row fails stores none of its rows.
    CAccessProject_FloorTable floors;
    std::unique_ptr<CSQLDataSet> set(floors.GetEmptyDataSet());
    for (int id : {5, 6, 1}) {  // floor 1 exists already: the plain insert fails
        const int row = set->InsertRow(0);
        set->SetAsInteger(FL::id, row, id);
        set->SetAsString(FL::lcmc, row, std::to_string(id));
    }
    EXPECT_FALSE(set->DoSqlUpdate());
    EXPECT_EQ(Count("Floor"), 1);
    EXPECT_EQ(set->GetNewRecords().size(), 3u);  // still to be stored

    // A component id outside 102..32767 is refused by the table itself.
    CAccessProject_ComponentsTable components;
    std::unique_ptr<CSQLDataSet> coms(components.GetEmptyDataSet());
    for (int id : {102, 40000}) {
        const int row = coms->InsertRow(0);
        coms->SetAsInteger(CProject_ComponentsTable::CFieldInfo::id, row, id);
        coms->SetAsInteger(CProject_ComponentsTable::CFieldInfo::comtype, row, 302);
    }
    EXPECT_EQ(components.SaveDataSet(coms.get()), 0);
    EXPECT_EQ(Count("Components"), 0);
}

// A commit that the disk cannot take (here a file size limit stops the
// write, as a full disk would) is undone by SQLite itself. The connection
// keeps that reason, not that of its own rollback finding no transaction
// left, counts the transaction as undone, and nothing is written: for the
// outermost transaction and for an outermost savepoint alike.
TEST_F(ProjectFileTest, ACommitTheDiskCannotTakeKeepsItsReasonAndWritesNothing)
{
    for (const bool savepoint : {false, true}) {
        SCOPED_TRACE(savepoint ? "savepoint" : "transaction");
        const auto dir = OpenFreshProject(savepoint ? "full-sp" : "full-tx");
        CloseAll();
        const std::string file = (dir / CConnectManager::ProjectFileName).string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            CConnect_sqlite c;
            if (!c.Open(file) || !(savepoint ? c.BeginTrans() : c.BeginWriteTrans())) ::_exit(3);
            const std::string name(100000, 'x');
            if (!c.ExecuteSQL("INSERT INTO Floor (id, lcmc, cg, sortid) VALUES (1, ?, '3000', 1)", {name})) ::_exit(4);
            const rlimit limit{4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(5);
            if (c.CommitTrans()) ::_exit(6);
            const bool kept = c.GetLastError() == "statement failed: disk I/O error";
            // Nothing is left open: a new transaction starts.
            ::_exit(!kept ? 7 : c.BeginWriteTrans() != 1 ? 8 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(dir.string()), 1);
        EXPECT_EQ(Count("Floor"), 0);
        CloseAll();
    }
}

TEST_F(ProjectFileTest, DataSetsLoadAndStoreThroughTheProject)
{
    OpenFreshProject();
    ASSERT_EQ(AddFloor(1, "1"), 1);
    ASSERT_EQ(AddFloor(2, "2"), 1);

    // CSQLDataSet's default store is the project.
    CProject_FloorTable floors;
    floors.InitFieldStr();
    ASSERT_TRUE(floors.DoSqlQuery("\"id\" > ?", {"1"}));
    ASSERT_EQ(floors.GetRowCount(), 1);
    EXPECT_EQ(floors.GetAsString(FL::lcmc, 1), "2");

    // SaveDataSet updates stored rows and inserts new ones, giving them ids.
    CAccessProject_FloorTable table;
    std::unique_ptr<CSQLDataSet> all(table.GetAllDataSet());
    ASSERT_EQ(all->GetRowCount(), 2);
    all->SetAsString(FL::lcmc, 1, "首层");
    const int added = all->InsertRow(0);
    all->SetAsString(FL::lcmc, added, "3");
    ASSERT_EQ(table.SaveDataSet(all.get()), 1);
    EXPECT_EQ(all->GetAsInteger(FL::id, added), 3);
    std::string name;
    EXPECT_EQ(table.GetFloorLCMC(1, name), 1);
    EXPECT_EQ(name, "首层");
    int maxId = 0;
    EXPECT_EQ(table.GetTable_MaxID(maxId), 1);
    EXPECT_EQ(maxId, 3);

    // A cursor over the stored rows.
    std::unique_ptr<CQNSQLTableCtrl> cursor(table.GetAllRow_TableCtrl());
    ASSERT_NE(cursor, nullptr);
    std::vector<std::string> names;
    while (cursor->TableNextRow()) {
        std::string n;
        cursor->GetAsString(FL::lcmc, n);
        names.push_back(n);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"首层", "2", "3"}));
    // The first load again, through the statement the connection kept: it
    // reads the rows as they are now.
    ASSERT_TRUE(floors.DoSqlQuery("\"id\" > ?", {"1"}));
    ASSERT_EQ(floors.GetRowCount(), 2);
    EXPECT_EQ(floors.GetAsString(FL::lcmc, 2), "3");

    // Blobs keep their bytes, NUL included.
    CAccessProject_VectorGraphTable graphs;
    std::unique_ptr<CSQLDataSet> g(graphs.GetEmptyDataSet());
    const std::string bytes("a\0b\xff", 4);
    const int row = g->InsertRow(0);
    g->SetAsInteger(CSysVectorGraphTable::CFieldInfo::VectorIndex, row, 1);
    g->SetBlob(CSysVectorGraphTable::CFieldInfo::VectorGraph, row, bytes.data(), 4);
    ASSERT_EQ(graphs.SaveDataSet(g.get()), 1);
    std::unique_ptr<CSQLDataSet> back(graphs.GetAllDataSet());
    const unsigned char* data = nullptr;
    ASSERT_EQ(back->GetBlob(CSysVectorGraphTable::CFieldInfo::VectorGraph, 1, data), 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 4), bytes);
}

TEST_F(ProjectFileTest, AToolDatabaseTakesItsOwnTables)
{
    // The macro loader's way: a plain SQLite file, a table made from a layout.
    const auto dir = qntest::MakeDir("tool");
    const std::string path = (dir / "macros.qndb").string();
    CConnectManager* m = CConnectManager::Instance();
    ASSERT_EQ(m->ConnectDataBase(CQnDataBase::sqlite, path), 1);
    CConnect_sqlite* c = m->GetConnectCtrl(CQnDataBase::sqlite);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->HasTable("Floor"), 0);
    c->ExecuteSQL("drop table macros ");  // absent: fails quietly
    CSysMacrosTable table;
    table.InitFieldStr();
    ASSERT_EQ(c->DoCreateSQLTable(table), 1);
    ASSERT_EQ(c->GetDataSet(&table), 1);
    std::unique_ptr<NDbDataSet> work(CQnSpecialDataSetOpr::GetNDbDataSet(table));
    const int row = work->InsertRow(0);
    work->SetAsString(CSysMacrosTable::CFieldInfo::key_ch, row, "sub\\b.js");
    work->SetAsString(CSysMacrosTable::CFieldInfo::content, row, "print('它');");
    NDataRecord* copy = work->CloneRecord(row);
    table.GetDataSetBuffer()->AddBuff(copy);
    table.SetRowNewInternal(copy, 1);
    ASSERT_TRUE(table.DoSqlUpdate());
    std::string content;
    EXPECT_EQ(c->QueryText("SELECT content FROM macros WHERE key_ch = ?", {std::string("sub\\b.js")}, content), 1);
    EXPECT_EQ(content, "print('它');");
    EXPECT_EQ(c->ExecuteSQL("delete from macros "), 1);
    long long n = -1;
    c->QueryInt("SELECT count(*) FROM macros", {}, n);
    EXPECT_EQ(n, 0);
}
