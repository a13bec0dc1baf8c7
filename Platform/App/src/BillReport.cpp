#include "App/BillReport.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <system_error>

#include "App/ViewPainter.h"
#include "ClassLib/StrUtil.h"
#include "Host/AcEdInput.h"
#include "Host/AdsDef.h"
#include "Host/DrawingPath.h"
#include "Host/HostSession.h"
#include "Host/ProjectRunMark.h"
#include "Win/AtomicFile.h"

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

// A quantity in thousandths, rounded half away from zero: the unit in which
// the bill's sums are made.
long long Thousandths(double q)
{
    return std::llround(q * 1000.0);
}

std::string Quantity(long long thousandths)
{
    const unsigned long long a = thousandths < 0 ? 0ull - static_cast<unsigned long long>(thousandths)
                                                 : static_cast<unsigned long long>(thousandths);
    char text[64];
    std::snprintf(text, sizeof text, "%s%llu.%03llu", thousandths < 0 ? "-" : "", a / 1000, a % 1000);
    return text;
}

std::string Item(const std::string& code, const std::string& title)
{
    if (code.empty()) return title;
    return title.empty() ? code : code + " " + title;
}

// A floor's heading: its name, with "层" added unless the name ends in it.
std::string FloorTitle(const std::string& floor)
{
    const std::string storey = "层";
    if (floor.size() >= storey.size() && floor.compare(floor.size() - storey.size(), storey.size(), storey) == 0)
        return floor;
    return floor + storey;
}

