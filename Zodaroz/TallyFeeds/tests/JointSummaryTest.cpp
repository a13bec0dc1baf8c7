// The joint summaries: outlines by joint type, component or floor, grade
// and diameter; cross tables by grade and diameter range; the totals.
#include "ReportFixture.h"

#include "TallyFeeds/CGjjtlxhzbbyzjDataSource_Modify.h"
#include "TallyFeeds/CGraphReportCommon.h"


namespace {

using Strings = std::vector<std::string>;

// Components of the component method: id, type (one piece each, floor 1).
void SteelComponents(const std::vector<std::pair<int, int>>& components)
{
    std::vector<Cells> rows;
    for (const auto& [id, type] : components)
        rows.push_back({{"id", std::to_string(id)}, {"comtype", std::to_string(type)}, {"comname", "C" + std::to_string(id)},
                        {"floorid", "1"}, {"folderid", "1"}, {"sumvolume", "1"}, {"showid", "1"}});
    samplewriter::WriteRows(CAccessProject_Components_GJTable(), rows, "component-method components");
}

// A bar line with joints: jtgs joints per bar of joint form code djxs.
Cells Joint(int id, int comid, int cc, const char* grade, double zj, int gs, int jtgs, int djxs)
{
    return Bar(id, comid, 1, cc, "纵筋", grade, zj, gs, 1000, 1,
               {{"jtgs", std::to_string(jtgs)}, {"djxs", std::to_string(djxs)}});
}

}  // namespace

TEST_F(ReportTest, JointNamesAndTheJointCountingRule)
{
    CGraphReportCommon* names = CGraphReportCommon::Instance();
    EXPECT_EQ(names->GetJointTypeName(0), "绑扎");
    EXPECT_EQ(names->GetJointTypeName(1), "绑扎");
    EXPECT_EQ(names->GetJointTypeName(2), "单面焊接");
    EXPECT_EQ(names->GetJointTypeName(8), "套管冷挤压");
    EXPECT_EQ(names->GetJointTypeName(9), "未知类型");
    EXPECT_EQ(names->GetJointTypeName(-1), "未知类型");

    // "jtgs" times the integer part of "zgs".
    NDataModelDataSet set;
    set.AddField("jtgs", NFT_Integer, 0);
    set.AddField("zgs", NFT_Text, 0);
    const std::pair<int, const char*> rows[] = {{2, "5"}, {3, "2.900"}, {4, "0.500"}, {3, ""}, {1, "abc"}, {-2, "7"}};
    const char* counts[] = {"10", "6", "0", "0", "0", "-14"};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const int r = set.InsertRow(0);
        set.SetAsInteger("jtgs", r, rows[i].first);
        set.SetAsString("zgs", r, rows[i].second);
        EXPECT_EQ(CGjjtlxhzbbyzjDataSource_Modify::GetJointCount(&set, {r}), counts[i]) << rows[i].second;
    }
    EXPECT_EQ(CGjjtlxhzbbyzjDataSource_Modify::GetJointCount(&set, {1, 2, 6}), "2");
}

TEST_F(ReportTest, ComponentJointOutlineOfOneBarAndOfTwoCodes)
{
    SteelComponents({{201, 302}});
    Rows(CAccessProject_ComponentResultTable(), {Joint(1, 201, 1, "C", 20, 5, 2, 3)});
    NDataModelDataSet* set = Report("构件接头类型汇总表(按直径)(构件法)", "gjjllxhzbbyzj");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetRowCount(), 4);
    // Type 302 is class 30, "墙".
    EXPECT_EQ(RowTexts(set, 1), (Strings{"双面焊接", "", "", "", "10", "1"}));
    EXPECT_EQ(RowTexts(set, 2), (Strings{"", "墙", "", "", "10", "2"}));
    EXPECT_EQ(RowTexts(set, 3), (Strings{"", "", "HRB400", "", "10", "3"}));
    EXPECT_EQ(RowTexts(set, 4), (Strings{"", "", "", "20", "10", "4"}));

    // Codes 0 and 1 both read "绑扎", code 0 first; a negative count lowers
    // its group; a line without joints is left out.
    Rows(CAccessProject_ComponentResultTable(), {Joint(2, 201, 1, "C", 20, 2, 1, 1), Joint(3, 201, 1, "C", 20, 1, 1, 0),
                                                  Joint(4, 201, 1, "C", 20, 1, -1, 1), Joint(5, 201, 1, "C", 25, 9, 0, 0)});
    Manager()->ReleaseAllData();
    set = Report("构件接头类型汇总表(按直径)(构件法)", "gjjllxhzbbyzj");
    EXPECT_EQ(Values(set, "djxs"), (Strings{"绑扎", "", "", "", "绑扎", "", "", "", "双面焊接", "", "", ""}));
    EXPECT_EQ(Values(set, "jtgs"), (Strings{"1", "1", "1", "1", "1", "1", "1", "1", "10", "10", "10", "10"}));
}

