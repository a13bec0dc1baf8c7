// The multipart post against a small HTTP server on 127.0.0.1 in the test.
#include "ToolChest/QNWinHTTP.h"

#include "TestKit/TestKit.h"
#include "Win/AtomicFile.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// One-connection HTTP server: reads one request and answers as told.
class TestServer {
public:
    enum class Answer { Ok, ServerError, Never };

    explicit TestServer(Answer answer) : m_answer(answer)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 4) != 0)
            ADD_FAILURE() << "cannot listen";
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~TestServer()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listen);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/upload"; }
    // The request as received (valid after the client returned).
    std::string Request()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        return m_request;
    }

private:
    bool WaitReadable(int fd)
    {
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) return true;
        }
        return false;
    }

    void Serve()
    {
        if (!WaitReadable(m_listen)) return;
        const int c = ::accept(m_listen, nullptr, nullptr);
        if (c < 0) return;
        std::size_t need = std::string::npos;
        char buf[4096];
        while (m_request.size() < need && WaitReadable(c)) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            m_request.append(buf, n);
            const auto end = m_request.find("\r\n\r\n");
            if (end != std::string::npos && need == std::string::npos) {
                const auto cl = m_request.find("Content-Length: ");
                need = end + 4 + (cl != std::string::npos && cl < end
                                      ? std::strtoul(m_request.c_str() + cl + 16, nullptr, 10)
                                      : 0);
            }
        }
        if (m_answer != Answer::Never) {
            const std::string reply =
                m_answer == Answer::Ok
                    ? "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\nuploaded"
                    : "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n"
                      "Connection: close\r\n\r\nboom";
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        } else {
            // Say nothing until the client gives up (or the test ends).
            while (WaitReadable(c) && ::recv(c, buf, sizeof buf, 0) > 0) {
            }
        }
        ::close(c);
    }

    Answer m_answer;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::string m_request;
    std::thread m_thread;
};

struct Part {
    std::string name, filename, type, data;
};

// The parts of a multipart/form-data request.
std::vector<Part> ParseMultipart(const std::string& request)
{
    std::vector<Part> parts;
    const auto b = request.find("boundary=");
    if (b == std::string::npos) return parts;
    const std::string boundary = "--" + request.substr(b + 9, request.find("\r\n", b) - b - 9);
    std::size_t pos = request.find(boundary, request.find("\r\n\r\n"));
    while (pos != std::string::npos) {
        const std::size_t start = pos + boundary.size();
        if (request.compare(start, 2, "--") == 0) break;
        const std::size_t next = request.find("\r\n" + boundary, start);
        if (next == std::string::npos) break;
        const std::string chunk = request.substr(start + 2, next - start - 2);
        const std::size_t hdrEnd = chunk.find("\r\n\r\n");
        const std::string headers = chunk.substr(0, hdrEnd);
        auto attr = [&](const std::string& key) {
            const auto p = headers.find(key + "=\"");
            if (p == std::string::npos) return std::string("<none>");
            const auto s = p + key.size() + 2;
            return headers.substr(s, headers.find('"', s) - s);
        };
        Part part{attr(" name"), attr("filename"), "", chunk.substr(hdrEnd + 4)};
        if (const auto t = headers.find("Content-Type: "); t != std::string::npos)
            part.type = headers.substr(t + 14, headers.find("\r\n", t) == std::string::npos
                                                   ? std::string::npos
                                                   : headers.find("\r\n", t) - t - 14);
        parts.push_back(part);
        pos = next + 2;
    }
    return parts;
}

class HttpPost : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A proxy of the machine must not take the local server's requests.
        setenv("no_proxy", "*", 1);
        setenv("NO_PROXY", "*", 1);
        m_file = (qntest::MakeDir("post") / "crash.zip").string();
        ASSERT_TRUE(qnwin::WriteFileAtomically(m_file, m_content));
    }

    const std::string m_content = std::string("PK\x03\x04\0\r\n--binary\xff", 16);
    std::string m_file;
    const std::vector<std::string> m_names{"Version", "UserName", "Description", "Empty"};
    const std::vector<std::string> m_values{"16.0.3.12", "张三", "程序崩溃了\r\n第二行", ""};
};

}  // namespace

