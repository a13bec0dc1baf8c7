// Openings on walls (a test door kind under type 12) and wall degrading.
#include <map>

#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Host/AcDbCircle.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegistOpSingle.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

// Doors are circles; the outline is the square around the circle, and a
// circle of radius 444 reports a failed outline (its square all the same).
class DoorOp : public CGjOp {
 public:
  int GetComId(const AcDbObjectId& id, int& comId) override
  {
    comId = 7;
    return CheckId(id);
  }
  int SetComId(const AcDbObjectId&, int) override { return 1; }
  int CheckId(const AcDbObjectId& id) override
  {
    AcDbObjectPointer<AcDbCircle> c(id, AcDb::kForRead);
    return c.openStatus() == Acad::eOk ? 1 : 0;
  }
  int CheckComType(int) override { return 0; }
  int GetFilter(resbuf*& filter) override
  {
    filter = nullptr;
    return 0;
  }
  int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& pts, AcGeDoubleArray& bulges) override
  {
    AcDbObjectPointer<AcDbCircle> c(id, AcDb::kForRead);
    if (c.openStatus() != Acad::eOk) return 0;
    const AcGePoint3d o = c->center();
    const double r = c->radius();
    pts = {{o.x - r, o.y - r, 0}, {o.x + r, o.y - r, 0}, {o.x + r, o.y + r, 0}, {o.x - r, o.y + r, 0}};
    bulges.assign(4, 0.0);
    return r == 444 ? 0 : 1;
  }
  std::map<AcDbObjectId, AcDbObjectIdArray> attached;

 protected:
  int GetAttachObjsImp(const AcDbObjectId& id, AcDbObjectIdArray& out) override
  {
    auto it = attached.find(id);
    if (it != attached.end()) out = it->second;
    return 1;
  }
};

class WallDegradeTest : public WallTest {
 protected:
  void SetUp() override
  {
    WallTest::SetUp();
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpDoor, &doors), 1);
  }
  void TearDown() override
  {
    CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpDoor, &doors);
    WallTest::TearDown();
  }
  AcDbObjectId Door(double x, double y, double r = 400) { return Append(new AcDbCircle({x, y, 0}, {0, 0, 1}, r)); }

  DoorOp doors;
};

TEST_F(WallDegradeTest, OpeningsCrossingAndAttachedToTheWalls)
{
  const Wall a = DrawWall(coms.q1, 0, 0, 10000, 0);
  const Wall b = DrawWall(coms.q1, 0, 3000, 10000, 3000);
  const AcDbObjectId own = Door(1000, 0), others = Door(3000, 0), loose = Door(5000, 0), twice = Door(7000, 0);
  Door(9000, 0, 444);  // its outline fails
  const AcDbObjectId away = Door(5000, 1500);
  doors.attached = {{own, {a.zx}}, {others, {b.zx}}, {twice, {a.zx, a.bx1}}, {away, {a.zx}}};
  const AcDbObjectIdArray wall{a.zx, a.bx1, a.bx2, a.text};
  AcDbObjectIdArray out;
  TakeOut();
  ASSERT_EQ(WallFun::GetMcdOnWall(wall, out), 1);
  // The failed outline is reported and skipped, not searched half made.
  EXPECT_EQ(out, (AcDbObjectIdArray{own, loose, twice, twice}));
  EXPECT_NE(TakeOut().find("调用 WallFun::GetMcdOnWall 中 CGjOp::GetBoundary 失败!"), std::string::npos);

  // Strip footings carry no openings: their entities are passed over, each
  // on its own, the walls beside them still searched.
  const Wall tj = DrawWall(coms.tj1, 0, 0, 10000, 0, 300);
  out.clear();
  ASSERT_EQ(WallFun::GetMcdOnWall({tj.zx, a.zx}, out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{own, loose, twice}));
  out.clear();
  ASSERT_EQ(WallFun::GetMcdOnWall({tj.zx, tj.bx1}, out), 1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(WallFun::GetMcdOnWall({}, out), 0);
}

TEST_F(WallDegradeTest, DegradingKeepsTheRecordAndDropsTheLines)
{
  const Wall a = DrawWall(coms.q1, 0, 0, 1000, 0);
  ASSERT_EQ(CZxData::SetDiBg(a.zx, 100, 200), 1);
  // Through an edge line: the record of its centre line is the one written.
  ASSERT_EQ(WallFun::ClearEntIdsOfWall(a.bx1), 1);
  for (const AcDbObjectId& id : {a.bx1, a.bx2, a.bx3, a.bx4, a.text}) EXPECT_TRUE(id.isErased());
  EXPECT_FALSE(a.zx.isErased());
  CZxData rec;
  ASSERT_EQ(rec.GetDataFrom(a.zx), 1);
  int comId = -1;
  rec.GetComId(comId);
  EXPECT_EQ(comId, coms.q1);
  AcDbObjectIdArray ids;
  rec.GetAllIds(ids);
  for (const AcDbObjectId& id : ids) EXPECT_TRUE(id.isNull());
  double s = 0, e = 0;
  int follow = 1;
  ASSERT_EQ(CZxData::GetDiBg(a.zx, s, e, follow), 1);
  EXPECT_EQ(follow, 0);
  EXPECT_EQ(s, 100);
  EXPECT_EQ(e, 200);

  // A batch whose second id went with the first wall fails, and the walls
  // after it are degraded all the same: none keeps lines that a redraw of
  // its moved or broken centre line would take up again.
  const Wall b = DrawWall(coms.q1, 0, 1000, 1000, 1000), c = DrawWall(coms.q1, 0, 2000, 1000, 2000);
  EXPECT_EQ(WallFun::DegradeWalls({}), 1);
  TakeOut();
  EXPECT_EQ(WallFun::DegradeWalls({b.zx, b.bx1, c.zx}), 0);
  EXPECT_NE(TakeOut().find("批量蜕化墙体出现失败!"), std::string::npos);
  EXPECT_TRUE(b.bx1.isErased());
  EXPECT_TRUE(c.bx1.isErased());
  EXPECT_TRUE(c.text.isErased());
  EXPECT_EQ(WallFun::ClearEntIdsOfWall(Line(0, 0, 1, 1)), 0);  // no wall
}

}  // namespace
