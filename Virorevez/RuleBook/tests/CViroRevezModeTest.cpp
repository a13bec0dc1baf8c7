// Lookups in the quantity-mode file.
#include "RuleBook/CViroRevezMode.h"

#include <gtest/gtest.h>

#include <string>

#include "RuleBookTestData.h"

namespace {

const char* const kModes = R"(<M>
  <qingdanmode>
    <QingDan Name="GB">
      <DingE Name="D1" DataList="a|b"/>
      <DingE Name="D2"/>
      <CalRuleOfDingE Name="R" DataList="r1"/>
    </QingDan>
  </qingdanmode>
  <QingDanMode><QingDan Name="Second"><DingE Name="X" DataList="x"/></QingDan></QingDanMode>
  <ListBox>
    <Content Name="单位" Value="体积" DataList="m3|100m3"/>
    <content name="ignored" Name="Unit" Value="AREA" DataList="m2"/>
  </ListBox>
</M>)";

}  // namespace

TEST(ViroRevezMode, DefaultValuesOfAMode)
{
    rbtest::WriteInterfaceFile("ViroRevezMode.xml", kModes);
    CViroRevezMode modes;
    std::string r[6] = {"0", "1", "2", "3", "4", "5"};
    EXPECT_EQ(modes.GetDefaultValueOfQDMode("gb", r[0], r[1], r[2], r[3], r[4], r[5]), 1);
    EXPECT_EQ(r[0], "D2");  // the last DingE wins, its missing DataList reads ""
    EXPECT_EQ(r[1], "");
    EXPECT_EQ(r[2], "R");
    EXPECT_EQ(r[3], "r1");
    EXPECT_EQ(r[4], "4");  // no CalRuleOfQingDan: untouched
    EXPECT_EQ(r[5], "5");

    // Only the first QingDanMode is read; a mode not found there is not
    // found at all, and nothing is written.
    for (const char* missing : {"Second", "nosuch"}) {
        std::string s[6] = {"0", "1", "2", "3", "4", "5"};
        EXPECT_EQ(modes.GetDefaultValueOfQDMode(missing, s[0], s[1], s[2], s[3], s[4], s[5]), 0) << missing;
        EXPECT_EQ(s[0], "0");
        EXPECT_EQ(s[5], "5");
    }
}

TEST(ViroRevezMode, ListBoxAndUnreadableFile)
{
    rbtest::WriteInterfaceFile("ViroRevezMode.xml", kModes);
    CViroRevezMode modes;
    std::string list = "old";
    EXPECT_EQ(modes.GetListBoxData("单位", "体积", list), 1);
    EXPECT_EQ(list, "m3|100m3");
    list = "old";
    EXPECT_EQ(modes.GetListBoxData("单位", "面积", list), 0);  // value differs: not found
    EXPECT_EQ(list, "old");
    EXPECT_EQ(modes.GetListBoxData("unit", "area", list), 1);
    EXPECT_EQ(list, "m2");

    // A file without a ListBox or a QingDanMode element has no entry either.
    rbtest::WriteInterfaceFile("ViroRevezMode.xml", "<M/>");
    list = "old";
    EXPECT_EQ(modes.GetListBoxData("单位", "体积", list), 0);
    EXPECT_EQ(list, "old");
    std::string none[6];
    EXPECT_EQ(modes.GetDefaultValueOfQDMode("GB", none[0], none[1], none[2], none[3], none[4], none[5]), 0);

    for (const char* text : {"", "<M><ListBox>"}) {
        rbtest::WriteInterfaceFile("ViroRevezMode.xml", text);
        list = "old";
        EXPECT_EQ(modes.GetListBoxData("单位", "体积", list), 0);
        EXPECT_EQ(list, "old");
        std::string r[6];
        EXPECT_EQ(modes.GetDefaultValueOfQDMode("GB", r[0], r[1], r[2], r[3], r[4], r[5]), 0);
    }
}
