// Number texts, hexadecimal values and the tolerant comparison.
#include "ToolChest/QnCommon.h"
#include "ToolChest/QnMfcFun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TextCase {
    double value;
    int decimals;
    const char* text;
};

// Worked by hand: round half away from zero on the value as written, then
// drop trailing zeros; zero at the precision is "0".
const TextCase kTextCases[] = {
    {3.14159, 3, "3.142"},
    {2.675, 2, "2.68"},       // the binary value lies just below 2.675
    {1.0005, 3, "1.001"},     // likewise below 1.0005
    {0.0005, 3, "0.001"},
    {0.285, 2, "0.29"},
    {1.2, 3, "1.2"},          // trailing zeros dropped
    {100.0, 3, "100"},        // but not those of the integer part
    {1200.5, 0, "1201"},
    {-2.5, 0, "-3"},
    {-1.25, 1, "-1.3"},
    {9.9996, 3, "10"},        // the carry runs into the integer part
    {-9.9996, 3, "-10"},
    {0.0004, 3, "0"},
    {-0.0004, 3, "0"},        // not "-0"
    {-0.0, 2, "0"},
    {0.0, 6, "0"},
    {1e-7, 6, "0"},
    {1.5e-6, 6, "0.000002"},
    {0.1 + 0.2, 6, "0.3"},
    {123456789.123456, 6, "123456789.123456"},
    {12.3456, 40, "12.3456"},  // more decimals than the value has
    {5.7, -1, "6"},            // a negative count counts as 0
    {5000.0 / 1000, 3, "5"},
    {2400.0 / 1000, 3, "2.4"},
    {1234.5678 / 1000, 3, "1.235"},
};

}  // namespace

TEST(NumberText, DoubleToStringAndSimpleStrWriteTheHandWorkedTexts)
{
    for (const TextCase& c : kTextCases) {
        EXPECT_EQ(QnMfc::Fun::DoubleToString(c.value, c.decimals), c.text)
            << c.value << " at " << c.decimals;
        EXPECT_EQ(qncommon::SimpleStr(c.value, c.decimals), c.text)
            << c.value << " at " << c.decimals;
    }
    EXPECT_EQ(QnMfc::Fun::DoubleToString(std::numeric_limits<double>::quiet_NaN(), 3), "nan");
    EXPECT_EQ(QnMfc::Fun::DoubleToString(-INFINITY, 3), "-inf");
}

TEST(NumberText, CStrAndGetNear)
{
    EXPECT_EQ(qncommon::CStr(1200.0), "1200");
    EXPECT_EQ(qncommon::CStr(0.125), "0.125");
    EXPECT_EQ(qncommon::CStr(1.0 / 3), "0.333333");
    EXPECT_EQ(qncommon::CStr(-0.0), "0");
    EXPECT_EQ(qncommon::CStr(42), "42");
    EXPECT_EQ(qncommon::CStr(-7L), "-7");

    EXPECT_DOUBLE_EQ(qncommon::GetNear(29.96, 1), 30.0);
    EXPECT_DOUBLE_EQ(qncommon::GetNear(0.1249, 1), 0.1);
    EXPECT_DOUBLE_EQ(qncommon::GetNear(-0.05, 1), -0.1);
    EXPECT_DOUBLE_EQ(qncommon::GetNear(12.345, 2), 12.35);
    EXPECT_DOUBLE_EQ(qncommon::GetAbs(-2.5), 2.5);
}

TEST(NumberText, IsNumeric)
{
    for (const char* yes : {"12", "-0.5", "+3", ".5", "3.", " 42 ", "1e3", "2.5E-2"})
        EXPECT_TRUE(qncommon::IsNumeric(yes)) << yes;
    for (const char* no : {"", " ", "-", ".", "1,5", "0x1A", "1e", "inf", "nan", "12a", "1 2",
                           "５"})
        EXPECT_FALSE(qncommon::IsNumeric(no)) << no;
}

TEST(NumberText, CStringToHex)
{
    const struct {
        const char* text;
        DWORD value;
    } cases[] = {
        {"FF", 0xFF},          {"0xFF", 0xFF},        {"0X00ff00", 0x00FF00},
        {" c0c0c0 ", 0xC0C0C0}, {"FFFFFFFF", 0xFFFFFFFF}, {"00000000FF", 0xFF},
        {"1FFFFFFFF", 0xFFFFFFFF},  // too large: saturates
        {"12G4", 0x12},        {"", 0},                {"0x", 0},
        {"G", 0},              {"-1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(QnMfc::Fun::CStringToHex(c.text), c.value) << c.text;
}

TEST(CompareDbl, ThreeWayAtTheToleranceEdge)
{
    ASSERT_EQ(qncommon::kDblTolerance, 1e-4);
    const struct {
        double a, b;
        int result;
    } cases[] = {
        {0.0, 0.0, 0},
        {1e-4, 0.0, 0},        // a difference of exactly the tolerance is equal
        {0.0, 1e-4, 0},
        {1.5e-4, 0.0, 1},
        {0.0, 1.5e-4, -1},
        {100.00005, 100.0, 0},
        {100.0002, 100.0, 1},
        {50.0, 50.0002, -1},
        {-1e-5, 1e-5, 0},      // a bulge this small counts as 0
        {300000.00005, 300000.0, 0},
        {300000.001, 300000.0, 1},
        {0.06, 0.06, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qncommon::CompareDbl(c.a, c.b), c.result) << c.a << " vs " << c.b;
}
