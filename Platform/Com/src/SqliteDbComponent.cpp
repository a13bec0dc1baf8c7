// The database connection component over SQLite, and its statement cursor.
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <variant>

#include "Com/DbComponent.h"
#include "TableCache/NDataModelDataSet.h"
#include "Win/OutputFile.h"
#include "Win/Paths.h"

namespace {

using qncom::SameId;

// A column value of a row, as SQLite stores it.
struct CBlobValue {
    SAFEARRAY_BYTES bytes;
};
using CCell = std::variant<std::monostate, long long, double, std::string, CBlobValue>;

CCell ReadCell(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return static_cast<long long>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
        const int n = sqlite3_column_bytes(stmt, column);
        return CBlobValue{SAFEARRAY_BYTES(data, data + n)};
    }
    default: return std::monostate();
    }
}

void ToVariant(const CCell& cell, VARIANT& value)
{
    value = VARIANT();
    if (const auto* i = std::get_if<long long>(&cell)) {
        value.vt = (*i >= INT_MIN && *i <= INT_MAX) ? VT_I4 : VT_I8;
        value.llVal = *i;
    } else if (const auto* d = std::get_if<double>(&cell)) {
        value.vt = VT_R8;
        value.dblVal = *d;
    } else if (const auto* s = std::get_if<std::string>(&cell)) {
        value.vt = VT_BSTR;
        value.bstrVal = *s;
    } else if (const auto* b = std::get_if<CBlobValue>(&cell)) {
        value.vt = VT_ARRAY | VT_UI1;
        value.bytes = b->bytes;
    } else {
        value.vt = VT_NULL;
    }
}

// True when only blanks and ';' follow a statement.
bool OnlyBlanks(const char* tail)
{
    for (; tail && *tail; ++tail)
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n') return false;
    return true;
}

class CSqliteDbComponent;

class CSqliteRecordset final : public IDbComponentRecordset, public ISupportErrorInfo {
public:
    CSqliteRecordset(CSqliteDbComponent* owner, sqlite3_stmt* stmt, bool hasRow);

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        if (SameId(iid, IID_IUnknown) || SameId(iid, IID_IDbComponentRecordset)) {
            *object = static_cast<IDbComponentRecordset*>(this);
        } else if (SameId(iid, IID_ISupportErrorInfo)) {
            *object = static_cast<ISupportErrorInfo*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return SameId(iid, IID_IDbComponentRecordset) ? S_OK : S_FALSE;
    }
    QN_COM_REFCOUNT()

    HRESULT GetFieldCount(long* count) override
    {
        if (!count) return E_POINTER;
        *count = sqlite3_column_count(m_stmt);
        return S_OK;
    }
    HRESULT Unused4() override { return E_NOTIMPL; }
    HRESULT GetField(long index, BSTR* name, VARIANT* value) override
    {
        if (!name || !value) return E_POINTER;
        if (!m_hasRow || index < 0 || index >= sqlite3_column_count(m_stmt)) {
            SetErrorInfo("no such column of the current row: " + std::to_string(index));
            return E_INVALIDARG;
        }
        const char* column = sqlite3_column_name(m_stmt, static_cast<int>(index));
        *name = column ? column : "";
        ToVariant(ReadCell(m_stmt, static_cast<int>(index)), *value);
        return S_OK;
    }
    HRESULT MoveNext(VARIANT_BOOL* more) override;
    HRESULT HasRow(VARIANT_BOOL* hasRow) override
    {
        if (!hasRow) return E_POINTER;
        *hasRow = m_hasRow ? 1 : 0;
        return S_OK;
    }

private:
    ~CSqliteRecordset();

    CSqliteDbComponent* m_owner;
    sqlite3_stmt* m_stmt;
    bool m_hasRow;
};

class CSqliteDbComponent final : public qncom::CDbComponentBase, public ISupportErrorInfo {
public:
    // --- IUnknown and ISupportErrorInfo ----------------------------------------
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        if (SameId(iid, IID_IUnknown) || SameId(iid, IID_IDbComponent)) {
            *object = static_cast<IDbComponent*>(this);
        } else if (SameId(iid, IID_ISupportErrorInfo)) {
            *object = static_cast<ISupportErrorInfo*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    QN_COM_REFCOUNT()
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return SameId(iid, IID_IDbComponent) ? S_OK : S_FALSE;
    }

