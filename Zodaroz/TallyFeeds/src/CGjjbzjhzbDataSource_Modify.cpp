#include "TallyFeeds/CGjjbzjhzbDataSource_Modify.h"

#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <memory>
#include <optional>
#include <vector>

CGjjbzjhzbDataSource_Modify::CGjjbzjhzbDataSource_Modify()
{
    m_strReportName = "钢筋级别直径汇总表";
}

void CGjjbzjhzbDataSource_Modify::CreateDataSets()
{
    auto* set = new NDataModelDataSet();
    set->AddField(CReportDataField::RowID, NFT_Integer, 0);
    set->AddField("index", NFT_Integer, 0);
    for (const char* f : {"gjjb", "zj", "zc", "zz", "gujin", "zhijin", "chajin"}) set->AddField(f, NFT_Text, 0);
    AddDataSet("gjjbzjhzb", set);
}

namespace {

struct Sums {
    double total = 0, stirrups = 0, straight = 0, dowels = 0, length = 0;
};

}  // namespace

void CGjjbzjhzbDataSource_Modify::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* out = GetDataSet("gjjbzjhzb");
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    // The provider's set is shared by every report: work on a copy.
    std::unique_ptr<NDataModelDataSet> bars(CGrahpProvideDataSet::Instance()->GetAllSteelSet()->Clone());
    const int n = bars->GetRowCount();
    for (int j = 1; j <= n; ++j) names->SetGradeShowName(bars.get(), j);
    bars->ResetSortField();
    bars->AddSortField("gjjb1", 1);
    bars->AddSortField("sortzj", 1);
    bars->Sort();

    auto sum = [&](const std::vector<int>& rows) {
        Sums s;
        for (int r : rows) {
            const double w = bars->GetAsFloat("gjzz", r) / 1000;
            s.total += w;
            AddToSteelKind(bars->GetAsInteger("comtype", r), bars->GetAsString("gjlb", r), s.dowels, w, s.stirrups,
                           s.straight);
            s.length += bars->GetAsFloat("zcd", r);
        }
        return s;
    };
    auto write = [&](int row, const Sums& s) {
        out->SetAsString("zz", row, QnMfc::Fun::DoubleToString(s.total, 3));
        out->SetAsString("gujin", row, QnMfc::Fun::DoubleToString(s.stirrups, 3));
        out->SetAsString("zhijin", row, QnMfc::Fun::DoubleToString(s.straight, 3));
        out->SetAsString("chajin", row, QnMfc::Fun::DoubleToString(s.dowels, 3));
    };
    Sums grand;
    std::vector<int> gradeRows, keyRows;
    // No grade and no key is open before the first bar (a flag, not a text
    // that a grade could also read).
    std::optional<std::string> lastGrade, lastKey;
    int gradeRow = -1, keyRow = -1;
    auto closeGrade = [&] {
        const Sums s = sum(gradeRows);
        out->SetAsString("zj", gradeRow, "");
        out->SetAsString("zc", gradeRow, "");
        write(gradeRow, s);
        grand.total += s.total;
        grand.stirrups += s.stirrups;
        grand.straight += s.straight;
        grand.dowels += s.dowels;
    };
    auto closeKey = [&] {
        const Sums s = sum(keyRows);
        out->SetAsString("zc", keyRow, QnMfc::Fun::DoubleToString(s.length, 3));
        write(keyRow, s);
        keyRows.clear();
    };

    if (n > 0) out->InsertRow(0);  // the total row, filled at the end
    for (int j = 1; j <= n; ++j) {
        const std::string grade = bars->GetAsString("gjjb1", j);
        const std::string key = grade + "$" + bars->GetAsString("zj", j);
        if (key == lastKey) {
            gradeRows.push_back(j);
            keyRows.push_back(j);
            continue;
        }
        if (grade != lastGrade) {
            if (lastGrade) closeGrade();
            gradeRow = out->InsertRow(0);
            out->SetAsInteger(CReportDataField::RowID, gradeRow, gradeRow);
            out->SetAsInteger("index", gradeRow, gradeRow);
            out->SetAsString("gjjb", gradeRow, names->GetGradeShowName(grade));
            gradeRows.clear();
            lastGrade = grade;
        }
        if (lastKey) closeKey();
        keyRow = out->InsertRow(0);
        out->SetAsInteger(CReportDataField::RowID, keyRow, keyRow);
        out->SetAsInteger("index", keyRow, keyRow);
        out->SetAsString("gjjb", keyRow, "");
        const std::size_t dollar = key.find('$');
        out->SetAsString("zj", keyRow, dollar == std::string::npos ? std::string() : key.substr(dollar + 1));
        lastKey = key;
        gradeRows.push_back(j);
        keyRows.push_back(j);
    }
    if (!gradeRows.empty()) closeGrade();
    if (!keyRows.empty()) closeKey();
    if (n > 0) {
        out->SetAsInteger("index", 1, 1);
        out->SetAsString("gjjb", 1, "汇总");
        out->SetAsString("zj", 1, "");
        out->SetAsString("zc", 1, "");
        write(1, grand);
    }
}
