// The Room's ceiling and the insulation on W1's outer face through the
// whole-project run: the ceiling's area and volume, the layer's face with
// the reveals and openings, its volume and the layer along its axis.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "RoomFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace finishlayersrun_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

TEST(FinishLayersRunTest, CeilingAndInsulationOfTheRoom)
{
    const std::string layer = "起算标高(mm)\\保温层底标高;计算高度(mm)\\保温层高度";
    calrun::Project p;
    p.shapes = room::Shapes();
    p.components = {
        {710, "T1", 1, "", {{Q, GjParam::Zs::strDibg, "底标高(mm)", "3000"}, {Q, GjParam::Zs::strJdbg, "顶标高(mm)", "3000"}},
         0, {}, {BillLine("01", "m2", "7100101\\1087;7100102\\;7100103\\;"),
                 BillLine("03", "m3", "7100301\\1087;7100302\\;7100303\\;", "厚度(mm)\\20")}},
        {712, "B1", 1, "",
         {{Q, GjParam::Zs::strJdbg, "顶标高(mm)", "3000"},
          {Q, GjParam::Zs::strDibg, "底标高(mm)", "0"},
          {Q, "d_dDibg", "底标高(mm)", "0"},
          {Q, "hd", "厚度(mm)", "40"}},
         0, {}, {BillLine("01", "m2", "7120101\\1087;7120102\\4;7120103\\37;", layer + ";门.窗.洞侧壁粉刷宽度(mm)\\200"),
                 BillLine("02", "m3", "7120201\\1087;7120202\\;7120203\\37;", layer),
                 BillLine("03", "m2", "7120301\\1115;7120302\\;7120303\\;", layer)}},
        room::W1(),
        room::D1(),
        room::C1(),
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Polyline<QnAcDbCeiling>(ids[0], "T1", samplewriter::Rect(0, 100, 6000, 4100));
        // The layer on W1's outer face (y -100), 0 to 3000.
        auto* layer = new QnAcDbBwc();
        layer->addVertexAt(0, AcGePoint2d(0, -100));
        layer->addVertexAt(1, AcGePoint2d(6000, -100));
        static_cast<CBGLine*>(layer->GetBGData())->SetDingBG(3000, 3000);
        layer->GetBGData()->AppendBGMode(CBGData::kOwnTop);
        d.Note(layer->SetComId(ids[1]) == 1 && layer->SetGjName("B1") == 1);
        d.Append(layer);
        room::DrawRoom(d, ids[2], ids[3], ids[4]);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("finishlayersrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // The ceiling 6 x 4 = 24, 20 thick 0.48.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"71001", "m2", 24, "(24)", 1e-6}, {"71003", "m3", 0.48, "(0.48)", 1e-6}}, r.out);
    // The layer 6 x 3 = 18 (x 0.04 = 0.72 m3). Reveals 200 wide: D1 5.1 and
    // C1 6.6, 11.7 x 0.2 = 2.34. Moved 1 mm (0.04 for m3) into W1 it lies in
    // D1 (0.9 x 2.1 = 1.89) and C1 (1.5 x 1.8 = 2.7): 4.59, x 0.04 = 0.1836.
    // Along the axis the band's face: 18.
    calrun::ExpectRows(calrun::Results(folder, ids[1]),
                       {{"71201", "m2", 15.75, "(3*6+增加门窗侧壁2.34-扣门窗洞口4.59)", 1e-6},
                        {"71202", "m3", 0.5364, "((3*0.04)*6-扣门窗洞口0.184)", 1e-6},
                        {"71203", "m2", 18, "(18)", 1e-6}},
                       r.out);
}

}  // namespace finishlayersrun_test
