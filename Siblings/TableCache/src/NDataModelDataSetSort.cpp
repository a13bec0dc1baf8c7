// Sort keys, the stable sort, the order check and the binary search of
// NDataModelDataSet.
#include "TableCache/NDataModelDataSet.h"

#include "CellValue.h"

#include <algorithm>

void NDataModelDataSet::ResetSortField()
{
    m_sortKeys.clear();
}

int NDataModelDataSet::AddSortField(const std::string& field, int order)
{
    return AddSortField(GetFieldIndex(field), order);
}

// Adds one more key behind those already there, so the order of calls sets their priority. Any
// nonzero order means ascending. An unknown field returns 0 and adds nothing, which lets Sort use
// the stored field without checking it again.
int NDataModelDataSet::AddSortField(int field, int order)
{
    if (!GetField(field))
        return 0;
    m_sortKeys.push_back({field, order != 0});
    return 1;
}

namespace {

// One sort key with its field's text kind already looked up, so that comparing two rows needs no
// field lookup.
struct KeyOrder {
    int field;
    bool ascending;
    bool text;
};

// Three-way order of two records by the keys, first key primary.
int CompareByKeys(const NDataRecord& a, const NDataRecord& b, const std::vector<KeyOrder>& keys)
{
    // The first key that differs decides. With keys (type ascending, id descending), rows (1,5)
    // and (1,9) tie on type, and the negated id result puts 9 first.
    for (const KeyOrder& k : keys) {
        const int c = qntc::CompareCells(a.GetCell(k.field), b.GetCell(k.field), k.text);
        if (c != 0)
            return k.ascending ? c : -c;
    }
    return 0;
}

}  // namespace

// Reorders the rows by the stored keys; without keys the rows stay as they are and the call still
// succeeds. Rows equal in every key keep their relative order. Only the owning pointers move, so
// record handles stay valid while row numbers change.
int NDataModelDataSet::Sort()
{
    if (m_sortKeys.empty())
        return 1;
    std::vector<KeyOrder> keys;
    for (const SortKey& k : m_sortKeys)
        keys.push_back({k.field, k.ascending, GetField(k.field)->IsTextField()});
    std::stable_sort(m_buffer.m_rows.begin(), m_buffer.m_rows.end(),
                     [&keys](const std::unique_ptr<NDataRecord>& a, const std::unique_ptr<NDataRecord>& b) {
                         return CompareByKeys(*a, *b, keys) < 0;
                     });
    return 1;
}

// Returns 1 if the rows are out of order for the given keys and 0 if they already follow them. The
// stored sort keys play no part. An unknown field name also returns 1, and an empty field list
// returns 0.
int NDataModelDataSet::CheckIsNeedSort(const std::vector<std::string>& fields, const std::vector<int>& orders,
                                       int /*checkRows*/) const
{
    std::vector<KeyOrder> keys;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const NDataField* f = GetField(fields[i]);
        if (!f)
            return 1;
        // Fields beyond the end of the orders list count as ascending.
        const bool ascending = i >= orders.size() || orders[i] != 0;
        keys.push_back({GetFieldIndex(fields[i]), ascending, f->IsTextField()});
    }
    // Comparing neighbours is enough for a sorted sequence. Equal neighbours pass, so 10, 20, 20
    // needs no sort, while 10, 30, 20 is caught at the last pair.
    for (int i = 1; i < m_buffer.GetCount(); ++i)
        if (CompareByKeys(*m_buffer.GetAt(i - 1), *m_buffer.GetAt(i), keys) > 0)
            return 1;
    return 0;
}

// Finds the first row whose cell equals the key and returns its zero-based index, or -1. The rows
// must already be ordered by this field, since the halving search relies on it. An unset key finds
// nothing.
int NDataModelDataSet::Search(const NDataValue& key, int field) const
{
    const NDataField* f = GetField(field);
    if (!f || std::holds_alternative<std::monostate>(key))
        return -1;
    const bool text = f->IsTextField();
    // The direction comes from the first sort key when that is the searched field; otherwise the
    // rows are taken as ascending in it.
    const bool ascending = m_sortKeys.empty() || m_sortKeys.front().field != field || m_sortKeys.front().ascending;
    // Cells in search order, as the rows were sorted.
    auto before = [&](const std::unique_ptr<NDataRecord>& row, const NDataValue& k) {
        const int c = qntc::CompareCells(row->GetCell(field), k, text);
        return ascending ? c < 0 : c > 0;
    };
    const auto& rows = m_buffer.m_rows;
    // Stops at the first row not before the key. In 10, 20, 20, 30 the key 20 gives index 1, and
    // the key 25 stops at 30, which the equality test below rejects.
    const auto it = std::lower_bound(rows.begin(), rows.end(), key, before);
    if (it == rows.end())
        return -1;
    const NDataValue& cell = (*it)->GetCell(field);
    // An unset numeric cell never equals a key.
    if (!text && std::holds_alternative<std::monostate>(cell))
        return -1;
    if (qntc::CompareCells(cell, key, text) != 0)
        return -1;
    return static_cast<int>(it - rows.begin());
}

int NDataModelDataSet::Bisearch(const void* key, const std::string& field, int buffer) const
{
    return Bisearch(key, GetFieldIndex(field), buffer);
}

// The field type decides how the untyped key is read: it must point to an int for an integer
// field, to a double for a double field, and to NUL-terminated text for the others. A null key or
// unknown field returns -1.
int NDataModelDataSet::Bisearch(const void* key, int field, int /*buffer*/) const
{
    const NDataField* f = GetField(field);
    if (!f || !key)
        return -1;
    switch (f->GetFieldType()) {
    case NFT_Integer:
        return Search(*static_cast<const int*>(key), field);
    case NFT_Double:
        return Search(*static_cast<const double*>(key), field);
    default:
        return Search(std::string(static_cast<const char*>(key)), field);
    }
}

int NDataModelDataSet::BisearchInt(int key, int field) const
{
    const NDataField* f = GetField(field);
    // The key is first converted to the field's kind, so an int can also search a text or double
    // field.
    return f ? Search(qntc::ToFieldKind(f->GetFieldType(), key), field) : -1;
}

int NDataModelDataSet::BisearchFloat(double key, int field) const
{
    const NDataField* f = GetField(field);
    return f ? Search(qntc::ToFieldKind(f->GetFieldType(), key), field) : -1;
}

int NDataModelDataSet::BisearchString(const std::string& key, int field) const
{
    const NDataField* f = GetField(field);
    return f ? Search(qntc::ToFieldKind(f->GetFieldType(), key), field) : -1;
}
