/*
 * Adds up bar weights and lengths into text rows for a nested breakdown by component group, grade
 * and diameter, with the floor as an outer level in one form. FillDataSets sorts the bars, copies
 * their keys and weights into vectors in that order and gets one callback per run of equal keys at
 * each level. The public sum methods use the same helpers for a list of rows chosen by the caller.
 * m_bByFloor decides the set name, the fields, the sort keys and the level numbers, so it must not
 * change between CreateDataSets and FillDataSets.
 */
#include "TallyFeeds/CGjlxtjhzbSource_Modify.h"

#include "BarOrder.h"
#include "ReportSets.h"
#include "SheetFeed/CManageDataSource.h"
#include "TableCache/NDataModelDataSet.h"
#include "TallyFeeds/CGrahpProvideDataSet.h"
#include "TallyFeeds/CGraphReportCommon.h"
#include "ToolChest/QnMfcFun.h"


namespace {

// Small enough to matter only for a sum right at the edge of its third decimal. Example: 1000 bars
// add 0.000001 to a length, and a thousandth of that to a weight text, as weights are divided by
// 1000.
constexpr double kStatIncrement = 0.000000001;

// A bar as the statistics add it up: weight, length, and the kind
// AddToSteelKind files it under (0 dowels, 1 stirrups, 2 straight bars).
struct Weighed {
    double weight = 0;
    double length = 0;
    int kind = 2;
};

// Finds the kind by passing a weight of 1 to AddToSteelKind and looking at which of the three sums
// received it. That way the rules for sorting bars into kinds stay in that one method. If neither
// of the first two sums changed, the result is 2.
int KindOf(CGraphDataSource& source, const NDataModelDataSet& bars, int row)
{
    double kinds[3] = {0, 0, 0};
    source.AddToSteelKind(bars.GetAsInteger("comtype", row), bars.GetAsString("gjlb", row), kinds[0], 1, kinds[1],
                          kinds[2]);
    return kinds[0] != 0 ? 0 : (kinds[1] != 0 ? 1 : 2);
}

// Keeps the order of rows, and a row number listed twice is counted twice.
std::vector<Weighed> Weigh(CGraphDataSource& source, const NDataModelDataSet& bars, const std::vector<int>& rows)
{
    std::vector<Weighed> out;
    for (int r : rows) out.push_back({bars.GetAsFloat("gjzz", r), bars.GetAsFloat("zcd", r), KindOf(source, bars, r)});
    return out;
}

// The weight texts (t, 3 decimals) of the bars; `increment` is added to
// the total per bar (not to the kind sums).
void SumWeighed(const Weighed* bars, std::size_t count, double increment, std::string& zz, std::string& zhijin,
                std::string& gujin, std::string& chajin)
{
    // Example: a stirrup bar of 1200 and a straight bar of 800 give zz 2.000, gujin 1.200, zhijin
    // 0.800 and chajin 0.000. With a count of 0 the sums stay 0.
    double total = 0, kinds[3] = {0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        total += bars[i].weight + increment;
        kinds[bars[i].kind] += bars[i].weight;
    }
    // Each text is cut to three decimals on its own, so the three kinds need not add up exactly to
    // zz.
    zz = QnMfc::Fun::DoubleToString(total / 1000, 3);
    gujin = QnMfc::Fun::DoubleToString(kinds[1] / 1000, 3);
    zhijin = QnMfc::Fun::DoubleToString(kinds[2] / 1000, 3);
    chajin = QnMfc::Fun::DoubleToString(kinds[0] / 1000, 3);
}

// The length text: each bar adds 0.000000001.
std::string SumLength(const Weighed* bars, std::size_t count)
{
    double length = 0;
    for (std::size_t i = 0; i < count; ++i) length += bars[i].length + kStatIncrement;
    return QnMfc::Fun::DoubleToString(length, 3);
}

}  // namespace

CGjlxtjhzbSource_Modify::CGjlxtjhzbSource_Modify()
{
    m_strReportName = "构件类型统计汇总表";
}

CLcgjlxzjhzbDataSource_Modify::CLcgjlxzjhzbDataSource_Modify()
{
    m_strReportName = "楼层构件类型直径汇总表";
    m_bByFloor = true;
}

void CGjlxtjhzbSource_Modify::CreateDataSets()
{
    NDataModelDataSet* set = qnreport::NewSet({{CReportDataField::RowID, NFT_Integer}, {"index", NFT_Integer}});
    // The floor form names the floor and carries its display id.
    if (m_bByFloor) qnreport::AddFields(*set, {{"lcmc", NFT_Text}, {"floorshowid", NFT_Integer}});
    qnreport::AddFields(*set, {{"gjlx", NFT_Text},
                               {"gjjb", NFT_Text},
                               {"zj", NFT_Text},
                               {"zc", NFT_Text},
                               {"zz", NFT_Text},
                               {"gujin", NFT_Text},
                               {"zhijin", NFT_Text},
                               {"chajin", NFT_Text}});
    // FillDataSets makes the same choice of name; the two places must stay in step.
    AddDataSet(m_bByFloor ? "lcgjlxzjhzb" : "gjlxtjhzb", set);
}

// bars must not be null, since it is dereferenced at once. The caller chooses the increment per
// bar, and the return value is 1 even for an empty list.
int CGjlxtjhzbSource_Modify::SumWeights(std::string& zz, std::string& zhijin, std::string& gujin, std::string& chajin,
                                        const NDataModelDataSet* bars, const std::vector<int>& rows, double increment)
{
    const std::vector<Weighed> weighed = Weigh(*this, *bars, rows);
    SumWeighed(weighed.data(), weighed.size(), increment, zz, zhijin, gujin, chajin);
    return 1;
}

