// Rows, typed access, blobs, copies and row states of NDataModelDataSet.
#include "TableCache/NDataModelDataSet.h"

#include "CellValue.h"
#include "TableCache/NDbDataSet.h"

NDataModelDataSet::NDataModelDataSet() : m_buffer(*this) {}

NDataModelDataSet::~NDataModelDataSet() = default;

void NDataModelDataSet::OnFieldAdded(int /*index*/)
{
    // CellAt checks an index against the field count, not the row's cell count, so each existing
    // row must grow along with the fields.
    for (int i = 0; i < m_buffer.GetCount(); ++i)
        m_buffer.GetAt(i)->m_cells.emplace_back();
}

// --- rows --------------------------------------------------------------------

int NDataModelDataSet::InsertRow(int row)
{
    const int count = GetRowCount();
    // Rows count from 1 and buffer positions from 0. With 5 rows, row 2 means position 1, while 0,
    // a negative number or 6 means position 5, the end.
    const int index = (row >= 1 && row <= count) ? row - 1 : count;
    auto record = std::make_unique<NDataRecord>(static_cast<std::size_t>(GetFieldCount()));
    // The flag makes GetNewRecords list the row until AcceptChanges or SetRowNewInternal clears
    // it.
    record->m_new = true;
    m_buffer.Insert(index, std::move(record));
    return index + 1;
}

int NDataModelDataSet::DeleteRow(int row)
{
    return m_buffer.Remove(row - 1) ? 1 : 0;
}

int NDataModelDataSet::DeleteRowsIf(const std::function<bool(int row)>& drop)
{
    // All rows are judged before the first one goes, so the callback sees unshifted row numbers.
    // It must not add or delete rows itself, because the count is fixed here.
    const int count = GetRowCount();
    std::vector<bool> marked(static_cast<std::size_t>(count), false);
    for (int r = 1; r <= count; ++r)
        marked[static_cast<std::size_t>(r - 1)] = drop(r);
    return m_buffer.RemoveMarked(marked);
}

void NDataModelDataSet::Reset()
{
    // Only rows go; the fields, and so the layout for later rows, stay.
    m_buffer.Clear();
}

NDataRecord* NDataModelDataSet::RowRecord(int row) const
{
    return m_buffer.GetAt(row - 1);
}

NDataRecord* NDataModelDataSet::OwnRecord(const NDataRecord* record) const
{
    // Record pointers from callers pass through here before use. One this set does not hold turns
    // into nullptr, which makes the readers return their defaults and the writers return 0.
    return m_buffer.Contains(record) ? const_cast<NDataRecord*>(record) : nullptr;
}

NDataRecord* NDataModelDataSet::GetRecordID(int row, int /*buffer*/) const
{
    return RowRecord(row);
}

int NDataModelDataSet::GetRowOfRecord(const NDataRecord* record) const
{
    const int index = m_buffer.IndexOf(record);
    // Keeps -1 for a record not found instead of letting it become row 0.
    return index < 0 ? -1 : index + 1;
}

// --- cells -------------------------------------------------------------------

const NDataValue* NDataModelDataSet::CellAt(int field, const NDataRecord* record) const
{
    // This check serves all the readers: an unknown name arrives as field -1 and a missing row as
    // a null record, and both end as an empty string, 0 or 0.0.
    if (!record || field < 0 || field >= GetFieldCount())
        return nullptr;
    return &record->m_cells[static_cast<std::size_t>(field)];
}

const NDataValue* NDataModelDataSet::CellAt(int field, int row) const
{
    return CellAt(field, RowRecord(row));
}

// Common end of SetNull and the SetAs functions. The value takes the field's kind on the way in,
// so "12" set on an integer field is stored as 12 and 5 set on a text field as "5". The row's new
// flag is not touched, so editing an accepted row does not bring it back into GetNewRecords.
int NDataModelDataSet::Store(int field, NDataRecord* record, NDataValue value)
{
    const NDataField* f = GetField(field);
    if (!f || !record)
        return 0;
    record->m_cells[static_cast<std::size_t>(field)] = qntc::ToFieldKind(f->GetFieldType(), value);
    return 1;
}

// The record must already have a cell for each field, as the loop indexes without a check.
void NDataModelDataSet::ConvertCells(NDataRecord& record) const
{
    for (int i = 0; i < GetFieldCount(); ++i) {
        NDataValue& cell = record.m_cells[static_cast<std::size_t>(i)];
        const int type = GetFieldDataType(i);
        if (!qntc::HasFieldKind(type, cell))
            cell = qntc::ToFieldKind(type, cell);
    }
}

