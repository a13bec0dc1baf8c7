/*
 * Loads and saves one table's rows through an ITableStore, the set's own or else a process-wide
 * default. Both calls return false without a store or a table name. A query fills a scratch set
 * and swaps its rows in on success; an update sends just the rows flagged new.
 */
#include "TableCache/CSQLDataSet.h"

namespace {

ITableStore* g_defaultStore = nullptr;

}  // namespace

CSQLDataSet::CSQLDataSet(std::string tableName)
{
    SetTableName(std::move(tableName));
}

CSQLDataSet::~CSQLDataSet() = default;

void CSQLDataSet::SetDefaultTableStore(ITableStore* store)
{
    g_defaultStore = store;
}

ITableStore* CSQLDataSet::GetDefaultTableStore()
{
    return g_defaultStore;
}

ITableStore* CSQLDataSet::GetTableStore() const
{
    return m_store ? m_store : g_defaultStore;
}

bool CSQLDataSet::DoSqlQuery(const std::string& where, const std::vector<std::string>& params)
{
    ITableStore* store = GetTableStore();
    if (!store || GetTableName().empty())
        return false;
    // Load into a scratch set of the same fields, so that a failing store
    // leaves this set's rows as they were.
    NDbDataSet scratch;
    for (int i = 0; i < GetFieldCount(); ++i) {
        const NDataField* f = GetField(i);
        scratch.AddField(f->GetFieldName(), f->GetFieldType(), f->GetFieldWidth());
        scratch.SetUpdateAsBlobFiled(i, f->IsUpdateAsBlobFiled());
    }
    scratch.SetTableName(GetTableName());
    if (!store->Load(GetTableName(), scratch, where, params))
        return false;
    Reset();
    RowsCopy(scratch);
    // RowsCopy flags each row it appends as new, so without this the next DoSqlUpdate would save
    // the freshly loaded rows again.
    AcceptChanges();
    return true;
}

bool CSQLDataSet::DoSqlUpdate()
{
    ITableStore* store = GetTableStore();
    if (!store || GetTableName().empty())
        return false;
    const std::vector<const NDataRecord*> rows = GetNewRecords();
    if (rows.empty())
        return true;
    if (!store->Save(GetTableName(), *this, rows))
        return false;
    // The flags drop only after Save succeeds, so a failed save keeps the rows new for another
    // try.
    for (const NDataRecord* r : rows)
        SetRowNewInternal(const_cast<NDataRecord*>(r), 0);
    return true;
}
