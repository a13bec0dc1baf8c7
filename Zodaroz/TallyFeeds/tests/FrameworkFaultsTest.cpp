// Counts of the report framework that must not overflow into nonsense.
#include "ReportFixture.h"

#include "TallyFeeds/CGjjtlxhzbbyzjDataSource_Modify.h"

#include <cmath>
#include <limits>

namespace {

using Strings = std::vector<std::string>;

// The first figure of the set that no number holds ("row field"), or "".
std::string FigureOutOfRange(NDataModelDataSet* set)
{
    for (int r = 1; set && r <= set->GetRowCount(); ++r)
        for (int f = 0; f < set->GetFieldCount(); ++f) {
            const std::string text = set->GetAsString(f, r);
            const bool bad = set->GetField(f)->GetFieldType() == NFT_Double
                                 ? !std::isfinite(set->GetAsFloat(f, r))
                                 : text == "inf" || text == "-inf" || text == "nan" || text == "-nan";
            if (bad) return std::to_string(r) + " " + set->GetFieldName(f) + " " + text;
        }
    return "";
}

}  // namespace

// Joint counts beyond 32 bits: the texts show the whole count, the integer
// cells of the cross tables and of the per-component sets are held at the
// largest value they can hold; none turns negative.
TEST_F(ReportTest, JointCountsBeyondThirtyTwoBitsDoNotWrap)
{
    NDataModelDataSet set;
    set.AddField("jtgs", NFT_Integer, 0);
    set.AddField("zgs", NFT_Text, 0);
    const std::pair<int, const char*> rows[] = {{2, "1500000000"}, {3, "5000000000"}};
    for (const auto& [joints, bars] : rows) {
        const int r = set.InsertRow(0);
        set.SetAsInteger("jtgs", r, joints);
        set.SetAsString("zgs", r, bars);
    }
    EXPECT_EQ(CGjjtlxhzbbyzjDataSource_Modify::GetJointCount(&set, {1}), "3000000000");
    EXPECT_EQ(CGjjtlxhzbbyzjDataSource_Modify::GetJointCount(&set, {2}), "15000000000");
    EXPECT_EQ(CGjjtlxhzbbyzjDataSource_Modify::GetJointCount(&set, {1, 2}), "18000000000");

    // One graphics-method line of 1.5e9 bars with 2 joints each.
    Floors({{"1", "一", "1"}});
    DrawnComponents({{301, 101, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 12, 1500000000, 1000, 1, {{"jtgs", "2"}, {"djxs", "2"}})});
    EXPECT_EQ(Values(Report("楼层接头汇总表(按直径)", "lcjthzbbyzj"), "jtgs"),
              (Strings{"3000000000", "3000000000", "3000000000", "3000000000"}));
    EXPECT_EQ(Values(Report("接头总汇总表(按直径)", "jthzbbyzj"), "jtgs"), (Strings{"3000000000"}));
    NDataModelDataSet* connect = Report("楼层接头汇总表(按直径范围)", "connect");
    ASSERT_NE(connect, nullptr);
    ASSERT_EQ(connect->GetRowCount(), 1);
    EXPECT_EQ(connect->GetAsInteger("hj", 1), std::numeric_limits<int>::max());

    // The per-component set: 2 joints x 40000 bars x 30000 pieces x 1.
    Rows(CAccessProject_Components_GJTable(), {{{"id", "201"}, {"comtype", "201"}, {"comname", "Z1"}, {"floorid", "1"},
                                                {"folderid", "1"}, {"sumvolume", "30000"}, {"showid", "1"}}});
    Rows(CAccessProject_ComponentResultTable(), {Bar(1, 201, 1, 1, "纵筋", "C", 20, 40000, 1000, 1, {{"jtgs", "2"}})});
    Manager()->ReleaseAllData();
    NDataModelDataSet* components = Provider()->GetComponentSet();
    ASSERT_EQ(components->GetRowCount(), 1);
    EXPECT_EQ(components->GetAsInteger("jtgs", 1), std::numeric_limits<int>::max());
}

// Weights whose sum no number holds (two bars of 1e308 kg in each method):
// no set of any report shows an infinity or "nan" as a figure; a report
// whose sum is out of range serves no set and its box names the sum.
TEST_F(ReportTest, SumsBeyondTheRangeOfNumbersAreNamedNotShownAsInf)
{
    Floors({{"1", "一", "1"}});
    DrawnComponents({{301, 101, 1, 1}, {302, 201, 1, 2}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 12, 1, 1000, 1e308), Bar(2, 302, 1, 1, "纵筋", "C", 12, 1, 1000, 1e308)});
    Rows(CAccessProject_Components_GJTable(), {{{"id", "201"}, {"comtype", "201"}, {"comname", "Z1"}, {"floorid", "1"},
                                                {"folderid", "1"}, {"sumvolume", "1"}, {"showid", "1"}}});
    Rows(CAccessProject_ComponentResultTable(),
         {Bar(1, 201, 1, 1, "纵筋", "C", 20, 1, 1000, 1e308), Bar(2, 201, 1, 1, "箍筋", "A", 8, 1, 1000, 1e308)});
    const std::pair<const char*, const char*> sets[] = {
        {"工程经济技术指标", "jszb"},
        {"钢筋经济指标表(按楼层)", "Economy_index"},
        {"钢筋经济指标表(按楼层)", "Sum"},
        {"钢筋经济指标表(按构件)", "Economy_index"},
        {"钢筋经济指标表(按构件)", "sum"},
        {"钢筋经济指标分析表(按楼层)", "floor"},
        {"钢筋经济指标分析表(按楼层)", "analyse"},
        {"钢筋经济指标分析表(按构件)", "analyse"},
        {"钢筋经济指标分析表(按部位)", "analyse"},
        {"钢筋明细表(构件法)", "floordata"},
        {"钢筋明细表(构件法)", "calresult"},
        {"钢筋明细表(构件法)", "Components"},
        {"钢筋明细表-柱不分层(构件法)", "floordata"},
        {"钢筋明细表-柱不分层(构件法)", "calresult"},
        {"钢筋明细表(图形法)", "floordata"},
        {"钢筋明细表(图形法)", "calresult"},
        {"钢筋明细表(图形法)", "Components"},
        {"钢筋图形统计明细表", "graph"},
        {"分类汇总构件明细表(构件法)", "floor"},
        {"分类汇总构件明细表(构件法)", "floor_component"},
        {"分类汇总构件明细表(构件法)", "assort"},
        {"分类汇总构件明细表(图形法)", "floor"},
        {"分类汇总构件明细表(图形法)", "assort"},
        {"钢筋级别直径汇总表", "gjjbzjhzb"},
        {"钢筋级别直径汇总表(样式2)", "gjjbzjhzb"},
        {"构件类型统计汇总表", "gjlxtjhzb"},
        {"钢筋级别直径范围汇总表", "diameter"},
        {"构件类型级别汇总表", "level"},
        {"构件类型级别汇总表(格式2)(图形法)", "level"},
        {"楼层构件类型直径汇总表", "lcgjlxzjhzb"},
        {"楼层构件汇总表(构件法)", "floor_component"},
        {"楼层构件汇总表(图形法)", "floor_component"},
    };
    for (const auto& [report, name] : sets) {
        EXPECT_EQ(FigureOutOfRange(Report(report, name)), "") << report << " " << name;
        Manager()->ReleaseAllData();
    }
    EXPECT_EQ(Boxes("获取数据源 diameter 出错: the sum hj of row 2 of the set diameter is beyond the range of numbers"),
              1);
}
