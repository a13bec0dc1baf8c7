// The demo of the sample House, run as `./qn demo` runs it (Samples/run-demo.sh
// with the demo's plug-in list, on a fresh copy of the House) on this build:
// the Result rows hold the House's hand table, the families whose rules are
// not built yet give error lines and no rows, and the bill, its CSV and HTML
// and the picture of the whole building are written and named.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "TestKit/TestKit.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    std::string floor, component, item, unit;
    double quantity;
    std::string formula;
};

bool operator<(const Row& a, const Row& b)
{
    return std::tie(a.floor, a.component, a.item, a.formula, a.unit) <
           std::tie(b.floor, b.component, b.item, b.formula, b.unit);
}

std::string Text(sqlite3_stmt* st, int i)
{
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// The Result rows of the project: floor name, component name, bill or quota
// code, unit, quantity and formula.
std::vector<Row> ResultRows(const fs::path& db)
{
    std::vector<Row> rows;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << db;
        sqlite3_close(h);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    const char* sql = "SELECT f.lcmc, c.comname, r.qddeid, r.unit, CAST(r.quantity AS REAL), r.transformula FROM Result r "
                      "JOIN Components c ON c.id = r.comid JOIN Floor f ON f.id = c.floorid ORDER BY r.id";
    EXPECT_EQ(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({Text(st, 0), Text(st, 1), Text(st, 2), Text(st, 3), sqlite3_column_double(st, 4), Text(st, 5)});
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}

// A bill line in m3 and its quota line in 10m3 (the m3 figure / 10, its
// formula the bill's in brackets over 10).
void Concrete(std::vector<Row>& rows, const char* floor, const char* component, const char* bill, const char* quota,
              double m3, const std::string& formula, int count = 1)
{
    for (int i = 0; i < count; ++i) {
        rows.push_back({floor, component, bill, "m3", m3, formula});
        rows.push_back({floor, component, quota, "10m3", m3 / 10, "(" + formula + ")/10"});
    }
}

// The House's hand table, row by row (one row per drawn entity). Lengths in
// m; the plan is 6 x 4 between axes, floor 1 is 3.3 high, floor 2 3.0; the
// rule choices are those of Samples/House/README.md. Formula texts give each
// deduction rounded once to three decimals (half away from zero). Bill
// lines carry twelve-digit codes (the national nine and three of the
// House's own), quota lines the quota book's numbers.
std::vector<Row> HandTable()
{
    std::vector<Row> t;
    // Q-1 south, 0.2 thick, axis 6 long, 3.3 high: 0.2 x 6 x 3.3 = 3.96;
    // the beam over it (its 0.2 under the 0.25 beam, 5.6 between the column
    // faces, 0.5 deep) 0.2 x 5.6 x 0.5 = 0.56; the columns' shares (0.2 of
    // the wall at each end in a 0.4 column) 2 x 0.2 x 0.2 x 3.3 = 0.264; the
    // door 0.9 x 2.1 x 0.2 = 0.378 (its head at 2.1, below the beam at
    // 2.8). 3.96 - 0.56 - 0.264 - 0.378 = 2.758. The slab over it lies in
    // the beam and the columns, which take it.
    Concrete(t, "1", "Q-1", "010504001001", "5-82", 2.758, "((0.2*6)*3.3-扣梁0.56-扣柱0.264-扣门窗洞口0.378)");
    // Q-1 east, 4 long: 0.2 x 4 x 3.3 = 2.64; the columns 2 x 0.2 x 0.2 x
    // 3.3 = 0.264; no beam on the east axis; the slab (axis to axis) covers
    // the wall's inner 0.1 between the columns, 0.12 thick: 3.6 x 0.1 x 0.12
    // = 0.0432 ("0.043"), which the wall gives up (its height to the slab's
    // underside); the hole behind the bay P-1, 1.5 wide (y 1.25 to 2.75)
    // and 1.5 high (0.9 to 2.4) through the 0.2: 0.45. 2.64 - 0.264 -
    // 0.0432 - 0.45 = 1.8828.
    Concrete(t, "1", "Q-1", "010504001001", "5-82", 1.8828, "((0.2*4)*3.3-扣柱0.264-扣板0.043-扣门窗洞口0.45)");
    // ZQ-1 north with window C-1, 0.24 thick: 0.24 x 6 x 3.3 = 4.752; the
    // beam 0.24 x 5.6 x 0.5 = 0.672; the columns 2 x 0.2 x 0.24 x 3.3 =
    // 0.3168 ("0.317"); the window 1.5 x 1.5 x 0.24 = 0.54 (sill 0.9, head
    // 2.4). 4.752 - 0.672 - 0.3168 - 0.54 = 3.2232. A brick wall keeps the
    // slab's heads (they are not deducted from brick walls).
    Concrete(t, "1", "ZQ-1", "010401003001", "4-10", 3.2232, "((0.24*6)*3.3-扣梁0.672-扣柱0.317-扣门窗洞口0.54)");
    // ZQ-1 west, 4 long: 0.24 x 4 x 3.3 = 3.168; it gives way to the north
    // wall at their corner, 0.12 x 0.12 x 3.3 = 0.04752 ("0.048"); the
    // columns: the south-west one 0.24 x 0.2 x 3.3 = 0.1584, the north-west
    // one what is left of its 0.24 x 0.2, 0.048 - 0.0144 = 0.0336 m2, x 3.3
    // = 0.11088; together 0.26928 ("0.269"). 3.168 - 0.04752 - 0.26928 =
    // 2.8512.
    Concrete(t, "1", "ZQ-1", "010401003001", "4-10", 2.8512, "((0.24*4)*3.3-扣同类构件重叠0.048-扣柱0.269)");
    // KZ-1, four columns 0.4 x 0.4 = 0.16 m2 over the floor's full height:
    // 0.16 x 3.3 = 0.528 and 0.16 x 3 = 0.48.
    Concrete(t, "1", "KZ-1", "010502001001", "5-17", 0.528, "(0.16*3.3)", 4);
    Concrete(t, "2", "KZ-1", "010502001001", "5-17", 0.48, "(0.16*3)", 4);
    // KL-1, two beams 0.25 x 0.5 = 0.125 m2 between the column faces, 5.6
    // long: 0.125 x 5.6 = 0.7, their full depth.
    Concrete(t, "1", "KL-1", "010503002001", "5-27", 0.7, "(0.125*5.6)", 2);
    Concrete(t, "2", "KL-1", "010503002001", "5-27", 0.7, "(0.125*5.6)", 2);
    // B-1, 6 x 4 = 24 m2 axis to axis, measured to the beam and column sides:
    // floor 1, 0.12 thick: 24 x 0.12 = 2.88; each beam covers 5.6 x 0.125 of
    // the slab (the half of its width inside the axes), 2 x 5.6 x 0.125 x
    // 0.12 = 0.168; each column a 0.2 x 0.2 quarter, 4 x 0.04 x 0.12 =
    // 0.0192 ("0.019"). 2.88 - 0.168 - 0.0192 = 2.6928.
    Concrete(t, "1", "B-1", "010505003001", "5-38", 2.6928, "(24*0.12-扣梁0.168-扣柱0.019)");
    // Floor 2, 0.1 thick: 2.4 - 2 x 5.6 x 0.125 x 0.1 (0.14) - 4 x 0.04 x 0.1
    // (0.016) = 2.244.
    Concrete(t, "2", "B-1", "010505003001", "5-38", 2.244, "(24*0.1-扣梁0.14-扣柱0.016)");
    // LT-1, a run 1.2 wide, 2.34 long in plan: its plan 1.2 x 2.34 = 2.808
    // m2; its concrete: nine steps 0.26 x 0.15 / 2 = 0.0195 m2 each (0.1755)
    // on a waist 0.1 thick along the slope over the nine treads and risers,
    // sqrt(2.34^2 + 1.35^2) = 2.7015 long (0.27015 m2): 0.44565 m2 x 1.2 wide
    // = 0.53478 m3, its quota line 0.053478 ("0.535" in the formula).
    // TJ-1, four strips on the axes: the section 1.2 x 0.3 + 0.6 x 0.3 =
    // 0.54 m2 along each axis between the crossings, 0.54 x 6 = 3.24 and
    // 0.54 x 4 = 2.16. At a corner the part two strips share inside
    // (0.6 x 0.6 x 0.3 + 0.3 x 0.3 x 0.3) equals the corner left outside, so
    // the axis lengths give the concrete.
    Concrete(t, "基础层", "TJ-1", "010501002001", "5-3", 3.24, "(0.54*6)", 2);
    Concrete(t, "基础层", "TJ-1", "010501002001", "5-3", 2.16, "(0.54*4)", 2);
    // Its other items along each strip's own centre line, 6 or 4 long, with
    // nothing deducted at the corners: the formwork of the four 0.3 high
    // risers, 1.2 x L; the cushion 1.2 + 2 x 0.1 wide and 0.1 thick, 0.14 x
    // L, and its two sides, 0.1 x 2 x L; the trench 1.2 + 2 x 0.3 = 1.8
    // wide from the cushion's bottom (the strip's bottom on the floor's
    // ground at -1.5, less 0.1: -1.6) to the natural ground at -0.45: 1.15
    // deep, 1.8 x 1.15 = 2.07 x L; the tamping of that bottom, 1.8 wide
    // (the work face from the strip's edge, as the trench's).
    for (int i = 0; i < 2; ++i) {
        for (const char* l : {"6", "4"}) {
            const double L = std::atof(l);
            const std::string n = l;
            t.push_back({"基础层", "TJ-1", "011702001001", "m2", 1.2 * L, "(1.2*" + n + ")"});
            t.push_back({"基础层", "TJ-1", "010501001001", "m3", 0.14 * L, "(0.14*" + n + ")"});
            t.push_back({"基础层", "TJ-1", "011702001002", "m2", 0.2 * L, "(0.1*2*" + n + ")"});
            t.push_back({"基础层", "TJ-1", "010101003001", "m3", 2.07 * L, "(2.07*" + n + ")"});
            t.push_back({"基础层", "TJ-1", "1-127", "m2", 1.8 * L, "((1.2+0.3*2)*" + n + ")"});
        }
    }
    // --- foundation beam FL-1 (125) ---
    // FL-1, 0.4 x 0.6 = 0.24 m2 along its path from x 0.6 to 5.4, 4.8 long:
    // 1.152; its cushion widens each side by its 0.1 out and 0.00003, 0.60006
    // x 0.1 = 0.060006 m2 ("0.06"), x 4.8 = 0.2880288.
    Concrete(t, "基础层", "FL-1", "010503001001", "5-25", 1.152, "(0.24*4.8)");
    t.push_back({"基础层", "FL-1", "010501001002", "m3", 0.2880288, "(0.06*4.8)"});
    // --- end of foundation beam FL-1 ---
    // --- footing, pile and raft (DJ-1, ZH-1, MJ-1) ---
    // DJ-1, its own section 1 x 1 swept over its height 0.5; the formwork
    // of its 4 m round, 0.5 high; the cushion 1.2 x 1.2 x 0.1.
    t.push_back({"基础层", "DJ-1", "010501003001", "m3", 0.5, "(0.5)"});
    t.push_back({"基础层", "DJ-1", "011702001003", "m2", 2, "(2)"});
    t.push_back({"基础层", "DJ-1", "010501001003", "m3", 0.144, "(0.144)"});
    // ZH-1, 0.4 x 0.4 over its 12 m, and that length.
    t.push_back({"基础层", "ZH-1", "010302001001", "m3", 1.92, "(1.92)"});
    t.push_back({"基础层", "ZH-1", "010302001002", "m", 12, "(12)"});
    // MJ-1, 6 x 8 = 48 m2, 0.5 thick, less PK-1's body 1 x 1 x 0.4 (the
    // pit lies in the raft, its bottom 0.1 above the raft's); its sides 28 m
    // round, 0.5 high.
    t.push_back({"基础层", "MJ-1", "010501004001", "m3", 23.6, "(48*0.5-扣基坑0.4)"});
    t.push_back({"基础层", "MJ-1", "011702001004", "m2", 14, "(28*0.5)"});
    // --- end of footing, pile and raft ---
    // --- pit PK-1 ---
    // PK-1's four sides 1 m wide, 0.4 deep.
    t.push_back({"基础层", "PK-1", "011702001005", "m2", 1.6, "(1.6)"});
    // --- end of pit PK-1 ---
    t.push_back({"1", "LT-1", "010506001001", "m2", 2.808, "(2.808)"});
    // DM-1, the room inside the wall faces, x 120..5900, y 100..3880: 5.78 x
    // 3.78 = 21.8484 m2 ("21.848"). The stair run LT-1 stands in it (x 4.5
    // to 5.7, y 0.7 to 3.04) and its 2.808 m2 stay: the floor finish deducts
    // stairs (35), which are whole stairs (type 403), not runs (408); no
    // slab hole stands in it.
    t.push_back({"1", "DM-1", "011101001001", "m2", 21.8484, "(21.848)"});
    t.push_back({"1", "LT-1", "5-46", "10m3", 0.053478, "((0.535))/10"});
    // SS-1, the apron's top 0.8 wide along its path from x 2.2 to 6.2, 4
    // long: 0.8 x 4 = 3.2 m2.
    t.push_back({"1", "SS-1", "010507001001", "m2", 3.2, "(0.8*4)"});
    // ST-1, the step 1.1 wide and 1.0 deep in plan: 1.1 x 1.0 = 1.1 m2.
    t.push_back({"1", "ST-1", "010507004001", "m2", 1.1, "(1.1)"});
    // NQM-1, the plaster on the south wall's room face from x 0.2 to 5.8
    // (between the columns), 0 to 2.8 (the beams' underside): 2.8 x 5.6 =
    // 15.68; shifted 0.03 into Q-1 the face lies inside M-1 (0.9 x 2.1 =
    // 1.89); below the skirting's 150 what is left is (5.6 - 0.9) x 0.15 =
    // 0.705. 15.68 - 1.89 - 0.705 = 13.085.
    t.push_back({"1", "NQM-1", "011201001001", "m2", 13.085, "(2.8*5.6-扣门窗洞口1.89-扣踢脚0.705)"});
    // Its skirting 5.6 long; M-1 takes 0.9 x 0.15 = 0.135 m2 of its band,
    // / 0.15 = 0.9 m: 4.7.
    t.push_back({"1", "NQM-1", "011105001001", "m", 4.7, "(5.6-扣门窗洞口0.9)"});
    // Its plaster with the reveals 200 wide: the face 15.68 and M-1's two
    // sides and head on it, 2.1 + 0.9 + 2.1 = 5.1 m (its bottom, kind 2, is
    // no reveal), 5.1 x 0.2 = 1.02: 16.7.
    t.push_back({"1", "NQM-1", "011201002001", "m2", 16.7, "(2.8*5.6+增加门窗侧壁1.02)"});
    // M-1 and C-1, their opening areas by size with no attachment (the
    // walls deduct the openings, the openings deduct nothing): the door
    // 0.9 x (2.1 + 0) = 1.89, the window 1.5 x (1.5 + 0) = 2.25.
    t.push_back({"1", "M-1", "010801001001", "m2", 1.89, "(0.9*(2.1+0))"});
    t.push_back({"1", "C-1", "010807001001", "m2", 2.25, "(1.5*(1.5+0))"});
    // --- bay window P-1 ---
    // P-1, the bay in the east wall, glazed on both sides: the glazing runs
    // 1.5 along the front and 0.5 down each side, 1.5 high: 2.5 x 1.5 =
    // 3.75 m2; its bottom board inside the glass line 1.5 x 0.5, 0.1
    // thick: 0.75 x 0.1 = 0.075 m3 (the piece in the wall below the hole
    // stays in Q-1, which does not deduct it).
    t.push_back({"1", "P-1", "010807007001", "m2", 3.75, "(2.5*1.5)"});
    t.push_back({"1", "P-1", "010505010001", "m3", 0.075, "(0.75*0.1)"});
    // --- end of bay window P-1 ---
    // TP-1, the ceiling over the room, as DM-1: 5.78 x 3.78 = 21.8484 m2.
    t.push_back({"1", "TP-1", "011301001001", "m2", 21.8484, "(21.848)"});
    // BW-1, the insulation on the south wall's outer face from x 0.2 to 5.8,
    // 0 to 2.8: 2.8 x 5.6 = 15.68; moved 1 mm into Q-1 it lies inside M-1
    // (0.9 x 2.1 = 1.89): 13.79.
    t.push_back({"1", "BW-1", "011001003001", "m2", 13.79, "(2.8*5.6-扣门窗洞口1.89)"});
    // WM-1, the roof finish over floor 2's slab, axis to axis: 6 x 4 = 24 m2.
    t.push_back({"2", "WM-1", "011001001001", "m2", 24, "(24)"});
    // --- drain PSG-1 and balcony YT-1 ---
    // PSG-1, 6 m along the south side, its top on the outdoor ground at
    // -0.45: the body 0.64 x 0.42 - 0.4 x 0.3 = 0.1488 m2; the cushion 0.84
    // x 0.1; the trench 0.84 wide from the natural ground at -0.45 down to
    // the cushion's bottom at -0.45 - 0.42 - 0.1 = -0.97, 0.84 x 0.52 =
    // 0.4368 m2 ("0.437"), x 6 = 2.6208.
    t.push_back({"1", "PSG-1", "010507007001", "m3", 0.8928, "(0.1488*6)"});
    t.push_back({"1", "PSG-1", "010501001004", "m3", 0.504, "(0.084*6)"});
    t.push_back({"1", "PSG-1", "010101007001", "m3", 2.6208, "(0.4368*6)"});
    // YT-1, 3 x 1.2: the slab 0.1 thick; the panels on its 1.2 m east and
    // west edges; the floor layer's surface 2 x 3.6 m2 and 8.4 m x 0.03 mm,
    // half of it kept.
    t.push_back({"1", "YT-1", "010505008001", "m3", 0.36, "(0.36)"});
    t.push_back({"1", "YT-1", "5-52", "m", 2.4, "(2.4)"});
    t.push_back({"1", "YT-1", "011101001002", "m2", 3.600126, "(3.6)"});
    // --- end of drain PSG-1 and balcony YT-1 ---
    // --- building area JZMJ-1 ---
    // JZMJ-1, floor 1's building area over the walls' outer faces, x -0.12
    // to 6.1 and y -0.1 to 4.12: 6.22 x 4.22 = 26.2484 m2 ("26.248"); no
    // other building area meets it, so rule 3001 takes nothing.
    t.push_back({"1", "JZMJ-1", "011701001001", "m2", 26.2484, "(26.248)"});
    // --- end of building area JZMJ-1 ---
    return t;
}

class HouseDemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const fs::path dir = qntest::MakeDir("housedemo");
        fs::remove_all(dir / "House");
        project = new fs::path(dir / "House");
        run = new qntest::RunResult(qntest::RunProgram(
            {"/bin/bash", qntest::SourcePath("Samples/run-demo.sh"), qntest::SourcePath(".")}, "",
            {std::string("QN_DEMO_BIN=") + qntest::BuildPath("bin"), "QN_DEMO_DIR=" + dir.string(),
             "QN_DEMO_SAMPLES=House", "QN_HOME=" + qntest::DataHome().string()}));
    }
    static void TearDownTestSuite()
    {
        delete run;
        delete project;
        run = nullptr;
        project = nullptr;
    }

    static fs::path* project;
    static qntest::RunResult* run;
};

