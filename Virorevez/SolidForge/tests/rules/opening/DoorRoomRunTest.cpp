// The door, window and sill board of the Room project through the
// whole-project run: the opening areas less their frame, the reveal of the
// door, the window's perimeter and reveal plaster, the board's volume.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "RoomFixture.h"

namespace doorroomrun_test {

using calrun::BillLine;

TEST(DoorRoomRunTest, OpeningsAndSillBoardGiveTheirRows)
{
    const calrun::Project p = room::Project(
        {room::W1(),
         room::D1({BillLine("01", "m2", "6010101\\1062;6010102\\;6010103\\42;",
                            "附件高度(mm)\\0;门窗框扣减宽度(mm)\\50;门槛缝扣减高度(mm)\\20"),
                   BillLine("03", "m2", "6010301\\1086;6010302\\;6010303\\;")}),
         room::C1({BillLine("01", "m2", "6020101\\1029;6020102\\;6020103\\42;", "门窗框扣减宽度(mm)\\50"),
                   BillLine("05", "m", "6020501\\1061;6020502\\;6020503\\;"),
                   BillLine("06", "m2", "6020601\\1063;6020602\\;6020603\\;", "门窗内侧计算粉刷宽度(mm)\\100")}),
         room::SB1({BillLine("01", "m3", "6080101\\1049;6080102\\;6080103\\;")})});
    std::vector<int> ids;
    const auto folder = calrun::Make("doorroomrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // D1: the face 0.9 x (2.1 + 0) = 1.89; the clear box keeps x from -450
    // + 50 to 450 - 50 and z from the threshold gap 20 up: 0.8 x 2.08 =
    // 1.664, so the frame takes 0.226. The reveal: P = 2 x (0.9 + 2.1) = 6,
    // the bottom edge 0.9, depth 0.2: (6 - 0.9) x 0.2 = 1.02.
    calrun::ExpectRows(calrun::Results(folder, ids[1]),
                       {{"60101", "m2", 1.664, "(0.9*(2.1+0)-扣门窗框0.226)"}, {"60103", "m2", 1.02, "((6-0.9)*0.2)"}},
                       r.out);
    // C1: the section 1.5 x 1.8 = 2.7, a window's frame 0.05 on every side
    // leaves 1.4 x 1.7 = 2.38 (0.32 taken); P = 2 x (1.5 + 1.8) = 6.6 with
    // no bottom edge; the reveal plaster 6.6 x 0.1 = 0.66.
    calrun::ExpectRows(calrun::Results(folder, ids[2]),
                       {{"60201", "m2", 2.38, "(2.7-扣门窗框0.32)"},
                        {"60205", "m", 6.6, "(6.6-0)"},
                        {"60206", "m2", 0.66, "((6.6-0)*0.1)"}},
                       r.out);
    // SB1: the section 0.2 x 0.1 = 0.02 m2 along 1.5: 0.03 m3.
    calrun::ExpectRows(calrun::Results(folder, ids[3]), {{"60801", "m3", 0.03, "(0.02*1.5)"}}, r.out);
}

}  // namespace doorroomrun_test
