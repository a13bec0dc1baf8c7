/*
 * Holds the cells of one row, with bounds-checked access by index.
 */
#include "TableCache/NDataRecord.h"

NDataRecord::NDataRecord(std::size_t cellCount) : m_cells(cellCount) {}

const NDataValue& NDataRecord::GetCell(int index) const
{
    // Static, so the reference returned for a bad index stays valid after the call.
    static const NDataValue unset;
    if (index < 0 || static_cast<std::size_t>(index) >= m_cells.size())
        return unset;
    return m_cells[static_cast<std::size_t>(index)];
}

bool NDataRecord::SetCell(int index, NDataValue value)
{
    // Direct writes work only while no buffer owns the record.
    if (m_owner || index < 0 || static_cast<std::size_t>(index) >= m_cells.size())
        return false;
    m_cells[static_cast<std::size_t>(index)] = std::move(value);
    return true;
}
