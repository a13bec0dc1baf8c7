#include "PanelCore/StringCompositor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Order = std::vector<std::uint32_t>;

TEST(StringCompositorTest, NaturalOrderAsWorkedByHand)
{
    const struct {
        std::vector<std::string> texts;
        Order order;
    } cases[] = {
        {{}, {}},
        {{"第10层", "第2层", "第1层"}, {2, 1, 0}},
        {{"x10", "x9", "x100"}, {1, 0, 2}},
        {{"1-10", "1-2"}, {1, 0}},                 // 00001-00010 / 00001-00002
        {{"A01", "A1"}, {0, 1}},                   // both A00001: equal, not exchanged
        {{"A1", "A01"}, {0, 1}},
        {{"B99999", "B123456"}, {1, 0}},           // six digits are not padded
        {{"1234567x", "123456x"}, {0, 1}},        // digit by digit: 7 < x
        {{"abc", "ABC"}, {0, 1}},                  // equal without regard to case
        {{"ABC", "abd"}, {0, 1}},
        {{"b", "B", "a"}, {2, 1, 0}},              // an exchange carries b past B
        {{"a", "1"}, {1, 0}},                      // "00001" before "a"
        {{"Z", "_"}, {1, 0}},                      // compared as lower case: "_" < "z"
        {{"第1层", "B1", "b"}, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        CStringCompositor sorter(c.texts);
        Order result{99};
        sorter.GetResult(result);
        EXPECT_EQ(result, c.order) << testing::PrintToString(c.texts);
        sorter.GetResult(result);   // sorting again changes nothing
        EXPECT_EQ(result, c.order) << testing::PrintToString(c.texts);
    }
}

}  // namespace
