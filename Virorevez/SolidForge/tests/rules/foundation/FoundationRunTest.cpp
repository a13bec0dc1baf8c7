// Foundations through the whole-project run on the foundation floor (floor
// 0 at ground -1000, 1500 high; natural ground -1300, groundwater -3.0 m, not
// considered): a strip's body from its section swept along its centre line,
// beside a footing, a raft with a pit and two piles whose rules are not
// built yet; the Result rows read back.
#include <gtest/gtest.h>

#include "FoundationFloor.h"

namespace foundationrun_test {

using sffloor::FoundationFloor;

TEST(FoundationRunTest, AStripBodyIsItsSectionAlongItsCentreLineBesideUnbuiltKinds)
{
    std::vector<int> ids;
    const auto folder = calrun::Make("foundationrun", FoundationFloor(), ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // 0.6 x 0.4 = 0.24 m2 over the 10 m centre line: 2.4 m3.
    calrun::ExpectRows(calrun::Results(folder, ids[0]), {{"50101", "m3", 2.4, "(0.24*10)"}}, r.out);
    // The footing, raft, pit and piles measure by rules not built yet: each
    // says so and writes no row.
    const char* unbuilt[] = {"DJ1", "MJ1", "PK1", "P1", "P2"};
    for (std::size_t i = 0; i < std::size(unbuilt); ++i) {
        SCOPED_TRACE(unbuilt[i]);
        const std::size_t at = r.out.find("构件ID:" + std::to_string(ids[i + 1]) + " 构件名称:" + unbuilt[i] + " ");
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(line.find("该规则没有计算方法，不写结果"), std::string::npos) << line;
        EXPECT_TRUE(calrun::Results(folder, ids[i + 1]).empty());
    }
}

}  // namespace foundationrun_test