fs::path* HouseDemoTest::project = nullptr;
qntest::RunResult* HouseDemoTest::run = nullptr;

TEST_F(HouseDemoTest, ResultRowsHoldTheHandTable)
{
    ASSERT_EQ(run->code, 0) << run->out << run->err;
    std::vector<Row> rows = ResultRows(*project / "project.qndb");
    std::vector<Row> expected = HandTable();
    for (const Row& r : rows)
        EXPECT_TRUE(std::regex_match(r.item, std::regex("[0-9]{12}|[0-9]+-[0-9]+"))) << r.component << " " << r.item;
    std::sort(rows.begin(), rows.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(rows.size(), expected.size()) << run->out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].floor + " " + expected[i].component + " " + expected[i].item + " " + expected[i].formula);
        EXPECT_EQ(rows[i].floor, expected[i].floor);
        EXPECT_EQ(rows[i].component, expected[i].component);
        EXPECT_EQ(rows[i].item, expected[i].item);
        EXPECT_EQ(rows[i].unit, expected[i].unit);
        EXPECT_NEAR(rows[i].quantity, expected[i].quantity, 1e-4);
        EXPECT_EQ(rows[i].formula, expected[i].formula);
    }
}

// Every family of the House has its rules: no line says a rule has no
// calculation.
TEST_F(HouseDemoTest, EveryFamilyIsCalculated)
{
    EXPECT_EQ(run->out.find("该规则没有计算方法"), std::string::npos) << run->out;
    EXPECT_EQ(run->out.find("不写结果"), std::string::npos) << run->out;
    // Every calculated type has its installed items.
    EXPECT_EQ(run->out.find("获取计算规则出错"), std::string::npos) << run->out;
    // The result list is answered, not cancelled.
    EXPECT_EQ(run->out.find("计算结果: no more input, cancelled"), std::string::npos) << run->out;
}

