// The program macroloader run from its command line.
#include <gtest/gtest.h>

#include "MacroLoaderTestSupport.h"
#include "ToolChest/QnMfcFun.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>

namespace {

using mltest::MacroRows;

qntest::RunResult Loader(std::vector<std::string> args)
{
    args.insert(args.begin(), {MACROLOADER_EXE, "--data", qntest::DataHome().string()});
    return qntest::RunProgram(args);
}

std::string Config(const char* key)
{
    std::string value = "<none>";
    QnMfc::Fun::ReadIniFileInfo("MacroLoader", key, value, (qntest::DataHome() / "SysData" / "QnConfig.ini").string());
    return value;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(MacroLoaderProgram, ImportsTheScriptsOfATreeAndClearsThem)
{
    const auto tree = mltest::ScriptTree("tree");
    const auto db = qntest::MakeDir("db") / "macros.qndb";
    auto r = Loader({"import", "--scripts", tree.string(), "--db", db.string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "导入脚本成功!\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "导入文件数：3\n")) << r.out;
    EXPECT_EQ(MacroRows(db), mltest::TreeRows());
    EXPECT_EQ(Config("ScriptPath"), tree.string());
    EXPECT_EQ(Config("DbPath"), db.string());

    // A trailing separator gives the same keys (it cut one more character
    // off each), and a second import replaces the first.
    r = Loader({"import", "--scripts", tree.string() + "/", "--db", db.string()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(MacroRows(db), mltest::TreeRows());
    // So does the folder written with "\" between its parts, as a stored
    // Windows path reads.
    std::string windows = tree.string() + "\\";
    std::replace(windows.begin(), windows.end(), '/', '\\');
    r = Loader({"import", "--scripts", windows, "--db", db.string()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(MacroRows(db), mltest::TreeRows());

    r = Loader({"clear", "--db", db.string()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "清空脚本成功!\n");
    EXPECT_TRUE(MacroRows(db).empty());
}

// Paths of 260 characters and more are searched and keyed whole: a script
// three folders of 100 characters deep is imported with its full key.
TEST(MacroLoaderProgram, ScriptsOnLongPathsAreImportedWhole)
{
    const auto tree = qntest::MakeDir("longtree");
    const std::string part(100, 'p');
    qntest::WriteFile(tree / part / part / part / "long.js", "deep");
    qntest::WriteFile(tree / "short.js", "near");
    ASSERT_GT((tree / part / part / part / "long.js").string().size(), 300u);
    const auto db = qntest::MakeDir("longdb") / "macros.qndb";
    const auto r = Loader({"import", "--scripts", tree.string(), "--db", db.string()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(MacroRows(db), (mltest::Rows{{part + "\\" + part + "\\" + part + "\\long.js", "deep"},
                                           {"short.js", "near"}}));
}

// A failing clear says so (it said "清空脚本成功!" whatever the statement gave).
TEST(MacroLoaderProgram, ClearOfADatabaseWithoutTheTableFails)
{
    const auto db = qntest::MakeDir("clear") / "none.qndb";
    ASSERT_EQ(mltest::RunSql(db, "create table other(a)"), "");
    const auto r = Loader({"clear", "--db", db.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.out, "清空脚本失败!\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "no such table: macros")) << r.out;
    EXPECT_FALSE(Has(r.out, "成功")) << r.out;
}

// Bad input stops the import with a message and leaves the database as it was.
TEST(MacroLoaderProgram, BadInputLeavesTheDatabaseAsItWas)
{
    const auto dir = qntest::MakeDir("bad");
    const auto tree = mltest::ScriptTree("badtree");

    // Not a database: the message names the file (the connection's result
    // was not read, and the import went on without one).
    const auto notes = dir / "notes.qndb";
    const std::string text(4096, 'x');
    qntest::WriteFile(notes, text);
    auto r = Loader({"import", "--scripts", tree.string(), "--db", notes.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.out, "导入脚本失败!")) << r.out;
    EXPECT_TRUE(Has(r.out, notes.string())) << r.out;
    EXPECT_EQ(qntest::ReadFile(notes), text);

    const auto db = mltest::OldScriptsDb(dir);
    const mltest::Rows old = {{"old.js", "old text"}};
    r = Loader({"import", "--scripts", (dir / "nosuch").string(), "--db", db.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.out, (dir / "nosuch").string())) << r.out;
    EXPECT_EQ(MacroRows(db), old);

    r = Loader({"import", "--scripts", "", "--db", db.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "指定文件为空或不存在！\n");
    EXPECT_EQ(MacroRows(db), old);

    // An existing empty folder empties the table.
    r = Loader({"import", "--scripts", qntest::MakeDir("empty").string(), "--db", db.string()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Has(r.out, "导入文件数：0")) << r.out;
    EXPECT_TRUE(MacroRows(db).empty());

    r = Loader({"import", "--scripts", tree.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "usage: macroloader")) << r.err;
}

// The old table is dropped in the transaction that stores the new rows, so
// a store that fails keeps the old scripts (they were dropped first, and
// the failure left the table without them).
TEST(MacroLoaderProgram, AFailedStoreKeepsTheOldScripts)
{
    const auto dir = qntest::MakeDir("fk");
    const auto db = mltest::OldScriptsDb(dir);
    // A row of another table refers to old script 99 until the commit: the
    // new scripts (ids 1 to 3) leave it without its script, so the commit fails.
    ASSERT_EQ(mltest::RunSql(db,
                             "create table uses(m integer references macros(id) deferrable initially deferred);"
                             "insert into uses values (99);"),
              "");
    const auto r = Loader({"import", "--scripts", mltest::ScriptTree("fktree").string(), "--db", db.string()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(Has(r.out, "导入脚本失败!")) << r.out;
    EXPECT_TRUE(Has(r.out, "FOREIGN KEY constraint failed")) << r.out;
    EXPECT_EQ(MacroRows(db), (mltest::Rows{{"old.js", "old text"}}));
}

// Only regular files inside the folder are scripts. Anything else found as
// a script is named, nothing is stored, and the old scripts stay; a link to
// a file inside the folder is read as that file.
TEST(MacroLoaderProgram, ScriptsThatAreNoFilesOfTheFolderFailTheImport)
{
    const auto dir = qntest::MakeDir("unreadable");
    qntest::WriteFile(dir / "secret.txt", "outside text");
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"dangling.js", [](const fs::path& p) { fs::create_symlink("nowhere.js", p); }},
        {"loop.js", [](const fs::path& p) { fs::create_symlink("loop.js", p); }},
        {"zero.js", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"outside.js", [&](const fs::path& p) { fs::create_symlink(dir / "secret.txt", p); }},
        {"fifo.js", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tree = mltest::ScriptTree(c.name);
        c.make(tree / "sub" / c.name);
        const auto db = mltest::OldScriptsDb(qntest::MakeDir("unreadabledb"));
        const auto r = Loader({"import", "--scripts", tree.string(), "--db", db.string()});
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_TRUE(Has(r.out, "导入脚本失败!")) << r.out;
        EXPECT_TRUE(Has(r.out, (tree / "sub" / c.name).string())) << r.out;
        EXPECT_FALSE(Has(r.out, "成功")) << r.out;
        EXPECT_EQ(MacroRows(db), (mltest::Rows{{"old.js", "old text"}}));
    }
    const auto tree = mltest::ScriptTree("insidelink");
    fs::create_symlink("a.js", tree / "link.js");
    const auto db = qntest::MakeDir("insidelinkdb") / "p.qndb";
    const auto r = Loader({"import", "--scripts", tree.string(), "--db", db.string()});
    EXPECT_EQ(r.code, 0) << r.out;
    mltest::Rows rows = mltest::TreeRows();
    rows.insert(rows.begin() + 2, {"link.js", "var a = 1;"});
    EXPECT_EQ(MacroRows(db), rows);
}

}  // namespace

namespace {

// A name holding "\" below the folder would give two scripts one key
// (a\b.js and the b.js of the folder a are both "a\b.js"): such scripts are
// named, nothing is stored and the old scripts stay.
TEST(MacroLoaderProgram, ANameHoldingTheKeysSeparatorFailsTheImport)
{
    for (const char* odd : {"a\\b.js", "x\\y/c.js"}) {
        SCOPED_TRACE(odd);
        const auto tree = mltest::ScriptTree("backslash");
        qntest::WriteFile(tree / "a" / "b.js", "in the folder a");
        qntest::WriteFile(tree / odd, "one file");
        const auto db = mltest::OldScriptsDb(qntest::MakeDir("backslashdb"));
        const auto r = Loader({"import", "--scripts", tree.string(), "--db", db.string()});
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_TRUE(Has(r.out, "导入脚本失败!")) << r.out;
        EXPECT_TRUE(Has(r.out, "the script " + (tree / odd).string() + " holds \"\\\" below the folder")) << r.out;
        EXPECT_FALSE(Has(r.out, (tree / "a" / "b.js").string())) << r.out;
        EXPECT_EQ(MacroRows(db), (mltest::Rows{{"old.js", "old text"}}));
    }
}

// Without a command the dialog runs on the script's actions.
TEST(MacroLoaderProgram, RunsTheDialogOnAScript)
{
    const auto tree = mltest::ScriptTree("dlgprog");
    const auto db = qntest::MakeDir("dlgprogdb") / "p.qndb";
    const std::string script = "dlg:set 1002 " + tree.string() + "\ndlg:set 1003 " + db.string() +
                               "\ndlg:click 1\nmb:ok\ndlg:cancel\n";
    auto r = qntest::RunProgram({MACROLOADER_EXE, "--script", "-"}, script);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "导入脚本成功!")) << r.out;
    EXPECT_EQ(MacroRows(db), mltest::TreeRows());

    // A clear that fails ends the program with a failure.
    r = qntest::RunProgram({MACROLOADER_EXE, "--script", "-"}, "dlg:click 1007\nmb:ok\ndlg:cancel\n");
    EXPECT_EQ(r.code, 0) << r.out;  // the configuration holds both paths, so the clear ran
    ASSERT_EQ(mltest::RunSql(db, "drop table macros"), "");
    r = qntest::RunProgram({MACROLOADER_EXE, "--script", "-"}, "dlg:click 1007\nmb:ok\ndlg:cancel\n");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(Has(r.out, "清空脚本失败!")) << r.out;
    r = qntest::RunProgram({MACROLOADER_EXE, "--script", "/nonexistent/script.txt"});
    EXPECT_EQ(r.code, 1);
}

}  // namespace
