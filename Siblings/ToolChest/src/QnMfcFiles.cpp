// QnMfc::Fun: the data folder, file checks, whole-file writes and ini values.
#include "ToolChest/QnMfcFun.h"

#include <sys/stat.h>

#include "Win/AtomicFile.h"
#include "Win/IniDocument.h"
#include "Win/Paths.h"
#include "Win/Profile.h"

namespace QnMfc {
namespace Fun {

std::string GetSysDataPath(const void* /*module*/)
{
    return qnwin::DataFolder();
}

int CheckFile(std::string_view path)
{
    if (path.empty()) return 0;
    struct stat st;
    if (::stat(qnwin::ResolvePath(path).c_str(), &st) != 0) return 0;
    return S_ISDIR(st.st_mode) ? 0 : 1;
}

int ReadIniFileInfo(std::string_view section, std::string_view key, std::string& value,
                    std::string_view file)
{
    if (file.empty()) return 0;
    const auto bytes = qnwin::ReadFileBytes(qnwin::ProfilePath(file));
    if (!bytes) return 0;
    const auto found = qnwin::IniDocument::FromBytes(*bytes).Get(section, key);
    if (!found) return 0;
    value = *found;
    return 1;
}

int WriteIniFileInfo(std::string_view section, std::string_view key, std::string_view value,
                     std::string_view file)
{
    if (file.empty()) return 0;
    return WritePrivateProfileString(section, key, value, file) ? 1 : 0;
}

int SaveFileContent(std::string_view path, std::string_view text)
{
    if (path.empty()) return 0;
    return qnwin::WriteFileAtomically(qnwin::ResolvePath(path), text) ? 1 : 0;
}

}  // namespace Fun
}  // namespace QnMfc
