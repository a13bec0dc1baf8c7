#include "ReportFixture.h"

namespace {

using Strings = std::vector<std::string>;

void OneFloorComponents(const std::vector<std::vector<std::string>>& components)
{
    std::vector<Cells> rows;
    for (const auto& c : components)
        rows.push_back({{"id", c[0]}, {"comtype", c[1]}, {"comname", c[2]}, {"floorid", "1"}, {"folderid", "1"},
                        {"sumvolume", "1"}, {"showid", "1"}});
    samplewriter::WriteRows(CAccessProject_Components_GJTable(), rows, "component-method components");
}

}  // namespace

TEST_F(ReportTest, ClassifiedDetailsByComponentClassAndGrade)
{
    Floors({{"1", "1", "1"}});
    // KZ1 has the lower id, KL1 the lower type.
    OneFloorComponents({{"201", "211", "KZ1"}, {"202", "111", "KL1"}, {"203", "405", "B1"}});
    Rows(CAccessProject_ComponentResultTable(),
         {Bar(1, 202, 1, 1, "箍筋", "A", 8, 1, 1000, 30), Bar(2, 202, 1, 1, "上部钢筋", "C", 20, 1, 1000, 70),
          Bar(3, 201, 1, 1, "纵筋", "C", 20, 1, 1000, 50), Bar(4, 203, 1, 1, "底筋", "C", 10, 1, 1000, 5)});
    // The provider's per-component set, read after the report without its
    // getter (which sorts it again).
    NDataModelDataSet* shared = Provider()->GetComponentSet();
    NDataModelDataSet* classes = Report("分类汇总构件明细表(构件法)", "floor_component");
    ASSERT_NE(classes, nullptr);
    // Classes 11 (框架梁, KL1 30 + 70), 21 (框架柱, 50) and 40 (no name).
    EXPECT_EQ(Values(classes, "comid"), (Strings{"11", "21", "40"}));
    EXPECT_EQ(Values(classes, "comtype"), (Strings{"框架梁", "框架柱", ""}));
    EXPECT_EQ(Values(classes, "hj"), (Strings{"100", "50", "5"}));
    NDataModelDataSet* assort = Report("分类汇总构件明细表(构件法)", "assort");
    EXPECT_EQ(FieldNames(assort),
              (Strings{"floorid", "comid", "comname", "volume", "HPB300", "HRB400", CReportDataField::RowID}));
    EXPECT_EQ(RowTexts(assort, 1), (Strings{"1", "11", "KL1", "1", "30", "70", "1"}));
    EXPECT_EQ(RowTexts(assort, 2), (Strings{"1", "21", "KZ1", "1", "0", "50", "2"}));
    EXPECT_EQ(RowTexts(assort, 3), (Strings{"1", "40", "B1", "1", "0", "5", "3"}));
    EXPECT_EQ(Values(Report("分类汇总构件明细表(构件法)", "floor"), CReportDataField::RowID), (Strings{"1"}));
    // The provider's per-component set is left in its own order.
    EXPECT_EQ(Values(shared, "comid"), (Strings{"201", "202", "203"}));
}

// Bars of the components of one class in no order of their components,
// and grade codes that show alike ("C", "CE"): each component gets the
// weights of its own bars, the grades that show alike share one field.
TEST_F(ReportTest, ClassifiedDetailsOfInterleavedBarsAndGradesShownAlike)
{
    Floors({{"1", "1", "1"}});
    OneFloorComponents({{"202", "111", "KL1"}, {"204", "112", "KL2"}, {"201", "211", "KZ1"}});
    Rows(CAccessProject_ComponentResultTable(),
         {Bar(1, 202, 1, 1, "上部钢筋", "C", 20, 1, 1000, 30), Bar(2, 204, 1, 1, "上部钢筋", "CE", 20, 1, 1000, 5),
          Bar(3, 202, 1, 1, "下部钢筋", "CE", 20, 1, 1000, 4), Bar(4, 201, 1, 1, "箍筋", "A", 8, 1, 1000, 2),
          Bar(5, 202, 1, 1, "腰筋", "C", 12, 1, 1000, 1), Bar(6, 204, 1, 1, "箍筋", "A", 8, 1, 1000, 3),
          Bar(7, 202, 1, 1, "箍筋", "A", 8, 1, 1000, 0.5)});
    NDataModelDataSet* assort = Report("分类汇总构件明细表(构件法)", "assort");
    ASSERT_NE(assort, nullptr);
    EXPECT_EQ(FieldNames(assort),
              (Strings{"floorid", "comid", "comname", "volume", "HPB300", "HRB400", CReportDataField::RowID}));
    EXPECT_EQ(RowTexts(assort, 1), (Strings{"1", "11", "KL1", "1", "0.5", "35", "1"}));
    EXPECT_EQ(RowTexts(assort, 2), (Strings{"1", "11", "KL2", "1", "3", "5", "2"}));
    EXPECT_EQ(RowTexts(assort, 3), (Strings{"1", "21", "KZ1", "1", "2", "0", "3"}));
}

