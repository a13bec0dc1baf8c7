// One row of a data set: a cell per field.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

class NDataModelDataSetBuffer;

// A cell: unset, an integer, a double, or text (bytes). A set keeps each cell
// in the kind of its field: integers in integer fields, doubles in double
// fields, text in text fields; unset anywhere.
using NDataValue = std::variant<std::monostate, int, double, std::string>;

// A row. The handle that NDataModelDataSet::GetRecordID gives is a pointer to
// the row's record; it stays valid while the row exists, whatever the sorting
// and inserting around it. A set refuses a handle that is not one of its rows.
//
// A record made by CloneRecord belongs to the caller until it is handed to
// NDataModelDataSetBuffer::AddBuff; the caller deletes one it does not hand on.
class NDataRecord {
public:
    explicit NDataRecord(std::size_t cellCount = 0);

    std::size_t GetCellCount() const { return m_cells.size(); }
    // The cell at `index`; an index out of range gives an unset cell.
    const NDataValue& GetCell(int index) const;
    // Writes a cell of a record that belongs to no set (a set's own records
    // are written through the set, which converts the value to the field's
    // kind). false for a record of a set or an index out of range.
    bool SetCell(int index, NDataValue value);

    // Whether the row is new since the set last accepted its changes
    // (NDataModelDataSet::AcceptChanges); CSQLDataSet::DoSqlUpdate stores the
    // new rows.
    bool IsNewRow() const { return m_new; }
    bool BelongsToSet() const { return m_owner != nullptr; }

private:
    friend class NDataModelDataSetBuffer;
    friend class NDataModelDataSet;

    std::vector<NDataValue> m_cells;
    bool m_new = false;
    const NDataModelDataSetBuffer* m_owner = nullptr;
};
