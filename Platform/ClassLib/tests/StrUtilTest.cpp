#include "ClassLib/StrUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Strings = std::vector<std::string>;

TEST(StrUtil, Trimming)
{
    struct Case {
        std::string in, set, both, left, right;
    } cases[] = {
        // white space (set empty = default)
        {"  a b \t\r\n", "", "a b", "a b \t\r\n", "  a b"},
        {"\xE3\x80\x80墙体\xE3\x80\x80", "", "墙体", "墙体\xE3\x80\x80", "\xE3\x80\x80墙体"},
        {" \t ", "", "", "", ""},
        {"", "", "", "", ""},
        // a set of characters
        {"xxaxbxx", "x", "axb", "axbxx", "xxaxb"},
        {"--=a=--", "-=", "a", "a=--", "--=a"},
        {"【墙体】", "【】", "墙体", "墙体】", "【墙体"},
        // Chinese characters in the set trim whole characters, never bytes
        // of another character that shares them ("墙" E5 A2 99, "体" E4 BD 93).
        {"墙体墙", "墙", "体", "体墙", "墙体"},
        {"体", "墙", "体", "体", "体"},
        // a stray byte is one character of its own
        {"\xFF" "a\xFF", "\xFF", "a", "a\xFF", "\xFF" "a"},
        {"\xBD" "a\xE5\xA2", "\xE5", "\xBD" "a\xE5\xA2", "\xBD" "a\xE5\xA2", "\xBD" "a\xE5\xA2"},
    };
    for (const Case& c : cases) {
        if (c.set.empty()) {
            EXPECT_EQ(qnstr::Trim(c.in), c.both) << c.in;
            EXPECT_EQ(qnstr::TrimLeft(c.in), c.left) << c.in;
            EXPECT_EQ(qnstr::TrimRight(c.in), c.right) << c.in;
        } else {
            EXPECT_EQ(qnstr::Trim(c.in, c.set), c.both) << c.in;
            EXPECT_EQ(qnstr::TrimLeft(c.in, c.set), c.left) << c.in;
            EXPECT_EQ(qnstr::TrimRight(c.in, c.set), c.right) << c.in;
        }
    }
    EXPECT_EQ(qnstr::Trim("'a'", '\''), "a");
    EXPECT_EQ(qnstr::TrimRight("1.500", '0'), "1.5");
}

TEST(StrUtil, Splitting)
{
    struct Case {
        std::string in, sep;
        Strings keep, drop;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}, {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}, {"a", "b"}},
        {",a,", ",", {"", "a", ""}, {"a"}},
        {"", ",", {""}, {}},
        {"abc", ",", {"abc"}, {"abc"}},
        {"墙体||梁||", "||", {"墙体", "梁", ""}, {"墙体", "梁"}},
        {"a||||b", "||", {"a", "", "b"}, {"a", "b"}},
        {"a,b", "", {"a,b"}, {"a,b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qnstr::Split(c.in, c.sep), c.keep) << c.in;
        EXPECT_EQ(qnstr::Split(c.in, c.sep, false), c.drop) << c.in;
        EXPECT_EQ(qnstr::Join(qnstr::Split(c.in, c.sep), c.sep.empty() ? "," : c.sep), c.in);
    }
}

TEST(StrUtil, FindReplaceAndParts)
{
    const std::string s = "ab墙ab";  // 墙 takes bytes 2..4
    EXPECT_EQ(qnstr::Find(s, "ab"), 0);
    EXPECT_EQ(qnstr::Find(s, "ab", 1), 5);
    EXPECT_EQ(qnstr::Find(s, "墙"), 2);
    EXPECT_EQ(qnstr::Find(s, 'b', 2), 6);
    EXPECT_EQ(qnstr::Find(s, "zz"), -1);
    EXPECT_EQ(qnstr::Find(s, "ab", 100), -1);
    EXPECT_EQ(qnstr::Find(s, "ab", -5), 0);
    EXPECT_EQ(qnstr::Find(s, "", 7), 7);
    EXPECT_EQ(qnstr::ReverseFind(s, 'a'), 5);
    EXPECT_EQ(qnstr::ReverseFind(s, 'z'), -1);
    EXPECT_EQ(qnstr::FindOneOf("x=1;y", ";="), 1);
    EXPECT_EQ(qnstr::FindOneOf("xy", ";="), -1);

    std::string r = "aaa";
    EXPECT_EQ(qnstr::Replace(r, "a", "aa"), 3);  // replaced text is not rescanned
    EXPECT_EQ(r, "aaaaaa");
    EXPECT_EQ(qnstr::Replace(r, "", "x"), 0);
    EXPECT_EQ(qnstr::Replaced("1\\2\\3", "\\", "/"), "1/2/3");
    EXPECT_EQ(qnstr::Replaced("墙体墙", "墙", "梁"), "梁体梁");

    struct Part {
        std::string got, want;
    } parts[] = {
        {qnstr::Left("abcdef", 2), "ab"},   {qnstr::Left("abc", 10), "abc"},
        {qnstr::Left("abc", -1), ""},       {qnstr::Right("abcdef", 2), "ef"},
        {qnstr::Right("abc", 10), "abc"},   {qnstr::Right("abc", -3), ""},
        {qnstr::Mid("abcdef", 2), "cdef"},  {qnstr::Mid("abcdef", 2, 3), "cde"},
        {qnstr::Mid("abcdef", 4, 10), "ef"}, {qnstr::Mid("abcdef", 10), ""},
        {qnstr::Mid("abcdef", -2, 2), "ab"}, {qnstr::Mid("abcdef", 1, -1), ""},
    };
    for (const Part& p : parts)
        EXPECT_EQ(p.got, p.want);
}

TEST(StrUtil, CaseOfAsciiLettersOnly)
{
    EXPECT_EQ(qnstr::CompareNoCase("SysData", "sysdata"), 0);
    EXPECT_LT(qnstr::CompareNoCase("abc", "ABD"), 0);
    EXPECT_GT(qnstr::CompareNoCase("b", "A"), 0);
    EXPECT_LT(qnstr::CompareNoCase("ab", "ABC"), 0);
    EXPECT_GT(qnstr::CompareNoCase("墙", "a"), 0);  // bytes compare unsigned
    // '_' lies between 'Z' and 'a': folding to lower case puts it before letters.
    EXPECT_LT(qnstr::CompareNoCase("_", "A"), 0);
    EXPECT_TRUE(qnstr::EqualNoCase("墙体Ab", "墙体aB"));
    EXPECT_FALSE(qnstr::EqualNoCase("墙体", "墙"));
    EXPECT_EQ(qnstr::ToUpper("wall墙é"), "WALL墙é");
    EXPECT_EQ(qnstr::ToLower("WALL墙É"), "wall墙É");
    std::string s = "QnConfig";
    EXPECT_EQ(qnstr::MakeLower(s), "qnconfig");
    EXPECT_EQ(qnstr::MakeUpper(s), "QNCONFIG");
}