// A joint form code without a name is listed under the fallback name in
// every joint report, its joints counted.
TEST_F(ReportTest, AJointCodeWithoutANameIsListedInEveryJointReport)
{
    Floors({{"1", "1", "1"}});
    SteelComponents({{201, 101}});
    DrawnComponents({{301, 101, 1, 1}});
    // "zgs" 3, 2 joints a bar: 6 a method.
    Rows(CAccessProject_ComponentResultTable(), {Joint(1, 201, 1, "C", 12, 3, 2, 9)});
    Rows(CAccessProject_GraphicsResultTable(), {Joint(1, 301, 1, "C", 12, 3, 2, 9)});
    struct Case {
        const char* report;
        const char* set;
        const char* joints;  // the first row's, or the "connect" row's "hj"
    } cases[] = {
        {"构件接头类型汇总表(按直径)(构件法)", "gjjllxhzbbyzj", "6"},
        {"构件接头类型汇总表(按直径)(图形法)", "gjjllxhzbbyzj", "6"},
        {"楼层接头汇总表(按直径)", "lcjthzbbyzj", "12"},
        {"接头总汇总表(按直径)", "jthzbbyzj", "12"},
        {"构件接头类型汇总表(按直径范围)(构件法)", "connecttype", "6"},
        {"构件接头类型汇总表(按直径范围)(图形法)", "connecttype", "6"},
        {"楼层接头汇总表(按直径范围)", "connecttype", "12"},
    };
    for (const Case& c : cases) {
        NDataModelDataSet* set = Report(c.report, c.set);
        ASSERT_NE(set, nullptr) << c.report;
        ASSERT_GE(set->GetRowCount(), 1) << c.report;
        EXPECT_EQ(set->GetAsString("djxs", 1), "未知类型") << c.report;
        NDataModelDataSet* connect = std::string(c.set) == "connecttype" ? Report(c.report, "connect") : nullptr;
        EXPECT_EQ(connect ? Values(connect, "hj") : Strings{set->GetAsString("jtgs", 1)}, Strings{c.joints}) << c.report;
    }
    EXPECT_EQ(Boxes("获取数据源"), 0);
}

// Walls of the merged types make one component row each, wherever their
// own types sort: 302, 303 and 308 one "剪力墙" row, 304 one "砌体墙" row.
TEST_F(ReportTest, GraphicsJointOutlineGivesOneRowPerMergedWallType)
{
    DrawnComponents({{301, 302, 1, 1}, {302, 303, 1, 2}, {303, 304, 1, 3}, {304, 308, 1, 4}});
    // "zgs" 7: 14 joints a line.
    Rows(CAccessProject_GraphicsResultTable(), {Joint(1, 301, 1, "C", 12, 7, 2, 2), Joint(2, 302, 1, "C", 12, 7, 2, 2),
                                                 Joint(3, 303, 1, "C", 12, 7, 2, 2), Joint(4, 304, 1, "C", 12, 7, 2, 2)});
    NDataModelDataSet* set = Report("构件接头类型汇总表(按直径)(图形法)", "gjjllxhzbbyzj");
    ASSERT_NE(set, nullptr);
    Strings walls, counts;
    for (int r = 1; r <= set->GetRowCount(); ++r)
        if (!set->GetAsString("gjlx", r).empty()) {
            walls.push_back(set->GetAsString("gjlx", r));
            counts.push_back(set->GetAsString("jtgs", r));
        }
    EXPECT_EQ(walls, (Strings{"剪力墙", "砌体墙"}));
    EXPECT_EQ(counts, (Strings{"42", "14"}));
    EXPECT_EQ(set->GetAsString("jtgs", 1), "56");
}

