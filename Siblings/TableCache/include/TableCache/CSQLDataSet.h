// The base of the project database's table classes: a data set with a table
// name whose rows are loaded and stored through an ITableStore.
#pragma once

#include "TableCache/ITableStore.h"
#include "TableCache/NDbDataSet.h"

#include <string>
#include <vector>

class CSQLDataSet : public NDbDataSet {
public:
    CSQLDataSet() = default;
    explicit CSQLDataSet(std::string tableName);
    ~CSQLDataSet() override;

    // The store of this set (not owned); without one the process-wide default
    // store is used. A store must outlive the sets that use it.
    void SetTableStore(ITableStore* store) { m_store = store; }
    ITableStore* GetTableStore() const;
    static void SetDefaultTableStore(ITableStore* store);
    static ITableStore* GetDefaultTableStore();

    // Replaces the rows by the stored rows that meet `where` (see
    // ITableStore::Load) and accepts them as unchanged. false, with the rows
    // as they were, without a store or a table name or when the store fails.
    virtual bool DoSqlQuery(const std::string& where = std::string(),
                            const std::vector<std::string>& params = {});

    // Stores the new rows (NDataRecord::IsNewRow) and on success marks them
    // stored. false without a store or a table name, or when the store fails
    // (the rows then stay new); true when there is nothing to store.
    virtual bool DoSqlUpdate();

private:
    ITableStore* m_store = nullptr;
};
