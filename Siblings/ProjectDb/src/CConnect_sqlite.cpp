#include "ProjectDb/CConnect_sqlite.h"

#include "ClassLib/StrUtil.h"
#include "TableCache/CSQLDataSet.h"
#include "TableCache/NDataModelDataSet.h"
#include "Win/Paths.h"

#include <algorithm>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <limits>

namespace {

std::string QuoteIdent(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

const char* SqlType(const NDataField& f)
{
    if (f.IsUpdateAsBlobFiled()) return "BLOB";
    switch (f.GetFieldType()) {
    case NFT_Integer: return "INTEGER";
    case NFT_Double: return "REAL";
    default: return "TEXT";
    }
}

// The index of a name among the columns, ignoring ASCII case; -1 when absent.
int FindColumn(const std::vector<std::string>& columns, const std::string& name)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (qnstr::EqualNoCase(columns[i], name)) return static_cast<int>(i);
    return -1;
}

// A cursor source over a prepared statement that it finalises.
class StatementSource : public ITableRowSource {
public:
    explicit StatementSource(sqlite3_stmt* stmt) : m_stmt(stmt)
    {
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i) {
            const char* name = sqlite3_column_name(stmt, i);
            m_names.emplace_back(name ? name : "");
        }
    }
    ~StatementSource() override { sqlite3_finalize(m_stmt); }
    int ColumnCount() const override { return static_cast<int>(m_names.size()); }
    std::string ColumnName(int column) const override
    {
        return column >= 0 && column < ColumnCount() ? m_names[column] : std::string();
    }
    bool Next(std::vector<NDataValue>& cells) override
    {
        if (m_done) return false;
        if (sqlite3_step(m_stmt) != SQLITE_ROW) {
            m_done = true;
            return false;
        }
        cells.assign(m_names.size(), NDataValue());
        for (int i = 0; i < ColumnCount(); ++i) {
            switch (sqlite3_column_type(m_stmt, i)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(m_stmt, i);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    cells[i] = static_cast<int>(v);
                else
                    cells[i] = std::to_string(v);
                break;
            }
            case SQLITE_FLOAT: cells[i] = sqlite3_column_double(m_stmt, i); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void* p = sqlite3_column_blob(m_stmt, i);
                const int n = sqlite3_column_bytes(m_stmt, i);
                cells[i] = std::string(static_cast<const char*>(p ? p : ""), static_cast<std::size_t>(n));
                break;
            }
            default: break;
            }
        }
        return true;
    }

private:
    sqlite3_stmt* m_stmt;
    std::vector<std::string> m_names;
    bool m_done = false;
};

// Resets a cached statement, finalises one that is not.
class StmtGuard {
public:
    StmtGuard(sqlite3_stmt* stmt, bool cached) : m_stmt(stmt), m_cached(cached) {}
    ~StmtGuard()
    {
        if (m_cached)
            sqlite3_reset(m_stmt);
        else
            sqlite3_finalize(m_stmt);
    }
    StmtGuard(const StmtGuard&) = delete;
    StmtGuard& operator=(const StmtGuard&) = delete;

private:
    sqlite3_stmt* m_stmt;
    bool m_cached;
};

}  // namespace

// A savepoint that undoes its writes unless released.
class CConnect_sqlite::Savepoint {
public:
    explicit Savepoint(CConnect_sqlite& c) : m_c(c) { m_ok = m_c.BeginWriteTrans() == 1; }
    ~Savepoint()
    {
        if (m_ok && !m_done) m_c.RollbackTrans();
    }
    bool Ok() const { return m_ok; }
    bool Release()
    {
        m_done = true;
        return m_c.CommitTrans() == 1;
    }

private:
    CConnect_sqlite& m_c;
    bool m_ok = false;
    bool m_done = false;
};

CConnect_sqlite::CConnect_sqlite() = default;

CConnect_sqlite::~CConnect_sqlite()
{
    Close();
}

