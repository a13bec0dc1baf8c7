// A run that cannot give a quantity says so instead of writing nothing: a
// run without any component operation fails with an error line.
#include <gtest/gtest.h>

#include "CalRunFixture.h"
#include "ProjectDb/ProjectDb.h"
#include "ShapeKinds/ComponentEntities.h"

namespace nosilentzero_test {

using calrun::BillLine;
constexpr int Q = CComParmsSet_ParmName::SL_ParmType;

// A wall 6000 x 200 x 3000 with a door M1 900 x 2100 in it.
calrun::Project WallWithDoor()
{
    using P = CComParmsSet_ParmName;
    calrun::Project p;
    p.components = {
        calrun::Wall("Q1", "200", {BillLine("01", "m3", "3020101\\1001;3020102\\;3020103\\;")}),
        {601, "M1", 1, "", {{Q, P::Length, "洞口宽(mm)", "900"}, {Q, P::Width, "洞口高(mm)", "2100"}}, 0, {},
         {BillLine("01", "m2", "6010101\\1062;6010102\\;6010103\\;")}},
    };
    p.draw = [](samplewriter::Drawing& d, const std::vector<int>& ids) {
        d.CentreLine<CQnDbWall>(ids[0], "Q1", {0, 0, 0}, {6000, 0, 0}, 200);
        d.Append(d.Outlined<CQnDbDoor>(ids[1], "M1", samplewriter::Rect(1000, -100, 1900, 100)));
    };
    return p;
}

TEST(NoSilentZeroRunTest, ARunWithoutComponentOperationsFails)
{
    std::vector<int> ids;
    const auto folder = calrun::Make("nooperations", WallWithDoor(), ids);
    const qntest::RunResult r = calrun::RunCalculation(folder, false);
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("没有注册任何构件操作，无法取得图中的构件，计算中止!"), std::string::npos) << r.out;
    EXPECT_TRUE(calrun::Results(folder, ids[0]).empty());
}

}  // namespace nosilentzero_test
