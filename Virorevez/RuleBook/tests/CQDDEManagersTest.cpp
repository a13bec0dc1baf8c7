// The default-rule file loaders: sections, levels, running ids, fields.
#include "RuleBook/CQDDEManagers.h"

#include <gtest/gtest.h>

#include <vector>

#include "RuleTestData.h"
#include "TableCache/NDataModelDataSet.h"

using ruletest::RuleFolder;

namespace {

// Writes small XML rule files into a RuleFolder, loads them by key and section, and checks the
// rows that appear in the loader's m_pDataSet. A type's rows take ids from its number times 100
// plus a running count, and the id lists are compared through Ids(), which reads rows from 1 up.
// LoadXML reports 1 or 0, and the rows are read from the loader afterwards, so each check depends
// on the load before it. The last test loads the installed files instead and holds them to the
// same numbering.
std::vector<int> Ids(const NDataModelDataSet* set)
{
    std::vector<int> ids;
    for (int row = 1; row <= set->GetRowCount(); ++row)
        ids.push_back(set->GetAsInteger("id", row));
    return ids;
}

// Items on all three levels share one running count, in document order: type 7 is 701, its child
// 70001 is 702, the sizes below that are 703 to 705, and 70002 is 706.
TEST(QDDEManagers, SizeRowsNumberedPerTypeWithCheckMarks)
{
    RuleFolder folder;
    // The Deep element sits below the third level and must give no row; if it did, 7000102 would
    // move from 704 to 705.
    folder.Put("计算默认规则/QDDE_FJCC.xml", R"(<R>
  <S>
    <I ComType="7" Name="t">
      <I ComType="70001" Name="a" CheckReg="2">
        <I ComType="7000101" Name="h" Value="300" ListData="1,2" InputMode="1" CheckReg=" 1">
          <Deep ComType="x"/>
        </I>
        <I ComType="7000102" CheckReg="3"/>
        <I ComType="7000103" CheckReg="1"/>
      </I>
      <I ComType="70002"/>
    </I>
    <!-- a note -->
  </S>
</R>)");
    CQDDE_FJCCManager loader;
    ASSERT_EQ(loader.LoadXML("QDDE_FJCC", ""), 1);
    NDataModelDataSet* set = loader.m_pDataSet;
    // The comment counts as a level-1 item whose number reads as 0.
    EXPECT_EQ(Ids(set), (std::vector<int>{701, 702, 703, 704, 705, 706, 1}));
    // Row 3 is the first third-level item, and its Name, Value and ListData attributes land in
    // parmdisplayname, parmvalue and listdata.
    EXPECT_EQ(set->GetAsString("comtype", 3), "7000101");
    EXPECT_EQ(set->GetAsString("parmdisplayname", 3), "h");
    EXPECT_EQ(set->GetAsString("parmvalue", 3), "300");
    EXPECT_EQ(set->GetAsString("listdata", 3), "1,2");
    EXPECT_EQ(set->GetAsString("inputmode", 3), "1");
    // A CheckReg of exactly 1 or 2 becomes the mark, so rows 2 and 5 have it. The " 1" of row 3
    // keeps its leading blank and does not match, and the 3 of row 4 gives nothing.
    const char* checks[] = {"", "($shishu$)", "", "", "($shishu$)", "", ""};
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(set->GetAsString("checkreg", row), checks[row - 1]) << row;
    EXPECT_EQ(set->GetAsString("comtype", 7), "");
}

// The Value attribute is a list of choices and goes to listdata, while the value field stays empty
// after loading. A caller can therefore tell an offered choice from a value that was set.
TEST(QDDEManagers, RuleRowsKeepChoicesApartFromValues)
{
    RuleFolder folder;
    const std::string text = R"(<R><S>
  <I ParmID="301" ParmName="wall" Value="v1" IniType="i1" Desc="d1" DefValue="x" OutPut="o1">
    <I ParmID="30101" Value="v2" DefValue="y" OutPut="o2">
      <I ParmID="3010101" ParmName="p" Value="1,2" DefValue="1" IniType="m3\m2" Desc="d3" OutPut="o3"/>
    </I>
  </I></S></R>)";
    // Both loaders get the same text, each under the file name that its key selects, so any
    // difference in the rows comes from the loader.
    folder.Put("计算默认规则/SysDefRule.xml", text);
    folder.Put("计算默认规则/Swl_SysDefRule.xml", text);

    CQDDE_JSGZManager rules;
    ASSERT_EQ(rules.LoadXML("SysDefRule", ""), 1);
    NDataModelDataSet* set = rules.m_pDataSet;
    ASSERT_EQ(Ids(set), (std::vector<int>{30101, 30102, 30103}));
    EXPECT_EQ(set->GetAsString("listdata", 1), "v1");
    EXPECT_EQ(set->GetAsString("initype", 1), "i1");
    EXPECT_EQ(set->GetAsString("desc", 1), "d1");
    EXPECT_EQ(set->GetAsString("defvalue", 1), "");  // only level 3 writes it
    EXPECT_EQ(set->GetAsString("defvalue", 2), "");
    // Row 3 is the parameter 3010101, the level on which DefValue is kept as well.
    EXPECT_EQ(set->GetAsString("parmid", 3), "3010101");
    EXPECT_EQ(set->GetAsString("parmname", 3), "p");
    EXPECT_EQ(set->GetAsString("listdata", 3), "1,2");
    EXPECT_EQ(set->GetAsString("value", 3), "");
    EXPECT_EQ(set->GetAsString("defvalue", 3), "1");
    EXPECT_EQ(set->GetAsString("initype", 3), "m3\\m2");

