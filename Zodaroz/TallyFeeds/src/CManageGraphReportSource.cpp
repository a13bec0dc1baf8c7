/*
 * Finds the data source behind a report name and owns the source objects. A fixed table pairs each
 * name with a maker, and a parallel pointer array holds the object made when its row is first
 * asked for. A request by name and a call to a table class's Instance() end in the same array
 * slot, so both see one object. The trace-back source stands outside the table, in a pointer of
 * its own. The release methods reset sources that already exist, while DestroyAll deletes them
 * together with the shared providers and also runs at library unload.
 */
#include "TallyFeeds/CManageGraphReportSource.h"

#include "ClassLib/StructuredException.h"
#include "PanelCore/UIFunction.h"
#include "SheetFeed/CManageDataSource.h"
#include "TallyFeeds/CFlhzgjmxbDataSouce.h"
#include "TallyFeeds/CGcjjjszbGraphDataSource.h"
#include "TallyFeeds/CGjjbzjfwhzbDataSource.h"
#include "TallyFeeds/CGjjbzjhzbDataSource2_Modify.h"
#include "TallyFeeds/CGjjbzjhzbDataSource_Modify.h"
#include "TallyFeeds/CGjjtlxhzbbyzjDataSource_Modify.h"
#include "TallyFeeds/CGjlxjbhzbDataSource.h"
#include "TallyFeeds/CGjlxtjhzbSource_Modify.h"
#include "TallyFeeds/CJxmghzDataSource.h"
#include "TallyFeeds/CLcgjhzbDataSource.h"
#include "TallyFeeds/CLcjthzbbyzjDataSource_Modify.h"
#include "TallyFeeds/CGjjjzbGraphDataSource.h"
#include "TallyFeeds/CGjjjzbfxGraphDataSource.h"
#include "TallyFeeds/CGjtxtjmxbDataSource.h"
#include "TallyFeeds/CMxGraphDataSource.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "TallyFeeds/CSteel_Common.h"

#include <fmt/format.h>

#include <array>

CManageGraphReportSource* CManageGraphReportSource::m_pInstance = nullptr;

