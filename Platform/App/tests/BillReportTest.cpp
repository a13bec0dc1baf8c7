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
#include <filesystem>
#include <future>
#include <memory>
#include <regex>
#include <string>
#include <thread>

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
    const std::size_t bill = text.find("\n  010502001 矩形柱 | 0.400 m3"), quota3 = text.find("\n  5-3 基础 | 0.300 10m3"),
                      quota25 = text.find("\n  5-25 梁 | 0.300 10m3"), kz2 = text.find("\n    KZ-2 (框架柱) | 0.200 10m3"),
                      kz10 = text.find("\n    KZ-10 (框架柱) | 0.100 10m3");
    EXPECT_LT(bill, quota3) << text;
    EXPECT_LT(quota3, quota25) << text;
    EXPECT_LT(quota25, kz2) << text;
    EXPECT_LT(kz2, kz10) << text;
    EXPECT_NE(kz10, std::string::npos) << text;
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
