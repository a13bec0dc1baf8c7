// The report dialog: its controls, the user's choices and the post.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <thread>

#include "Dialog_QNNetError.h"
#include "FaultTestUtil.h"
#include "ToolChest/QnMfcFun.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"
#include "Ui/WinApi.h"

namespace {

namespace fs = std::filesystem;

// A one-request HTTP server on 127.0.0.1: keeps the request, answers 200.
class LocalServer {
public:
    LocalServer()
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(m_listen, 1);
        socklen_t n = sizeof a;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LocalServer()
    {
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        if (m_thread.joinable()) m_thread.join();
    }
    int Port() const { return m_port; }
    const std::string& Request()
    {
        if (m_thread.joinable()) m_thread.join();
        return m_request;
    }

private:
    void Serve()
    {
        int c = accept(m_listen, nullptr, nullptr);
        if (c < 0) return;
        char buf[65536];
        std::size_t need = std::string::npos;
        for (;;) {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            m_request.append(buf, static_cast<std::size_t>(n));
            std::size_t head = m_request.find("\r\n\r\n");
            if (head != std::string::npos && need == std::string::npos) {
                std::smatch m;
                std::string headers = m_request.substr(0, head);
                if (std::regex_search(headers, m, std::regex("Content-Length: *(\\d+)", std::regex::icase)))
                    need = head + 4 + std::stoul(m[1]);
                else if (headers.find("chunked") != std::string::npos)
                    need = 0;
            }
            if (need == 0 && m_request.find("\r\n0\r\n\r\n") != std::string::npos) break;
            if (need != std::string::npos && need != 0 && m_request.size() >= need) break;
        }
        const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK";
        send(c, reply, sizeof reply - 1, 0);
        close(c);
    }

    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::string m_request;
};

void SetBugSend(const std::string& url, const std::string& area)
{
    std::string ini = (qntest::DataHome() / "SysData" / "QnConfig.ini").string();
    QnMfc::Fun::WriteIniFileInfo("BugSend", "NetUrl", url, ini);
    QnMfc::Fun::WriteIniFileInfo("BugSend", "Area", area, ini);
}

struct DialogRun {
    INT_PTR result;
    int exitApp;
    std::string log;
};

DialogRun RunDialog(const std::vector<std::string>& script, const std::string& zip = "")
{
    qnui::ScriptInput::Instance().Clear();
    qnui::ScriptInput::Instance().Push(script);
    qnui::CommandLine::Instance().Clear();
    CDialog_QNNetError dialog;
    dialog.m_strZipFile = zip;
    INT_PTR result = dialog.DoModal();
    return {result, dialog.m_nExitApp, qnui::CommandLine::Instance().Text()};
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ReportDialog, ShowsItsTextsWithTheBoxTickedAndTheErrorIcon)
{
    CDialog_QNNetError dialog;
    ASSERT_TRUE(dialog.Create(CDialog_QNNetError::IDD));
    char text[256];
    GetWindowText(dialog.m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "异常");
    const std::pair<int, const char*> controls[] = {{IDOK, "发送异常报告(&S)"},
                                                    {IDCANCEL, "不发送(&D)"},
                                                    {CDialog_QNNetError::IDC_CHECK_EXITAPP, "终止应用程序"}};
    for (const auto& [id, caption] : controls) {
        GetDlgItemText(dialog.m_hWnd, id, text, sizeof text);
        EXPECT_STREQ(text, caption);
    }
    EXPECT_EQ(IsDlgButtonChecked(dialog.m_hWnd, CDialog_QNNetError::IDC_CHECK_EXITAPP), BST_CHECKED);
    EXPECT_NE(dialog.m_staticIcon.GetIcon(), nullptr);
    EXPECT_EQ(dialog.GetDefID() & 0xFFFF, static_cast<DWORD>(IDOK));
    qnui::DialogTemplate t = CDialog_QNNetError::MakeTemplate();
    std::set<std::string> statics;
    for (const auto& item : t.items) statics.insert(item.text);
    for (const char* s : {"应用程序运行异常，我们非常抱歉，给您的工作带来不便。", "请告诉我们关于异常的信息。",
                          "我们已经自动生成一个异常报告，您可以发送给我们，我们将认真处理这个报告。"})
        EXPECT_TRUE(statics.count(s)) << s;
    dialog.DestroyWindow();
}

TEST(ReportDialog, TheBoxDecidesWhetherTheApplicationEnds)
{
    SetBugSend("", "");
    struct {
        std::vector<std::string> script;
        int exitApp;
        int failures;
    } cases[] = {
        {{}, 1, 0},                                               // the user leaves: the default ends
        {{"dlg:check 6001 0", "dlg:cancel"}, 0, 0},               // unticked, not sent: go on
        {{"dlg:ok"}, 1, 1},                                       // no address: the post fails, stays open
        {{"dlg:ok", "dlg:check 6001 0", "dlg:cancel"}, 0, 1},     // the state at the second click counts
    };
    for (const auto& c : cases) {
        DialogRun r = RunDialog(c.script);
        EXPECT_EQ(r.result, IDCANCEL) << r.log;
        EXPECT_EQ(r.exitApp, c.exitApp) << r.log;
        EXPECT_EQ(Count(r.log, "发送失败!"), c.failures) << r.log;
    }
}

TEST(ReportDialog, PostsTheFiveFieldsAndTheArchive)
{
    fs::path zip = qntest::TempDir() / "crash.zip";
    std::ofstream(zip, std::ios::binary) << "PK-archive-bytes";
    LocalServer server;
    SetBugSend("http://127.0.0.1:" + std::to_string(server.Port()) + "/bug", "华东");
    DialogRun r = RunDialog({"dlg:check 6001 0", "dlg:ok"}, zip.string());
    EXPECT_EQ(r.result, IDOK) << r.log;
    EXPECT_EQ(r.exitApp, 0);
    EXPECT_EQ(Count(r.log, "发送成功!"), 1) << r.log;

    const std::string& request = server.Request();
    EXPECT_EQ(request.rfind("POST /bug ", 0), 0u) << request;
    std::string soft;
    QnMfc::Fun::ReadIniFileInfo("SoftInfo", "SimSoftName", soft,
                                (qntest::DataHome() / "config" / "config.ini").string());
    ASSERT_FALSE(soft.empty());
    const std::pair<std::string, std::string> fields[] = {
        {"SoftName", soft}, {"Area", "华东"}, {"SoftType", soft}, {"UploadDate", ""}, {"ver", "16.0.1.0"}};  // ver: Install/Sys16's version file
    std::size_t at = 0;
    for (const auto& [name, value] : fields) {
        std::size_t found = request.find("name=\"" + name + "\"", at);
        ASSERT_NE(found, std::string::npos) << name << "\n" << request;
        std::size_t body = request.find("\r\n\r\n", found) + 4;
        std::string got = request.substr(body, request.find("\r\n", body) - body);
        if (name == "UploadDate")
            EXPECT_TRUE(std::regex_match(got, std::regex(R"(\d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2})"))) << got;
        else
            EXPECT_EQ(got, value) << name;
        at = found;
    }
    EXPECT_NE(request.find("filename=\"crash.zip\""), std::string::npos);
    EXPECT_NE(request.find("PK-archive-bytes"), std::string::npos);
}

TEST(ReportDialog, ARefusedConnectionFailsAndTheDialogStaysOpen)
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);  // nobody listens on that port now
    SetBugSend("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/bug", "");
    DialogRun r = RunDialog({"dlg:ok", "dlg:check 6001 0", "dlg:cancel"});
    EXPECT_EQ(Count(r.log, "发送失败!"), 1) << r.log;
    EXPECT_EQ(r.result, IDCANCEL);
    EXPECT_EQ(r.exitApp, 0);
}

