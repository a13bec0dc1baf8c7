// Foundations through the whole-project run on the foundation floor (floor
// 0 at ground -1000, 1500 high; natural ground -1300, groundwater -3.0 m, not
// considered): a strip's body from its section swept along its centre line;
// the Result rows read back.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ParmNames.h"
#include "ShapeKinds/ComponentEntities.h"

namespace foundationrun_test {

using calrun::BillLine;
using samplewriter::Edge;

constexpr int Q = CComParmsSet_ParmName::SL_ParmType;
using P = CComParmsSet_ParmName;

// The strip section B x H, its corners anticlockwise from the bottom left.
samplewriter::Shape StripShape()
{
    return {50101, "矩形条基", {"B", "H", "0", "B", "H"},
            {Edge("-B/2", "0"), Edge("B/2", "0"), Edge("B/2", "H"), Edge("-B/2", "H")}};
}

calrun::Project FoundationFloor()
{
    calrun::Project p;
    p.floor = 0;
    p.ground = -1000;
    p.height = "1500";
    p.info = {{"ZRDPG", "-1300"}, {"DXSW", "-3.0"}, {"DXSWMode", "0"}};
    p.shapes = {StripShape()};
    p.components = {
        {501, "TJ1", 0, "",
         {{Q, GjParam::Jc::strJdbg, "基底标高(mm)", "-1500"}, {Q, P::Width, "底宽(mm)", "600"},
          {Q, P::Height, "高度(mm)", "400"}, {Q, P::VectorID, "截面形状", "50101"}, {Q, P::JMBian, "截面边", "1|3|1|3"}},
         50101, {{"B", "宽B", "600"}, {"H", "高H", "400"}},
         {BillLine("01", "m3", "5010101\\1024;5010102\\;5010103\\;")}},
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.CentreLine<CQnDbTiaoJi>(ids[0], "TJ1", AcGePoint3d(0, -6000, 0), AcGePoint3d(10000, -6000, 0), 600);
    };
    return p;
}

TEST(FoundationRunTest, AStripBodyIsItsSectionAlongItsCentreLine)
{
    std::vector<int> ids;
    const auto folder = calrun::Make("foundationrun", FoundationFloor(), ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // 0.6 x 0.4 = 0.24 m2 over the 10 m centre line: 2.4 m3.
    calrun::ExpectRows(calrun::Results(folder, ids[0]), {{"50101", "m3", 2.4, "(0.24*10)"}}, r.out);
}

}  // namespace foundationrun_test