namespace {

// Besides naming a table row, this text decides when the trace-back source is served and when a
// release spares it, so it must stay equal to the name in that row.
constexpr const char* kTraceBackReport = "钢筋明细表(图形法)";

// Gives the constructors one common function type, so that the table can hold them as plain
// pointers.
template <class T>
CGraphDataSource* Make()
{
    return new T();
}

// The report table: a name and the maker of its source.
struct Row {
    const char* name;
    CGraphDataSource* (*make)();
};

// The position of a row is also its index in g_sources and in ReportNames(), so rows may be
// reordered but both arrays must keep the same length. The names are lookup keys as well: the
// Instance() getters at the end of the file repeat them, and a name changed in one place alone
// makes its getter return null.
const std::array<Row, 32> kReports = {{
    {"工程经济技术指标", Make<CGcjjjszbGraphDataSource>},
    {"钢筋经济指标表(按楼层)", Make<CGjjjzbBylcGraphDataSource>},
    {"钢筋经济指标表(按构件)", Make<CGjjjzbBygjGraphDataSource>},
    {"钢筋经济指标分析表(按楼层)", Make<CGjjjzbfxbbylcGraphDataSource>},
    {"钢筋经济指标分析表(按构件)", Make<CGjjjzbfxbbygjGraphDataSource>},
    {"钢筋经济指标分析表(按部位)", Make<CGjjjzbfxbbybwGraphDataSource>},
    {"钢筋明细表(构件法)", Make<CMxGraphDataSource>},
    {"钢筋明细表(参数法)", Make<CMxGraphDataSource_Parm>},
    {"钢筋明细表-柱不分层(构件法)", Make<CMxGraphDataSource_Zhu>},
    {"钢筋明细表(图形法)", Make<CMxGraphDataSource_tx>},
    {"钢筋图形统计明细表", Make<CGjtxtjmxbDataSource>},
    {"分类汇总构件明细表(构件法)", Make<CFlhzgjmxbDataSouce>},
    {"分类汇总构件明细表(图形法)", Make<CFlhzgjmxbDataSource_tx>},
    {"钢筋级别直径汇总表", Make<CGjjbzjhzbDataSource_Modify>},
    {"钢筋级别直径汇总表(样式2)", Make<CGjjbzjhzbDataSource2_Modify>},
    {"构件类型统计汇总表", Make<CGjlxtjhzbSource_Modify>},
    {"钢筋级别直径范围汇总表", Make<CGjjbzjfwhzbDataSource>},
    {"楼层接头汇总表(按直径)", Make<CLcjthzbbyzjDataSource_Modify>},
    {"接头总汇总表(按直径)", Make<CJthzbbyzjDataSource>},
    {"楼层接头汇总表(按直径范围)", Make<CLcjthzbbyzjfwDataSource>},
    {"构件接头类型汇总表(按直径)(构件法)", Make<CGjjtlxhzbbyzjDataSource_Modify>},
    {"构件接头类型汇总表(按直径)(图形法)", Make<CGjjtlxhzbbyzjDataSource_tx_Modify>},
    {"构件接头类型汇总表(按直径范围)(构件法)", Make<CGjjtlxhzbbyzjfwDataSource>},
    {"构件接头类型汇总表(按直径范围)(图形法)", Make<CGjjtlxhzbbyzjfwDataSource_tx>},
    {"构件类型级别汇总表", Make<CGjlxjbhzbDataSource>},
    {"构件类型级别汇总表(格式2)(图形法)", Make<CGjlxjbhzbDataSource_v2>},
    {"楼层构件类型直径汇总表", Make<CLcgjlxzjhzbDataSource_Modify>},
    {"楼层构件汇总表(构件法)", Make<CLcgjhzbDataSource>},
    {"楼层构件汇总表(图形法)", Make<CLcgjhzbDataSource_tx>},
    {"机械锚固汇总表", Make<CJxmghzDataSource>},
    {"钢筋级别直径汇总表(桩)", Make<CGjjbzjhzbDataSource_Zhuan>},
    {"钢筋级别直径汇总表(砌体加筋)", Make<CGjjbzjhzbDataSource_Qtjj>},
}};

// One singleton per row, and the trace-back source of the graphics-method
// detail list.
std::array<CGraphDataSource*, 32> g_sources{};
CGraphDataSource* g_traceBack = nullptr;

// Does no range check: callers pass an index taken from a loop over kReports.
CGraphDataSource* Source(int row)
{
    if (!g_sources[row] && kReports[row].make) g_sources[row] = kReports[row].make();
    return g_sources[row];
}

// Kept out of the table because this source has no report name of its own: it is reached through
// the overload of GetSource that also returns levels, or through its class's Instance().
CGraphDataSource* TraceBack()
{
    if (!g_traceBack) g_traceBack = new CMxGraphDataSource_tx_fc();
    return g_traceBack;
}

// The singleton of a report of the table, created on first use.
template <class T>
T* SourceOf(const char* report)
{
    // The cast is unchecked, so T must be the very class the matching row makes. For example
    // "钢筋明细表(参数法)" has to be asked for with CMxGraphDataSource_Parm. A name without a row gives
    // null.
    for (std::size_t i = 0; i < kReports.size(); ++i)
        if (std::string(kReports[i].name) == report) return static_cast<T*>(Source(static_cast<int>(i)));
    return nullptr;
}

void ResetIf(CGraphDataSource* source)
{
    if (source) source->Reset();
}

// Deletes everything at unload, as the host's loader unloads the library.
struct Unload {
    // Sources deleted by an earlier DestroyAll are harmless here, because their pointers were set
    // to null and deleting null does nothing.
    ~Unload() { CManageGraphReportSource::DestroyAll(); }
} g_unload;

}  // namespace

