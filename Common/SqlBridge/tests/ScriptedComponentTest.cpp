// The bridge over a scripted component registered under the component's
// class: what it calls, what it passes on, and how failures leave it.
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <map>

#include "BridgeTestSupport.h"
#include "SqlBridge/SqlBridge.h"
#include "Ui/CommandLine.h"

namespace {

// Answers as its script says and logs every call by name.
class ScriptedComponent final : public qncom::CDbComponentBase, public ISupportErrorInfo, public IDbComponentRecordset {
public:
    struct Script {
        short connect = 1;
        short result = 1;                      // the 16-bit result of the other calls
        std::map<std::string, HRESULT> fails;  // a call's name -> its failing status
        std::string failText;                  // error information of a failing call
        std::string errorText;                 // GetErrorText
        VARIANT_BOOL hasRow = 1;
        std::vector<VARIANT_BOOL> moves;       // MoveNext answers in turn
        std::vector<std::string>* log = nullptr;
        std::size_t blobBytes = 0;             // SelectBlob: this many zero bytes, or {7, 8}
    };
    explicit ScriptedComponent(Script script) : m_s(std::move(script)) {}

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (qncom::SameId(iid, IID_IUnknown) || qncom::SameId(iid, IID_IDbComponent))
            *object = static_cast<IDbComponent*>(this);
        else if (qncom::SameId(iid, IID_ISupportErrorInfo))
            *object = static_cast<ISupportErrorInfo*>(this);
        else if (qncom::SameId(iid, IID_IDbComponentRecordset))
            *object = static_cast<IDbComponentRecordset*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    QN_COM_REFCOUNT()
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return qncom::SameId(iid, IID_IDbComponent) ? S_OK : S_FALSE;
    }

    HRESULT GetErrorText(BSTR* text) override { return Call("GetErrorText", *text = m_s.errorText); }
    HRESULT Connect(const BSTR& a, const BSTR& b, const BSTR& c, short* r) override
    {
        *r = m_s.connect;
        return Call("Connect(" + a + "," + b + "," + c + ")");
    }
    HRESULT Disconnect(short* r) override { return Call("Disconnect", *r = 1); }
    HRESULT Retrieve(const BSTR& q, BSTR* text, short* r) override
    {
        *text = "retrieved";
        return Call("Retrieve(" + q + ")", *r = m_s.result);
    }
    HRESULT RetrieveXml(const BSTR& q, BSTR* xml, VARIANT*, long start, long count, short* r) override
    {
        *xml = "<x/>";
        return Call(fmt::format("RetrieveXml({},{},{})", q, start, count), *r = m_s.result);
    }
    HRESULT Execute(const BSTR& q, VARIANT*, short* r) override { return Call("Execute(" + q + ")", *r = m_s.result); }
    HRESULT BeginTrans(short* r) override { return Call("BeginTrans", *r = m_s.result); }
    HRESULT PostConnect(short* r) override { return Call("PostConnect", *r = 1); }
    HRESULT Commit(short* r) override { return Call("Commit", *r = m_s.result); }
    HRESULT Rollback() override { return Call("Rollback"); }
    HRESULT SelectBlob(const BSTR& q, SAFEARRAY_BYTES* bytes, short* r) override
    {
        if (m_s.blobBytes)
            bytes->assign(m_s.blobBytes, 0);
        else
            *bytes = {7, 8};
        return Call("SelectBlob(" + q + ")", *r = m_s.result);
    }
    HRESULT SelectBlobToFile(const BSTR& q, const BSTR& p, short* r) override
    {
        return Call("SelectBlobToFile(" + q + "," + p + ")", *r = m_s.result);
    }
    HRESULT UpdateBlob(const BSTR& q, const SAFEARRAY_BYTES& bytes, short* r) override
    {
        return Call(fmt::format("UpdateBlob({},{})", q, bytes.size()), *r = m_s.result);
    }
    HRESULT UpdateBlobFromFile(const BSTR& q, const BSTR& p, short* r) override
    {
        return Call("UpdateBlobFromFile(" + q + "," + p + ")", *r = m_s.result);
    }
    HRESULT Query(const BSTR& q, IDbComponentRecordset** rs) override
    {
        AddRef();
        *rs = this;
        m_move = 0;
        return Call("Query(" + q + ")");
    }

