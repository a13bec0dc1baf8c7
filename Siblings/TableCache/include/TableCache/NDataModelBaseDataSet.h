// The field layout of a data set: fields in order, found by name without
// regard to case (ASCII letters; Chinese names match exactly).
#pragma once

#include "TableCache/NDataField.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class NDataModelBaseDataSet {
public:
    NDataModelBaseDataSet() = default;
    virtual ~NDataModelBaseDataSet();
    NDataModelBaseDataSet(const NDataModelBaseDataSet&) = delete;
    NDataModelBaseDataSet& operator=(const NDataModelBaseDataSet&) = delete;

    // Appends a field and answers its index (from 0). -1, and nothing added,
    // for an empty name, a name the set already has (in any case) or an
    // unknown type code (see NDataField.h). A field added to a set with rows
    // is unset in every row.
    int AddField(const std::string& name, int type, int width = 0);
    // Appends a field even when the set has one of that name already (report
    // layouts that list a name twice). Lookups by name keep finding the
    // first field of the name; the later one is reached by its index. Clone
    // and RowsCopy keep such fields apart; the XML form, which names each
    // field once, does not read them back. -1 for an empty name or an
    // unknown type code.
    int AddRepeatedField(const std::string& name, int type, int width = 0);
    // Index of the n-th field (from 0) of a name, -1 when there are fewer.
    int GetFieldIndex(const std::string& name, int occurrence) const;
    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }

    // Index of a field, -1 when absent. GetColNum is the same.
    int GetFieldIndex(const std::string& name) const;
    int GetColNum(const std::string& name) const { return GetFieldIndex(name); }

    // Null, "", -1 for an index out of range or an absent name.
    NDataField* GetField(int index) const;
    NDataField* GetField(const std::string& name) const;
    std::string GetFieldName(int index) const;
    int GetFieldDataType(int index) const;
    int GetFieldWidth(int index) const;

    const std::string& GetTableName() const { return m_tableName; }
    void SetTableName(std::string name) { m_tableName = std::move(name); }

protected:
    // Called after a field is appended, so that rows can grow a cell.
    virtual void OnFieldAdded(int /*index*/) {}

private:
    std::vector<std::unique_ptr<NDataField>> m_fields;
    std::unordered_map<std::string, int> m_byLowerName;
    std::string m_tableName;
};
