// Bay and corner bay windows through the whole-project run: the walls that
// hold them lose the hole behind the bay, and the corner bay, placed on the
// corner of its two walls, measures its glazing and its wall opening.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace baywallrun_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

std::string Rules(int type, const char* item, int rule)
{
    const std::string id = std::to_string(type) + item;
    return id + "01\\" + std::to_string(rule) + ";" + id + "02\\;" + id + "03\\;";
}

// A wall's body less the openings it holds.
samplewriter::Component Wall(const char* name)
{
    return calrun::Wall(name, "200", {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\37;")});
}

// A bay window 900 above the floor, its opening W 1500 wide and H1 1200
// high, its glazing 1500 high; a corner bay (glazed at both ends) takes its
// opening widths from the drawing.
samplewriter::Component Bay(int type, int shape, std::vector<samplewriter::Line> lines)
{
    return {type, "P1", 1, "",
            {{Q, CComParmsSet_ParmName::VectorID, "飘窗形状", std::to_string(shape)}, {Q, "ldgd", "离地高度(mm)", "900"}},
            shape,
            {{"a", "a", type == 604 ? "1800" : "0"}, {"b", "b", "500"}, {"b1", "b1", "100"}, {"h1", "h1", "100"},
             {"h2", "h2", "100"}, {"H", "H", "1500"}, {"W", "W", "1500"}, {"H1", "H1", "1200"}},
            std::move(lines)};
}

TEST(BayWallRunTest, TheWallBehindABayLosesItsHole)
{
    calrun::Project p;
    p.components = {Wall("W1"), Bay(604, 60401, {})};
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.CentreLine<CQnDbWall>(ids.at(0), "W1", AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 200);
        // The bay's opening in W1 from x 2000 to 3500.
        auto* bay = d.Outlined<CQnDbPC>(ids.at(1), "P1", samplewriter::Rect(2000, -100, 3500, 100));
        bay->SetHostEnt(1);
        d.Append(bay);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("baywallrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // 0.2 x 6 x 3 = 3.6, less the hole 1.5 x 1.2 x 0.2 = 0.36 from 0.9 to
    // 2.1 through the wall.
    calrun::ExpectRows(calrun::Results(folder, ids[0]), {{"30201", "m3", 3.24, "((0.2*6)*3-扣门窗洞口0.36)"}}, r.out);
}

TEST(BayWallRunTest, ACornerBayWrapsTheCornerOfItsTwoWalls)
{
    calrun::Project p;
    p.components = {Wall("WA"), Wall("WB"),
                    Bay(605, 60501,
                        {BillLine("01", "m2", Rules(605, "01", 1029)), BillLine("13", "m2", Rules(605, "13", 1081))})};
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        // WA along y 0 from x 0 to 4000, WB along x 4000 up to y 3000: the
        // corner's outer side lies south-east of (4000, 0).
        d.CentreLine<CQnDbWall>(ids.at(0), "WA", AcGePoint3d(0, 0, 0), AcGePoint3d(4000, 0, 0), 200);
        d.CentreLine<CQnDbWall>(ids.at(1), "WB", AcGePoint3d(4000, 0, 0), AcGePoint3d(4000, 3000, 0), 200);
        // The hole through both: up WB to y 1200, back along WA to x 3000.
        auto* bay = d.Outlined<CQnDbPC_Diff>(
            ids.at(2), "P1", {{3900, 1200}, {3900, 100}, {3000, 100}, {3000, -100}, {4100, -100}, {4100, 1200}});
        bay->SetHostEnt(1);
        d.Append(bay);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("cornerbayrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // WB's leg runs north and turns a quarter counter-clockwise onto WA's
    // (west): WB is wall 1, DK1 1200, DK2 1000. Each wall loses its part of
    // the hole, 1.2 high from 0.9: WA 0.2 x 4 x 3 = 2.4 less x 3 to 4,
    // 1 x 0.2 x 1.2 = 0.24; WB 0.2 x 3 x 3 = 1.8 less y 0 to 1.2, 0.288.
    calrun::ExpectRows(calrun::Results(folder, ids[0]), {{"30201", "m3", 2.16, "((0.2*4)*3-扣门窗洞口0.24)"}}, r.out);
    calrun::ExpectRows(calrun::Results(folder, ids[1]), {{"30201", "m3", 1.512, "((0.2*3)*3-扣门窗洞口0.288)"}},
                       r.out);
    // The glass 500 out of the outer faces: along WB from y 1200 + 0 to the
    // corner 500 + 100 east of the axis, 1800; along WA from 600 south of it
    // to x 3000, 1600; the two glazed ends 500 each: 4.4 x 1.5 = 6.6. The
    // opening: the head through both walls (1.3 + 0.9) x 0.2 and the two
    // jambs 1.2 x 0.2 each, (2.2 + 1.2 x 2) x 0.2 = 0.92.
    calrun::ExpectRows(calrun::Results(folder, ids[2]),
                       {{"60501", "m2", 6.6, "(4.4*1.5)"}, {"60513", "m2", 0.92, "((2.2+1.2*2)*0.2)"}}, r.out);
}

}  // namespace baywallrun_test
