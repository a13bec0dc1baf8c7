// CQNWinHTTP: posts a multipart form with one file over HTTP(S) (libcurl).
//
// The request: POST to the address with a multipart/form-data body holding
// the fields in list order (name and value as given, UTF-8) followed by the
// file as the part named "file" (its base name as the file name, content
// type application/octet-stream). Only https:// addresses are used, and
// http:// ones to this machine alone (localhost, 127.0.0.0/8, [::1]), never
// through a proxy: what is posted (a crash report with a memory dump and a
// picture of the screen) does not cross a network unencrypted. TLS peers and
// host names are verified; redirects are not followed
// (a 3xx reply is a failure); no "Expect: 100-continue" is sent. A connect
// timeout and a total timeout apply (15 s and 300 s unless set).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CQNWinHTTP {
public:
    static constexpr const char* kFileFieldName = "file";

    CQNWinHTTP() = default;

    // Timeouts in milliseconds; values below 1 keep the current ones.
    void SetTimeouts(long connectMs, long totalMs);

    // Non-zero only when the server answered with a 2xx status. `reply`
    // receives the reply body whenever a reply arrived (up to 16 MiB; a
    // longer one is a failure), and is emptied otherwise. Fails without
    // sending when the address is empty, not https or plain http to another
    // machine (GetLastError says so), when the name and
    // value lists differ in length, or when the file cannot be read.
    int PostMultipartDataToHTTP(std::string& reply, std::string_view url,
                                const std::vector<std::string>& fieldNames,
                                const std::vector<std::string>& fieldValues,
                                std::string_view filePath);

    // The HTTP status of the last reply (0 when none arrived) and a text
    // saying why the last post failed ("" after a success).
    long GetLastStatus() const { return m_lastStatus; }
    const std::string& GetLastError() const { return m_lastError; }

private:
    long m_connectMs = 15000;
    long m_totalMs = 300000;
    long m_lastStatus = 0;
    std::string m_lastError;
};