TEST_F(ReportTest, ClassifiedDetailsOfTheGraphicsMethod)
{
    Floors({{"1", "1", "1"}});
    DrawnComponents({{301, 302, 1, 1}, {302, 201, 1, 2}, {303, 201, 1, 3}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "水平钢筋", "C", 12, 1, 1000, 10, {{"cadhandle", "h1"}}),
          Bar(2, 302, 1, 1, "纵筋", "C", 20, 1, 1000, 20, {{"cadhandle", "h2"}}),
          Bar(3, 302, 1, 1, "箍筋", "A", 8, 1, 1000, 2, {{"cadhandle", "h2"}}),
          Bar(4, 303, 1, 1, "纵筋", "C", 20, 1, 1000, 20, {{"cadhandle", "h3"}, {"ccamount", "2"}})});
    NDataModelDataSet* classes = Report("分类汇总构件明细表(图形法)", "floor_component");
    ASSERT_NE(classes, nullptr);
    // By type: 201 (Z2 22 kg and Z3 20 x 2 = 40 kg), 302 (10 kg).
    EXPECT_EQ(Values(classes, "comid"), (Strings{"201", "302"}));
    EXPECT_EQ(Values(classes, "comtype")[1], "剪力墙");
    EXPECT_EQ(Values(classes, "hj"), (Strings{"62", "10"}));
    NDataModelDataSet* assort = Report("分类汇总构件明细表(图形法)", "assort");
    EXPECT_EQ(Values(assort, "HPB300"), (Strings{"2", "0", "0"}));
    EXPECT_EQ(Values(assort, "HRB400"), (Strings{"20", "40", "10"}));
    EXPECT_EQ(Values(assort, "comname"), (Strings{"G302()", "G303()", "G301()"}));
}

// One drawn beam of floor 2 whose lines count on floors 1 and 2 is one
// object of floor 2: its floor-1 bar row matches no component row. That row
// takes nothing from the rows after it (the beam's own floor-2 bars, the
// column's).
TEST_F(ReportTest, ClassifiedDetailsKeepTheBarsAfterOneOfNoComponentRow)
{
    Floors({{"1", "1", "1"}, {"2", "2", "2"}});
    DrawnComponents({{301, 101, 2, 1}, {302, 201, 2, 2}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 2, 1, "上部钢筋", "C", 20, 1, 1000, 7, {{"cadhandle", "h1"}}),
          Bar(2, 301, 2, 2, "上部钢筋", "C", 20, 1, 1000, 70, {{"cadhandle", "h1"}}),
          Bar(3, 302, 2, 2, "纵筋", "C", 20, 1, 1000, 50, {{"cadhandle", "h2"}})});
    NDataModelDataSet* assort = Report("分类汇总构件明细表(图形法)", "assort");
    ASSERT_NE(assort, nullptr);
    EXPECT_EQ(Values(assort, "comname"), (Strings{"G301()", "G302()"}));
    EXPECT_EQ(Values(assort, "HRB400"), (Strings{"70", "50"}));
}

