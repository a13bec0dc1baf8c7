/*
 * Covers a full match, a name with one character too many, UTF-8 alternatives compared as bytes,
 * and an expression that does not compile.
 */
#include "SharedPanels/Globel_Function.h"

#include <gtest/gtest.h>

namespace {

TEST(RegNameTest, TheWholeNameMustMatch)
{
    EXPECT_EQ(Globel_Function::CheckRegex_RegName("GJ12", "[A-Z]+[0-9]+"), 1);
    EXPECT_EQ(Globel_Function::CheckRegex_RegName("GJ12x", "[A-Z]+[0-9]+"), 0) << "a partial match is none";
    EXPECT_EQ(Globel_Function::CheckRegex_RegName("箍筋", "箍筋|拉筋"), 1);
    EXPECT_EQ(Globel_Function::CheckRegex_RegName("a", "(unclosed"), 0) << "an invalid expression";
}

}  // namespace
