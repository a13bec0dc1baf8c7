// A wall's quantities through the whole-project run: one concrete wall on
// floor 1 with a bill line for each of its items, the rules chosen on the
// lines, the attachment sizes on the lines; the Result rows read back.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ShapeKinds/ComponentEntities.h"

namespace wallrun_test {

using calrun::BillLine;
using calrun::ExpectRows;

TEST(WallRunTest, EachItemOfAConcreteWallGetsItsQuantityAndFormula)
{
    calrun::Project p;
    p.components = {calrun::Wall("W1", "200",
                                 {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\;"),
                                  BillLine("02", "m2", "3020201\\1002;3020202\\20;3020203\\;"),
                                  BillLine("03", "m2", "3020301\\1002;3020302\\20;3020303\\;",
                                           "超高模板起算高度(mm)\\2400"),
                                  BillLine("04", "m2", "3020401\\1001;3020402\\;3020403\\;"),
                                  BillLine("05", "m3", "3020501\\1001;3020502\\;3020503\\;",
                                           "附墙厚度(mm)\\240;附墙高度(mm)\\1200"),
                                  BillLine("06", "m3", "3020601\\1001;3020602\\;3020603\\;",
                                           "压顶断面宽度(mm)\\300;压顶断面厚度(mm)\\100")})};
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.CentreLine<CQnDbWall>(ids[0], "W1", AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 200);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("wallrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;

    // Faces count both sides and the item keeps half: two 6 m x 3 m faces
    // give 36 m2 and the two 0.2 m x 3 m ends 1.2; above 2400 mm the faces
    // 2 x 6 x 0.6 = 7.2 and the ends 2 x 0.2 x 0.6 = 0.24.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"30201", "m3", 3.6, "((0.2*6)*3)"},
                        {"30202", "m2", 37.2, "(6*6+增加端面1.2)"},
                        {"30203", "m2", 7.44, "(1.2*6+增加端面0.24)"},
                        {"30204", "m2", 18, "(3*6)"},
                        {"30205", "m3", 1.728, "((0.24*1.2)*6)"},
                        {"30206", "m3", 0.18, "((0.3*0.1)*6)"}},
                       r.out);
}

// Two walls crossing and a column on the first: the thinner wall gives way
// where they overlap, the form faces lose every overlap, and the column
// takes its share of the first wall.
TEST(WallRunTest, CrossingWallsAndAColumnAreDeducted)
{
    calrun::Project p;
    p.shapes = {calrun::RectColumnShape()};
    p.components = {
        calrun::Wall("W1", "200",
                     {BillLine("01", "m3", "3020101\\1002;3020102\\;3020103\\1,10;"),
                      BillLine("02", "m2", "3020201\\1002;3020202\\;3020203\\1,10;")}),
        calrun::Wall("W2", "240",
                     {BillLine("01", "m3", "3020101\\1002;3020102\\;3020103\\1;"),
                      BillLine("02", "m2", "3020201\\1002;3020202\\;3020203\\1;")}),
        calrun::Column("K1", {}),
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.CentreLine<CQnDbWall>(ids[0], "W1", AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 200);
        d.CentreLine<CQnDbWall>(ids[1], "W2", AcGePoint3d(3000, -1000, 0), AcGePoint3d(3000, 1000, 0), 240);
        d.Polyline<QnAcDbPole>(ids[2], "K1", samplewriter::Rect(800, -200, 1200, 200));
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("walldeduct", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // W1 gives way to the thicker W2 (240 x 200 x 3000 = 0.144 m3, faces
    // 2 x 240 x 3000 = 1.44 m2); form faces always lose the overlap, so W2's
    // lose 2 x 200 x 3000 = 1.2 m2; the column takes 400 x 200 x 3000 =
    // 0.24 m3 and 2 x 400 x 3000 = 2.4 m2 of W1.
    ExpectRows(calrun::Results(folder, ids[0]), {{"30201", "m3", 3.216, "((0.2*6)*3-扣同类构件重叠0.144-扣柱0.24)"},
                                                {"30202", "m2", 32.16, "(6*6-扣同类构件重叠1.44-扣柱2.4)"}},
               r.out);
    ExpectRows(calrun::Results(folder, ids[1]),
               {{"30201", "m3", 1.44, "((0.24*2)*3)"}, {"30202", "m2", 10.8, "(6*2-扣同类构件重叠1.2)"}}, r.out);
}

}  // namespace wallrun_test
