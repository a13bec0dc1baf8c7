// Message boxes: the log line, the scripted answer and the default button.
#include "UiFixture.h"

class MessageBoxTest : public UiTest {};

TEST_F(MessageBoxTest, ScriptedOrDefaultAnswer)
{
    struct Case {
        UINT type;
        const char* next;  // the waiting script line, or nullptr for none
        int result;
        bool consumed;
    };
    const Case cases[] = {
        {MB_OK, nullptr, IDOK, false},
        {MB_OK, "mb:ok", IDOK, true},
        {MB_OK, "mb:yes", IDOK, false},  // not one of the box's answers: stays queued
        {MB_OK | MB_ICONWARNING, "  MB:OK ", IDOK, true},
        {MB_OKCANCEL, nullptr, IDOK, false},
        {MB_OKCANCEL, "mb:cancel", IDCANCEL, true},
        {MB_OKCANCEL | MB_DEFBUTTON2, nullptr, IDCANCEL, false},
        {MB_YESNO, nullptr, IDYES, false},
        {MB_YESNO, "mb:no", IDNO, true},
        {MB_YESNO | MB_DEFBUTTON2, nullptr, IDNO, false},
        {MB_YESNO | MB_DEFBUTTON2, "mb:yes", IDYES, true},
        {MB_YESNO | MB_DEFBUTTON3, nullptr, IDYES, false},  // no third button: the first
        {MB_YESNO, "mb:cancel", IDYES, false},
        {MB_YESNOCANCEL, "mb:cancel", IDCANCEL, true},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, nullptr, IDNO, false},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, nullptr, IDCANCEL, false},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, "^C", IDNO, false},
        {MB_ABORTRETRYIGNORE, "mb:ignore", IDIGNORE, true},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, nullptr, IDCANCEL, false},
        {MB_CANCELTRYCONTINUE, "mb:continue", IDCONTINUE, true},
    };
    for (const Case& c : cases) {
        qnui::ScriptInput::Instance().Clear();
        if (c.next) qnui::ScriptInput::Instance().Push(c.next);
        EXPECT_EQ(::MessageBox(nullptr, "文本", "标题", c.type), c.result) << c.type << " " << (c.next ? c.next : "-");
        EXPECT_EQ(qnui::ScriptInput::Instance().Empty(), c.next == nullptr || c.consumed)
            << c.type << " " << (c.next ? c.next : "-");
    }
}

TEST_F(MessageBoxTest, LogsCaptionTextAndAnswer)
{
    Script({"mb:no"});
    EXPECT_EQ(::MessageBox(nullptr, "出现楼层重名!", "工程", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(::MessageBox(nullptr, "第二行\n接着", nullptr, MB_OK), IDOK);
    EXPECT_EQ(Log(), "\n[message] 工程: 出现楼层重名! => mb:no"
                     "\n[message] 错误: 第二行\n接着 => mb:ok (default)");

    qnui::CommandLine::Instance().Clear();
    AfxGetApp()->m_pszAppName = "算量";
    EXPECT_EQ(AfxMessageBox(7001, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(Log(), "\n[message] 算量: 确定要删除吗？ => mb:cancel (default)");
}

// A test that ends with scripted answers unread leaves none to the next: the
// test main empties the script queue before each test, also when the program
// runs whole in one process. Each of the two finds the queue empty and a box
// taking its default, then leaves a box's and a dialog's answers unread.
void FindNoAnswersAndLeaveSome()
{
    EXPECT_TRUE(qnui::ScriptInput::Instance().Empty());
    qnui::CommandLine::Instance().SetSink(nullptr);
    EXPECT_EQ(::MessageBox(nullptr, "文本", "标题", MB_YESNO), IDYES);
    qnui::CommandLine::Instance().ResetSink();
    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"mb:no", "dlg:cancel"});
}

TEST(ScriptedInputBetweenTests, TheFirstLeavesAnswersUnread) { FindNoAnswersAndLeaveSome(); }

TEST(ScriptedInputBetweenTests, TheNextFindsNone) { FindNoAnswersAndLeaveSome(); }
