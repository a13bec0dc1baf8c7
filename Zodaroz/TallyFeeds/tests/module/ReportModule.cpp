// A report module as the report programs are: it is loaded at run time,
// asks the report library for a result set and writes it out.
#include "PanelCore/UIFunction.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CInterfaceOfGjReportSource.h"
#include "TallyFeeds/CManageGraphReportSource.h"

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
