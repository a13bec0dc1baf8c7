// The whole-project quantity run of one generated floor through the host
// program, timed from outside: a project of one floor 3000 high with n
// concrete walls 6000 x 240 (centre lines from (0, y) to (6000, y), 1000
// apart), each less a door 900 x 2100 at x 1000 and a window 1500 x 1500 at
// x 3500 (sill 900), with a 400 x 400 column on its west end; n = 200 and
// 2,000 (or the counts given as arguments). Each project is written, then
// qnhost runs ZEV_GCLJS over it with the demo's plug-ins, as ./qn demo does.
// Prints per floor the run's wall time and CPU time (with the load average
// beside it), its peak memory, the time per wall, the split of the run's CPU
// time by stage as the run writes it (QN_RUN_STAGES): drawing open and
// component scan, property transport and loaders, model views, rules'
// measures and formula texts, result writing, other work, and the kernel's
// booleans with their share; the rows written and the wall volume per wall
// (by hand: 6000*240*3000 - 900*240*2100 - 1500*240*1500 - 200*240*3000 for
// the column's half = 3.1824 m3), a digest of every Result row (every
// column, in row order: equal digests, equal results), and t(last)/t(first)
// beside the linear and the n log n ratio, with each stage's own ratio.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Host/AcDbDatabase.h"
#include "SampleWriter.h"
#include "ShapeKinds/ShapeKinds.h"

