// The rebar report library on a generated project of three floors and the
// three calculation methods: per method 1,000 components (components of the
// graphics method drawn as objects of 10 lines each, every other object a
// copy of the one before, some shapes drawn), 100 and 200 bar lines each.
// First the grade-by-diameter summary, timed on its first request (the
// result table read from the project, the bar sets built, the summary
// filled) against a rebuild of the summary on the cached base sets, and the
// growth of both when the lines double. Then each detail, back-lookup,
// economy, index, classified and shape report built on the cached base sets
// (the best of three builds of that report alone), against the base-set
// build, and its growth when the lines double. Growth t(2n)/t(n): 2 for
// linear, 2.2 for n log n. Last the cross tables (grades or grades and
// diameter ranges as columns) with 2 and with 20 grades on the same lines:
// they count in one forward pass, so their time follows the rows plus the
// cells, not their product. Each set timed is also printed as a digest of
// its whole stored form (fields, rows, every value exactly), to compare the
// results of two builds. Report names given as arguments (or parts of
// them) time only those reports and skip the cross tables.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ProjectDb/ProjectDb.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphDataSource.h"
#include "TallyFeeds/CManageGraphReportSource.h"
#include "TallyFeeds/CMxGraphDataSource.h"

namespace {

const char* kReport = "钢筋级别直径汇总表";
constexpr int kFloors = 3;

// The report names (or parts) asked for; none: every report.
std::vector<std::string> g_only;

bool Wanted(const char* report)
{
    if (g_only.empty()) return true;
    for (const std::string& part : g_only)
        if (std::string(report).find(part) != std::string::npos) return true;
    return false;
}

// The number of grades of the generated lines.
int g_grades = 5;

// The grade texts of the generated lines: the calculation's codes, then
// names of their own (each its own grade and column).
std::string GradeText(int i)
{
    const char* codes[] = {"A", "B", "C", "CE", "D"};
    return i < 5 ? codes[i] : "G" + std::to_string(i);
}

// One bar line of a result table.
void WriteLine(CSQLDataSet& bars, int id, int comid, int floor, int c, int l)
{
    static const char* names[] = {"箍筋", "上部钢筋", "拉筋", "附加钢筋", "插筋"};
    const int r = bars.InsertRow(0);
    bars.SetAsInteger("id", r, id);
    bars.SetAsInteger("comid", r, comid);
    bars.SetAsInteger("floorid", r, floor);
    bars.SetAsInteger("cc", r, floor);
    bars.SetAsInteger("ccamount", r, 1 + l % 2);
    bars.SetAsString("gjlb", r, names[l % 5]);
    bars.SetAsString("gjjb", r, GradeText((c + l) % g_grades));
    bars.SetAsFloat("zj", r, 6 + 2 * (l % 12));
    bars.SetAsInteger("gs", r, 1 + l % 7);
    bars.SetAsFloat("cd", r, 1000 + 10 * l);
    bars.SetAsFloat("zz", r, 0.5 + l % 9);
    bars.SetAsInteger("jt", r, l % 13 == 0 ? 99999 : 1 + l % 20);
    bars.SetAsInteger("jtgs", r, l % 3);
    bars.SetAsInteger("djxs", r, l % 9);
    bars.SetAsInteger("mtgs", r, l % 4 == 0 ? 2 : 0);
    if (l % 13 == 0) {
        const std::string figure = "LINE 0,0 " + std::to_string(100 * (1 + l % 4)) + ",0";
        bars.SetBlob("jtdrawbuffer", r, figure.data(), static_cast<int>(figure.size()));
    }
}

// One method's components and their bar lines: `component` writes a
// component's own fields, `line` may add to each of its lines (the line
// number within the component given).
template <class Components, class Results, class Component, class Line>
void WriteMethod(int components, int linesEach, int idBase, Component component, Line line)
{
    Components comTable;
    std::unique_ptr<CSQLDataSet> coms(comTable.GetEmptyDataSet());
    Results resTable;
    std::unique_ptr<CSQLDataSet> bars(resTable.GetEmptyDataSet());
    int id = 1;
    for (int c = 0; c < components; ++c) {
        const int row = coms->InsertRow(0);
        coms->SetAsInteger("id", row, idBase + c);
        component(*coms, row, c);
        for (int l = 0; l < linesEach; ++l, ++id) line(*bars, id, idBase + c, 1 + c % kFloors, c, l);
    }
    comTable.SaveDataSet(coms.get());
    resTable.SaveDataSet(bars.get());
}

void WriteProject(const std::filesystem::path& folder, int components, int linesEach, int grades = 5)
{
    g_grades = grades;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    CConnectManager::Instance()->OpenProject(folder.string());
    CProjectConnectTransaction transaction;
    static const int types[] = {101, 201, 302, 501, 410};

    CAccessProject_FloorTable floorTable;
    std::unique_ptr<CSQLDataSet> floors(floorTable.GetEmptyDataSet());
    for (int f = 1; f <= kFloors; ++f) {
        const int row = floors->InsertRow(0);
        floors->SetAsInteger("id", row, f);
        floors->SetAsString("lcmc", row, std::to_string(f));
        floors->SetAsInteger("sortid", row, f);
        floors->SetAsInteger("showid", row, kFloors + 1 - f);
    }
    floorTable.SaveDataSet(floors.get());

    // Graphics method: objects of 10 lines, each odd object equal to the one
    // before it (merged into one component row).
    WriteMethod<CAccessProject_ComponentsTable, CAccessProject_GraphicsResultTable>(
        components, linesEach, 102,
        [](CSQLDataSet& coms, int row, int c) {
            coms.SetAsInteger("comtype", row, types[c % 5]);
            coms.SetAsString("comname", row, "C" + std::to_string(c));
            coms.SetAsInteger("floorid", row, 1 + c % kFloors);
            coms.SetAsInteger("showid", row, c);
            coms.SetAsInteger("volume", row, 1);
        },
        [](CSQLDataSet& bars, int id, int comid, int floor, int c, int l) {
            const int object = l / 10;
            WriteLine(bars, id, comid, floor, c, object % 2 ? l - 10 : l);
            const int r = bars.GetRowCount();
            bars.SetAsString("cadhandle", r, std::to_string(c) + "-" + std::to_string(object));
            bars.SetAsString("positions", r, "A-1");
        });
    WriteMethod<CAccessProject_Components_GJTable, CAccessProject_ComponentResultTable>(
        components, linesEach, 5000,
        [](CSQLDataSet& coms, int row, int c) {
            coms.SetAsInteger("comtype", row, types[(c + 1) % 5]);
            coms.SetAsString("comname", row, "K" + std::to_string(c));
            coms.SetAsInteger("floorid", row, 1 + c % kFloors);
            coms.SetAsInteger("folderid", row, 1);
            coms.SetAsInteger("sumvolume", row, 1 + c % 3);
            coms.SetAsInteger("showid", row, c);
        },
        WriteLine);
    WriteMethod<CAccessProject_CustomSteelComponents, CAccessProject_CustomSteelResultTable>(
        components, linesEach, 9000,
        [](CSQLDataSet& coms, int row, int c) {
            coms.SetAsInteger("comtype", row, 312);
            coms.SetAsString("comname", row, "P" + std::to_string(c));
            coms.SetAsInteger("sumvolume", row, 1 + c % 2);
        },
        WriteLine);
    transaction.Commit();
}

// FNV-1a of the set's stored form ("-" for no set).
std::string Digest(const NDataModelDataSet* set)
{
    if (!set) return "-";
    std::string xml;
    set->SaveDataSetXMLBuf(xml);
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : xml) h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

double Seconds(const std::chrono::steady_clock::time_point& from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

struct Times {
    double first, rebuild;
    std::vector<double> reports;  // per report of kReports below
    double baseSets;
};

// The reports timed one by one, each by one of its sets; the back-lookup
// list (no set name here) through the manager's trace-back form.
const char* const kReports[][2] = {
    {"工程经济技术指标", "jszb"},
    {"钢筋经济指标表(按楼层)", "Sum"},
    {"钢筋经济指标表(按构件)", "sum"},
    {"钢筋经济指标分析表(按楼层)", "analyse"},
    {"钢筋经济指标分析表(按构件)", "analyse"},
    {"钢筋经济指标分析表(按部位)", "analyse"},
    {"钢筋明细表(构件法)", "floordata"},
    {"钢筋明细表(参数法)", "floordata"},
    {"钢筋明细表-柱不分层(构件法)", "floordata"},
    {"钢筋明细表(图形法)", "Components"},
    {"钢筋明细表(图形法)-反查", nullptr},
    {"钢筋图形统计明细表", "graph"},
    {"分类汇总构件明细表(构件法)", "assort"},
    {"分类汇总构件明细表(图形法)", "assort"},
    {"钢筋级别直径汇总表(样式2)", "gjjbzjhzb"},
    {"构件类型统计汇总表", "gjlxtjhzb"},
    {"钢筋级别直径范围汇总表", "diameter"},
    {"楼层接头汇总表(按直径)", "lcjthzbbyzj"},
    {"接头总汇总表(按直径)", "jthzbbyzj"},
    {"楼层接头汇总表(按直径范围)", "connect"},
    {"构件接头类型汇总表(按直径)(构件法)", "gjjllxhzbbyzj"},
    {"构件接头类型汇总表(按直径)(图形法)", "gjjllxhzbbyzj"},
    {"构件接头类型汇总表(按直径范围)(构件法)", "connect"},
    {"构件接头类型汇总表(按直径范围)(图形法)", "connect"},
    {"构件类型级别汇总表", "level"},
    {"构件类型级别汇总表(格式2)(图形法)", "level"},
    {"楼层构件类型直径汇总表", "lcgjlxzjhzb"},
    {"楼层构件汇总表(构件法)", "component"},
    {"楼层构件汇总表(图形法)", "component"},
    {"机械锚固汇总表", "mtgsmx"},
    {"钢筋级别直径汇总表(桩)", "gjjbzjhzb"},
    {"钢筋级别直径汇总表(砌体加筋)", "gjjbzjhzb"},
};

// The cross tables, each by its set of counts.
const char* const kCrossReports[][2] = {
    {"钢筋级别直径范围汇总表", "diameter"},
    {"构件类型级别汇总表", "level"},
    {"构件类型级别汇总表(格式2)(图形法)", "level"},
    {"构件接头类型汇总表(按直径范围)(图形法)", "connect"},
    {"楼层接头汇总表(按直径范围)", "connect"},
};

struct Cross {
    std::vector<double> seconds;
    std::vector<long> cells;  // rows x columns of each report
    std::vector<std::string> digests;
};

// The source of a report of kReports (the trace-back source for the
// back-lookup), created when needed.
CGraphDataSource* SourceOf(const char* report)
{
    if (std::string(report) == "钢筋明细表(图形法)-反查") return CMxGraphDataSource_tx_fc::Instance();
    const auto& names = CManageGraphReportSource::ReportNames();
    const int row = static_cast<int>(std::find(names.begin(), names.end(), report) - names.begin());
    CManageGraphReportSource::Instance()->GetSource(report, "");  // created (and built) on first use
    return CManageGraphReportSource::ExistingSource(row);
}

// One build of a report on the cached base sets (its source reset first, the
// sources it reads kept as built); the rows of the set it is timed by.
double BuildOnce(const char* const r[2], int& rows, std::string& digest)
{
    CManageGraphReportSource* manager = CManageGraphReportSource::Instance();
    SourceOf(r[0])->Reset();
    const auto t0 = std::chrono::steady_clock::now();
    NDataModelDataSet* s = nullptr;
    if (r[1]) {
        s = manager->GetSource(r[0], r[1]);
    } else {
        std::vector<unsigned> levels;
        manager->GetSource("钢筋明细表(图形法)", s, levels);
    }
    const double t = Seconds(t0);
    rows = s ? s->GetRowCount() : -1;
    digest = Digest(s);
    return t;
}

Times Run(int components, int linesEach)
{
    const auto folder = std::filesystem::temp_directory_path() / "qn_bench_tallyfeeds";
    WriteProject(folder, components, linesEach);
    CManageGraphReportSource* manager = CManageGraphReportSource::Instance();
    manager->ReleaseAllData();
    // The first request's parts: the result table read, the bar sets built
    // on it, then the summary.
    auto t0 = std::chrono::steady_clock::now();
    CGrahpProvideDataSet::Instance()->GetGraphicsResultTable();
    const double read = Seconds(t0);
    const int bars = CGrahpProvideDataSet::Instance()->GetAllSteelSet()->GetRowCount();
    const double sets = Seconds(t0) - read;
    manager->GetSource(kReport, "gjjbzjhzb");
    const double first = Seconds(t0);
    // The summary alone, on the base sets the first request cached.
    CManageGraphReportSource::ExistingSource(13)->Reset();
    t0 = std::chrono::steady_clock::now();
    NDataModelDataSet* set = manager->GetSource(kReport, "gjjbzjhzb");
    const double rebuild = Seconds(t0);
    std::printf("%7d lines per method (%d bar rows): first request %.3f s (read %.3f, bar sets %.3f), "
                "rebuild %.3f s, ratio %.1f (%d summary rows, digest %s)\n",
                components * linesEach, bars, first, read, sets, rebuild, first / rebuild,
                set ? set->GetRowCount() : -1, Digest(set).c_str());
    // The base-set build: every table read and set of the provider that the
    // reports use, from a release.
    manager->ReleaseAllData();
    t0 = std::chrono::steady_clock::now();
    CGrahpProvideDataSet* provider = CGrahpProvideDataSet::Instance();
    provider->GetFloorSet();
    provider->GetGraphicsResultTable();
    provider->GetAllSteelSet();
    provider->GetComponentSet();
    provider->GetComponentSet_Zhu();
    provider->GetComponentSteelSet_Zhu();
    provider->GetCustomComponentSet();
    const double baseSets = Seconds(t0);
    std::printf("  base-set build %.3f s\n", baseSets);
    // Each report on the cached base sets: the best of three builds.
    std::vector<double> reports;
    for (const auto& r : kReports) {
        if (!Wanted(r[0])) {
            reports.push_back(0);
            continue;
        }
        int rows = 0;
        std::string digest;
        double best = BuildOnce(r, rows, digest);
        for (int i = 0; i < 2; ++i) best = std::min(best, BuildOnce(r, rows, digest));
        reports.push_back(best);
        std::printf("  %-32s %.4f s (%.3f of the base-set build, %d rows, digest %s)\n", r[0], best, best / baseSets,
                    rows, digest.c_str());
    }
    manager->ReleaseAllData();
    CConnectManager::Release();
    std::filesystem::remove_all(folder);
    return {first, rebuild, reports, baseSets};
}

// The cross tables on the cached base sets of lines with `grades` grades.
Cross RunCross(int components, int linesEach, int grades)
{
    const auto folder = std::filesystem::temp_directory_path() / "qn_bench_tallyfeeds";
    WriteProject(folder, components, linesEach, grades);
    CManageGraphReportSource* manager = CManageGraphReportSource::Instance();
    manager->ReleaseAllData();
    CGrahpProvideDataSet::Instance()->GetAllSteelSet();
    CGrahpProvideDataSet::Instance()->GetFloorSet();
    Cross out;
    for (const auto& r : kCrossReports) {
        const auto t0 = std::chrono::steady_clock::now();
        NDataModelDataSet* s = manager->GetSource(r[0], r[1]);
        out.seconds.push_back(Seconds(t0));
        out.cells.push_back(s ? static_cast<long>(s->GetRowCount()) * s->GetFieldCount() : -1);
        out.digests.push_back(Digest(s));
    }
    manager->ReleaseAllData();
    CConnectManager::Release();
    std::filesystem::remove_all(folder);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    g_only.assign(argv + 1, argv + argc);
    // A first run of the larger size warms the heap: on this machine a
    // fresh page costs more than the work done on it, which would swamp the
    // comparison.
    std::printf("(warm-up)\n");
    Run(1000, 200);
    const Times n = Run(1000, 100);
    const Times n2 = Run(1000, 200);
    std::printf("growth t(2n)/t(n): first request %.2f, rebuild %.2f (linear 2, n log n 2.2)\n", n2.first / n.first,
                n2.rebuild / n.rebuild);
    std::printf("growth t(2n)/t(n) of the base-set build %.2f and of each report:\n", n2.baseSets / n.baseSets);
    for (std::size_t i = 0; i < n.reports.size(); ++i)
        if (Wanted(kReports[i][0]))
            std::printf("  %-32s %.2f\n", kReports[i][0], n.reports[i] > 0 ? n2.reports[i] / n.reports[i] : 0.0);
    if (!g_only.empty()) {
        CManageGraphReportSource::DestroyAll();
        return 0;
    }
    // The same lines with 2 and with 20 grades.
    const Cross g2 = RunCross(1000, 100, 2);
    const Cross g20 = RunCross(1000, 100, 20);
    std::printf("cross tables on 100000 lines, 2 grades against 20 (time, cells):\n");
    for (std::size_t i = 0; i < g2.seconds.size(); ++i)
        std::printf("  %-32s %.3f s (%ld cells) / %.3f s (%ld cells): %.2f (digests %s / %s)\n", kCrossReports[i][0],
                    g2.seconds[i], g2.cells[i], g20.seconds[i], g20.cells[i],
                    g2.seconds[i] > 0 ? g20.seconds[i] / g2.seconds[i] : 0.0, g2.digests[i].c_str(),
                    g20.digests[i].c_str());
    CManageGraphReportSource::DestroyAll();
    return 0;
}
