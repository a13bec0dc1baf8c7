// A beam's quantities through the whole-project run: a 250 x 500 beam drawn
// as a band over a 400 x 400 column on floor 1, its bill lines choosing the
// rules; the Result rows read back.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ShapeKinds/ComponentEntities.h"

namespace beamrun_test {

using calrun::BillLine;

TEST(BeamRunTest, BodyAndFormworkOfABeamOverAColumn)
{
    calrun::Project p;
    p.shapes = {calrun::RectColumnShape(), calrun::RectBeamShape()};
    p.components = {
        calrun::Beam("L1", "2|2|0|2",
                     {BillLine("01", "m3", "1010101\\1012;1010102\\;1010103\\10;"),
                      BillLine("02", "m2", "1010201\\1013;1010202\\;1010203\\10;")}),
        calrun::Column("K1", {}),
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        // The band round the centre line (0, 0)-(6000, 0).
        d.Append(d.Outlined<CQnDbLiang>(ids[0], "L1", samplewriter::Rect(0, -125, 6000, 125)));
        d.Polyline<QnAcDbPole>(ids[1], "K1", samplewriter::Rect(2800, -200, 3200, 200));
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("beamrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // Body 0.125 m2 x 6 m, the column takes 0.4 x 0.25 x 0.5 = 0.05 m3;
    // the bottom and both sides (0.25 + 2 x 0.5) x 6 = 7.5 m2, of which
    // 0.4 x 0.25 + 2 x 0.4 x 0.5 = 0.5 m2 lie in the column.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"10101", "m3", 0.7, "(0.125*6-扣柱0.05)"}, {"10102", "m2", 7, "(1.25*6-扣柱0.5)"}}, r.out);
}

}  // namespace beamrun_test
