// The end-point list of centre lines, the chains it yields and the
// point-elevation list.
#include "Bricklayer/ZxBgMap.h"
#include "Bricklayer/ZxEndPtMap.h"
#include "Bricklayer/ZxInfo.h"
#include "WallFixture.h"

namespace {

using BricklayerPubCls::CZxEndPtMap;
using wallfix::WallTest;

class ZxChainTest : public WallTest {};

TEST_F(ZxChainTest, ChainsFollowSharedEndPoints)
{
  const AcDbObjectId a = Line(0, 0, 10, 0), b = Line(10, 0, 20, 0);
  CZxEndPtMap ends;
  ASSERT_EQ(ends.AddZxArr({a, b}), 1);
  CZxEndPtMap::Entry e;
  ASSERT_EQ(ends.GetChainStart(e), 1);
  EXPECT_EQ(e.id, a);
  EXPECT_TRUE(e.pt.isEqualTo(AcGePoint3d(0, 0, 0)));
  ASSERT_EQ(ends.TakeAtPt(e.pt, e), 1);
  ASSERT_EQ(ends.TakeOtherEnd(a, e), 1);
  EXPECT_TRUE(e.pt.isEqualTo(AcGePoint3d(10, 0, 0)));
  ASSERT_EQ(ends.TakeAtPt(e.pt, e), 1);
  EXPECT_EQ(e.id, b) << "a's end entry is gone";
  ASSERT_EQ(ends.TakeOtherEnd(b, e), 1);
  EXPECT_EQ(ends.IsEmpty(), 1);
  EXPECT_EQ(ends.AddZxArr({}), 0);

  // Reversed order in the array still walks from the free end; a Y starts
  // at the first line's free end.
  BricklayerPubCls::CZxGroupArr groups;
  ASSERT_EQ(groups.GroupByEndPoints({b, a}, nullptr), 1);
  ASSERT_EQ(groups.Count(), 1);
  AcDbObjectIdArray chain;
  ASSERT_EQ(groups.GetGroup(0, chain), 1);
  EXPECT_EQ(chain, (AcDbObjectIdArray{b, a}));
  const AcDbObjectId y1 = Line(0, 100, 50, 100), y2 = Line(50, 100, 100, 150), y3 = Line(50, 100, 100, 50);
  ASSERT_EQ(ends.AddZxArr({y1, y2, y3}), 1);
  ASSERT_EQ(ends.GetChainStart(e), 1);
  EXPECT_EQ(e.id, y1);

  // Two walls apart give two chains; a closed ring none.
  const AcDbObjectId far = Line(0, 500, 10, 500);
  ASSERT_EQ(groups.GroupByEndPoints({a, far}, nullptr), 1);
  EXPECT_EQ(groups.Count(), 2);
  const AcDbObjectIdArray ring{Line(0, 1000, 10, 1000), Line(10, 1000, 10, 1010), Line(10, 1010, 0, 1010),
                               Line(0, 1010, 0, 1000)};
  EXPECT_EQ(groups.GroupByEndPoints(ring, nullptr), 0);
  EXPECT_EQ(groups.Count(), 0);
  // The filter's 0 stops the split.
  EXPECT_EQ(groups.GroupByEndPoints({a, b}, [](const AcDbObjectId&) { return 0; }), 0);
}

TEST_F(ZxChainTest, ElevationsByPoint)
{
  BricklayerPubCls::CZxBgMap map;
  EXPECT_EQ(map.IsEmpty(), 1);
  ASSERT_EQ(map.SetBgAtPt(AcGePoint3d(0, 0, 0), 3000), 1);
  ASSERT_EQ(map.SetBgAtPt(AcGePoint3d(0.0005, 0, 0), 3400), 1);
  EXPECT_EQ(map.Count(), 1);
  double bg = -1;
  ASSERT_EQ(map.GetBgAtPt(AcGePoint3d(0, 0, 0), bg), 1);
  EXPECT_EQ(bg, 3400);
  bg = -1;
  EXPECT_EQ(map.GetBgAtPt(AcGePoint3d(0.002, 0, 0), bg), 0);
  EXPECT_EQ(bg, -1);
}

}  // namespace
