#include "App/BillReport.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>

#include "App/ViewPainter.h"
#include "ClassLib/StrUtil.h"
#include "Host/AcEdInput.h"
#include "Host/AdsDef.h"
#include "Host/HostSession.h"
#include "Host/ProjectRunMark.h"
#include "Win/OutputFile.h"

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

// The decimals of a line's quantities: three, and one more for each zero of
// a unit of ten, a hundred or a thousand ("10m3": four), so that a quota
// line's figures price what its bill line bills to the thousandth.
int Decimals(const std::string& unit)
{
    std::size_t zeros = 0;
    while (1 + zeros < unit.size() && unit[1 + zeros] == '0') ++zeros;
    const std::size_t rest = 1 + zeros;
    if (unit.empty() || unit[0] != '1' || zeros == 0 || zeros > 3 || rest == unit.size() ||
        std::string_view("0123456789.").find(unit[rest]) != std::string_view::npos)
        return 3;
    return 3 + static_cast<int>(zeros);
}

long long Power10(int n)
{
    long long p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The largest size of a quantity or sum in the bill's units (10^-decimals
// of the line's unit): 10^12 m3 at three decimals. Every whole number up to
// it is exact as a double, and far inside long long.
constexpr long long kLargest = 1'000'000'000'000'000;

// A quantity in the bill's units of its line, rounded half away from zero:
// the units in which the bill's sums are made. ReadBill gives only
// quantities whose figures and sums lie within kLargest; others are held to
// it here so that no sum can overflow.
long long Scaled(double q, int decimals)
{
    const double x = q * static_cast<double>(Power10(decimals));
    if (!(std::fabs(x) <= static_cast<double>(kLargest))) return std::isnan(x) ? 0 : x < 0 ? -kLargest : kLargest;
    return std::llround(x);
}

void Add(long long& sum, long long q)
{
    if (__builtin_add_overflow(sum, q, &sum)) sum = q < 0 ? LLONG_MIN : LLONG_MAX;
}

std::string Quantity(long long scaled, int decimals)
{
    const unsigned long long a =
        scaled < 0 ? 0ull - static_cast<unsigned long long>(scaled) : static_cast<unsigned long long>(scaled);
    const unsigned long long unit = static_cast<unsigned long long>(Power10(decimals));
    char text[64];
    std::snprintf(text, sizeof text, "%s%llu.%0*llu", scaled < 0 ? "-" : "", a / unit, decimals, a % unit);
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
// starts with 0 (a bill code such as 010502001001) compares as text, which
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
// components and the components' rows; quantities summed in the bill's
// units of each line (Scaled).
struct Component {
    std::string name, type;
    int typeCode = 0;
    long long sum = 0;
    std::vector<const BillRow*> segments;
};

struct Line {
    std::string item, unit;
    int decimals = 3;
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
    int decimals = 3;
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
        const int decimals = Decimals(r.unit);
        const long long q = Scaled(r.quantity, decimals);
        if (book.floors.empty() || book.floors.back().name != r.floor) book.floors.push_back({r.floor, {}});
        Line& line = Entry(
            book.floors.back().lines, [&](const Line& l) { return l.item == r.item && l.unit == r.unit; },
            Line{r.item, r.unit, decimals, 0, {}});
        Add(line.sum, q);
        Component& com = Entry(
            line.components, [&](const Component& c) { return c.name == r.component && c.typeCode == r.typeCode; },
            Component{r.component, r.type, r.typeCode, 0, {}});
        Add(com.sum, q);
        com.segments.push_back(&r);
        Add(Entry(book.items, [&](const Total& t) { return t.item == r.item && t.unit == r.unit; },
                  Total{"", 0, r.item, r.unit, decimals, 0})
                .sum,
            q);
        Add(Entry(book.types,
                  [&](const Total& t) { return t.typeCode == r.typeCode && t.item == r.item && t.unit == r.unit; },
                  Total{r.type, r.typeCode, r.item, r.unit, decimals, 0})
                .sum,
            q);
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
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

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

Statement Prepare(sqlite3* db, const std::string& sql, std::string& error)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) error = sqlite3_errmsg(db);
    return Statement(st, &sqlite3_finalize);
}

// The first column of the first row of `sql` as text ("" when there is no
// row or it is NULL); false with `error` when the statement fails.
bool FirstValue(sqlite3* db, const std::string& sql, std::string& value, std::string& error)
{
    value.clear();
    Statement st = Prepare(db, sql, error);
    if (!st) return false;
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) value = Column(st.get(), 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

// Whether the tables the bill joins can be trusted: Result, Components,
// Floor and ProjectInfo are there, Components holds the components of the
// Result rows (when there are any), and no floor or component id is
// repeated (a table without its key, as a damaged file may have, would bill
// each row once per repeat). False with `error` naming what is wrong.
bool CheckTables(sqlite3* db, std::string& error)
{
    for (const char* table : {"Result", "Components", "Floor", "ProjectInfo"})
        if (!HasTable(db, table)) {
            error = std::string("the project database has no ") + table + " table";
            return false;
        }
    std::string value;
    if (!FirstValue(db, "SELECT 1 FROM Result LIMIT 1", value, error)) return false;
    if (!value.empty()) {
        if (!FirstValue(db, "SELECT 1 FROM Components LIMIT 1", value, error)) return false;
        if (value.empty()) {
            error = "the Components table is empty";
            return false;
        }
    }
    for (const auto& [table, what] : {std::pair{"Floor", "floor"}, std::pair{"Components", "component"}}) {
        if (!FirstValue(db,
                        std::string("SELECT id FROM ") + table +
                            " WHERE id IS NOT NULL GROUP BY id HAVING COUNT(*) > 1 ORDER BY id LIMIT 1",
                        value, error))
            return false;
        if (!value.empty()) {
            error = std::string("the ") + table + " table repeats the " + what + " id " + value;
            return false;
        }
    }
    return true;
}

// A stored text as a message shows it: quoted, and cut after 40 bytes (at
// the start of a character).
std::string Shown(const std::string& text)
{
    if (text.size() <= 40) return "\"" + text + "\"";
    std::size_t cut = 40;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + text.substr(0, cut) + "...\"";
}

// The quantity of a Result row: NULL (a line that no item matched) is 0, a
// stored number is taken as it is, a text only when the whole of it is a
// decimal number (as "%f" writes one). False with `why` for anything else
// and for a figure that is not finite; `shown` is the stored value as a
// message names it.
bool StoredQuantity(sqlite3_stmt* st, int i, double& q, std::string& shown, std::string& why)
{
    q = 0.0;
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        q = sqlite3_column_double(st, i);
        char text[32];
        std::snprintf(text, sizeof text, "%g", q);
        shown = text;
        break;
    }
    case SQLITE_TEXT: {
        const std::string text = Column(st, i);
        shown = Shown(text);
        const char* end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, q);
        if (text.empty() || stop != end || ec == std::errc::invalid_argument || std::isnan(q)) {
            why = "the quantity " + shown + " is not a number";
            return false;
        }
        if (ec == std::errc::result_out_of_range) q = HUGE_VAL;
        break;
    }
    default:
        why = "the quantity is not a number but a blob";
        return false;
    }
    if (!std::isfinite(q)) {
        why = "the quantity " + shown + " is out of the bill's range";
        return false;
    }
    return true;
}

