#include "ReportFixture.h"

#include "TallyFeeds/CSteel_Common.h"

#include <stdexcept>
#include <type_traits>

namespace {

std::vector<std::string> Column(NDataModelDataSet* set, const char* field)
{
    std::vector<std::string> out;
    for (int r = 1; r <= set->GetRowCount(); ++r) out.push_back(set->GetAsString(field, r));
    return out;
}

// A component-method project of one component and its bar lines.
void OneComponent(ReportTest& t, int type, int volume, const std::vector<Cells>& bars)
{
    samplewriter::WriteRows(CAccessProject_Components_GJTable(),
                            {{{"id", "201"}, {"comtype", std::to_string(type)}, {"comname", "C1"}, {"floorid", "1"},
                              {"folderid", "7"}, {"sumvolume", std::to_string(volume)}, {"showid", "5"}}},
                            "components");
    samplewriter::WriteRows(CAccessProject_ComponentResultTable(), bars, "results");
    (void)t;
}

}  // namespace

TEST_F(ReportTest, AFreshProviderHasDefaultsAndJoinsIds)
{
    // It owns its items: no copy may delete them a second time.
    static_assert(!std::is_copy_constructible_v<CGrahpProvideDataSet> && !std::is_copy_assignable_v<CGrahpProvideDataSet>);
    EXPECT_EQ(CGrahpProvideDataSet::Instance(), Provider());
    EXPECT_EQ(Provider()->GetZjRange(), "10,22,28");
    EXPECT_EQ(Provider()->GetComponentFlag() + Provider()->GetGraphicsFlag() + Provider()->GetCustomFlag(), 3);
    EXPECT_EQ(CGrahpProvideDataSet::JoinIds({3, 1}), "3,1");
    EXPECT_EQ(CGrahpProvideDataSet::JoinIds({}), "");
    Provider()->ReleaseAll();  // nothing built: nothing happens
    Provider()->SetZjRange("12");
    Provider()->ReleaseAll();
    EXPECT_EQ(Provider()->GetZjRange(), "12");
}

TEST_F(ReportTest, FloorSetNamesFloorsAndKeepsTheFilterOfItsBuild)
{
    WriteReportFixture();
    CProject_FloorTable* floors = Provider()->GetFloorSet();
    ASSERT_EQ(floors->GetRowCount(), 2);
    EXPECT_EQ(Column(floors, "lcmc"), (std::vector<std::string>{"1层", "2层"}));
    EXPECT_EQ(Column(floors, CReportDataField::RowID), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(floors, "showid"), (std::vector<std::string>{"2", "1"}));

    Provider()->SetFloorComType({2}, {201}, {}, {});
    EXPECT_EQ(Provider()->GetFloorSet()->GetRowCount(), 2);  // until the next release
    Provider()->ReleaseAll();
    EXPECT_EQ(Column(Provider()->GetFloorSet(), "lcmc"), (std::vector<std::string>{"2层"}));
    Provider()->SetFloorComType({9}, {201}, {}, {});
    Provider()->ReleaseAll();
    EXPECT_EQ(Provider()->GetFloorSet()->GetRowCount(), 0);  // a floor the project lacks
}

TEST_F(ReportTest, LoadersDropRowsWithoutWeightAndMapFoundationBeams)
{
    OneComponent(*this, 135, 1,
                 {Bar(1, 201, 1, 1, "底筋", "C", 12, 1, 1000, 0, {{"zz", "5e-9"}}),
                  Bar(2, 201, 1, 1, "底筋", "C", 12, 1, 1000, 0, {{"zz", "1e-5"}})});
    Rows(CAccessProject_ComponentsTable(), {{{"id", "301"}, {"comtype", "135"}, {"comname", "G1"}, {"floorid", "1"}},
                                            {{"id", "302"}, {"comtype", "104"}, {"comname", "G2"}, {"floorid", "1"}}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 12, 1, 1000, 2), Bar(2, 302, 1, 1, "纵筋", "C", 12, 1, 1000, 2)});
    Rows(CAccessProject_CustomSteelComponents(), {{{"id", "401"}, {"comtype", "312"}, {"comname", "P"}}});
    Rows(CAccessProject_CustomSteelResultTable(), {Bar(1, 401, 1, 1, "砌体加筋", "A", 6, 1, 1000, 0)});

    auto* component = Provider()->GetComponentResultTable();
    ASSERT_EQ(component->GetRowCount(), 1);
    EXPECT_EQ(component->GetAsInteger("id", 1), 2);  // 1e-5 kept, 5e-9 dropped
    EXPECT_EQ(component->GetAsInteger("comtype", 1), 599);
    EXPECT_EQ(component->GetAsString("comname", 1), "C1");
    EXPECT_EQ(component->GetAsInteger("folderid", 1), 7);
    auto* graphics = Provider()->GetGraphicsResultTable();
    EXPECT_EQ(Column(graphics, "comtype"), (std::vector<std::string>{"135", "599"}));
    EXPECT_EQ(Provider()->GetCustomSteelResultTable()->GetRowCount(), 1);  // weight 0 stays
}