TEST_F(ReportTest, RangeJointTablesCountPerGradeAndRange)
{
    Floors({{"1", "1", "1"}});
    SteelComponents({{201, 101}});
    DrawnComponents({{301, 303, 1, 1}});
    const std::vector<Cells> bars = {Joint(1, 0, 1, "C", 6, 1, 1, 0), Joint(2, 0, 1, "C", 22, 2, 1, 0),
                                     Joint(3, 0, 1, "A", 28.5, 4, 1, 0), Joint(4, 0, 1, "C", 12, 3, 0, 5)};
    auto with = [&bars](int comid) {
        std::vector<Cells> out = bars;
        for (Cells& c : out)
            for (auto& kv : c)
                if (kv.first == "comid") kv.second = std::to_string(comid);
        return out;
    };
    Rows(CAccessProject_ComponentResultTable(), with(201));
    Rows(CAccessProject_GraphicsResultTable(), with(301));
    const Strings cells = {"d<=10|HPB300", "10<d<=22|HPB300", "22<d<=28|HPB300", "d>28|HPB300",
                           "d<=10|HRB400", "10<d<=22|HRB400", "22<d<=28|HRB400", "d>28|HRB400"};
    const std::vector<int> counts = {0, 0, 0, 4, 1, 2, 0, 0};
    struct Case {
        const char* report;
        Strings head, tail;
        int key;
        const char* name;
        int methods;  // the bars are counted once per method read
    };
    const Case cases[] = {
        {"构件接头类型汇总表(按直径范围)(构件法)", {"id", "comid", "name", "hj"}, {CReportDataField::RowID}, 10, "梁", 1},
        {"构件接头类型汇总表(按直径范围)(图形法)", {"id", "comid", "name", "hj"},
         {CReportDataField::RowID, "sort_comtype"}, 302, "剪力墙", 1},
        {"楼层接头汇总表(按直径范围)", {"id", "floorid", "showid", "name", "hj"}, {CReportDataField::RowID}, 1, nullptr, 2},
    };
    // An empty list, and one out of order, repeated or not a number, read
    // as the default breaks.
    for (const char* breaks : {"10,22,28", "", "28, 22,x,10,10"}) {
        Provider()->SetZjRange(breaks);
        Manager()->ReleaseAllData();
        for (const Case& c : cases) {
            NDataModelDataSet* connect = Report(c.report, "connect");
            ASSERT_NE(connect, nullptr) << c.report << " " << breaks;
            Strings fields = c.head;
            fields.insert(fields.end(), cells.begin(), cells.end());
            fields.insert(fields.end(), c.tail.begin(), c.tail.end());
            EXPECT_EQ(FieldNames(connect), fields) << c.report << " " << breaks;
            // Code 5 has no joints: listed, without a row of its own.
            NDataModelDataSet* types = Report(c.report, "connecttype");
            EXPECT_EQ(Values(types, "id"), (Strings{"0", "5"}));
            EXPECT_EQ(Values(types, "djxs"), (Strings{"绑扎", "锥螺纹连接"}));
            EXPECT_EQ(Values(types, CReportDataField::RowID), (Strings{"1", "2"}));
            ASSERT_EQ(connect->GetRowCount(), 1) << c.report << " " << breaks;
            EXPECT_EQ(connect->GetAsInteger("id", 1), 0);
            EXPECT_EQ(connect->GetAsInteger(c.head[1], 1), c.key) << c.report << " " << breaks;
            if (c.name) {
                EXPECT_EQ(connect->GetAsString("name", 1), c.name);
            }
            EXPECT_EQ(connect->GetAsInteger("hj", 1), 7 * c.methods);
            for (std::size_t i = 0; i < cells.size(); ++i)
                EXPECT_EQ(connect->GetAsInteger(cells[i], 1), counts[i] * c.methods) << c.report << " " << breaks << " " << cells[i];
        }
    }
}