// The Result rows that ReadBill leaves out, a line naming each: a row whose
// component is not in Components, or whose component's floor is not in
// Floor.
std::vector<std::string> RowsLeftOut(const std::string& dbPath)
{
    std::vector<std::string> lines;
    std::string error;
    Database db = OpenReadOnly(dbPath, error);
    Statement st = db ? Prepare(db.get(),
                                "SELECT r.id, COALESCE(r.comid, 'NULL'), c.id IS NULL, COALESCE(c.comname, ''), "
                                "COALESCE(c.floorid, 'NULL') FROM Result r LEFT JOIN Components c ON c.id = r.comid "
                                "WHERE c.id IS NULL OR NOT EXISTS (SELECT 1 FROM Floor f WHERE f.id = c.floorid) "
                                "ORDER BY r.id",
                                error)
                      : Statement(nullptr, &sqlite3_finalize);
    if (!st) return {"Cannot tell the Result rows left out of the bill: " + error};
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        const std::string row = "Result row " + Column(st.get(), 0);
        if (sqlite3_column_int(st.get(), 2))
            lines.push_back(row + " is not billed: its component " + Column(st.get(), 1) +
                            " is not in the Components table.");
        else
            lines.push_back(row + " (component " + Column(st.get(), 1) + " " + Column(st.get(), 3) +
                            ") is not billed: its floor " + Column(st.get(), 4) + " is not in the Floor table.");
    }
    return lines;
}

