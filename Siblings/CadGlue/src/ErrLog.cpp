// The suite's error log file.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "CadGlue/QnCls.h"

namespace QnCls {
namespace oth {

namespace {
std::mutex g_mutex;
std::string g_path;

// XDG_CONFIG_HOME comes first, then .config under HOME, then the temporary directory; a variable
// that is set but empty counts as unset.
std::string DefaultPath()
{
    std::filesystem::path dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        dir = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        dir = std::filesystem::path(home) / ".config";
    else
        dir = std::filesystem::temp_directory_path();
    return (dir / "QnErrLog.log").string();
}
}  // namespace

void CErrLog::SetLogPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_path = path;
}

std::string CErrLog::GetLogPath()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_path.empty() ? DefaultPath() : g_path;
}

// Appends one "code,text" line to the log and returns 1 once the stream has taken it.
int CErrLog::PrintErrorMsg(int code, const char* format, ...)
{
    if (!format) return 0;
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring the text uses up an argument list, so the first pass runs on a copy and the second
    // on the original.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        va_end(args);
        return 0;
    }
    std::vector<char> text(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);

    // The path is fetched before the lock is taken: GetLogPath locks the same mutex, which is not
    // recursive.
    const std::string path = GetLogPath();
    std::lock_guard<std::mutex> lock(g_mutex);
    std::error_code ec;
    // A failure here is not tested, since the open below then fails and returns 0.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return 0;
    out << code << ',' << text.data() << '\n';
    return out.good() ? 1 : 0;
}

}  // namespace oth
}  // namespace QnCls
