/*
 * Feeds ToInt values at and beyond both ends of the int range, in signed, unsigned and
 * floating-point types, and expects the nearest int rather than a wrapped one.
 */
#include "ConvKit/QnCast.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>

TEST(QnCast, ToIntClampsInsteadOfWrapping)
{
    EXPECT_EQ(QnCast::ToInt(0u), 0);
    EXPECT_EQ(QnCast::ToInt(260u), 260);
    EXPECT_EQ(QnCast::ToInt(static_cast<unsigned>(INT_MAX)), INT_MAX);
    EXPECT_EQ(QnCast::ToInt(static_cast<unsigned>(INT_MAX) + 1u), INT_MAX);  // not INT_MIN
    EXPECT_EQ(QnCast::ToInt(UINT_MAX), INT_MAX);                             // not -1
    EXPECT_EQ(QnCast::ToInt(static_cast<std::size_t>(-1)), INT_MAX);
    EXPECT_EQ(QnCast::ToInt(-5LL), -5);
    EXPECT_EQ(QnCast::ToInt(LLONG_MIN), INT_MIN);
    EXPECT_EQ(QnCast::ToInt(LLONG_MAX), INT_MAX);
    EXPECT_EQ(QnCast::ToInt(true), 1);
    EXPECT_EQ(QnCast::ToInt(3.9), 3);
    EXPECT_EQ(QnCast::ToInt(-3.9), -3);
    EXPECT_EQ(QnCast::ToInt(1e20), INT_MAX);
    EXPECT_EQ(QnCast::ToInt(-1e20f), INT_MIN);
    EXPECT_EQ(QnCast::ToInt(NAN), 0);
    // Checked while compiling, so the build breaks if ToInt can no longer run in a constant
    // expression.
    static_assert(QnCast::ToInt(7u) == 7);
}
