// The demo's bill of a small project database: the heading, floors with
// their items, components and rows, the subtotals and totals in three
// decimals, the CSV (byte-order mark, headings, quoting of texts a
// spreadsheet would run) and HTML forms, and QNBILL writing its files only
// as regular files inside the project folder.
#include "App/BillReport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Host/ProjectRunMark.h"
#include "TestKit/TestKit.h"

namespace {

namespace fs = std::filesystem;

// Three floors (stored out of their sort order), four components, six rows:
// a component with two rows, two rows of 1.2344 (1.234 each, so 2.468 and
// not the 2.469 of their unrounded sum), a column type on two floors, a
// layer of the component's own floor before the one for all floors, and
// texts with a comma, quotes and markup.
fs::path SmallProject(const char* name = "billreport")
{
    const fs::path db = qntest::MakeDir(name) / "project.qndb";
    sqlite3* h = nullptr;
    EXPECT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    const char* sql =
        "CREATE TABLE Floor (id INTEGER PRIMARY KEY, lcmc TEXT, sortid INTEGER);"
        "CREATE TABLE Components (id INTEGER PRIMARY KEY, comtype INTEGER, comname TEXT, floorid INTEGER);"
        "CREATE TABLE Result (id INTEGER PRIMARY KEY, comid INTEGER, qddeid TEXT, qddename TEXT, unit TEXT, "
        "quantity TEXT, transformula TEXT);"
        "CREATE TABLE LayerInfo (id INTEGER PRIMARY KEY, comtype INTEGER, floorid INTEGER, layername TEXT);"
        "CREATE TABLE ProjectInfo (id INTEGER PRIMARY KEY, parmname TEXT, disparmname TEXT, parmvalue TEXT);"
        "INSERT INTO Floor VALUES (2, '2', 3), (1, '1', 2), (0, '基础层', 1);"
        "INSERT INTO Components VALUES (102, 302, 'Q<1>', 1), (103, 201, 'K\"Z\"', 2), (104, 501, 'TJ-1', 0),"
        " (106, 201, 'KZ-1', 1);"
        "INSERT INTO LayerInfo VALUES (1, 201, -1000, '框架柱'), (2, 302, -1000, '混凝土墙'), (3, 501, -1000, '条形基础'),"
        " (4, 501, 0, '条基');"
        "INSERT INTO ProjectInfo VALUES (1, 'QDMode', '清单模式', '1'), (2, 'ProjectName', '工程名称', '小楼 <测试>');"
        "INSERT INTO Result VALUES (1, 103, '010502001', '矩形柱', 'm3', '0.480000', '(0.16*3)'),"
        " (2, 102, '010504001', '直形墙, C30', 'm3', '2.758000', '((0.2*6)*3.3-扣梁0.56)'),"
        " (3, 103, '010502001', '矩形柱', 'm3', '0.528000', '(0.16*3.3) & more'),"
        " (4, 104, '010501002', '带形基础', 'm3', '1.2344', '(1.2344)'),"
        " (5, 104, '010501002', '带形基础', 'm3', '1.2344', '(1.2344)'),"
        " (6, 106, '010502001', '矩形柱', 'm3', '0.5', '(0.5)');";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(h);
    return db;
}

const qnapp::BillHeading kHeading{"小楼 <测试>", "2026-01-02"};

// Runs `sql` on the project database `db`.
void Exec(const fs::path& db, const std::string& sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(h);
}

TEST(BillReportTest, FloorsItemsComponentsAndTotals)
{
    const fs::path db = SmallProject();
    std::vector<qnapp::BillRow> rows;
    std::string error;
    ASSERT_TRUE(qnapp::ReadBill(db.string(), rows, error)) << error;
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(qnapp::ReadProjectName(db.string()), "小楼 <测试>");
    // The floors' sort order, row order within a floor.
    EXPECT_EQ(rows[0].floor, "基础层");
    EXPECT_EQ(rows[2].component, "Q<1>");
    EXPECT_EQ(rows[2].item, "010504001 直形墙, C30");
    EXPECT_EQ(rows[2].type, "混凝土墙");
    EXPECT_EQ(rows[0].type, "条基");
    EXPECT_EQ(rows[5].formula, "(0.16*3.3) & more");

    EXPECT_EQ(qnapp::BillText(kHeading, rows),
              "\n工程量清单\n工程名称: 小楼 <测试>\n日期: 2026-01-02\n明细 6 行"
              "\n== 基础层"
              "\n  010501002 带形基础 | 2.468 m3"
              "\n    TJ-1 (条基) | 2.468 m3"
              "\n      1.234 | (1.2344)"
              "\n      1.234 | (1.2344)"
              "\n== 1层"
              "\n  010502001 矩形柱 | 0.500 m3"
              "\n    KZ-1 (框架柱) | 0.500 m3"
              "\n      0.500 | (0.5)"
              "\n  010504001 直形墙, C30 | 2.758 m3"
              "\n    Q<1> (混凝土墙) | 2.758 m3"
              "\n      2.758 | ((0.2*6)*3.3-扣梁0.56)"
              "\n== 2层"
              "\n  010502001 矩形柱 | 1.008 m3"
              "\n    K\"Z\" (框架柱) | 1.008 m3"
              "\n      0.480 | (0.16*3)"
              "\n      0.528 | (0.16*3.3) & more"
              "\n== 合计 (按项目)"
              "\n  010501002 带形基础 | 2.468 m3"
              "\n  010502001 矩形柱 | 1.508 m3"
              "\n  010504001 直形墙, C30 | 2.758 m3"
              "\n== 合计 (按构件类型)"
              "\n  框架柱 | 010502001 矩形柱 | 1.508 m3"
              "\n  混凝土墙 | 010504001 直形墙, C30 | 2.758 m3"
              "\n  条基 | 010501002 带形基础 | 2.468 m3");

    EXPECT_EQ(qnapp::BillCsv(kHeading, rows),
              "\xEF\xBB\xBF工程名称,小楼 <测试>\r\n日期,2026-01-02\r\n楼层,项目,构件,构件类型,工程量,单位,计算式,小计\r\n"
              "基础层,010501002 带形基础,,,2.468,m3,,本层小计\r\n"
              "基础层,010501002 带形基础,TJ-1,条基,2.468,m3,,构件小计\r\n"
              "基础层,010501002 带形基础,TJ-1,条基,1.234,m3,(1.2344),\r\n"
              "基础层,010501002 带形基础,TJ-1,条基,1.234,m3,(1.2344),\r\n"
              "1层,010502001 矩形柱,,,0.500,m3,,本层小计\r\n"
              "1层,010502001 矩形柱,KZ-1,框架柱,0.500,m3,,构件小计\r\n"
              "1层,010502001 矩形柱,KZ-1,框架柱,0.500,m3,(0.5),\r\n"
              "1层,\"010504001 直形墙, C30\",,,2.758,m3,,本层小计\r\n"
              "1层,\"010504001 直形墙, C30\",Q<1>,混凝土墙,2.758,m3,,构件小计\r\n"
              "1层,\"010504001 直形墙, C30\",Q<1>,混凝土墙,2.758,m3,((0.2*6)*3.3-扣梁0.56),\r\n"
              "2层,010502001 矩形柱,,,1.008,m3,,本层小计\r\n"
              "2层,010502001 矩形柱,\"K\"\"Z\"\"\",框架柱,1.008,m3,,构件小计\r\n"
              "2层,010502001 矩形柱,\"K\"\"Z\"\"\",框架柱,0.480,m3,(0.16*3),\r\n"
              "2层,010502001 矩形柱,\"K\"\"Z\"\"\",框架柱,0.528,m3,(0.16*3.3) & more,\r\n"
              "全部楼层,010501002 带形基础,,,2.468,m3,,项目合计\r\n"
              "全部楼层,010502001 矩形柱,,,1.508,m3,,项目合计\r\n"
              "全部楼层,\"010504001 直形墙, C30\",,,2.758,m3,,项目合计\r\n"
              "全部楼层,010502001 矩形柱,,框架柱,1.508,m3,,构件类型合计\r\n"
              "全部楼层,\"010504001 直形墙, C30\",,混凝土墙,2.758,m3,,构件类型合计\r\n"
              "全部楼层,010501002 带形基础,,条基,2.468,m3,,构件类型合计\r\n");

    const std::string html = qnapp::BillHtml(kHeading, rows);
    for (const char* part : {
             "<p>工程名称: 小楼 &lt;测试&gt;<br>日期: 2026-01-02</p>",
             "<h2>基础层</h2>",
             "<tr class=\"item\"><td>010502001 矩形柱</td><td></td><td></td><td class=\"q\">1.008</td><td>m3</td><td></td></tr>",
             "<tr class=\"component\"><td></td><td>K&quot;Z&quot;</td><td>框架柱</td><td class=\"q\">1.008</td>",
             "<tr class=\"segment\"><td></td><td></td><td></td><td class=\"q\">0.528</td><td>m3</td>"
             "<td>(0.16*3.3) &amp; more</td></tr>",
             "<td>Q&lt;1&gt;</td>",
             "<tr><td>010502001 矩形柱</td><td class=\"q\">1.508</td><td>m3</td></tr>",
             "<tr><td>框架柱</td><td>010502001 矩形柱</td><td class=\"q\">1.508</td><td>m3</td></tr>",
         })
        EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
    EXPECT_EQ(html.find("Q<1>"), std::string::npos);
    EXPECT_EQ(html.find("基础层层"), std::string::npos);
}

// Items and components in reading order: numbers in codes and names by
// their value.
TEST(BillReportTest, ItemsAndComponentsInReadingOrder)
{
    const std::vector<qnapp::BillRow> rows{
        {"1", "KZ-10", "5-25 梁", "10m3", 0.1, "a", 201, "框架柱"},
        {"1", "KZ-2", "5-25 梁", "10m3", 0.2, "b", 201, "框架柱"},
        {"1", "KZ-2", "5-3 基础", "10m3", 0.3, "c", 201, "框架柱"},
        {"1", "KZ-2", "010502001 矩形柱", "m3", 0.4, "d", 201, "框架柱"},
    };
    const std::string text = qnapp::BillText(kHeading, rows);
    const std::size_t bill = text.find("\n  010502001 矩形柱 | 0.400 m3"), quota3 = text.find("\n  5-3 基础 | 0.3000 10m3"),
                      quota25 = text.find("\n  5-25 梁 | 0.3000 10m3"), kz2 = text.find("\n    KZ-2 (框架柱) | 0.2000 10m3"),
                      kz10 = text.find("\n    KZ-10 (框架柱) | 0.1000 10m3");
    EXPECT_LT(bill, quota3) << text;
    EXPECT_LT(quota3, quota25) << text;
    EXPECT_LT(quota25, kz2) << text;
    EXPECT_LT(kz2, kz10) << text;
    EXPECT_NE(kz10, std::string::npos) << text;
}

// A line in tens (hundreds, thousands) of its unit carries one decimal more
// per zero, so that its rows and sums price what the bill line in the unit
// itself bills: the slab's 2.6928 and 2.244 m3 are 2.693 + 2.244 = 4.937 m3
// on the bill line and 0.4937 10m3 on its quota line (0.269 + 0.224 = 0.493
// at three decimals would price 4.93 m3).
TEST(BillReportTest, LinesInTensOfAUnitCarryADecimalPerZero)
{
    const struct {
        const char* unit;
        double first, second;
        const char* rows;  // the two rows and their sum as printed
    } cases[] = {
        {"m3", 2.6928, 2.244, "2.693 2.244 4.937"},
        {"10m3", 0.26928, 0.2244, "0.2693 0.2244 0.4937"},
        {"100m2", 0.026928, 0.02244, "0.02693 0.02244 0.04937"},
        {"1000m3", 0.0026928, 0.002244, "0.002693 0.002244 0.004937"},
        {"10", 0.26928, 0.2244, "0.269 0.224 0.493"},      // a count, no unit of ten
        {"101m", 0.26928, 0.2244, "0.269 0.224 0.493"},
        {"10.5m", 0.26928, 0.2244, "0.269 0.224 0.493"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const std::vector<qnapp::BillRow> rows{{"1", "B-1", "5-38 平板", c.unit, c.first, "(a)", 401, "现浇板"},
                                               {"2", "B-1", "5-38 平板", c.unit, c.second, "(b)", 401, "现浇板"}};
        char first[32], second[32], sum[32];
        ASSERT_EQ(std::sscanf(c.rows, "%31s %31s %31s", first, second, sum), 3);
        const std::string unit = std::string(" ") + c.unit;
        const std::string text = qnapp::BillText(kHeading, rows);
        EXPECT_NE(text.find("\n    B-1 (现浇板) | " + std::string(first) + unit + "\n      " + first + " | (a)"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("\n  5-38 平板 | " + std::string(second) + unit), std::string::npos) << text;
        EXPECT_NE(text.find("\n== 合计 (按项目)\n  5-38 平板 | " + std::string(sum) + unit + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\n  现浇板 | 5-38 平板 | " + std::string(sum) + unit), std::string::npos) << text;
        const std::string csv = qnapp::BillCsv(kHeading, rows);
        EXPECT_NE(csv.find("\r\n全部楼层,5-38 平板,,,"  + std::string(sum) + "," + c.unit + ",,项目合计\r\n"),
                  std::string::npos)
            << csv;
        const std::string html = qnapp::BillHtml(kHeading, rows);
        EXPECT_NE(html.find("<td class=\"q\">" + std::string(sum) + "</td><td>" + c.unit + "</td></tr>"), std::string::npos)
            << html;
    }
}

// A text cell that a spreadsheet would run as a formula is quoted with a
// leading single quote; the quantity, a number, stays a plain number even
// when negative.
TEST(BillReportTest, CsvTextsThatLookLikeFormulasAreQuoted)
{
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+1+2", "\"'+1+2\""},
        {"-扣墙0.1", "\"'-扣墙0.1\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tx", "\"'\tx\""},
        {"a=b-c", "a=b-c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<qnapp::BillRow> rows{{"1", c.text, "A", "m", -0.5, c.text, 1, "T"}};
        const std::string csv = qnapp::BillCsv({c.text, "2026-01-02"}, rows);
        EXPECT_NE(csv.find("工程名称," + std::string(c.cell) + "\r\n"), std::string::npos) << csv;
        EXPECT_NE(csv.find("\r\n1层,A," + std::string(c.cell) + ",T,-0.500,m,"  + c.cell + ",\r\n"), std::string::npos)
            << csv;
    }
}

// A row that no item matched keeps its quantity unset: it is billed as 0.
TEST(BillReportTest, AnUnsetQuantityIsBilledAsZero)
{
    const fs::path db = SmallProject("billreport-unset");
    Exec(db, "UPDATE Result SET quantity = NULL WHERE id = 6");
    std::vector<qnapp::BillRow> rows;
    std::string error;
    ASSERT_TRUE(qnapp::ReadBill(db.string(), rows, error)) << error;
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3].component, "KZ-1");
    EXPECT_EQ(rows[3].quantity, 0.0);
}

TEST(BillReportTest, AMissingDatabaseIsAnError)
{
    std::vector<qnapp::BillRow> rows{{}};
    std::string error;
    const fs::path db = qntest::MakeDir("billreport-none") / "project.qndb";
    EXPECT_FALSE(qnapp::ReadBill(db.string(), rows, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(qnapp::ReadProjectName(db.string()), "");
}

qntest::RunResult RunBill(const fs::path& project)
{
    // Bounded, so that a write that blocks shows as a failure.
    return qntest::RunProgram({"/usr/bin/timeout", "60", QNHOST_EXE, "--data", qntest::DataHome().string(), "--project",
                               project.string(), "--script", "-"},
                              "QNBILL\n");
}

// QNBILL prints the bill with its heading and date and writes both files as
// regular files; a bill.csv that is a link out of the project, a FIFO or a
// folder is refused by name, left as it was, and fails the run.
TEST(BillReportTest, QnBillWritesOnlyRegularFilesInTheProject)
{
    const fs::path project = SmallProject("billreport-run").parent_path();
    const fs::path outside = qntest::MakeDir("billreport-outside") / "far.csv";
    {
        qntest::RunResult r = RunBill(project);
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("工程名称: 小楼 <测试>"), std::string::npos) << r.out;
        EXPECT_TRUE(std::regex_search(r.out, std::regex("\n日期: 20[0-9]{2}-[01][0-9]-[0-3][0-9]\n"))) << r.out;
        for (const char* file : {"bill.csv", "bill.html"}) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(project / file))) << file;
            EXPECT_NE(r.out.find("Wrote " + (project / file).string() + "."), std::string::npos) << r.out;
        }
        EXPECT_EQ(qntest::ReadFile(project / "bill.csv").substr(0, 3), "\xEF\xBB\xBF");
        fs::remove(project / "bill.csv");
    }
    const struct {
        const char* what;
        void (*make)(const fs::path& target, const fs::path& outside);
        const char* why;
    } cases[] = {
        {"a link out of the project",
         [](const fs::path& t, const fs::path& o) {
             qntest::WriteFile(o, "kept");
             fs::create_symlink(o, t);
         },
         "outside the project folder"},
        {"a FIFO", [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }, "FIFO"},
        {"a folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }, "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path csv = project / "bill.csv";
        fs::remove_all(csv);
        c.make(csv, outside);
        const auto before = fs::symlink_status(csv).type();
        qntest::RunResult r = RunBill(project);
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("Cannot write " + csv.string() + ": "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.why), std::string::npos) << r.out;
        EXPECT_EQ(fs::symlink_status(csv).type(), before);
    }
    EXPECT_EQ(qntest::ReadFile(outside), "kept");
    fs::remove_all(project / "bill.csv");
}

