// Foundations through the whole-project run on the foundation floor (floor
// 0 at ground -1000, 1500 high; natural ground -1300, groundwater -3.0 m, not
// considered): a strip's body from its section swept along its centre line,
// its formwork, cushion, trench and tamping,
// beside a footing, a raft with a pit and two piles whose rules are not
// built yet; the Result rows read back.
#include <gtest/gtest.h>

#include "FoundationFloor.h"
#include "ProjectDb/CConnect_sqlite.h"

namespace foundationrun_test {

using sffloor::FoundationFloor;

// The "extend" text of the component's section row.
std::string SectionExtend(const std::filesystem::path& folder, int comId)
{
    CConnect_sqlite db;
    std::string text;
    if (db.Open((folder / "project.qndb").string(), 0) != 1) return "no project";
    db.QueryText("SELECT COALESCE(extend, '') FROM GJJMInfo WHERE comid = ?", {static_cast<long long>(comId)}, text);
    return text;
}

TEST(FoundationRunTest, AStripBodyIsItsSectionAlongItsCentreLineBesideUnbuiltKinds)
{
    std::vector<int> ids;
    const auto folder = calrun::Make("foundationrun", FoundationFloor(), ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // 0.6 x 0.4 = 0.24 m2 over the 10 m centre line: 2.4 m3. Formwork: the
    // two 0.4 high sides over 10 m, 8 m2, and the free end faces 0.6 x 0.4
    // (pieces 0.03 thick reporting 2 x 480,060 mm2, half kept). Cushion 0.8
    // wide, 0.1 thick: 0.08 x 10; its sides 0.1 x 2 x 10. Trench 0.6 + 2 x
    // 0.3 = 1.2 wide from the cushion bottom -1600 to the natural ground
    // -300 (floor-relative), 1.56 m2 x 10. Tamping: 0.6 + 2 x (0.1 + 0.3)
    // wide over 10 m.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"50101", "m3", 2.4, "(0.24*10)"},
                        {"50102", "m2", 8.48006, "(0.8*10+增加端面0.48)"},
                        {"50103", "m3", 0.8, "(0.08*10)"},
                        {"50104", "m2", 2, "(0.1*2*10)"},
                        {"50105", "m3", 15.6, "(1.56*10)"},
                        {"50108", "m2", 14, "((0.6+(0.1+0.3)*2)*10)"}},
                       r.out);
    // The strip's section row carries the trench's depth below the ground
    // and the strip bottom's.
    EXPECT_EQ(SectionExtend(folder, ids[0]), "2|-1.300;4|1.200;");
    // The pit measures by rules not built yet: it says so and writes no row.
    const std::size_t at = r.out.find("构件ID:" + std::to_string(ids[3]) + " 构件名称:PK1 ");
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
    EXPECT_NE(line.find("该规则没有计算方法，不写结果"), std::string::npos) << line;
    EXPECT_TRUE(calrun::Results(folder, ids[3]).empty());
}

}  // namespace foundationrun_test