// Codes and names in reading order: runs of digits compare by their value,
// so the quota line 5-3 comes before 5-25 and KZ-2 before KZ-10. A run that
// starts with 0 (a bill code such as 010502001) compares as text, which
// keeps the bill codes before the quota lines.
bool CodeLess(const std::string& a, const std::string& b)
{
    const auto number = [](char c) { return c >= '1' && c <= '9'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (number(a[i]) && number(b[j]) && (i == 0 || !digit(a[i - 1])) && (j == 0 || !digit(b[j - 1]))) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            const std::string_view na(a.data() + i, ei - i), nb(b.data() + j, ej - j);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

// A text cell: RFC 4180 quoting; a text a spreadsheet would take for a
// formula is quoted with a leading single quote, so it is shown as it is.
std::string CsvText(const std::string& text)
{
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
    if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = formula ? "\"'" : "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The bill arranged for reading: floors, their items, the items'
// components and the components' rows; quantities summed in thousandths.
struct Component {
    std::string name, type;
    int typeCode = 0;
    long long sum = 0;
    std::vector<const BillRow*> segments;
};

struct Line {
    std::string item, unit;
    long long sum = 0;
    std::vector<Component> components;
};

struct Floor {
    std::string name;
    std::vector<Line> lines;
};

// A total over all floors: per item (`type` empty) or per component type
// and item.
struct Total {
    std::string type;
    int typeCode = 0;
    std::string item, unit;
    long long sum = 0;
};

struct Book {
    std::vector<Floor> floors;
    std::vector<Total> items, types;
};

template <class T, class Same>
T& Entry(std::vector<T>& list, Same same, T fresh)
{
    auto it = std::find_if(list.begin(), list.end(), same);
    if (it != list.end()) return *it;
    list.push_back(std::move(fresh));
    return list.back();
}

Book Arrange(const std::vector<BillRow>& rows)
{
    Book book;
    for (const BillRow& r : rows) {
        const long long q = Thousandths(r.quantity);
        if (book.floors.empty() || book.floors.back().name != r.floor) book.floors.push_back({r.floor, {}});
        Line& line = Entry(
            book.floors.back().lines, [&](const Line& l) { return l.item == r.item && l.unit == r.unit; },
            Line{r.item, r.unit, 0, {}});
        line.sum += q;
        Component& com = Entry(
            line.components, [&](const Component& c) { return c.name == r.component && c.typeCode == r.typeCode; },
            Component{r.component, r.type, r.typeCode, 0, {}});
        com.sum += q;
        com.segments.push_back(&r);
        Entry(book.items, [&](const Total& t) { return t.item == r.item && t.unit == r.unit; },
              Total{"", 0, r.item, r.unit, 0})
            .sum += q;
        Entry(book.types,
              [&](const Total& t) { return t.typeCode == r.typeCode && t.item == r.item && t.unit == r.unit; },
              Total{r.type, r.typeCode, r.item, r.unit, 0})
            .sum += q;
    }
    const auto byItem = [](const auto& a, const auto& b) {
        return CodeLess(a.item, b.item) || (a.item == b.item && a.unit < b.unit);
    };
    for (Floor& f : book.floors) {
        std::stable_sort(f.lines.begin(), f.lines.end(), byItem);
        for (Line& l : f.lines)
            std::stable_sort(l.components.begin(), l.components.end(), [](const Component& a, const Component& b) {
                return CodeLess(a.name, b.name) || (a.name == b.name && a.typeCode < b.typeCode);
            });
    }
    std::stable_sort(book.items.begin(), book.items.end(), byItem);
    std::stable_sort(book.types.begin(), book.types.end(), [](const Total& a, const Total& b) {
        if (a.typeCode != b.typeCode) return a.typeCode < b.typeCode;
        return CodeLess(a.item, b.item) || (a.item == b.item && a.unit < b.unit);
    });
    return book;
}

bool HasTable(sqlite3* db, const char* name)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &st, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Database OpenReadOnly(const std::string& dbPath, std::string& error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        db = nullptr;
    }
    return Database(db, &sqlite3_close);
}

std::string ProjectFolder()
{
    const char* dir = std::getenv("QN_PROJECT");
    return dir ? dir : "";
}

void CmdBill()
{
    // A bill waits for a calculation of the project under way (made between
    // two of its floors it would bill the floors done so far) and keeps the
    // next one from starting while it reads.
    const qndb::ProjectRunMark calculationDone(ProjectFolder(), qndb::ProjectRunMark::kReading);
    const std::string folder = ProjectFolder();
    if (folder.empty()) {
        acutPrintf("\nNo project is open: there is no bill.");
        qned::FailActiveCommand();
        return;
    }
    const std::string dbPath = (fs::path(folder) / kProjectFile).string();
    std::vector<BillRow> rows;
    std::string error;
    if (!ReadBill(dbPath, rows, error)) {
        acutPrintf("\nCannot read the bill: %s", error.c_str());
        qned::FailActiveCommand();
        return;
    }
    BillHeading heading{ReadProjectName(dbPath), BillDate()};
    if (heading.project.empty()) {
        fs::path name = fs::path(folder).lexically_normal();
        if (!name.has_filename()) name = name.parent_path();
        heading.project = name.filename().string();
    }
    acutPrintf("%s", BillText(heading, rows).c_str());

    // Both targets are examined before either is written: only a regular
    // file inside the project folder (or a new one) is replaced.
    struct Output {
        fs::path path;
        std::string bytes, target;
    };
    Output outputs[] = {{fs::path(folder) / "bill.csv", BillCsv(heading, rows), {}},
                        {fs::path(folder) / "bill.html", BillHtml(heading, rows), {}}};
    for (Output& out : outputs) {
        std::string why;
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(out.path, ec))) why = "it is a folder";
        if (!why.empty() ||
            qndb::CheckDrawingPath(out.path.string(), why, &out.target) == qndb::DrawingPathKind::kRefused) {
            acutPrintf("\nCannot write %s: %s.", out.path.c_str(), why.c_str());
            qned::FailActiveCommand();
            return;
        }
    }
    for (const Output& out : outputs) {
        if (!qnwin::WriteFileAtomically(out.target, out.bytes)) {
            acutPrintf("\nCannot write %s: %s.", out.path.c_str(), std::strerror(errno));
            qned::FailActiveCommand();
            return;
        }
        acutPrintf("\nWrote %s.", out.path.c_str());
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
    Database db = OpenReadOnly(dbPath, error);
    if (!db) return false;
    // The type's name is the layer the project keeps for it (the layer of
    // the component's own floor before the layer for all floors).
    const std::string typeName =
        HasTable(db.get(), "LayerInfo")
            ? "(SELECT l.layername FROM LayerInfo l WHERE l.comtype = c.comtype AND l.floorid = c.floorid "
              "AND COALESCE(l.layername, '') <> '' ORDER BY l.id LIMIT 1), "
              "(SELECT l.layername FROM LayerInfo l WHERE l.comtype = c.comtype "
              "AND COALESCE(l.layername, '') <> '' ORDER BY l.id LIMIT 1)"
            : "NULL";
    const std::string sql =
        "SELECT COALESCE(f.lcmc, ''), COALESCE(c.comname, ''), COALESCE(r.qddeid, ''), COALESCE(r.qddename, ''), "
        "COALESCE(r.unit, ''), CAST(COALESCE(r.quantity, 0) AS REAL), COALESCE(r.transformula, ''), "
        "COALESCE(c.comtype, 0), COALESCE(" + typeName + ", '') "
        "FROM Result r LEFT JOIN Components c ON c.id = r.comid LEFT JOIN Floor f ON f.id = c.floorid "
        "ORDER BY COALESCE(f.sortid, 0), r.id";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db.get());
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        BillRow row{Column(st, 0), Column(st, 1), Item(Column(st, 2), Column(st, 3)), Column(st, 4),
                    sqlite3_column_double(st, 5), Column(st, 6), sqlite3_column_int(st, 7), Column(st, 8)};
        if (row.type.empty()) row.type = "类型 " + std::to_string(row.typeCode);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db.get());
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

