// The database bridge's row streaming and the macro loader's import.
//
// FillDataSet streams 10,000 and 100,000 rows of a two-column table into a
// sink that only counts; beside it the same rows read with SQLite alone.
// Linear streaming gives t(100,000)/t(10,000) near 10, and the peak memory
// of the process grows by no more than the first run's working set.
//
// The import stores 2,000 scripts of about 1 KB in 20 folders in one
// transaction; beside it the search and reading of the same files alone.
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "MacroLoader/MacroLoaderDlg.h"
#include "MacroLoader/QNFileControl.h"
#include "SqlBridge/DBFactory.h"
#include "SqlBridge/SqlBridge.h"

namespace fs = std::filesystem;

namespace {

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

long PeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct CountingSink : IDataFill {
    long values = 0, rows = 0;
    void SetValue(int, int, const std::string&, VARIANT*) override { ++values; }
    void NewRow() override { ++rows; }
};

double SqliteAlone(const std::string& file, int rows)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "select a, b from t limit " + std::to_string(rows);
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    const auto start = std::chrono::steady_clock::now();
    long sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) sum += sqlite3_column_bytes(stmt, 1) + sqlite3_column_int(stmt, 0);
    const double t = Seconds(start);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return sum > 0 ? t : -1;
}

void StreamRows(const fs::path& dir)
{
    const std::string file = (dir / "rows.db").string();
    auto* bridge = static_cast<CSqlBridge*>(CDBFactory::GetSingle(DATASERVICE_COMPONENT));
    bridge->Init();
    bridge->Connect(file, "", "");
    bridge->ExecuteNonQuery("create table t(a integer, b text)");
    bridge->BeginTrans();
    bridge->ExecuteNonQuery(
        "insert into t with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
        "select i, 'row ' || i || ' of the table' from n");
    bridge->Commit();

    std::printf("FillDataSet (2 columns)     rows       time s   SQLite alone s   ratio   peak KB\n");
    double previous = 0;
    for (int rows : {10000, 100000}) {
        // The best of three runs of each.
        CountingSink sink;
        double t = 1e9, alone = 1e9;
        for (int run = 0; run < 3; ++run) {
            sink = CountingSink();
            const auto start = std::chrono::steady_clock::now();
            bridge->FillDataSet(&sink, "select a, b from t limit " + std::to_string(rows));
            t = std::min(t, Seconds(start));
            alone = std::min(alone, SqliteAlone(file, rows));
        }
        std::printf("                            %-9ld  %-8.4f %-16.4f %-7.1f %ld%s\n", sink.rows, t, alone,
                    alone > 0 ? t / alone : 0.0, PeakKb(),
                    previous > 0 ? ("   t(100,000)/t(10,000) = " + std::to_string(t / previous)).c_str() : "");
        previous = t;
    }
    bridge->DisConnect();
    CDBFactory::Release();
}

void ImportScripts(const fs::path& dir)
{
    const fs::path scripts = dir / "scripts";
    const std::string text(1000, 'x');
    for (int i = 0; i < 2000; ++i) {
        const fs::path file = scripts / ("folder" + std::to_string(i % 20)) / ("script" + std::to_string(i) + ".js");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "// script " << i << "\n" << text << "\n";
    }

    auto start = std::chrono::steady_clock::now();
    CQNFileControl files;
    std::vector<std::string> found;
    files.CollectFiles(found, scripts.string(), ".js");
    std::size_t bytes = 0;
    for (const std::string& path : found) bytes += std::char_traits<char>::length(CQNFileControl::ReadWholeFile(path).get());
    const double reading = Seconds(start);

    CMacroLoaderDlg dialog;
    dialog.SetMessageSink([](const std::string&) {});
    dialog.LoadConfig();
    dialog.m_strScriptPath = scripts.string();
    dialog.m_strDbPath = (dir / "macros.qndb").string();
    start = std::chrono::steady_clock::now();
    const int done = dialog.Import();
    const double import = Seconds(start);
    std::printf("\nimport of %zu scripts (%zu bytes): %.4f s (%s); reading the files alone %.4f s; ratio %.1f\n",
                found.size(), bytes, import, done ? "stored" : "FAILED", reading, import / reading);
}

}  // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("qn-bench-sqlbridge-" + std::to_string(getpid()));
    fs::create_directories(dir / "home" / "SysData");
    // The import writes its paths into the configuration of this data folder.
    setenv("QN_HOME", (dir / "home").string().c_str(), 1);
    StreamRows(dir);
    ImportScripts(dir);
    fs::remove_all(dir);
    return 0;
}