CManageGraphReportSource* CManageGraphReportSource::Instance()
{
    if (!m_pInstance) m_pInstance = new CManageGraphReportSource();
    return m_pInstance;
}

// Deletes the manager object alone. The sources live in file-level variables and survive it, and
// the next Instance() makes a new manager that finds them again.
void CManageGraphReportSource::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

CManageGraphReportSource::~CManageGraphReportSource() = default;

// Built once on the first call and returned by reference afterwards. The index of a name here is
// the row number that ExistingSource expects, counted from 0.
const std::vector<std::string>& CManageGraphReportSource::ReportNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Row& r : kReports) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

// Looks without creating: null means either a row out of range or a report nobody has asked for
// yet.
CGraphDataSource* CManageGraphReportSource::ExistingSource(int row)
{
    return row >= 0 && row < static_cast<int>(g_sources.size()) ? g_sources[row] : nullptr;
}

void CManageGraphReportSource::DestroyAll()
{
    Release();
    // The loop variable is a reference to the slot itself, so the null is written into the array
    // and a later request makes a fresh source instead of using a deleted one.
    for (CGraphDataSource*& s : g_sources) {
        delete s;
        s = nullptr;
    }
    delete g_traceBack;
    g_traceBack = nullptr;
    CGrahpProvideDataSet::Release();
    CSteel_Common::Release();
    CGraphReportCommon::Release();
    CManageDataSource::Release();
}

// Compares names row by row and creates the source on a match. An unknown report name gives null
// without a message. The trace-back source cannot be reached this way, since it has no row.
NDataModelDataSet* CManageGraphReportSource::GetSource(std::string reportName, std::string setName)
{
    try {
        for (int i = 0; i < static_cast<int>(kReports.size()); ++i) {
            if (reportName != kReports[i].name) continue;
            CGraphDataSource* source = Source(i);
            return source ? source->GetDataSet(setName) : nullptr;
        }
        // Structured exceptions pass through to the caller, so their handler must stay ahead of
        // the catch-all. Anything else becomes a message box and a null result.
        return nullptr;
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        UIFunction::QNMessageBox(fmt::format("表 {} 在获取数据源 {} 时出错 。", reportName, setName), "", 0);
        return nullptr;
    }
}

// Returns 1 with both outputs set, or 0 with both untouched. Unlike the overload above it catches
// nothing, so exceptions from the build reach the caller.
int CManageGraphReportSource::GetSource(std::string reportName, NDataModelDataSet*& set, std::vector<unsigned>& levels)
{
    if (reportName != kTraceBackReport) return 0;
    CMxGraphDataSource_tx_fc* source = CMxGraphDataSource_tx_fc::Instance();
    // A failed build hands out nothing: the caller keeps what it holds.
    NDataModelDataSet* built = source->GetDataSet("pData");
    if (!built) return 0;
    set = built;
    // Read after GetDataSet, because filling the list is what produces the levels that belong to
    // its rows.
    levels = source->GetLevels();
    return 1;
}

void CManageGraphReportSource::ClearMap()
{
    CManageDataSource::Instance()->InitFloorArray();
    CSteel_Common::Instance()->ClearAll();
}

void CManageGraphReportSource::ReleaseAllData()
{
    ClearMap();
    // Only sources that exist are reset: a release creates none.
    for (CGraphDataSource* s : g_sources) ResetIf(s);
    ResetIf(g_traceBack);
    CGrahpProvideDataSet::Instance()->ReleaseAll();
}

// Resets the existing sources except the one named. With "钢筋明细表(图形法)" its own slot and the
// trace-back source both stay, and with another table name the trace-back source is reset too. A
// name that matches no row spares nothing. The shared provider data is dropped in either case.
void CManageGraphReportSource::ReleaseAllData(const std::string& kept)
{
    if (kept.empty()) {
        ReleaseAllData();
        return;
    }
    for (std::size_t i = 0; i < kReports.size(); ++i)
        if (kept != kReports[i].name) ResetIf(g_sources[i]);
    // The trace-back source is built from the graphics-method detail list:
    // it is kept only with that report.
    if (kept != kTraceBackReport) ResetIf(g_traceBack);
    ClearMap();
    CGrahpProvideDataSet::Instance()->ReleaseAll();
}

