#include "ToolChest/IniFile.h"

#include <charconv>
#include <cmath>

#include "ClassLib/StrUtil.h"
#include "Win/AtomicFile.h"
#include "Win/Profile.h"

namespace QnFile {

namespace {

// True when the text starts (after blanks) with a sign and a digit or point
// followed by a digit: what _wtof/_wtoi read as a number.
bool StartsWithNumber(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i < s.size() && s[i] >= '0' && s[i] <= '9') return true;
    return i + 1 < s.size() && s[i] == '.' && s[i + 1] >= '0' && s[i + 1] <= '9';
}

}  // namespace

CIniFile::CIniFile(std::string path) : m_path(std::move(path)) {}

std::string CIniFile::ResolvedPath() const
{
    return qnwin::ProfilePath(m_path);
}

void CIniFile::Reset()
{
    m_doc = qnwin::IniDocument();
    m_changes.clear();
}

bool CIniFile::ReadFile()
{
    Reset();
    if (m_path.empty()) return false;
    const auto bytes = qnwin::ReadFileBytes(ResolvedPath());
    if (!bytes) return false;
    m_doc = qnwin::IniDocument::FromBytes(*bytes);
    return true;
}

bool CIniFile::WriteFile()
{
    if (m_path.empty()) return false;
    qnwin::IniDocument written;
    const bool ok = qnwin::UpdateFileLocked(ResolvedPath(), [&](std::string& bytes, bool existed) {
        if (!existed) {
            written = m_doc;
        } else {
            written = qnwin::IniDocument::FromBytes(bytes);
            for (const auto& [name, change] : m_changes) {
                if (change.removed) {
                    written.RemoveKey(change.section, change.key);
                } else {
                    written.Set(change.section, change.key, change.value);
                }
            }
        }
        bytes = written.ToBytes();
        return true;
    });
    if (!ok) return false;
    m_doc = std::move(written);
    m_changes.clear();
    return true;
}

void CIniFile::MarkChanged(std::string_view section, std::string_view key, std::string_view value,
                           bool removed)
{
    KeyName name{qnstr::ToLower(section), qnstr::ToLower(key)};
    m_changes[name] = Change{std::string(section), std::string(key), std::string(value), removed};
}

bool CIniFile::HasSection(std::string_view section) const
{
    return m_doc.HasSection(section);
}

bool CIniFile::HasKey(std::string_view section, std::string_view key) const
{
    return m_doc.Get(section, key).has_value();
}

std::string CIniFile::GetValue(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const
{
    auto value = m_doc.Get(section, key);
    return value ? *value : std::string(defaultValue);
}

bool CIniFile::GetValueB(std::string_view section, std::string_view key, bool defaultValue) const
{
    auto value = m_doc.Get(section, key);
    if (!value) return defaultValue;
    const std::string v = qnstr::ToLower(qnstr::Trim(*value));
    if (v == "true" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "no" || v == "off") return false;
    if (!StartsWithNumber(v)) return defaultValue;
    return qnstr::Atof(v) != 0.0;
}

double CIniFile::GetValueF(std::string_view section, std::string_view key,
                           double defaultValue) const
{
    auto value = m_doc.Get(section, key);
    if (!value || !StartsWithNumber(*value)) return defaultValue;
    return qnstr::Atof(*value);
}

int CIniFile::GetValueI(std::string_view section, std::string_view key, int defaultValue) const
{
    auto value = m_doc.Get(section, key);
    if (!value || !StartsWithNumber(*value)) return defaultValue;
    return qnstr::Atoi(*value);
}

bool CIniFile::SetValue(std::string_view section, std::string_view key, std::string_view value,
                        bool create)
{
    if (!create && !m_doc.Get(section, key)) return false;
    if (!m_doc.Set(section, key, value)) return false;
    MarkChanged(section, key, value, false);
    return true;
}

bool CIniFile::SetValueB(std::string_view section, std::string_view key, bool value, bool create)
{
    return SetValue(section, key, value ? "1" : "0", create);
}

bool CIniFile::SetValueF(std::string_view section, std::string_view key, double value,
                         bool create)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return SetValue(section, key, std::string_view(buf, res.ptr - buf), create);
}

bool CIniFile::SetValueI(std::string_view section, std::string_view key, int value, bool create)
{
    return SetValue(section, key, std::to_string(value), create);
}

bool CIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    if (!m_doc.RemoveKey(section, key)) return false;
    MarkChanged(section, key, {}, true);
    return true;
}

}  // namespace QnFile