    // --- connection ------------------------------------------------------------
    HRESULT GetErrorText(BSTR* text) override
    {
        if (!text) return E_POINTER;
        *text = m_error;
        return S_OK;
    }
    HRESULT Connect(const BSTR& text1, const BSTR& /*text2*/, const BSTR& /*text3*/, short* result) override
    {
        if (!result) return E_POINTER;
        Close();
        m_error.clear();
        const std::string file = qnwin::ResolvePath(text1);
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            m_folder = std::filesystem::absolute(file).parent_path().string();
            sqlite3_set_authorizer(db, &CSqliteDbComponent::Authorize, this);
            // Reading the schema fails for a file that is not a database.
            char* message = nullptr;
            if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message) == SQLITE_OK) {
                m_db = db;
                *result = 1;
                return S_OK;
            }
            m_error = "cannot open the database " + file + ": " + (message ? message : sqlite3_errmsg(db));
            sqlite3_free(message);
        } else {
            m_error = "cannot open the database " + file + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        }
        sqlite3_close_v2(db);
        *result = 0;
        return S_OK;
    }
    HRESULT Disconnect(short* result) override
    {
        if (!result) return E_POINTER;
        Close();
        *result = 1;
        return S_OK;
    }
    HRESULT PostConnect(short* result) override
    {
        if (!result) return E_POINTER;
        if (m_db) sqlite3_busy_timeout(m_db, 5000);
        *result = m_db ? 1 : 0;
        return S_OK;
    }

    // --- statements --------------------------------------------------------------
    HRESULT Retrieve(const BSTR& query, BSTR* text, short* result) override
    {
        if (!text || !result) return Missing();
        if (!m_db) return NotConnected();
        std::string value;
        *result = FirstValue(query, [&](sqlite3_stmt* stmt) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (t) value.assign(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }) >= 0;
        if (*result) *text = value;
        return S_OK;
    }
    HRESULT RetrieveXml(const BSTR& query, BSTR* xml, VARIANT* value, long start, long count,
                        short* result) override;
    HRESULT Execute(const BSTR& statement, VARIANT* value, short* result) override
    {
        if (!result) return Missing();
        if (!m_db) return NotConnected();
        *result = Run(statement, nullptr) ? 1 : 0;
        if (value && *result) {
            *value = VARIANT();
            value->vt = VT_I4;
            value->llVal = sqlite3_changes(m_db);
        }
        return S_OK;
    }
    HRESULT BeginTrans(short* result) override { return Simple("BEGIN", result); }
    HRESULT Commit(short* result) override { return Simple("COMMIT", result); }
    HRESULT Rollback() override
    {
        if (!m_db) return NotConnected();
        if (Run("ROLLBACK", nullptr)) return S_OK;
        SetErrorInfo(m_error);
        return E_FAIL;
    }

    // --- blobs -------------------------------------------------------------------
    HRESULT SelectBlob(const BSTR& query, SAFEARRAY_BYTES* bytes, short* result) override
    {
        if (!bytes || !result) return Missing();
        if (!m_db) return NotConnected();
        SAFEARRAY_BYTES got;
        *result = FirstValue(query, [&](sqlite3_stmt* stmt) { got = ColumnBytes(stmt); }) > 0;
        *bytes = std::move(got);
        return S_OK;
    }
    HRESULT SelectBlobToFile(const BSTR& query, const BSTR& path, short* result) override
    {
        if (!result) return Missing();
        if (!m_db) return NotConnected();
        SAFEARRAY_BYTES got;
        *result = 0;
        if (FirstValue(query, [&](sqlite3_stmt* stmt) { got = ColumnBytes(stmt); }) <= 0) {
            if (m_error.empty()) m_error = "the query gave no row: " + query;
            return S_OK;
        }
        // Not through a FIFO (the open would wait for a reader), a folder or a
        // link out of its folder; a write cut short leaves the old file whole.
        const std::string file = qnwin::ResolvePath(path);
        std::string why;
        if (!qnwin::WriteOutputFile(file, std::string_view(reinterpret_cast<const char*>(got.data()), got.size()), "",
                                    why)) {
            m_error = "cannot write " + file + ": " + why;
            return S_OK;
        }
        *result = 1;
        return S_OK;
    }
    HRESULT UpdateBlob(const BSTR& statement, const SAFEARRAY_BYTES& bytes, short* result) override
    {
        if (!result) return Missing();
        if (!m_db) return NotConnected();
        *result = Run(statement, &bytes) ? 1 : 0;
        return S_OK;
    }
    HRESULT UpdateBlobFromFile(const BSTR& statement, const BSTR& path, short* result) override
    {
        if (!result) return Missing();
        if (!m_db) return NotConnected();
        const std::string file = qnwin::ResolvePath(path);
        SAFEARRAY_BYTES bytes;
        std::string failure;
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(file, ec);
        if (std::filesystem::is_directory(status)) {
            failure = std::strerror(EISDIR);
        } else if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            // A FIFO or a device: its open would wait, or its bytes never end.
            failure = "it is not a regular file";
        } else {
            std::ifstream in(file, std::ios::binary);
            try {
                if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            } catch (const std::ios_base::failure&) {
                in.setstate(std::ios::badbit);  // a read error of the stream's buffer
            }
            if (!in.is_open() || in.bad()) failure = std::strerror(errno);
        }
        if (!failure.empty()) {
            m_error = "cannot read " + file + ": " + failure;
            *result = 0;
            return S_OK;
        }
        *result = Run(statement, &bytes) ? 1 : 0;
        return S_OK;
    }

    // --- cursor --------------------------------------------------------------------
    HRESULT Query(const BSTR& query, IDbComponentRecordset** recordset) override
    {
        if (!recordset) return Missing();
        *recordset = nullptr;
        if (!m_db) return NotConnected();
        sqlite3_stmt* stmt = Prepare(query);
        if (!stmt) {
            SetErrorInfo(m_error);
            return E_FAIL;
        }
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            Fail();
            sqlite3_finalize(stmt);
            SetErrorInfo(m_error);
            return E_FAIL;
        }
        *recordset = new CSqliteRecordset(this, stmt, rc == SQLITE_ROW);
        return S_OK;
    }

    // The cursor's failure, kept as the component's last error.
    void Fail() { m_error = sqlite3_errmsg(m_db); }
    const std::string& LastError() const { return m_error; }

