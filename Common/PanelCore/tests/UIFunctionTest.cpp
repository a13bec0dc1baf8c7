#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "PanelCore/UIFunction.h"
#include "TableCache/NDataModelDataSet.h"
#include "TableCache/NDbDataSet.h"
#include "TestKit/TestKit.h"
#include "ToolChest/QnMfcFun.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"
#include "Win/Profile.h"

namespace {

class UiCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        qnui::CommandLine::Instance().SetSink({});
        qnui::CommandLine::Instance().Clear();
        qnui::ScriptInput::Instance().Clear();
    }
    void TearDown() override
    {
        qnui::ScriptInput::Instance().Clear();
        qnui::CommandLine::Instance().ResetSink();
    }
    static std::string Log() { return qnui::CommandLine::Instance().Text(); }
};

TEST_F(UiCalls, IconRule)
{
    struct Case {
        UINT given;
        UINT shown;
    } cases[] = {
        {0, MB_ICONWARNING},
        {MB_YESNO, MB_YESNO | MB_ICONWARNING},
        {MB_ICONQUESTION | MB_YESNO, MB_ICONQUESTION | MB_YESNO},
        {MB_ICONHAND, MB_ICONHAND},
        {MB_ICONASTERISK | MB_OKCANCEL, MB_ICONASTERISK | MB_OKCANCEL},
        {MB_ICONEXCLAMATION, MB_ICONEXCLAMATION},
        {MB_DEFBUTTON2 | MB_YESNO, MB_DEFBUTTON2 | MB_YESNO | MB_ICONWARNING},
    };
    for (const Case& c : cases) EXPECT_EQ(UIFunction::QNMessageBoxFlags(c.given), c.shown) << c.given;
}

TEST_F(UiCalls, CaptionDefaultsToShortProductName)
{
    struct Case {
        qnui::TextRef caption;
        const char* logged;
    } cases[] = {
        {nullptr, "[message] QN Quantity: 数据有误 => mb:ok (default)"},
        {"", "[message] QN Quantity: 数据有误 => mb:ok (default)"},
        {"提示", "[message] 提示: 数据有误 => mb:ok (default)"},
    };
    for (const Case& c : cases) {
        qnui::CommandLine::Instance().Clear();
        EXPECT_EQ(UIFunction::QNMessageBox("数据有误", c.caption, 0), IDOK);
        EXPECT_EQ(Log(), std::string("\n") + c.logged);
    }
}

TEST_F(UiCalls, YesNoAnswerAndEditedConfig)
{
    qnui::ScriptInput::Instance().Push("mb:no");
    EXPECT_EQ(UIFunction::QNMessageBox("删除?", "", MB_ICONQUESTION | MB_YESNO), IDNO);

    // The caption is read at every call: an edited or missing key shows at once.
    const std::string ini = QnMfc::Fun::GetSysDataPath() + "/config/config.ini";
    ASSERT_TRUE(QnMfc::Fun::WriteIniFileInfo("SoftInfo", "SimSoftName", "改名", ini));
    qnui::CommandLine::Instance().Clear();
    UIFunction::QNMessageBox("a");
    EXPECT_EQ(Log(), "\n[message] 改名: a => mb:ok (default)");
    ASSERT_TRUE(WritePrivateProfileString("SoftInfo", "SimSoftName", nullptr, ini));
    qnui::CommandLine::Instance().Clear();
    UIFunction::QNMessageBox("a");
    EXPECT_EQ(Log(), "\n[message] : a => mb:ok (default)");
    ASSERT_TRUE(QnMfc::Fun::WriteIniFileInfo("SoftInfo", "SimSoftName", "QN Quantity", ini));
}

TEST_F(UiCalls, SimpleTextDialogs)
{
    HINSTANCE before = AfxGetResourceHandle();
    std::string text = "原文";
    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"dlg:set 5003 新文本", "dlg:ok"});
    EXPECT_EQ(UIFunction::GetSimTextDlg(text, "名称"), 1);
    EXPECT_EQ(text, "新文本");
    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"dlg:set 5003 丢弃", "dlg:cancel"});
    EXPECT_EQ(UIFunction::GetSimTextDlg(text, "名称"), 0);
    EXPECT_EQ(text, "新文本");

    qnui::ScriptInput::Instance().Push("dlg:cancel");
    EXPECT_EQ(UIFunction::GetSimMsgDlg("只读", "信息", 0), 1);
    EXPECT_TRUE(qnui::ScriptInput::Instance().Empty());
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