TEST_F(ReportTest, ShapeStatisticsSumEqualShapesOfEveryMethod)
{
    Floors({{"1", "1", "1"}});
    OneFloorComponents({{"201", "111", "KL1"}});
    DrawnComponents({{301, 302, 1, 1}});
    const char fig1[] = "figure-1", fig2[] = "figure-2";
    Rows(CAccessProject_ComponentResultTable(), {Bar(1, 201, 1, 1, "纵筋", "C", 20, 2, 3000, 14.8, {{"jt", "1"}})});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 20, 3, 3000, 22.2, {{"jt", "1"}}),
          Bar(2, 301, 1, 1, "水平钢筋", "C", 12, 2, 1000, 1.8, {{"jt", "99999"}, {"jtdrawbuffer", fig1}}),
          Bar(3, 301, 1, 1, "水平钢筋", "C", 12, 1, 1000, 0.9, {{"jt", "99999"}, {"jtdrawbuffer", fig2}}),
          Bar(4, 301, 1, 1, "水平钢筋", "C", 12, 5, 1000, 4.5, {{"jt", "99999"}, {"jtdrawbuffer", fig1}}),
          Bar(5, 301, 1, 1, "水平钢筋", "C", 12, 1, 1000, 0.9, {{"jt", "100000"}})});
    NDataModelDataSet* graph = Report("钢筋图形统计明细表", "graph");
    ASSERT_NE(graph, nullptr);
    // Shape 1 d 20 of 3 m: 2 + 3 bars, 14.8 + 22.2 = 37 kg, 6 + 9 = 15 m.
    // Drawn d 12 of 1 m: figure 1 in rows 2 and 4 (2 + 5 bars, 1.8 + 4.5 =
    // 6.3 kg, 2 + 5 m), figure 2 alone; shape 100000 listed too.
    ASSERT_EQ(graph->GetRowCount(), 4);
    EXPECT_EQ(Values(graph, "jt"), (Strings{"1", "99999", "99999", "100000"}));
    EXPECT_EQ(Values(graph, "zgs"), (Strings{"5", "7", "1", "1"}));
    EXPECT_EQ(Values(graph, "zz"), (Strings{"37", "6.3", "0.9", "0.9"}));
    EXPECT_EQ(Values(graph, "zcd"), (Strings{"15", "7", "1", "1"}));
    EXPECT_EQ(Values(graph, "cd"), (Strings{"3", "1", "1", "1"}));
    EXPECT_EQ(Values(graph, "zj"), (Strings{"20", "12", "12", "12"}));
    // Unit weight: 14.8 / 2 (the last row of the group: 22.2 / 3) = 7.4;
    // 1.8 / 2 = 0.9.
    EXPECT_EQ(Values(graph, "dz"), (Strings{"7.4", "0.9", "0.9", "0.9"}));
    const unsigned char* data = nullptr;
    ASSERT_EQ(graph->GetBlob("jtdrawbuffer", 2, data), 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 8), "figure-1");
    ASSERT_EQ(graph->GetBlob("jtdrawbuffer", 3, data), 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 8), "figure-2");
    EXPECT_EQ(Values(graph, "id"), (Strings{"1", "2", "3", "4"}));
    EXPECT_EQ(Values(graph, CReportDataField::RowID), (Strings{"1", "2", "3", "4"}));
    EXPECT_EQ(Boxes("内部排序存在错误!"), 0);
    // The provider's all-bar set keeps its order.
    EXPECT_EQ(Values(Provider()->GetAllSteelSet(), "jt"), (Strings{"1", "99999", "99999", "99999", "100000", "1"}));
}

// A shape row of no bars gives no unit weight (not its weight over 0), for
// ordinary and drawn shapes alike.
TEST_F(ReportTest, ShapeStatisticsOfNoBarsHaveNoUnitWeight)
{
    Floors({{"1", "1", "1"}});
    DrawnComponents({{301, 302, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 20, 0, 3000, 5, {{"jt", "1"}}),
          Bar(2, 301, 1, 1, "水平钢筋", "C", 12, 0, 1000, 2, {{"jt", "99999"}, {"jtdrawbuffer", "figure"}})});
    NDataModelDataSet* graph = Report("钢筋图形统计明细表", "graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(Values(graph, "jt"), (Strings{"1", "99999"}));
    EXPECT_EQ(Values(graph, "zgs"), (Strings{"0", "0"}));
    EXPECT_EQ(Values(graph, "dz"), (Strings{"0", "0"}));
}

// The unit weight of a shape is its total weight over its total bars, for
// ordinary and drawn shapes alike, whichever of its rows comes last.
TEST_F(ReportTest, ShapeUnitWeightIsTheTotalOverAllBars)
{
    Floors({{"1", "1", "1"}});
    DrawnComponents({{301, 302, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 20, 2, 3000, 2, {{"jt", "1"}}),
          Bar(2, 301, 1, 1, "纵筋", "C", 20, 0, 3000, 5, {{"jt", "1"}}),
          Bar(3, 301, 1, 1, "水平钢筋", "C", 12, 2, 1000, 2, {{"jt", "99999"}, {"jtdrawbuffer", "figure"}}),
          Bar(4, 301, 1, 1, "水平钢筋", "C", 12, 0, 1000, 5, {{"jt", "99999"}, {"jtdrawbuffer", "figure"}})});
    NDataModelDataSet* graph = Report("钢筋图形统计明细表", "graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(Values(graph, "jt"), (Strings{"1", "99999"}));
    EXPECT_EQ(Values(graph, "zgs"), (Strings{"2", "2"}));
    EXPECT_EQ(Values(graph, "zz"), (Strings{"7", "7"}));
    EXPECT_EQ(Values(graph, "dz"), (Strings{"3.5", "3.5"}));
}

// Diameters closer than the working tolerance (20 and 20.00005) are two
// shapes, each with its own bars: no shape row is listed without bars while
// another holds them.
TEST_F(ReportTest, ShapesOfNearlyEqualDiametersKeepTheirOwnBars)
{
    Floors({{"1", "1", "1"}});
    DrawnComponents({{301, 302, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 20, 2, 3000, 2, {{"jt", "1"}}),
          Bar(2, 301, 1, 1, "纵筋", "C", 20.00005, 3, 3000, 3, {{"jt", "1"}})});
    NDataModelDataSet* graph = Report("钢筋图形统计明细表", "graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(Values(graph, "zgs"), (Strings{"2", "3"}));
    EXPECT_EQ(Values(graph, "zz"), (Strings{"2", "3"}));
    EXPECT_EQ(Values(graph, "zcd"), (Strings{"6", "9"}));
}
