#include "App/BillReport.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "App/ViewPainter.h"
#include "ClassLib/StrUtil.h"
#include "Host/AcEdInput.h"
#include "Host/AdsDef.h"
#include "Host/HostSession.h"

namespace fs = std::filesystem;

namespace qnapp {

namespace {

// The project database's file name in its project folder.
constexpr const char* kProjectFile = "project.qndb";
constexpr int kPictureWidth = 1600;
constexpr int kPictureHeight = 1000;

std::string Column(sqlite3_stmt* st, int i)
{
    const unsigned char* text = sqlite3_column_text(st, i);
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string Quantity(double q)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", q);
    return text;
}

std::string Item(const std::string& code, const std::string& title)
{
    if (code.empty()) return title;
    return title.empty() ? code : code + " " + title;
}

std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}


std::string ProjectFolder()
{
    const char* dir = std::getenv("QN_PROJECT");
    return dir ? dir : "";
}

bool WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

void CmdBill()
{
    const std::string folder = ProjectFolder();
    if (folder.empty()) {
        acutPrintf("\nNo project is open: there is no bill.");
        qned::FailActiveCommand();
        return;
    }
    std::vector<BillRow> rows;
    std::string error;
    if (!ReadBill((fs::path(folder) / kProjectFile).string(), rows, error)) {
        acutPrintf("\nCannot read the bill: %s", error.c_str());
        qned::FailActiveCommand();
        return;
    }
    acutPrintf("%s", BillText(rows).c_str());
    const fs::path csv = fs::path(folder) / "bill.csv", html = fs::path(folder) / "bill.html";
    for (const auto& [path, text] : {std::pair{csv, BillCsv(rows)}, std::pair{html, BillHtml(rows)}}) {
        if (!WriteText(path, text)) {
            acutPrintf("\nCannot write %s.", path.c_str());
            qned::FailActiveCommand();
            return;
        }
        acutPrintf("\nWrote %s.", path.c_str());
    }
}

void CmdPicture()
{
    std::string name;
    if (acedGetString(1, "PNG file name: ", name) != RTNORM || name.empty()) return;
    fs::path path = name;
    if (path.is_relative() && !ProjectFolder().empty()) path = fs::path(ProjectFolder()) / path;
    if (!WriteActiveViewPng(path.string(), kPictureWidth, kPictureHeight)) {
        acutPrintf("\nCannot write %s.", path.c_str());
        qned::FailActiveCommand();
        return;
    }
    acutPrintf("\nWrote %s.", path.c_str());
}

}  // namespace

bool ReadBill(const std::string& dbPath, std::vector<BillRow>& rows, std::string& error)
{
    rows.clear();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return false;
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> hold(db, &sqlite3_close);
    const char* sql =
        "SELECT COALESCE(f.lcmc, ''), COALESCE(c.comname, ''), COALESCE(r.qddeid, ''), COALESCE(r.qddename, ''), "
        "COALESCE(r.unit, ''), CAST(COALESCE(r.quantity, 0) AS REAL), COALESCE(r.transformula, '') "
        "FROM Result r LEFT JOIN Components c ON c.id = r.comid LEFT JOIN Floor f ON f.id = c.floorid "
        "ORDER BY COALESCE(f.sortid, 0), r.id";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        rows.push_back({Column(st, 0), Column(st, 1), Item(Column(st, 2), Column(st, 3)), Column(st, 4),
                        sqlite3_column_double(st, 5), Column(st, 6)});
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

std::vector<BillTotal> BillTotals(const std::vector<BillRow>& rows)
{
    std::vector<BillTotal> totals;
    for (const BillRow& r : rows) {
        auto it = std::find_if(totals.begin(), totals.end(),
                               [&](const BillTotal& t) { return t.item == r.item && t.unit == r.unit; });
        if (it == totals.end())
            totals.push_back({r.item, r.unit, r.quantity});
        else
            it->quantity += r.quantity;
    }
    return totals;
}

std::string BillText(const std::vector<BillRow>& rows)
{
    std::string out = "\n工程量清单 (" + std::to_string(rows.size()) + " 行)";
    const std::string* floor = nullptr;
    for (const BillRow& r : rows) {
        if (!floor || *floor != r.floor) {
            floor = &r.floor;
            out += "\n== " + r.floor + "层";
        }
        out += "\n  " + r.component + " | " + r.item + " | " + Quantity(r.quantity) + " " + r.unit + " | " + r.formula;
    }
    out += "\n== 合计";
    for (const BillTotal& t : BillTotals(rows)) out += "\n  " + t.item + " | " + Quantity(t.quantity) + " " + t.unit;
    return out;
}

std::string BillCsv(const std::vector<BillRow>& rows)
{
    std::string out = "floor,component,item,quantity,unit,formula\r\n";
    for (const BillRow& r : rows)
        out += CsvField(r.floor) + "," + CsvField(r.component) + "," + CsvField(r.item) + "," + Quantity(r.quantity) +
               "," + CsvField(r.unit) + "," + CsvField(r.formula) + "\r\n";
    for (const BillTotal& t : BillTotals(rows))
        out += "合计,," + CsvField(t.item) + "," + Quantity(t.quantity) + "," + CsvField(t.unit) + ",\r\n";
    return out;
}

std::string BillHtml(const std::vector<BillRow>& rows)
{
    std::string out =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>工程量清单</title></head><body>\n"
        "<table border=\"1\">\n<tr><th>楼层</th><th>构件</th><th>项目</th><th>工程量</th><th>单位</th><th>计算式</th></tr>\n";
    for (const BillRow& r : rows)
        out += "<tr><td>" + qnstr::HtmlEscape(r.floor) + "</td><td>" + qnstr::HtmlEscape(r.component) + "</td><td>" + qnstr::HtmlEscape(r.item) +
               "</td><td>" + Quantity(r.quantity) + "</td><td>" + qnstr::HtmlEscape(r.unit) + "</td><td>" + qnstr::HtmlEscape(r.formula) +
               "</td></tr>\n";
    out += "</table>\n<h2>合计</h2>\n<table border=\"1\">\n<tr><th>项目</th><th>工程量</th><th>单位</th></tr>\n";
    for (const BillTotal& t : BillTotals(rows))
        out += "<tr><td>" + qnstr::HtmlEscape(t.item) + "</td><td>" + Quantity(t.quantity) + "</td><td>" + qnstr::HtmlEscape(t.unit) +
               "</td></tr>\n";
    return out + "</table>\n</body></html>\n";
}

void RegisterReportCommands()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    qned::AddHostCommand("QNBILL", 0, &CmdBill);
    qned::AddHostCommand("QNPNG", 0, &CmdPicture);
}

}  // namespace qnapp
