// An in-memory table of typed fields and rows.
//
// Conventions, fixed here once:
//  - Rows are numbered from 1 to GetRowCount(); fields are indexed from 0 in
//    field order. A field is given by index or by name (any case).
//  - The trailing `buffer` and `original` flags of the readers are accepted
//    for the callers, who pass 0; they change nothing.
//  - Reading converts: an integer cell reads as its decimal text, a double
//    as the shortest text that reads back to the same double ("2.5", "3",
//    "0.1"); a text cell reads as a number by its leading number, as _wtoi
//    and _wtof do ("12abc" gives 12, "abc" 0); a double reads as an integer
//    truncated toward zero and saturated to the 32-bit range (NaN gives 0).
//    An unset cell reads "" and 0.
//  - Writing converts the value to the field's kind by the same rules. An
//    empty text written into a numeric field leaves the cell unset; an empty
//    text written into a text field is an empty text, which is not unset.
//  - A new row has every cell unset.
//  - InsertRow(0) appends; InsertRow(n) with 1 <= n <= GetRowCount() inserts
//    before row n, so the new row has number n; any other number appends.
//  - Sorting is stable (rows with equal keys keep their order) and ascending
//    unless a key is added with order 0. Texts compare byte by byte as
//    unsigned bytes, which for UTF-8 is code point order; numbers compare
//    numerically. In numeric fields an unset cell comes before every number
//    and a NaN after every number; in text fields unset equals "".
//  - Bisearch answers the position (from 0) of the first row, in row order,
//    whose cell equals the key, or -1. It expects the rows to be in order by
//    that field (descending when the set's first sort key is that field added
//    with order 0, ascending otherwise); an unset numeric cell equals no key.
//  - Failures (unknown field, row out of range, a handle that is not a row
//    of this set, a value the field cannot take) answer 0, "", -1 or null and
//    change nothing; nothing throws.
#pragma once

#include "TableCache/NDataModelBaseDataSet.h"
#include "TableCache/NDataModelDataSetBuffer.h"
#include "TableCache/NDataRecord.h"

#include <functional>
#include <string>
#include <vector>

class NDataModelDataSet : public NDataModelBaseDataSet {
public:
    NDataModelDataSet();
    ~NDataModelDataSet() override;

    // --- rows ------------------------------------------------------------------
    int GetRowCount() const { return m_buffer.GetCount(); }
    // Adds a row (see above for where) and answers its number.
    int InsertRow(int row);
    // Removes a row; the later rows move up by one. 1 on success.
    int DeleteRow(int row);
    // Removes every row `drop` answers true for, in one pass: `drop` is
    // asked once per row, in row order and before anything is removed; the
    // rows kept keep their order. Answers the number of rows removed.
    int DeleteRowsIf(const std::function<bool(int row)>& drop);
    // Removes every row; the fields, the table name and the sort keys stay.
    void Reset();

    // The handle of a row (null for a row out of range), and back.
    NDataRecord* GetRecordID(int row, int buffer = 0) const;
    int GetRowOfRecord(const NDataRecord* record) const;  // from 1, or -1

    // --- reading ----------------------------------------------------------------
    std::string GetAsString(const std::string& field, int row, int buffer = 0, int original = 0) const;
    std::string GetAsString(int field, int row, int buffer = 0, int original = 0) const;
    std::string GetAsString(const std::string& field, const NDataRecord* record, int buffer = 0, int original = 0) const;
    std::string GetAsString(int field, const NDataRecord* record, int buffer = 0, int original = 0) const;

    int GetAsInteger(const std::string& field, int row, int buffer = 0, int original = 0) const;
    int GetAsInteger(int field, int row, int buffer = 0, int original = 0) const;
    int GetAsInteger(const std::string& field, const NDataRecord* record, int buffer = 0, int original = 0) const;
    int GetAsInteger(int field, const NDataRecord* record, int buffer = 0, int original = 0) const;

    double GetAsFloat(const std::string& field, int row, int buffer = 0, int original = 0) const;
    double GetAsFloat(int field, int row, int buffer = 0, int original = 0) const;
    double GetAsFloat(const std::string& field, const NDataRecord* record, int buffer = 0, int original = 0) const;
    double GetAsFloat(int field, const NDataRecord* record, int buffer = 0, int original = 0) const;

    // Whether a cell is unset (true also for an unknown field or row).
    bool IsNull(int field, int row) const;

    // --- writing (1 on success) -------------------------------------------------
    int SetAsString(const std::string& field, int row, const std::string& value);
    int SetAsString(int field, int row, const std::string& value);
    int SetAsString(const std::string& field, NDataRecord* record, const std::string& value);
    int SetAsString(int field, NDataRecord* record, const std::string& value);

    int SetAsInteger(const std::string& field, int row, int value);
    int SetAsInteger(int field, int row, int value);
    int SetAsInteger(const std::string& field, NDataRecord* record, int value);
    int SetAsInteger(int field, NDataRecord* record, int value);

    int SetAsFloat(const std::string& field, int row, double value);
    int SetAsFloat(int field, int row, double value);
    int SetAsFloat(const std::string& field, NDataRecord* record, double value);
    int SetAsFloat(int field, NDataRecord* record, double value);

    // Makes a cell unset. 1 on success.
    int SetNull(int field, int row);