// A bill asked for while the project is being calculated waits for the
// calculation to end and bills every floor it wrote, not those done so far.
TEST(BillReportTest, QnBillWaitsForACalculationUnderWay)
{
    const fs::path db = SmallProject("billreport-busy");
    const fs::path project = db.parent_path();
    auto run = std::make_unique<qndb::ProjectRunMark>(project.string(), qndb::ProjectRunMark::kCalculating, 0);
    ASSERT_TRUE(run->Held()) << run->Why();
    const auto start = std::chrono::steady_clock::now();
    std::future<qntest::RunResult> bill = std::async(std::launch::async, [&project] { return RunBill(project); });
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // The calculation writes its last floor's rows and ends.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, "INSERT INTO Result VALUES (7, 106, '010502001', '矩形柱', 'm3', '0.5', '(0.5)')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
    run.reset();
    const qntest::RunResult r = bill.get();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(700));
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("The project is being calculated by process " + std::to_string(::getpid()) +
                         ": waiting for the calculation to end."),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("明细 7 行"), std::string::npos) << r.out;
}

}  // namespace

namespace {

// The bill's files and any temporaries beside them, with their contents.
std::map<std::string, std::string> BillFiles(const fs::path& project)
{
    std::map<std::string, std::string> files;
    for (const auto& [name, content] : qntest::FolderTree(project))
        if (name.find("bill") != std::string::npos) files[name] = content;
    return files;
}

// The run failed naming `why`, billed nothing and left the files as they
// were.
void ExpectRefused(const qntest::RunResult& r, const std::string& why, const fs::path& project,
                   const std::map<std::string, std::string>& before)
{
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find(why), std::string::npos) << why << "\n" << r.out;
    EXPECT_EQ(r.out.find("\n工程量清单"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Wrote "), std::string::npos) << r.out;
    EXPECT_EQ(BillFiles(project), before);
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
}

}  // namespace

// A stored quantity the bill cannot take as a number, or one beyond its
// range (10^12 m3 at three decimals, 10^11 10m3 at four), is named with its
// row and component, and the command bills nothing: neither 0.000 for a text
// (KZ-1 would bill 0.000 for 0.5), nor a wrapped figure for a huge one. So is
// the row at which an item's rows add up beyond the range.
TEST(BillReportTest, QnBillNamesQuantitiesItCannotBill)
{
    const fs::path project = SmallProject("billreport-quantities").parent_path();
    const fs::path db = project / "project.qndb";
    const std::string kz1 = "Result row 6 (component 106 KZ-1): the quantity ";
    const struct {
        std::string stored;  // SQL for the quantity of row 6
        std::string why;
    } cases[] = {
        {"'abc'", kz1 + "\"abc\" is not a number"},
        {"''", kz1 + "\"\" is not a number"},
        {"'0.5 m3'", kz1 + "\"0.5 m3\" is not a number"},
        {"' 0.5'", kz1 + "\" 0.5\" is not a number"},
        {"'nan'", kz1 + "\"nan\" is not a number"},
        {"X'00'", kz1 + "is not a number but a blob"},
        {"'1e300'", kz1 + "\"1e300\" is out of the bill's range"},
        {"1e300", kz1 + "\"1.0e+300\" is out of the bill's range"},
        {"'9.3e15'", kz1 + "\"9.3e15\" is out of the bill's range"},
        {"'-1000000000001'", kz1 + "\"-1000000000001\" is out of the bill's range"},
        {"'1e999'", kz1 + "\"1e999\" is out of the bill's range"},
        {"'Inf'", kz1 + "\"Inf\" is out of the bill's range"},
        {"'-Inf'", kz1 + "\"-Inf\" is out of the bill's range"},
        {"'" + std::string(60, '7') + "'", kz1 + "\"" + std::string(40, '7') + "...\" is out of the bill's range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Exec(db, "UPDATE Result SET quantity = " + c.stored + " WHERE id = 6");
        const auto before = BillFiles(project);
        ExpectRefused(RunBill(project), "Cannot read the bill: " + c.why + ".", project, before);
    }
    // Both rows of a quantity the range holds, but not their sum; and two
    // faults, both named. A quota line in 10m3 has a tenth of the range.
    for (const auto& [sql, why] : std::vector<std::pair<std::string, std::string>>{
             {"UPDATE Result SET quantity = '600000000000' WHERE id IN (1, 3)",
              "Result row 3 (component 103 K\"Z\"): the quantities of 010502001 矩形柱 (m3) add up beyond the bill's range"},
             {"UPDATE Result SET quantity = 'x' WHERE id IN (1, 3)",
              "Result row 1 (component 103 K\"Z\"): the quantity \"x\" is not a number; "
              "Result row 3 (component 103 K\"Z\"): the quantity \"x\" is not a number."},
             {"UPDATE Result SET quantity = '100000000001', unit = '10m3' WHERE id = 1",
              "Result row 1 (component 103 K\"Z\"): the quantity \"100000000001\" is out of the bill's range"},
         }) {
        SCOPED_TRACE(sql);
        Exec(db, "UPDATE Result SET quantity = '0.5', unit = 'm3' WHERE id IN (1, 3, 6);" + sql);
        const auto before = BillFiles(project);
        ExpectRefused(RunBill(project), why, project, before);
    }
    // At the range's edge the figures are still exact.
    Exec(db, "UPDATE Result SET quantity = '999999999999.999' WHERE id = 6; "
             "UPDATE Result SET quantity = '-0.0004', unit = 'm3' WHERE id IN (1, 3)");
    const qntest::RunResult r = RunBill(project);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\n    KZ-1 (框架柱) | 999999999999.999 m3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  框架柱 | 010502001 矩形柱 | 999999999999.999 m3"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n    K\"Z\" (框架柱) | 0.000 m3\n      0.000 | (0.16*3)"), std::string::npos) << r.out;
}

