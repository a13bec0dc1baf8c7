#include "ReportFixture.h"

#include <cmath>
#include <stdexcept>

#include "ClassLib/StrUtil.h"

namespace {

// A source of two sets whose fill counts its runs and can fail after the
// first set got a row.
class CountingSource : public CGraphDataSource {
public:
    int creates = 0, fills = 0;
    bool fail = false;

protected:
    void CreateDataSets() override
    {
        ++creates;
        AddDataSet("mtgsmx", new NDataModelDataSet());
        AddDataSet("second", new NDataModelDataSet());
    }
    void FillDataSets() override
    {
        m_bFilled = 1;
        ++fills;
        NDataModelDataSet* first = GetDataSet("mtgsmx");
        first->AddField("n", NFT_Integer);
        first->InsertRow(0);
        if (fail) throw std::runtime_error("the cursor failed");
    }
};

DWORD g_tick = 0;
DWORD SteppedTick()
{
    const DWORD now = g_tick;
    g_tick += 1999;  // each read advances the clock by 1999 ms
    return now;
}

}  // namespace

TEST_F(ReportTest, ASetIsBuiltOnceAndFoundByItsExactName)
{
    CountingSource source;
    NDataModelDataSet* a = source.GetDataSet("mtgsmx");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(source.GetDataSet("mtgsmx"), a);
    EXPECT_EQ(source.FindDataSet("mtgsmx"), a);
    EXPECT_EQ(source.GetDataSet("MTGSMX"), nullptr);  // case counts
    EXPECT_EQ(source.creates, 1);
    EXPECT_EQ(source.fills, 1);

    // An unknown name on the first request still builds the source.
    CountingSource other;
    EXPECT_EQ(other.GetDataSet("unknown"), nullptr);
    EXPECT_EQ(other.fills, 1);
    EXPECT_EQ(other.IsFilled(), 1);

    source.Reset();
    EXPECT_EQ(source.IsFilled(), 0);
    NDataModelDataSet* b = source.GetDataSet("mtgsmx");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(source.creates, 2);
    EXPECT_EQ(b->GetRowCount(), 1);
}

// A build that fails half-way shows its box once and keeps nothing: the
// half-filled set is not handed out, and the next request builds anew.
TEST_F(ReportTest, AFailedBuildIsDroppedAndRebuilt)
{
    CountingSource source;
    source.fail = true;
    EXPECT_EQ(source.GetDataSet("mtgsmx"), nullptr);
    EXPECT_EQ(Boxes("获取数据源 mtgsmx 出错"), 1);
    EXPECT_EQ(source.IsFilled(), 0);
    source.fail = false;
    NDataModelDataSet* set = source.GetDataSet("mtgsmx");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(source.fills, 2);
    EXPECT_EQ(set->GetRowCount(), 1);
    EXPECT_EQ(Boxes("获取数据源 mtgsmx 出错"), 1);
}

// Elapsed whole seconds of the 32-bit ticks, also across a wrap.
TEST_F(ReportTest, TheClockReportsWholeSecondsAcrossAWrap)
{
    CClockMsg::SetTickSource(SteppedTick);
    for (DWORD start : {DWORD(1000), DWORD(0xFFFFFFFFu - 500)}) {
        SL_UIFunction::ClearSentErrorMsgs();
        g_tick = start;
        { CClockMsg clock("钢筋级别直径汇总表"); }
        const auto& sent = SL_UIFunction::GetSentErrorMsgs();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].text, "生成 钢筋级别直径汇总表 耗时: 1 秒");  // 1999 ms
        EXPECT_EQ(sent[0].code, 1000);
    }
}

TEST_F(ReportTest, RebarKindsFollowTheComponentType)
{
    CountingSource s;
    struct Case {
        int type;
        const char* name;
        int kind;  // 0 dowel, 1 stirrup, 2 straight
    } cases[] = {{201, "附加箍筋", 0}, {101, "附加箍筋", 1}, {302, "拉筋", 2},  {101, "拉筋", 1},
                 {308, "附加钢筋", 0}, {501, "附加钢筋", 2}, {501, "插筋", 0},  {312, "箍筋", 1},
                 {206, "附加箍筋", 1}, {101, "上部钢筋", 2}};
    for (const Case& c : cases) {
        double sums[3] = {0, 0, 0};
        s.AddToSteelKind(c.type, c.name, sums[0], 1.5, sums[1], sums[2]);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(sums[k], k == c.kind ? 1.5 : 0.0) << c.type << " " << c.name;
    }
}

namespace {

// The sets a source holds (its own list, read through a member pointer).
struct SourceSets : CGraphDataSource {
    static const std::vector<NDataModelDataSet*>& Of(const CGraphDataSource& source)
    {
        static constexpr auto sets = &SourceSets::m_arrDataSets;
        return source.*sets;
    }
};

}  // namespace

TEST_F(ReportTest, WeightsAndLengthsThatAreNoNumberAddNothing)
{
    WriteReportFixture();
    // Beside the fixture's bars: rows whose weight or length reads "nan" or
    // "inf" in either table.
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(7, 301, 1, 1, "水平钢筋", "C", 12, 1, 5000, NAN), Bar(8, 301, 1, 1, "水平钢筋", "C", 12, 1, INFINITY, 1)});
    Rows(CAccessProject_ComponentResultTable(),
         {Bar(7, 201, 1, 1, "纵筋", "C", 20, 1, 3000, -INFINITY), Bar(8, 202, 2, 2, "上部钢筋", "C", 16, 1, NAN, 1)});
    const auto& names = CManageGraphReportSource::ReportNames();
    int sets = 0;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        Report(names[i], "");  // builds the report
        const CGraphDataSource* source = CManageGraphReportSource::ExistingSource(i);
        if (!source) continue;
        for (NDataModelDataSet* set : SourceSets::Of(*source)) {
            ++sets;
            for (int r = 1; r <= set->GetRowCount(); ++r)
                for (int f = 0; f < set->GetFieldCount(); ++f) {
                    const std::string text = qnstr::ToLower(set->GetAsString(f, r));
                    EXPECT_TRUE(text.find("nan") == std::string::npos && text.find("inf") == std::string::npos)
                        << names[i] << " " << set->GetFieldName(f) << " row " << r << ": " << text;
                }
        }
    }
    EXPECT_GT(sets, 30);
}