TEST_F(ReportTest, ConsecutiveRowsOfOneComponentShareOneLookup)
{
    // The maps count their table reads; rows of an unknown component ask the
    // map once per run of rows, and an empty map is read at each ask.
    Rows(CAccessProject_ComponentResultTable(), {Bar(1, 201, 1, 1, "a", "C", 8, 1, 1, 1), Bar(2, 201, 1, 1, "b", "C", 8, 1, 1, 1),
                                                 Bar(3, 202, 1, 1, "c", "C", 8, 1, 1, 1)});
    const int before = CSteel_Common::Instance()->GetLoadCount();
    auto* table = Provider()->GetComponentResultTable();
    EXPECT_EQ(CSteel_Common::Instance()->GetLoadCount() - before, 2);
    EXPECT_EQ(Column(table, "comname"), (std::vector<std::string>{"", "", ""}));  // unknown components
}

TEST_F(ReportTest, FiltersRestrictTheLoadsAndSwitchMethodsOff)
{
    WriteReportFixture();
    Provider()->SetFloorComType({2}, {}, {302, 505}, {312});
    EXPECT_EQ(Provider()->GetComponentFlag(), 0);
    EXPECT_EQ(Provider()->GetComponentSteelSet()->GetRowCount(), 0);
    EXPECT_EQ(Provider()->GetComponentSet()->GetRowCount(), 0);
    EXPECT_EQ(Provider()->GetComponentResultTable_All()->GetRowCount(), 0);
    EXPECT_EQ(Column(Provider()->GetGraphicsSteelSet(), "comname"), (std::vector<std::string>{"ZJ1"}));
    EXPECT_EQ(Provider()->GetAllSteelSet()->GetRowCount(), 1);

    Provider()->SetFloorComType({2}, {101}, {302}, {});
    Provider()->ReleaseAll();
    EXPECT_EQ(Provider()->GetComponentResultTable()->GetRowCount(), 1);      // KL1 on floor 2
    EXPECT_EQ(Column(Provider()->GetComponentResultTable_All(), "comname"),
              (std::vector<std::string>{"KL1"}));  // floor 2, every type
    EXPECT_EQ(Provider()->GetGraphicsSteelSet()->GetRowCount(), 0);          // Q1 is on floor 1
}

TEST_F(ReportTest, PerComponentSetsSumWeightsAndJoints)
{
    // Two lines on "cc" 3 and one on "cc" 4; 3 pieces.
    OneComponent(*this, 201, 3,
                 {Bar(1, 201, 1, 3, "纵筋", "C", 20, 4, 3000, 10.5, {{"ccamount", "2"}, {"jtgs", "2"}}),
                  Bar(2, 201, 1, 3, "箍筋", "A", 8, 1, 1200, 2.0),
                  Bar(3, 201, 1, 4, "纵筋", "C", 20, 1, 3000, 1.25)});
    NDataModelDataSet* set = Provider()->GetComponentSet();
    ASSERT_EQ(set->GetRowCount(), 2);
    EXPECT_EQ(Column(set, "floorid"), (std::vector<std::string>{"3", "4"}));
    // W = 10.5 x 2 + 2.0 x 1 = 23 kg a piece, 69 kg for 3 pieces.
    EXPECT_EQ(set->GetAsString("dz", 1), "23");
    EXPECT_EQ(set->GetAsString("zz", 1), "69");
    EXPECT_EQ(set->GetAsString("volume", 1), "3");
    // J = jtgs 2 x gs 4 x volume 3 x ccamount 2 = 48.
    EXPECT_EQ(set->GetAsInteger("jtgs", 1), 48);
    EXPECT_EQ(set->GetAsInteger("sort_comtype", 1), 40201);
    EXPECT_EQ(set->GetAsString("dz", 2), "1.25");
    EXPECT_EQ(set->GetAsString("zz", 2), "3.75");

    NDataModelDataSet* zhu = Provider()->GetComponentSet_Zhu();
    ASSERT_EQ(zhu->GetRowCount(), 1);
    EXPECT_EQ(zhu->GetAsInteger("floorid", 1), 1);
    EXPECT_EQ(zhu->GetAsString("dz", 1), "24.25");  // 23 + 1.25

    // Re-sorted at every call, whatever another reader did.
    set->ResetSortField();
    set->AddSortField("floorid", 0);
    set->Sort();
    EXPECT_EQ(Column(Provider()->GetComponentSet(), "floorid"), (std::vector<std::string>{"3", "4"}));
}

