// CStringCompositor: natural order of a list of texts. Numbers inside the
// texts compare by value (2 before 10) and ASCII letter case is ignored; the
// order is handed back as the list of input positions.
//
// The sort key pads every run of ASCII digits shorter than 5 with leading
// "0" to 5 digits ("A1" -> "A00001"); longer runs stay as they are, so
// numbers of 6 digits or more compare digit by digit. Keys are compared
// without regard to case, in UTF-16 code-unit order. The sort is the suite's
// exchange sort: ascending by key, but texts whose keys compare equal do not
// always keep their input order ("b", "B", "a" gives 2, 1, 0).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CStringCompositor {
public:
    explicit CStringCompositor(const std::vector<std::string>& texts);
    CStringCompositor(const CStringCompositor&) = delete;
    CStringCompositor& operator=(const CStringCompositor&) = delete;
    virtual ~CStringCompositor();

    // Sorts the positions by key. Sorting again changes nothing.
    void CompositorString();
    // Sorts, then replaces `result` with the input index at each position.
    void GetResult(std::vector<std::uint32_t>& result);

private:
    struct CItem {
        int index;                   // position in the input list
        std::string text;
        std::string key;             // StringReduce of the text
        std::u16string foldedKey;    // the key in UTF-16, ASCII letters lower-cased
    };

    void StringReduce(std::string text, std::string& key);

    // Position in the current order -> item.
    std::vector<std::unique_ptr<CItem>> m_items;
};