// A set with an integer "id", a text "name" and a double "qty" field.
std::unique_ptr<NDataModelDataSet> MakeSet(std::initializer_list<std::tuple<int, const char*, double>> rows)
{
    auto set = std::make_unique<NDbDataSet>();
    set->AddField("id", NFT_Integer);
    set->AddField("name", NFT_Text);
    set->AddField("qty", NFT_Double);
    for (const auto& [id, name, qty] : rows) {
        int r = set->InsertRow(0);
        set->SetAsInteger("id", r, id);
        set->SetAsString("name", r, name);
        set->SetAsString(2, r, QnMfc::Fun::DoubleToString(qty, 3));
    }
    return set;
}

std::vector<int> Ids(const NDataModelDataSet& set)
{
    std::vector<int> ids;
    for (int r = 1; r <= set.GetRowCount(); ++r) ids.push_back(set.GetAsInteger("id", r));
    return ids;
}

TEST(DataSetLookup, FindIntSortsAndAnswersRowNumbers)
{
    auto set = MakeSet({{5, "b", 1}, {3, "a", 2}, {9, "c", 3}});
    EXPECT_EQ(UIFunction::FindInt_DataSet(set.get(), "id", 9), 3);
    EXPECT_EQ(Ids(*set), (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(UIFunction::FindInt_DataSet(set.get(), "id", 4), -1);
    EXPECT_EQ(UIFunction::FindInt_DataSet(set.get(), "ID", 3, 0), 1);  // field names ignore case
    EXPECT_EQ(UIFunction::FindInt_DataSet(set.get(), 0, 5, 0), 2);

    // Unsorted: the flag 0 leaves the order alone, a non-zero flag sorts.
    auto other = MakeSet({{5, "b", 1}, {3, "a", 2}, {9, "c", 3}});
    UIFunction::FindInt_DataSet(other.get(), "id", 9, 0);
    EXPECT_EQ(Ids(*other), (std::vector<int>{5, 3, 9}));
    EXPECT_EQ(UIFunction::FindInt_DataSet(other.get(), 0, 5, 1), 2);
    EXPECT_EQ(Ids(*other), (std::vector<int>{3, 5, 9}));

    // An int key against a double field is compared as a number.
    EXPECT_EQ(UIFunction::FindInt_DataSet(other.get(), "qty", 2), 2);
    EXPECT_EQ(UIFunction::FindInt_DataSet(other.get(), "missing", 2), -1);
    EXPECT_EQ(UIFunction::FindInt_DataSet(nullptr, "id", 2), -1);
}

TEST(DataSetLookup, FindStringAndNameValues)
{
    auto set = MakeSet({{1, "梁", 1}, {2, "板", 2}, {3, "Beam", 3}});
    int row = UIFunction::FindString_DataSet(set.get(), "name", "梁");
    ASSERT_GT(row, 0);
    EXPECT_EQ(set->GetAsString("name", row), "梁");
    EXPECT_EQ(set->GetAsString("name", 1), "Beam");  // sorted by byte order
    EXPECT_EQ(UIFunction::FindString_DataSet(set.get(), 1, "beam", 0), -1);
    EXPECT_EQ(UIFunction::FindString_DataSet(set.get(), "name", "柱", 1), -1);

    std::string value = "unchanged";
    EXPECT_EQ(UIFunction::GetDataSetParmName_ParmValue(set.get(), "name", "id", "beam", value), 0);
    EXPECT_EQ(value, "unchanged");
    EXPECT_EQ(UIFunction::GetDataSetParmName_ParmValue(set.get(), "name", "qty", "板", value), 1);
    EXPECT_EQ(value, "2");
    EXPECT_EQ(UIFunction::SetDataSetParmName_ParmValue(set.get(), "name", "qty", "板", "7.5"), 1);
    EXPECT_EQ(set->GetAsString("qty", UIFunction::FindString_DataSet(set.get(), "name", "板")), "7.5");
    EXPECT_EQ(UIFunction::SetDataSetParmName_ParmValue(set.get(), "name", "qty", "柱", "1"), 0);
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DataSetTrace, HtmlAndText)
{
    auto set = MakeSet({{1, "a<b", 2.75}, {2, "x", -1.5}});
    const std::filesystem::path dir = qntest::MakeDir("trace");
    const std::string html = (dir / "all.html").string();
    EXPECT_EQ(UIFunction::TraceDataSet_HTML(nullptr, html), 0);
    EXPECT_FALSE(std::filesystem::exists(html));
    EXPECT_EQ(UIFunction::TraceDataSet_HTML(set.get(), html), 1);
    EXPECT_EQ(ReadAll(html),
              "<head><title></title></head><body><table border = '1'>"
              "<tr><td align = 'center'>id</td><td align = 'center'>name</td><td align = 'center'>qty</td></tr>"
              "<tr><td>1</td><td>a&lt;b</td><td>2.75</td></tr>"
              "<tr><td>2</td><td>x</td><td>-1.5</td></tr>"
              "</table></body>");

    const std::string some = (dir / "some.html").string();
    EXPECT_EQ(UIFunction::TraceDataSet_HTML(set.get(), {"qty", "name"}, some), 1);
    EXPECT_EQ(ReadAll(some),
              "<head><title></title></head><body><table border = '1'>"
              "<tr><td align = 'center'>qty</td><td align = 'center'>name</td></tr>"
              "<tr><td>2.75</td><td>a&lt;b</td></tr><tr><td>-1.5</td><td>x</td></tr>"
              "</table></body>");

    // Markup in names and values stays text: it cannot end the table or plant a script.
    NDataModelDataSet hostile;
    hostile.AddField("<i>'n'</i>", 15);
    hostile.SetAsString(0, hostile.InsertRow(0), "</td></tr></table><script>alert(\"1&2\")</script>");
    const std::string escaped = (dir / "escaped.html").string();
    EXPECT_EQ(UIFunction::TraceDataSet_HTML(&hostile, escaped), 1);
    EXPECT_EQ(ReadAll(escaped),
              "<head><title></title></head><body><table border = '1'>"
              "<tr><td align = 'center'>&lt;i&gt;&#39;n&#39;&lt;/i&gt;</td></tr>"
              "<tr><td>&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;script&gt;alert(&quot;1&amp;2&quot;)&lt;/script&gt;</td></tr>"
              "</table></body>");

    // The text trace replaces an existing file and keeps cells on one line.
    set->SetAsString("name", 2, "x\r\ny");
    const std::string txt = (dir / "t.txt").string();
    std::ofstream(txt) << "old contents";
    EXPECT_EQ(UIFunction::TraceDataSet_Txt(nullptr, txt), 0);
    EXPECT_EQ(UIFunction::TraceDataSet_Txt(set.get(), txt), 1);
    const std::string text = ReadAll(txt);
    EXPECT_EQ(text.find("old contents"), std::string::npos);
    EXPECT_NE(text.find("| xy "), std::string::npos) << text;
    EXPECT_NE(text.find("| id | name |"), std::string::npos) << text;

    // A trace that cannot be written answers 0.
    const std::string nowhere = (dir / "absent" / "t").string();
    EXPECT_EQ(UIFunction::TraceDataSet_HTML(set.get(), nowhere + ".html"), 0);
    EXPECT_EQ(UIFunction::TraceDataSet_HTML(set.get(), {"qty"}, nowhere + ".html"), 0);
    EXPECT_EQ(UIFunction::TraceDataSet_Txt(set.get(), nowhere + ".txt"), 0);
}

TEST(FormulaText, StringCompositorArray)
{
    std::vector<std::string> out{"stale"};
    UIFunction::StringCompositorArray({"AB12c", "x", "AB", "zAB7AB8", "ABc3"}, "AB", out);
    EXPECT_EQ(out, (std::vector<std::string>{"12", "", "", "7", ""}));
    UIFunction::StringCompositorArray({"42a", "a42"}, "", out);
    EXPECT_EQ(out, (std::vector<std::string>{"42", ""}));
}

TEST(FormulaText, WholeWordReplacement)
{
    struct Case {
        const char* formula;
        const char* word;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"x+y", "x", "(x)", "(x)+y"},
        {"ab+a", "a", "b", "ab+b"},
        {"a.a+a_1*a", "a", "L", "a.a+a_1*L"},
        {"2*a(a)", "a", "b", "2*b(b)"},
        {"长a宽", "a", "b", "长b宽"},
        {"aaa", "aa", "b", "aaa"},
        {"a", "", "b", "a"},
        {"+", "", "x", "+"},      // an empty word matches nowhere
        {"1+2", "", "", "1+2"},   // not even between boundaries, forever
    };
    for (const Case& c : cases) {
        std::string f = c.formula;
        UIFunction::ReplaceJSGS(f, c.word, c.replacement);
        EXPECT_EQ(f, c.expected) << c.formula << " / " << c.word;
    }
}

TEST(FormulaText, NormalizeFormula)
{
    struct Case {
        const char* formula;
        const char* expected;
    } cases[] = {
        {"sin(a)+PI*sqrt(b)", "Math.sin(a)+Math.PI*Math.sqrt(b)"},
        {"Math.cos(x)", "Math.cos(x)"},
        {"asin(x)+sinh(y)", "asin(x)+sinh(y)"},
        {"tan(a)/ctan(b)", "Math.tan(a)/Math.ctan(b)"},
        {"L*2", "L*2"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIFunction::NormalizeFormula(c.formula), c.expected);
}

TEST(Processes, CheckProcessRunMode)
{
    EXPECT_EQ(UIFunction::CheckProcessRunMode(static_cast<DWORD>(getpid())), 1);
    EXPECT_EQ(UIFunction::CheckProcessRunMode(0), 0);
    EXPECT_EQ(UIFunction::CheckProcessRunMode(0x7FFFFFF0u), 0);
}

int g_calls = 0;
int FirstBuilder(const std::vector<CQNGePoint2d*>&, const std::vector<double>& values, int kind,
                 const std::vector<std::string>&, const std::vector<std::string>& texts, CMemFile* file)
{
    ++g_calls;
    return kind * 100 + static_cast<int>(values.size()) * 10 + static_cast<int>(texts.size()) +
           (file ? 1000 : 0);
}
int SecondBuilder(const std::vector<CQNGePoint2d*>&, const std::vector<double>&, int,
                  const std::vector<std::string>&, const std::vector<std::string>&, CMemFile*)
{
    return -1;
}

TEST(BuilderSlot, KeepsFirstUntilUnregistered)
{
    using S = UIFunction::QN_LogicCallBackFun;
    EXPECT_EQ(S::UnRegistBuildOwnGanJinVectorCallBack(), 0);
    EXPECT_EQ(S::Do_BuildOwnGanJinVector({}, {1, 2}, 3, {}, {"t"}, nullptr), 0);
    EXPECT_EQ(S::RegistBuildOwnGanJinVectorCallBack(nullptr), 0);
    EXPECT_EQ(S::RegistBuildOwnGanJinVectorCallBack(&FirstBuilder), 1);
    EXPECT_EQ(S::RegistBuildOwnGanJinVectorCallBack(&SecondBuilder), 1);
    EXPECT_EQ(S::Do_BuildOwnGanJinVector({}, {1, 2}, 3, {}, {"t"}, nullptr), 321);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(S::UnRegistBuildOwnGanJinVectorCallBack(), 1);
    EXPECT_EQ(S::Do_BuildOwnGanJinVector({}, {}, 1, {}, {}, nullptr), 0);
    EXPECT_EQ(S::RegistBuildOwnGanJinVectorCallBack(&SecondBuilder), 1);
    EXPECT_EQ(S::Do_BuildOwnGanJinVector({}, {}, 1, {}, {}, nullptr), -1);
    S::UnRegistBuildOwnGanJinVectorCallBack();
}

TEST(ResourceOverride, SwitchesAndRestoresResourceModule)
{
    HINSTANCE before = AfxGetResourceHandle();
    HINSTANCE mine = PanelCore::ModuleHandle();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(mine, before);
    {
        UIFunction::QNMfc_ResourceOverride outer(mine);
        EXPECT_EQ(AfxGetResourceHandle(), mine);
        {
            UIFunction::QNMfc_ResourceOverride inner(before);
            EXPECT_EQ(AfxGetResourceHandle(), before);
        }
        EXPECT_EQ(AfxGetResourceHandle(), mine);
    }
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

}  // namespace
