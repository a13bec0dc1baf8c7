// Foundations through the whole-project run on the foundation floor (floor
// 0 at ground -1000, 1500 high; natural ground -1300, groundwater -3.0 m, not
// considered): a strip's body from its section swept along its centre line,
// its formwork, cushion, trench and tamping; a footing's body, formwork,
// cushion, pit, shoring and brick mould; a raft's body, sides, cushion and
// pit; two piles' bodies, length and follower; a pit inside the raft and
// its formwork; the raft loses the pit's body. The Result rows read back.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

TEST(FoundationRunTest, EveryFoundationOfTheFloorMeasuresItsEarthwork)
{
    std::vector<int> ids;
    const auto folder = calrun::Make("foundationrun", FoundationFloor(), ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // 0.6 x 0.4 = 0.24 m2 over the 10 m centre line: 2.4 m3. Formwork: the
    // two 0.4 high sides over 10 m, 8 m2, and the free end faces 0.6 x 0.4
    // (pieces 0.03 thick reporting 2 x 480,060 mm2, half kept). Cushion 0.8
    // wide, 0.1 thick: 0.08 x 10, less the part inside DJ1's cushion, which
    // needs DJ1 placed at its drawn point; its sides 0.1 x 2 x 10. Trench 0.6 + 2 x
    // 0.3 = 1.2 wide from the cushion bottom -1600 to the natural ground
    // -300 (floor-relative), 1.56 m2 x 10. Tamping: 0.6 + 2 x (0.1 + 0.3)
    // wide over 10 m.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"50101", "m3", 2.4, "(0.24*10)"},
                        {"50102", "m2", 8.48006, "(0.8*10+增加端面0.48)"},
                        {"50103", "m3", 0.752, "(0.08*10-扣相邻基础垫层0.048)"},
                        {"50104", "m2", 2, "(0.1*2*10)"},
                        {"50105", "m3", 15.6, "(1.56*10)"},
                        {"50108", "m2", 14, "((0.6+(0.1+0.3)*2)*10)"}},
                       r.out);
    // The strip's section row carries the trench's depth below the ground
    // and the strip bottom's.
    EXPECT_EQ(SectionExtend(folder, ids[0]), "2|-1.300;4|1.200;");
    // DJ1: its own section 1 x 1 x 0.5; the formwork of its 4 m round, 0.5
    // high; the cushion 1.2 x 1.2 x 0.1; the pit from the cushion's bottom
    // -1600 (1.6 m square) up to the ground -300 (2.9 m square with the
    // slope 0.5), 1.3/3 x (1.6^2 + 2.9^2 + 1.6 x 2.9); the shoring that
    // less the pit 50 narrower (1.5 to 2.8 m); the mould (1.24^2 - 1) x 0.5.
    // The pit loses what it shares with the strip's trench.
    calrun::ExpectRows(calrun::Results(folder, ids[1]),
                       {{"50301", "m3", 0.5, "(0.5)"},
                        {"50302", "m2", 2, "(2)"},
                        {"50303", "m3", 0.144, "(0.144)"},
                        {"50305", "m3", 5.009333, "(6.764-扣相邻基础土方1.755)", 1e-5},
                        {"50306", "m3", 0.572, "(0.572)", 1e-5},
                        {"50307", "m3", 0.2688, "(0.269)"}},
                       r.out);
    // MJ1: 6 x 8 m, 0.5 thick; its sides 28 m round (both sides reported,
    // half kept), less PK1's body 1000 x 1000 x 500 under its top; the
    // cushion 6.2 x 8.2 x 0.1; the pit 6.6 x 8.6 x 1.3.
    calrun::ExpectRows(calrun::Results(folder, ids[2]),
                       {{"50701", "m3", 23.5, "(48*0.5-扣基坑0.5)"},
                        {"50702", "m2", 14, "(28*0.5)"},
                        {"50703", "m3", 5.084, "(50.84*0.1)"},
                        {"50705", "m3", 73.788, "(73.788)", 1e-5}},
                       r.out);
    // The piles: 0.4 x 0.4 x 12 and the 12 m length; P2's follower from its
    // top -1500 up to the ground, -1300 - (-1500 - 1000) = 1.2 m.
    calrun::ExpectRows(calrun::Results(folder, ids[4]),
                       {{"50601", "m3", 1.92, "(1.92)"}, {"50603", "m", 12, "(12)"}}, r.out);
    calrun::ExpectRows(calrun::Results(folder, ids[5]), {{"50602", "m3", 0.192, "(0.192)"}}, r.out);
    // The pits of DJ1 and MJ1 record their depth below the ground as the
    // strip's trench does.
    EXPECT_EQ(SectionExtend(folder, ids[1]), "2|-1.300;4|1.200;");
    EXPECT_EQ(SectionExtend(folder, ids[2]), "2|-1.300;4|1.200;");
    // PK1: its side and bottom formwork, each measured once by its base rule.
    calrun::ExpectRows(calrun::Results(folder, ids[3]),
                       {{"51001", "m2", 3.2, "(3.2)"}, {"51002", "m2", 1.00006, "(1)"}}, r.out);
}

