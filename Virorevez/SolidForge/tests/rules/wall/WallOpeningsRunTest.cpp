// A wall with a door and a window through the whole-project run: the wall's
// body, formwork and face lose both openings; the openings' own items have
// their own rows.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace wallopeningsrun_test {

using calrun::BillLine;

// The wall W1 from (0, 0) to (6000, 0), the door M1 from x 1000 to 1900 and
// the window C1 from x 3000 to 4500 in it.
void DrawWallDoorAndWindow(samplewriter::Drawing& d, const std::vector<int>& ids)
{
    d.CentreLine<CQnDbWall>(ids[0], "W1", AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 200);
    auto* door = d.Outlined<CQnDbDoor>(ids[1], "M1", samplewriter::Rect(1000, -100, 1900, 100));
    door->SetHostEnt(1);
    d.Append(door);
    auto* window = d.Outlined<CQnDbWindow>(ids[2], "C1", samplewriter::Rect(3000, -100, 4500, 100));
    window->SetHostEnt(1);
    d.Append(window);
}

TEST(WallOpeningsRunTest, BodyFormworkAndFaceLoseTheDoorAndTheWindow)
{
    calrun::Project p;
    p.shapes = {samplewriter::RectDoorShape(), samplewriter::RectWindowShape()};
    p.components = {
        calrun::Wall("W1", "200",
                     {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\37;"),
                      BillLine("02", "m2", "3020201\\1001;3020202\\20;3020203\\37;"),
                      BillLine("04", "m2", "3020401\\1001;3020402\\;3020403\\37;")}),
        calrun::Opening(601, "M1", "900", "2100", "0", {BillLine("01", "m2", "6010101\\1062;6010102\\;6010103\\;", "附件高度(mm)\\0")}),
        calrun::Opening(602, "C1", "1500", "1500", "900", {}),
    };
    p.draw = DrawWallDoorAndWindow;
    std::vector<int> ids;
    const auto folder = calrun::Make("wallopeningsrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // The wall 6 x 0.2 x 3 = 3.6 m3, its faces 2 x 6 x 3 = 36 m2 and ends
    // 2 x 0.2 x 3 = 1.2 m2, its one face 18 m2. The door 0.9 x 2.1 = 1.89
    // m2 and the window 1.5 x 1.5 = 2.25 m2 (sill 0.9), 4.14 m2 together:
    // the body loses 4.14 x 0.2 = 0.828 (2.772), the formwork both sides of
    // both, 8.28 (28.92), the face one side, 4.14 (13.86).
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"30201", "m3", 2.772, "((0.2*6)*3-扣门窗洞口0.828)"},
                        {"30202", "m2", 28.92, "(6*6+增加端面1.2-扣门窗洞口8.28)"},
                        {"30204", "m2", 13.86, "(3*6-扣门窗洞口4.14)"}},
                       r.out);
    // The door's own area: 0.9 x (2.1 + 0) = 1.89, the wall's deduction
    // not taken from it.
    calrun::ExpectRows(calrun::Results(folder, ids[1]), {{"60101", "m2", 1.89, "(0.9*(2.1+0))"}}, r.out);
}

// A door whose width is no number and a window whose sill lies past any
// building are named with the value and write no row; the wall is still
// measured.
TEST(WallOpeningsRunTest, OpeningsWithABadSizeOrSillAreNamed)
{
    calrun::Project p;
    p.shapes = {samplewriter::RectDoorShape(), samplewriter::RectWindowShape()};
    p.components = {
        calrun::Wall("W1", "200", {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\37;")}),
        calrun::Opening(601, "M1", "nan", "2100", "0", {BillLine("01", "m2", "6010101\\1062;6010102\\;6010103\\;", "附件高度(mm)\\0")}),
        calrun::Opening(602, "C1", "1500", "1500", "-1e308",
                        {BillLine("01", "m2", "6020101\\1062;6020102\\;6020103\\;", "附件高度(mm)\\0")}),
    };
    p.draw = DrawWallDoorAndWindow;
    std::vector<int> ids;
    const auto folder = calrun::Make("badopenings", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    EXPECT_NE(r.out.find("构件名称:M1 参数值无效:Length(洞口宽)=nan"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("构件名称:C1 参数值无效:ldgd(离地高度)=-1e308"), std::string::npos) << r.out;
    EXPECT_TRUE(calrun::Results(folder, ids[1]).empty());
    EXPECT_TRUE(calrun::Results(folder, ids[2]).empty());
    EXPECT_FALSE(calrun::Results(folder, ids[0]).empty()) << r.out;
}

}  // namespace wallopeningsrun_test