int CConnect_sqlite::Open(const std::string& path, int create)
{
    Close();
    m_error.clear();
    const std::string file = qnwin::ResolvePath(path);
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        m_error = "cannot open the database " + file + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        // SQLite refuses a path longer than its file layer takes with no
        // word of why ("unable to open database file").
        std::error_code ec;
        const std::size_t length = std::filesystem::absolute(file, ec).string().size();
        const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if ((rc & 0xff) == SQLITE_CANTOPEN && vfs && length >= static_cast<std::size_t>(vfs->mxPathname))
            m_error = "cannot open the database " + file + ": its path is too long (" + std::to_string(length) +
                      " bytes; SQLite opens paths of fewer than " + std::to_string(vfs->mxPathname) + ")";
        return 0;
    }
    m_db = db;
    m_path = file;
    m_busyTimeout = 5000;
    sqlite3_busy_timeout(m_db, m_busyTimeout);
    sqlite3_extended_result_codes(m_db, 1);
    // Reading the schema fails for a file that is not a database.
    if (!ExecuteSQL("PRAGMA foreign_keys = ON") || !ExecuteSQL("SELECT count(*) FROM sqlite_master")) {
        const std::string why = m_error;
        Close();
        m_error = "cannot open the database " + file + ": " + why;
        return 0;
    }
    return 1;
}

void CConnect_sqlite::SetBusyTimeout(int milliseconds)
{
    m_busyTimeout = std::max(0, milliseconds);
    if (m_db) sqlite3_busy_timeout(m_db, m_busyTimeout);
}

int CConnect_sqlite::UseWriteAheadLog()
{
    std::string mode;
    if (!QueryText("PRAGMA journal_mode = WAL", {}, mode)) return 0;
    return qnstr::EqualNoCase(mode, "wal") ? 1 : 0;
}

void CConnect_sqlite::Close()
{
    if (!m_db) return;
    ClearCache();
    while (!m_savepoints.empty()) RollbackTrans();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
}

void CConnect_sqlite::ClearCache()
{
    for (auto& [sql, stmt] : m_cache) sqlite3_finalize(stmt);
    m_cache.clear();
}

void CConnect_sqlite::Fail(const std::string& what)
{
    m_error = what;
    if (m_db) {
        m_error += ": ";
        m_error += sqlite3_errmsg(m_db);
    }
}

sqlite3_stmt* CConnect_sqlite::Prepare(const std::string& sql, bool& cached)
{
    cached = false;
    if (!m_db) {
        m_error = "no database is open";
        return nullptr;
    }
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        cached = true;
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) {
        Fail("cannot prepare \"" + sql + "\"");
        return nullptr;
    }
    if (!stmt) {
        m_error = "no statement in \"" + sql + "\"";
        return nullptr;
    }
    // One statement per call: a second one would run unbound.
    if (tail && *qnstr::Trim(tail).c_str() != '\0') {
        sqlite3_finalize(stmt);
        m_error = "more than one statement in \"" + sql + "\"";
        return nullptr;
    }
    // Keep a bounded number of statements; the rest are finalised after use.
    cached = m_cache.size() < 256;
    if (cached) m_cache.emplace(sql, stmt);
    return stmt;
}

