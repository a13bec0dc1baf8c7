#include "JointSets.h"

#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace qnreport {

void JointOutline(const BarOrder& bars, NDataModelDataSet& out, const std::vector<SameRows>& same,
                  const std::function<void(std::size_t level, int row, int first)>& label)
{
    std::vector<int> texts;
    for (int f = 0; f < out.GetFieldCount(); ++f)
        if (out.GetField(f)->GetFieldType() != NFT_Integer) texts.push_back(f);
    Runs(1, bars.Count(), same, [&](std::size_t level, int first, int last) {
        const int row = out.InsertRow(0);
        for (int f : texts) out.SetAsString(f, row, "");
        label(level, row, first);
        out.SetAsString("jtgs", row, std::to_string(JointCount(bars, first, last)));
    });
    Number(out);
}

void JointRanges(const BarOrder& bars, const std::function<int(int row)>& outer, NDataModelDataSet& types,
                 NDataModelDataSet& connect, const std::vector<const char*>& extra,
                 const std::function<bool(int outerKey)>& accept,
                 const std::function<void(int row, int outerKey, int code)>& write)
{
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    const int n = bars.Count();
    const std::vector<int> outerOf = bars.Ints(outer), codeOf = bars.Ints("djxs"), gradeOf = bars.GradeIds();
    const std::vector<double> diameterOf = bars.Floats("sortzj");
    std::set<int> codes(codeOf.begin(), codeOf.end());
    std::vector<bool> present(bars.Grades().size(), false);
    for (int g : gradeOf) present[static_cast<std::size_t>(g)] = true;
    std::vector<std::string> grades;
    for (std::size_t g = 0; g < present.size(); ++g)
        if (present[g]) names->InsertSorted(bars.Grades()[g], grades);
    for (int code : codes) {
        const int row = types.InsertRow(0);
        types.SetAsString("djxs", row, names->GetJointTypeName(code));
        types.SetAsInteger("id", row, code);
    }
    SortBy(types, {"id"});

    const ZjRanges ranges = ReadZjRanges(CGrahpProvideDataSet::Instance()->GetZjRange());
    const int first = connect.GetFieldCount();
    for (const std::string& g : grades) {
        const std::string shown = names->GetGradeShowName(g);
        for (const std::string& range : ranges.names) connect.AddRepeatedField(range + "|" + shown, NFT_Integer, 0);
    }
    connect.AddField(CReportDataField::RowID, NFT_Integer, 0);
    for (const char* f : extra) connect.AddField(f, NFT_Integer, 0);
    // The column of each display grade.
    std::unordered_map<std::string, std::size_t> column;
    for (std::size_t g = 0; g < grades.size(); ++g) column.emplace(grades[g], g);
    std::vector<std::size_t> gradeColumn(bars.Grades().size(), 0);
    for (std::size_t g = 0; g < gradeColumn.size(); ++g)
        if (present[g]) gradeColumn[g] = column.at(bars.Grades()[g]);

    // One forward pass: the rows of an outer key and code are consecutive,
    // and each adds to the one cell of its grade and range.
    const std::size_t cells = grades.size() * ranges.Count();
    auto at = [](const auto& column, int i) { return column[static_cast<std::size_t>(i - 1)]; };
    for (int s = 1; s <= n;) {
        const int key = at(outerOf, s);
        const int code = at(codeOf, s);
        std::vector<std::int64_t> counts(cells, 0);
        int e = s;
        for (; e <= n && at(outerOf, e) == key && at(codeOf, e) == code; ++e) {
            const std::size_t cell = gradeColumn[static_cast<std::size_t>(at(gradeOf, e))] * ranges.Count() +
                                     ranges.Of(at(diameterOf, e));
            counts[cell] += JointCount(bars, e, e);
        }
        s = e;
        if (!accept(key)) continue;
        std::int64_t total = 0;
        for (std::int64_t c : counts) total += c;
        if (total == 0) continue;
        const int row = connect.InsertRow(0);
        write(row, key, code);
        for (std::size_t c = 0; c < cells; ++c)
            connect.SetAsInteger(first + static_cast<int>(c), row, IntCell(counts[c]));
        connect.SetAsInteger("hj", row, IntCell(total));
    }
}

}  // namespace qnreport
