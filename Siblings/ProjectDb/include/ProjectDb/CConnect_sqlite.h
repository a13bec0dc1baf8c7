// One connection to an SQLite database file.
//
// Every statement binds its values: the statement texts of this library are
// fixed, and what callers hand in (ids, names, lists, values) goes to '?'
// parameters, never into the text. Table and field names come from the table
// layouts and are checked against the database before they are quoted into a
// statement.
//
// Writes are atomic: each of SaveRows, Save (the TableCache store) and
// ExecuteSQL runs inside a savepoint of its own, and BeginTrans opens an
// enclosing one (they nest), so a failure leaves nothing half written. Two
// connections to one file see each other's committed rows; a connection
// waits up to 5 s for another one's write to finish. A write that is not
// inside an open transaction takes the write lock before it reads anything,
// so a writer of another process that comes between cannot make it fail.
//
// Every failure text ends in SQLite's own message.
#pragma once

#include "TableCache/CQNSQLTableCtrl.h"
#include "TableCache/ITableStore.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

class CSQLDataSet;
class NDataModelDataSet;
struct sqlite3;
struct sqlite3_stmt;

// Bytes bound as a blob.
struct CDbBlob {
    std::string bytes;
};

// A value bound to a '?': null, an integer, a double, a text or a blob.
using CDbParam = std::variant<std::monostate, long long, double, std::string, CDbBlob>;
using CDbParams = std::vector<CDbParam>;

class CConnect_sqlite : public ITableStore {
public:
    CConnect_sqlite();
    ~CConnect_sqlite() override;
    CConnect_sqlite(const CConnect_sqlite&) = delete;
    CConnect_sqlite& operator=(const CConnect_sqlite&) = delete;

    // Opens the file (the path as Windows writes it is resolved); with
    // create != 0 a missing file is created. 1 on success; a connection that
    // was open is closed first.
    int Open(const std::string& path, int create = 1);
    // Puts the file into write-ahead-log mode (readers and one writer of
    // other processes then do not block each other). 1 when the file is in
    // that mode; a file system that does not allow it keeps the old mode (0).
    int UseWriteAheadLog();
    void Close();
    int IsOpen() const { return m_db != nullptr; }
    const std::string& GetFilePath() const { return m_path; }
    // How long (ms) a statement waits for another connection's lock before
    // it fails with "database is locked"; 5000 from Open. A caller that
    // already met a lock it could not take may stop waiting (0) for the
    // writes that follow, and put the wait back afterwards.
    int GetBusyTimeout() const { return m_busyTimeout; }
    void SetBusyTimeout(int milliseconds);
    // The text of the last failure ("" after a success).
    const std::string& GetLastError() const { return m_error; }

    // --- statements --------------------------------------------------------
    // Runs one statement with `params` bound to its '?' in order. 1 on success.
    int ExecuteSQL(const std::string& sql, const CDbParams& params = {});
    // Runs a query and hands back its first column of the first row: 1 with
    // the value, 0 (value unchanged) when there is no row, the value is null,
    // or the query fails.
    int QueryInt(const std::string& sql, const CDbParams& params, long long& value);
    int QueryText(const std::string& sql, const CDbParams& params, std::string& value);
    // A forward cursor over a query's rows (column types as stored), or null
    // when the statement fails. The cursor must not outlive the connection.
    std::unique_ptr<CQNSQLTableCtrl> QueryCursor(const std::string& sql, const CDbParams& params = {});

    // --- transactions ------------------------------------------------------
    // BeginTrans opens a (nested) transaction; CommitTrans keeps and
    // RollbackTrans undoes what was written since the matching BeginTrans.
    // The outermost CommitTrans writes to the file. 1 on success. A rollback
    // keeps the text of the failure that led to it.
    int BeginTrans();
    // As BeginTrans; the outermost one takes the write lock at once (waiting
    // for another writer as above), for a transaction that reads before it
    // writes.
    int BeginWriteTrans();
    int CommitTrans();
    int RollbackTrans();
    int GetTransDepth() const { return static_cast<int>(m_savepoints.size()); }

