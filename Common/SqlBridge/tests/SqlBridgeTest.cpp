// The factory and the bridge over our SQLite component on a temporary file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BridgeTestSupport.h"
#include "SqlBridge/DBFactory.h"
#include "SqlBridge/SqlBridge.h"
#include "TableCache/NDataModelDataSet.h"
#include "TestKit/TestKit.h"

namespace {

TEST(DBFactory, MakesOneServiceAndReleasesIt)
{
    EXPECT_EQ(CDBFactory::GetSingle(), nullptr);
    EXPECT_EQ(CDBFactory::GetDataServiceType(), DATASERVICE_NONE);
    EXPECT_EQ(CDBFactory::GetSingle(static_cast<DATASERVICETYPE>(1)), nullptr);
    EXPECT_EQ(CDBFactory::GetSingle(DATASERVICE_NONE), nullptr);
    EXPECT_EQ(CDBFactory::GetDataServiceType(), DATASERVICE_NONE);

    CDataServiceAbsolute* service = CDBFactory::GetSingle(DATASERVICE_COMPONENT);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(CDBFactory::GetSingle(DATASERVICE_COMPONENT), service);
    EXPECT_EQ(CDBFactory::GetSingle(), service);
    EXPECT_EQ(CDBFactory::GetDataServiceType(), DATASERVICE_COMPONENT);
    // Made, neither initialised nor connected.
    EXPECT_EQ(service->GetConnecting(), 0);
    EXPECT_EQ(service->Connect("x", "", ""), 0);
    CDBFactory::Release();
    CDBFactory::Release();
    EXPECT_EQ(CDBFactory::GetSingle(), nullptr);
    EXPECT_EQ(CDBFactory::GetDataServiceType(), DATASERVICE_NONE);
}

class BridgeOnSqlite : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = qntest::MakeDir("bridge");
        m_file = (m_dir / "t.db").string();
        m_b = static_cast<CSqlBridge*>(CDBFactory::GetSingle(DATASERVICE_COMPONENT));
        ASSERT_EQ(m_b->Init(), 1);
        ASSERT_EQ(m_b->Connect(m_file, "", ""), 1);
        ASSERT_EQ(m_b->GetConnecting(), 1);
        ASSERT_EQ(m_b->ExecuteNonQuery("create table t(a,b)"), 1);
        ASSERT_EQ(m_b->BeginTrans(), 1);
        ASSERT_EQ(m_b->ExecuteNonQuery("insert into t values (1, 'x')"), 1);
        ASSERT_EQ(m_b->ExecuteNonQuery("insert into t values (2, '乙')"), 1);
        ASSERT_EQ(m_b->Commit(), 1);
    }
    void TearDown() override
    {
        if (m_b) m_b->DisConnect();
        CDBFactory::Release();
    }

    // The bytes of a blob query, the buffer's closing 0 checked.
    std::string Blob(const std::string& query)
    {
        unsigned char* data = nullptr;
        int length = -1;
        EXPECT_EQ(m_b->SelectBlob(query, &data, &length), 1);
        std::unique_ptr<unsigned char[]> own(data);
        if (!data || length < 0) return "<none>";
        EXPECT_EQ(data[length], 0);
        return std::string(reinterpret_cast<char*>(data), static_cast<std::size_t>(length));
    }

    std::filesystem::path m_dir;
    std::string m_file;
    CSqlBridge* m_b = nullptr;
};

TEST_F(BridgeOnSqlite, StreamsRowsAndRetrievesTextAndXml)
{
    RecordingSink sink;
    EXPECT_EQ(m_b->FillDataSet(&sink, "select a,b from t order by a"), 1);
    const std::vector<std::string> expected = {"NewRow", "SetValue(0,0,a,1)", "SetValue(1,0,b,x)",
                                               "NewRow", "SetValue(0,1,a,2)", "SetValue(1,1,b,乙)"};
    EXPECT_EQ(sink.calls, expected);

    RecordingSink none;
    EXPECT_EQ(m_b->FillDataSet(&none, "select a,b from t where a > 5"), 1);
    EXPECT_TRUE(none.calls.empty());

    std::string text;
    EXPECT_EQ(m_b->Retrieve(text, "select count(*) from t"), 1);
    EXPECT_EQ(text, "2");

    std::string xml;
    EXPECT_EQ(m_b->RetrieveXml(xml, "select a,b from t order by a"), 1);
    NDataModelDataSet set;
    ASSERT_EQ(set.LoadDataSetXMLBuf(xml), 1);
    ASSERT_EQ(set.GetRowCount(), 2);
    EXPECT_EQ(set.GetAsInteger("a", 2), 2);
    EXPECT_EQ(set.GetAsString("b", 2), "乙");

    // A failing statement answers 0 with SQLite's message; the log names a
    // file but writes nothing.
    EXPECT_EQ(m_b->ExecuteNonQuery("insert into nosuch values (1)"), 0);
    EXPECT_EQ(m_b->GetLastError(), "no such table: nosuch");
    EXPECT_FALSE(std::filesystem::exists("kxdblog.log"));
}

// A row that fails half way raises the cursor's error; the rows before it
// have reached the sink.
TEST_F(BridgeOnSqlite, AFailingRowRaisesTheCursorsError)
{
    ASSERT_EQ(m_b->ExecuteNonQuery("insert into t values (-9223372036854775808, 'min')"), 1);
    RecordingSink sink;
    try {
        m_b->FillDataSet(&sink, "select abs(a) from t order by rowid");
        ADD_FAILURE() << "no _com_error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_FAIL);
        EXPECT_EQ(e.Description(), "integer overflow");
    }
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"NewRow", "SetValue(0,0,abs(a),1)", "NewRow",
                                                    "SetValue(0,1,abs(a),2)"}));
    // A query that does not run raises at once.
    try {
        m_b->FillDataSet(&sink, "select x from nowhere");
        ADD_FAILURE() << "no _com_error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Description(), "no such table: nowhere");
    }
}

