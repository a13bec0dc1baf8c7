#include "TallyFeeds/CGjjbzjhzbDataSource2_Modify.h"

#include "ProjectDb/CProjectInfoOpr.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <memory>

namespace {
// Every bar row adds this to each sum it enters, as the reports always did.
constexpr double kFlatIncrement = 0.000000001;
}  // namespace

void CGjjbzjhzbFlatDataSource::CreateDataSets()
{
    AddDataSet("gjjbzjhzb", qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                                               {"gcmc", NFT_Text},
                                               {"gjjb", NFT_Text},
                                               {"zj", NFT_Text},
                                               {"zc", NFT_Text},
                                               {"zz", NFT_Text},
                                               {"gujin", NFT_Text}}));
}

void CGjjbzjhzbFlatDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* out = GetDataSet("gjjbzjhzb");
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    std::unique_ptr<NDataModelDataSet> bars(Bars()->Clone());
    const int n = bars->GetRowCount();
    for (int j = 1; j <= n; ++j) names->SetGradeShowName(bars.get(), j);
    qnreport::SortBy(*bars, {"gjjb1", "sortzj"});

    auto append = [&](const std::string& gcmc) {
        const int row = out->InsertRow(0);
        out->SetAsInteger(CReportDataField::RowID, row, row);
        for (const char* f : {"gjjb", "zj", "zc", "zz", "gujin"}) out->SetAsString(f, row, "");
        out->SetAsString("gcmc", row, gcmc);
        return row;
    };
    append(Heading());
    double grand = 0;
    auto emit = [&](int first, int last) {
        double weight = 0, length = 0, stirrups = 0;
        for (int r = first; r <= last; ++r) {
            const double w = bars->GetAsFloat("gjzz", r);
            weight += w + kFlatIncrement;
            length += bars->GetAsFloat("zcd", r) + kFlatIncrement;
            if (IsStirrup(bars->GetAsInteger("comtype", r), bars->GetAsString("gjlb", r)))
                stirrups += w + kFlatIncrement;
        }
        weight /= 1000;
        stirrups /= 1000;
        grand += weight;
        const int row = append("");
        out->SetAsString("gjjb", row, names->GetGradeShowName(bars->GetAsString("gjjb1", first)));
        out->SetAsString("zj", row, QnMfc::Fun::DoubleToString(bars->GetAsFloat("sortzj", first), 2));
        out->SetAsString("zc", row, QnMfc::Fun::DoubleToString(length, 3));
        out->SetAsString("zz", row, QnMfc::Fun::DoubleToString(weight, 3));
        out->SetAsString("gujin", row, QnMfc::Fun::DoubleToString(stirrups, 3));
    };
    // Rows of one grade text and one diameter text form a row of the report.
    auto key = [&](int r) { return bars->GetAsString("gjjb1", r) + "$" + bars->GetAsString("sortzj", r); };
    for (int s = 1; s <= n;) {
        const std::string k = key(s);
        int e = s;
        while (e + 1 <= n && key(e + 1) == k) ++e;
        emit(s, e);
        s = e + 1;
    }
    if (n > 0) {
        const int row = append("合计");
        out->SetAsString("zz", row, QnMfc::Fun::DoubleToString(grand, 3));
    }
}

CGjjbzjhzbDataSource2_Modify::CGjjbzjhzbDataSource2_Modify()
{
    m_strReportName = "钢筋级别直径汇总表(样式2)";
}

NDataModelDataSet* CGjjbzjhzbDataSource2_Modify::Bars()
{
    return CGrahpProvideDataSet::Instance()->GetAllSteelSet();
}

std::string CGjjbzjhzbDataSource2_Modify::Heading()
{
    std::string name;
    CProjectInfoOpr::GetProjectName(name);
    return name;
}

CGjjbzjhzbDataSource_Zhuan::CGjjbzjhzbDataSource_Zhuan()
{
    m_strReportName = "钢筋级别直径汇总表(桩)";
}

NDataModelDataSet* CGjjbzjhzbDataSource_Zhuan::Bars()
{
    return CGrahpProvideDataSet::Instance()->GetSteelSet_Zhuan();
}

std::string CGjjbzjhzbDataSource_Zhuan::Heading()
{
    return "桩";
}

CGjjbzjhzbDataSource_Qtjj::CGjjbzjhzbDataSource_Qtjj()
{
    m_strReportName = "钢筋级别直径汇总表(砌体加筋)";
}

NDataModelDataSet* CGjjbzjhzbDataSource_Qtjj::Bars()
{
    return CGrahpProvideDataSet::Instance()->GetSteelSet_Qtjj();
}

std::string CGjjbzjhzbDataSource_Qtjj::Heading()
{
    return "砌体加筋";
}
