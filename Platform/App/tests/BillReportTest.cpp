// The demo's bill of a small project database: rows per floor in the
// floors' order, totals per item, and the CSV and HTML forms with their
// texts quoted and escaped.
#include "App/BillReport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "TestKit/TestKit.h"

namespace {

namespace fs = std::filesystem;

// Two floors (the upper one stored first, sorted second), two components,
// three rows; texts with a comma, quotes and markup.
fs::path SmallProject()
{
    const fs::path db = qntest::MakeDir("billreport") / "project.qndb";
    fs::remove(db);
    sqlite3* h = nullptr;
    EXPECT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    const char* sql =
        "CREATE TABLE Floor (id INTEGER PRIMARY KEY, lcmc TEXT, sortid INTEGER);"
        "CREATE TABLE Components (id INTEGER PRIMARY KEY, comtype INTEGER, comname TEXT, floorid INTEGER);"
        "CREATE TABLE Result (id INTEGER PRIMARY KEY, comid INTEGER, qddeid TEXT, qddename TEXT, unit TEXT, "
        "quantity TEXT, transformula TEXT);"
        "INSERT INTO Floor VALUES (2, '2', 3), (1, '1', 2);"
        "INSERT INTO Components VALUES (102, 302, 'Q<1>', 1), (103, 201, 'K\"Z\"', 2);"
        "INSERT INTO Result VALUES (1, 103, '010502001', '矩形柱', 'm3', '0.480000', '(0.16*3)'),"
        " (2, 102, '010504001', '直形墙, C30', 'm3', '2.758000', '((0.2*6)*3.3-扣梁0.56)'),"
        " (3, 103, '010502001', '矩形柱', 'm3', '0.528000', '(0.16*3.3) & more');";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(h);
    return db;
}

TEST(BillReportTest, RowsPerFloorTotalsAndTheirForms)
{
    std::vector<qnapp::BillRow> rows;
    std::string error;
    ASSERT_TRUE(qnapp::ReadBill(SmallProject().string(), rows, error)) << error;
    ASSERT_EQ(rows.size(), 3u);
    // Floor 1 first (its sort order), then floor 2's rows in row order.
    EXPECT_EQ(rows[0].floor, "1");
    EXPECT_EQ(rows[0].component, "Q<1>");
    EXPECT_EQ(rows[0].item, "010504001 直形墙, C30");
    EXPECT_DOUBLE_EQ(rows[0].quantity, 2.758);
    EXPECT_EQ(rows[1].floor, "2");
    EXPECT_EQ(rows[1].formula, "(0.16*3)");
    EXPECT_EQ(rows[2].formula, "(0.16*3.3) & more");

    // The column's two rows: 0.48 + 0.528 = 1.008.
    const auto totals = qnapp::BillTotals(rows);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[1].item, "010502001 矩形柱");
    EXPECT_NEAR(totals[1].quantity, 1.008, 1e-12);

    EXPECT_EQ(qnapp::BillText(rows),
              "\n工程量清单 (3 行)\n== 1层\n  Q<1> | 010504001 直形墙, C30 | 2.758000 m3 | ((0.2*6)*3.3-扣梁0.56)"
              "\n== 2层\n  K\"Z\" | 010502001 矩形柱 | 0.480000 m3 | (0.16*3)"
              "\n  K\"Z\" | 010502001 矩形柱 | 0.528000 m3 | (0.16*3.3) & more"
              "\n== 合计\n  010504001 直形墙, C30 | 2.758000 m3\n  010502001 矩形柱 | 1.008000 m3");
    EXPECT_EQ(qnapp::BillCsv(rows),
              "floor,component,item,quantity,unit,formula\r\n"
              "1,Q<1>,\"010504001 直形墙, C30\",2.758000,m3,((0.2*6)*3.3-扣梁0.56)\r\n"
              "2,\"K\"\"Z\"\"\",010502001 矩形柱,0.480000,m3,(0.16*3)\r\n"
              "2,\"K\"\"Z\"\"\",010502001 矩形柱,0.528000,m3,(0.16*3.3) & more\r\n"
              "合计,,\"010504001 直形墙, C30\",2.758000,m3,\r\n"
              "合计,,010502001 矩形柱,1.008000,m3,\r\n");
    const std::string html = qnapp::BillHtml(rows);
    EXPECT_NE(html.find("<tr><td>1</td><td>Q&lt;1&gt;</td><td>010504001 直形墙, C30</td><td>2.758000</td>"
                        "<td>m3</td><td>((0.2*6)*3.3-扣梁0.56)</td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td>K&quot;Z&quot;</td>"), std::string::npos);
    EXPECT_NE(html.find("<td>(0.16*3.3) &amp; more</td>"), std::string::npos);
    EXPECT_EQ(html.find("Q<1>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>010502001 矩形柱</td><td>1.008000</td><td>m3</td></tr>"), std::string::npos);
}

TEST(BillReportTest, AMissingDatabaseIsAnError)
{
    std::vector<qnapp::BillRow> rows{{}};
    std::string error;
    EXPECT_FALSE(qnapp::ReadBill((qntest::MakeDir("billreport-none") / "project.qndb").string(), rows, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(rows.empty());
}

}  // namespace
