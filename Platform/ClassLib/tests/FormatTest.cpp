/*
 * Checks that Format follows printf, takes std::string and string_view for %s, and understands the
 * I64 prefix. Where printf would have undefined behaviour, a wrong or absent argument must throw
 * instead.
 */
#include "ClassLib/StrUtil.h"

#include <gtest/gtest.h>

#include <string>

using qnstr::Format;

TEST(Format, PrintfConversionsWithStdString)
{
    const std::string wall = "墙体";
    const std::string_view view = "sv";
    EXPECT_EQ(Format("%s|%d|%f|%.2f", wall, 42, 1.5, 3.14159), "墙体|42|1.500000|3.14");
    EXPECT_EQ(Format("[%-6s][%6s][%s]", std::string("ab"), "cd", view), "[ab    ][    cd][sv]");
    EXPECT_EQ(Format("%05d|%x|%X|%o|%u", -42, 255, 255, 8, 7u), "-0042|ff|FF|10|7");
    EXPECT_EQ(Format("%ld|%lld|%I64d|%I64u", 5L, 1LL << 40, 1LL << 40, 9ULL), "5|1099511627776|1099511627776|9");
    // Each '*' takes its value from the argument before the one printed. 2.25 is exact in binary,
    // so the tie rounds to the even digit, 2.2.
    EXPECT_EQ(Format("%*d|%.*f", 4, 3, 1, 2.25), "   3|2.2");
    EXPECT_EQ(Format("%c%c|%%|%g|%e", 'O', 'K', 0.0001, 12345.678), "OK|%|0.0001|1.234568e+04");
    EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(Format("no conversions"), "no conversions");

    std::string out = "n=";
    qnstr::AppendFormat(out, "%d", 3);
    EXPECT_EQ(out, "n=3");
}

// Types are matched strictly: not even an int is converted for %f.
TEST(Format, WrongArgumentsAreErrors)
{
    const std::string s = "x";
    EXPECT_THROW(Format("%d", s), fmt::format_error);       // string for an integer
    EXPECT_THROW(Format("%s", 5), fmt::format_error);       // integer for a string
    EXPECT_THROW(Format("%f", 2), fmt::format_error);       // integer for a double
    EXPECT_THROW(Format("%d %d", 1), fmt::format_error);    // too few arguments
    EXPECT_THROW(Format("%", 1), fmt::format_error);        // malformed
    EXPECT_THROW(Format("%s %s", "a"), std::runtime_error); // a std::runtime_error too
}
