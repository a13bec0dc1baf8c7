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

std::unique_ptr<NDataModelDataSet> JointBars(NDataModelDataSet* source, bool dropNoJoints,
                                             const std::function<void(NDataModelDataSet&, int row)>& prepare)
{
    std::unique_ptr<NDataModelDataSet> bars(source->Clone());
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    if (dropNoJoints) bars->DeleteRowsIf([&](int r) { return bars->GetAsInteger("jtgs", r) == 0; });
    for (int r = bars->GetRowCount(); r >= 1; --r) {
        if (prepare) prepare(*bars, r);
        names->SetGradeShowName(bars.get(), r);
    }
    return bars;
}

void JointOutline(NDataModelDataSet& bars, NDataModelDataSet& out, const std::vector<SameRows>& same,
                  const std::function<void(std::size_t level, int row, int first)>& label)
{
    std::vector<int> texts;
    for (int f = 0; f < out.GetFieldCount(); ++f)
        if (out.GetField(f)->GetFieldType() != NFT_Integer) texts.push_back(f);
    Runs(1, bars.GetRowCount(), same, [&](std::size_t level, int first, int last) {
        const int row = out.InsertRow(0);
        for (int f : texts) out.SetAsString(f, row, "");
        label(level, row, first);
        out.SetAsString("jtgs", row, std::to_string(JointCount(bars, first, last)));
    });
    Number(out);
}

void JointRanges(NDataModelDataSet& bars, const char* outer, NDataModelDataSet& types, NDataModelDataSet& connect,
                 const std::vector<const char*>& extra, const std::function<bool(int outerKey)>& accept,
                 const std::function<void(int row, int outerKey, int code)>& write)
{
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    const int n = bars.GetRowCount();
    std::set<int> codes;
    std::vector<std::string> grades;
    for (int r = 1; r <= n; ++r) {
        codes.insert(bars.GetAsInteger("djxs", r));
        names->InsertSorted(bars.GetAsString("gjjb", r), grades);
    }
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
    std::unordered_map<std::string, std::size_t> gradeIndex;
    for (std::size_t g = 0; g < grades.size(); ++g) gradeIndex.emplace(grades[g], g);

    // One forward pass: the rows of an outer key and code are consecutive,
    // and each adds to the one cell of its grade and range.
    const std::size_t cells = grades.size() * ranges.Count();
    for (int s = 1; s <= n;) {
        const int key = bars.GetAsInteger(outer, s);
        const int code = bars.GetAsInteger("djxs", s);
        std::vector<std::int64_t> counts(cells, 0);
        int e = s;
        for (; e <= n && bars.GetAsInteger(outer, e) == key && bars.GetAsInteger("djxs", e) == code; ++e) {
            const std::size_t cell = gradeIndex.at(bars.GetAsString("gjjb", e)) * ranges.Count() +
                                     ranges.Of(bars.GetAsFloat("sortzj", e));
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
