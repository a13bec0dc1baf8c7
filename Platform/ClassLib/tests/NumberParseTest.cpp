/*
 * Runs one table of texts through the floating-point and integer parsers, which read the longest
 * leading number and answer 0 when there is none. Separate checks cover overflow, views without a
 * terminator and the locale.
 */
#include "ClassLib/StrUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

TEST(NumberParse, LeadingNumbersAsTheCRuntime)
{
    // The columns differ where the grammars do: "-3e2x" is -300 as a double but -3 as an integer,
    // and "0x1A" is hexadecimal only for Atof. Integers out of range stick at the nearest limit.
    struct Case {
        const char* in;
        double f;
        int i;
        long long i64;
    } cases[] = {
        {"  12.5abc", 12.5, 12, 12},
        {"-3e2x", -300.0, -3, -3},
        {"abc", 0.0, 0, 0},
        {"+7", 7.0, 7, 7},
        {"", 0.0, 0, 0},
        {"   ", 0.0, 0, 0},
        {"\t\n-0.25", -0.25, 0, 0},
        {".5", 0.5, 0, 0},
        {"12.9", 12.9, 12, 12},
        {"1e", 1.0, 1, 1},
        {"- 5", 0.0, 0, 0},
        {"+-5", 0.0, 0, 0},
        {"0x1A", 26.0, 0, 0},
        {"007", 7.0, 7, 7},
        {"2147483647", 2147483647.0, 2147483647, 2147483647LL},
        {"2147483648", 2147483648.0, 2147483647, 2147483648LL},
        {"-2147483648", -2147483648.0, -2147483647 - 1, -2147483648LL},
        {"-99999999999", -99999999999.0, -2147483647 - 1, -99999999999LL},
        {"99999999999999999999", 1e20, 2147483647, std::numeric_limits<long long>::max()},
        {"-9223372036854775808", -9223372036854775808.0, -2147483647 - 1,
         std::numeric_limits<long long>::min()},
        {"墙12", 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(qnstr::Atof(c.in), c.f) << c.in;
        EXPECT_EQ(qnstr::Atoi(c.in), c.i) << c.in;
        // Atol shares the int column, so it is held to 32 bits even where long is wider.
        EXPECT_EQ(qnstr::Atol(c.in), c.i) << c.in;
        EXPECT_EQ(qnstr::Atoi64(c.in), c.i64) << c.in;
    }
    EXPECT_EQ(qnstr::Atof("1e999"), HUGE_VAL);
    EXPECT_EQ(qnstr::Atof("-1e999"), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(qnstr::Atof("nan")));
    // Not terminated where the view ends: nothing past it is read.
    EXPECT_EQ(qnstr::Atoi(std::string_view("123456", 3)), 123);
    EXPECT_DOUBLE_EQ(qnstr::Atof(std::string_view("1.25", 3)), 1.2);
}

TEST(NumberParse, DecimalPointIgnoresTheLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string it returned.
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_DOUBLE_EQ(qnstr::Atof("2.75"), 2.75);
    std::setlocale(LC_NUMERIC, saved.c_str());
}
