// The host's wildcard rules, one group of cases per rule.
#include <gtest/gtest.h>

#include <string>

#include "Host/AcutWcMatch.h"

namespace {

struct WcCase {
  const char* text;
  const char* pattern;
  bool ignoreCase;
  bool matches;
};

const WcCase kCases[] = {
    // Plain text, and case.
    {"LINE", "LINE", false, true},
    {"LINE", "line", false, false},
    {"LINE", "line", true, true},
    {"LINE", "LIN", false, false},
    {"", "", false, true},
    {"A", "", false, false},
    // * any run, the empty one included.
    {"LWPOLYLINE", "*POLY*", false, true},
    {"POLY", "*POLY*", false, true},
    {"LINE", "*POLY*", false, false},
    {"ABC", "A*C", false, true},
    {"AC", "A*C", false, true},
    {"ABCX", "A*C", false, false},
    // ? one character, Chinese characters as one.
    {"AB", "A?", false, true},
    {"A", "A?", false, false},
    {"墙体", "墙?", false, true},
    {"墙体1", "墙?", false, false},
    // A star gives back whole characters (no byte of one is a "." of its own).
    {"墙x", "*.x", false, false},
    {"墙x", "*???", false, false},
    {"墙体墙", "*体墙", false, true},
    {"a墙b墙c", "*墙c", false, true},
    // A byte outside a valid sequence is a character of its own.
    {"\xe5" "x", "??", false, true},
    {"\xe5\xa2", "??", false, true},
    {"\xe5\xa2", "?", false, false},
    // # a digit, @ a letter, . neither.
    {"L3", "L#", false, true},
    {"LX", "L#", false, false},
    {"3X", "#@", false, true},
    {"33", "#@", false, false},
    {"墙", "@", false, true},
    {"-", ".", false, true},
    {"a", ".", false, false},
    {"7", ".", false, false},
    {"，", ".", false, true},
    // [...] sets and ranges, [~...] their complement.
    {"B", "[ABC]", false, true},
    {"D", "[ABC]", false, false},
    {"q", "[a-z]", false, true},
    {"Q", "[a-z]", false, false},
    {"Q", "[a-z]", true, true},
    {"-", "[a-]", false, true},
    {"]", "[]x]", false, true},
    {"D", "[~ABC]", false, true},
    {"A", "[~ABC]", false, false},
    {"WALL1", "WALL[0-9]", false, true},
    {"[", "[", false, true},  // an unclosed bracket is literal
    // ~ negates an alternative.
    {"WALL", "~WALL", false, false},
    {"AXIS", "~WALL", false, true},
    {"", "~", false, false},
    {"x", "~", false, true},
    // Comma-separated alternatives.
    {"ARC", "LINE,ARC", false, true},
    {"CIRCLE", "LINE,ARC", false, false},
    {"arc", "LINE,ARC", true, true},
    {"AXIS", "~WALL,WALL", false, true},
    {"A,B", "A`,B", false, true},
    // ` takes the next character literally.
    {"A*", "A`*", false, true},
    {"AB", "A`*", false, false},
    {"#", "`#", false, true},
    {"1", "`#", false, false},
    {"`", "``", false, true},
    {"~A", "`~A", false, true},
    {"A`", "A`", false, true},  // a lone trailing backquote is literal
};

TEST(WcMatchTest, HostRules) {
  for (const WcCase& c : kCases) {
    int expected = c.matches ? RTNORM : RTERROR;
    EXPECT_EQ(acutWcMatchEx(c.text, c.pattern, c.ignoreCase), expected)
        << "\"" << c.text << "\" against \"" << c.pattern << "\"" << (c.ignoreCase ? " (case ignored)" : "");
    if (!c.ignoreCase) {
      EXPECT_EQ(acutWcMatch(c.text, c.pattern), expected) << c.text << " / " << c.pattern;
    }
  }
}

TEST(WcMatchTest, NullArgumentsDoNotMatch) {
  EXPECT_EQ(acutWcMatch(nullptr, "*"), RTERROR);
  EXPECT_EQ(acutWcMatch("A", nullptr), RTERROR);
}

TEST(WcMatchTest, ManyStarsStayFast) {
  std::string text(2000, 'a');
  EXPECT_EQ(acutWcMatch(text.c_str(), "*a*a*a*a*a*a*a*a*b"), RTERROR);
}

}  // namespace