bool CConnect_sqlite::Bind(sqlite3_stmt* stmt, const CDbParams& params)
{
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(params.size())) {
        m_error = qnstr::Format("the statement takes %d values, %d given", sqlite3_bind_parameter_count(stmt),
                                static_cast<int>(params.size()));
        return false;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int at = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        if (const auto* v = std::get_if<long long>(&params[i]))
            rc = sqlite3_bind_int64(stmt, at, *v);
        else if (const auto* d = std::get_if<double>(&params[i]))
            rc = sqlite3_bind_double(stmt, at, *d);
        else if (const auto* s = std::get_if<std::string>(&params[i]))
            rc = sqlite3_bind_text(stmt, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else if (const auto* b = std::get_if<CDbBlob>(&params[i]))
            rc = sqlite3_bind_blob(stmt, at, b->bytes.data(), static_cast<int>(b->bytes.size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(stmt, at);
        if (rc != SQLITE_OK) {
            Fail("cannot bind a value");
            return false;
        }
    }
    return true;
}

bool CConnect_sqlite::Step(sqlite3_stmt* stmt, int& rc)
{
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
    Fail("statement failed");
    sqlite3_reset(stmt);
    return false;
}

int CConnect_sqlite::RunBound(const std::string& sql, const CDbParams& params,
                              const std::function<int(sqlite3_stmt*)>& run)
{
    bool cached = false;
    sqlite3_stmt* stmt = Prepare(sql, cached);
    if (!stmt) return 0;
    StmtGuard guard(stmt, cached);
    if (!Bind(stmt, params)) return 0;
    return run(stmt);
}

int CConnect_sqlite::ExecuteSQL(const std::string& sql, const CDbParams& params)
{
    return RunBound(sql, params, [this](sqlite3_stmt* stmt) {
        int rc = 0;
        // A single statement is atomic in SQLite by itself.
        while (Step(stmt, rc) && rc == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) return 0;
        sqlite3_reset(stmt);
        m_error.clear();
        return 1;
    });
}

int CConnect_sqlite::QueryFirstValue(const std::string& sql, const CDbParams& params,
                                     const std::function<void(sqlite3_stmt*)>& read)
{
    return RunBound(sql, params, [this, &read](sqlite3_stmt* stmt) {
        int rc = 0;
        if (!Step(stmt, rc)) return 0;
        int ok = 0;
        if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
            read(stmt);
            ok = 1;
        }
        sqlite3_reset(stmt);
        return ok;
    });
}

int CConnect_sqlite::QueryInt(const std::string& sql, const CDbParams& params, long long& value)
{
    return QueryFirstValue(sql, params, [&value](sqlite3_stmt* stmt) { value = sqlite3_column_int64(stmt, 0); });
}

int CConnect_sqlite::QueryText(const std::string& sql, const CDbParams& params, std::string& value)
{
    return QueryFirstValue(sql, params, [&value](sqlite3_stmt* stmt) {
        const void* p = sqlite3_column_blob(stmt, 0);
        const int n = sqlite3_column_bytes(stmt, 0);
        value.assign(static_cast<const char*>(p ? p : ""), static_cast<std::size_t>(n));
    });
}

sqlite3_stmt* CConnect_sqlite::PrepareOwned(const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (!m_db || sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK ||
        !stmt) {
        Fail("cannot prepare \"" + sql + "\"");
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

std::unique_ptr<CQNSQLTableCtrl> CConnect_sqlite::QueryCursor(const std::string& sql, const CDbParams& params)
{
    if (!m_db) {
        m_error = "no database is open";
        return nullptr;
    }
    // A cursor keeps its own statement, so that other calls can run while it
    // is being read.
    sqlite3_stmt* stmt = PrepareOwned(sql);
    if (!stmt) return nullptr;
    auto source = std::make_unique<StatementSource>(stmt);
    if (!Bind(stmt, params)) return nullptr;
    return std::make_unique<CQNSQLTableCtrl>(std::move(source));
}

// --- transactions -------------------------------------------------------------

namespace {

// Stands on the stack of savepoints for a transaction opened with BEGIN.
constexpr const char* kBeginMark = "";

}  // namespace

int CConnect_sqlite::BeginTrans()
{
    const std::string name = qnstr::Format("qn_sp%d", static_cast<int>(m_savepoints.size()) + 1);
    if (!ExecuteSQL("SAVEPOINT " + name)) return 0;
    m_savepoints.push_back(name);
    return 1;
}

int CConnect_sqlite::BeginWriteTrans()
{
    if (!m_savepoints.empty()) return BeginTrans();
    if (!ExecuteSQL("BEGIN IMMEDIATE")) return 0;
    m_savepoints.push_back(kBeginMark);
    return 1;
}

bool CConnect_sqlite::InnermostSavepoint(std::string& name)
{
    if (m_savepoints.empty()) {
        m_error = "no transaction is open";
        return false;
    }
    name = m_savepoints.back();
    return true;
}

int CConnect_sqlite::RunRollback(const std::string& sql)
{
    const std::string why = m_error;
    const int ok = ExecuteSQL(sql);
    if (ok) m_error = why;
    return ok;
}

int CConnect_sqlite::CommitTrans()
{
    std::string name;
    if (!InnermostSavepoint(name)) return 0;
    const bool begun = name == kBeginMark;
    if (!ExecuteSQL(begun ? "COMMIT" : "RELEASE " + name)) {
        // The outermost commit failed (the file could not be written): undo
        // it all, so that nothing stays half written.
        if (begun) {
            RunRollback("ROLLBACK");
        } else {
            RunRollback("ROLLBACK TO " + name);
            RunRollback("RELEASE " + name);
        }
        m_savepoints.pop_back();
        return 0;
    }
    m_savepoints.pop_back();
    return 1;
}

int CConnect_sqlite::RollbackTrans()
{
    std::string name;
    if (!InnermostSavepoint(name)) return 0;
    m_savepoints.pop_back();
    if (name == kBeginMark) return RunRollback("ROLLBACK");
    const int undone = RunRollback("ROLLBACK TO " + name);
    const int released = RunRollback("RELEASE " + name);
    return undone && released ? 1 : 0;
}

// --- tables -------------------------------------------------------------------

int CConnect_sqlite::HasTable(const std::string& table)
{
    long long n = 0;
    return QueryInt("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                    {table}, n) && n > 0
               ? 1
               : 0;
}

std::vector<std::string> CConnect_sqlite::GetTableColumns(const std::string& table)
{
    std::vector<std::string> columns;
    RunBound("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table}, [&](sqlite3_stmt* stmt) {
        int rc = 0;
        while (Step(stmt, rc) && rc == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(stmt, 0);
            columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
        }
        return rc == SQLITE_DONE ? 1 : 0;
    });
    return columns;
}

bool CConnect_sqlite::CheckTable(const std::string& table)
{
    if (table.empty() || !HasTable(table)) {
        m_error = "no table \"" + table + "\"";
        return false;
    }
    return true;
}

int CConnect_sqlite::DoCreateSQLTable(const NDataModelDataSet& table, const std::string& constraints)
{
    const std::string& name = table.GetTableName();
    if (name.empty() || table.GetFieldCount() == 0) {
        m_error = "a table needs a name and fields";
        return 0;
    }
    if (HasTable(name)) {
        const std::vector<std::string> columns = GetTableColumns(name);
        for (int i = 0; i < table.GetFieldCount(); ++i) {
            const NDataField* f = table.GetField(i);
            if (FindColumn(columns, f->GetFieldName()) >= 0) continue;
            if (!ExecuteSQL("ALTER TABLE " + QuoteIdent(name) + " ADD COLUMN " + QuoteIdent(f->GetFieldName()) +
                            " " + SqlType(*f)))
                return 0;
        }
        return 1;
    }
    std::string sql = "CREATE TABLE " + QuoteIdent(name) + " (";
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        const NDataField* f = table.GetField(i);
        if (i) sql += ", ";
        sql += QuoteIdent(f->GetFieldName());
        sql += " ";
        sql += SqlType(*f);
        if (qnstr::EqualNoCase(f->GetFieldName(), "id") && f->GetFieldType() == NFT_Integer)
            sql += " PRIMARY KEY";
    }
    if (!constraints.empty()) sql += ", " + constraints;
    sql += ")";
    return ExecuteSQL(sql);
}

bool CConnect_sqlite::MatchTableFields(const std::string& table, const NDataModelDataSet& set,
                                       std::vector<std::string>& columns, std::vector<int>& fields)
{
    if (!CheckTable(table)) return false;
    columns = GetTableColumns(table);
    fields.clear();
    for (int i = 0; i < set.GetFieldCount(); ++i)
        if (FindColumn(columns, set.GetFieldName(i)) >= 0) fields.push_back(i);
    if (fields.empty()) {
        m_error = "the set has no field of table \"" + table + "\"";
        return false;
    }
    return true;
}

bool CConnect_sqlite::LoadInto(const std::string& table, NDataModelDataSet& into, const std::string& where,
                               const CDbParams& params)
{
    std::vector<std::string> columns;
    std::vector<int> fields;
    if (!MatchTableFields(table, into, columns, fields)) return false;
    std::string select;
    for (int i : fields) {
        select += select.empty() ? "" : ", ";
        select += QuoteIdent(into.GetFieldName(i));
    }
    std::string sql = "SELECT " + select + " FROM " + QuoteIdent(table);
    if (!where.empty()) sql += " WHERE " + where;
    sql += FindColumn(columns, "id") >= 0 ? " ORDER BY \"id\"" : " ORDER BY rowid";
    // The statement is read to its end here, so the connection's own
    // prepared copy serves: a load of the same table and fields again does
    // not parse it anew.
    bool cached = false;
    sqlite3_stmt* stmt = Prepare(sql, cached);
    if (!stmt) return false;
    StmtGuard guard(stmt, cached);
    if (!Bind(stmt, params)) return false;
    int idColumn = -1;
    for (std::size_t c = 0; c < fields.size(); ++c)
        if (qnstr::EqualNoCase(into.GetFieldName(fields[c]), "id")) idColumn = static_cast<int>(c);
    int rc = 0;
    while (Step(stmt, rc) && rc == SQLITE_ROW) {
        // An integer field takes what fits an int; anything else is no value
        // this row can be read with.
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const int col = static_cast<int>(c);
            const NDataField* field = into.GetField(fields[c]);
            if (sqlite3_column_type(stmt, col) != SQLITE_INTEGER || field->GetFieldType() != NFT_Integer ||
                field->IsTextField())
                continue;
            const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) continue;
            const unsigned char* id = idColumn >= 0 ? sqlite3_column_text(stmt, idColumn) : nullptr;
            m_error = "table \"" + table + "\", row id " + (id ? reinterpret_cast<const char*>(id) : "?") + ": \"" +
                      field->GetFieldName() + "\" value " + std::to_string(v) + " is beyond the integer range";
            return false;
        }
        const int row = into.InsertRow(0);
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const int col = static_cast<int>(c);
            const int f = fields[c];
            const NDataField* field = into.GetField(f);
            switch (sqlite3_column_type(stmt, col)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
                if (field->GetFieldType() == NFT_Double)
                    into.SetAsFloat(f, row, static_cast<double>(v));
                else if (field->IsTextField() || v < std::numeric_limits<int>::min() ||
                         v > std::numeric_limits<int>::max())
                    into.SetAsString(f, row, std::to_string(v));
                else
                    into.SetAsInteger(f, row, static_cast<int>(v));
                break;
            }
            case SQLITE_FLOAT: into.SetAsFloat(f, row, sqlite3_column_double(stmt, col)); break;
            default: {
                const void* p = sqlite3_column_blob(stmt, col);
                const int n = sqlite3_column_bytes(stmt, col);
                if (field->IsTextField())
                    into.SetBlob(f, row, p ? p : "", n);
                else
                    into.SetAsString(f, row, std::string(static_cast<const char*>(p ? p : ""), n));
                break;
            }
            }
        }
    }
    return rc == SQLITE_DONE;
}

