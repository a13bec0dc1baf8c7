#include "ToolChest/QNWinHTTP.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <mutex>

#include <curl/curl.h>

#include "ClassLib/StrUtil.h"
#include "Win/Paths.h"

namespace {

constexpr std::size_t kMaxReplyBytes = 16u << 20;

struct Body {
    std::string text;
    bool tooLong = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    Body* body = static_cast<Body*>(user);
    const size_t n = size * count;
    if (body->text.size() + n > kMaxReplyBytes) {
        body->tooLong = true;
        return 0;  // ends the transfer
    }
    body->text.append(data, n);
    return n;
}

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHttpAddress(std::string_view url)
{
    const std::string lower = qnstr::ToLower(url.substr(0, 8));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// The host of this machine itself: "localhost", an IPv4 address of
// 127.0.0.0/8 or the IPv6 loopback, as libcurl gives the host part.
bool IsLoopbackHost(const std::string& host)
{
    if (qnstr::ToLower(host) == "localhost" || host == "[::1]") return true;
    in_addr address{};
    return ::inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Whether the address may carry a report, and why not. What is posted holds
// a memory dump and a picture of the user's screen: it goes only over
// https, whose peer is verified. Plain http is taken only to this machine,
// where nothing crosses a network.
bool PlainHttpRefused(const std::string& address, bool& loopback, std::string& why)
{
    loopback = false;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    char* scheme = nullptr;
    char* host = nullptr;
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        curl_free(scheme);
        curl_free(host);
        why = "the address cannot be read";
        return true;
    }
    const bool plain = qnstr::ToLower(scheme) == "http";
    loopback = IsLoopbackHost(host);
    curl_free(scheme);
    curl_free(host);
    if (!plain || loopback) return false;
    why = "a plain http address would send the report unencrypted: only https is used";
    return true;
}

}  // namespace

void CQNWinHTTP::SetTimeouts(long connectMs, long totalMs)
{
    if (connectMs > 0) m_connectMs = connectMs;
    if (totalMs > 0) m_totalMs = totalMs;
}

int CQNWinHTTP::PostMultipartDataToHTTP(std::string& reply, std::string_view url,
                                        const std::vector<std::string>& fieldNames,
                                        const std::vector<std::string>& fieldValues,
                                        std::string_view filePath)
{
    reply.clear();
    m_lastStatus = 0;
    m_lastError.clear();
    auto fail = [&](std::string why) {
        m_lastError = std::move(why);
        return 0;
    };

    if (url.empty()) return fail("no address");
    if (!IsHttpAddress(url)) return fail("not an http or https address");
    const std::string address(url);
    bool loopback = false;
    std::string refusal;
    if (PlainHttpRefused(address, loopback, refusal)) return fail(refusal);
    if (fieldNames.size() != fieldValues.size())
        return fail("field names and values differ in number");
    if (filePath.empty()) return fail("no file");
    const std::string file = qnwin::ResolvePath(filePath);
    struct stat st;
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(file.c_str(), R_OK) != 0)
        return fail("cannot read " + file);

    GlobalInit();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return fail("cannot start libcurl");
    CURL* h = curl.get();
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(h), &curl_mime_free);
    for (std::size_t i = 0; i < fieldNames.size(); ++i) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_name(part, fieldNames[i].c_str());
        curl_mime_data(part, fieldValues[i].data(), fieldValues[i].size());
    }
    curl_mimepart* filePart = curl_mime_addpart(mime.get());
    curl_mime_name(filePart, kFileFieldName);
    if (curl_mime_filedata(filePart, file.c_str()) != CURLE_OK) return fail("cannot read " + file);
    curl_mime_type(filePart, "application/octet-stream");

    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Expect:"), &curl_slist_free_all);

    Body body;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    // Plain http to this machine goes straight there, not through a proxy.
    if (loopback) curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, m_connectMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, m_totalMs);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_USERAGENT, "QnToolChest/1.0");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    m_lastStatus = status;
    if (body.tooLong) return fail("the reply is longer than 16 MiB");
    if (rc != CURLE_OK)
        return fail(errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc)));
    reply = std::move(body.text);
    if (status < 200 || status > 299) return fail("HTTP status " + std::to_string(status));
    return 1;
}
