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

namespace {

// Whether the code unit at bytes[pos] is the ASCII character c.
bool UnitIs(std::string_view bytes, std::size_t pos, std::size_t unit, bool bigEndian, char c)
{
    for (std::size_t k = 0; k < unit; ++k) {
        const bool low = bigEndian ? k + 1 == unit : k == 0;
        if (bytes[pos + k] != (low ? c : '\0'))
            return false;
    }
    return true;
}

}  // namespace

template <class Decode>
IniDocument IniDocument::Parse(std::string_view bytes, std::size_t unit, bool bigEndian,
                               const Decode& decode)
{
    IniDocument doc;
    bool eolSeen = false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end + unit <= bytes.size() && !UnitIs(bytes, end, unit, bigEndian, '\n'))
            end += unit;
        std::string eol;
        std::size_t next = bytes.size();
        if (end + unit <= bytes.size()) {
            next = end + unit;
            eol = "\n";
            if (end >= start + unit && UnitIs(bytes, end - unit, unit, bigEndian, '\r')) {
                end -= unit;
                eol = "\r\n";
            }
            if (!eolSeen)
                doc.m_eol = eol;
            eolSeen = true;
        } else {
            // A last line without "\n" (and any odd bytes); a "\r" closing
            // the file is its end.
            end = bytes.size();
            if (end >= start + unit && (end - start) % unit == 0 && UnitIs(bytes, end - unit, unit, bigEndian, '\r')) {
                end -= unit;
                eol = "\r";
            }
        }
        const std::string_view raw = bytes.substr(start, end - start);
        Line line = Classify(decode(raw));
        line.raw = std::string(raw);
        line.eol = std::move(eol);
        line.changed = false;
        doc.m_lines.push_back(std::move(line));
        start = next;
    }
    return doc;
}

IniDocument IniDocument::FromBytes(std::string_view bytes)
{
    const qnstr::TextBom bom = qnstr::DetectBom(bytes);
    const bool bigEndian = bom == qnstr::TextBom::Utf16Be || bom == qnstr::TextBom::Utf32Be;
    IniDocument doc = Parse(bytes.substr(qnstr::BomBytes(bom).size()), qnstr::CodeUnitSize(bom),
                            bigEndian, [bom](std::string_view raw) { return qnstr::DecodeTextAs(raw, bom); });
    doc.m_bom = bom;
    return doc;
}

IniDocument IniDocument::FromText(std::string_view text)
{
    return Parse(text, 1, false, [](std::string_view raw) { return std::string(raw); });
}

std::string IniDocument::ToBytes() const
{
    auto encode = [this](const std::string& text) {
        return qnstr::EncodeTextAs(text, m_bom).value_or(text);
    };
    std::string out(qnstr::BomBytes(m_bom));
    for (const Line& line : m_lines) {
        out += line.changed ? encode(line.text) : line.raw;
        out += encode(line.eol);
    }
    return out;
}

void IniDocument::InsertLine(std::size_t at, std::string text)
{
    if (at == m_lines.size() && !m_lines.empty() && (m_lines.back().eol.empty() || m_lines.back().eol == "\r")) {
        Line& last = m_lines.back();
        last.eol = last.eol.empty() ? m_eol : "\r\n";
        // Stray bytes of a cut-off code unit would shift every unit after
        // them: the line is written encoded (they become U+FFFD).
        if (last.raw.size() % qnstr::CodeUnitSize(m_bom) != 0)
            last.changed = true;
    }
    Line line = Classify(std::move(text));
    line.eol = m_eol;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniDocument::EraseLines(std::size_t first, std::size_t last)
{
    // A file that did not end in a line end keeps not ending in one.
    const bool openEnd = last == m_lines.size() && last > first && m_lines[last - 1].eol.empty();
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(first),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(last));
    // A last line whose text ends in a CR keeps its line end: without it the
    // CR would be read as the file's end and drop out of the value.
    if (openEnd && !m_lines.empty() && !m_lines.back().text.ends_with('\r'))
        m_lines.back().eol.clear();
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
    return section.find_first_of("\r\n]") == std::string_view::npos && qnstr::IsValidUtf8(section);
}

bool IniDocument::IsValidKey(std::string_view key)
{
    const std::string_view t = TrimBlanks(key);
    return key.find_first_of("\r\n=") == std::string_view::npos &&
           !(t.starts_with('[') || t.starts_with(';')) && qnstr::IsValidUtf8(key);
}

bool IniDocument::IsValidValue(std::string_view value)
{
    return value.find_first_of("\r\n") == std::string_view::npos && qnstr::IsValidUtf8(value);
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
        InsertLine(m_lines.size(), std::move(header));
        InsertLine(m_lines.size(), keyName + "=" + std::string(value));
        return true;
    }
    const std::size_t k = FindKey(h, keyName);
    if (k != npos) {
        // Keep the key as spelt, the blanks after '=' and the line's end.
        Line& line = m_lines[k];
        std::size_t keep = line.valuePos;
        while (keep < line.text.size() && IsBlank(line.text[keep]))
            ++keep;
        std::string eol = std::move(line.eol);
        line = Classify(line.text.substr(0, keep) + std::string(value));
        line.eol = std::move(eol);
        return true;
    }
    const std::size_t end = SectionEnd(h);
    std::size_t at = h + 1;
    for (std::size_t i = h + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Key)
            at = i + 1;
    }
    InsertLine(at, keyName + "=" + std::string(value));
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
            EraseLines(i, i + 1);
            removed = true;
        }
    }
    return removed;
}

bool IniDocument::RemoveSection(std::string_view section)
{
    bool removed = false;
    for (std::size_t h = FindHeader(section); h != npos; h = FindHeader(section)) {
        EraseLines(h, SectionEnd(h));
        removed = true;
    }
    return removed;
}

}  // namespace qnwin
