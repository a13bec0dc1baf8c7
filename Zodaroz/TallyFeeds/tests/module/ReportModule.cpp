// A report module as the report programs are: it is loaded at run time,
// asks the report library for a result set and writes it out.
#include "PanelCore/UIFunction.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CInterfaceOfGjReportSource.h"
#include "TallyFeeds/CManageGraphReportSource.h"

#include <vector>

// The rows of the report's set written as an HTML table to `path`; -1 when
// the library gives no set.
extern "C" __attribute__((visibility("default"))) int QnReportToHtml(const char* report, const char* set,
                                                                      const char* path)
{
    NDataModelDataSet* data = CManageGraphReportSource::Instance()->GetSource(report, set);
    if (!data) return -1;
    UIFunction::TraceDataSet_HTML(data, path);
    const int rows = data->GetRowCount();
    CInterfaceOfGjReportSource::ReleaseAllData();
    return rows;
}

// The back-lookup list of the graphics-method detail list written as an
// HTML table to `path`, and its row levels as digits into `levels` (room
// for `size` bytes, NUL-terminated); -1 when the library gives no set.
extern "C" __attribute__((visibility("default"))) int QnTraceBackToHtml(const char* path, char* levels, int size)
{
    NDataModelDataSet* data = nullptr;
    std::vector<unsigned> list;
    CManageGraphReportSource::Instance()->GetSource("钢筋明细表(图形法)", data, list);
    if (!data) return -1;
    UIFunction::TraceDataSet_HTML(data, path);
    int n = 0;
    for (unsigned level : list)
        if (n + 1 < size) levels[n++] = static_cast<char>('0' + level % 10);
    if (size > 0) levels[n] = '\0';
    const int rows = data->GetRowCount();
    CInterfaceOfGjReportSource::ReleaseAllData();
    return rows;
}
