#include "TallyFeeds/CGjjjzbGraphDataSource.h"

#include "GradeInfo/GradeInfo.h"
#include "BarOrder.h"
#include "ProjectDb/ProjectTables.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

// The bar kinds in report order (by KindOf): "gjid", "gjtype".
struct BarKind {
    int id;
    const char* name;
};
const BarKind kBarKinds[] = {{1, "箍筋"}, {2, "直筋"}};

using ZjClasses = qnreport::ZjRanges;

// Splits the provider's break text; no piece is an error of the build.
ZjClasses SplitBreaks(std::vector<std::string>& breaks, int& count)
{
    breaks.clear();
    QnMfc::Fun::SplitCString(CGrahpProvideDataSet::Instance()->GetZjRange(), ',', breaks);
    count = static_cast<int>(breaks.size());
    if (breaks.empty()) throw std::invalid_argument("the diameter break list is empty");
    return ZjClasses::FromTexts(breaks);
}

void AddClassFields(NDataModelDataSet& set, const ZjClasses& classes)
{
    for (const std::string& name : classes.names) set.AddRepeatedField(name, NFT_Double, 0);
    set.AddField(CReportDataField::RowID, NFT_Integer, 0);
}

// The index of the first class column.
int FirstClass(const NDataModelDataSet& set, const ZjClasses& classes)
{
    return set.GetFieldIndex(classes.names[0]);
}

using ClassSums = std::vector<double>;

void AddInto(ClassSums& into, const NDataModelDataSet& set, int row, int first)
{
    for (std::size_t c = 0; c < into.size(); ++c) into[c] += set.GetAsFloat(first + static_cast<int>(c), row);
}

void WriteSums(NDataModelDataSet& set, int row, int first, const ClassSums& sums)
{
    for (std::size_t c = 0; c < sums.size(); ++c) set.SetAsFloat(first + static_cast<int>(c), row, sums[c]);
}

// The kind of a bar: 0 stirrups, 1 other bars (kBarKinds).
int KindOf(const NDataModelDataSet& bars, int row)
{
    return CGraphDataSource::IsStirrup(bars.GetAsInteger("comtype", row), bars.GetAsString("gjlb", row)) ? 0 : 1;
}

// The grades present among the bars (indexes into Grades()), in ascending
// order of their texts.
std::vector<int> PresentGrades(const qnreport::BarOrder& bars, const std::vector<int>& gradeIds)
{
    std::vector<bool> present(bars.Grades().size(), false);
    for (int g : gradeIds) present[static_cast<std::size_t>(g)] = true;
    std::vector<std::string> sorted;
    for (std::size_t g = 0; g < present.size(); ++g)
        if (present[g]) CGraphReportCommon::Instance()->InsertSorted(bars.Grades()[g], sorted);
    std::vector<int> out;
    for (const std::string& t : sorted)
        out.push_back(static_cast<int>(std::find(bars.Grades().begin(), bars.Grades().end(), t) - bars.Grades().begin()));
    return out;
}

// Appends the total rows per grade rank and kind over the rows present;
// `key` writes the total row's key fields.
template <class Key>
void AppendTotals(NDataModelDataSet& index, int first, std::size_t classes, Key key)
{
    qnreport::SortBy(index, {"jbid", "gjid"});
    const int n = index.GetRowCount();
    for (int s = 1; s <= n;) {
        const int jbid = index.GetAsInteger("jbid", s);
        const int gjid = index.GetAsInteger("gjid", s);
        ClassSums sums(classes, 0.0);
        int e = s;
        for (; e <= n && index.GetAsInteger("jbid", e) == jbid && index.GetAsInteger("gjid", e) == gjid; ++e)
            AddInto(sums, index, e, first);
        const int row = index.InsertRow(0);
        key(row);
        index.SetAsInteger("jbid", row, jbid);
        index.SetAsInteger("gjid", row, gjid);
        index.SetAsString("gjjb", row, index.GetAsString("gjjb", s));
        index.SetAsString("gjtype", row, index.GetAsString("gjtype", s));
        WriteSums(index, row, first, sums);
        s = e;
    }
}

// The grand total of the rows of a short table.
ClassSums ColumnSums(const NDataModelDataSet& set, int first, std::size_t classes)
{
    ClassSums sums(classes, 0.0);
    for (int r = 1; r <= set.GetRowCount(); ++r) AddInto(sums, set, r, first);
    return sums;
}

}  // namespace

// --- by component ----------------------------------------------------------------

CGjjjzbBygjGraphDataSource::CGjjjzbBygjGraphDataSource()
{
    m_strReportName = "钢筋经济指标表(按构件)";
}

void CGjjjzbBygjGraphDataSource::CreateDataSets()
{
    using qnreport::NewSet;
    std::unique_ptr<NDataModelDataSet> index(
        NewSet({{"id", NFT_Integer}, {"jbid", NFT_Integer}, {"gjjb", NFT_Text}, {"gjid", NFT_Integer}, {"gjtype", NFT_Text}}));
    const ZjClasses classes = SplitBreaks(m_arrZjRange, m_nZjCount);
    AddClassFields(*index, classes);
    AddDataSet("Economy_index", index.release());
    NDataModelDataSet* sum = NewSet({{"id", NFT_Integer}, {"name", NFT_Text}});
    AddClassFields(*sum, classes);
    AddDataSet("sum", sum);
}

void CGjjjzbBygjGraphDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* index = GetDataSet("Economy_index");
    NDataModelDataSet* sum = GetDataSet("sum");
    CGraphReportCommon* common = CGraphReportCommon::Instance();
    const ZjClasses classes = ZjClasses::FromTexts(m_arrZjRange);
    const int first = FirstClass(*index, classes);
    const int sumFirst = FirstClass(*sum, classes);

    qnreport::BarOrder bars(*CGrahpProvideDataSet::Instance()->GetAllSteelSet(), false);
    const NDataModelDataSet& b = bars.Set();
    const int comtype = b.GetFieldIndex("comtype");
    auto groupOf = [&](int r) { return common->GetComTypeGroup(b.GetAsInteger(comtype, r)); };
    auto kindOf = [&](int r) { return KindOf(b, r); };
    using Key = qnreport::BarOrder;
    bars.SortBy({Key::Computed(groupOf), Key::Grade(), Key::Computed(kindOf), Key::Field("sortzj")});
    // ClassSums by (group, grade, kind); the rows are then written in group,
    // grade and kind order.
    const std::vector<int> groupCol = bars.Ints(groupOf), gradeIds = bars.GradeIds(), kinds = bars.Ints(kindOf);
    const std::vector<double> diameters = bars.Floats("sortzj"), weights = bars.Floats("gjzz");
    std::vector<int> groups;
    std::map<std::tuple<int, int, int>, ClassSums> sums;
    for (std::size_t i = 0; i < groupCol.size(); ++i) {
        const int group = groupCol[i];
        if (groups.empty() || group > groups.back()) groups.push_back(group);
        ClassSums& s = sums[{group, gradeIds[i], kinds[i]}];
        if (s.empty()) s.assign(classes.Count(), 0.0);
        s[classes.Of(diameters[i])] += weights[i];
    }
    const std::vector<int> grades = PresentGrades(bars, gradeIds);
    for (int g : groups)
        for (int grade : grades)
            for (int k = 0; k < 2; ++k) {
                const auto it = sums.find({g, grade, k});
                if (it == sums.end()) continue;
                const std::string& t = bars.Grades()[static_cast<std::size_t>(grade)];
                const int row = index->InsertRow(0);
                index->SetAsInteger("id", row, g);
                index->SetAsInteger("jbid", row, qnregopr::GetGjRank(t));
                index->SetAsString("gjjb", row, common->GetGradeShowName(t));
                index->SetAsInteger("gjid", row, kBarKinds[k].id);
                index->SetAsString("gjtype", row, kBarKinds[k].name);
                WriteSums(*index, row, first, it->second);
            }
    qnreport::SortBy(*index, {"id", "jbid", "gjid"});

    std::map<int, ClassSums> groupSums;
    for (int r = 1; r <= index->GetRowCount(); ++r) {
        ClassSums& s = groupSums[index->GetAsInteger("id", r)];
        if (s.empty()) s.assign(classes.Count(), 0.0);
        AddInto(s, *index, r, first);
    }
    for (const auto& [g, s] : groupSums) {
        const int row = sum->InsertRow(0);
        sum->SetAsInteger("id", row, g);
        sum->SetAsString("name", row, common->GetComTypeGroupName(g));
        WriteSums(*sum, row, sumFirst, s);
    }
    AppendTotals(*index, first, classes.Count(), [&](int row) { index->SetAsInteger("id", row, 10000); });
    const ClassSums grand = ColumnSums(*sum, sumFirst, classes.Count());
    const int total = sum->InsertRow(0);
    sum->SetAsInteger("id", total, 10000);
    sum->SetAsString("name", total, "汇总");
    WriteSums(*sum, total, sumFirst, grand);

    qnreport::SortBy(*index, {"id", "jbid", "gjid"});
    qnreport::SortBy(*sum, {"id"});
    qnreport::Number(*index);
    qnreport::Number(*sum);
}

// --- by floor ----------------------------------------------------------------------

CGjjjzbBylcGraphDataSource::CGjjjzbBylcGraphDataSource()
{
    m_strReportName = "钢筋经济指标表(按楼层)";
}

void CGjjjzbBylcGraphDataSource::CreateDataSets()
{
    using qnreport::NewSet;
    std::unique_ptr<NDataModelDataSet> index(NewSet({{"floorid", NFT_Integer},
                                                     {"showid", NFT_Integer},
                                                     {"jbid", NFT_Integer},
                                                     {"gjjb", NFT_Text},
                                                     {"gjid", NFT_Integer},
                                                     {"gjtype", NFT_Text}}));
    const ZjClasses classes = SplitBreaks(m_arrZjRange, m_nZjCount);
    AddClassFields(*index, classes);
    AddDataSet("Economy_index", index.release());
    NDataModelDataSet* sum = NewSet({{"floorid", NFT_Integer}, {"showid", NFT_Integer}, {"lcmc", NFT_Text}});
    AddClassFields(*sum, classes);
    AddDataSet("Sum", sum);
}

void CGjjjzbBylcGraphDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* index = GetDataSet("Economy_index");
    NDataModelDataSet* sum = GetDataSet("Sum");
    CGraphReportCommon* common = CGraphReportCommon::Instance();
    const ZjClasses classes = ZjClasses::FromTexts(m_arrZjRange);
    const int first = FirstClass(*index, classes);
    const int sumFirst = FirstClass(*sum, classes);

    qnreport::BarOrder bars(*CGrahpProvideDataSet::Instance()->GetAllSteelSet(), false);
    const NDataModelDataSet& b = bars.Set();
    const int zj = b.GetFieldIndex("zj");
    auto kindOf = [&](int r) { return KindOf(b, r); };
    using Key = qnreport::BarOrder;
    bars.SortBy({Key::Field("cc"), Key::Grade(), Key::Computed(kindOf), Key::Field("sortzj")});
    // The (floor, grade) pairs that have bars, in bar order, and the sums by
    // pair and kind.
    const std::vector<int> floorCol = bars.Ints("cc"), gradeIds = bars.GradeIds(), kinds = bars.Ints(kindOf);
    const std::vector<double> diameters = bars.Floats([&](int r) { return std::atof(b.GetAsString(zj, r).c_str()); }),
                              weights = bars.Floats("gjzz");
    std::vector<std::pair<int, int>> pairs;
    std::map<std::tuple<int, int, int>, ClassSums> sums;
    for (std::size_t i = 0; i < floorCol.size(); ++i) {
        const std::pair<int, int> pair{floorCol[i], gradeIds[i]};
        if (pairs.empty() || pairs.back() != pair) pairs.push_back(pair);
        ClassSums& s = sums[{pair.first, pair.second, kinds[i]}];
        if (s.empty()) s.assign(classes.Count(), 0.0);
        s[classes.Of(diameters[i])] += weights[i];
    }
    for (const auto& [f, grade] : pairs)
        for (int k = 0; k < 2; ++k) {
            const auto it = sums.find({f, grade, k});
            if (it == sums.end()) continue;
            const std::string& t = bars.Grades()[static_cast<std::size_t>(grade)];
            const int row = index->InsertRow(0);
            index->SetAsInteger("floorid", row, f);
            index->SetAsInteger("jbid", row, qnregopr::GetGjRank(t));
            index->SetAsString("gjjb", row, common->GetGradeShowName(t));
            index->SetAsInteger("gjid", row, kBarKinds[k].id);
            index->SetAsString("gjtype", row, kBarKinds[k].name);
            WriteSums(*index, row, first, it->second);
        }
    qnreport::SortBy(*index, {"floorid", "jbid", "gjid"});

    // Every floor of the floor set gets its row; its rows of the index take
    // its display number.
    CProject_FloorTable* floors = CGrahpProvideDataSet::Instance()->GetFloorSet();
    std::map<int, int> floorRows;
    for (int f = 1; f <= floors->GetRowCount(); ++f) {
        const int row = sum->InsertRow(0);
        sum->SetAsInteger("floorid", row, floors->GetAsInteger("id", f));
        sum->SetAsInteger("showid", row, floors->GetAsInteger("showid", f));
        sum->SetAsString("lcmc", row, floors->GetAsString("lcmc", f));
        WriteSums(*sum, row, sumFirst, ClassSums(classes.Count(), 0.0));
        floorRows.emplace(floors->GetAsInteger("id", f), row);
    }
    for (int r = 1; r <= index->GetRowCount(); ++r) {
        const auto it = floorRows.find(index->GetAsInteger("floorid", r));
        if (it == floorRows.end()) continue;
        index->SetAsInteger("showid", r, sum->GetAsInteger("showid", it->second));
        ClassSums s(classes.Count(), 0.0);
        for (std::size_t c = 0; c < classes.Count(); ++c)
            s[c] = sum->GetAsFloat(sumFirst + static_cast<int>(c), it->second);
        AddInto(s, *index, r, first);
        WriteSums(*sum, it->second, sumFirst, s);
    }
    qnreport::SortBy(*sum, {"showid"});
    AppendTotals(*index, first, classes.Count(), [&](int row) {
        index->SetAsInteger("floorid", row, 10000);
        index->SetAsInteger("showid", row, 10000);
    });
    const ClassSums grand = ColumnSums(*sum, sumFirst, classes.Count());
    const int total = sum->InsertRow(0);
    sum->SetAsInteger("floorid", total, 10000);
    sum->SetAsInteger("showid", total, 10000);
    sum->SetAsString("lcmc", total, "汇总");
    WriteSums(*sum, total, sumFirst, grand);

    qnreport::SortBy(*index, {"floorid", "jbid", "gjid"});
    qnreport::SortBy(*sum, {"showid"});
    qnreport::Number(*index);
    qnreport::Number(*sum);
}