namespace {

namespace fs = std::filesystem;
using namespace samplewriter;

constexpr double kLength = 6000.0, kThick = 240.0, kSpacing = 1000.0, kColumn = 400.0;
constexpr double kHandVolume = 3.1824;  // m3 per wall, see above
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

// The wall deducts walls of its kind, beams, columns, slabs and openings;
// the column runs the full height of the floor.
constexpr const char* kWallRules = "3020101\\1001;3020102\\;3020103\\1,2,10,20,37;";
constexpr const char* kColumnRules = "2010101\\1007;2010102\\;2010103\\;";

std::vector<Component> Components()
{
    using namespace GjParam;
    using P = CComParmsSet_ParmName;
    return {
        {302, "Q-1", 1, "", {{Q, WallParam::strQh, "墙厚(mm)", "240"}, {Q, WallParam::strDbg, "顶标高(mm)", "$cg"},
                             {Q, WallParam::strDibg, "底标高(mm)", "0"}, {1, "砼标号", "砼标号", "C30"}},
         0, {}, ConcreteLines("直形墙", "010504001", "直形墙", "5-82", "现浇混凝土 直形墙 C30", kWallRules)},
        {201, "KZ-1", 1, "KZ-1 400*400",
         {{Q, P::Width, "截面宽(mm)", "400"}, {Q, P::Length, "截面高(mm)", "400"}, {Q, P::Height, "柱高(mm)", "$cg"},
          {Q, P::VectorID, "截面形状", "20101"}, {1, "砼标号", "砼标号", "C30"},
          {Q, WallParam::strDbg, "顶标高(mm)", "$cg"}, {Q, WallParam::strDibg, "底标高(mm)", "0"}},
         20101, {{"B", "截面宽B", "400"}, {"H", "截面高H", "400"}},
         ConcreteLines("矩形柱", "010502001", "矩形柱", "5-17", "现浇混凝土 矩形柱 C30", kColumnRules)},
        {601, "M-1", 1, "M-1 900*2100",
         {{Q, P::Length, "洞口宽(mm)", "900"}, {Q, P::Width, "洞口高(mm)", "2100"}, {Q, "ldgd", "离地高度(mm)", "0"},
          {Q, P::VectorID, "洞口形状", "60101"}, {Q, P::JMBian, "截面边", "2|1|1|1"}, {1, "门类型", "门类型", "木门"}},
         60101, {{"W", "洞口宽W", "900"}, {"H", "洞口高H", "2100"}},
         {{2, "01", "木门", "洞口面积", "010801001", "木质门", "m2", "A", "6010101\\1062;6010102\\;6010103\\;", 0,
           "附件高度(mm)\\0"}}},
        {602, "C-1", 1, "C-1 1500*1500",
         {{Q, P::Length, "洞口宽(mm)", "1500"}, {Q, P::Width, "洞口高(mm)", "1500"}, {Q, "ldgd", "离地高度(mm)", "900"},
          {Q, P::VectorID, "洞口形状", "60201"}, {1, "窗类型", "窗类型", "塑钢窗"}},
         60201, {{"W", "洞口宽W", "1500"}, {"H", "洞口高H", "1500"}},
         {{2, "01", "塑钢窗", "洞口面积", "010807001", "金属(塑钢)窗", "m2", "A", "6020101\\1062;6020102\\;6020103\\;", 0,
           "附件高度(mm)\\0"}}},
    };
}

// The project's rows; the component ids of the wall, the column, the door
// and the window.
std::vector<int> WriteProject()
{
    WriteFloors({{1, "1", "3000", 0, "1层.dwg"}});
    using T = CAccessProject_ProjectInfoTable;
    Check(T().SetProjectInfo_ParmValue(T::ProjectName, "Floor run bench", "工程名称") == 1, "the project name");
    Check(T().SetProjectInfo_ParmValue(T::QDMode, "1", "清单模式") == 1, "the bill mode");
    WriteLayers({
        {201, "框架柱", "", 0xFF0000, "QN_3D_柱"},
        {301, "0墙", "", 0x808080, ""},
        {302, "混凝土墙", "", 0x00FFFF, "QN_3D_墙"},
        {315, "虚墙", "", 0x808080, ""},
        {316, "辅助墙", "", 0x808080, ""},
        {601, "门", "", 0x0000FF, "QN_3D_门窗"},
        {602, "窗", "", 0x00C0FF, "QN_3D_门窗"},
    });
    WriteCatalogue({RectColumnShape(), RectDoorShape(), RectWindowShape()});
    const std::vector<int> ids = WriteComponents(Components());
    WriteRules(WallAndColumnRules());
    Check(CSLComponentManager::Instance()->SetCurFloorID(1) == 1, "the current floor");
    return ids;
}

AcGePoint3d P(double x, double y) { return AcGePoint3d(x, y, 0); }

bool DrawFloor(const fs::path& path, int walls, const std::vector<int>& ids)
{
    Drawing d;
    for (int i = 0; i < walls; ++i) {
        const double y = kSpacing * i, t = kThick / 2, c = kColumn / 2;
        d.CentreLine<CQnDbWall>(ids[0], "Q-1", P(0, y), P(kLength, y), kThick);
        d.Polyline<QnAcDbPole>(ids[1], "KZ-1", Rect(-c, y - c, c, y + c));
        auto* door = d.Outlined<CQnDbDoor>(ids[2], "M-1", Rect(1000, y - t, 1900, y + t));
        door->SetHostEnt(1);
        d.Append(door);
        auto* window = d.Outlined<CQnDbWindow>(ids[3], "C-1", Rect(3500, y - t, 5000, y + t));
        window->SetHostEnt(1);
        d.Append(window);
    }
    return d.Save(path.string());
}

struct Run {
    int status = -1;
    double seconds = 0.0;
    double cpuSeconds = 0.0;  // user + system
    long peakKb = 0;
};

// Runs the program `args[0]` (looked up on PATH when it names no folder)
// with `args`, no shell between, its output to `log`; timed and measured.
Run RunProgram(const std::vector<std::string>& args, const fs::path& log)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Run run;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        if (in >= 0) dup2(in, 0);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakKb = usage.ru_maxrss;
        run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return run;
}