std::string ReadProjectName(const std::string& dbPath)
{
    std::string error, name;
    Database db = OpenReadOnly(dbPath, error);
    if (!db || !HasTable(db.get(), "ProjectInfo")) return name;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT parmvalue FROM ProjectInfo WHERE parmname = 'ProjectName' ORDER BY id LIMIT 1",
                           -1, &st, nullptr) != SQLITE_OK)
        return name;
    if (sqlite3_step(st) == SQLITE_ROW) name = Column(st, 0);
    sqlite3_finalize(st);
    return name;
}

std::string BillDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string BillText(const BillHeading& heading, const std::vector<BillRow>& rows)
{
    const Book book = Arrange(rows);
    std::string out = "\n工程量清单\n工程名称: " + heading.project + "\n日期: " + heading.date + "\n明细 " +
                      std::to_string(rows.size()) + " 行";
    for (const Floor& f : book.floors) {
        out += "\n== " + FloorTitle(f.name);
        for (const Line& l : f.lines) {
            out += "\n  " + l.item + " | " + Quantity(l.sum) + " " + l.unit;
            for (const Component& c : l.components) {
                out += "\n    " + c.name + " (" + c.type + ") | " + Quantity(c.sum) + " " + l.unit;
                for (const BillRow* r : c.segments)
                    out += "\n      " + Quantity(Thousandths(r->quantity)) + " | " + r->formula;
            }
        }
    }
    out += "\n== 合计 (按项目)";
    for (const Total& t : book.items) out += "\n  " + t.item + " | " + Quantity(t.sum) + " " + t.unit;
    out += "\n== 合计 (按构件类型)";
    for (const Total& t : book.types) out += "\n  " + t.type + " | " + t.item + " | " + Quantity(t.sum) + " " + t.unit;
    return out;
}

