// An ini file as the Windows profile functions see it, kept line by line so
// that writing it back changes only what was changed.
//
// Lines are: section headers "[name]", key lines "key=value", comments
// (first non-blank character ';'), blank lines, and other lines (no '=' and
// no header), which are kept and otherwise ignored. Section names and keys
// compare ignoring ASCII case; the first section of a name and the first key
// of a name in it are the ones read and changed. Lines above the first header
// belong to no section.
//
// A value read is trimmed of spaces and tabs, and one pair of matching
// quotes around it (double or single) is removed, as Windows does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ClassLib/StrUtil.h"

namespace qnwin {

class IniDocument {
public:
    IniDocument() = default;

    // From the file's bytes: a byte-order mark (UTF-8, UTF-16 or UTF-32, LE
    // or BE) decides the encoding; without one each line is read "as ANSI"
    // on its own (UTF-8 when valid, else GBK), so one GBK line leaves the
    // others as they are. The line-ending style of the first line end is
    // the one of new lines ("\r\n" when there is none).
    static IniDocument FromBytes(std::string_view bytes);
    // From UTF-8 text.
    static IniDocument FromText(std::string_view text);

    // The bytes to write: every line that was not changed exactly as read
    // (its end too), changed and new lines in the file's encoding (UTF-8
    // without a byte-order mark; the marked encoding with one).
    std::string ToBytes() const;

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // In file order, each name once (as first spelt).
    std::vector<std::string> SectionNames() const;
    // The keys of a section in file order.
    std::vector<std::string> Keys(std::string_view section) const;
    // "key=value" for each key line of the section (key and value trimmed,
    // quotes kept).
    std::vector<std::string> SectionLines(std::string_view section) const;

    // Sets a value: an existing key line keeps everything up to its value; a
    // new key goes after the section's last key; a new section goes to the
    // end. False (and nothing changed) when a name or the value cannot be
    // written without changing the file's structure: a line break anywhere,
    // ']' in a section name, '=' in a key, a key starting with '[' or ';';
    // or cannot be encoded (text that is not valid UTF-8).
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of the key in the section; true when one was there.
    bool RemoveKey(std::string_view section, std::string_view key);
    // Removes every section of the name with all its lines; true when one was there.
    bool RemoveSection(std::string_view section);

    const std::string& LineEnding() const { return m_eol; }

    static bool IsValidSectionName(std::string_view section);
    static bool IsValidKey(std::string_view key);
    static bool IsValidValue(std::string_view value);

private:
    enum class Kind { Blank, Comment, Header, Key, Other };
    struct Line {
        std::string raw;           // the bytes read (without the line end)
        std::string eol;           // "\r\n", "\n"; for the last line also "\r" or ""
        bool changed = true;       // text differs from raw: written encoded
        std::string text;          // UTF-8
        Kind kind = Kind::Other;
        std::string name;          // section name (Header) or key (Key), trimmed
        std::size_t valuePos = 0;  // Key: where the value starts in text
    };

    static Line Classify(std::string text);
    // Index of the first header of the section, or npos.
    std::size_t FindHeader(std::string_view section) const;
    // One past the section's last line.
    std::size_t SectionEnd(std::size_t header) const;
    std::size_t FindKey(std::size_t header, std::string_view key) const;
    // Splits bytes (after the mark) into lines, each decoded by `decode`.
    template <class Decode>
    static IniDocument Parse(std::string_view bytes, std::size_t unit, bool bigEndian,
                             const Decode& decode);
    // Inserts a new line (ended in the file's style) before `at`.
    void InsertLine(std::size_t at, std::string text);
    void EraseLines(std::size_t first, std::size_t last);

    std::vector<Line> m_lines;
    std::string m_eol = "\r\n";
    qnstr::TextBom m_bom = qnstr::TextBom::None;
};

}  // namespace qnwin
