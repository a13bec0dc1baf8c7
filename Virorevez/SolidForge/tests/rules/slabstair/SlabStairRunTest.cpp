// A slab with a column through it, a stair run and a line component
// through the whole-project run, their bill lines choosing the rules; the
// Result rows read back.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace slabstairrun_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

TEST(SlabStairRunTest, SlabRunAndLineItems)
{
    using P = CComParmsSet_ParmName;
    calrun::Project p;
    p.shapes = {calrun::RectColumnShape()};
    // A plain flight 1200 wide, ten risers of 150 rising 1500 and nine
    // treads of 260, 2340 long in plan, its slab 100 thick.
    std::vector<samplewriter::ShapeParm> run;
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"ltk", "1200"}, {"Ln", "2340"}, {"Lln", "0"}, {"Lhn", "0"}, {"Lmn", "0"}, {"Lhsn", "0"}, {"m", "10"},
             {"bs", "260"}, {"hs", "150"}, {"TBGD", "1500"}, {"tbh", "100"}})
        run.push_back({name, name, value});
    p.components = {
        {401, "B1", 1, "", {{Q, P::Width, "板厚(mm)", "120"}, {Q, GjParam::Jc::strDingBg, "顶标高(mm)", "3000"}}, 0, {},
         {BillLine("01", "m3", "4010101\\1033;4010102\\;4010103\\11;"),
          BillLine("03", "m2", "4010301\\1033;4010302\\;4010303\\;")}},
        calrun::Column("K1", {}),
        {408, "T1", 1, "", {{Q, P::VectorID, "梯段形状", "40801"}}, 40801, run,
         {BillLine("01", "m2", "4080101\\1037;4080102\\;4080103\\;"),
          BillLine("10", "m3", "4081001\\1037;4081002\\;4081003\\;")}},
        {902, "X1", 1, "", {}, 0, {}, {BillLine("01", "m", "9020101\\1094;9020102\\;9020103\\;")}},
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Append(d.Outlined<CQnDbBan>(ids[0], "B1", samplewriter::Rect(0, 0, 6000, 4000)));
        d.Polyline<QnAcDbPole>(ids[1], "K1", samplewriter::Rect(2800, 1800, 3200, 2200));
        // The run from its base corner (0, 6000) across its width, then down.
        d.Append(d.Outlined<CQnDbBan>(ids[2], "T1", {{0, 6000}, {1200, 6000}, {1200, 3660}, {0, 3660}}));
        auto* line = new CQnDbLineCom();
        line->addVertexAt(0, AcGePoint2d(0, -1000));
        line->addVertexAt(1, AcGePoint2d(2500, -1000));
        d.Note(line->SetComId(ids[3]) == 1);
        d.Append(line);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("slabstairrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // The column takes 0.4 x 0.4 x 0.12 = 0.0192 m3 of the slab. The slab's
    // area is 6 x 4 = 24 m2, measured on a plate 0.03 mm thick whose surface
    // the item halves: its edges (perimeter 20 m) add up to 20 x 0.00003 / 2
    // = 0.0003 m2, the measure's tolerance. The run's section: nine steps
    // 260 x 150 / 2 = 19,500 mm2 each (175,500) on a waist 100 thick along
    // the slope over the nine treads and risers, sqrt(2340^2 + 1350^2) =
    // 2701.5 long (270,150): 445,650 mm2, by 1200 wide 0.53478 m3; its plan
    // 1.2 x 2.34 = 2.808 m2.
    calrun::ExpectRows(calrun::Results(folder, ids[0]),
                       {{"40101", "m3", 2.8608, "(24*0.12-扣柱0.019)"}, {"40103", "m2", 24.0, "(24)", 0.0003 + 1e-9}},
                       r.out);
    calrun::ExpectRows(calrun::Results(folder, ids[2]),
                       {{"40801", "m2", 2.808, "(2.808)"}, {"40810", "m3", 0.53478, "(0.535)"}}, r.out);
    calrun::ExpectRows(calrun::Results(folder, ids[3]), {{"90201", "m", 2.5, "(2.5)"}}, r.out);
}

}  // namespace slabstairrun_test