// The report holds a memory dump and the user's screen: a plain http
// address to another machine is not posted to, and a line says why.
TEST(ReportDialog, APlainHttpAddressIsRefusedSayingWhy)
{
    fs::path zip = qntest::TempDir() / "crash.zip";
    std::ofstream(zip, std::ios::binary) << "PK-archive-bytes";
    SetBugSend("http://192.0.2.1/bug", "");
    DialogRun r = RunDialog({"dlg:ok", "dlg:check 6001 0", "dlg:cancel"}, zip.string());
    EXPECT_NE(r.log.find("异常报告未发送: a plain http address would send the report unencrypted: only https is used"),
              std::string::npos)
        << r.log;
    EXPECT_EQ(Count(r.log, "发送失败!"), 1) << r.log;
    EXPECT_EQ(r.result, IDCANCEL);
}

TEST(ReportDialog, UploadDateIsTheClickTime)
{
    std::vector<std::string> names, values;
    CDialog_QNNetError::MakeUploadForm("软件", "区域", "1.2.3.4", 2011, 5, 3, 9, 5, 3, names, values);
    EXPECT_EQ(names, (std::vector<std::string>{"SoftName", "Area", "SoftType", "UploadDate", "ver"}));
    EXPECT_EQ(values, (std::vector<std::string>{"软件", "区域", "软件", "2011-05-03-09-05-03", "1.2.3.4"}));
}

}  // namespace
