/*
 * Owns the records of a data set in row order and keeps a set of their addresses beside them. The
 * unique_ptr vector decides position and lifetime, while the address set answers membership
 * without touching the record, so a pointer to a deleted one can still be asked about. Insertions
 * and removals change both together. Indexes here are zero-based.
 */
#include "TableCache/NDataModelDataSetBuffer.h"

#include "TableCache/NDataModelDataSet.h"

#include <algorithm>

NDataRecord* NDataModelDataSetBuffer::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_rows[static_cast<std::size_t>(index)].get();
}

bool NDataModelDataSetBuffer::Contains(const NDataRecord* record) const
{
    return record && m_live.count(record) != 0;
}

int NDataModelDataSetBuffer::IndexOf(const NDataRecord* record) const
{
    if (!Contains(record))
        return -1;
    // The scan is linear, and the membership test above guarantees that it ends on a match.
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [record](const std::unique_ptr<NDataRecord>& r) { return r.get() == record; });
    return static_cast<int>(it - m_rows.begin());
}

int NDataModelDataSetBuffer::AddBuff(NDataRecord* record)
{
    // A refused record stays with the caller here; past this check the buffer owns it, and a wrong
    // cell count deletes it.
    if (!record || record->m_owner)
        return 0;
    std::unique_ptr<NDataRecord> owned(record);
    if (owned->m_cells.size() != static_cast<std::size_t>(m_owner.GetFieldCount()))
        return 0;
    m_owner.ConvertCells(*owned);
    owned->m_new = true;
    Insert(GetCount(), std::move(owned));
    // The new count is also the one-based number of the appended row, so 0 can mean refusal.
    return GetCount();
}

// The index must lie in 0..GetCount(), as it is not checked here.
NDataRecord* NDataModelDataSetBuffer::Insert(int index, std::unique_ptr<NDataRecord> record)
{
    NDataRecord* raw = record.get();
    raw->m_owner = this;
    m_live.insert(raw);
    m_rows.insert(m_rows.begin() + index, std::move(record));
    return raw;
}

bool NDataModelDataSetBuffer::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_live.erase(m_rows[static_cast<std::size_t>(index)].get());
    m_rows.erase(m_rows.begin() + index);
    return true;
}

// Compacts in one pass: marks {0,1,0,1,0} move rows 0, 2, 4 to 0, 1, 2 and return 2. Rows beyond
// the end of the marks are kept.
int NDataModelDataSetBuffer::RemoveMarked(const std::vector<bool>& marked)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (i < marked.size() && marked[i]) {
            // The address must leave the live set before reset() deletes the record and empties
            // the slot.
            m_live.erase(m_rows[i].get());
            m_rows[i].reset();
        } else {
            m_rows[kept++] = std::move(m_rows[i]);
        }
    }
    const int removed = static_cast<int>(m_rows.size() - kept);
    m_rows.resize(kept);
    return removed;
}

void NDataModelDataSetBuffer::Clear()
{
    m_live.clear();
    m_rows.clear();
}