// The display texts round the weight once, to three decimals: 1.0004996 kg
// is 1.000 (not 1.0005 from a six-decimal text, then 1.001).
TEST_F(ReportTest, PerComponentWeightsAreRoundedOnce)
{
    OneComponent(*this, 201, 1, {Bar(1, 201, 1, 1, "纵筋", "C", 20, 1, 3000, 0, {{"zz", "1.0004996"}})});
    NDataModelDataSet* set = Provider()->GetComponentSet();
    ASSERT_EQ(set->GetRowCount(), 1);
    EXPECT_EQ(set->GetAsString("dz", 1), "1");
    EXPECT_EQ(set->GetAsString("zz", 1), "1");
}

TEST_F(ReportTest, ParameterMethodComponentsCountOnce)
{
    WriteReportFixture();
    NDataModelDataSet* set = Provider()->GetCustomComponentSet();
    ASSERT_EQ(set->GetRowCount(), 1);
    EXPECT_EQ(set->GetAsString("volume", 1), "1");
    EXPECT_EQ(set->GetAsString("zz", 1), set->GetAsString("dz", 1));
    EXPECT_EQ(set->GetAsString("zz", 1), "1.776");
}

TEST_F(ReportTest, BarSetsMultiplyOutCountsLengthsAndWeights)
{
    OneComponent(*this, 201, 3,
                 {Bar(1, 201, 2, 5, "纵筋", "C", 20, 4, 1500, 12.5, {{"ccamount", "2"}, {"gjlx", "E"}})});
    NDataModelDataSet* bars = Provider()->GetComponentSteelSet();
    ASSERT_EQ(bars->GetRowCount(), 1);
    // N = 4 x 3 x 2 = 24 bars; L = 1500 x 24 / 1000 = 36 m; G = 12.5 x 3 x 2 = 75 kg.
    EXPECT_EQ(bars->GetAsString("zgs", 1), "24");
    EXPECT_DOUBLE_EQ(bars->GetAsFloat("zcd", 1), 36.0);
    EXPECT_EQ(bars->GetAsString("zcd1", 1), "36");
    EXPECT_DOUBLE_EQ(bars->GetAsFloat("gjzz", 1), 75.0);
    EXPECT_EQ(bars->GetAsString("gjzz1", 1), "75");
    EXPECT_EQ(bars->GetAsString("gjjb", 1), "CE");
    EXPECT_EQ(bars->GetAsString("gjjb1", 1), "C");
    EXPECT_EQ(bars->GetAsInteger("cc", 1), 5);
    EXPECT_EQ(bars->GetAsInteger("folderid", 1), 7);
    EXPECT_EQ(bars->GetAsString("zj", 1), "20");
    EXPECT_EQ(Provider()->GetComponentSteelSet_Zhu()->GetAsInteger("cc", 1), 2);

    // The same line in the graphics method counts the component once.
    Rows(CAccessProject_ComponentsTable(), {{{"id", "301"}, {"comtype", "302"}, {"comname", "Q1"}, {"floorid", "2"}}});
    const char blob[] = "shape";
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 2, 5, "纵筋", "C", 20, 4, 1500, 12.5, {{"ccamount", "2"}, {"jtdrawbuffer", blob}}),
          Bar(2, 301, 2, 5, "纵筋", "C", 20, 4, 1500, 12.5, {{"ccamount", "2"}})});
    NDataModelDataSet* graphics = Provider()->GetGraphicsSteelSet();
    ASSERT_EQ(graphics->GetRowCount(), 2);
    // N = 4 x 2 = 8; L = 1500 x 8 / 1000 = 12 m; G = 12.5 x 2 = 25 kg.
    EXPECT_EQ(graphics->GetAsString("zgs", 1), "8");
    EXPECT_DOUBLE_EQ(graphics->GetAsFloat("zcd", 1), 12.0);
    EXPECT_DOUBLE_EQ(graphics->GetAsFloat("gjzz", 1), 25.0);
    EXPECT_EQ(graphics->GetAsInteger("sort_comtype", 1), 20302);
    EXPECT_TRUE(graphics->IsNull(graphics->GetFieldIndex("folderid"), 1));
    const unsigned char* data = nullptr;
    EXPECT_EQ(graphics->GetBlob("jtdrawbuffer", 1, data), 5);
    EXPECT_EQ(graphics->GetBlob("jtdrawbuffer", 2, data), 0);
}

