// A House-like floor whose components lack parameters their solids need:
// the run names each such component and its missing parameters in an error
// line and writes no row of 0 or formula of zeros for it; the complete
// component beside them keeps its rows.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace missingparms_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

TEST(MissingParametersRunTest, AComponentWithoutItsSizesGivesAnErrorLineNotARow)
{
    using P = CComParmsSet_ParmName;
    calrun::Project p;
    p.shapes = {calrun::RectColumnShape()};
    p.components = {
        // The House's column with its section but without top and bottom.
        {201, "KZ-X", 1, "", {{Q, P::Width, "截面宽(mm)", "400"}, {Q, P::Length, "截面高(mm)", "400"}, {Q, P::VectorID, "截面形状", "20101"}},
         20101, {{"B", "截面宽B", "400"}, {"H", "截面高H", "400"}},
         {BillLine("01", "m3", "2010101\\1007;2010102\\;2010103\\;")}},
        // A wall without thickness and elevations.
        {302, "Q-X", 1, "", {}, 0, {}, {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\;")}},
        // A slab without thickness.
        {401, "B-X", 1, "", {{Q, GjParam::Jc::strDingBg, "顶标高(mm)", "3000"}}, 0, {},
         {BillLine("01", "m3", "4010101\\1033;4010102\\;4010103\\;")}},
        // A beam without section: no shape, no Width.
        {101, "KL-X", 1, "", {{Q, P::Length, "截面高(mm)", "500"}, {Q, GjParam::Jc::strDingBg, "顶标高(mm)", "3000"}}, 0,
         {}, {BillLine("01", "m3", "1010101\\1012;1010102\\;1010103\\;")}},
        calrun::Column("KZ-1", {BillLine("01", "m3", "2010101\\1007;2010102\\;2010103\\;")}),
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Polyline<QnAcDbPole>(ids[0], "KZ-X", samplewriter::Rect(-200, -200, 200, 200));
        d.CentreLine<CQnDbWall>(ids[1], "Q-X", AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 200);
        d.Append(d.Outlined<CQnDbBan>(ids[2], "B-X", samplewriter::Rect(0, 0, 6000, 4000)));
        d.Append(d.Outlined<CQnDbLiang>(ids[3], "KL-X", samplewriter::Rect(200, 3875, 5800, 4125)));
        d.Polyline<QnAcDbPole>(ids[4], "KZ-1", samplewriter::Rect(5800, 3800, 6200, 4200));
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("missingparms", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const struct {
        const char* name;
        const char* missing;
    } cases[] = {
        {"KZ-X", "dingbg(顶标高),dibg(底标高)"},
        {"Q-X", "qh(墙厚),dingbg(顶标高),dibg(底标高)"},
        {"B-X", "Width(板厚)"},
        {"KL-X", "Width(截面宽)"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NE(r.out.find(std::string("构件名称:") + cases[i].name + " 缺少参数:" + cases[i].missing +
                             " 该构件不计算，不写结果"),
                  std::string::npos)
            << r.out;
        EXPECT_TRUE(calrun::Results(folder, ids[i]).empty());
    }
    // The complete column: 0.4 x 0.4 x 3 = 0.48 m3.
    calrun::ExpectRows(calrun::Results(folder, ids[4]), {{"20101", "m3", 0.48, "(0.16*3)"}}, r.out);
}

}  // namespace missingparms_test