bool CConnect_sqlite::Load(const std::string& table, NDataModelDataSet& into, const std::string& where,
                           const std::vector<std::string>& params)
{
    CDbParams bound(params.begin(), params.end());
    return LoadInto(table, into, where, bound);
}

int CConnect_sqlite::GetDataSet(CSQLDataSet* table, const std::string& where, const std::vector<std::string>& params)
{
    if (!table) return 0;
    table->SetTableStore(this);
    return table->DoSqlQuery(where, params) ? 1 : 0;
}

bool CConnect_sqlite::InsertRows(const std::string& table, const NDataModelDataSet& set,
                                 const std::vector<NDataRecord*>& rows, bool upsert, bool writeBack)
{
    std::vector<std::string> columns;
    std::vector<int> fields;
    if (!MatchTableFields(table, set, columns, fields)) return false;
    int idField = -1;
    std::string names, marks, updates;
    for (int i : fields) {
        const std::string q = QuoteIdent(set.GetFieldName(i));
        if (qnstr::EqualNoCase(set.GetFieldName(i), "id"))
            idField = i;
        else
            updates += (updates.empty() ? "" : ", ") + q + " = excluded." + q;
        names += (names.empty() ? "" : ", ") + q;
        marks += marks.empty() ? "?" : ", ?";
    }
    std::string sql = "INSERT INTO " + QuoteIdent(table) + " (" + names + ") VALUES (" + marks + ")";
    if (upsert && idField >= 0)
        sql += updates.empty() ? " ON CONFLICT(\"id\") DO NOTHING" : " ON CONFLICT(\"id\") DO UPDATE SET " + updates;
    Savepoint sp(*this);
    if (!sp.Ok()) return false;
    for (NDataRecord* record : rows) {
        CDbParams params;
        for (int f : fields) {
            const NDataValue& cell = record->GetCell(f);
            if (const int* v = std::get_if<int>(&cell))
                params.emplace_back(static_cast<long long>(*v));
            else if (const double* d = std::get_if<double>(&cell))
                params.emplace_back(*d);
            else if (const std::string* s = std::get_if<std::string>(&cell)) {
                if (set.GetField(f)->IsUpdateAsBlobFiled())
                    params.emplace_back(CDbBlob{*s});
                else
                    params.emplace_back(*s);
            } else
                params.emplace_back(std::monostate());
        }
        if (!ExecuteSQL(sql, params)) return false;
        // A row without an id takes the one the table gave it.
        if (writeBack && idField >= 0 && std::holds_alternative<std::monostate>(record->GetCell(idField))) {
            const long long given = sqlite3_last_insert_rowid(m_db);
            if (given > std::numeric_limits<int>::max()) {
                m_error = qnstr::Format("the id %lld given to a new row of %s is beyond int", given, table.c_str());
                return false;
            }
            auto& writable = const_cast<NDataModelDataSet&>(set);
            writable.SetAsInteger(idField, record, static_cast<int>(given));
        }
    }
    if (!sp.Release()) return false;
    m_error.clear();
    return true;
}