TEST_F(ReportTest, FloorJointsAndTotalsAddUpOverMethods)
{
    Floors({{"1", "一", "1"}, {"2", "二", "2"}});
    DrawnComponents({{301, 101, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Joint(1, 301, 1, "C", 12, 15, 2, 2)});
    NDataModelDataSet* set = Report("楼层接头汇总表(按直径)", "lcjthzbbyzj");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(FieldNames(set), (Strings{CReportDataField::RowID, "djxs", "lcmc", "gjjb", "zj", "jtgs"}));
    EXPECT_EQ(Values(set, "jtgs"), (Strings{"30", "30", "30", "30"}));
    EXPECT_EQ(Values(set, "lcmc"), (Strings{"", CManageDataSource::Instance()->GetFloorName(1), "", ""}));
    EXPECT_EQ(Values(set, CReportDataField::RowID), (Strings{"1", "2", "3", "4"}));

    // A parameter-method line of the same floor, type, grade and diameter.
    Rows(CAccessProject_CustomSteelComponents(), {{{"id", "401"}, {"comtype", "312"}, {"comname", "P"}, {"sumvolume", "1"}}});
    Rows(CAccessProject_CustomSteelResultTable(), {Joint(1, 401, 1, "C", 12, 5, 1, 2)});
    // On floor 2, another grade and code 0.
    Rows(CAccessProject_GraphicsResultTable(), {Joint(2, 301, 2, "A", 12, 3, 1, 2), Joint(3, 301, 2, "A", 14, 1, 1, 0)});
    Manager()->ReleaseAllData();
    set = Report("楼层接头汇总表(按直径)", "lcjthzbbyzj");
    EXPECT_EQ(Values(set, "jtgs"), (Strings{"1", "1", "1", "1", "38", "35", "35", "35", "3", "3", "3"}));

    // Totals per joint type and diameter over floors, grades and methods.
    NDataModelDataSet* totals = Report("接头总汇总表(按直径)", "jthzbbyzj");
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(Values(totals, "djxs"), (Strings{"绑扎", "单面焊接"}));
    EXPECT_EQ(Values(totals, "zj"), (Strings{"14", "12"}));
    EXPECT_EQ(Values(totals, "jtgs"), (Strings{"1", "38"}));
    EXPECT_EQ(Values(totals, CReportDataField::RowID), (Strings{"1", "2"}));
}

TEST_F(ReportTest, JointReportsWithoutJointsAreEmpty)
{
    DrawnComponents({{301, 101, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Joint(1, 301, 1, "C", 12, 15, 0, 2)});
    for (const char* report : {"构件接头类型汇总表(按直径)(构件法)", "构件接头类型汇总表(按直径)(图形法)"})
        EXPECT_EQ(Report(report, "gjjllxhzbbyzj")->GetRowCount(), 0) << report;
    EXPECT_EQ(Report("楼层接头汇总表(按直径)", "lcjthzbbyzj")->GetRowCount(), 0);
    EXPECT_EQ(Report("接头总汇总表(按直径)", "jthzbbyzj")->GetRowCount(), 0);
    for (const char* report : {"构件接头类型汇总表(按直径范围)(构件法)", "构件接头类型汇总表(按直径范围)(图形法)",
                               "楼层接头汇总表(按直径范围)"})
        EXPECT_EQ(Report(report, "connect")->GetRowCount(), 0) << report;
    // The graphics bar's code is listed all the same.
    EXPECT_EQ(Values(Report("楼层接头汇总表(按直径范围)", "connecttype"), "id"), (Strings{"2"}));
}

// A line counted on a floor the report does not list (here 0) is left out
// without holding up the count of the floors after it.
TEST_F(ReportTest, FloorRangeJointsSkipLinesOfFloorsNotListed)
{
    Floors({{"1", "一", "1"}, {"2", "二", "2"}});
    DrawnComponents({{301, 101, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Joint(1, 301, 0, "C", 12, 3, 1, 0), Joint(2, 301, 2, "C", 12, 5, 1, 0)});
    NDataModelDataSet* connect = Report("楼层接头汇总表(按直径范围)", "connect");
    ASSERT_NE(connect, nullptr);
    ASSERT_EQ(connect->GetRowCount(), 1);
    EXPECT_EQ(connect->GetAsInteger("floorid", 1), 2);
    EXPECT_EQ(connect->GetAsInteger("hj", 1), 5);
}