    // The recordset: one column "c" whose value is the row's number.
    HRESULT GetFieldCount(long* n) override { return Call("GetFieldCount", *n = 1); }
    HRESULT Unused4() override { return E_NOTIMPL; }
    HRESULT GetField(long index, BSTR* name, VARIANT* value) override
    {
        *name = "c";
        value->vt = VT_I4;
        value->llVal = m_move;
        return Call(fmt::format("GetField({})", index));
    }
    HRESULT MoveNext(VARIANT_BOOL* more) override
    {
        *more = m_move < static_cast<int>(m_s.moves.size()) ? m_s.moves[static_cast<std::size_t>(m_move)] : 0;
        ++m_move;
        return Call("MoveNext");
    }
    HRESULT HasRow(VARIANT_BOOL* has) override { return Call("HasRow", *has = m_s.hasRow); }

private:
    ~ScriptedComponent() = default;

    template <class Ignored = int>
    HRESULT Call(const std::string& what, Ignored = 0)
    {
        if (m_s.log) m_s.log->push_back(what);
        const std::string name = what.substr(0, what.find('('));
        const auto it = m_s.fails.find(name);
        if (it == m_s.fails.end()) return S_OK;
        SetErrorInfo(m_s.failText);
        return it->second;
    }

    Script m_s;
    int m_move = 0;
};

class BridgeOnScript : public ::testing::Test {
protected:
    // A bridge initialised with a component of the script.
    void Start(ScriptedComponent::Script script)
    {
        script.log = &m_log;
        m_swap.reset();
        m_swap = std::make_unique<ComponentClassSwap>(
            [script]() -> IUnknown* { return static_cast<IDbComponent*>(new ScriptedComponent(script)); });
        ASSERT_EQ(m_b.Init(), 1);
    }
    std::vector<std::string> m_log;
    std::unique_ptr<ComponentClassSwap> m_swap;
    CSqlBridge m_b;
};

TEST_F(BridgeOnScript, OnlyAPositiveConnectConnectsAndPostConnectRunsAlways)
{
    ScriptedComponent::Script script;
    script.connect = VARIANT_TRUE;
    Start(script);
    EXPECT_EQ(m_b.Connect("f.db", "u", "p"), 0);
    EXPECT_EQ(m_b.GetConnecting(), 0);
    EXPECT_EQ(m_log, (std::vector<std::string>{"Connect(f.db,u,p)", "PostConnect"}));

    // Unconnected, every data call answers 0 and calls nothing.
    m_log.clear();
    std::string text = "kept";
    unsigned char* data = nullptr;
    int length = -1;
    RecordingSink sink;
    const unsigned char bytes[] = {1};
    const int answers[] = {m_b.Retrieve(text, "q"),
                           m_b.RetrieveXml(text, "q"),
                           m_b.ExecuteNonQuery("s"),
                           m_b.BeginTrans(),
                           m_b.Commit(),
                           m_b.Rollback(),
                           m_b.SelectBlob("q", &data, &length),
                           m_b.SelectBlobToFile("q", "f"),
                           m_b.UpdateBlob("s", bytes, 1),
                           m_b.UpdateBlobFromFile("s", "f"),
                           m_b.FillDataSet(&sink, "q")};
    for (int a : answers) EXPECT_EQ(a, 0);
    EXPECT_TRUE(m_log.empty()) << m_log.front();
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, -1);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(BridgeOnScript, PassesResultsOnAndRollbackAnswersItsStatus)
{
    ScriptedComponent::Script script;
    script.result = -3;
    script.errorText = "表不存在：宏脚本";
    Start(script);
    ASSERT_EQ(m_b.Connect("f", "", ""), 1);
    m_log.clear();
    std::string text;
    EXPECT_EQ(m_b.BeginTrans(), -3);
    EXPECT_EQ(m_b.Commit(), -3);
    EXPECT_EQ(m_b.Rollback(), 0);  // the call succeeded
    EXPECT_EQ(m_b.RetrieveXml(text, "select 1"), -3);
    EXPECT_EQ(text, "<x/>");
    unsigned char* data = nullptr;
    int length = 0;
    EXPECT_EQ(m_b.SelectBlob("q", &data, &length), -3);  // copied whatever the result
    ASSERT_EQ(length, 2);
    EXPECT_EQ(data[0], 7);
    EXPECT_EQ(data[2], 0);
    delete[] data;
    EXPECT_EQ(m_b.GetLastError(), "表不存在：宏脚本");
    EXPECT_EQ(m_log, (std::vector<std::string>{"BeginTrans", "Commit", "Rollback", "RetrieveXml(select 1,0,-1)",
                                               "SelectBlob(q)", "GetErrorText"}));
}