// One of the bill's files: the path it is named by, its content, the file
// it replaces (for a link, the link's target) and the temporary beside that.
struct Output {
    fs::path path;
    std::string bytes;
    std::string target, temp;
    enum { kWaiting, kCreated, kExchanged, kReplaced } state = kWaiting;
};

std::atomic<unsigned> g_temporaries{0};

// The writer's process id of ".<name>.tmp<pid>_<n>", 0 for any other entry.
long TemporaryWriter(const std::string& entry, const std::string& name)
{
    const std::string start = "." + name + ".tmp";
    if (entry.compare(0, start.size(), start) != 0) return 0;
    const std::size_t cut = entry.find('_', start.size());
    if (cut == std::string::npos || cut == start.size() || cut - start.size() > 9 || cut + 1 == entry.size() ||
        entry.find_first_not_of("0123456789", start.size()) != cut ||
        entry.find_first_not_of("0123456789", cut + 1) != std::string::npos)
        return 0;
    return std::strtol(entry.c_str() + start.size(), nullptr, 10);
}

// Writes the content into a new temporary beside the target, flushed to
// disk, with the target's permissions when it has one (0666 less the umask
// otherwise). The temporaries of `name` whose writer is gone are removed
// first. False with errno.
bool WriteTemporary(Output& out)
{
    const fs::path target(out.target), folder = target.parent_path();
    const std::string name = target.filename().string();
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const long pid = TemporaryWriter(e.path().filename().string(), name);
        if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH &&
            e.is_regular_file(ec) && !e.is_symlink(ec))
            ::unlink(e.path().c_str());
    }
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        out.temp = (folder / ("." + name + ".tmp" + std::to_string(::getpid()) + "_" +
                              std::to_string(g_temporaries.fetch_add(1))))
                       .string();
        fd = ::open(out.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        out.temp.clear();
        return false;
    }
    int failure = 0;
    for (std::string_view rest = out.bytes; !rest.empty() && !failure;) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n >= 0) rest.remove_prefix(static_cast<std::size_t>(n));
        else if (errno != EINTR) failure = errno;
    }
    struct stat st;
    if (!failure && ::stat(out.target.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0) failure = errno;
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    errno = failure;
    return failure == 0;
}

