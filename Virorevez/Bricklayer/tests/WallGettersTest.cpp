// Component split, line getters, face area, offsets and the wall angle at
// a point.
#include <cmath>

#include "Bricklayer/WallFun.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "RecordTags.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

class WallGettersTest : public WallTest {};

TEST_F(WallGettersTest, SplitByComponent)
{
  const AcDbObjectId a = CentreLine(coms.q1, 0, 0, 10, 0), t = CentreLine(coms.tj1, 0, 10, 10, 10);
  const AcDbObjectId b = CentreLine(coms.q1, 0, 20, 10, 20);
  std::vector<AcDbObjectIdArray> out;
  ASSERT_EQ(WallFun::SplitZxByComId({a, t, b}, out), 1);
  EXPECT_EQ(out, (std::vector<AcDbObjectIdArray>{{a, b}, {t}}));
  // A centre line whose component is in no project pairs with nothing: it
  // gets an array of its own and the lines after it are still split.
  const AcDbObjectId stray = CentreLine(9999, 0, 30, 10, 30);
  out.clear();
  ASSERT_EQ(WallFun::SplitZxByComId({a, stray, t, b}, out), 1);
  EXPECT_EQ(out, (std::vector<AcDbObjectIdArray>{{a, b}, {stray}, {t}}));
  EXPECT_EQ(WallFun::SplitZxByComId({}, out), 0);
}

TEST_F(WallGettersTest, LinesEndsAndArea)
{
  const Wall w = DrawWall(coms.q1, 0, 0, 1000, 0);
  AcDbObjectId line;
  ASSERT_EQ(WallFun::GetWbxOfWall(w.zx, line), 1);
  EXPECT_EQ(line, w.bx1);
  AcDbObjectIdArray ids;
  ASSERT_EQ(WallFun::GetBxIdArrOfWall(w.zx, ids), 1);
  EXPECT_EQ(ids.size(), 4u);
  int count = -1;
  ASSERT_EQ(WallFun::GetNoCloseLineEndCount(w.zx, count), 1);
  EXPECT_EQ(count, 0);  // a free wall: both closing lines
  const AcDbObjectId joined = CentreLine(coms.q1, 0, 0, 0, 1000);
  ASSERT_EQ(WallFun::GetNoCloseLineEndCount(joined, count), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(WallFun::IsSameComId(w.bx2, joined), 1);
  // 1000 long, bottom 0, tops 3000 and 3600: 1000 x 3300.
  double area = -1;
  ASSERT_EQ(WallFun::GetWallFaceArea(w.zx, 0, 3000, 3600, area), 1);
  EXPECT_NEAR(area, 3.3e6, 1e-6);
  // A text has no length: no area, and no success.
  EXPECT_EQ(WallFun::GetWallFaceArea(w.text, 0, 3000, 3000, area), 0);
  EXPECT_EQ(area, 0);
}

TEST_F(WallGettersTest, Offsets)
{
  const AcDbObjectId a = CentreLine(coms.q1, 0, 0, 1000, 0);
  AcDbObjectIdArray out;
  ASSERT_EQ(WallFun::OffsetZx(a, -120, 1, out), 1);
  AcGePoint3d s, e;
  ASSERT_EQ(QnFun::geo::GetEndPt(out[0], s, e), 1);
  EXPECT_NEAR(s.y, 120, 1e-9);
  ASSERT_EQ(WallFun::OffsetZx(a, 0, 2, out), 1);
  ASSERT_EQ(QnFun::geo::GetEndPt(out[0], s, e), 1);
  EXPECT_NEAR(s.y, 0, 1e-9);

  // Towards a point below: copies with the component id.
  const AcDbObjectId b = CentreLine(coms.q3, 0, 500, 1000, 500);
  out.clear();
  ASSERT_EQ(WallFun::OffsetZxArr({a, b}, 100, AcGePoint3d(500, -1000, 0), out), 1);
  ASSERT_EQ(out.size(), 2u);
  ASSERT_EQ(QnFun::geo::GetEndPt(out[1], s, e), 1);
  EXPECT_NEAR(s.y, 400, 1e-9);
  EXPECT_EQ(recordtags::Ints(out[1], "ZxOfWallOfGjModel")[-1], coms.q3);
  // A negative distance still offsets towards the point.
  out.clear();
  ASSERT_EQ(WallFun::OffsetZxArr({a}, -100, AcGePoint3d(500, -1000, 0), out), 1);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(QnFun::geo::GetEndPt(out[0], s, e), 1);
  EXPECT_NEAR(s.y, -100, 1e-9);

  // The second has no record: the call fails and takes back the first copy.
  const AcDbObjectId plain = Line(0, 800, 1000, 800);
  const std::size_t before = db->approxNumObjects();
  AcDbObjectIdArray failed;
  EXPECT_EQ(WallFun::OffsetZxArr({a, plain, b}, 100, AcGePoint3d(500, -1000, 0), failed), 0);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(db->approxNumObjects(), before);

  // An arc of radius 500 offset 600 towards its centre has no offset: it is
  // named and the line is still offset; alone it gives 0, not 1 with none.
  const AcDbObjectId arc = MakeCentreLine(Append(new AcDbArc(AcGePoint3d(0, -3000, 0), 500, 0, 1.0)), coms.q1);
  TakeOut();
  out.clear();
  EXPECT_EQ(WallFun::OffsetZxArr({arc, a}, 600, AcGePoint3d(0, -3000, 0), out), 1);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_NE(TakeOut().find("中线偏移失败!"), std::string::npos);
  out.clear();
  EXPECT_EQ(WallFun::OffsetZxArr({arc}, 600, AcGePoint3d(0, -3000, 0), out), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_NE(TakeOut().find("中线偏移失败!"), std::string::npos);
}

TEST_F(WallGettersTest, AngleAtAPoint)
{
  constexpr double pi = 3.14159265358979323846;
  // A line ending at (1000,0) and an arc about the origin starting there:
  // the arc's tangent, upwards, whatever the order.
  const AcDbObjectId line = CentreLine(coms.q1, 0, 0, 1000, 0);
  const AcDbObjectId arc = MakeCentreLine(Append(new AcDbArc(AcGePoint3d(0, 0, 0), 1000, 0, pi / 2)), coms.q1);
  double angle = -1;
  ASSERT_EQ(WallFun::GetWallAngleAtPt(AcGePoint3d(1000, 0, 0), {line, arc}, angle), 1);
  EXPECT_NEAR(angle, pi / 2, 1e-9);
  ASSERT_EQ(WallFun::GetWallAngleAtPt(AcGePoint3d(1000, 0, 0), {arc, line}, angle), 1);
  EXPECT_NEAR(angle, pi / 2, 1e-9);
  ASSERT_EQ(WallFun::GetWallAngleAtPt(AcGePoint3d(1000, 0, 0), {line}, angle), 1);
  EXPECT_NEAR(angle, 0, 1e-12);
  EXPECT_EQ(WallFun::GetWallAngleAtPt(AcGePoint3d(0, 0, 0), {}, angle), 0);
}

}  // namespace
