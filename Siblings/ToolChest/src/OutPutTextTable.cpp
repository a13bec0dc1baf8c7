#include "ToolChest/OutPutTextTable.h"

#include <algorithm>
#include <cstdio>

#include "Win/Paths.h"

namespace {

// Display columns of one code point: 2 for East Asian wide and full-width
// characters, 1 for the rest.
int CodePointWidth(char32_t c)
{
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                      (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
                      (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

// Display width of a UTF-8 text; a byte outside a valid sequence counts one.
std::size_t DisplayWidth(std::string_view s)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++width;
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            ++width;
            ++i;
            continue;
        }
        width += CodePointWidth(c);
        i += len;
    }
    return width;
}

std::string CleanCell(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return out;
}

void AppendPadded(std::string& out, const std::string& text, std::size_t width)
{
    out += text;
    const std::size_t w = DisplayWidth(text);
    if (w < width) out.append(width - w, ' ');
}

}  // namespace

bool COutPutTextTable::AddTextNode(std::string_view column)
{
    for (const Column& c : m_columns)
        if (c.name == column) return false;
    m_columns.push_back(Column{std::string(column), {}});
    return true;
}

void COutPutTextTable::AddNodeValue(std::string_view column, std::string_view value)
{
    for (Column& c : m_columns) {
        if (c.name == column) {
            c.cells.emplace_back(value);
            return;
        }
    }
    m_columns.push_back(Column{std::string(column), {std::string(value)}});
}

int COutPutTextTable::GetRowCount() const
{
    std::size_t rows = 0;
    for (const Column& c : m_columns) rows = std::max(rows, c.cells.size());
    return static_cast<int>(rows);
}

std::string COutPutTextTable::GetText() const
{
    if (m_columns.empty()) return {};
    const std::size_t rows = static_cast<std::size_t>(GetRowCount());
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> cells(m_columns.size());
    std::vector<std::size_t> widths;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        names.push_back(CleanCell(m_columns[c].name));
        std::size_t w = std::max<std::size_t>(1, DisplayWidth(names.back()));
        for (std::size_t r = 0; r < rows; ++r) {
            cells[c].push_back(r < m_columns[c].cells.size() ? CleanCell(m_columns[c].cells[r])
                                                             : std::string());
            w = std::max(w, DisplayWidth(cells[c].back()));
        }
        widths.push_back(w);
    }

    std::string out;
    auto line = [&](auto cellOf) {
        out += "|";
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            out += " ";
            AppendPadded(out, cellOf(c), widths[c]);
            out += " |";
        }
        out += "\r\n";
    };
    line([&](std::size_t c) { return names[c]; });
    out += "|";
    for (std::size_t c = 0; c < m_columns.size(); ++c) out += std::string(widths[c] + 2, '-') + "|";
    out += "\r\n";
    for (std::size_t r = 0; r < rows; ++r) line([&](std::size_t c) { return cells[c][r]; });
    return out;
}

int COutPutTextTable::Print2File(std::string_view path) const
{
    if (path.empty()) return 0;
    std::FILE* f = std::fopen(qnwin::ResolvePath(path).c_str(), "ab");
    if (!f) return 0;
    const std::string text = GetText();
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const bool closed = std::fclose(f) == 0;
    return written && closed ? 1 : 0;
}
