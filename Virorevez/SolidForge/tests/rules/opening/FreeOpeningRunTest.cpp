// A door standing outside every wall through the whole-project run: it is
// calculated on its floor, and drawn as its band it follows the band's
// centre line at its bottom, so its area and reveals are measured along
// that line and its frame is deducted at its own height.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace freeopeningrun_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

TEST(FreeOpeningRunTest, ADoorOutsideTheWallsFollowsItsCentreLine)
{
    using P = CComParmsSet_ParmName;
    calrun::Project p;
    p.shapes = {samplewriter::RectDoorShape()};
    p.components = {
        {601, "M1", 1, "", {{Q, P::Length, "洞口宽(mm)", "900"}, {Q, P::Width, "洞口高(mm)", "2100"},
                            {Q, "ldgd", "离地高度(mm)", "300"}, {Q, P::VectorID, "洞口形状", "60101"}},
         60101, {{"W", "洞口宽W", "900"}, {"H", "洞口高H", "2100"}},
         {BillLine("01", "m2", "6010101\\1062;6010102\\;6010103\\42;", "附件高度(mm)\\0;门窗框扣减宽度(mm)\\50;门槛缝扣减高度(mm)\\20"),
          BillLine("03", "m2", "6010301\\1063;6010302\\;6010303\\;", "门窗内侧计算粉刷宽度(mm)\\200")}},
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        // 900 long from x 1000 to 1900, 100 thick, standing free.
        d.Append(d.Outlined<CQnDbDoor>(ids[0], "M1", samplewriter::Rect(1000, 500, 1900, 600)));
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("freeopeningrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // Along the centre line 0.9 long: the area 0.9 x (2.1 + 0) = 1.89, less
    // what the frame and the threshold gap take: the clear face 0.8 long
    // (0.05 off each end) from 0.02 above the door's bottom up to 0.05
    // below its head, 0.8 x 2.03 = 1.624, leaves 0.266. The reveal plaster
    // 0.2 wide round it but its bottom: 2 x (2.1 + 0.9) - 0.9 = 5.1, x 0.2
    // = 1.02.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"60101", "m2", 1.624, "(0.9*(2.1+0)-扣门窗框0.266)"}, {"60103", "m2", 1.02, "((6-0.9)*0.2)"}},
                       r.out);
}

}  // namespace freeopeningrun_test