    // --- tables ------------------------------------------------------------
    int HasTable(const std::string& table);
    // The stored table's column names in order (empty when there is none).
    std::vector<std::string> GetTableColumns(const std::string& table);
    // Creates the table of the set's layout when missing ("id" integer
    // becomes the primary key), or adds the fields a stored table lacks.
    // `constraints` is appended to the column list (a fixed text of the
    // layout, e.g. a CHECK). 1 on success.
    int DoCreateSQLTable(const NDataModelDataSet& table, const std::string& constraints = std::string());
    // Replaces the rows of `table` (which names its stored table) by the
    // stored rows that meet `where` (a condition with one '?' per param; empty:
    // every row), in id order, accepted as unchanged. 1 on success. A row
    // with an integer beyond the range of int in an integer field fails the
    // load (the table and the row's id named) rather than being cut to fit.
    int GetDataSet(CSQLDataSet* table, const std::string& where = std::string(),
                   const std::vector<std::string>& params = {});
    // Stores every row of `set` in `table`: a row read from the table (not
    // new, NDataRecord::IsNewRow) is written over its stored row, or
    // inserted when that is gone; a new row is inserted, and an id another
    // stored row holds fails the save (it never overwrites that row). A row
    // without an id gets the next one, written back into the row (an id
    // beyond int fails the save). All rows or none. The set's rows are then
    // accepted as unchanged. 1 on success.
    int SaveRows(const std::string& table, NDataModelDataSet& set);
    // Deletes the rows that meet `where` ('?' parameters). 1 on success.
    int DeleteRows(const std::string& table, const std::string& where, const CDbParams& params);
    // The largest id of the table, 0 for an empty one. 1 on success.
    int GetMaxID(const std::string& table, long long& maxId);

    // --- ITableStore (CSQLDataSet::DoSqlQuery / DoSqlUpdate) ---------------
    bool Load(const std::string& table, NDataModelDataSet& into, const std::string& where,
              const std::vector<std::string>& params) override;
    // Inserts the rows as new rows, all or none: a row whose id exists fails
    // the whole save. A row without an id gets the next one in the table
    // (the set is not written to; SaveRows writes ids back).
    bool Save(const std::string& table, const NDataModelDataSet& set,
              const std::vector<const NDataRecord*>& rows) override;

    // The raw handle, for the library's own statements.
    sqlite3* GetHandle() const { return m_db; }

private:
    class Savepoint;

    // A statement ready to bind: a cached one reset, or (cached false) a new
    // one the caller finalises.
    sqlite3_stmt* Prepare(const std::string& sql, bool& cached);
    bool Bind(sqlite3_stmt* stmt, const CDbParams& params);
    bool Step(sqlite3_stmt* stmt, int& rc);
    void ClearCache();
    void Fail(const std::string& what);
    // Prepares and binds the statement and answers what `run` answers on it
    // (0 when it cannot be prepared or bound); the statement is reset or
    // finalised afterwards.
    int RunBound(const std::string& sql, const CDbParams& params, const std::function<int(sqlite3_stmt*)>& run);
    // A new statement (the caller finalises it), or null with the error set.
    sqlite3_stmt* PrepareOwned(const std::string& sql);
    // Runs a query and, when its first row has a non-null first column,
    // hands the statement on that row to `read`: 1 then, else 0.
    int QueryFirstValue(const std::string& sql, const CDbParams& params,
                        const std::function<void(sqlite3_stmt*)>& read);
    // The name of the innermost open savepoint, or false (error set) when
    // no transaction is open.
    bool InnermostSavepoint(std::string& name);
    // Runs a statement of the rollback that follows a failure, keeping the
    // failure's text when it succeeds.
    int RunRollback(const std::string& sql);
    bool CheckTable(const std::string& table);
    // The stored columns of `table` and the indexes of the set's fields that
    // it has, in the set's order; false (error set) when the table is
    // missing or shares no field with the set.
    bool MatchTableFields(const std::string& table, const NDataModelDataSet& set, std::vector<std::string>& columns,
                          std::vector<int>& fields);
    bool LoadInto(const std::string& table, NDataModelDataSet& into, const std::string& where,
                  const CDbParams& params);
    bool InsertRows(const std::string& table, const NDataModelDataSet& set,
                    const std::vector<NDataRecord*>& rows, bool upsert, bool writeBack);

    sqlite3* m_db = nullptr;
    int m_busyTimeout = 5000;
    std::string m_path;
    std::string m_error;
    std::unordered_map<std::string, sqlite3_stmt*> m_cache;
    std::vector<std::string> m_savepoints;
};