bool NDataModelDataSet::IsNull(int field, int row) const
{
    const NDataValue* cell = CellAt(field, row);
    // A missing row or field also reports null, so the result alone does not show that the cell
    // exists.
    return !cell || std::holds_alternative<std::monostate>(*cell);
}

int NDataModelDataSet::SetNull(int field, int row)
{
    // ToFieldKind passes null through for all field types, so numeric and text cells can both be
    // cleared.
    return Store(field, RowRecord(row), std::monostate{});
}

// Reading: every overload ends in the one by field index and record.

std::string NDataModelDataSet::GetAsString(int field, const NDataRecord* record, int, int) const
{
    const NDataValue* cell = CellAt(field, OwnRecord(record));
    return cell ? qntc::ValueText(*cell) : std::string();
}
std::string NDataModelDataSet::GetAsString(const std::string& field, int row, int, int) const
{
    const NDataValue* cell = CellAt(GetFieldIndex(field), row);
    return cell ? qntc::ValueText(*cell) : std::string();
}
std::string NDataModelDataSet::GetAsString(int field, int row, int, int) const
{
    // A row number is resolved through the set's own buffer, so the OwnRecord check of the record
    // overloads is not needed.
    const NDataValue* cell = CellAt(field, row);
    return cell ? qntc::ValueText(*cell) : std::string();
}
std::string NDataModelDataSet::GetAsString(const std::string& field, const NDataRecord* record, int, int) const
{
    return GetAsString(GetFieldIndex(field), record);
}

int NDataModelDataSet::GetAsInteger(int field, const NDataRecord* record, int, int) const
{
    const NDataValue* cell = CellAt(field, OwnRecord(record));
    // Text cells are parsed and doubles cut toward zero, so 3.9 reads as 3; null, a bad field and
    // a foreign record all read as 0.
    return cell ? qntc::ValueInt(*cell) : 0;
}
int NDataModelDataSet::GetAsInteger(const std::string& field, int row, int, int) const
{
    return GetAsInteger(GetFieldIndex(field), row);
}
int NDataModelDataSet::GetAsInteger(int field, int row, int, int) const
{
    const NDataValue* cell = CellAt(field, row);
    return cell ? qntc::ValueInt(*cell) : 0;
}
int NDataModelDataSet::GetAsInteger(const std::string& field, const NDataRecord* record, int, int) const
{
    return GetAsInteger(GetFieldIndex(field), record);
}

double NDataModelDataSet::GetAsFloat(int field, const NDataRecord* record, int, int) const
{
    const NDataValue* cell = CellAt(field, OwnRecord(record));
    // An int cell widens and a text cell is parsed; 0.0 may therefore mean a null or missing cell
    // as well as a stored zero.
    return cell ? qntc::ValueDouble(*cell) : 0.0;
}
double NDataModelDataSet::GetAsFloat(const std::string& field, int row, int, int) const
{
    return GetAsFloat(GetFieldIndex(field), row);
}
double NDataModelDataSet::GetAsFloat(int field, int row, int, int) const
{
    const NDataValue* cell = CellAt(field, row);
    return cell ? qntc::ValueDouble(*cell) : 0.0;
}
double NDataModelDataSet::GetAsFloat(const std::string& field, const NDataRecord* record, int, int) const
{
    return GetAsFloat(GetFieldIndex(field), record);
}

// Writing.

int NDataModelDataSet::SetAsString(const std::string& field, int row, const std::string& value)
{
    return Store(GetFieldIndex(field), RowRecord(row), value);
}
int NDataModelDataSet::SetAsString(int field, int row, const std::string& value)
{
    return Store(field, RowRecord(row), value);
}
int NDataModelDataSet::SetAsString(const std::string& field, NDataRecord* record, const std::string& value)
{
    // A record of another set, or a detached one from CloneRecord, is refused with 0 and left
    // unchanged.
    return Store(GetFieldIndex(field), OwnRecord(record), value);
}
int NDataModelDataSet::SetAsString(int field, NDataRecord* record, const std::string& value)
{
    return Store(field, OwnRecord(record), value);
}

int NDataModelDataSet::SetAsInteger(const std::string& field, int row, int value)
{
    return Store(GetFieldIndex(field), RowRecord(row), value);
}
int NDataModelDataSet::SetAsInteger(int field, int row, int value)
{
    return Store(field, RowRecord(row), value);
}
int NDataModelDataSet::SetAsInteger(const std::string& field, NDataRecord* record, int value)
{
    return Store(GetFieldIndex(field), OwnRecord(record), value);
}
int NDataModelDataSet::SetAsInteger(int field, NDataRecord* record, int value)
{
    return Store(field, OwnRecord(record), value);
}

