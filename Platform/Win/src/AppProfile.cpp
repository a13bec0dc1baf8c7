#include "Win/AppProfile.h"

#include "Win/Paths.h"
#include "Win/Profile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace qnwin {

namespace {

std::mutex g_mutex;
std::string g_appName;  // empty until set

bool IsUsableName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

std::string ConfigHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config";
}

// The folder exists before a write; the ini file itself is made by the write.
bool PrepareFolder()
{
    std::error_code ec;
    const std::filesystem::path file(ProfileFilePath());
    std::filesystem::create_directories(file.parent_path(), ec);
    return std::filesystem::is_directory(file.parent_path(), ec);
}

}  // namespace

bool SetProfileAppName(std::string_view name)
{
    if (!IsUsableName(name))
        return false;
    std::lock_guard lock(g_mutex);
    if (g_appName.empty()) {
        g_appName = name;
        return true;
    }
    return g_appName == name;
}

std::string ProfileAppName()
{
    {
        std::lock_guard lock(g_mutex);
        if (!g_appName.empty())
            return g_appName;
    }
    const std::string program = program_invocation_short_name;
    return IsUsableName(program) ? program : std::string("qn");
}

std::string ProfileFilePath()
{
    const std::string app = ProfileAppName();
    return NormalizeSeparators(ConfigHome() + "/" + app + "/" + app + ".ini");
}

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue)
{
    return ::GetPrivateProfileString(section, key, defaultValue, ProfileFilePath());
}

int GetProfileInt(std::string_view section, std::string_view key, int defaultValue)
{
    return ::GetPrivateProfileInt(section, key, defaultValue, ProfileFilePath());
}

bool WriteProfileString(std::string_view section, const char* key, const char* value)
{
    return PrepareFolder() && ::WritePrivateProfileString(section, key, value, ProfileFilePath());
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value)
{
    return PrepareFolder() && ::WritePrivateProfileString(section, key, value, ProfileFilePath());
}

bool WriteProfileInt(std::string_view section, std::string_view key, int value)
{
    return WriteProfileString(section, key, std::to_string(value));
}

}  // namespace qnwin