TEST_F(HttpPost, PostsTheFieldsInOrderAndTheFile)
{
    TestServer server(TestServer::Answer::Ok);
    CQNWinHTTP http;
    std::string reply;
    EXPECT_EQ(http.PostMultipartDataToHTTP(reply, server.Url(), m_names, m_values, m_file), 1)
        << http.GetLastError();
    EXPECT_EQ(reply, "uploaded");
    EXPECT_EQ(http.GetLastStatus(), 200);
    EXPECT_EQ(http.GetLastError(), "");

    const std::string request = server.Request();
    EXPECT_EQ(request.rfind("POST /upload HTTP/1.1\r\n", 0), 0u) << request.substr(0, 200);
    EXPECT_EQ(request.find("Expect:"), std::string::npos);
    const std::vector<Part> parts = ParseMultipart(request);
    ASSERT_EQ(parts.size(), 5u) << request;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[i].name, m_names[i]);
        EXPECT_EQ(parts[i].data, m_values[i]);
        EXPECT_EQ(parts[i].filename, "<none>");
    }
    EXPECT_EQ(parts[4].name, "file");
    EXPECT_EQ(parts[4].filename, "crash.zip");
    EXPECT_EQ(parts[4].type, "application/octet-stream");
    EXPECT_EQ(parts[4].data, m_content);
}

TEST_F(HttpPost, AnHttpErrorIsAFailureWithItsReply)
{
    TestServer server(TestServer::Answer::ServerError);
    CQNWinHTTP http;
    std::string reply = "stale";
    EXPECT_EQ(http.PostMultipartDataToHTTP(reply, server.Url(), m_names, m_values, m_file), 0);
    EXPECT_EQ(http.GetLastStatus(), 500);
    EXPECT_EQ(reply, "boom");
    EXPECT_EQ(http.GetLastError(), "HTTP status 500");
}

TEST_F(HttpPost, ARefusedConnectionIsAFailure)
{
    // A port that was free a moment ago and has no listener now.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);

    CQNWinHTTP http;
    std::string reply = "stale";
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    EXPECT_EQ(http.PostMultipartDataToHTTP(reply, url, m_names, m_values, m_file), 0);
    EXPECT_EQ(reply, "");
    EXPECT_EQ(http.GetLastStatus(), 0);
    EXPECT_NE(http.GetLastError().find("onnect"), std::string::npos) << http.GetLastError();
}

TEST_F(HttpPost, AServerThatNeverAnswersTimesOut)
{
    TestServer server(TestServer::Answer::Never);
    CQNWinHTTP http;
    http.SetTimeouts(2000, 500);
    std::string reply;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(http.PostMultipartDataToHTTP(reply, server.Url(), m_names, m_values, m_file), 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0);
    EXPECT_NE(http.GetLastError().find("timed out"), std::string::npos) << http.GetLastError();
    EXPECT_NE(server.Request().find("crash.zip"), std::string::npos);  // it was sent
}

// A report holds a memory dump and a picture of the screen: plain http is
// refused before anything is sent, saying why, unless it goes to this
// machine (by name or by a loopback address, the name read as libcurl
// reads it, not from the address's first characters).
TEST_F(HttpPost, PlainHttpGoesOnlyToThisMachine)
{
    for (const char* url : {"http://192.0.2.1/bug", "HTTP://192.0.2.1:8080/bug", "http://127.0.0.1@192.0.2.1/bug",
                            "http://127.0.0.1.example.invalid/bug"}) {
        CQNWinHTTP http;
        http.SetTimeouts(500, 500);
        std::string reply = "stale";
        EXPECT_EQ(http.PostMultipartDataToHTTP(reply, url, m_names, m_values, m_file), 0) << url;
        EXPECT_EQ(reply, "");
        EXPECT_EQ(http.GetLastStatus(), 0);
        EXPECT_EQ(http.GetLastError(), "a plain http address would send the report unencrypted: only https is used")
            << url;
    }
    TestServer server(TestServer::Answer::Ok);
    const std::string local = "http://localhost:" + server.Url().substr(server.Url().rfind(':') + 1);
    CQNWinHTTP http;
    std::string reply;
    EXPECT_EQ(http.PostMultipartDataToHTTP(reply, local, m_names, m_values, m_file), 1) << http.GetLastError();
    EXPECT_NE(server.Request().find("crash.zip"), std::string::npos);
}

TEST_F(HttpPost, RefusesBeforeSending)
{
    const struct {
        const char* url;
        std::vector<std::string> values;
        bool missingFile;
    } cases[] = {
        {"", m_values, false},
        {"ftp://127.0.0.1/x", m_values, false},
        {"file:///etc/passwd", m_values, false},
        {"127.0.0.1:80/x", m_values, false},  // no scheme: not guessed
        {"http://127.0.0.1:9/x", {"one"}, false},  // names and values differ
        {"http://127.0.0.1:9/x", m_values, true},
    };
    for (const auto& c : cases) {
        CQNWinHTTP http;
        std::string reply = "stale";
        const std::string file = c.missingFile ? m_file + ".absent" : m_file;
        EXPECT_EQ(http.PostMultipartDataToHTTP(reply, c.url, m_names, c.values, file), 0) << c.url;
        EXPECT_EQ(reply, "");
        EXPECT_NE(http.GetLastError(), "") << c.url;
    }
}
