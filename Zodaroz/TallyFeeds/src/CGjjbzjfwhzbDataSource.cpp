#include "TallyFeeds/CGjjbzjfwhzbDataSource.h"

#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"

#include <memory>
#include <vector>

CGjjbzjfwhzbDataSource::CGjjbzjfwhzbDataSource()
{
    m_strReportName = "钢筋级别直径范围汇总表";
}

void CGjjbzjfwhzbDataSource::CreateDataSets()
{
    AddDataSet("diameter", qnreport::NewSet({{"gjjb", NFT_Text}, {"hj", NFT_Double}}));
}

void CGjjbzjfwhzbDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    // The provider's set is shared by every report: the grades are rewritten
    // and the rows sorted on a copy.
    std::unique_ptr<NDataModelDataSet> bars(CGrahpProvideDataSet::Instance()->GetAllSteelSet()->Clone());
    const int n = bars->GetRowCount();
    for (int r = 1; r <= n; ++r) names->SetGradeShowName(bars.get(), r);
    qnreport::SortBy(*bars, {"gjjb", "sortzj"});
    const qnreport::ZjRanges ranges = qnreport::ReadZjRanges(CGrahpProvideDataSet::Instance()->GetZjRange());

    NDataModelDataSet* out = GetDataSet("diameter");
    for (const std::string& name : ranges.names) out->AddRepeatedField(name, NFT_Double, 0);
    out->AddField(CReportDataField::RowID, NFT_Integer, 0);
    const int first = out->GetFieldIndex(ranges.names.front());
    // One forward pass: each grade's rows are consecutive.
    for (int s = 1; s <= n;) {
        const std::string grade = bars->GetAsString("gjjb", s);
        std::vector<double> sums(ranges.Count(), 0.0);
        int e = s;
        for (; e <= n && bars->GetAsString("gjjb", e) == grade; ++e)
            sums[ranges.Of(bars->GetAsFloat("sortzj", e))] += bars->GetAsFloat("gjzz", e);
        const int row = out->InsertRow(0);
        out->SetAsString("gjjb", row, names->GetGradeShowName(grade));
        double total = 0;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            out->SetAsFloat(first + static_cast<int>(i), row, sums[i]);
            total += sums[i];
        }
        out->SetAsFloat("hj", row, total);
        s = e;
    }
    qnreport::Number(*out);
}
