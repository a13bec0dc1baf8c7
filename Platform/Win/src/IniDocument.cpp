#include "Win/IniDocument.h"

#include "ClassLib/StrUtil.h"

namespace qnwin {

namespace {

constexpr std::size_t npos = std::string::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string Unquote(std::string_view v)
{
    v = TrimBlanks(v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

}  // namespace

IniDocument::Line IniDocument::Classify(std::string text)
{
    Line line;
    const std::string_view t = TrimBlanks(text);
    if (t.empty()) {
        line.kind = Kind::Blank;
    } else if (t.front() == ';') {
        line.kind = Kind::Comment;
    } else if (t.front() == '[' && t.rfind(']') != std::string_view::npos) {
        line.kind = Kind::Header;
        line.name = std::string(TrimBlanks(t.substr(1, t.rfind(']') - 1)));
    } else if (const std::size_t eq = text.find('='); eq != npos) {
        line.kind = Kind::Key;
        line.name = std::string(TrimBlanks(std::string_view(text).substr(0, eq)));
        line.valuePos = eq + 1;
    } else {
        line.kind = Kind::Other;
    }
    line.text = std::move(text);
    return line;
}

IniDocument IniDocument::FromBytes(std::string_view bytes)
{
    IniDocument doc = FromText(qnstr::DecodeText(bytes));
    doc.m_utf8Bom = qnstr::DetectBom(bytes) == qnstr::TextBom::Utf8;
    return doc;
}

IniDocument IniDocument::FromText(std::string_view text)
{
    IniDocument doc;
    if (text.empty())
        return doc;
    const std::size_t firstNl = text.find('\n');
    if (firstNl != npos)
        doc.m_eol = firstNl > 0 && text[firstNl - 1] == '\r' ? "\r\n" : "\n";
    doc.m_finalEol = text.back() == '\n';
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == npos ? text.size() : end + 1;
        if (end == npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        doc.m_lines.push_back(Classify(std::string(raw)));
        start = next;
    }
    return doc;
}

std::string IniDocument::ToBytes() const
{
    std::string out;
    if (m_utf8Bom)
        out = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].text;
        if (i + 1 < m_lines.size() || m_finalEol)
            out += m_eol;
    }
    return out;
}

std::size_t IniDocument::FindHeader(std::string_view section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Header && qnstr::EqualNoCase(m_lines[i].name, section))
            return i;
    }
    return npos;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Kind::Header)
        ++i;
    return i;
}

std::size_t IniDocument::FindKey(std::size_t header, std::string_view key) const
{
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Key && qnstr::EqualNoCase(m_lines[i].name, key))
            return i;
    }
    return npos;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const
{
    const std::size_t h = FindHeader(section);
    if (h == npos)
        return std::nullopt;
    const std::size_t k = FindKey(h, key);
    if (k == npos)
        return std::nullopt;
    return Unquote(std::string_view(m_lines[k].text).substr(m_lines[k].valuePos));
}

bool IniDocument::HasSection(std::string_view section) const { return FindHeader(section) != npos; }

std::vector<std::string> IniDocument::SectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : m_lines) {
        if (line.kind != Kind::Header)
            continue;
        bool seen = false;
        for (const std::string& n : names)
            seen = seen || qnstr::EqualNoCase(n, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    const std::size_t h = FindHeader(section);
    if (h == npos)
        return keys;
    const std::size_t end = SectionEnd(h);
    for (std::size_t i = h + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Key)
            keys.push_back(m_lines[i].name);
    }
    return keys;
}

std::vector<std::string> IniDocument::SectionLines(std::string_view section) const
{
    std::vector<std::string> lines;
    const std::size_t h = FindHeader(section);
    if (h == npos)
        return lines;
    const std::size_t end = SectionEnd(h);
    for (std::size_t i = h + 1; i < end; ++i) {
        const Line& l = m_lines[i];
        if (l.kind == Kind::Key)
            lines.push_back(l.name + "=" +
                            std::string(TrimBlanks(std::string_view(l.text).substr(l.valuePos))));
    }
    return lines;
}

bool IniDocument::IsValidSectionName(std::string_view section)
{
    return section.find_first_of("\r\n]") == std::string_view::npos;
}

bool IniDocument::IsValidKey(std::string_view key)
{
    const std::string_view t = TrimBlanks(key);
    return key.find_first_of("\r\n=") == std::string_view::npos &&
           !(t.starts_with('[') || t.starts_with(';'));
}

bool IniDocument::IsValidValue(std::string_view value)
{
    return value.find_first_of("\r\n") == std::string_view::npos;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    if (!IsValidSectionName(section) || !IsValidKey(key) || !IsValidValue(value))
        return false;
    const std::string keyName(TrimBlanks(key));
    const std::size_t h = FindHeader(section);
    if (h == npos) {
        // Spelt out: g++ 12 warns falsely (-Wrestrict) on the shorter form.
        std::string header(1, '[');
        header.append(section).append(1, ']');
        m_lines.push_back(Classify(std::move(header)));
        m_lines.push_back(Classify(keyName + "=" + std::string(value)));
        m_finalEol = true;
        return true;
    }
    const std::size_t k = FindKey(h, keyName);
    if (k != npos) {
        // Keep the key as spelt and the blanks after '='.
        Line& line = m_lines[k];
        std::size_t keep = line.valuePos;
        while (keep < line.text.size() && IsBlank(line.text[keep]))
            ++keep;
        line = Classify(line.text.substr(0, keep) + std::string(value));
        return true;
    }
    const std::size_t end = SectionEnd(h);
    std::size_t at = h + 1;
    for (std::size_t i = h + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Key)
            at = i + 1;
    }
    if (at == m_lines.size())
        m_finalEol = true;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Classify(keyName + "=" + std::string(value)));
    return true;
}

bool IniDocument::RemoveKey(std::string_view section, std::string_view key)
{
    const std::size_t h = FindHeader(section);
    if (h == npos)
        return false;
    const std::string_view name = TrimBlanks(key);
    bool removed = false;
    for (std::size_t i = SectionEnd(h); i-- > h + 1;) {
        if (m_lines[i].kind == Kind::Key && qnstr::EqualNoCase(m_lines[i].name, name)) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

bool IniDocument::RemoveSection(std::string_view section)
{
    bool removed = false;
    for (std::size_t h = FindHeader(section); h != npos; h = FindHeader(section)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(h),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(h)));
        removed = true;
    }
    return removed;
}

}  // namespace qnwin
