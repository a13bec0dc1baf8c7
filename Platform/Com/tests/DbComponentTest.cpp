// The database connection component: its slots, the class registry and our
// SQLite component on a temporary file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Com/DbComponent.h"
#include "TableCache/NDataModelDataSet.h"
#include "TestKit/TestKit.h"

namespace {

// The slots the callers of the component rely on, as their tables number them.
TEST(DbComponentSlots, KeepTheirNumbers)
{
    using qncom::VirtualSlot;
    EXPECT_EQ(VirtualSlot(&IDbComponent::QueryInterface), 0);
    EXPECT_EQ(VirtualSlot(&IDbComponent::Release), 2);
    const std::pair<int, int> slots[] = {
        {VirtualSlot(&IDbComponent::GetErrorText), 8},      {VirtualSlot(&IDbComponent::Connect), 9},
        {VirtualSlot(&IDbComponent::Disconnect), 10},       {VirtualSlot(&IDbComponent::Retrieve), 14},
        {VirtualSlot(&IDbComponent::RetrieveXml), 17},      {VirtualSlot(&IDbComponent::Execute), 19},
        {VirtualSlot(&IDbComponent::BeginTrans), 20},       {VirtualSlot(&IDbComponent::PostConnect), 21},
        {VirtualSlot(&IDbComponent::Commit), 22},           {VirtualSlot(&IDbComponent::Rollback), 23},
        {VirtualSlot(&IDbComponent::SelectBlob), 24},       {VirtualSlot(&IDbComponent::SelectBlobToFile), 25},
        {VirtualSlot(&IDbComponent::UpdateBlob), 26},       {VirtualSlot(&IDbComponent::UpdateBlobFromFile), 27},
        {VirtualSlot(&IDbComponent::Query), 34},
        {VirtualSlot(&IDbComponentRecordset::GetFieldCount), 3},
        {VirtualSlot(&IDbComponentRecordset::GetField), 5},
        {VirtualSlot(&IDbComponentRecordset::MoveNext), 6},
        {VirtualSlot(&IDbComponentRecordset::HasRow), 7},
        {VirtualSlot(&ISupportErrorInfo::InterfaceSupportsErrorInfo), 3},
    };
    for (std::size_t i = 0; i < std::size(slots); ++i) EXPECT_EQ(slots[i].first, slots[i].second) << "row " << i;
}

IDbComponent* Create()
{
    void* object = nullptr;
    // The class identifier is matched without regard to case.
    EXPECT_EQ(CoCreateInstance("{d1e1328e-cf7a-4d86-a050-265c8464bdaf}", nullptr, CLSCTX_ALL, IID_IDbComponent,
                               &object),
              S_OK);
    return static_cast<IDbComponent*>(object);
}

TEST(ComRegistry, CreatesByClassTextAndRefusesUnknownClasses)
{
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance("{00000000-1111-2222-3333-444444444444}", nullptr, CLSCTX_ALL, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CoCreateInstance(CLSID_DbComponent, nullptr, CLSCTX_ALL, "{11111111-0000-0000-0000-000000000000}",
                               &object),
              E_NOINTERFACE);

    // A class taken away is unknown until its factory is put back.
    qncom::ComponentFactory old = qncom::UnregisterComponentClass(CLSID_DbComponent);
    ASSERT_TRUE(old);
    EXPECT_EQ(CoCreateInstance(CLSID_DbComponent, nullptr, CLSCTX_ALL, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    qncom::RegisterComponentClass(CLSID_DbComponent, old);
    IDbComponent* c = Create();
    ASSERT_NE(c, nullptr);
    void* info = nullptr;
    ASSERT_EQ(c->QueryInterface(IID_ISupportErrorInfo, &info), S_OK);
    EXPECT_EQ(static_cast<ISupportErrorInfo*>(info)->InterfaceSupportsErrorInfo(IID_IDbComponent), S_OK);
    static_cast<ISupportErrorInfo*>(info)->Release();
    EXPECT_EQ(c->Release(), 0u);
}

class SqliteComponent : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = (qntest::MakeDir("component") / "t.db").string();
        m_c = Create();
        ASSERT_NE(m_c, nullptr);
        short r = -5;
        ASSERT_EQ(m_c->Connect(m_file, "user", "password", &r), S_OK);
        ASSERT_EQ(r, 1);
        ASSERT_EQ(m_c->PostConnect(&r), S_OK);
    }
    void TearDown() override
    {
        if (m_c) m_c->Release();
    }
    short Exec(const std::string& sql)
    {
        short r = -5;
        EXPECT_EQ(m_c->Execute(sql, nullptr, &r), S_OK) << sql;
        return r;
    }
    std::string ErrorText()
    {
        BSTR text;
        EXPECT_EQ(m_c->GetErrorText(&text), S_OK);
        return text;
    }

    std::string m_file;
    IDbComponent* m_c = nullptr;
};

TEST_F(SqliteComponent, FailingStatementsAnswerZeroWithSqlitesMessage)
{
    EXPECT_EQ(Exec("create table t(a, b)"), 1);
    EXPECT_EQ(Exec("insert into nosuch values (1)"), 0);
    EXPECT_EQ(ErrorText(), "no such table: nosuch");
    // One statement a call: the second is refused, and the first not run.
    EXPECT_EQ(Exec("insert into t values (1, 2); drop table t"), 0);
    EXPECT_NE(ErrorText().find("only one statement"), std::string::npos);
    BSTR text = "x";
    short r = -5;
    EXPECT_EQ(m_c->Retrieve("select count(*) from t", &text, &r), S_OK);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(text, "0");
    EXPECT_EQ(ErrorText(), "");
    // A rollback outside a transaction fails its call, with the text attached.
    EXPECT_EQ(m_c->Rollback(), E_FAIL);
    std::string info;
    EXPECT_EQ(GetErrorInfo(info), S_OK);
    EXPECT_NE(info.find("no transaction is active"), std::string::npos);
    EXPECT_EQ(GetErrorInfo(info), S_FALSE);
}

TEST_F(SqliteComponent, StatementsRunOnlyWithTheirValuesAndTheirOwnFolder)
{
    EXPECT_EQ(Exec("create table t(a)"), 1);
    // A parameter that nothing binds would be run as NULL: refused.
    for (const char* sql : {"insert into t values (?)", "insert into t values (:a)", "delete from t where a = ?1"}) {
        EXPECT_EQ(Exec(sql), 0) << sql;
        EXPECT_NE(ErrorText().find("no value is bound"), std::string::npos) << sql;
    }
    BSTR text = "x";
    short r = -5;
    EXPECT_EQ(m_c->Retrieve("select count(*) from t where a is ?", &text, &r), S_OK);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(m_c->Retrieve("select count(*) from t", &text, &r), S_OK);
    EXPECT_EQ(text, "0");

    // An attached database lies in the connected one's folder or in memory.
    const std::filesystem::path folder = std::filesystem::path(m_file).parent_path();
    const std::filesystem::path outside = qntest::MakeDir("elsewhere");
    std::filesystem::create_symlink(outside / "linked.db", folder / "dangling.db");
    std::filesystem::create_directory_symlink(outside, folder / "out");
    const struct {
        std::string file;
        short result;
    } cases[] = {
        {(folder / "side.db").string(), 1},
        {":memory:", 1},
        {(outside / "far.db").string(), 0},
        {(folder / ".." / "up.db").string(), 0},
        {(folder / "out" / "via-link.db").string(), 0},
        {(folder / "dangling.db").string(), 0},
        {"file:" + (outside / "uri.db").string(), 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string as = "a" + std::to_string(n++);
        EXPECT_EQ(Exec("attach database '" + c.file + "' as " + as), c.result) << c.file;
        if (c.result) {
            EXPECT_EQ(Exec("detach database " + as), 1);
        }
    }
    EXPECT_EQ(Exec("attach database '" + (outside / "far.db").string() + "' || '' as e"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "side.db"));
    EXPECT_TRUE(std::filesystem::is_empty(outside));
}

TEST_F(SqliteComponent, XmlOfRowsLoadsIntoADataSet)
{
    Exec("create table t(i integer, d real, s text, b blob, n)");
    Exec("insert into t values (1, 2.5, '甲', x'00ff', null)");
    Exec("insert into t values (2, 3, 'b', x'', null)");
    Exec("insert into t values (3, 4, 'c', null, null)");
    BSTR xml;
    VARIANT count;
    short r = 0;
    // From the second row on, at most one row.
    ASSERT_EQ(m_c->RetrieveXml("select * from t order by i", &xml, &count, 1, 1, &r), S_OK);
    ASSERT_EQ(r, 1);
    EXPECT_EQ(count.llVal, 1);
    NDataModelDataSet set;
    ASSERT_EQ(set.LoadDataSetXMLBuf(xml), 1);
    ASSERT_EQ(set.GetRowCount(), 1);
    EXPECT_EQ(set.GetAsInteger("i", 1), 2);
    EXPECT_EQ(set.GetFieldDataType(0), 3);
    EXPECT_EQ(set.GetFieldDataType(1), 6);  // 3 stored as a real
    EXPECT_EQ(set.GetAsString("s", 1), "b");

    ASSERT_EQ(m_c->RetrieveXml("select * from t order by i", &xml, nullptr, 0, -1, &r), S_OK);
    ASSERT_EQ(set.LoadDataSetXMLBuf(xml), 1);
    ASSERT_EQ(set.GetRowCount(), 3);
    EXPECT_EQ(set.GetAsString("s", 1), "甲");
    EXPECT_DOUBLE_EQ(set.GetAsFloat("d", 1), 2.5);
    const unsigned char* bytes = nullptr;
    ASSERT_EQ(set.GetBlob("b", 1, bytes), 2);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xff);
    EXPECT_TRUE(set.IsNull(4, 1));
}

// Every column keeps its own field, also when the name a repeated one is
// given is the name of an earlier column.
TEST_F(SqliteComponent, XmlGivesEveryColumnAFieldOfItsOwn)
{
    BSTR xml;
    short r = 0;
    ASSERT_EQ(m_c->RetrieveXml("select 1 as a, 2 as a_3, 3 as a, 4 as A", &xml, nullptr, 0, -1, &r), S_OK);
    ASSERT_EQ(r, 1);
    NDataModelDataSet set;
    ASSERT_EQ(set.LoadDataSetXMLBuf(xml), 1);
    ASSERT_EQ(set.GetFieldCount(), 4);
    for (int c = 0; c < 4; ++c) {
        const int at = set.GetFieldIndex(set.GetFieldName(c));
        EXPECT_EQ(at, c) << set.GetFieldName(c);
        EXPECT_EQ(set.GetAsInteger(c, 1, 0, 0), c + 1) << set.GetFieldName(c);
    }
}

// A blob is written to a file for the caller and read from one: neither
// through a FIFO (the open would wait for its other end), a folder or a link
// out of its folder, and a write cut short leaves the old file whole.
TEST_F(SqliteComponent, BlobFilesAreOnlyRegularFiles)
{
    Exec("create table t(a, b blob)");
    Exec("insert into t values ('x', x'0102030405060708090a0b0c0d0e0f10')");
    const qntest::OutputTraps traps = qntest::MakeOutputTraps("blobfile", ".bin");
    const std::string fifo = (traps.dir / "fifo.bin").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> names = traps.names;
    names.push_back("fifo.bin");
    for (const std::string& name : names) {
        const std::string path = (traps.dir / name).string();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(5);
            short r = -5, w = -5;
            m_c->SelectBlobToFile("select b from t", path, &r);
            m_c->UpdateBlobFromFile("update t set b = ? where 0", path, &w);
            _exit(r == 0 && (w == 0 || name == "out.bin") ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " status " << status;
    }
    EXPECT_TRUE(traps.Untouched());
    const std::filesystem::path file = traps.dir / "blob.bin";
    qntest::WriteFile(file, "old");
    EXPECT_EQ(qntest::UnderFileSizeLimit(8,
                                         [&] {
                                             short r = -5;
                                             m_c->SelectBlobToFile("select b from t", file.string(), &r);
                                             return r == 0 ? 0 : 1;
                                         }),
              0);
    EXPECT_EQ(qntest::ReadFile(file), "old");
}

TEST_F(SqliteComponent, CursorOutlivesTheConnection)
{
    Exec("create table t(a)");
    Exec("insert into t values ('x')");
    Exec("insert into t values (7)");
    IDbComponentRecordset* rs = nullptr;
    ASSERT_EQ(m_c->Query("select a from t order by rowid", &rs), S_OK);
    short r = 0;
    m_c->Disconnect(&r);
    m_c->Release();
    m_c = nullptr;
    VARIANT_BOOL has = 0;
    ASSERT_EQ(rs->HasRow(&has), S_OK);
    EXPECT_EQ(has, 1);
    BSTR name;
    VARIANT v;
    ASSERT_EQ(rs->GetField(0, &name, &v), S_OK);
    EXPECT_EQ(name, "a");
    EXPECT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(rs->GetField(1, &name, &v), E_INVALIDARG);
    ASSERT_EQ(rs->MoveNext(&has), S_OK);
    EXPECT_NE(has, 0);
    ASSERT_EQ(rs->GetField(0, &name, &v), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.llVal, 7);
    ASSERT_EQ(rs->MoveNext(&has), S_OK);
    EXPECT_EQ(has, 0);
    EXPECT_EQ(rs->Release(), 0u);
}

TEST_F(SqliteComponent, BlobFromAFileThatCannotBeReadAnswersZero)
{
    Exec("create table t(a, b blob)");
    const auto dir = qntest::MakeDir("blobdir");
    for (const std::string& path : {dir.string(), (dir / "missing.bin").string()}) {
        short r = -5;
        ASSERT_EQ(m_c->UpdateBlobFromFile("insert into t values ('d', ?)", path, &r), S_OK) << path;
        EXPECT_EQ(r, 0) << path;
        EXPECT_NE(ErrorText().find(path), std::string::npos) << path;
    }
    BSTR text;
    short r = 0;
    ASSERT_EQ(m_c->Retrieve("select count(*) from t", &text, &r), S_OK);
    EXPECT_EQ(text, "0");  // nothing stored
}

TEST(SqliteComponentConnect, RefusesAFileThatIsNoDatabase)
{
    const auto file = qntest::MakeDir("nodb") / "notes.qndb";
    qntest::WriteFile(file, "these are not the pages of a database, only some text written long enough to be read.");
    IDbComponent* c = Create();
    short r = -5;
    ASSERT_EQ(c->Connect(file.string(), "", "", &r), S_OK);
    EXPECT_EQ(r, 0);
    BSTR text;
    c->GetErrorText(&text);
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_NE(text.find("not a database"), std::string::npos) << text;
    // Unconnected, a statement is a failing call.
    EXPECT_EQ(c->Execute("select 1", nullptr, &r), E_UNEXPECTED);
    std::string info;
    EXPECT_EQ(GetErrorInfo(info), S_OK);
    EXPECT_EQ(qntest::ReadFile(file).substr(0, 5), "these");
    c->Release();
}

}  // namespace
