// COutPutTextTable: a table of texts written as aligned plain text.
//
// Columns are added by name; cells are added per column, and the k-th value
// given to a column lands in row k (so rows are filled by adding one value to
// each column in turn; a column given fewer values has empty cells below).
//
// Layout (lines end with "\r\n", text is UTF-8):
//
//   | 名称   | 版本    |
//   |--------|---------|
//   | a.so   | 1.0.0.1 |
//
// Columns are as wide as their widest cell in display columns (a Chinese
// character counts two). Line breaks and tabs inside a cell become spaces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class COutPutTextTable {
public:
    COutPutTextTable() = default;

    // Adds a column; false (nothing changed) when one of that name exists.
    bool AddTextNode(std::string_view column);
    // Adds a cell to the column's next row. A column not added yet is added.
    void AddNodeValue(std::string_view column, std::string_view value);

    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    int GetRowCount() const;

    // The table text; "" when there are no columns.
    std::string GetText() const;
    // Appends the table text to the end of the file (created when missing).
    // 1 on success, 0 when the file cannot be written.
    int Print2File(std::string_view path) const;

    void Clear() { m_columns.clear(); }

private:
    struct Column {
        std::string name;
        std::vector<std::string> cells;
    };
    std::vector<Column> m_columns;
};
