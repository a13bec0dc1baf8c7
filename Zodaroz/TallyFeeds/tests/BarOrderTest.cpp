// The report order of bars taken without copying the bar set: it must be
// the order a copy with display grades, sorted by the set itself, gives.
#include "ReportFixture.h"

#include "../src/BarOrder.h"
#include "TallyFeeds/CGraphReportCommon.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

struct BarCase {
    std::optional<int> cc;
    std::optional<double> sortzj;
    std::optional<std::string> zj;
    const char* grade;
    int jtgs;
};

// Rows that tie and rows that differ only in how a value is held: unset
// against 0, -0 against 0, NaN, negative numbers, unset text against "",
// grades that show as one rank text, bytes above 0x7f.
const BarCase kBars[] = {
    {2, 10.0, "10", "C", 1},
    {std::nullopt, 10.0, "10", "CE", 0},
    {0, -0.0, "", "A", 2},
    {-3, 0.0, std::nullopt, "B", 1},
    {0, std::nullopt, "b", "C", 0},
    {2, std::numeric_limits<double>::quiet_NaN(), "直径", "CE", 3},
    {2, -1.5, "10", "C", 1},
    {std::nullopt, std::numeric_limits<double>::infinity(), "a", "", 1},
    {0, 0.0, "", "A", 1},
    {2, 10.0, "10", "CE", 2},
    {-3, std::numeric_limits<double>::quiet_NaN(), "b", "B", 0},
    {0, -std::numeric_limits<double>::infinity(), "10", "D", 1},
};

std::unique_ptr<NDataModelDataSet> Bars()
{
    auto set = std::make_unique<NDataModelDataSet>();
    set->AddField("tag", NFT_Integer, 0);
    set->AddField("cc", NFT_Integer, 0);
    set->AddField("sortzj", NFT_Double, 0);
    set->AddField("zj", NFT_Text, 0);
    set->AddField("gjjb", NFT_Text, 0);
    set->AddField("jtgs", NFT_Integer, 0);
    for (const BarCase& b : kBars) {
        const int r = set->InsertRow(0);
        set->SetAsInteger("tag", r, r);
        if (b.cc) set->SetAsInteger("cc", r, *b.cc);
        if (b.sortzj) set->SetAsFloat("sortzj", r, *b.sortzj);
        if (b.zj) set->SetAsString("zj", r, *b.zj);
        set->SetAsString("gjjb", r, b.grade);
        set->SetAsInteger("jtgs", r, b.jtgs);
    }
    return set;
}

// The tags of the bars in the order a copy sorted by the set gives, sorted
// once per key list.
std::vector<int> SortedCopy(const NDataModelDataSet& bars, bool jointsOnly,
                            std::initializer_list<std::vector<const char*>> sorts, int (*computed)(int cc) = nullptr)
{
    std::unique_ptr<NDataModelDataSet> copy(bars.Clone());
    if (jointsOnly) copy->DeleteRowsIf([&](int r) { return copy->GetAsInteger("jtgs", r) == 0; });
    copy->AddField("computed", NFT_Integer, 0);
    for (int r = 1; r <= copy->GetRowCount(); ++r) {
        copy->SetAsString("gjjb", r, CGraphReportCommon::Instance()->GetGradeRankText(copy->GetAsString("gjjb", r)));
        if (computed) copy->SetAsInteger("computed", r, computed(copy->GetAsInteger("cc", r)));
    }
    for (const auto& keys : sorts) {
        copy->ResetSortField();
        for (const char* k : keys) copy->AddSortField(k, 1);
        copy->Sort();
    }
    std::vector<int> tags;
    for (int r = 1; r <= copy->GetRowCount(); ++r) tags.push_back(copy->GetAsInteger("tag", r));
    return tags;
}

std::vector<int> Tags(const qnreport::BarOrder& order)
{
    std::vector<int> tags;
    for (int i = 1; i <= order.Count(); ++i) tags.push_back(order.Set().GetAsInteger("tag", order.Row(i)));
    return tags;
}

}  // namespace

TEST_F(ReportTest, BarOrderIsTheOrderOfASortedCopy)
{
    using Key = qnreport::BarOrder;
    const auto bars = Bars();
    auto halve = [](int cc) { return cc / 2; };
    for (bool jointsOnly : {false, true}) {
        SCOPED_TRACE(jointsOnly ? "joints only" : "every bar");
        qnreport::BarOrder order(*bars, jointsOnly);
        EXPECT_EQ(Tags(order), SortedCopy(*bars, jointsOnly, {})) << "unsorted: set order";
        order.SortBy({Key::Field("cc"), Key::Grade(), Key::Field("sortzj")});
        EXPECT_EQ(Tags(order), SortedCopy(*bars, jointsOnly, {{"cc", "gjjb", "sortzj"}}));
        // A second sort keeps the ties of the first in their order.
        order.SortBy({Key::Field("zj")});
        EXPECT_EQ(Tags(order), SortedCopy(*bars, jointsOnly, {{"cc", "gjjb", "sortzj"}, {"zj"}}));
        qnreport::BarOrder computed(*bars, jointsOnly);
        computed.SortBy({Key::Computed([&](int r) { return halve(bars->GetAsInteger("cc", r)); }), Key::Grade()});
        EXPECT_EQ(Tags(computed), SortedCopy(*bars, jointsOnly, {{"computed", "gjjb"}}, +halve));
    }
}

TEST_F(ReportTest, BarOrderShowsRankGradesAndCountsJointsOfItsBars)
{
    auto bars = Bars();
    bars->AddField("zgs", NFT_Text, 0);
    for (int r = 1; r <= bars->GetRowCount(); ++r) bars->SetAsString("zgs", r, std::to_string(r));
    qnreport::BarOrder order(*bars, true);
    order.SortBy({qnreport::BarOrder::Field("sortzj")});
    ASSERT_EQ(order.Count(), 9);
    std::int64_t expected = 0;
    for (int i = 1; i <= order.Count(); ++i) {
        const int r = order.Row(i);
        EXPECT_EQ(order.Grade(i), CGraphReportCommon::Instance()->GetGradeRankText(bars->GetAsString("gjjb", r)));
        expected += static_cast<std::int64_t>(bars->GetAsInteger("jtgs", r)) * r;
    }
    EXPECT_EQ(qnreport::JointCount(order, 1, order.Count()), expected);
    EXPECT_EQ(qnreport::JointCount(order, 2, 2), bars->GetAsInteger("jtgs", order.Row(2)) * order.Row(2));
    EXPECT_EQ(qnreport::JointCount(order, 3, 2), 0);
}
