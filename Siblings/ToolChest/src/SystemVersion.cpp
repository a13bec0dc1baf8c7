// QnMfc::Fun::GetWindowsSystemVersion: the operating system's name.
#include "ToolChest/QnMfcFun.h"

#include <sys/utsname.h>

#include <fstream>

#include "ClassLib/StrUtil.h"

namespace QnMfc {
namespace Fun {

namespace {

// PRETTY_NAME of an os-release file, unquoted; "" when absent.
std::string PrettyName(const char* file)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = qnstr::Trim(line.substr(12));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

}  // namespace

std::string GetWindowsSystemVersion()
{
    std::string kernel;
    struct utsname u;
    if (::uname(&u) == 0)
        kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
    else
        kernel = "Linux";

    std::string name = PrettyName("/etc/os-release");
    if (name.empty()) name = PrettyName("/usr/lib/os-release");
    if (name.empty()) return kernel;
    return name + " (" + kernel + ")";
}

}  // namespace Fun
}  // namespace QnMfc