TEST_F(HouseDemoTest, TheBillIsPrintedAndItsFilesNamed)
{
    ASSERT_EQ(run->code, 0) << run->out << run->err;
    EXPECT_NE(run->out.find("工程量清单\n工程名称: House 示例住宅\n日期: "), std::string::npos) << run->out;
    EXPECT_NE(run->out.find("\n明细 97 行\n== 基础层\n"), std::string::npos) << run->out;
    // The concrete walls: the item on floor 1, its component and its two
    // rows (2.758 + 1.883 = 4.641 m3), and the item's total.
    EXPECT_NE(run->out.find("\n== 1层\n"), std::string::npos);
    EXPECT_NE(run->out.find("\n  010504001001 直形墙 | 4.641 m3\n    Q-1 (混凝土墙) | 4.641 m3"
                            "\n      2.758 | ((0.2*6)*3.3-扣梁0.56-扣柱0.264-扣门窗洞口0.378)"
                            "\n      1.883 | ((0.2*4)*3.3-扣柱0.264-扣板0.043-扣门窗洞口0.45)\n"),
              std::string::npos)
        << run->out;
    // The strip foundation's four segments under one component.
    EXPECT_NE(run->out.find("\n  010501002001 带形基础 | 10.800 m3\n    TJ-1 (条形基础) | 10.800 m3\n"), std::string::npos);
    const std::string totals = run->out.substr(std::min(run->out.find("\n== 合计 (按项目)"), run->out.size()));
    EXPECT_NE(totals.find("\n  010504001001 直形墙 | 4.641 m3"), std::string::npos) << run->out;
    // A quota line in 10m3 prices what its bill line bills: the slabs'
    // 2.693 + 2.244 = 4.937 m3 are 0.2693 + 0.2244 = 0.4937 10m3 (at three
    // decimals 0.269 + 0.224 = 0.493 would price 4.93 m3).
    EXPECT_NE(totals.find("\n  010505003001 平板 | 4.937 m3\n"), std::string::npos) << run->out;
    EXPECT_NE(totals.find("\n  5-38 现浇混凝土 平板 C30 | 0.4937 10m3\n"), std::string::npos) << run->out;
    EXPECT_NE(run->out.find("\n  5-38 现浇混凝土 平板 C30 | 0.2693 10m3\n    B-1 (现浇板) | 0.2693 10m3\n"
                            "      0.2693 | ((24*0.12-扣梁0.168-扣柱0.019))/10\n"),
              std::string::npos)
        << run->out;
    // The pile's two measures under its one type; the tamping and the
    // balcony's panels, which have no bill code of their own in their
    // measure, as quota lines; the drain's body as an other member.
    for (const char* line : {"010302001001 泥浆护壁成孔灌注桩 体积 | 1.920 m3", "010302001002 泥浆护壁成孔灌注桩 桩长 | 12.000 m",
                             "1-127 原土打夯 | 36.000 m2", "5-52 现浇混凝土 栏板 C30 | 2.400 m",
                             "010507007001 其他构件 排水沟 | 0.893 m3"})
        EXPECT_NE(totals.find(std::string("\n  ") + line + "\n"), std::string::npos) << line << "\n" << run->out;
    // Unlike work has a line of its own: the formwork of each kind of
    // foundation, each cushion, the room's floor and the balcony's.
    for (const char* line : {"011702001001 基础模板 带形基础 | 24.000 m2", "011702001002 基础模板 带形基础垫层 | 4.000 m2",
                             "011702001003 基础模板 独立基础 | 2.000 m2", "011702001004 基础模板 满堂基础 | 14.000 m2",
                             "011702001005 基础模板 井坑 | 1.600 m2", "010501001001 垫层 带形基础 | 2.800 m3",
                             "010501001002 垫层 基础梁 | 0.288 m3", "010501001003 垫层 独立基础 | 0.144 m3",
                             "010501001004 垫层 排水沟 | 0.504 m3", "011101001001 水泥砂浆楼地面 室内 | 21.848 m2",
                             "011101001002 水泥砂浆楼地面 阳台 | 3.600 m2"})
        EXPECT_NE(totals.find(std::string("\n  ") + line + "\n"), std::string::npos) << line << "\n" << run->out;
    EXPECT_NE(totals.find("\n== 合计 (按构件类型)"), std::string::npos);
    EXPECT_NE(totals.find("\n  框架柱 | 010502001001 矩形柱 | 4.032 m3"), std::string::npos);
    // Every type is named by its layer.
    EXPECT_NE(totals.find("\n  基础梁 | 010501001002 垫层 基础梁 | 0.288 m3"), std::string::npos) << run->out;
    EXPECT_NE(totals.find("\n  井坑 | 011702001005 基础模板 井坑 | 1.600 m2"), std::string::npos) << run->out;
    EXPECT_EQ(totals.find("\n  类型 "), std::string::npos) << run->out;
    // The last lines name what was written, beside the project copy.
    const std::string tail = run->out.substr(run->out.rfind("demo House: wrote") == std::string::npos
                                                 ? 0
                                                 : run->out.find("demo House: wrote"));
    for (const char* file : {"bill.csv", "bill.html", "building-3d.png"}) {
        SCOPED_TRACE(file);
        EXPECT_NE(tail.find("demo House: wrote " + (*project / file).string()), std::string::npos) << run->out;
        EXPECT_GT(fs::file_size(*project / file), 0u);
    }
    // The picture is a PNG.
    EXPECT_EQ(qntest::ReadFile(*project / "building-3d.png").substr(1, 3), "PNG");
    const std::string csv = qntest::ReadFile(*project / "bill.csv");
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF工程名称,House 示例住宅\r\n日期,", 0), 0u) << csv.substr(0, 200);
    EXPECT_NE(csv.find("\r\n楼层,项目,构件,构件类型,工程量,单位,计算式,小计\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n1层,010506001001 直形楼梯,LT-1,梯段,2.808,m2,(2.808),\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n全部楼层,010504001001 直形墙,,,4.641,m3,,项目合计\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n全部楼层,5-38 现浇混凝土 平板 C30,,,0.4937,10m3,,项目合计\r\n"), std::string::npos);
}

}  // namespace
