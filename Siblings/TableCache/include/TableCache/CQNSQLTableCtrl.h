// A forward cursor over the rows of a data set or of a query result.
//
// TableNextRow moves to the next row (the first on the first call) and
// answers 1, or 0 once the rows are done, and 0 on every later call. The
// readers answer 1 with the value, or 0 with the out value unchanged when
// there is no current row (before the first TableNextRow or past the end),
// the column is unknown or the cell is unset; GetAsBlob instead sets its out
// values to null and 0 on failure. Columns are found by position (from 0) or
// by name (any case). Values convert as the data set's readers convert them.
#pragma once

#include "TableCache/NDataRecord.h"

#include <memory>
#include <string>
#include <vector>

class NDataModelDataSet;

// A source of rows, for example a prepared statement of the project database.
class ITableRowSource {
public:
    virtual ~ITableRowSource() = default;
    virtual int ColumnCount() const = 0;
    virtual std::string ColumnName(int column) const = 0;
    // Fills `cells` (one per column) with the next row; false at the end.
    virtual bool Next(std::vector<NDataValue>& cells) = 0;
};

class CQNSQLTableCtrl {
public:
    // Over a query result (or any other source).
    explicit CQNSQLTableCtrl(std::unique_ptr<ITableRowSource> source);
    // Over a set the cursor owns and deletes.
    explicit CQNSQLTableCtrl(std::unique_ptr<NDataModelDataSet> set);
    // Over a set the caller keeps alive and unchanged while the cursor is used.
    explicit CQNSQLTableCtrl(const NDataModelDataSet& set);
    virtual ~CQNSQLTableCtrl();
    CQNSQLTableCtrl(const CQNSQLTableCtrl&) = delete;
    CQNSQLTableCtrl& operator=(const CQNSQLTableCtrl&) = delete;

    int GetColumnCount(int& count) const;
    int GetColumnCount() const;
    int GetColumnIndex(const std::string& name) const;  // -1 when absent
    int GetFieldName(int column, std::string& name) const;

    int TableNextRow();

    int GetAsString(int column, std::string& text) const;
    int GetAsString(const std::string& column, std::string& text) const;
    int GetAsInterger(int column, int& value) const;
    int GetAsInterger(const std::string& column, int& value) const;
    int GetAsInteger(int column, int& value) const { return GetAsInterger(column, value); }
    int GetAsInteger(const std::string& column, int& value) const { return GetAsInterger(column, value); }
    int GetAsFloat(int column, double& value) const;
    int GetAsFloat(const std::string& column, double& value) const;
    // Points `data` at the bytes of a text or blob cell of the current row,
    // valid until the next TableNextRow; `length` receives their count.
    int GetAsBlob(int column, const unsigned char*& data, int& length) const;
    int GetAsBlob(const std::string& column, const unsigned char*& data, int& length) const;

private:
    const NDataValue* Current(int column) const;

    std::unique_ptr<ITableRowSource> m_source;
    std::vector<std::string> m_names;
    std::vector<NDataValue> m_row;
    bool m_onRow = false;
    bool m_done = false;
};