std::string BillCsv(const BillHeading& heading, const std::vector<BillRow>& rows)
{
    const Book book = Arrange(rows);
    std::string out = std::string(qnstr::BomBytes(qnstr::TextBom::Utf8)) + "工程名称," + CsvText(heading.project) + "\r\n日期," + CsvText(heading.date) +
                      "\r\n楼层,项目,构件,构件类型,工程量,单位,计算式,小计\r\n";
    const auto line = [&out](const std::string& floor, const std::string& item, const std::string& component,
                             const std::string& type, long long q, const std::string& unit, const std::string& formula,
                             const char* kind) {
        out += CsvText(floor) + "," + CsvText(item) + "," + CsvText(component) + "," + CsvText(type) + "," +
               Quantity(q) + "," + CsvText(unit) + "," + CsvText(formula) + "," + kind + "\r\n";
    };
    for (const Floor& f : book.floors)
        for (const Line& l : f.lines) {
            line(FloorTitle(f.name), l.item, "", "", l.sum, l.unit, "", "本层小计");
            for (const Component& c : l.components) {
                line(FloorTitle(f.name), l.item, c.name, c.type, c.sum, l.unit, "", "构件小计");
                for (const BillRow* r : c.segments)
                    line(FloorTitle(f.name), l.item, c.name, c.type, Thousandths(r->quantity), l.unit, r->formula, "");
            }
        }
    for (const Total& t : book.items) line("全部楼层", t.item, "", "", t.sum, t.unit, "", "项目合计");
    for (const Total& t : book.types) line("全部楼层", t.item, "", t.type, t.sum, t.unit, "", "构件类型合计");
    return out;
}

std::string BillHtml(const BillHeading& heading, const std::vector<BillRow>& rows)
{
    using qnstr::HtmlEscape;
    const Book book = Arrange(rows);
    std::string out =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>工程量清单</title>\n"
        "<style>.item td{font-weight:bold}.component td{font-style:italic}td.q{text-align:right}</style>"
        "</head><body>\n<h1>工程量清单</h1>\n<p>工程名称: " + HtmlEscape(heading.project) + "<br>日期: " +
        HtmlEscape(heading.date) + "</p>\n";
    const auto cells = [](std::initializer_list<std::string> texts, long long q, const std::string& unit,
                          const std::string& formula) {
        std::string row;
        for (const std::string& t : texts) row += "<td>" + HtmlEscape(t) + "</td>";
        return row + "<td class=\"q\">" + Quantity(q) + "</td><td>" + HtmlEscape(unit) + "</td><td>" +
               HtmlEscape(formula) + "</td></tr>\n";
    };
    for (const Floor& f : book.floors) {
        out += "<h2>" + HtmlEscape(FloorTitle(f.name)) +
               "</h2>\n<table border=\"1\">\n<tr><th>项目</th><th>构件</th><th>构件类型</th><th>工程量</th><th>单位</th>"
               "<th>计算式</th></tr>\n";
        for (const Line& l : f.lines) {
            out += "<tr class=\"item\">" + cells({l.item, "", ""}, l.sum, l.unit, "");
            for (const Component& c : l.components) {
                out += "<tr class=\"component\">" + cells({"", c.name, c.type}, c.sum, l.unit, "");
                for (const BillRow* r : c.segments)
                    out += "<tr class=\"segment\">" + cells({"", "", ""}, Thousandths(r->quantity), l.unit, r->formula);
            }
        }
        out += "</table>\n";
    }
    out += "<h2>合计 (按项目)</h2>\n<table border=\"1\">\n<tr><th>项目</th><th>工程量</th><th>单位</th></tr>\n";
    for (const Total& t : book.items)
        out += "<tr><td>" + HtmlEscape(t.item) + "</td><td class=\"q\">" + Quantity(t.sum) + "</td><td>" +
               HtmlEscape(t.unit) + "</td></tr>\n";
    out += "</table>\n<h2>合计 (按构件类型)</h2>\n<table border=\"1\">\n"
           "<tr><th>构件类型</th><th>项目</th><th>工程量</th><th>单位</th></tr>\n";
    for (const Total& t : book.types)
        out += "<tr><td>" + HtmlEscape(t.type) + "</td><td>" + HtmlEscape(t.item) + "</td><td class=\"q\">" +
               Quantity(t.sum) + "</td><td>" + HtmlEscape(t.unit) + "</td></tr>\n";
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