// A strip whose bottom is no number is named with it and writes no row;
// the footing beside it keeps its rows.
TEST(FoundationRunTest, AStripWhoseBottomIsNoNumberIsNamed)
{
    calrun::Project p = FoundationFloor();
    for (auto& parm : p.components[0].parms)
        if (parm.name == GjParam::Jc::strJdbg) parm.value = "abc";
    std::vector<int> ids;
    const auto folder = calrun::Make("badstripbottom", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    EXPECT_NE(r.out.find("构件名称:TJ1 参数值无效:jdbg(基底标高)=abc"), std::string::npos) << r.out;
    EXPECT_TRUE(calrun::Results(folder, ids[0]).empty());
    EXPECT_FALSE(calrun::Results(folder, ids[1]).empty()) << r.out;
}

// A foundation whose bottom, height, thickness, depth, section or edge data
// is no sound number (a number with more after it, not finite, past any
// building, a size not above 0) is named with the value and writes no row.
// The cases go in rounds, one bad value for a component in each; the pile
// left sound in a round keeps its rows.
TEST(FoundationRunTest, AFoundationWithABadSizeOrElevationIsNamed)
{
    const struct {
        int round;
        std::size_t index;  // in FoundationFloor's components
        const char* key;
        const char* value;
        const char* label;
    } cases[] = {
        {0, 0, "Width", "600abc", "底宽"},
        {0, 1, "d_jdbg", "abc", "基底标高"},
        {0, 2, "hd", "500abc", "厚度"},
        {0, 3, "KS", "0", "坑深"},
        {0, 4, "dingbg", "-1500abc", "顶标高"},
        {1, 0, "Height", "1/0", "高度"},
        {1, 1, "H", "-500", "高H"},
        {1, 2, "dArr_ALength", "0|abc|0|0", "各边数值"},
        {1, 4, "H", "nan", "桩长"},
        {2, 1, "Height", "inf", "高度"},
        {2, 2, "d_jdbg", "1e308", "基底标高"},
        {2, 4, "Height", "12000x", "高度"},
    };
    constexpr std::size_t kSoundPile = 5;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        calrun::Project p = FoundationFloor();
        for (const auto& c : cases)
            if (c.round == round)
                for (auto& parm : p.components[c.index].parms)
                    if (parm.name == c.key) parm.value = c.value;
        std::vector<int> ids;
        const auto folder = calrun::Make("badfoundations", p, ids);
        const qntest::RunResult r = calrun::RunCalculation(folder);
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        for (const auto& c : cases) {
            if (c.round != round) continue;
            const std::string& name = p.components[c.index].name;
            SCOPED_TRACE(name);
            EXPECT_NE(r.out.find(fmt::format("构件名称:{} 参数值无效:{}({})={}", name, c.key, c.label, c.value)),
                      std::string::npos)
                << r.out;
            EXPECT_TRUE(calrun::Results(folder, ids[c.index]).empty());
        }
        EXPECT_FALSE(calrun::Results(folder, ids[kSoundPile]).empty()) << r.out;
    }
}

// A foundation drawn far beyond any building (a strip's end or a footing's
// side at 1e300, the raft pit's far side at 1e20, a pile's corner not a
// number) is named and writes no row; the others get the rows they get when
// it is not drawn at all.
TEST(FoundationRunTest, AFoundationDrawnFarOutIsNamedAndLeavesTheOthersAsWithoutIt)
{
    const auto farX = [](double from, double to) {
        return [from, to](std::vector<AcGePoint2d>& points) {
            for (AcGePoint2d& pt : points)
                if (pt.x == from) pt.x = to;
        };
    };
    const struct {
        std::size_t index;
        const char* name;
        std::function<void(std::vector<AcGePoint2d>&)> move;
    } cases[] = {
        {0, "TJ1", farX(10000, 1e300)},
        {1, "DJ1", farX(10500, 1e300)},
        {3, "PK1", [](std::vector<AcGePoint2d>& points) {
             for (AcGePoint2d& pt : points)
                 if (pt.y == 4500) pt.y = 1e20;
         }},
        {4, "P1", farX(50200, std::nan(""))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> ids, controlIds;
        const auto folder = calrun::Make("farfoundation", FoundationFloor([&](std::size_t i, auto& points) {
                                             if (i == c.index) c.move(points);
                                             return true;
                                         }),
                                         ids);
        const auto controlFolder = calrun::Make(
            "farfoundation-control", FoundationFloor([&](std::size_t i, auto&) { return i != c.index; }), controlIds);
        const qntest::RunResult r = calrun::RunCalculation(folder, true, 120);
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        const qntest::RunResult rc = calrun::RunCalculation(controlFolder);
        ASSERT_EQ(rc.code, 0) << rc.out << rc.err;
        EXPECT_NE(r.out.find(std::string("构件名称:") + c.name + " 参数值无效:"), std::string::npos) << r.out;
        EXPECT_TRUE(calrun::Results(folder, ids[c.index]).empty());
        for (std::size_t k = 0; k < ids.size(); ++k) {
            if (k == c.index) continue;
            SCOPED_TRACE(k);
            const std::vector<calrun::ResultRow> expected = calrun::Results(controlFolder, controlIds[k]);
            EXPECT_FALSE(expected.empty()) << rc.out;
            calrun::ExpectRows(calrun::Results(folder, ids[k]), expected, r.out);
        }
    }
}

}  // namespace foundationrun_test
