// A room's wall face through the whole-project run: its plaster less the
// door, the window and the skirting band, and its skirting less the door.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "RoomFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace wallfacerun_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

TEST(WallFaceRunTest, PlasterAndSkirtingOfTheRoomsWallFace)
{
    calrun::Project p;
    p.shapes = room::Shapes();
    p.components = {
        {704, "M1", 1, "",
         {{Q, GjParam::Zs::strJdbg, "顶标高(mm)", "3000"},
          {Q, GjParam::Zs::strDibg, "底标高(mm)", "0"},
          {Q, "hd", "厚度(mm)", "20"},
          {Q, "TJXHigh", "踢脚高度(mm)", "150"}},
         0, {}, {BillLine("01", "m2", "7040101\\1087;7040102\\;7040103\\37,63;",
                          "起算标高(mm)\\装饰底标高;计算高度(mm)\\装饰高度"),
                 BillLine("04", "m", "7040401\\1087;7040402\\;7040403\\37;")}},
        room::W1(),
        room::D1(),
        room::C1(),
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        // The face line on W1's room side (y 100), 0 to 3000.
        auto* face = new QnAcDbWallDerocate();
        face->addVertexAt(0, AcGePoint2d(0, 100));
        face->addVertexAt(1, AcGePoint2d(6000, 100));
        static_cast<CBGLine*>(face->GetBGData())->SetDingBG(3000, 3000);
        face->GetBGData()->AppendBGMode(CBGData::kOwnTop);
        d.Note(face->SetComId(ids[0]) == 1 && face->SetGjName("M1") == 1);
        d.Append(face);
        room::DrawRoom(d, ids[1], ids[2], ids[3]);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("wallfacerun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // The face 6 x 3; shifted 0.03 into W1 it lies inside D1 (0.9 x 2.1 =
    // 1.89) and C1 (1.5 x 1.8 = 2.7): 4.59. Below 150 what is left is
    // (6 - 0.9) x 0.15 = 0.765. The skirting 6 m; D1 takes 0.9 x 0.15 =
    // 0.135 m2 of its band, / 0.15 = 0.9 m.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"70401", "m2", 12.645, "(3*6-扣门窗洞口4.59-扣踢脚0.765)", 1e-6},
                        {"70404", "m", 5.1, "(6-扣门窗洞口0.9)", 1e-6}},
                       r.out);
}

}  // namespace wallfacerun_test
