/*
 * Builds a cross table of steel weight with one row per component group or type, one column per
 * steel grade and a total. The grade columns depend on the bars, so FillDataSets adds them to the
 * set that CreateDataSets made with its fixed fields only; it therefore counts on a freshly
 * created set. m_bByType selects both the bar set and the row key.
 */
#include "TallyFeeds/CGjlxjbhzbDataSource.h"

#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"

#include <memory>
#include <unordered_map>
#include <vector>

CGjlxjbhzbDataSource::CGjlxjbhzbDataSource()
{
    m_strReportName = "构件类型级别汇总表";
}

CGjlxjbhzbDataSource_v2::CGjlxjbhzbDataSource_v2()
{
    m_strReportName = "构件类型级别汇总表(格式2)(图形法)";
    m_bByType = true;
}

void CGjlxjbhzbDataSource::CreateDataSets()
{
    AddDataSet("level", qnreport::NewSet({{"id", NFT_Integer}, {"comtype", NFT_Text}, {"hj", NFT_Double}}));
}

void CGjlxjbhzbDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    CGrahpProvideDataSet* provider = CGrahpProvideDataSet::Instance();
    // Cloned because the loop below writes to the rows.
    std::unique_ptr<NDataModelDataSet> bars((m_bByType ? provider->GetGraphicsSteelSet() : provider->GetAllSteelSet())->Clone());
    const int n = bars->GetRowCount();
    for (int r = 1; r <= n; ++r) {
        const int type = bars->GetAsInteger("comtype", r);
        // Both forms keep their row key in "id", so the summing pass further down is the same for
        // types and groups.
        bars->SetAsInteger("id", r, m_bByType ? type : names->GetComTypeGroup(type));
        names->SetGradeShowName(bars.get(), r);
    }
    // The summing pass needs equal ids side by side. In the type form this holds as long as bars
    // of one type share one sort_comtype.
    if (m_bByType)
        qnreport::SortBy(*bars, {"sort_comtype", "id", "gjjb"});
    else
        qnreport::SortBy(*bars, {"id", "gjjb"});
    std::vector<std::string> grades;
    for (int r = 1; r <= n; ++r) names->InsertSorted(bars->GetAsString("gjjb", r), grades);
    std::unordered_map<std::string, std::size_t> gradeIndex;
    for (std::size_t g = 0; g < grades.size(); ++g) gradeIndex.emplace(grades[g], g);

    NDataModelDataSet* out = GetDataSet("level");
    // Taken before the grade columns are added, so it is the index of the first of them. With the
    // three fields declared above, grade 2 goes to field 5. The row id is added last and shifts
    // none of them.
    const int first = out->GetFieldCount();
    for (const std::string& g : grades) out->AddRepeatedField(names->GetGradeShowName(g), NFT_Double, 0);
    out->AddField(CReportDataField::RowID, NFT_Integer, 0);
    // One forward pass: the rows of a key are consecutive.
    for (int s = 1; s <= n;) {
        const int key = bars->GetAsInteger("id", s);
        // Starts at zero for each grade, so a grade the key does not use shows 0 instead of an
        // unset field.
        std::vector<double> sums(grades.size(), 0.0);
        int e = s;
        for (; e <= n && bars->GetAsInteger("id", e) == key; ++e)
            sums[gradeIndex.at(bars->GetAsString("gjjb", e))] += bars->GetAsFloat("gjzz", e);
        const int row = out->InsertRow(0);
        out->SetAsInteger("id", row, key);
        out->SetAsString("comtype", row, m_bByType ? names->GetComTypeName(key) : names->GetComTypeGroupName(key));
        double total = 0;
        for (std::size_t g = 0; g < sums.size(); ++g) {
            out->SetAsFloat(first + static_cast<int>(g), row, sums[g]);
            total += sums[g];
        }
        out->SetAsFloat("hj", row, total);
        // Example with ids 1, 1, 2: the first run covers rows 1 and 2 and leaves e at 3, where the
        // next run starts; that one ends at 4, past n.
        s = e;
    }
    // The type form keeps the order of sort_comtype from the bars; sorting it by id would lose
    // that.
    if (!m_bByType) qnreport::SortBy(*out, {"id"});
    qnreport::Number(*out);
}