// The demo's plug-ins that the build has made, in the order of the list
// (those that export the host's entry point); `scratch` takes nm's output.
std::vector<std::string> Plugins(const fs::path& bin, const fs::path& scratch)
{
    std::vector<std::string> libs;
    std::ifstream list(fs::path(QN_SOURCE_DIR) / "Samples" / "demo-plugins.txt");
    std::string name;
    while (std::getline(list, name)) {
        if (name.empty() || name[0] == '#') continue;
        const fs::path lib = bin / ("lib" + name + ".so");
        if (!fs::exists(lib)) continue;
        const fs::path symbols = scratch / "nm.txt";
        if (RunProgram({"nm", "-D", "--defined-only", lib.string()}, symbols).status != 0) continue;
        std::ifstream in(symbols);
        std::string line;
        bool entry = false;
        while (!entry && std::getline(in, line)) entry = line.size() > 15 && line.compare(line.size() - 15, 15, " acrxEntryPoint") == 0;
        if (entry) libs.push_back(lib.string());
    }
    return libs;
}

struct Rows {
    long count = 0;
    long walls = 0;
    double wallVolume = 0.0;  // m3, the bill rows of Q-1
    std::uint64_t digest = 14695981039346656037ull;  // of every Result row, every column, in row order
};

// FNV-1a over the bytes, each field closed by a byte no text holds.
void Digest(std::uint64_t& h, const unsigned char* bytes, int n)
{
    for (int i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    h = (h ^ 0xFFu) * 1099511628211ull;
}

Rows ReadRows(const fs::path& db)
{
    Rows rows;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    const char* sql = "SELECT c.comname, r.qddeid, CAST(r.quantity AS REAL) FROM Result r JOIN Components c ON c.id = r.comid";
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows.count;
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const auto* code = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (name && code && std::string(name) == "Q-1" && std::string(code) == "010504001") {
                ++rows.walls;
                rows.wallVolume += sqlite3_column_double(st, 2);
            }
        }
    }
    sqlite3_finalize(st);
    st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT * FROM Result ORDER BY id", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                Digest(rows.digest, text, text ? sqlite3_column_bytes(st, c) : 0);
            }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}

// Lines of the run's output that tell of an error; the first few of them
// go to `first`.
long ErrorLines(const fs::path& log, std::vector<std::string>& first)
{
    std::ifstream in(log);
    std::string line;
    long n = 0;
    while (std::getline(in, line))
        if (line.find("错误") != std::string::npos || line.find("rror") != std::string::npos) {
            if (++n <= 5) first.push_back(line);
        }
    return n;
}

