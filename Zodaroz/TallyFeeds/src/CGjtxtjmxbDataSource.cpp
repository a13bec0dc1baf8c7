/*
 * Merges the bars of the shared all-bar set into one report row per distinct shape, with its bar
 * count, length and weight totals. CreateDataSets lays out the "graph" set, which FillDataSets
 * later fetches and fills. FillDataSets sorts a copy of the bars, sums ordinary shapes in a single
 * pass and collects the row numbers of drawn shapes, which MergeDrawnShapes then separates further
 * by their drawing bytes. Both paths write through AppendShape and WriteTotals, and the rows are
 * sorted and numbered at the end.
 */
#include "TallyFeeds/CGjtxtjmxbDataSource.h"

#include "ClassLib/StrUtil.h"
#include "ProjectDb/RebarTables.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "ToolChest/QnCommon.h"

#include <cstring>
#include <memory>

namespace {

constexpr int kDrawnShape = 99999;

const char* Buffer()
{
    return CProject_GraphicsResultTable::CFieldInfo::jtdrawbuffer;
}

double UnitWeight(double weight, long long bars)
{
    // A shape of no bars has no weight per bar.
    return bars != 0 ? weight / static_cast<double>(bars) : 0;
}

// Appends a "graph" row with the key fields of a record.
int AppendShape(NDataModelDataSet& graph, const CGjtxtjmxbDataSource::ShapeRow& s)
{
    const int row = graph.InsertRow(0);
    graph.SetAsString("gjlx", row, s.gjlx);
    graph.SetAsString("jtparms", row, s.jtparms);
    graph.SetAsString("gjjb", row, s.gjjb);
    graph.SetAsFloat("zj", row, s.sortzj);
    graph.SetAsInteger("jt", row, s.jt);
    graph.SetAsInteger("jbid", row, qnstr::Atoi(s.gjjb));
    graph.SetAsFloat("cd", row, s.length);
    return row;
}

// The totals of a shape; its unit weight is the total over all its bars.
void WriteTotals(NDataModelDataSet& graph, int row, long long count, double weight, double length)
{
    // Dividing the merged sums weights each record by its bars: 3 bars weighing 6 and 7 bars
    // weighing 19 give 25 / 10 = 2.5, not the mean of two unit weights.
    graph.SetAsFloat("dz", row, UnitWeight(weight, count));
    graph.SetAsString("zgs", row, std::to_string(count));
    graph.SetAsFloat("zz", row, weight);
    graph.SetAsFloat("zcd", row, length);
}

}  // namespace

bool CGjtxtjmxbDataSource::ShapeRow::SameKey(const ShapeRow& o) const
{
    // Bar count, weight and figure stay out of the key, since the first two are summed and the
    // figure is compared apart by SameBuffer.
    return gjlx == o.gjlx && gjjb == o.gjjb && jtparms == o.jtparms && qncommon::CompareDbl(sortzj, o.sortzj) == 0 &&
           jt == o.jt && qncommon::CompareDbl(length, o.length) == 0;
}

bool CGjtxtjmxbDataSource::ShapeRow::SameBuffer(const ShapeRow& o) const
{
    // Two records without a figure count as equal. The length test also keeps memcmp from being
    // called with a null pointer, which is not allowed even for zero bytes.
    return bufferLength == o.bufferLength && (bufferLength == 0 || std::memcmp(buffer, o.buffer, bufferLength) == 0);
}

void CGjtxtjmxbDataSource::ReadShapeRow(const NDataModelDataSet& bars, int row, ShapeRow& s)
{
    s.gjlx = bars.GetAsString("gjlx", row);
    s.gjjb = bars.GetAsString("gjjb", row);
    s.jtparms = bars.GetAsString("jtparms", row);
    s.sortzj = bars.GetAsFloat("sortzj", row);
    s.jt = qnstr::Atoi(bars.GetAsString("jt", row));
    // The text "2500" becomes 2.5, which puts the single length in the same unit as zcd, already
    // divided by 1000 in the bar set.
    s.length = qnreport::Num(bars.GetAsString("cd", row)) / 1000;
    // The sums use the number columns gjzz and zcd rather than their display texts gjzz1 and zcd1,
    // so rounding does not add up over many rows.
    s.gjzz = bars.GetAsFloat("gjzz", row);
    s.zcd = bars.GetAsFloat("zcd", row);
    s.bars = qnstr::Atoi64(bars.GetAsString("zgs", row));
    s.bufferLength = bars.GetBlob(Buffer(), row, s.buffer);
}

CGjtxtjmxbDataSource::CGjtxtjmxbDataSource()
{
    m_strReportName = "钢筋图形统计明细表";
}

