// SplitCString, qncommon::Split, SplitRegularFormat and LookUpStringArray.
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <gtest/gtest.h>

using Parts = std::vector<std::string>;

// Each row goes through SplitCString with the output last and with it second, then through
// qncommon::Split, so all of these must agree on one set of rules.
TEST(Split, FieldsBetweenSeparatorsInEveryArgumentOrder)
{
    const struct {
        const char* text;
        const char* separator;
        Parts parts;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},      // an empty field keeps its place
        {"a,b,", ",", {"a", "b"}},          // a trailing separator adds no field
        {"a,b,,", ",", {"a", "b", ""}},
        {",v", ",", {"", "v"}},             // "\value": empty name, then the value
        {"name\\", "\\", {"name"}},         // "name\": no value field
        {",", ",", {""}},
        {"", ",", {}},                      // an empty text gives none
        {"abc", ",", {"abc"}},
        {"1~5", "~", {"1", "5"}},
        {"门\\1;窗\\2;", ";", {"门\\1", "窗\\2"}},
        {"a||b||", "||", {"a", "b"}},
        {"x", "", {"x"}},
    };
    for (const auto& c : cases) {
        const std::string sep = c.separator;
        // The output starts with an entry that no row expects. A call that appends instead of
        // replacing fails here, even for the empty text, where the result must be an empty list.
        Parts out{"stale"};
        // The return value is the number of fields: "a,b,," gives 3, since only the last separator
        // adds no field.
        EXPECT_EQ(QnMfc::Fun::SplitCString(c.text, sep, out), static_cast<int>(c.parts.size()));
        EXPECT_EQ(out, c.parts) << c.text;
        out = {"stale"};
        QnMfc::Fun::SplitCString(c.text, out, sep);
        EXPECT_EQ(out, c.parts) << c.text;
        out = {"stale"};
        qncommon::Split(c.text, sep, out);
        EXPECT_EQ(out, c.parts) << c.text;
        // The char overloads take one byte, so the rows with "||" and "" are left out.
        if (sep.size() == 1) {
            out = {"stale"};
            QnMfc::Fun::SplitCString(c.text, sep[0], out);
            EXPECT_EQ(out, c.parts) << c.text;
            out = {"stale"};
            QnMfc::Fun::SplitCString(c.text, out, sep[0]);
            EXPECT_EQ(out, c.parts) << c.text;
        }
    }
}

// 1 means accepted and 0 refused. One trailing separator is allowed, but an empty or blank field
// anywhere refuses the whole list: "1|2|" passes, "1|2||" does not.
TEST(Split, RegularFormatRefusesMalformedLists)
{
    Parts out;
    EXPECT_EQ(qncommon::SplitRegularFormat("1|2|3", "|", out), 1);
    EXPECT_EQ(out, (Parts{"1", "2", "3"}));
    EXPECT_EQ(qncommon::SplitRegularFormat("1|2|", "|", out), 1);
    EXPECT_EQ(out, (Parts{"1", "2"}));
    EXPECT_EQ(qncommon::SplitRegularFormat("7", "|", out), 1);
    EXPECT_EQ(out, (Parts{"7"}));
    for (const char* bad : {"", "  ", "1||2", "|1", "1| |2", "1|2||"}) {
        // Refilled before each call to show that a refusal also empties the output.
        out = {"stale"};
        EXPECT_EQ(qncommon::SplitRegularFormat(bad, "|", out), 0) << bad;
        EXPECT_TRUE(out.empty()) << bad;
    }
    EXPECT_EQ(qncommon::SplitRegularFormat("1|2", "", out), 0);
}

TEST(Split, LookUpStringArray)
{
    // "a" stands at 0 and 2, so the lookup must answer the first match.
    const Parts a{"a", "B", "a", "门"};
    EXPECT_EQ(qncommon::LookUpStringArray(a, "a"), 0);
    EXPECT_EQ(qncommon::LookUpStringArray(a, "B"), 1);
    EXPECT_EQ(qncommon::LookUpStringArray(a, "门"), 3);
    EXPECT_EQ(qncommon::LookUpStringArray(a, "b"), -1);  // case counts
    EXPECT_EQ(qncommon::LookUpStringArray(a, ""), -1);
    EXPECT_EQ(qncommon::LookUpStringArray({}, "a"), -1);
}