private:
    ~CSqliteDbComponent() { Close(); }

    void Close()
    {
        // A cursor still open keeps the connection until it is released.
        if (m_db) sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

    HRESULT NotConnected()
    {
        SetErrorInfo("the database component is not connected");
        return E_UNEXPECTED;
    }
    HRESULT Missing()
    {
        SetErrorInfo("a result of the call has no place (null pointer)");
        return E_POINTER;
    }

    HRESULT Simple(const char* sql, short* result)
    {
        if (!result) return Missing();
        if (!m_db) return NotConnected();
        *result = Run(sql, nullptr) ? 1 : 0;
        return S_OK;
    }

    // A database attached by a statement lies in the folder of the connected
    // one (or in memory): a statement must not create files elsewhere. The
    // pragma writable_schema is refused: with it a statement may edit
    // sqlite_master, after which the database no longer opens.
    // `arg` is the pragma's name, or the file an attach names.
    static int Authorize(void* self, int action, const char* arg, const char*, const char*, const char*)
    {
        if (action == SQLITE_PRAGMA) {
            if (!arg || sqlite3_stricmp(arg, "writable_schema") != 0) return SQLITE_OK;
            static_cast<CSqliteDbComponent*>(self)->m_refusal =
                "the pragma writable_schema is refused: it would let a statement damage the database's schema";
            return SQLITE_DENY;
        }
        if (action != SQLITE_ATTACH) return SQLITE_OK;
        const std::string name = arg ? arg : "";
        if (name.empty() || name == ":memory:") return arg ? SQLITE_OK : SQLITE_DENY;
        auto* c = static_cast<CSqliteDbComponent*>(self);
        if (name.rfind("file:", 0) == 0 || !qnwin::IsBelowFolder(name, c->m_folder)) return SQLITE_DENY;
        return SQLITE_OK;
    }

    // One statement, or null with the error kept. Values come bound: a
    // statement holding a parameter that nothing binds is refused (SQLite
    // would run it with NULL), unless the caller binds bytes to it.
    sqlite3_stmt* Prepare(const std::string& sql, bool bindsBytes = false)
    {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        m_refusal.clear();
        if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) {
            Fail();
            // The authorizer's refusal says by name what was refused.
            if (!m_refusal.empty()) m_error += ": " + m_refusal;
            return nullptr;
        }
        if (!stmt) {
            m_error = "no statement in: " + sql;
            return nullptr;
        }
        if (!OnlyBlanks(tail)) {
            sqlite3_finalize(stmt);
            m_error = "only one statement is run at a time: " + sql;
            return nullptr;
        }
        if (!bindsBytes && sqlite3_bind_parameter_count(stmt) > 0) {
            sqlite3_finalize(stmt);
            m_error = "the statement holds a parameter that no value is bound to: " + sql;
            return nullptr;
        }
        return stmt;
    }

    // Runs a statement to its end, with `blob` bound to its single '?'.
    bool Run(const std::string& sql, const SAFEARRAY_BYTES* blob)
    {
        sqlite3_stmt* stmt = Prepare(sql, blob != nullptr);
        if (!stmt) return false;
        bool ok = true;
        if (blob) {
            if (sqlite3_bind_parameter_count(stmt) != 1) {
                m_error = "the statement must hold exactly one \"?\" for the bytes: " + sql;
                ok = false;
            } else {
                const int rc = blob->empty()
                                   ? sqlite3_bind_zeroblob(stmt, 1, 0)
                                   : sqlite3_bind_blob64(stmt, 1, blob->data(), blob->size(), SQLITE_TRANSIENT);
                if (rc != SQLITE_OK) {
                    Fail();
                    ok = false;
                }
            }
        }
        if (ok) {
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                Fail();
                ok = false;
            }
        }
        sqlite3_finalize(stmt);
        if (ok) m_error.clear();
        return ok;
    }

    // Runs a query and hands its first row to `read`: 1 when a row with a
    // non-null first column came, 0 for no row or null, -1 when it failed.
    template <class Read>
    int FirstValue(const std::string& sql, Read read)
    {
        sqlite3_stmt* stmt = Prepare(sql);
        if (!stmt) return -1;
        int answer = 0;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (sqlite3_column_count(stmt) > 0 && sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
                read(stmt);
                answer = 1;
            }
        } else if (rc != SQLITE_DONE) {
            Fail();
            answer = -1;
        }
        sqlite3_finalize(stmt);
        if (answer >= 0) m_error.clear();
        return answer;
    }

    static SAFEARRAY_BYTES ColumnBytes(sqlite3_stmt* stmt)
    {
        const void* data = sqlite3_column_blob(stmt, 0);
        const int n = sqlite3_column_bytes(stmt, 0);
        const auto* p = static_cast<const std::uint8_t*>(data);
        return n > 0 ? SAFEARRAY_BYTES(p, p + n) : SAFEARRAY_BYTES();
    }

    sqlite3* m_db = nullptr;
    std::string m_folder;  // of the connected database
    std::string m_refusal;  // why the authorizer refused the statement being prepared
    std::string m_error;
};

