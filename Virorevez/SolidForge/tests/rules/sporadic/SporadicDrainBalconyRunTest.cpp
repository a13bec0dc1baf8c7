// A drain and a balcony in the Room through the whole-project run: the
// drain's body, formwork, cushion, cover plate and trench, the balcony's
// slab, panels and floor layer.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "RoomFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace sfdrainbalconyrun_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

TEST(SporadicDrainBalconyRunTest, DrainAndBalconyOfTheRoom)
{
    using P = CComParmsSet_ParmName;
    calrun::Project p;
    p.shapes = room::Shapes();
    p.info = {{"ZRDPG", "0"}, {"DXSWMode", "0"}};
    p.components = {
        {808, "DR1", 1, "", {{Q, P::VectorID, "排水沟形状", "80802"}, {Q, "IsMIRROR", "镜像", "0"}}, 80802,
         {{"B", "B", "400"}, {"b1", "b1", "120"}, {"b2", "b2", "120"}, {"h3", "h3", "300"}, {"H", "H", "420"}},
         {BillLine("01", "m3", "8080101\\1029;8080102\\;8080103\\;"),
          BillLine("02", "m2", "8080201\\1029;8080202\\;8080203\\;"),
          BillLine("03", "m3", "8080301\\1029;8080302\\;8080303\\;",
                   "垫层厚度(mm)\\100;垫层外伸宽度(mm)\\100;垫层相对位置\\0"),
          BillLine("05", "m3", "8080501\\1029;8080502\\;8080503\\;"),
          BillLine("07", "m3", "8080701\\1044;8080702\\;8080703\\;")}},
        {801, "YT1", 1, "",
         {{Q, "ctbhd", "厚度(mm)", "100"},
          {Q, "STRINFO", "栏板边", "2|1|2|1"},
          {Q, "lbhd", "栏板厚度(mm)", "100"},
          {Q, "lbgd", "栏板高度(mm)", "1000"}},
         0, {},
         {BillLine("01", "m3", "8010101\\1029;8010102\\;8010103\\;"),
          BillLine("02", "m", "8010201\\1029;8010202\\;8010203\\;"),
          BillLine("03", "m2", "8010301\\1091;8010302\\;8010303\\;", "楼地面底标高(mm)\\100")}},
        room::W1(),
        room::D1(),
        room::C1(),
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        auto* drain = new CQnDbPSG();
        drain->setClosed(false);
        drain->addVertexAt(0, AcGePoint2d(0, -2000));
        drain->addVertexAt(1, AcGePoint2d(10000, -2000));
        d.Note(drain->SetComId(ids[0]) == 1 && drain->SetGjName("DR1") == 1);
        d.Append(drain);
        d.Polyline<CQnDbOuterCom>(ids[1], "YT1", {{7000, -1200}, {10000, -1200}, {10000, 0}, {7000, 0}});
        room::DrawRoom(d, ids[2], ids[3], ids[4]);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("drainbalconyrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // The body 0.64 x 0.42 - 0.4 x 0.3 = 0.1488 m2, the faces 1.44 m high
    // in all, the cushion 0.84 x 0.1, the plate 0.5 x 0.1 and the trench
    // 0.84 wide from the ground down to the cushion's bottom at -0.52, all
    // along 10 m.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"80801", "m3", 1.488, "(0.1488*10)", 1e-6},
                        {"80802", "m2", 14.4, "(1.44*10)", 1e-6},
                        {"80803", "m3", 0.84, "(0.084*10)", 1e-6},
                        {"80805", "m3", 0.5, "(0.05*10)", 1e-6},
                        {"80807", "m3", 4.368, "(0.4368*10)", 1e-6}},
                       r.out);
    // The slab 3 x 1.2 x 0.1; the panels on the two 3 m edges; the floor
    // layer's surface 2 x 3.6 m2 and 8.4 m x 0.03 mm, half of it kept.
    calrun::ExpectRows(calrun::Results(folder, ids[1]),
                       {{"80101", "m3", 0.36, "(0.36)", 1e-6},
                        {"80102", "m", 6, "(6)", 1e-6},
                        {"80103", "m2", 3.600126, "(3.6)", 1e-6}},
                       r.out);
}

}  // namespace sfdrainbalconyrun_test
