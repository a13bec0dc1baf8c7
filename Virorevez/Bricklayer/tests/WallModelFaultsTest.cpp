// Faults of the wall model caught at their source: what an operation object
// hands back, and the edge cases that would leave wrong data behind.
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallOps.h"
#include "DrawingStore/CDataOP.h"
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

// Wall data written through a line of a wall whose centre line is not named
// (its association record holds no owner) goes nowhere: the line does not
// become a centre line.
TEST_F(WallModelFaultsTest, WallDataIsNotWrittenOntoALineOfNoWall)
{
  const AcDbObjectId orphan = Line(0, 120, 1000, 120);
  {
    QNData_Im::CDataOP ass("AssOfWallOfGjModel", db.get());
    ass.SetInt(1, 0);
    ASSERT_EQ(ass.SetDataToObj(orphan), 0);
  }
  ASSERT_EQ(WallFun::IsBx(orphan), 1);
  CWallData data;
  EXPECT_EQ(data.ReadFromEnt(orphan), 0);
  data.SetComId(coms.q1);
  EXPECT_EQ(data.SetDataTo(orphan), 0);
  EXPECT_EQ(WallFun::IsZx(orphan), 0);

  // A plain line takes the record: that is how a line becomes a centre line.
  const AcDbObjectId plain = Line(0, 1000, 1000, 1000);
  EXPECT_EQ(data.SetDataTo(plain), 1);
  EXPECT_EQ(WallFun::IsZx(plain), 1);
}

}  // namespace
