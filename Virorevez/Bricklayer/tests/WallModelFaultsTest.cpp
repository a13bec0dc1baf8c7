// Faults of the wall model caught at their source: what an operation object
// hands back, and the edge cases that would leave wrong data behind.
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallOps.h"
#include "WallFixture.h"

namespace {

using wallfix::WallTest;

class WallModelFaultsTest : public WallTest {};

// The wall operation's outline holds the four points of its wall, also when
// the caller's arrays held an earlier outline.
TEST_F(WallModelFaultsTest, TheWallOperationsOutlineReplacesTheArrays)
{
  const AcDbObjectId a = CentreLine(coms.q1, 0, 0, 1000, 0);
  const AcDbObjectId b = CentreLine(coms.q1, 0, 5000, 1000, 5000);
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  ASSERT_EQ(GetWallOp()->GetBoundary(a, pts, bulges), 1);
  ASSERT_EQ(GetWallOp()->GetBoundary(b, pts, bulges), 1);
  ASSERT_EQ(pts.size(), 4u);
  ASSERT_EQ(bulges.size(), 4u);
  for (const AcGePoint3d& p : pts) EXPECT_GT(p.y, 4000) << p.x;
}

}  // namespace
