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

// M1's face line on W1's room side (y 100, 0 to 6000, 3000 high) and the
// room of W1, D1 and C1 (ids 0-3).
void DrawFaceAndRoom(samplewriter::Drawing& d, const std::vector<int>& ids)
{
    auto* face = new QnAcDbWallDerocate();
    face->addVertexAt(0, AcGePoint2d(0, 100));
    face->addVertexAt(1, AcGePoint2d(6000, 100));
    static_cast<CBGLine*>(face->GetBGData())->SetDingBG(3000, 3000);
    face->GetBGData()->AppendBGMode(CBGData::kOwnTop);
    d.Note(face->SetComId(ids[0]) == 1 && face->SetGjName("M1") == 1);
    d.Append(face);
    room::DrawRoom(d, ids[1], ids[2], ids[3]);
}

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
    p.draw = DrawFaceAndRoom;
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

TEST(WallFaceRunTest, RevealsAndColumnSidesAddedToTheRoomsWallFace)
{
    calrun::Project p;
    p.shapes = room::Shapes();
    p.shapes.push_back(calrun::RectColumnShape());
    p.components = {
        {704, "M1", 1, "",
         {{Q, GjParam::Zs::strJdbg, "顶标高(mm)", "3000"},
          {Q, GjParam::Zs::strDibg, "底标高(mm)", "0"},
          {Q, "hd", "厚度(mm)", "20"}},
         0, {}, {BillLine("02", "m2", "7040201\\1087;7040202\\4;7040203\\;",
                          "起算标高(mm)\\装饰底标高;计算高度(mm)\\装饰高度;门.窗.洞侧壁粉刷宽度(mm)\\200"),
                 BillLine("06", "m2", "7040601\\1087;7040602\\8;7040603\\;")}},
        room::W1(),
        room::D1(),
        room::C1(),
        calrun::Column("K1", {}),
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        DrawFaceAndRoom(d, ids);
        // K1 against the room face of W1.
        d.Polyline<QnAcDbPole>(ids[4], "K1", samplewriter::Rect(2800, 100, 3200, 500));
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("wallfaceadd", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // The face 6 x 3 = 18. Reveals 200 wide: D1 2.1 + 0.9 + 2.1 = 5.1 (its
    // kind-2 bottom left out), C1 2 x (1.5 + 1.8) = 6.6; 11.7 x 0.2 = 2.34.
    // K1's three faces in front of the line 1.2 x 3 = 3.6, less the 0.4 x 3
    // = 1.2 it covers of the face: 2.4.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"70402", "m2", 20.34, "(3*6+增加门窗侧壁2.34)", 1e-6},
                        {"70406", "m2", 20.4, "(3*6+增加柱侧面2.4)", 1e-6}},
                       r.out);
}

}  // namespace wallfacerun_test