int NDataModelDataSet::SetAsFloat(const std::string& field, int row, double value)
{
    return Store(GetFieldIndex(field), RowRecord(row), value);
}
int NDataModelDataSet::SetAsFloat(int field, int row, double value)
{
    // On an integer field the value is cut toward zero and clamped, so -2.9 is stored as -2 and
    // NaN as 0; a text field gets its shortest decimal text.
    return Store(field, RowRecord(row), value);
}
int NDataModelDataSet::SetAsFloat(const std::string& field, NDataRecord* record, double value)
{
    return Store(GetFieldIndex(field), OwnRecord(record), value);
}
int NDataModelDataSet::SetAsFloat(int field, NDataRecord* record, double value)
{
    return Store(field, OwnRecord(record), value);
}

// --- blobs -------------------------------------------------------------------

int NDataModelDataSet::GetBlob(int field, const NDataRecord* record, const unsigned char*& data, int, int) const
{
    // Cleared first, so that every early return leaves the caller with a null pointer rather than
    // an old one.
    data = nullptr;
    const NDataValue* cell = CellAt(field, OwnRecord(record));
    const std::string* bytes = cell ? std::get_if<std::string>(cell) : nullptr;
    // Null cells, numeric cells and empty blobs all give length 0 and no data.
    if (!bytes || bytes->empty())
        return 0;
    // Points into the cell's own string without copying, so the pointer must not be used once the
    // cell is written or its row is deleted.
    data = reinterpret_cast<const unsigned char*>(bytes->data());
    return static_cast<int>(bytes->size());
}
int NDataModelDataSet::GetBlob(const std::string& field, int row, const unsigned char*& data, int, int) const
{
    return GetBlob(GetFieldIndex(field), RowRecord(row), data);
}
int NDataModelDataSet::GetBlob(int field, int row, const unsigned char*& data, int, int) const
{
    return GetBlob(field, RowRecord(row), data);
}
int NDataModelDataSet::GetBlob(const std::string& field, const NDataRecord* record, const unsigned char*& data, int,
                               int) const
{
    return GetBlob(GetFieldIndex(field), record, data);
}

int NDataModelDataSet::SetBlob(int field, NDataRecord* record, const void* data, int length)
{
    const NDataField* f = GetField(field);
    record = OwnRecord(record);
    // A null pointer is accepted only with length 0, which stores an empty string, not a null
    // cell. Numeric fields are refused because their cells may not hold bytes.
    if (!f || !f->IsTextField() || !record || length < 0 || (length > 0 && !data))
        return 0;
    // Built from pointer and length, so zero bytes inside the data are kept. Writing past Store is
    // fine here, as a string is already the kind of a text field.
    record->m_cells[static_cast<std::size_t>(field)] =
        std::string(static_cast<const char*>(data), static_cast<std::size_t>(length));
    return 1;
}
int NDataModelDataSet::SetBlob(const std::string& field, int row, const void* data, int length)
{
    return SetBlob(GetFieldIndex(field), RowRecord(row), data, length);
}
int NDataModelDataSet::SetBlob(int field, int row, const void* data, int length)
{
    return SetBlob(field, RowRecord(row), data, length);
}
int NDataModelDataSet::SetBlob(const std::string& field, NDataRecord* record, const void* data, int length)
{
    return SetBlob(GetFieldIndex(field), record, data, length);
}

int NDataModelDataSet::SetUpdateAsBlobFiled(const std::string& field, int on)
{
    return SetUpdateAsBlobFiled(GetFieldIndex(field), on);
}
int NDataModelDataSet::SetUpdateAsBlobFiled(int field, int on)
{
    NDataField* f = GetField(field);
    // An unknown name comes in as -1, finds no field and returns 0, as does a field that is not
    // text.
    return f ? f->SetUpdateAsBlobFiled(on) : 0;
}

// --- copies ------------------------------------------------------------------

