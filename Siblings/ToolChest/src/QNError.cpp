#include "ToolChest/QNError.h"

#include <cstdio>
#include <mutex>

#include "ClassLib/StrUtil.h"
#include "Win/Paths.h"
#include "Win/System.h"

namespace QNERROR {

namespace {

std::mutex g_mutex;
LogSink g_sink;
bool g_stderr = true;

void WriteDefaultLog(const std::string& text, int code)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    const std::string line =
        qnstr::Format("%04d-%02d-%02d %02d:%02d:%02d [%d] %s\n", t.wYear, t.wMonth, t.wDay,
                      t.wHour, t.wMinute, t.wSecond, code, text);
    if (std::FILE* f = std::fopen(DefaultLogPath().c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

std::string StripOuterBreaks(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == '\n' || text[b] == '\r')) ++b;
    while (e > b && (text[e - 1] == '\n' || text[e - 1] == '\r')) --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace

std::string DefaultLogPath()
{
    return qnwin::JoinPath(qnwin::DataFolder(), "temp", "QnError.log");
}

void PrintInfo(std::string_view text, int code)
{
    const std::string clean = StripOuterBreaks(text);
    LogSink sink;
    bool toStderr;
    {
        std::lock_guard lock(g_mutex);
        sink = g_sink;
        toStderr = g_stderr;
    }
    // Outside the lock, so that a sink may report in turn.
    if (toStderr) std::fprintf(stderr, "QNERROR(%d): %s\n", code, clean.c_str());
    if (sink)
        sink(clean, code);
    else
        WriteDefaultLog(clean, code);
}

LogSink SetLogSink(LogSink sink)
{
    std::lock_guard lock(g_mutex);
    std::swap(g_sink, sink);
    return sink;
}

void SetPrintToStderr(bool on)
{
    std::lock_guard lock(g_mutex);
    g_stderr = on;
}

}  // namespace QNERROR