// The one-minute load average of the machine.
double LoadAverage()
{
    double load = -1.0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

// The run's split of one floor's CPU time (see the file's head): the
// stages, other work, the booleans and the total, in CPU seconds.
struct Split {
    bool read = false;
    double parts[6] = {};
    double booleans = 0.0, total = 0.0;
};

Split ReadSplit(const fs::path& file)
{
    Split split;
    std::ifstream in(file);
    std::string floor;
    if (!std::getline(in, floor, '\t')) return split;
    for (double& part : split.parts) in >> part;
    in >> split.booleans >> split.total;
    split.read = static_cast<bool>(in);
    return split;
}

const char* const kStages[] = {"open and scan", "transport and loaders", "model views", "rules",
                               "result writing", "other"};

void PrintSplit(const Split& s)
{
    if (!s.read) {
        std::printf("    no split of the run's time was written\n");
        return;
    }
    std::printf("    CPU s by stage:");
    for (int k = 0; k < 6; ++k) std::printf("  %s %.2f", kStages[k], s.parts[k]);
    std::printf("\n    booleans %.2f s of %.2f s (%.1f%%); the run / its booleans %.2f\n", s.booleans, s.total,
                s.total > 0 ? 100.0 * s.booleans / s.total : 0.0, s.booleans > 0 ? s.total / s.booleans : 0.0);
}

// A folder of its own under the temporary folder, removed with everything
// in it when the bench ends.
struct ScratchFolder {
    fs::path path;
    ScratchFolder()
    {
        std::string name = (fs::temp_directory_path() / "qn_bench_floorrun.XXXXXX").string();
        if (mkdtemp(name.data())) path = name;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each floor's lines as it ends
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {200, 2000};
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    const fs::path host = bin / "qnhost";
    if (!fs::exists(host)) {
        std::printf("bench_floorrun: the host program %s is not built\n", host.c_str());
        return 1;
    }
    const char* home = std::getenv("QN_HOME");
    const std::string data = home ? home : (fs::path(QN_SOURCE_DIR) / "Install").string();
    const ScratchFolder scratch;
    if (scratch.path.empty()) {
        std::printf("bench_floorrun: no temporary folder could be made\n");
        return 1;
    }
    const fs::path& root = scratch.path;
    const std::vector<std::string> plugins = Plugins(bin, root);
    QnShapeKindsRegisterClasses();

    std::vector<double> seconds;  // CPU
    std::vector<Split> splits;
    for (const int walls : counts) {
        const fs::path folder = root / std::to_string(walls);
        std::string error;
        std::vector<int> ids;
        const auto write = [&] { ids = WriteProject(); };
        const auto draw = [&](std::string& why) {
            if (!DrawFloor(folder / fs::u8path("1层.dwg"), walls, ids)) {
                why = std::string("the drawing: ") + acdbLastDrawingError();
                return false;
            }
            return true;
        };
        if (!MakeProject(folder.string(), write, draw, error)) {
            std::printf("bench_floorrun: %s\n", error.c_str());
            return 1;
        }
        std::ofstream(folder / "project.ini") << "[Project]\nName=FloorRun\nCurrentDrawing=1层.dwg\n";
        std::ofstream(folder / "run.scr") << "ZEV_GCLJS\ndlg:click 1003\ndlg:ok\ndlg:ok\n";

        std::vector<std::string> args = {host.string(), "--data", data, "--project", folder.string()};
        for (const std::string& lib : plugins) args.insert(args.end(), {"--load", lib});
        args.insert(args.end(), {"--script", (folder / "run.scr").string()});
        const fs::path stages = folder / "stages.txt";
        setenv("QN_RUN_STAGES", stages.c_str(), 1);
        const Run run = RunProgram(args, folder / "run.log");
        unsetenv("QN_RUN_STAGES");
        const Rows rows = ReadRows(folder / "project.qndb");
        seconds.push_back(run.cpuSeconds);
        std::printf("floor of %5d walls (%d components): %8.2f s, CPU %8.2f s (load %.1f), peak %7.1f MB, "
                    "%7.2f ms CPU per wall, exit %d\n",
                    walls, 4 * walls, run.seconds, run.cpuSeconds, LoadAverage(), run.peakKb / 1024.0,
                    run.cpuSeconds * 1e3 / walls, run.status);
        splits.push_back(ReadSplit(stages));
        PrintSplit(splits.back());
        std::vector<std::string> errors;
        const long errorLines = ErrorLines(folder / "run.log", errors);
        std::printf("    %ld Result rows, %ld wall volume rows, %.4f m3 per wall (hand %.4f), %ld error lines, "
                    "rows digest %016llx\n",
                    rows.count, rows.walls, rows.walls ? rows.wallVolume / rows.walls : 0.0, kHandVolume, errorLines,
                    static_cast<unsigned long long>(rows.digest));
        for (const std::string& line : errors) std::printf("      %s\n", line.c_str());
    }
    for (std::size_t k = 1; k < seconds.size(); ++k) {
        const double linear = static_cast<double>(counts[k]) / counts[0];
        const double nlogn = linear * std::log(static_cast<double>(counts[k])) / std::log(static_cast<double>(counts[0]));
        std::printf("CPU t(%d)/t(%d) = %.1f   (linear: %.1f, n log n: %.1f)\n", counts[k], counts[0],
                    seconds[k] / seconds[0], linear, nlogn);
        // Each stage's own growth, and the booleans'.
        if (!splits[0].read || !splits[k].read) continue;
        std::printf("    by stage:");
        const auto ratio = [](double a, double b) { return a > 0 ? b / a : 0.0; };
        for (int s = 0; s < 6; ++s) std::printf("  %s %.1f", kStages[s], ratio(splits[0].parts[s], splits[k].parts[s]));
        std::printf("  booleans %.1f\n", ratio(splits[0].booleans, splits[k].booleans));
    }
    return 0;
}