    CQDDE_SWLManager quantities;
    ASSERT_EQ(quantities.LoadXML("Swl_SysDefRule", ""), 1);
    // Unlike defvalue, output is written on all three levels, giving o1, o2 and o3.
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(quantities.m_pDataSet->GetAsString("output", row), "o" + std::to_string(row));
    EXPECT_EQ(quantities.m_pDataSet->GetAsString("listdata", 3), "1,2");
}

// A section name selects the elements below the root without regard to case, while SoftCode is
// recognised by its exact spelling. Several SoftCode elements may occur, and the last one counts.
TEST(QDDEManagers, SectionsAndSoftCode)
{
    RuleFolder folder;
    folder.Put("计算默认规则/SysDefRule.xml", R"(<R>
  <SoftCode Code="A"/>
  <Qiang><I ParmID="301"/></Qiang>
  <softcode><I ParmID="999"/></softcode>
  <Zhu><I ParmID="201"/></Zhu>
  <SoftCode Code="B"/>
</R>)");
    // An empty section name takes all sections in file order. A name that matches none, such as
    // Liang, still returns 1 with an empty set, since the file itself was read.
    struct Case {
        const char* section;
        std::vector<int> ids;
    } cases[] = {
        {"", {30101, 99901, 20101}},
        {"QIANG", {30101}},
        {"zhu", {20101}},
        {"SoftCode", {99901}},  // the lower-case element is a section
        {"Liang", {}},
    };
    for (const Case& c : cases) {
        CQDDE_JSGZManager loader;
        EXPECT_EQ(loader.LoadXML("SysDefRule", c.section), 1) << c.section;
        EXPECT_EQ(Ids(loader.m_pDataSet), c.ids) << c.section;
        // The code is B for each case, so it is read whatever section was asked for, even when no
        // rows result.
        EXPECT_EQ(loader.GetSoftCode(), "B") << c.section;
    }
}

// After a failed load m_pDataSet is still a valid set, with no rows from the load before, so
// callers may read it without a null check.
TEST(QDDEManagers, FailedLoadsLeaveAnEmptySet)
{
    RuleFolder folder;
    folder.Put("计算默认规则/SysDefRule.xml", "<R><SoftCode Code=\"S1\"/><S><I ParmID=\"1\"/></S></R>");
    folder.Put("计算默认规则/QDDE_FJCC.xml", "<R><broken");

    CQDDE_JSGZManager loader;
    ASSERT_EQ(loader.LoadXML("SysDefRule", ""), 1);
    NDataModelDataSet* first = loader.m_pDataSet;
    EXPECT_EQ(first->GetRowCount(), 1);

    // A key without a file: 0, a new empty set, no message, soft code kept.
    ruletest::MessageLog log;
    EXPECT_EQ(loader.LoadXML("NoSuchKey", ""), 0);
    ASSERT_NE(loader.m_pDataSet, nullptr);
    EXPECT_EQ(loader.m_pDataSet->GetRowCount(), 0);
    EXPECT_EQ(loader.GetSoftCode(), "S1");
    // This must be checked before the parse failures below, because their messages contain the
    // same word and go to the same log.
    EXPECT_EQ(log.Text().find("出错"), std::string::npos);

    // Text that does not parse: 0 and the loader's own message.
    CQDDE_FJCCManager sizes;
    EXPECT_EQ(sizes.LoadXML("QDDE_FJCC", ""), 0);
    ASSERT_NE(sizes.m_pDataSet, nullptr);
    EXPECT_EQ(sizes.m_pDataSet->GetRowCount(), 0);
    EXPECT_TRUE(log.Shows("默认附件尺寸文件出错!"));
    // The loader that succeeded above now meets bad text under the same key, so the file is read
    // again on each LoadXML.
    folder.Put("计算默认规则/SysDefRule.xml", "not xml");
    EXPECT_EQ(loader.LoadXML("SysDefRule", ""), 0);
    EXPECT_TRUE(log.Shows("默认计算规则文件出错!"));
}

TEST(QDDEManagers, InstalledFilesLoad)
{
    ruletest::ReleaseRuleTables();
    CQDDE_FJCCManager sizes, quantitySizes;
    CQDDE_JSGZManager rules;
    CQDDE_SWLManager quantities;
    EXPECT_EQ(sizes.LoadXML("QDDE_FJCC", ""), 1);
    EXPECT_EQ(quantitySizes.LoadXML("Swl_QDDE_FJCC", ""), 1);
    EXPECT_EQ(rules.LoadXML("SysDefRule", ""), 1);
    EXPECT_EQ(quantities.LoadXML("Swl_SysDefRule", ""), 1);
    for (NDataModelDataSet* set : {sizes.m_pDataSet, quantitySizes.m_pDataSet, rules.m_pDataSet,
                                   quantities.m_pDataSet}) {
        // Stops an almost empty file from passing the loop below with next to nothing checked.
        ASSERT_GT(set->GetRowCount(), 100);
        // Every type's rows stay inside its own hundred.
        for (int row = 1; row <= set->GetRowCount(); ++row) {
            // Size tables keep the item number in comtype, rule tables in parmid. Its first three
            // digits are the type.
            const std::string number = set->GetAsString(set == sizes.m_pDataSet || set == quantitySizes.m_pDataSet
                                                             ? "comtype"
                                                             : "parmid",
                                                         row);
            // Integer division drops the running count: 30103 / 100 is 301, the type of 3010101. A
            // type with 100 rows would reach the next type's range, as 30100 + 100 is 30200, and
            // fail here.
            EXPECT_EQ(set->GetAsInteger("id", row) / 100, std::stoi(number.substr(0, 3))) << number;
        }
    }
    EXPECT_FALSE(rules.GetSoftCode().empty());
}

}  // namespace