// A blob of 2^31 - 1 bytes has no length an int can give whole: the call
// raises E_OUTOFMEMORY and leaves the caller's pointer and length.
TEST_F(BridgeOnScript, ABlobTooLongForItsLengthIsRefused)
{
    ScriptedComponent::Script script;
    script.blobBytes = static_cast<std::size_t>(std::numeric_limits<int>::max());
    Start(script);
    ASSERT_EQ(m_b.Connect("f", "", ""), 1);
    unsigned char* data = nullptr;
    int length = 7;
    HRESULT raised = S_OK;
    try {
        m_b.SelectBlob("q", &data, &length);
    } catch (const _com_error& e) {
        raised = e.Error();
    }
    EXPECT_EQ(raised, E_OUTOFMEMORY);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 7);
    delete[] data;
}

TEST_F(BridgeOnScript, RowsStreamWhileHasRowIsOneAndMoveNextNonzero)
{
    struct Case {
        VARIANT_BOOL hasRow;
        std::vector<VARIANT_BOOL> moves;
        int rows;
    };
    const Case cases[] = {{1, {}, 1}, {1, {5, -1}, 3}, {2, {1}, 0}, {0, {1}, 0}};
    for (const Case& c : cases) {
        m_log.clear();
        ScriptedComponent::Script script;
        script.hasRow = c.hasRow;
        script.moves = c.moves;
        Start(script);
        ASSERT_EQ(m_b.Connect("f", "", ""), 1);
        RecordingSink sink;
        EXPECT_EQ(m_b.FillDataSet(&sink, "select c"), 1);
        std::vector<std::string> expected;
        for (int r = 0; r < c.rows; ++r) {
            expected.push_back("NewRow");
            expected.push_back(fmt::format("SetValue(0,{},c,{})", r, r));
        }
        EXPECT_EQ(sink.calls, expected) << "HasRow " << c.hasRow;
        m_swap.reset();
    }
}

TEST_F(BridgeOnScript, AFailingStatusRaisesComErrorWithTheComponentsText)
{
    const HRESULT syntax = QN_HRESULT_(0x80040E14u);
    ScriptedComponent::Script script;
    script.fails = {{"Connect", E_ACCESSDENIED}};
    Start(script);
    try {
        m_b.Connect("f", "", "");
        ADD_FAILURE() << "no _com_error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_ACCESSDENIED);
    }
    EXPECT_EQ(m_b.GetConnecting(), 0);
    // The connect went through on a component that lets it.
    m_log.clear();
    script.fails = {{"Execute", syntax}, {"HasRow", E_FAIL}};
    script.failText = "near \"selec\": syntax error";
    Start(script);
    ASSERT_EQ(m_b.Connect("f", "", ""), 1);
    try {
        m_b.ExecuteNonQuery("selec 1");
        ADD_FAILURE() << "no _com_error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), syntax);
        EXPECT_EQ(e.Description(), "near \"selec\": syntax error");
    }
    // The recordset gives no error information: the status alone.
    RecordingSink sink;
    try {
        m_b.FillDataSet(&sink, "select c");
        ADD_FAILURE() << "no _com_error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_FAIL);
        EXPECT_EQ(e.Description(), "");
    }
    EXPECT_EQ(m_b.GetConnecting(), 1);

    // A disconnect that fails raises its status; the component is gone all
    // the same and the bridge is not connected.
    script.fails = {{"Disconnect", E_ACCESSDENIED}};
    Start(script);
    ASSERT_EQ(m_b.Connect("f", "", ""), 1);
    try {
        m_b.DisConnect();
        ADD_FAILURE() << "no _com_error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_ACCESSDENIED);
        EXPECT_EQ(e.Description(), "near \"selec\": syntax error");
    }
    EXPECT_EQ(m_b.GetConnecting(), 0);
    m_log.clear();
    EXPECT_EQ(m_b.DisConnect(), 1);
    EXPECT_TRUE(m_log.empty()) << "the component was released";
}

TEST(BridgeInit, AnUnregisteredComponentShowsTheMessageAndAnswersZero)
{
    ComponentClassSwap none{qncom::ComponentFactory()};
    CSqlBridge b;
    qnui::CommandLine::Instance().Clear();
    EXPECT_EQ(b.Init(), 0);
    EXPECT_NE(qnui::CommandLine::Instance().Text().find(
                  "错误: 初始化数据库连接组件失败,请确认是否成功安装了数据库连接组件！错误号:-2147221164"),
              std::string::npos)
        << qnui::CommandLine::Instance().Text();
    EXPECT_EQ(b.Connect("f", "", ""), 0);
    EXPECT_EQ(b.GetLastError(), "");
}

}  // namespace
