// A step, an apron, a handrail and a line-type component through the
// whole-project run of a one-floor project.
#include <gtest/gtest.h>

#include <cmath>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace sfsporadicrun_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

// A path-drawn component: the open polyline through the points (an
// area-kind entity starts closed).
template <class T>
void Path(samplewriter::Drawing& d, int comId, const char* name, const std::vector<AcGePoint2d>& points)
{
    auto* e = new T();
    e->setClosed(false);
    for (unsigned i = 0; i < points.size(); ++i) e->addVertexAt(i, points[i]);
    d.Note(e->SetComId(comId) == 1 && e->SetGjName(name) == 1);
    d.Append(e);
}

TEST(SporadicRunTest, StepApronHandrailAndLinetypeRows)
{
    using P = CComParmsSet_ParmName;
    calrun::Project p;
    p.shapes = {{80501, "挑檐截面", {"B", "H", "0", "B", "H"},
                 {samplewriter::Edge("0", "0"), samplewriter::Edge("B", "0"), samplewriter::Edge("B", "H"),
                  samplewriter::Edge("0", "H")}}};
    p.components = {
        // The step's shape parameters carry its quantities worked out when
        // it was defined.
        {806, "ST1", 1, "", {{Q, P::VectorID, "台阶形状", "80699"}}, 80699,
         {{"A", "宽A", "3000"}, {"N", "步数N", "3"}, {"H1", "踏步高H1", "150"}, {"B1", "踏步宽B1", "300"},
          {"W1", "W1", "600"}, {"W2", "W2", "900"}, {"H", "H", "450"}, {"TYM", "投影面积", "3.5"},
          {"TJ", "体积", "0.9"}, {"DC1", "垫层1", "0.5"}, {"DC2", "垫层2", "0.8"}, {"DC3", "垫层3", "1.2"},
          {"FHT", "防滑条长", "1.2"}},
         {BillLine("01", "m2", "8060101\\1029;8060102\\;8060103\\;"),
          BillLine("03", "m3", "8060301\\1029;8060302\\;8060303\\;", "垫层相对位置\\2"),
          BillLine("08", "m", "8060801\\1029;8060802\\;8060803\\;", "防滑条设置道数\\3")}},
        {804, "A1", 1, "", {{Q, P::VectorID, "散水形状", "80402"}, {Q, "IsMIRROR", "镜像", "0"}}, 80402,
         {{"B", "宽B", "800"}, {"H", "高H", "150"}, {"h1", "厚h1", "60"}, {"b", "b", "100"}},
         {BillLine("00", "m3", "8040001\\1029;8040002\\;8040003\\;"),
          BillLine("01", "m2", "8040101\\1029;8040102\\;8040103\\;")}},
        {803, "HR1", 1, "",
         {{Q, "dibg", "底标高(mm)", "0"}, {Q, "lggd", "栏杆高度(mm)", "1000"}, {Q, "jj", "间距(mm)", "1000"},
          {Q, "fswt", "首尾(mm)", "100"}},
         0, {},
         {BillLine("01", "m", "8030101\\1103;8030102\\;8030103\\;"),
          BillLine("02", "m3", "8030201\\1029;8030202\\;8030203\\;")}},
        {805, "LX1", 1, "",
         {{Q, P::VectorID, "截面形状", "80501"}, {Q, P::JMBian, "截面边", "1|1|1|1"}, {Q, "IsMIRROR", "镜像", "0"}},
         80501, {{"B", "截面宽B", "300"}, {"H", "截面高H", "200"}},
         {BillLine("00", "m2", "8050001\\1107;8050002\\;8050003\\;"),
          BillLine("01", "m3", "8050101\\1107;8050102\\;8050103\\;")}},
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Polyline<CQnDbStep>(ids[0], "ST1", samplewriter::Rect(8000, -4500, 11500, -3500));
        Path<CQnDbSS>(d, ids[1], "A1", {{0, -100}, {6000, -100}});
        Path<CQnDbRailing>(d, ids[2], "HR1", {{0, -3000}, {10000, -3000}});
        Path<CQnDbTY>(d, ids[3], "LX1", {{0, -5000}, {5000, -5000}});
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("sporadicrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // The step's own figures: 3.5 m2 projected, the cushion at position 2
    // 1.2 m3, three strips of 1.2 m.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"80601", "m2", 3.5, "(3.5)"}, {"80603", "m3", 1.2, "(1.2)"}, {"80608", "m", 3.6, "(3.6)"}},
                       r.out);
    // The apron's section 0.8 x 0.06 + 0.1 x 0.09 = 0.057 m2 along 6 m;
    // its top 0.8 x 6.
    calrun::ExpectRows(calrun::Results(folder, ids[1]),
                       {{"80400", "m3", 0.342, "(0.057*6)"}, {"80401", "m2", 4.8, "(0.8*6)"}}, r.out);
    // The rail 10 m long, pi x 0.05^2 x 10 = 0.0785398 m3.
    calrun::ExpectRows(calrun::Results(folder, ids[2]),
                       {{"80301", "m", 10, "(10)"}, {"80302", "m3", M_PI * 0.0025 * 10, "(0.079)", 1e-4}}, r.out);
    // Every edge of the 0.3 x 0.2 section, 1.0 m round, along 5 m; the
    // solid 0.06 x 5.
    calrun::ExpectRows(calrun::Results(folder, ids[3]),
                       {{"80500", "m2", 5, "(1*5)"}, {"80501", "m3", 0.3, "(0.06*5)"}}, r.out);
}

// Two building areas with the installed items' defaults, one inside the
// other: the outer one gives up what the inner one holds (rule 3001).
TEST(SporadicRunTest, ABuildingAreaDeductsTheBuildingAreaInsideIt)
{
    calrun::Project p;
    p.components = {{812, "JZ1", 1, "", {}, 0, {}, {BillLine("01", "m2", "")}},
                    {812, "JZ2", 1, "", {}, 0, {}, {BillLine("01", "m2", "")}}};
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Polyline<CQnDbBuildArea>(ids[0], "JZ1", samplewriter::Rect(0, 0, 10000, 6000));
        d.Polyline<CQnDbBuildArea>(ids[1], "JZ2", samplewriter::Rect(2000, 2000, 4000, 4000));
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("buildingarearun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("获取计算规则出错"), std::string::npos) << r.out;
    // 10 x 6 = 60 m2 less the 2 x 2 inside; the inner one whole.
    calrun::ExpectRows(calrun::Results(folder, ids[0]), {{"81201", "m2", 56, "(60-扣同类构件重叠4)"}}, r.out);
    calrun::ExpectRows(calrun::Results(folder, ids[1]), {{"81201", "m2", 4, "(4)"}}, r.out);
}

}  // namespace sfsporadicrun_test