// The bill lists only rows of components on floors of the project. Without
// the tables that say which those are, or with a table that repeats an id
// (each of its rows would be billed once per repeat), the command names the
// table and bills nothing; a row whose component or floor is not there is
// named and left out.
TEST(BillReportTest, QnBillBillsOnlyRowsOfKnownComponentsOnKnownFloors)
{
    const struct {
        const char* what;
        const char* sql;
        const char* why;
    } refused[] = {
        {"no Components", "DROP TABLE Components", "the project database has no Components table"},
        {"no Floor", "DROP TABLE Floor", "the project database has no Floor table"},
        {"no Result", "DROP TABLE Result", "the project database has no Result table"},
        {"no ProjectInfo", "DROP TABLE ProjectInfo", "the project database has no ProjectInfo table"},
        {"no components", "DELETE FROM Components", "the Components table is empty"},
        {"a floor twice",
         "ALTER TABLE Floor RENAME TO Kept; CREATE TABLE Floor (id INTEGER, lcmc TEXT, sortid INTEGER);"
         "INSERT INTO Floor SELECT * FROM Kept; INSERT INTO Floor VALUES (1, '1', 2)",
         "the Floor table repeats the floor id 1"},
        {"a component twice",
         "ALTER TABLE Components RENAME TO Kept; "
         "CREATE TABLE Components (id INTEGER, comtype INTEGER, comname TEXT, floorid INTEGER);"
         "INSERT INTO Components SELECT * FROM Kept; INSERT INTO Components VALUES (106, 201, 'KZ-1', 1)",
         "the Components table repeats the component id 106"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const fs::path project = SmallProject("billreport-tables").parent_path();
        Exec(project / "project.qndb", c.sql);
        std::vector<qnapp::BillRow> rows{{}};
        std::string error;
        EXPECT_FALSE(qnapp::ReadBill((project / "project.qndb").string(), rows, error));
        EXPECT_EQ(error, c.why);
        EXPECT_TRUE(rows.empty());
        ExpectRefused(RunBill(project), std::string("Cannot read the bill: ") + c.why + ".", project, {});
    }

    // Rows of a component that is gone, of one on a floor that is gone and
    // of one on no floor: each named, none billed, the others as before.
    const fs::path project = SmallProject("billreport-orphans").parent_path();
    Exec(project / "project.qndb",
         "INSERT INTO Components VALUES (107, 201, 'KZ-9', 9), (108, 301, '0墙', -1000);"
         "INSERT INTO Result VALUES (7, 999, '010502001', '矩形柱', 'm3', '1', '(1)'),"
         " (8, 107, '010502001', '矩形柱', 'm3', '2', '(2)'), (9, 108, '010502001', '矩形柱', 'm3', '4', '(4)'),"
         " (10, NULL, '010502001', '矩形柱', 'm3', '8', '(8)')");
    std::vector<qnapp::BillRow> rows;
    std::string error;
    ASSERT_TRUE(qnapp::ReadBill((project / "project.qndb").string(), rows, error)) << error;
    EXPECT_EQ(rows.size(), 6u);
    const qntest::RunResult r = RunBill(project);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    for (const char* line : {"\nResult row 7 is not billed: its component 999 is not in the Components table.\n",
                             "\nResult row 8 (component 107 KZ-9) is not billed: its floor 9 is not in the Floor table.\n",
                             "\nResult row 9 (component 108 0墙) is not billed: its floor -1000 is not in the Floor table.\n",
                             "\nResult row 10 is not billed: its component NULL is not in the Components table.\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
    EXPECT_NE(r.out.find("\n明细 6 行\n== 基础层\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n== 合计 (按项目)\n  010501002 带形基础 | 2.468 m3\n  010502001 矩形柱 | 1.508 m3\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("\n== 层"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("KZ-9", r.out.find("\n工程量清单")), std::string::npos) << r.out;
}

// bill.csv and bill.html are a pair from one run: when the second cannot be
// written (here a file-size limit lets the CSV through but not the page),
// both old files stay as they were and no temporary is left; with no old
// files, neither is made.
TEST(BillReportTest, QnBillReplacesBothFilesOrNeither)
{
    const fs::path project = SmallProject("billreport-pair").parent_path();
    std::vector<qnapp::BillRow> rows;
    std::string error;
    ASSERT_TRUE(qnapp::ReadBill((project / "project.qndb").string(), rows, error)) << error;
    const qnapp::BillHeading heading{"小楼 <测试>", qnapp::BillDate()};
    const std::size_t csv = qnapp::BillCsv(heading, rows).size(), html = qnapp::BillHtml(heading, rows).size();
    // The limit in blocks of 1024 bytes (bash's ulimit -f).
    const std::size_t blocks = (csv + 1023) / 1024;
    ASSERT_LT(blocks * 1024, html) << csv << " " << html;
    const auto run = [&] {
        return qntest::RunProgram({"/bin/bash", "-c", "trap '' XFSZ; ulimit -f " + std::to_string(blocks) +
                                                          " && exec /usr/bin/timeout 60 \"$0\" \"$@\"",
                                   QNHOST_EXE, "--data", qntest::DataHome().string(), "--project", project.string(),
                                   "--script", "-"},
                                  "QNBILL\n");
    };
    for (const bool old : {true, false}) {
        SCOPED_TRACE(old ? "old files" : "no files");
        fs::remove(project / "bill.csv");
        fs::remove(project / "bill.html");
        if (old) {
            qntest::WriteFile(project / "bill.csv", "old csv");
            qntest::WriteFile(project / "bill.html", "old html");
        }
        const auto before = BillFiles(project);
        const qntest::RunResult r = run();
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("\nCannot write " + (project / "bill.html").string() + ": File too large."),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("Wrote "), std::string::npos) << r.out;
        EXPECT_EQ(BillFiles(project), before);
    }
    // Without the limit both are replaced.
    const qntest::RunResult r = RunBill(project);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const auto files = BillFiles(project);
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(qntest::ReadFile(project / "bill.csv").substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(qntest::ReadFile(project / "bill.html").substr(0, 15), "<!DOCTYPE html>");
}
