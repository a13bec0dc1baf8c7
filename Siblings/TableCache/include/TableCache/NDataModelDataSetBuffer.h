// The row store of a data set: its records in row order.
#pragma once

#include "TableCache/NDataRecord.h"

#include <memory>
#include <unordered_set>
#include <vector>

class NDataModelDataSet;

class NDataModelDataSetBuffer {
public:
    NDataModelDataSetBuffer(const NDataModelDataSetBuffer&) = delete;
    NDataModelDataSetBuffer& operator=(const NDataModelDataSetBuffer&) = delete;

    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // The record at a position counted from 0, or null.
    NDataRecord* GetAt(int index) const;
    bool Contains(const NDataRecord* record) const;
    // Position counted from 0, or -1 (a linear search).
    int IndexOf(const NDataRecord* record) const;

    // Appends a record as the set's last row and answers its row number
    // (from 1). The buffer takes the record in every case: a record with a
    // cell count other than the set's field count is deleted and 0 answered.
    // Cells are converted to the kinds of the set's fields. A record that
    // already belongs to a set is refused (0) and left to its set. The row
    // counts as new.
    int AddBuff(NDataRecord* record);

private:
    friend class NDataModelDataSet;

    explicit NDataModelDataSetBuffer(NDataModelDataSet& owner) : m_owner(owner) {}

    NDataRecord* Insert(int index, std::unique_ptr<NDataRecord> record);
    bool Remove(int index);
    // Removes the records at the positions marked true; answers how many.
    int RemoveMarked(const std::vector<bool>& marked);
    void Clear();

    NDataModelDataSet& m_owner;
    std::vector<std::unique_ptr<NDataRecord>> m_rows;
    std::unordered_set<const NDataRecord*> m_live;
};
