// A foundation beam's cushion through the whole-project run on the
// foundation floor: FL1 (104), 400 x 600, standing on z 0 along (0, 0) -
// (6000, 0), its cushion 100 out and 100 thick.
#include <gtest/gtest.h>

#include "FoundationFloor.h"

namespace foundationbeamrun_test {

using calrun::BillLine;

TEST(FoundationBeamRunTest, CushionOfAFoundationBeam)
{
    calrun::Project p = sffloor::FoundationFloor();
    constexpr int Q = CComParmsSet_ParmName::SL_ParmType;
    using P = CComParmsSet_ParmName;
    p.shapes = {calrun::RectBeamShape()};
    p.components = {
        {104, "FL1", 0, "",
         {{Q, P::Width, "截面宽(mm)", "400"}, {Q, P::Length, "截面高(mm)", "600"},
          {Q, GjParam::Jc::strDingBg, "顶标高(mm)", "600"}, {Q, P::VectorID, "截面形状", "10101"},
          {Q, P::JMBian, "截面边", "2|2|0|2"}},
         10101, {{"B", "截面宽B", "400"}, {"H", "截面高H", "600"}},
         {BillLine("03", "m3", "1040301\\1058;1040302\\;1040303\\;",
                   "垫层外伸宽度(mm)\\100;垫层厚度(mm)\\100;垫层相对位置\\0;")}},
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Append(d.Outlined<CQnDbLiang>(ids[0], "FL1", samplewriter::Rect(0, -200, 6000, 200)));
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("foundationbeamrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // 600.06 x 100 under the beam along 6000: 0.060006 m2 shown 0.06.
    calrun::ExpectRows(calrun::Results(folder, ids[0]), {{"10403", "m3", 0.360036, "(0.06*6)"}}, r.out);
}

}  // namespace foundationbeamrun_test