// Unlike SumWeights it has no increment parameter: both the length and the total weight use
// kStatIncrement.
int CGjlxtjhzbSource_Modify::SumWeightsAndLength(std::string& zc, std::string& zz, std::string& zhijin,
                                                 std::string& gujin, std::string& chajin, const NDataModelDataSet* bars,
                                                 const std::vector<int>& rows)
{
    const std::vector<Weighed> weighed = Weigh(*this, *bars, rows);
    zc = SumLength(weighed.data(), weighed.size());
    SumWeighed(weighed.data(), weighed.size(), kStatIncrement, zz, zhijin, gujin, chajin);
    return 1;
}

void CGjlxtjhzbSource_Modify::FillDataSets()
{
    CClockMsg clock(m_strReportName);
    m_bFilled = 1;
    const bool byFloor = m_bByFloor;
    NDataModelDataSet* out = GetDataSet(byFloor ? "lcgjlxzjhzb" : "gjlxtjhzb");
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    qnreport::BarOrder bars(*CGrahpProvideDataSet::Instance()->GetAllSteelSet(), false);
    const NDataModelDataSet& b = bars.Set();
    const int cc = b.GetFieldIndex("cc");
    const int comtype = b.GetFieldIndex("comtype");
    const int zj = b.GetFieldIndex("zj");
    auto groupOf = [&](int r) { return names->GetComTypeGroup(b.GetAsInteger(comtype, r)); };
    using Key = qnreport::BarOrder;
    // The order of the keys must match the order in which the levels are pushed into same below.
    // Otherwise equal bars would not be neighbours and one group would be split over several rows.
    if (byFloor)
        bars.SortBy({Key::Field("cc"), Key::Computed(groupOf), Key::Grade(), Key::Field("sortzj")});
    else
        bars.SortBy({Key::Computed(groupOf), Key::Grade(), Key::Field("sortzj")});
    const int n = bars.Count();

    // The bars' keys and weights in bar order.
    const std::vector<int> floors = bars.Ints("cc"), groups = bars.Ints(groupOf), ranks = qnreport::GradeRanks(bars),
                           diameters = bars.TextIds("zj");
    // Entry i belongs to the bar at position i + 1, because positions count from 1 and the vector
    // from 0.
    std::vector<Weighed> weighed(static_cast<std::size_t>(n));
    {
        const std::vector<double> weights = bars.Floats("gjzz"), lengths = bars.Floats("zcd");
        // The kind is worked out once per bar here, as each bar is summed again at every level.
        const std::vector<int> kinds = bars.Ints([&](int r) { return KindOf(*this, b, r); });
        for (std::size_t i = 0; i < weighed.size(); ++i) weighed[i] = {weights[i], lengths[i], kinds[i]};
    }
    std::vector<qnreport::SameRows> same;
    // With the floor the levels are 0 floor, 1 group, 2 grade, 3 diameter; without it they are 0
    // group, 1 grade, 2 diameter.
    if (byFloor) same.push_back(qnreport::SameIn(floors));
    same.push_back(qnreport::SameIn(groups));
    same.push_back(qnreport::SameIn(ranks));
    same.push_back(qnreport::SameIn(diameters));
    const std::size_t diameterLevel = same.size() - 1;
    // Lives outside the callback because a floor row sets it and the rows under that floor repeat
    // it. This relies on the floor level being called before its inner levels.
    int floorShowId = 0;
    qnreport::Runs(1, n, same, [&](std::size_t level, int first, int last) {
        // first and last are both inclusive positions. Example: first 4 and last 6 start at data()
        // + 3 with a count of 3.
        const Weighed* run = weighed.data() + (first - 1);
        const std::size_t count = static_cast<std::size_t>(last - first + 1);
        const int row = out->InsertRow(0);
        out->SetAsInteger("index", row, row);
        // The labels are blanked first, so a row shows only the label of its own level. The length
        // too stays empty except on diameter rows.
        for (const char* f : {"gjlx", "gjjb", "zj", "zc"}) out->SetAsString(f, row, "");
        if (byFloor) out->SetAsString("lcmc", row, "");
        std::string zc, zz, zhijin, gujin, chajin;
        if (level == diameterLevel) {
            zc = SumLength(run, count);
            SumWeighed(run, count, kStatIncrement, zz, zhijin, gujin, chajin);
            out->SetAsString("zj", row, b.GetAsString(zj, bars.Row(first)));
            out->SetAsString("zc", row, zc);
        } else {
            // The floor form sums its floor, group and grade rows plainly.
            SumWeighed(run, count, byFloor ? 0.0 : kStatIncrement, zz, zhijin, gujin, chajin);
        }
        // The floor shifts the group and grade levels by one, so the tests below are made relative
        // to this number.
        const std::size_t groupLevel = byFloor ? 1 : 0;
        if (byFloor && level == 0) {
            const int floor = b.GetAsInteger(cc, bars.Row(first));
            out->SetAsString("lcmc", row, CManageDataSource::Instance()->GetFloorName(floor));
            floorShowId = CManageDataSource::Instance()->GetFloorShowID(floor);
        } else if (level == groupLevel) {
            out->SetAsString("gjlx", row, names->GetComTypeGroupName(groupOf(bars.Row(first))));
        } else if (level == groupLevel + 1) {
            // Grade takes the position in the sorted order, while the other labels go through Row
            // to reach the bar set.
            out->SetAsString("gjjb", row, names->GetGradeShowName(bars.Grade(first)));
        }
        if (byFloor) out->SetAsInteger("floorshowid", row, floorShowId);
        out->SetAsString("zz", row, zz);
        out->SetAsString("gujin", row, gujin);
        out->SetAsString("zhijin", row, zhijin);
        out->SetAsString("chajin", row, chajin);
    });
    qnreport::Number(*out);
}
