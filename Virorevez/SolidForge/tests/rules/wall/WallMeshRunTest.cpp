// A brick wall's wire mesh through the whole-project run: the wall between
// two columns, its mesh line choosing rules 1050 and 2052.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace wallmeshrun_test {

using calrun::BillLine;

TEST(WallMeshRunTest, BrickWallBetweenTwoColumnsGetsFourJointStrips)
{
    calrun::Project p;
    p.shapes = {calrun::RectColumnShape()};
    samplewriter::Component wall =
        calrun::Wall("W3", "240",
                     {BillLine("05", "m2", "3040501\\1050;3040502\\52;3040503\\;",
                               "钢丝网片宽度(mm)\\300;形成阴角短边宽度(mm)>\\50;计算阴角钢丝网片\\1;")});
    wall.type = 304;
    p.components = {wall, calrun::Column("KA", {}), calrun::Column("KB", {})};
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.CentreLine<CQnDbWall>(ids[0], "W3", AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240);
        d.Polyline<QnAcDbPole>(ids[1], "KA", samplewriter::Rect(-400, -200, 0, 200));
        d.Polyline<QnAcDbPole>(ids[2], "KB", samplewriter::Rect(6000, -200, 6400, 200));
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("wallmeshrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // Each face meets a column at each end, each column standing 80 beyond
    // the face: four corner strips 300 wide (two legs of 150) and 3000 high,
    // 4 x 300 x 3000 = 3.6 m2.
    calrun::ExpectRows(calrun::Results(folder, ids[0]), {{"30405", "m2", 3.6, "(3.6)"}}, r.out);
}

}  // namespace wallmeshrun_test

namespace wallmeshrun_test {

TEST(WallMeshRunTest, SlabOverTheWallAddsAStripAlongItsUnderside)
{
    using P = CComParmsSet_ParmName;
    constexpr int Q = CComParmsSet_ParmName::SL_ParmType;
    calrun::Project p;
    p.shapes = {calrun::RectColumnShape()};
    samplewriter::Component wall = calrun::Wall(
        "W3", "240",
        {calrun::BillLine("05", "m2", "3040501\\1050;3040502\\52,56;3040503\\;",
                          "钢丝网片宽度(mm)\\300;形成阴角短边宽度(mm)>\\50;计算阴角钢丝网片\\1;")});
    wall.type = 304;
    p.components = {wall, calrun::Column("KA", {}), calrun::Column("KB", {}),
                    {401, "S1", 1, "", {{Q, P::Width, "板厚(mm)", "120"}, {Q, GjParam::Jc::strDingBg, "顶标高(mm)", "3000"}},
                     0, {}, {}}};
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.CentreLine<CQnDbWall>(ids[0], "W3", AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 240);
        d.Polyline<QnAcDbPole>(ids[1], "KA", samplewriter::Rect(-400, -200, 0, 200));
        d.Polyline<QnAcDbPole>(ids[2], "KB", samplewriter::Rect(6000, -200, 6400, 200));
        d.Append(d.Outlined<CQnDbBan>(ids[3], "S1", samplewriter::Rect(-1000, -1000, 7000, 1000)));
    };
    std::vector<int> ids;
    const auto folder = calrun::Make("wallmeshslabrun", p, ids);
    const qntest::RunResult r = calrun::RunCalculation(folder);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    // The four column strips end under the slab's underside at 2880: 4 x
    // 300 x 2880 = 3.456 m2. Each face gets one strip along the underside,
    // 150 down the face and 150 out under the slab, 6000 long: 2 x 300 x
    // 6000 = 3.6 m2. Together 7.056 m2.
    calrun::ExpectRows(calrun::Results(folder, ids[0]), {{"30405", "m2", 7.056, "(7.056)"}}, r.out);
}

}  // namespace wallmeshrun_test
