// qncommon: splitting, look-ups and whole-file texts.
#include "ToolChest/QnCommon.h"

#include "ClassLib/StrUtil.h"
#include "SplitText.h"
#include "ToolChest/QnMfcFun.h"
#include "Win/AtomicFile.h"
#include "Win/Paths.h"

namespace qncommon {

int Split(std::string_view text, std::string_view separator, std::vector<std::string>& parts)
{
    parts = toolchest::SplitFields(text, separator);
    return static_cast<int>(parts.size());
}

int SplitRegularFormat(std::string_view text, std::string_view separator,
                       std::vector<std::string>& parts)
{
    parts.clear();
    if (separator.empty() || qnstr::Trim(text).empty()) return 0;
    std::vector<std::string> fields = toolchest::SplitFields(text, separator);
    for (const std::string& field : fields)
        if (qnstr::Trim(field).empty()) return 0;
    parts = std::move(fields);
    return 1;
}

int LookUpStringArray(const std::vector<std::string>& array, std::string_view text)
{
    for (std::size_t i = 0; i < array.size(); ++i)
        if (array[i] == text) return static_cast<int>(i);
    return -1;
}

bool GetFileContent(std::string_view path, std::string& text)
{
    text.clear();
    if (path.empty()) return false;
    const auto bytes = qnwin::ReadFileBytes(qnwin::ResolvePath(path));
    if (!bytes) return false;
    text = qnstr::DecodeText(*bytes);
    return true;
}

bool SaveFileContent(std::string_view path, std::string_view text)
{
    return QnMfc::Fun::SaveFileContent(path, text) != 0;
}

}  // namespace qncommon
