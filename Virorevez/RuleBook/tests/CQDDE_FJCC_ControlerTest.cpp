// The attachment-size table: size rows of an attachment, overrides by display
// name (the last one wins), and its override text.
#include "RuleBook/CQDDE_FJCC_Controler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ProjectDb/RuleDataSets.h"
#include "RuleTestData.h"
#include "TableCache/NDataModelDataSet.h"

namespace {

using Strings = std::vector<std::string>;

using ruletest::Column;

// Loads a small size table and asks CQDDE_FJCC_Controler for the sizes of one attachment, passing
// overrides as name\value pieces joined by semicolons. GetFJCCInfo refills the caller's set with
// copies of the size rows, and GetFJCC_String turns such a set back into override text. The tests
// reuse one result set across calls, so they also show that old rows are replaced. The last test
// reads the installed sizes the same way.
const char* kSizes = R"(<R><SoftCode Code="F"/><S>
  <I ComType="301">
    <I ComType="30101">
      <I ComType="3010101" Name="厚度" Value="240" ListData="120,240" InputMode="1" CheckReg="1"/>
      <I ComType="3010102" Name="高度" Value="3000"/>
      <I ComType="3010103" Name="厚度" Value="200"/>
    </I>
    <I ComType="30102"/>
    <I ComType="30103"><I ComType="3010199" Name="late" Value="1"/></I>
  </I></S></R>)";

// An attachment's sizes are the run of rows right after its own row whose numbers extend its
// number. The run ends at the first row that does not, which is why 3010199 is not reached from
// 30101.
TEST(FJCCTable, SizeRowsWithOverrides)
{
    ruletest::RuleFolder folder;
    folder.Put("计算默认规则/QDDE_FJCC.xml", kSizes);
    CQDDE_FJCC_Controler* table = CQDDE_FJCC_Controler::Instance();
    EXPECT_EQ(table->GetSoftCode(), "F");
    std::unique_ptr<NDataModelDataSet> out(CQDDE_FJCC_Com::GetDataSet());
    struct Case {
        int id;
        const char* overrides;
        Strings values;
    } cases[] = {
        {30101, "", {"240", "3000", "200"}},
        // Both rows named 厚度 take it, and the later override wins.
        {30101, "厚度\\180;高度\\2800;厚度\\150;", {"150", "2800", "150"}},
        {30101, "高度;宽度\\5", {"240", "", "200"}},
        {30102, "", {}},
        {30103, "", {}},  // 3010199 extends 30101, and follows another attachment
    };
    for (const Case& c : cases) {
        // The set still holds the rows of the case before, so the empty result for 30102 also
        // proves that they are cleared.
        ASSERT_EQ(table->GetFJCCInfo(c.id, c.overrides, out.get()), 1) << c.id;
        EXPECT_EQ(Column(out.get(), "parmvalue"), c.values) << c.overrides;
    }
    ASSERT_EQ(table->GetFJCCInfo(30101, "", out.get()), 1);
    // The copies are numbered from 1 and do not keep the table's ids, where 3010101 is the third
    // row of type 301.
    EXPECT_EQ(Column(out.get(), "id"), (Strings{"1", "2", "3"}));
    EXPECT_EQ(Column(out.get(), "comtype"), (Strings{"3010101", "3010102", "3010103"}));
    EXPECT_EQ(out->GetAsString("listdata", 1), "120,240");
    EXPECT_EQ(out->GetAsString("inputmode", 1), "1");
    EXPECT_EQ(out->GetAsString("checkreg", 1), "($shishu$)");

    // The override text gives the values back, except that sizes sharing a
    // display name all take the last of them.
    ASSERT_EQ(table->GetFJCCInfo(30101, "高度\\2900;", out.get()), 1);
    std::string text;
    ASSERT_EQ(table->GetFJCC_String(out.get(), text), 1);
    EXPECT_EQ(text, "厚度\\240;高度\\2900;厚度\\200;");
    // Feeding the text back gives 200 for both 厚度 rows, although the first was written as 240,
    // because overrides go by display name and the last one wins.
    ASSERT_EQ(table->GetFJCCInfo(30101, text, out.get()), 1);
    EXPECT_EQ(Column(out.get(), "parmvalue"), (Strings{"200", "2900", "200"}));
    EXPECT_EQ(table->GetFJCC_String(nullptr, text), 0);
}

TEST(FJCCTable, Edges)
{
    ruletest::RuleFolder folder;
    folder.Put("计算默认规则/QDDE_FJCC.xml", kSizes);
    CQDDE_FJCC_Controler* table = CQDDE_FJCC_Controler::Instance();
    std::unique_ptr<NDataModelDataSet> out(CQDDE_FJCC_Com::GetDataSet());
    // One row is put in first, so that a refused call, which keeps it, can be told from a failed
    // lookup, which clears it.
    out->InsertRow(0);
    ruletest::MessageLog log;
    // An item number below five digits is refused before the set is touched, and without a
    // message. A null set is refused just as quietly.
    EXPECT_EQ(table->GetFJCCInfo(9999, "", out.get()), 0);
    EXPECT_EQ(out->GetRowCount(), 1);
    EXPECT_EQ(table->GetFJCCInfo(30101, "", nullptr), 0);
    EXPECT_FALSE(log.Shows("出错"));
    // Type 401 has no rows at all, which is an error with a message. An attachment that exists
    // without sizes, like 30102 above, returns 1.
    EXPECT_EQ(table->GetFJCCInfo(40101, "", out.get()), 0);
    EXPECT_EQ(out->GetRowCount(), 0);
    EXPECT_TRUE(log.Shows("获取附件尺寸出错!"));
}

TEST(FJCCTable, InstalledSizesOfEveryItem)
{
    ruletest::ReleaseRuleTables();
    CQDDE_FJCC_Controler* table = CQDDE_FJCC_Controler::Instance();
    std::unique_ptr<NDataModelDataSet> out(CQDDE_FJCC_Com::GetDataSet());
    struct Case {
        int item;
        const char* text;
    } cases[] = {
        {30201, "砼强度等级\\C30;浇筑方式\\泵送;"},
        {30202, "支模高度\\3.6;模板类型\\复合木模板;"},
        {60102, "框材质\\铝合金;"},
        {30405, "钢丝网片宽度(mm)\\300;"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(table->GetFJCCInfo(c.item, "", out.get()), 1) << c.item;
        std::string text;
        // With no overrides the text lists the installed default values, so one string checks the
        // names, values and order of an item's sizes.
        table->GetFJCC_String(out.get(), text);
        EXPECT_EQ(text, c.text) << c.item;
    }
    ASSERT_EQ(table->GetFJCCInfo(30202, "", out.get()), 1);
    EXPECT_EQ(out->GetAsString("checkreg", 1), "($shishu$)");
}

}  // namespace