// Replaces the bill's files as a pair, so that the two always come from the
// same run: both temporaries are written first and then renamed over their
// targets, an existing target by exchanging the two names, so that its old
// file stays at hand until both are in place. On a failure the temporaries
// are removed and every target already replaced gets its old file back.
// (Only on a file system that cannot exchange names is a target renamed
// over, and then its old file is gone.) False with the file that failed in
// `failed` and errno.
bool ReplaceTogether(std::vector<Output>& outputs, const Output*& failed)
{
    failed = nullptr;
    for (Output& out : outputs)
        if (!WriteTemporary(out)) {
            failed = &out;
            break;
        }
    for (Output& out : outputs) {
        if (failed) break;
        struct stat st;
        const bool existed = ::lstat(out.target.c_str(), &st) == 0;
        if (existed && ::renameat2(AT_FDCWD, out.temp.c_str(), AT_FDCWD, out.target.c_str(), RENAME_EXCHANGE) == 0)
            out.state = Output::kExchanged;
        else if (::rename(out.temp.c_str(), out.target.c_str()) == 0)
            out.state = existed ? Output::kReplaced : Output::kCreated;
        else
            failed = &out;
    }
    const int failure = errno;
    for (auto out = outputs.rbegin(); out != outputs.rend(); ++out) {
        // The temporary's name holds the new content while it is not
        // renamed, the old file after an exchange.
        if (failed && out->state == Output::kExchanged &&
            ::renameat2(AT_FDCWD, out->temp.c_str(), AT_FDCWD, out->target.c_str(), RENAME_EXCHANGE) != 0)
            continue;  // the old file stays at the temporary's name
        if (failed && out->state == Output::kCreated) ::unlink(out->target.c_str());
        if (!out->temp.empty() && (failed ? out->state != Output::kCreated && out->state != Output::kReplaced
                                          : out->state == Output::kExchanged))
            ::unlink(out->temp.c_str());
    }
    if (failed) {
        errno = failure;
        return false;
    }
    for (const Output& out : outputs) {
        const fs::path folder = fs::path(out.target).parent_path();
        const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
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
        acutPrintf("\nCannot read the bill: %s.", error.c_str());
        qned::FailActiveCommand();
        return;
    }
    for (const std::string& line : RowsLeftOut(dbPath)) acutPrintf("\n%s", line.c_str());
    BillHeading heading{ReadProjectName(dbPath), BillDate()};
    if (heading.project.empty()) {
        fs::path name = fs::path(folder).lexically_normal();
        if (!name.has_filename()) name = name.parent_path();
        heading.project = name.filename().string();
    }
    acutPrintf("%s", BillText(heading, rows).c_str());

    // Both targets are examined before either is written: only a regular
    // file inside the project folder (or a new one) is replaced.
    std::vector<Output> outputs{{fs::path(folder) / "bill.csv", BillCsv(heading, rows), {}, {}},
                                {fs::path(folder) / "bill.html", BillHtml(heading, rows), {}, {}}};
    for (Output& out : outputs) {
        const std::string why = qnwin::OutputRefusal(out.path.string(), folder, &out.target);
        if (!why.empty()) {
            acutPrintf("\nCannot write %s: %s.", out.path.c_str(), why.c_str());
            qned::FailActiveCommand();
            return;
        }
    }
    const Output* failed = nullptr;
    if (!ReplaceTogether(outputs, failed)) {
        acutPrintf("\nCannot write %s: %s.", failed->path.c_str(), std::strerror(errno));
        qned::FailActiveCommand();
        return;
    }
    for (const Output& out : outputs) acutPrintf("\nWrote %s.", out.path.c_str());
}

void CmdPicture()
{
    std::string name;
    if (acedGetString(1, "PNG file name: ", name) != RTNORM || name.empty()) return;
    fs::path path = name;
    if (path.is_relative() && !ProjectFolder().empty()) path = fs::path(ProjectFolder()) / path;
    std::string why;
    if (!WriteActiveViewPng(path.string(), kPictureWidth, kPictureHeight, why)) {
        acutPrintf("\nCannot write %s: %s.", path.c_str(), why.c_str());
        qned::FailActiveCommand();
        return;
    }
    acutPrintf("\nWrote %s.", path.c_str());
}

}  // namespace

