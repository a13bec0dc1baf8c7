// Access to one table of the project database. Accessors are made on the
// stack; each works on the connection it was given or, by default, on the
// project connection of CConnectManager at the time of the call. Without a
// connection every operation fails (0 or null) and changes nothing.
//
// Data sets handed out (GetEmptyDataSet, GetAllDataSet, ...) are new objects
// of the table's layout class that the caller deletes; nothing else keeps
// them.
#pragma once

#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/ProjectTables.h"
#include "TableCache/CQNSQLTableCtrl.h"

#include <memory>
#include <string>
#include <vector>

class CAccessProject_Table {
public:
    explicit CAccessProject_Table(std::string tableName, CConnect_sqlite* connect = nullptr);
    virtual ~CAccessProject_Table();

    const std::string& GetTableName() const { return m_table; }
    CConnect_sqlite* GetConnect() const;

    // The largest id in the table (0 when it is empty). 1 on success; on
    // failure `maxId` is unchanged.
    int GetTable_MaxID(int& maxId) const;
    // A new empty set with the table's fields.
    virtual CSQLDataSet* GetEmptyDataSet() const = 0;
    // Stores every row of the set (see CConnect_sqlite::SaveRows: rows read
    // from the table are updated, new rows inserted, a new row's id that is
    // stored already fails the save; all or none) and accepts them. Rows removed from the set stay stored. 1 on success.
    int SaveDataSet(NDataModelDataSet* set) const;
    // Every row, in id order.
    CSQLDataSet* GetAllDataSet() const;
    // A cursor over every row in id order (caller deletes; null on failure).
    CQNSQLTableCtrl* GetAllRow_TableCtrl() const;
    CQNSQLTableCtrl* GetTableCtrl() const { return GetAllRow_TableCtrl(); }
    // The row of an id (a new set of one row), null when there is none.
    CSQLDataSet* GetRowOfID(int id) const;
    int DeleteRowOfID(int id) const;

protected:
    // A new set of the rows that meet `where` ('?' parameters), in id order;
    // null on failure.
    CSQLDataSet* Query(const std::string& where, const std::vector<std::string>& params) const;
    int Delete(const std::string& where, const CDbParams& params) const;
    // Deletes the rows whose `column` names one of the handles: as the whole
    // value, or (`joined`) as a whole entry of a "|"-joined list; with `owner`
    // ('?' parameters `ownerParams`) only the rows that also meet it.
    int DeleteByHandles(const char* column, bool joined, const std::vector<std::string>& handles,
                        const std::string& owner = std::string(), const CDbParams& ownerParams = {}) const;

private:
    std::string m_table;
    CConnect_sqlite* m_connect;
};

// An accessor of a table whose layout class is T.
template <class T>
class CAccessProject_TableOf : public CAccessProject_Table {
public:
    explicit CAccessProject_TableOf(CConnect_sqlite* connect = nullptr)
        : CAccessProject_Table(T::TableName, connect) {}
    CAccessProject_TableOf(const char* tableName, CConnect_sqlite* connect)
        : CAccessProject_Table(tableName, connect) {}
    CSQLDataSet* GetEmptyDataSet() const override
    {
        T* set = new T();
        set->SetTableName(GetTableName());
        set->InitFieldStr();
        if (CConnect_sqlite* c = GetConnect()) set->SetTableStore(c);
        return set;
    }
};

// Integer lists handed in as text: entries separated by ',' or '|' (blanks
// around them allowed, one trailing separator allowed), each a decimal
// integer. Anything else (quotes, ';', words) makes the list invalid: false,
// `ids` emptied.
bool QnParseIdList(const std::string& text, std::vector<int>& ids);
