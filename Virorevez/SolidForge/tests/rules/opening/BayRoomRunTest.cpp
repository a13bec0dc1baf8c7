// A bay window through the whole-project run on the Room project: the
// second wall W2 holds the bay P1 on its outer face; each installed item of
// the bay gives its row.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "RoomFixture.h"
#include "ShapeKinds/ComponentEntities.h"

namespace bayroomrun_test {

using calrun::BillLine;

samplewriter::Component P1(std::vector<samplewriter::Line> lines)
{
    constexpr int Q = CComParmsSet_ParmName::SL_ParmType;
    return {604, "P1", 1, "",
            {{Q, CComParmsSet_ParmName::VectorID, "飘窗形状", "60404"}, {Q, "ldgd", "离地高度(mm)", "900"}},
            60404,
            {{"a", "a", "1800"}, {"b", "b", "600"}, {"b1", "b1", "100"}, {"h1", "h1", "100"}, {"h2", "h2", "100"},
             {"H", "H", "1500"}, {"t1", "t1", "200"}, {"t2", "t2", "200"}, {"W", "W", "1500"}, {"H1", "H1", "1200"},
             {"x1", "x1", "50"}},
            std::move(lines)};
}

std::string Rules(const char* item, int rule)
{
    return std::string("604") + item + "01\\" + std::to_string(rule) + ";604" + item + "02\\;604" + item + "03\\;";
}

TEST(BayRoomRunTest, TheBaysItemsGiveTheirRows)
{
    calrun::Project p;
    p.shapes = room::Shapes();
    p.components = {room::W1(),
                    room::D1(),
                    room::C1(),
                    calrun::Wall("W2", "240", {}),
                    P1({BillLine("01", "m2", Rules("01", 1029)), BillLine("02", "m3", Rules("02", 1029)),
                        BillLine("03", "m3", Rules("03", 1074)), BillLine("04", "m3", Rules("04", 1029)),
                        BillLine("09", "m2", Rules("09", 1029)), BillLine("10", "m2", Rules("10", 1029)),
                        BillLine("12", "m2", Rules("12", 1029)), BillLine("13", "m2", Rules("13", 1081)),
                        BillLine("15", "m2", Rules("15", 1083), "筒子板计算宽度(mm)\\200")})};
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        room::DrawRoom(d, ids.at(0), ids.at(1), ids.at(2));
        d.CentreLine<CQnDbWall>(ids.at(3), "W2", AcGePoint3d(14000, 0, 0), AcGePoint3d(17000, 0, 0), 240);
        // The bay's opening in W2, 1500 wide about x 15500; it projects to
        // the wall's right (-y).
        auto* bay = d.Outlined<CQnDbPC>(ids.at(4), "P1", samplewriter::Rect(14750, -120, 16250, 120));
        bay->SetHostEnt(1);
        d.Append(bay);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("bayroomrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // Both sides walled: the front glass 1.8 x 1.5; the top board 2.2 x 0.7
    // x 0.1; the bottom board inside the glass line with the piece in the
    // wall, 1.8 x 0.6 + 1.5 x 0.24 = 1.44 m2 x 0.1; the walls 2 x 0.2 x 0.7
    // x 1.5; the edge faces: two strips 1.8 x 0.05 and two bands 3.6 x 0.1
    // (T = 1,800,000 / 300 / 2 = 3000); the outer sheets (0.05 + 0.2 + 0.7)
    // x 1.5 per side; the wall 1.8 x 1.5 - 1.5 x 1.2; the reveals (1.5 +
    // 2.4) x 0.24; the lining (2.4 + 1.5) x 0.2.
    calrun::ExpectRows(calrun::Results(folder, ids[4]),
                       {{"60401", "m2", 2.7, "(1.8*1.5)"},
                        {"60402", "m3", 0.154, "(1.54*0.1)"},
                        {"60403", "m3", 0.144, "(1.44*0.1)"},
                        {"60404", "m3", 0.42, "((0.2+0.2)*0.7*1.5)"},
                        {"60409", "m2", 0.9, "((0.05*2+0.1+0.1)*3)"},
                        {"60410", "m2", 2.85, "((0.6*2+0.1*2+0.2+0.2+0.05*2)*1.5)"},
                        {"60412", "m2", 0.9, "(1.8*1.5-1.5*1.2)"},
                        {"60413", "m2", 0.936, "((1.5+1.2*2)*0.24)"},
                        {"60415", "m2", 0.78, "((1.2*2+1.5)*0.2)"}},
                       r.out);
}

}  // namespace bayroomrun_test