bool ReadBill(const std::string& dbPath, std::vector<BillRow>& rows, std::string& error)
{
    rows.clear();
    error.clear();
    Database db = OpenReadOnly(dbPath, error);
    if (!db || !CheckTables(db.get(), error)) return false;
    // The type's name is the layer the project keeps for it (the layer of
    // the component's own floor before the layer for all floors).
    const std::string typeName =
        HasTable(db.get(), "LayerInfo")
            ? "(SELECT l.layername FROM LayerInfo l WHERE l.comtype = c.comtype AND l.floorid = c.floorid "
              "AND COALESCE(l.layername, '') <> '' ORDER BY l.id LIMIT 1), "
              "(SELECT l.layername FROM LayerInfo l WHERE l.comtype = c.comtype "
              "AND COALESCE(l.layername, '') <> '' ORDER BY l.id LIMIT 1)"
            : "NULL";
    // Only the rows of components on floors of the project: the others are
    // the command's to name (RowsLeftOut).
    const std::string sql =
        "SELECT COALESCE(f.lcmc, ''), COALESCE(c.comname, ''), COALESCE(r.qddeid, ''), COALESCE(r.qddename, ''), "
        "COALESCE(r.unit, ''), r.quantity, COALESCE(r.transformula, ''), "
        "COALESCE(c.comtype, 0), COALESCE(" + typeName + ", ''), r.id, c.id "
        "FROM Result r JOIN Components c ON c.id = r.comid JOIN Floor f ON f.id = c.floorid "
        "ORDER BY COALESCE(f.sortid, 0), r.id";
    Statement st = Prepare(db.get(), sql, error);
    if (!st) return false;
    // Every quantity is read and held within the bill's range, and so is
    // the sum of the sizes of each item's rows, which bounds every subtotal
    // and total the bill makes of them; each row that is not is named.
    std::vector<std::string> faults;
    std::map<std::string, long long> reach;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        BillRow row{Column(st.get(), 0), Column(st.get(), 1), Item(Column(st.get(), 2), Column(st.get(), 3)),
                    Column(st.get(), 4),  0.0, Column(st.get(), 6), sqlite3_column_int(st.get(), 7),
                    Column(st.get(), 8)};
        if (row.type.empty()) row.type = "类型 " + std::to_string(row.typeCode);
        const std::string name = "Result row " + Column(st.get(), 9) + " (component " + Column(st.get(), 10) + " " +
                                 row.component + ")";
        std::string shown, why;
        if (!StoredQuantity(st.get(), 5, row.quantity, shown, why)) {
            faults.push_back(name + ": " + why);
            continue;
        }
        const int decimals = Decimals(row.unit);
        if (!(std::fabs(row.quantity) * static_cast<double>(Power10(decimals)) <= static_cast<double>(kLargest))) {
            faults.push_back(name + ": the quantity " + shown + " is out of the bill's range");
            continue;
        }
        long long& sum = reach[row.item + '\n' + row.unit];
        if (sum <= kLargest) {
            sum += std::llabs(Scaled(row.quantity, decimals));
            if (sum > kLargest)
                faults.push_back(name + ": the quantities of " + row.item + " (" + row.unit +
                                 ") add up beyond the bill's range");
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db.get());
    else if (!faults.empty()) {
        error.clear();
        for (const std::string& f : faults) error += (error.empty() ? "" : "; ") + f;
    }
    if (!error.empty()) rows.clear();
    return error.empty();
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
            out += "\n  " + l.item + " | " + Quantity(l.sum, l.decimals) + " " + l.unit;
            for (const Component& c : l.components) {
                out += "\n    " + c.name + " (" + c.type + ") | " + Quantity(c.sum, l.decimals) + " " + l.unit;
                for (const BillRow* r : c.segments)
                    out += "\n      " + Quantity(Scaled(r->quantity, l.decimals), l.decimals) + " | " + r->formula;
            }
        }
    }
    out += "\n== 合计 (按项目)";
    for (const Total& t : book.items)
        out += "\n  " + t.item + " | " + Quantity(t.sum, t.decimals) + " " + t.unit;
    out += "\n== 合计 (按构件类型)";
    for (const Total& t : book.types)
        out += "\n  " + t.type + " | " + t.item + " | " + Quantity(t.sum, t.decimals) + " " + t.unit;
    return out;
}