CSqliteRecordset::CSqliteRecordset(CSqliteDbComponent* owner, sqlite3_stmt* stmt, bool hasRow)
    : m_owner(owner), m_stmt(stmt), m_hasRow(hasRow)
{
    m_owner->AddRef();
}

CSqliteRecordset::~CSqliteRecordset()
{
    sqlite3_finalize(m_stmt);
    m_owner->Release();
}

HRESULT CSqliteRecordset::MoveNext(VARIANT_BOOL* more)
{
    if (!more) return E_POINTER;
    if (!m_hasRow) {
        *more = 0;
        return S_OK;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        m_hasRow = false;
        const char* message = sqlite3_errmsg(sqlite3_db_handle(m_stmt));
        SetErrorInfo(message ? message : "the query failed");
        return E_FAIL;
    }
    m_hasRow = rc == SQLITE_ROW;
    *more = m_hasRow ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// The field kind of a column: TableCache's codes 3, 6 and 15 (blob: 15 and
// marked), from the values it holds, else from its declared type.
struct CColumnKind {
    int type = 15;
    bool blob = false;
};

CColumnKind KindOf(const std::vector<std::vector<CCell>>& rows, std::size_t column, const char* declared)
{
    bool any = false, ints = true, numbers = true, blob = false;
    for (const auto& row : rows) {
        const CCell& c = row[column];
        if (std::holds_alternative<std::monostate>(c)) continue;
        any = true;
        if (const auto* i = std::get_if<long long>(&c)) {
            if (*i < INT_MIN || *i > INT_MAX) ints = false;
        } else if (std::holds_alternative<double>(c)) {
            ints = false;
        } else {
            ints = numbers = false;
            blob = blob || std::holds_alternative<CBlobValue>(c);
        }
    }
    if (any) {
        if (ints) return {3, false};
        if (numbers) return {6, false};
        return {15, blob};
    }
    std::string decl = declared ? declared : "";
    for (char& ch : decl) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (decl.find("INT") != std::string::npos) return {3, false};
    if (decl.find("REAL") != std::string::npos || decl.find("FLOA") != std::string::npos ||
        decl.find("DOUB") != std::string::npos)
        return {6, false};
    if (decl.find("BLOB") != std::string::npos) return {15, true};
    return {15, false};
}

HRESULT CSqliteDbComponent::RetrieveXml(const BSTR& query, BSTR* xml, VARIANT* value, long start, long count,
                                        short* result)
{
    if (!xml || !result) return Missing();
    if (!m_db) return NotConnected();
    *result = 0;
    sqlite3_stmt* stmt = Prepare(query);
    if (!stmt) return S_OK;
    const int columns = sqlite3_column_count(stmt);
    std::vector<std::vector<CCell>> rows;
    long seen = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (seen++ < start) continue;
        if (count >= 0 && static_cast<long>(rows.size()) >= count) continue;
        std::vector<CCell>& row = rows.emplace_back();
        for (int c = 0; c < columns; ++c) row.push_back(ReadCell(stmt, c));
    }
    if (rc != SQLITE_DONE) {
        Fail();
        sqlite3_finalize(stmt);
        return S_OK;
    }
    NDataModelDataSet set;
    std::vector<CColumnKind> kinds;
    for (int c = 0; c < columns; ++c) {
        const CColumnKind kind = KindOf(rows, static_cast<std::size_t>(c), sqlite3_column_decltype(stmt, c));
        const char* name = sqlite3_column_name(stmt, c);
        std::string field = name && *name ? name : "column" + std::to_string(c + 1);
        // A name met twice (any case) gets the column's number, and more until
        // no column has it yet (an earlier column may be named so already).
        while (set.GetFieldIndex(field) >= 0) field += "_" + std::to_string(c + 1);
        set.AddField(field, kind.type);
        if (kind.blob) set.SetUpdateAsBlobFiled(c, 1);
        kinds.push_back(kind);
    }
    sqlite3_finalize(stmt);
    for (const auto& row : rows) {
        const int r = set.InsertRow(0);
        for (int c = 0; c < columns; ++c) {
            const CCell& cell = row[static_cast<std::size_t>(c)];
            if (const auto* i = std::get_if<long long>(&cell)) {
                if (kinds[static_cast<std::size_t>(c)].type == 3)
                    set.SetAsInteger(c, r, static_cast<int>(*i));
                else if (kinds[static_cast<std::size_t>(c)].type == 6)
                    set.SetAsFloat(c, r, static_cast<double>(*i));
                else
                    set.SetAsString(c, r, std::to_string(*i));
            } else if (const auto* d = std::get_if<double>(&cell)) {
                if (kinds[static_cast<std::size_t>(c)].type == 6) {
                    set.SetAsFloat(c, r, *d);
                } else {
                    VARIANT v;
                    v.vt = VT_R8;
                    v.dblVal = *d;
                    set.SetAsString(c, r, qncom::VariantText(v));
                }
            } else if (const auto* s = std::get_if<std::string>(&cell)) {
                set.SetBlob(c, r, s->data(), static_cast<int>(s->size()));
            } else if (const auto* b = std::get_if<CBlobValue>(&cell)) {
                set.SetBlob(c, r, b->bytes.data(), static_cast<int>(b->bytes.size()));
            }
        }
    }
    set.SaveDataSetXMLBuf(*xml);
    if (value) {
        *value = VARIANT();
        value->vt = VT_I4;
        value->llVal = static_cast<long long>(rows.size());
    }
    m_error.clear();
    *result = 1;
    return S_OK;
}

}  // namespace

namespace qncom {

IUnknown* CreateSqliteDbComponent()
{
    return static_cast<IDbComponent*>(new CSqliteDbComponent());
}

}  // namespace qncom