NDataModelDataSet* NDataModelDataSet::Clone() const
{
    // The result is an NDbDataSet whatever the type of this set. The caller owns it; until the
    // release at the end the unique_ptr frees it if a step throws.
    auto copy = std::make_unique<NDbDataSet>();
    copy->SetTableName(GetTableName());
    for (int i = 0; i < GetFieldCount(); ++i) {
        const NDataField* f = GetField(i);
        // AddField would refuse a second field of the same name, and the later fields would then
        // no longer line up with the cells copied by position below.
        copy->AddRepeatedField(f->GetFieldName(), f->GetFieldType(), f->GetFieldWidth());
        copy->GetField(i)->SetUpdateAsBlobFiled(f->IsUpdateAsBlobFiled());
    }
    for (int i = 0; i < m_buffer.GetCount(); ++i) {
        const NDataRecord* src = m_buffer.GetAt(i);
        auto record = std::make_unique<NDataRecord>(*src);
        // The copied record still names the source's owner, so that is cleared before the new
        // buffer takes it. Unlike CloneRecord, this leaves the new flag alone.
        record->m_owner = nullptr;
        copy->m_buffer.Insert(i, std::move(record));
    }
    copy->m_sortKeys = m_sortKeys;
    return copy.release();
}

int NDataModelDataSet::RowsCopy(const NDataModelDataSet* source)
{
    return source ? RowsCopy(*source) : 0;
}

int NDataModelDataSet::RowsCopy(const NDataModelDataSet& source)
{
    // A set without fields takes over the source's layout, and its table name if it has none.
    // Otherwise the layout stays: source fields without a match are skipped, and own fields
    // without one stay unset.
    if (GetFieldCount() == 0) {
        for (int i = 0; i < source.GetFieldCount(); ++i) {
            const NDataField* f = source.GetField(i);
            const int index = AddRepeatedField(f->GetFieldName(), f->GetFieldType(), f->GetFieldWidth());
            if (index >= 0)
                GetField(index)->SetUpdateAsBlobFiled(f->IsUpdateAsBlobFiled());
        }
        if (GetTableName().empty())
            SetTableName(source.GetTableName());
    }
    // For each field of this set, the field of `source` it takes its value
    // from: the n-th field of a name takes the n-th of that name in `source`.
    std::vector<int> from(static_cast<std::size_t>(GetFieldCount()));
    // Counts the earlier fields of the same name. For A, B, A at i = 2, j = 0 is occurrence 0 and
    // raises the count to 1, j = 1 does not match, so the field takes the second A of the source.
    // The result is -1 if the source has no such field.
    for (int i = 0; i < GetFieldCount(); ++i) {
        const std::string name = GetFieldName(i);
        int occurrence = 0;
        for (int j = 0; j < i; ++j)
            if (GetFieldIndex(name, occurrence) == j)
                ++occurrence;
        from[static_cast<std::size_t>(i)] = source.GetFieldIndex(name, occurrence);
    }

    // Read once before the loop, so a set given as its own source is doubled and the loop still
    // ends.
    const int count = source.GetRowCount();
    for (int r = 0; r < count; ++r) {
        const NDataRecord* src = source.m_buffer.GetAt(r);
        auto record = std::make_unique<NDataRecord>(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            if (from[i] >= 0)
                record->m_cells[i] = src->m_cells[static_cast<std::size_t>(from[i])];
        // Fields matched by name may differ in type: 2.7 from a double field becomes 2 in an
        // integer field.
        ConvertCells(*record);
        // Copied rows count as unsaved whatever their state in the source; a caller loading stored
        // rows has to call AcceptChanges afterwards.
        record->m_new = true;
        m_buffer.Insert(m_buffer.GetCount(), std::move(record));
    }
    return count;
}

NDataRecord* NDataModelDataSet::CloneRecord(int row, int /*buffer*/) const
{
    const NDataRecord* src = RowRecord(row);
    if (!src)
        return nullptr;
    // The caller owns this copy and must delete it. It belongs to no set and is not flagged new,
    // even if the source row was.
    auto* record = new NDataRecord(*src);
    record->m_owner = nullptr;
    record->m_new = false;
    return record;
}

// --- row states ----------------------------------------------------------------

int NDataModelDataSet::SetRowNewInternal(NDataRecord* record, int isNew)
{
    // The record is checked before it is written to, so a foreign or null pointer returns 0.
    record = OwnRecord(record);
    if (!record)
        return 0;
    record->m_new = isNew != 0;
    return 1;
}

std::vector<const NDataRecord*> NDataModelDataSet::GetNewRecords() const
{
    // Pointers come in buffer order and refer to the set's own records, so they must not be kept
    // across a deletion or Reset.
    std::vector<const NDataRecord*> rows;
    for (int i = 0; i < m_buffer.GetCount(); ++i)
        if (m_buffer.GetAt(i)->m_new)
            rows.push_back(m_buffer.GetAt(i));
    return rows;
}

void NDataModelDataSet::AcceptChanges()
{
    // Clears the flags in memory only; no row is written to a store here.
    for (int i = 0; i < m_buffer.GetCount(); ++i)
        m_buffer.GetAt(i)->m_new = false;
}
