// Foundations through the whole-project run on the foundation floor (floor
// 0 at ground -1000, 1500 high; natural ground -1300, groundwater -3.0 m, not
// considered): a strip's body from its section swept along its centre line,
// beside a footing, a raft with a pit and two piles whose rules are not
// built yet; the Result rows read back.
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

// An own section (ids from 100000 on): B x H centred, as the rectangle column.
samplewriter::Shape OwnRect(int vectorId, const char* name)
{
    samplewriter::Shape s = samplewriter::RectColumnShape();
    s.vectorId = vectorId;
    s.name = name;
    return s;
}

constexpr int kFootingShape = 100001;
constexpr int kPileShape = 100002;

samplewriter::Component Pile(const char* name)
{
    return {506, name, 0, "",
            {{Q, P::Height, "高度(mm)", "12000"}, {Q, "H", "桩长(mm)", "12000"},
             {Q, "d_dDingbg", "桩顶标高(mm)", "-1500"}, {Q, P::VectorID, "截面形状", std::to_string(kPileShape)}},
            kPileShape, {{"B", "宽B", "400"}, {"H", "高H", "400"}},
            {BillLine("01", "m3", "5060101\\1051;5060102\\;5060103\\;")}};
}

// The raft's drawing handle, which the pit names: the raft is the first
// entity of the floor drawing.
std::string RaftHandle()
{
    const samplewriter::Drawing probe;
    return probe.NextHandle();
}

calrun::Project FoundationFloor()
{
    calrun::Project p;
    p.floor = 0;
    p.ground = -1000;
    p.height = "1500";
    p.info = {{"ZRDPG", "-1300"}, {"DXSW", "-3.0"}, {"DXSWMode", "0"}};
    p.shapes = {StripShape(), OwnRect(kFootingShape, "独基自定义"), OwnRect(kPileShape, "桩自定义")};
    const std::string raftHandle = RaftHandle();
    p.components = {
        {501, "TJ1", 0, "",
         {{Q, GjParam::Jc::strJdbg, "基底标高(mm)", "-1500"}, {Q, P::Width, "底宽(mm)", "600"},
          {Q, P::Height, "高度(mm)", "400"}, {Q, P::VectorID, "截面形状", "50101"}, {Q, P::JMBian, "截面边", "1|3|1|3"}},
         50101, {{"B", "宽B", "600"}, {"H", "高H", "400"}},
         {BillLine("01", "m3", "5010101\\1024;5010102\\;5010103\\;")}},
        {503, "DJ1", 0, "",
         {{Q, "d_jdbg", "基底标高(mm)", "-1500"}, {Q, P::Height, "高度(mm)", "500"}, {Q, "H", "高H", "500"},
          {Q, P::VectorID, "截面形状", std::to_string(kFootingShape)}},
         kFootingShape, {{"B", "宽B", "1000"}, {"H", "高H", "1000"}},
         {BillLine("01", "m3", "5030101\\1051;5030102\\;5030103\\;")}},
        {507, "MJ1", 0, "",
         {{Q, "d_jdbg", "基底标高(mm)", "-1000"}, {Q, "hd", "厚度(mm)", "500"}, {Q, "i_MTJMode", "变截面方式", "0"},
          {Q, "dArr_ALength", "", "0|0|0|0"}, {Q, "dArr_BLength", "", "0|0|0|0"}, {Q, "iArr_FPMode", "", "0|0|0|0"},
          {Q, "dArr_BJM_Ang", "", "0|0|0|0"}, {Q, "iArr_BJM_TopCD", "", "0|0|0|0"},
          {Q, "iArr_BJM_BottomCD", "", "0|0|0|0"}},
         0, {},
         {BillLine("01", "m3", "5070101\\1056;5070102\\;5070103\\;")}},
        {510, "PK1", 0, "",
         {{Q, "KS", "坑深(mm)", "800"}, {Q, "mtj_hdl", "所在筏板", raftHandle}},
         0, {},
         {BillLine("01", "m2", "5100101\\1017;5100102\\;5100103\\;")}},
        Pile("P1"),
        Pile("P2"),
    };
    p.draw = [raftHandle](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Note(d.NextHandle() == raftHandle);
        d.Append(d.Outlined<CQnDbMTJC>(ids[2], "MJ1", samplewriter::Rect(30000, 0, 36000, 8000)));
        d.CentreLine<CQnDbTiaoJi>(ids[0], "TJ1", AcGePoint3d(0, -6000, 0), AcGePoint3d(10000, -6000, 0), 600);
        d.Polyline<QnAcDbPole>(ids[1], "DJ1", samplewriter::Rect(9500, -6500, 10500, -5500));
        d.Polyline<CQnDbPitOfWell>(ids[3], "PK1", samplewriter::Rect(32500, 3500, 33500, 4500));
        d.Polyline<QnAcDbPole>(ids[4], "P1", samplewriter::Rect(49800, -200, 50200, 200));
        d.Polyline<QnAcDbPole>(ids[5], "P2", samplewriter::Rect(52800, -200, 53200, 200));
    };
    return p;
}

TEST(FoundationRunTest, AStripBodyIsItsSectionAlongItsCentreLineBesideUnbuiltKinds)
{
    std::vector<int> ids;
    const auto folder = calrun::Make("foundationrun", FoundationFloor(), ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // 0.6 x 0.4 = 0.24 m2 over the 10 m centre line: 2.4 m3.
    calrun::ExpectRows(calrun::Results(folder, ids[0]), {{"50101", "m3", 2.4, "(0.24*10)"}}, r.out);
    // The footing, raft, pit and piles measure by rules not built yet: each
    // says so and writes no row.
    const char* unbuilt[] = {"DJ1", "MJ1", "PK1", "P1", "P2"};
    for (std::size_t i = 0; i < std::size(unbuilt); ++i) {
        SCOPED_TRACE(unbuilt[i]);
        const std::size_t at = r.out.find("构件ID:" + std::to_string(ids[i + 1]) + " 构件名称:" + unbuilt[i] + " ");
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(line.find("该规则没有计算方法，不写结果"), std::string::npos) << line;
        EXPECT_TRUE(calrun::Results(folder, ids[i + 1]).empty());
    }
}

}  // namespace foundationrun_test
