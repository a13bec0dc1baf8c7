#include "ToolChest/ModuleVersion.h"

#include "ClassLib/StrUtil.h"
#include "Win/AtomicFile.h"
#include "Win/Paths.h"

std::string CModuleVersion::VersionFilePath(std::string_view modulePath)
{
    return qnwin::ResolvePath(modulePath) + ".version";
}

int CModuleVersion::GetFileVersionInfoW(std::string_view modulePath)
{
    m_read = false;
    m_doc = qnwin::IniDocument();
    if (modulePath.empty()) return 0;
    const auto bytes = qnwin::ReadFileBytes(VersionFilePath(modulePath));
    if (!bytes) return 0;
    qnwin::IniDocument doc = qnwin::IniDocument::FromBytes(*bytes);
    if (!doc.Get(strSection, strFileVersion)) return 0;
    m_doc = std::move(doc);
    m_read = true;
    return 1;
}

int CModuleVersion::GetVersion(int& major, int& minor, int& build, int& revision) const
{
    int parts[4] = {0, 0, 0, 0};
    if (m_read) {
        std::string text = GetValue(strFileVersion);
        qnstr::Replace(text, ",", ".");
        const std::vector<std::string> fields = qnstr::Split(text, ".");
        for (std::size_t i = 0; i < fields.size() && i < 4; ++i) parts[i] = qnstr::Atoi(fields[i]);
    }
    major = parts[0];
    minor = parts[1];
    build = parts[2];
    revision = parts[3];
    return m_read ? 1 : 0;
}

std::string CModuleVersion::GetValue(std::string_view key) const
{
    if (!m_read) return {};
    return m_doc.Get(strSection, key).value_or(std::string());
}