// The narrower release: the table's sources keep their data unless the name is empty, and of the
// sources just the trace-back one may be reset.
void CManageGraphReportSource::ReleaseAllData_Fc(const std::string& kept)
{
    if (kept.empty()) {
        ReleaseAllData();
        return;
    }
    if (kept != kTraceBackReport) ResetIf(g_traceBack);
    ClearMap();
    CGrahpProvideDataSet::Instance()->ReleaseAll();
}

// --- the getters of the sources ------------------------------------------------------

CGcjjjszbGraphDataSource* CGcjjjszbGraphDataSource::Instance()
{
    return SourceOf<CGcjjjszbGraphDataSource>("工程经济技术指标");
}
CGjjjzbBylcGraphDataSource* CGjjjzbBylcGraphDataSource::Instance()
{
    return SourceOf<CGjjjzbBylcGraphDataSource>("钢筋经济指标表(按楼层)");
}
CGjjjzbBygjGraphDataSource* CGjjjzbBygjGraphDataSource::Instance()
{
    return SourceOf<CGjjjzbBygjGraphDataSource>("钢筋经济指标表(按构件)");
}
CGjjjzbfxbbylcGraphDataSource* CGjjjzbfxbbylcGraphDataSource::Instance()
{
    return SourceOf<CGjjjzbfxbbylcGraphDataSource>("钢筋经济指标分析表(按楼层)");
}
CGjjjzbfxbbygjGraphDataSource* CGjjjzbfxbbygjGraphDataSource::Instance()
{
    return SourceOf<CGjjjzbfxbbygjGraphDataSource>("钢筋经济指标分析表(按构件)");
}
CGjjjzbfxbbybwGraphDataSource* CGjjjzbfxbbybwGraphDataSource::Instance()
{
    return SourceOf<CGjjjzbfxbbybwGraphDataSource>("钢筋经济指标分析表(按部位)");
}
CMxGraphDataSource* CMxGraphDataSource::Instance()
{
    return SourceOf<CMxGraphDataSource>("钢筋明细表(构件法)");
}
CMxGraphDataSource_Parm* CMxGraphDataSource_Parm::Instance()
{
    return SourceOf<CMxGraphDataSource_Parm>("钢筋明细表(参数法)");
}
CMxGraphDataSource_Zhu* CMxGraphDataSource_Zhu::Instance()
{
    return SourceOf<CMxGraphDataSource_Zhu>("钢筋明细表-柱不分层(构件法)");
}
CMxGraphDataSource_tx* CMxGraphDataSource_tx::Instance()
{
    return SourceOf<CMxGraphDataSource_tx>(kTraceBackReport);
}
// Bypasses SourceOf, as this class has no table row. The cast holds because TraceBack() creates
// exactly this type.
CMxGraphDataSource_tx_fc* CMxGraphDataSource_tx_fc::Instance()
{
    return static_cast<CMxGraphDataSource_tx_fc*>(TraceBack());
}
CGjtxtjmxbDataSource* CGjtxtjmxbDataSource::Instance()
{
    return SourceOf<CGjtxtjmxbDataSource>("钢筋图形统计明细表");
}
CFlhzgjmxbDataSouce* CFlhzgjmxbDataSouce::Instance()
{
    return SourceOf<CFlhzgjmxbDataSouce>("分类汇总构件明细表(构件法)");
}
CFlhzgjmxbDataSource_tx* CFlhzgjmxbDataSource_tx::Instance()
{
    return SourceOf<CFlhzgjmxbDataSource_tx>("分类汇总构件明细表(图形法)");
}