    // --- blobs ------------------------------------------------------------------
    // GetBlob answers the length of a text or blob cell and points `data` at
    // its bytes, which stay in the set until the cell is written or its row
    // removed. An empty or unset cell, a numeric field or a bad row answer 0
    // with `data` null.
    int GetBlob(const std::string& field, int row, const unsigned char*& data, int buffer = 0, int original = 0) const;
    int GetBlob(int field, int row, const unsigned char*& data, int buffer = 0, int original = 0) const;
    int GetBlob(const std::string& field, const NDataRecord* record, const unsigned char*& data, int buffer = 0, int original = 0) const;
    int GetBlob(int field, const NDataRecord* record, const unsigned char*& data, int buffer = 0, int original = 0) const;
    // Copies `length` bytes into a text or blob cell (length 0: an empty
    // cell). 0 for a numeric field, a negative length or null data with a
    // positive length.
    int SetBlob(const std::string& field, int row, const void* data, int length);
    int SetBlob(int field, int row, const void* data, int length);
    int SetBlob(const std::string& field, NDataRecord* record, const void* data, int length);
    int SetBlob(int field, NDataRecord* record, const void* data, int length);
    // Marks a text field as a blob field (on != 0) or unmarks it.
    int SetUpdateAsBlobFiled(const std::string& field, int on);
    int SetUpdateAsBlobFiled(int field, int on);

    // --- sorting and searching -------------------------------------------------
    void ResetSortField();
    // Adds a sort key after those already added (the first is primary);
    // order 1 ascending, 0 descending. 1 on success, 0 for an unknown field.
    int AddSortField(const std::string& field, int order = 1);
    int AddSortField(int field, int order = 1);
    int GetSortFieldCount() const { return static_cast<int>(m_sortKeys.size()); }
    // Sorts the rows by the keys added (no keys: nothing moves). 1.
    int Sort();
    // 1 when the rows are not in order by the given fields (orders: 1
    // ascending, 0 descending; missing orders are ascending), or when a field
    // is absent; 0 when they are. The last argument is accepted for the
    // callers; the rows are always examined.
    int CheckIsNeedSort(const std::vector<std::string>& fields, const std::vector<int>& orders,
                        int checkRows = 1) const;
    // `key` points at an int for an integer field, a double for a double
    // field, and NUL-terminated UTF-8 text for a text field.
    int Bisearch(const void* key, const std::string& field, int buffer = 0) const;
    int Bisearch(const void* key, int field, int buffer = 0) const;
    // Typed forms of the same search; the key is first converted to the
    // field's kind as a write would convert it.
    int BisearchInt(int key, int field) const;
    int BisearchFloat(double key, int field) const;
    int BisearchString(const std::string& key, int field) const;

    // --- copies -----------------------------------------------------------------
    // A new plain set (an NDbDataSet) with this set's table name, fields, blob
    // marks, rows and sort keys, owned by the caller.
    virtual NDataModelDataSet* Clone() const;
    // Appends copies of every row of `source` (blobs included), matching
    // fields by name; fields this set lacks are skipped and fields `source`
    // lacks stay unset. A set without fields first takes the fields of
    // `source`. Answers the number of rows copied; copying a set into itself
    // copies the rows it had.
    int RowsCopy(const NDataModelDataSet& source);
    int RowsCopy(const NDataModelDataSet* source);
    // A copy of a row's record, owned by the caller (null for a bad row).
    NDataRecord* CloneRecord(int row, int buffer = 0) const;

    // --- row store and row states -----------------------------------------------
    NDataModelDataSetBuffer* GetDataSetBuffer() { return &m_buffer; }
    const NDataModelDataSetBuffer* GetDataSetBuffer() const { return &m_buffer; }
    // Every row added to a set (InsertRow, AddBuff, RowsCopy, the loads)
    // counts as new until AcceptChanges; SetRowNewInternal marks (1) or
    // unmarks (0) one row of this set. 1 on success.
    int SetRowNewInternal(NDataRecord* record, int isNew);
    std::vector<const NDataRecord*> GetNewRecords() const;
    void AcceptChanges();

    // --- XML form ---------------------------------------------------------------
    // The whole set (table name, fields with blob marks, rows) as XML text:
    //   <QnDataSet version="1" table="...">
    //     <Fields><Field name="id" type="3" width="0" blob="0"/>...</Fields>
    //     <Rows><Row><C>12</C><C null="1"/><C enc="base64">AAE=</C>...</Row></Rows>
    //   </QnDataSet>
    // One <C> per field in field order. Integers in decimal, doubles in the
    // shortest text that reads back exactly ("inf", "nan" included). Blob
    // cells, and texts that are not valid UTF-8, hold control characters or
    // CR, or are white space only, are written in base64. Sort keys and row
    // states are not written. 1.
    int SaveDataSetXMLBuf(std::string& xml) const;
    // Reads that form. Stored fields are matched to this set's fields by name;
    // a stored field the set lacks is added to it; values are converted to
    // the kinds of the set's fields. With clearRows != 0 the set's rows are
    // removed first, otherwise the stored rows are appended. The table name
    // is taken only when the set has none. Malformed text (not XML, another
    // root or version, an unknown field type, a row with too few or too many
    // cells, a number or base64 that does not parse) answers 0 and leaves the
    // set as it was.
    int LoadDataSetXMLBuf(const std::string& xml, int clearRows = 1);

protected:
    void OnFieldAdded(int index) override;

private:
    friend class NDataModelDataSetBuffer;

    struct SortKey {
        int field;
        bool ascending;
    };

    const NDataValue* CellAt(int field, int row) const;
    const NDataValue* CellAt(int field, const NDataRecord* record) const;
    int Store(int field, NDataRecord* record, NDataValue value);
    NDataRecord* RowRecord(int row) const;
    NDataRecord* OwnRecord(const NDataRecord* record) const;
    int Search(const NDataValue& key, int field) const;
    void ConvertCells(NDataRecord& record) const;

    NDataModelDataSetBuffer m_buffer;
    std::vector<SortKey> m_sortKeys;
};
