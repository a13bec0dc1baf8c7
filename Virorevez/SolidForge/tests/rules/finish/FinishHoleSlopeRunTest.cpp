// A floor finish with a drawn slab opening and a roof on its own sloped
// plane through the whole-project run: the opening is cut out of the floor,
// the roof is measured on its slope.
#include <gtest/gtest.h>

#include <cmath>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace finishholesloperun_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

TEST(FinishHoleSlopeRunTest, AFloorLosesItsOpeningAndARoofFollowsItsSlope)
{
    calrun::Project p;
    p.components = {
        {702, "F1", 1, "", {{Q, GjParam::Zs::strDibg, "底标高(mm)", "0"}, {Q, GjParam::Zs::strJdbg, "顶标高(mm)", "0"}},
         0, {}, {BillLine("01", "m2", "7020101\\1087;7020102\\;7020103\\36;")}},
        {407, "BD1", 1, "", {}, 0, {}, {}},
        {711, "WM1", 1, "", {{Q, GjParam::Zs::strDibg, "底标高(mm)", "3000"}, {Q, GjParam::Zs::strJdbg, "顶标高(mm)", "3000"}},
         0, {}, {BillLine("01", "m2", "7110101\\1087;7110102\\;7110103\\;")}},
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.Polyline<QnAcDbFloor>(ids[0], "F1", samplewriter::Rect(0, 0, 6000, 4000));
        // Two hosted openings in the floor: 1000 x 1000 and 500 x 500 (too
        // small to deduct); one outside it.
        for (const auto& r : {samplewriter::Rect(1000, 1000, 2000, 2000), samplewriter::Rect(3000, 1000, 3500, 1500),
                              samplewriter::Rect(7000, 1000, 8000, 2000)}) {
            auto* bd = d.Outlined<CQnDbBD>(ids[1], "BD1", r);
            bd->SetHostEnt(1);
            d.Append(bd);
        }
        // The roof over (0,0)-(6000,4000) rising from 3000 at x 0 to 3600 at
        // x 6000.
        auto* roof = new QnAcDbRoof();
        const auto corners = samplewriter::Rect(0, 0, 6000, 4000);
        for (unsigned i = 0; i < corners.size(); ++i) roof->addVertexAt(i, corners[i]);
        roof->setClosed(true);
        auto* bg = static_cast<CBGArea*>(roof->GetBGData());
        bg->SetPtOn(AcGePoint3d(0, 0, 3000), AcGePoint3d(6000, 0, 3600), AcGePoint3d(0, 4000, 3000));
        bg->ChangeBGMode(3);
        d.Note(roof->SetComId(ids[2]) == 1 && roof->SetGjName("WM1") == 1);
        d.Append(roof);
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("finishholesloperun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // 6 x 4 = 24 less the 1 x 1 opening; the 0.25 one stays.
    calrun::ExpectRows(calrun::Results(folder, ids[0]), {{"70201", "m2", 23, "(24-扣板洞1)"}}, r.out);
    // On the slope 600 over 6000: 24 x sqrt(1 + 0.1^2) = 24.1197.
    const double slope = 24 * std::sqrt(1.01);
    calrun::ExpectRows(calrun::Results(folder, ids[2]), {{"71101", "m2", slope, "(24.12)", 1e-4}}, r.out);
}

}  // namespace finishholesloperun_test