TEST_F(BridgeOnSqlite, BlobsRoundTripInMemoryAndThroughFiles)
{
    const unsigned char five[] = {'h', 0, 'l', 0xff, 'o'};
    EXPECT_EQ(m_b->UpdateBlob("update t set b = ? where a = 1", five, 5), 1);
    EXPECT_EQ(Blob("select b from t where a = 1"), std::string("h\0l\xffo", 5));

    // An empty blob: length 0 in a buffer of one 0 byte.
    EXPECT_EQ(m_b->UpdateBlob("update t set b = ? where a = 2", five, 0), 1);
    EXPECT_EQ(Blob("select b from t where a = 2"), "");

    std::string every;
    for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
    const auto in = m_dir / "in.bin";
    const auto out = m_dir / "out.bin";
    qntest::WriteFile(in, every + every);
    EXPECT_EQ(m_b->UpdateBlobFromFile("update t set b = ? where a = 1", in.string()), 1);
    EXPECT_EQ(m_b->SelectBlobToFile("select b from t where a = 1", out.string()), 1);
    EXPECT_EQ(qntest::ReadFile(out), every + every);

    // A statement without its "?" is refused.
    EXPECT_EQ(m_b->UpdateBlob("update t set b = x'00'", five, 5), 0);
    EXPECT_NE(m_b->GetLastError().find("\"?\""), std::string::npos);
}

// DisConnect ends the connection: the service answers 0 until Init and
// Connect (it kept saying connected and raised E_POINTER on the next call).
TEST_F(BridgeOnSqlite, DisConnectEndsTheConnectionUntilInitAndConnect)
{
    EXPECT_EQ(m_b->DisConnect(), 1);
    EXPECT_EQ(m_b->GetConnecting(), 0);
    std::string text = "kept";
    EXPECT_EQ(m_b->ExecuteNonQuery("delete from t"), 0);
    EXPECT_EQ(m_b->Retrieve(text, "select count(*) from t"), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(m_b->Connect(m_file, "", ""), 0);  // no component until Init
    EXPECT_EQ(m_b->DisConnect(), 1);

    ASSERT_EQ(m_b->Init(), 1);
    ASSERT_EQ(m_b->Connect(m_file, "", ""), 1);
    EXPECT_EQ(m_b->Retrieve(text, "select count(*) from t"), 1);
    EXPECT_EQ(text, "2");
}

// The schema cannot be made writable, in any spelling of the pragma: an
// edit of sqlite_master would leave a database that no longer opens. The
// refusal names the pragma, and the database opens as before.
TEST_F(BridgeOnSqlite, TheSchemaCannotBeMadeWritable)
{
    for (const char* pragma : {"pragma writable_schema=1", "PRAGMA main.Writable_Schema = ON",
                               "pragma \"writable_schema\"(1)", "pragma writable_schema"}) {
        EXPECT_EQ(m_b->ExecuteNonQuery(pragma), 0) << pragma;
        EXPECT_NE(m_b->GetLastError().find("writable_schema is refused"), std::string::npos) << m_b->GetLastError();
        std::string text;
        EXPECT_EQ(m_b->Retrieve(text, pragma), 0) << pragma;
    }
    EXPECT_EQ(m_b->ExecuteNonQuery("update sqlite_master set sql = 'create table t(' where name = 't'"), 0);
    EXPECT_EQ(m_b->ExecuteNonQuery("pragma user_version = 3"), 1);  // other pragmas run

    EXPECT_EQ(m_b->DisConnect(), 1);
    ASSERT_EQ(m_b->Init(), 1);
    ASSERT_EQ(m_b->Connect(m_file, "", ""), 1);
    std::string text;
    EXPECT_EQ(m_b->Retrieve(text, "select count(*) from t"), 1);
    EXPECT_EQ(text, "2");
}

TEST(SqlBridgeFiles, ReadOnlyFlagAndCreation)
{
    CSqlBridge b;
    const auto dir = qntest::MakeDir("files");
    const std::string file = (dir / "a.txt").string();
    qntest::WriteFile(file, "text");
    EXPECT_EQ(b.FileExists(file.c_str()), 1);
    EXPECT_EQ(b.FileExists(dir.string().c_str()), 0);
    EXPECT_EQ(b.IsFileReadOnly(file.c_str()), 0);
    EXPECT_EQ(b.SetFileReadOnly(file.c_str(), 1), 1);
    EXPECT_EQ(b.IsFileReadOnly(file.c_str()), 1);
    // Creating empties it, read-only or not.
    EXPECT_EQ(b.Create1File(file.c_str()), 1);
    EXPECT_EQ(b.IsFileReadOnly(file.c_str()), 0);
    EXPECT_EQ(qntest::ReadFile(file), "");
    EXPECT_EQ(b.Create1File((dir / "no" / "b.txt").string().c_str()), 0);
    EXPECT_EQ(b.IsFileReadOnly((dir / "none").string().c_str()), 0);
    EXPECT_EQ(b.SetDBErrLogFile(""), 0);
    // "HH:MM:SS ms"
    EXPECT_THAT(b.GetCurFullTime(), ::testing::MatchesRegex("[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{1,3}"));
}

}  // namespace
