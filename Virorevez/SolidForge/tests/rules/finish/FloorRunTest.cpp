// A room's floor finish through the whole-project run: its area, its
// perimeter less the door's width and its upturn along the wall less the
// door's opening.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "RoomFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace floorrun_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

TEST(FloorRunTest, AreaPerimeterAndUpturnOfARoomWithADoor)
{
    calrun::Project p;
    p.shapes = room::Shapes();
    p.components = {
        {702, "F1", 1, "", {{Q, GjParam::Zs::strDibg, "底标高(mm)", "0"}, {Q, GjParam::Zs::strJdbg, "顶标高(mm)", "0"}},
         0, {}, {BillLine("01", "m2", "7020101\\1087;7020102\\;7020103\\;"),
                 BillLine("04", "m", "7020401\\1087;7020402\\;7020403\\37;"),
                 BillLine("03", "m2", "7020301\\1087;7020302\\;7020303\\37;", "起卷高度(mm)\\150")}},
        room::W1(),
        room::D1(),
        room::C1(),
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Polyline<QnAcDbFloor>(ids[0], "F1", samplewriter::Rect(0, 100, 6000, 4100));
        room::DrawRoom(d, ids[1], ids[2], ids[3]);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("floorrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // 6 x 4 = 24 m2. The perimeter 2 x (6 + 4) = 20 m less the 0.9 of the
    // room's edge that lies on D1's outline (C1 sits 900 above the floor).
    // The upturn runs along W1's face only, 6 x 0.15 = 0.9 m2 (24.9 with the
    // floor), and D1's opening (200.06 thick, 2100 high) takes 0.9 x 0.15 =
    // 0.135 of it.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"70201", "m2", 24, "(24)"},
                        {"70204", "m", 19.1, "(20-扣门窗洞口0.9)"},
                        {"70203", "m2", 24.765, "(24.9-扣门窗洞口0.135)"}},
                       r.out);
}

}  // namespace floorrun_test