// A line's bar count beyond 32 bits is counted, not wrapped.
TEST_F(ReportTest, BarCountsOfTheGraphicsMethodDoNotWrap)
{
    Rows(CAccessProject_ComponentsTable(), {{{"id", "301"}, {"comtype", "302"}, {"comname", "Q1"}, {"floorid", "1"}}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "水平钢筋", "C", 8, 100000, 2, 1, {{"ccamount", "30000"}})});
    NDataModelDataSet* bars = Provider()->GetGraphicsSteelSet();
    ASSERT_EQ(bars->GetRowCount(), 1);
    // N = 100000 x 30000 = 3e9 bars; L = 2 mm x 3e9 / 1000 = 6e6 m.
    EXPECT_EQ(bars->GetAsString("zgs", 1), "3000000000");
    EXPECT_DOUBLE_EQ(bars->GetAsFloat("zcd", 1), 6e6);
}

TEST_F(ReportTest, PileAndMasonrySetsAndTheAllSteelSet)
{
    WriteReportFixture();
    Rows(CAccessProject_Components_GJTable(),
         {{{"id", "204"}, {"comtype", "541"}, {"comname", "ZH1"}, {"floorid", "2"}, {"sumvolume", "1"}},
          {{"id", "205"}, {"comtype", "551"}, {"comname", "ZH2"}, {"floorid", "1"}, {"sumvolume", "1"}}});
    Rows(CAccessProject_ComponentResultTable(),
         {Bar(5, 204, 2, 2, "纵筋", "C", 16, 6, 8000, 75.84), Bar(6, 205, 1, 1, "纵筋", "C", 16, 6, 8000, 75.84)});
    Rows(CAccessProject_ComponentsTable(), {{{"id", "303"}, {"comtype", "312"}, {"comname", "QJ1"}, {"floorid", "1"}}});
    Rows(CAccessProject_GraphicsResultTable(), {Bar(4, 303, 1, 1, "砌体加筋", "A", 6, 4, 1000, 0.888)});
    // Piles follow the chosen floors in both methods; those of the component
    // method whatever its type list (the dialog never offers their types), as
    // long as that method is on. ZJ1 is the graphics-method pile of floor 2.
    const struct {
        std::vector<unsigned> floors, comTypes;
        std::vector<std::string> piles;
    } cases[] = {{{1}, {201}, {"ZH2"}},
                 {{2}, {201}, {"ZH1", "ZJ1"}},
                 {{}, {201}, {"ZH1", "ZH2", "ZJ1"}},
                 {{}, {}, {"ZJ1"}}};
    for (const auto& c : cases) {
        Provider()->SetFloorComType(c.floors, c.comTypes, {302, 505, 312}, {312});
        Provider()->ReleaseAll();
        EXPECT_EQ(Column(Provider()->GetSteelSet_Zhuan(), "comname"), c.piles)
            << CGrahpProvideDataSet::JoinIds(c.floors) << " / " << CGrahpProvideDataSet::JoinIds(c.comTypes);
    }
    Provider()->SetFloorComType({}, {201}, {302, 505, 312}, {312});
    Provider()->ReleaseAll();
    EXPECT_EQ(Column(Provider()->GetSteelSet_Qtjj(), "comname"), (std::vector<std::string>{"QJ1"}));
    NDataModelDataSet* all = Provider()->GetAllSteelSet();
    EXPECT_EQ(all->GetRowCount(), Provider()->GetGraphicsSteelSet()->GetRowCount() +
                                      Provider()->GetComponentSteelSet()->GetRowCount() +
                                      Provider()->GetCustomSteelSet()->GetRowCount());
    EXPECT_EQ(all->GetAsString("comname", 1), "Q1");  // graphics-method lines first
}