std::string BillCsv(const BillHeading& heading, const std::vector<BillRow>& rows)
{
    const Book book = Arrange(rows);
    std::string out = std::string(qnstr::BomBytes(qnstr::TextBom::Utf8)) + "工程名称," + CsvText(heading.project) + "\r\n日期," + CsvText(heading.date) +
                      "\r\n楼层,项目,构件,构件类型,工程量,单位,计算式,小计\r\n";
    const auto line = [&out](const std::string& floor, const std::string& item, const std::string& component,
                             const std::string& type, const std::string& q, const std::string& unit,
                             const std::string& formula, const char* kind) {
        out += CsvText(floor) + "," + CsvText(item) + "," + CsvText(component) + "," + CsvText(type) + "," + q + "," +
               CsvText(unit) + "," + CsvText(formula) + "," + kind + "\r\n";
    };
    for (const Floor& f : book.floors)
        for (const Line& l : f.lines) {
            line(FloorTitle(f.name), l.item, "", "", Quantity(l.sum, l.decimals), l.unit, "", "本层小计");
            for (const Component& c : l.components) {
                line(FloorTitle(f.name), l.item, c.name, c.type, Quantity(c.sum, l.decimals), l.unit, "", "构件小计");
                for (const BillRow* r : c.segments)
                    line(FloorTitle(f.name), l.item, c.name, c.type,
                         Quantity(Scaled(r->quantity, l.decimals), l.decimals), l.unit, r->formula, "");
            }
        }
    for (const Total& t : book.items)
        line("全部楼层", t.item, "", "", Quantity(t.sum, t.decimals), t.unit, "", "项目合计");
    for (const Total& t : book.types)
        line("全部楼层", t.item, "", t.type, Quantity(t.sum, t.decimals), t.unit, "", "构件类型合计");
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
    const auto cells = [](std::initializer_list<std::string> texts, const std::string& q, const std::string& unit,
                          const std::string& formula) {
        std::string row;
        for (const std::string& t : texts) row += "<td>" + HtmlEscape(t) + "</td>";
        return row + "<td class=\"q\">" + q + "</td><td>" + HtmlEscape(unit) + "</td><td>" +
               HtmlEscape(formula) + "</td></tr>\n";
    };
    for (const Floor& f : book.floors) {
        out += "<h2>" + HtmlEscape(FloorTitle(f.name)) +
               "</h2>\n<table border=\"1\">\n<tr><th>项目</th><th>构件</th><th>构件类型</th><th>工程量</th><th>单位</th>"
               "<th>计算式</th></tr>\n";
        for (const Line& l : f.lines) {
            out += "<tr class=\"item\">" + cells({l.item, "", ""}, Quantity(l.sum, l.decimals), l.unit, "");
            for (const Component& c : l.components) {
                out += "<tr class=\"component\">" + cells({"", c.name, c.type}, Quantity(c.sum, l.decimals), l.unit, "");
                for (const BillRow* r : c.segments)
                    out += "<tr class=\"segment\">" +
                           cells({"", "", ""}, Quantity(Scaled(r->quantity, l.decimals), l.decimals), l.unit, r->formula);
            }
        }
        out += "</table>\n";
    }
    out += "<h2>合计 (按项目)</h2>\n<table border=\"1\">\n<tr><th>项目</th><th>工程量</th><th>单位</th></tr>\n";
    for (const Total& t : book.items)
        out += "<tr><td>" + HtmlEscape(t.item) + "</td><td class=\"q\">" + Quantity(t.sum, t.decimals) + "</td><td>" +
               HtmlEscape(t.unit) + "</td></tr>\n";
    out += "</table>\n<h2>合计 (按构件类型)</h2>\n<table border=\"1\">\n"
           "<tr><th>构件类型</th><th>项目</th><th>工程量</th><th>单位</th></tr>\n";
    for (const Total& t : book.types)
        out += "<tr><td>" + HtmlEscape(t.type) + "</td><td>" + HtmlEscape(t.item) + "</td><td class=\"q\">" +
               Quantity(t.sum, t.decimals) + "</td><td>" + HtmlEscape(t.unit) + "</td></tr>\n";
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
