// A column's quantities through the whole-project run: a 400 x 400 column
// standing in a wall on floor 1, its bill lines choosing the rules, the
// over-height start on the lines; the Result rows read back.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ShapeKinds/ComponentEntities.h"

namespace columnrun_test {

using calrun::BillLine;

TEST(ColumnRunTest, BodyFacesAndOverHeightPartsOfAColumnInAWall)
{
    const char* start = "超高模板起算高度(mm)\\2400";
    calrun::Project p;
    p.shapes = {calrun::RectColumnShape()};
    p.components = {
        calrun::Column("K1", {BillLine("01", "m3", "2010101\\1007;2010102\\;2010103\\;"),
                              BillLine("02", "m2", "2010201\\1008;2010202\\;2010203\\4;"),
                              BillLine("03", "m2", "2010301\\1009;2010302\\;2010303\\;", start),
                              BillLine("04", "m3", "2010401\\1104;2010402\\;2010403\\;", start)}),
        calrun::Wall("W1", "200", {}),
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Polyline<QnAcDbPole>(ids[0], "K1", samplewriter::Rect(800, -200, 1200, 200));
        d.CentreLine<CQnDbWall>(ids[1], "W1", AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 200);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("columnrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // The faces x = 800 and x = 1200 lie in the wall over y -100..100:
    // 2 x 0.2 x 3 = 1.2 m2 go; above 2400 the four faces give
    // 4 x 0.4 x 0.6 = 0.96 m2 and the body 0.4 x 0.4 x 0.6 = 0.096 m3.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"20101", "m3", 0.48, "(0.16*3)"},
                        {"20102", "m2", 3.6, "(1.6*3-扣墙1.2)"},
                        {"20103", "m2", 0.96, "(1.6*0.6)"},
                        {"20104", "m3", 0.096, "(0.16*0.6)"}},
                       r.out);
}

}  // namespace columnrun_test
