// The wall outline, the one closed area of centre lines, and the centre
// lines at a point and linked to others.
#include <cmath>

#include "Bricklayer/WallFun.h"
#include "Bricklayer/ZxInfo.h"
#include "Host/AcDbArc.h"
#include "WallFixture.h"

namespace {

using wallfix::WallTest;

class WallOutlineTest : public WallTest {
 protected:
  AcDbObjectIdArray Rect(double x, double y, double w, double h)
  {
    return {CentreLine(coms.q1, x, y, x + w, y), CentreLine(coms.q1, x + w, y, x + w, y + h),
            CentreLine(coms.q1, x + w, y + h, x, y + h), CentreLine(coms.q1, x, y + h, x, y)};
  }
};

TEST_F(WallOutlineTest, OutlineOfAStraightWall)
{
  const AcDbObjectId zx = CentreLine(coms.q1, 0, 0, 1000, 0);
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  ASSERT_EQ(WallFun::GetWallBoundary(zx, pts, bulges), 1);
  // Half of Q1's 240 to either side.
  const std::vector<AcGePoint3d> want = {{0, 120, 0}, {1000, 120, 0}, {1000, -120, 0}, {0, -120, 0}};
  ASSERT_EQ(pts.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_LT(pts[i].distanceTo(want[i]), 1e-9) << i;
  EXPECT_EQ(bulges, (AcGeDoubleArray{0, 0, 0, 0}));
  ASSERT_EQ(WallFun::GetWallBoundary(zx, pts, bulges), 1);
  EXPECT_EQ(pts.size(), 8u);
  // A wall without a width of its own has no outline (not one at the
  // current component's width).
  const AcDbObjectId bare = CentreLine(-1, 0, 5000, 1000, 5000);
  EXPECT_EQ(WallFun::GetWallBoundary(bare, pts, bulges), 0);
  EXPECT_EQ(pts.size(), 8u);
}

// An arc wall: the sides are arcs of the centre line's turn, b, 0, -b, 0;
// a reversed arc (clockwise in plan) has the negative bulge.
TEST_F(WallOutlineTest, OutlineOfAnArcWall)
{
  const double pi = 3.14159265358979323846, b = std::tan(pi / 8);
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    const AcDbObjectId zx = MakeCentreLine(Append(new AcDbArc(AcGePoint3d(0, 0, 0), 1000, 0, pi / 2)), coms.q1);
    if (reversed) {
      AcDbObjectPointer<AcDbArc> w(zx, AcDb::kForWrite);
      ASSERT_EQ(w->reverseCurve(), Acad::eOk);
    }
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    ASSERT_EQ(WallFun::GetWallBoundary(zx, pts, bulges), 1);
    const std::vector<AcGePoint3d> want =
        reversed ? std::vector<AcGePoint3d>{{0, 1120, 0}, {1120, 0, 0}, {880, 0, 0}, {0, 880, 0}}
                 : std::vector<AcGePoint3d>{{880, 0, 0}, {0, 880, 0}, {0, 1120, 0}, {1120, 0, 0}};
    ASSERT_EQ(pts.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_LT(pts[i].distanceTo(want[i]), 1e-6) << i;
    const double s = reversed ? -b : b;
    ASSERT_EQ(bulges.size(), 4u);
    EXPECT_NEAR(bulges[0], s, 1e-12);
    EXPECT_EQ(bulges[1], 0);
    EXPECT_NEAR(bulges[2], -s, 1e-12);
    EXPECT_EQ(bulges[3], 0);
  }
}

// End points offset to either side: a line perpendicular to its chord, an
// arc of either turn along its radii (a clockwise arc has a negative bulge).
TEST_F(WallOutlineTest, OffsetEndPointsOfLinesAndArcs)
{
  const double b = std::tan(3.14159265358979323846 / 8);  // a quarter turn
  struct Case {
    const char* name;
    AcGePoint3d end;
    double bulge;
    AcGePoint3d left, right;  // the offset start to side 1 and to side 2
  };
  const std::vector<Case> cases = {
      {"line", {0, 1000, 0}, 0, {1000 - 84.852813742, -84.852813742, 0}, {1000 + 84.852813742, 84.852813742, 0}},
      {"counter-clockwise", {0, 1000, 0}, b, {880, 0, 0}, {1120, 0, 0}},
      {"clockwise", {0, -1000, 0}, -b, {1120, 0, 0}, {880, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3d s, e;
    ASSERT_EQ(WallFun::OffsetEndPts(AcGePoint3d(1000, 0, 0), c.end, c.bulge, 120, 1, s, e), 1);
    EXPECT_LT(s.distanceTo(c.left), 1e-6);
    ASSERT_EQ(WallFun::OffsetEndPts(AcGePoint3d(1000, 0, 0), c.end, c.bulge, 120, 2, s, e), 1);
    EXPECT_LT(s.distanceTo(c.right), 1e-6);
  }
}

TEST_F(WallOutlineTest, ClosedAreas)
{
  const AcDbObjectIdArray one = Rect(0, 0, 1000, 1000);
  // Outputs that held something: the outline replaces it in both.
  AcGePoint3dArray pts = {AcGePoint3d(9, 9, 0)};
  AcGeDoubleArray bulges = {0.5};
  ASSERT_EQ(WallFun::GetClosedAreaOfZx(one, pts, bulges), 1);
  EXPECT_EQ(pts.size(), 4u);
  EXPECT_EQ(bulges, (AcGeDoubleArray{0, 0, 0, 0}));
  AcDbObjectIdArray two = one;
  for (const AcDbObjectId& id : Rect(5000, 0, 1000, 1000)) two.push_back(id);
  TakeOut();
  pts.clear();
  EXPECT_EQ(WallFun::GetClosedAreaOfZx(two, pts, bulges), 0);
  EXPECT_NE(TakeOut().find("严重错误:发现多个闭合区域!"), std::string::npos);
  const AcDbObjectIdArray open = {one[0], one[1]};
  EXPECT_EQ(WallFun::GetClosedAreaOfZx(open, pts, bulges), 0);
  EXPECT_EQ(TakeOut(), "");
}

TEST_F(WallOutlineTest, LinkedCentreLines)
{
  const AcDbObjectId a = CentreLine(coms.q1, 0, 0, 1000, 0), b = CentreLine(coms.q1, 1000, 0, 2000, 0);
  const AcDbObjectId c = CentreLine(coms.q3, 2000, 0, 2000, 1000);
  const AcDbObjectId stray = CentreLine(9999, 0, 0, 0, -1000);  // pairs with nothing
  BricklayerPubCls::CZxInfoCache::Instance()->Refresh();
  AcDbObjectIdArray ids;
  ASSERT_EQ(WallFun::GetLinkedZxAtEnds(a, ids), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{b}));
  ASSERT_EQ(WallFun::GetLinkedZxOfArr({a, b}, ids), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{c}));
  ASSERT_EQ(WallFun::GetZxAtPt(AcGePoint3d(0, 0, 0), ids), 1);
  EXPECT_EQ(ids.size(), 2u);  // a and the stray line: no component filter here
  EXPECT_EQ(std::count(ids.begin(), ids.end(), stray), 1);
  ASSERT_EQ(WallFun::GetLinkedZxOfZx(b, ids), 1);
  EXPECT_EQ(ids.size(), 2u);
  ASSERT_EQ(WallFun::GetLinkedZxFromCache({a, b}, ids), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{c}));
  EXPECT_EQ(WallFun::GetLinkedZxOfArr({}, ids), 0);
}

}  // namespace