// A cursor that fails part-way: the half-read table is dropped with every
// set built on it, the report shows its box once, and the next request
// reads again.
TEST_F(ReportTest, ACursorFailingMidwayLeavesNothingHalfBuilt)
{
    WriteReportFixture();
    static int calls = 0;
    calls = 0;
    CGrahpProvideDataSet::SetCursorOpener([](int method, const std::string& floors, const std::string& types) {
        CQNSQLTableCtrl* cursor = nullptr;
        if (method == 0) CAccessProject_ComponentResultTable().GetTableCtrl(floors, types, cursor);
        if (method == 1) CAccessProject_GraphicsResultTable().GetTableCtrl(floors, types, cursor);
        if (method == 2) CAccessProject_CustomSteelResultTable().GetTableCtrl(floors, types, cursor);
        if (method == 0 && ++calls == 1) {
            // Two rows read, then the source fails.
            struct Failing : ITableRowSource {
                std::unique_ptr<CQNSQLTableCtrl> inner;
                int n = 0;
                int ColumnCount() const override { return inner->GetColumnCount(); }
                std::string ColumnName(int c) const override
                {
                    std::string s;
                    inner->GetFieldName(c, s);
                    return s;
                }
                bool Next(std::vector<NDataValue>& cells) override
                {
                    if (++n > 2) throw std::runtime_error("the database went away");
                    if (!inner->TableNextRow()) return false;
                    cells.assign(ColumnCount(), NDataValue());
                    for (int c = 0; c < ColumnCount(); ++c) {
                        std::string s;
                        if (inner->GetAsString(c, s)) cells[c] = NDataValue(s);
                    }
                    return true;
                }
            };
            auto source = std::make_unique<Failing>();
            source->inner.reset(cursor);
            return new CQNSQLTableCtrl(std::move(source));
        }
        return cursor;
    });
    EXPECT_EQ(Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb"), nullptr);
    EXPECT_EQ(Boxes("获取数据源 gjjbzjhzb 出错"), 1);
    NDataModelDataSet* set = Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Provider()->GetComponentResultTable()->GetRowCount(), 4);
    EXPECT_EQ(Boxes("获取数据源 gjjbzjhzb 出错"), 1);
}

// Row numbers follow ProjectDb's floor order; the set is then sorted by id.
TEST_F(ReportTest, FloorRowNumbersFollowTheProjectOrderBeforeTheSort)
{
    Rows(CAccessProject_FloorTable(), {{{"id", "1"}, {"lcmc", "1"}, {"sortid", "2"}},
                                       {{"id", "2"}, {"lcmc", "基础层"}, {"sortid", "1"}}});
    CProject_FloorTable* floors = Provider()->GetFloorSet();
    EXPECT_EQ(Column(floors, "id"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(floors, "lcmc"), (std::vector<std::string>{"1层", "基础层层"}));
    EXPECT_EQ(Column(floors, CReportDataField::RowID), (std::vector<std::string>{"2", "1"}));
}

// A result table that is there but cannot be read (here its query names
// the drawn components' table, which is gone) fails the report with its
// box; the report is not served as that of a project without bars.
TEST_F(ReportTest, AResultTableThatCannotBeReadFailsTheReport)
{
    DrawnComponents({{301, 302, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Bar(1, 301, 1, 1, "纵筋", "C", 12, 1, 1000, 5)});
    Provider()->SetFloorComType({1}, {302}, {302}, {302});
    NDataModelDataSet* read = Report("构件类型级别汇总表(格式2)(图形法)", "level");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetRowCount(), 1);

    CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL(
        "DROP TABLE \"" + CAccessProject_ComponentsTable().GetTableName() + "\"");
    Manager()->ReleaseAllData();
    const int before = Boxes("获取数据源 level 出错");
    EXPECT_EQ(Report("构件类型级别汇总表(格式2)(图形法)", "level"), nullptr);
    EXPECT_EQ(Boxes("获取数据源 level 出错"), before + 1);
}