void CGjtxtjmxbDataSource::CreateDataSets()
{
    NDataModelDataSet* graph = qnreport::NewSet({{CReportDataField::RowID, NFT_Integer},
                                                 {"id", NFT_Integer},
                                                 {"jt", NFT_Integer},
                                                 {"jtparms", NFT_Text},
                                                 {Buffer(), NFT_Text},
                                                 {"jbid", NFT_Integer},
                                                 {"gjjb", NFT_Text},
                                                 {"zj", NFT_Double},
                                                 {"zgs", NFT_Integer},
                                                 {"cd", NFT_Double},
                                                 {"zcd", NFT_Double},
                                                 {"dz", NFT_Double},
                                                 {"zz", NFT_Double},
                                                 {"gjlx", NFT_Text}});
    // The column is declared as text, so it is marked for bytes before MergeDrawnShapes stores a
    // drawing in it.
    graph->SetUpdateAsBlobFiled(Buffer(), 1);
    AddDataSet("graph", graph);
}

void CGjtxtjmxbDataSource::MergeDrawnShapes(const NDataModelDataSet& bars, const std::vector<int>& rows,
                                            NDataModelDataSet& graph)
{
    std::vector<bool> done(rows.size(), false);
    std::vector<ShapeRow> records(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) ReadShapeRow(bars, rows[i], records[i]);
    // With three records of one key and the figures A, B, A, the first round takes records 1 and 3
    // and the second takes record 2, giving two report rows.
    for (std::size_t a = 0; a < rows.size(); ++a) {
        if (done[a]) continue;
        done[a] = true;
        const ShapeRow& r = records[a];
        const int row = AppendShape(graph, r);
        if (r.bufferLength > 0) graph.SetBlob(Buffer(), row, r.buffer, r.bufferLength);
        long long count = r.bars;
        double weight = r.gjzz, length = r.zcd;
        // Rows of an equal key follow one another; of them, those with the
        // same figure are this shape, the others a later one.
        for (std::size_t b = a + 1; b < rows.size() && records[b].SameKey(r); ++b) {
            if (done[b] || !records[b].SameBuffer(r)) continue;
            done[b] = true;
            count += records[b].bars;
            weight += records[b].gjzz;
            length += records[b].zcd;
        }
        WriteTotals(graph, row, count, weight, length);
    }
}

void CGjtxtjmxbDataSource::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    NDataModelDataSet* graph = GetDataSet("graph");
    // The shared all-bar set keeps its order: the statistics sort a copy.
    std::unique_ptr<NDataModelDataSet> bars(CGrahpProvideDataSet::Instance()->GetAllSteelSet()->Clone());
    // The sort covers every field of the grouping key, so equal keys become neighbours. The pass
    // below and the early stop in MergeDrawnShapes both depend on that; a field missing here would
    // split one shape over several rows.
    qnreport::SortBy(*bars, {"jt", "gjlx", "gjjb", "sortzj", "cd", "jtparms"});
    // Drawn shapes are merged by figure, all other shapes (any number, also
    // one above the drawn-shape number) by their key alone.
    std::vector<int> drawn;
    ShapeRow group, current;
    // Rows count from 1, so 0 means that no group is open yet.
    int groupRow = 0;
    long long count = 0;
    double weight = 0, length = 0, groupCd = 0;
    auto close = [&] {
        if (groupRow) WriteTotals(*graph, groupRow, count, weight, length);
    };
    for (int r = 1; r <= bars->GetRowCount(); ++r) {
        ReadShapeRow(*bars, r, current);
        if (current.jt == kDrawnShape) {
            drawn.push_back(r);
            continue;
        }
        const double cd = qnreport::Num(bars->GetAsString("cd", r));
        const bool same = groupRow && current.jt == group.jt && current.gjlx == group.gjlx &&
                          current.gjjb == group.gjjb && current.sortzj == group.sortzj && cd == groupCd &&
                          current.jtparms == group.jtparms;
        if (!same) {
            // The finished group is written before its row number and sums are replaced by those
            // of the new one.
            close();
            group = current;
            groupCd = cd;
            groupRow = AppendShape(*graph, group);
            count = 0;
            weight = length = 0;
        }
        count += current.bars;
        weight += current.gjzz;
        length += current.zcd;
    }
    // No key change follows the last group, so it is closed here; without ordinary shapes groupRow
    // is still 0 and nothing is written.
    close();
    // The collected row numbers refer to this sorted copy, so it must not be sorted again before
    // this call.
    MergeDrawnShapes(*bars, drawn, *graph);
    qnreport::SortBy(*graph, {"gjlx", "gjjb", "jt", "jbid", "zj"});
    // Ids follow the final order and can therefore only be given after the sort.
    for (int r = 1; r <= graph->GetRowCount(); ++r) graph->SetAsInteger("id", r, r);
    qnreport::Number(*graph);
}
