// Counts of the report framework that must not overflow into nonsense.
#include "ReportFixture.h"

#include "TallyFeeds/CGjjtlxhzbbyzjDataSource_Modify.h"

#include <limits>

namespace {

using Strings = std::vector<std::string>;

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