bool CConnect_sqlite::Save(const std::string& table, const NDataModelDataSet& set,
                           const std::vector<const NDataRecord*>& rows)
{
    std::vector<NDataRecord*> records;
    for (const NDataRecord* r : rows) {
        if (set.GetRowOfRecord(r) < 0) {
            m_error = "a row that is not of the set";
            return false;
        }
        records.push_back(const_cast<NDataRecord*>(r));
    }
    return InsertRows(table, set, records, false, false);
}

int CConnect_sqlite::SaveRows(const std::string& table, NDataModelDataSet& set)
{
    // Rows read from the table are written back over their stored rows; a
    // row added to the set is inserted, so an id another row holds fails the
    // save instead of overwriting that row.
    std::vector<NDataRecord*> stored, added;
    for (int row = 1; row <= set.GetRowCount(); ++row) {
        NDataRecord* r = set.GetRecordID(row);
        (r->IsNewRow() ? added : stored).push_back(r);
    }
    Savepoint sp(*this);
    if (!sp.Ok()) return 0;
    if (!stored.empty() && !InsertRows(table, set, stored, true, true)) return 0;
    if (!added.empty() && !InsertRows(table, set, added, false, true)) return 0;
    if (!sp.Release()) return 0;
    m_error.clear();
    set.AcceptChanges();
    return 1;
}

int CConnect_sqlite::DeleteRows(const std::string& table, const std::string& where, const CDbParams& params)
{
    if (!CheckTable(table)) return 0;
    std::string sql = "DELETE FROM " + QuoteIdent(table);
    if (!where.empty()) sql += " WHERE " + where;
    return ExecuteSQL(sql, params);
}

int CConnect_sqlite::GetMaxID(const std::string& table, long long& maxId)
{
    if (!CheckTable(table)) return 0;
    long long v = 0;
    if (!QueryInt("SELECT coalesce(max(\"id\"), 0) FROM " + QuoteIdent(table), {}, v)) return 0;
    maxId = v;
    return 1;
}
