// What the macro loader's tests share: a script tree, a database made with
// SQLite alone, and the rows of its macros table.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TestKit/TestKit.h"

namespace mltest {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The (key_ch, content) rows of the macros table in id order; one row
// ("<error>", SQLite's message) when they cannot be read.
inline Rows MacroRows(const std::filesystem::path& db)
{
    Rows rows;
    sqlite3* h = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(db.string().c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(h, "select key_ch, content from macros order by id", -1, &stmt, nullptr) != SQLITE_OK) {
        rows.emplace_back("<error>", sqlite3_errmsg(h));
    } else {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto text = [&](int c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                return std::string(t ? t : "");
            };
            rows.emplace_back(text(0), text(1));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(h);
    return rows;
}

// Runs statements on a database file (made when missing); "" or the error.
inline std::string RunSql(const std::filesystem::path& db, const std::string& sql)
{
    sqlite3* h = nullptr;
    std::string why;
    char* message = nullptr;
    if (sqlite3_open(db.string().c_str(), &h) != SQLITE_OK ||
        sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        why = message ? message : sqlite3_errmsg(h);
    sqlite3_free(message);
    sqlite3_close(h);
    return why;
}

// A database whose macros table holds one old script.
inline std::filesystem::path OldScriptsDb(const std::filesystem::path& dir)
{
    const auto db = dir / "old.qndb";
    RunSql(db,
           "create table macros(id integer primary key, key_ch text, content text);"
           "insert into macros values (99, 'old.js', 'old text');");
    return db;
}

// The tree of the import: three scripts among files and folders that are
// not imported. a.js holds a zero byte, sub/b.js GBK text.
inline std::filesystem::path ScriptTree(const char* name)
{
    const auto root = qntest::MakeDir(name);
    qntest::WriteFile(root / "a.js", std::string("var a = 1;\0after the zero", 25));
    qntest::WriteFile(root / "sub" / "b.js", "// \xd6\xd0\xce\xc4");  // "中文" in GBK
    qntest::WriteFile(root / ".git" / "c.js", "hidden");
    qntest::WriteFile(root / "d.JS", "capitals");
    qntest::WriteFile(root / "e.js.bak", "backup");
    qntest::WriteFile(root / ".js", "named .js");
    return root;
}

inline const Rows& TreeRows()
{
    static const Rows rows = {{".js", "named .js"}, {"a.js", "var a = 1;"}, {"sub\\b.js", "// 中文"}};
    return rows;
}

}  // namespace mltest
