// Edge lines of a centre line: the side rule at junctions, edge lines found
// again or made, widths, and the ends of edge lines.
#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbSymbolTable.h"
#include "ProjectDb/ProjectDb.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

class WallBxTest : public WallTest {
 protected:
  std::size_t Entities()
  {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    std::size_t n = 0;
    for (const AcDbObjectId& id : ms->entityIds()) n += id.isErased() ? 0 : 1;
    ms->close();
    return n;
  }
  static void Ends(const AcDbObjectId& id, AcGePoint3d& s, AcGePoint3d& e) { ASSERT_EQ(QnFun::geo::GetEndPt(id, s, e), 1); }
};

TEST_F(WallBxTest, TheTypeFacingASideAtAnEnd)
{
  const AcDbObjectId east = CentreLine(coms.q1, 0, 0, 1000, 0), west = CentreLine(coms.q1, 1000, 0, 0, 0);
  const struct {
    AcDbObjectId zx;
    AcGePoint3d pt;
    int side, result, type;
  } cases[] = {
      {east, {0, 0, 0}, 0, 1, 1},    {east, {0, 0, 0}, 1, 1, 2},   {east, {1000, 0, 0}, 0, 1, 2},
      {west, {0, 0, 0}, 0, 1, 2},    {west, {0, 0, 0}, 1, 1, 1},   {east, {500, 0, 0}, 0, 0, 0},
      {east, {0, 0, 0}, 2, 0, 0},    {AcDbObjectId::kNull, {0, 0, 0}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    int type = -1;
    EXPECT_EQ(WallFun::GetBxTypeAtPt(c.pt, c.side, c.zx, type), c.result) << c.pt.x << " side " << c.side;
    EXPECT_EQ(type, c.type) << c.pt.x << " side " << c.side;
  }
}

TEST_F(WallBxTest, AnEdgeLineIsMadeOnceAndFoundAgain)
{
  const AcDbObjectId zx = CentreLine(coms.q1, 0, 0, 1000, 0);
  const std::size_t before = Entities();
  AcDbObjectId bx;
  EXPECT_EQ(WallFun::GetOrCreateBxOfZx({500, 0, 0}, zx, 0, bx), 0);  // a mid-point
  EXPECT_EQ(Entities(), before);

  ASSERT_EQ(WallFun::GetOrCreateBxOfZx({0, 0, 0}, zx, 0, bx), 1);
  AcGePoint3d s, e;
  Ends(bx, s, e);
  EXPECT_NEAR(s.y, 120, 1e-9);  // the left of an eastward line
  EXPECT_NEAR(e.x, 1000, 1e-9);
  CZxData rec;
  ASSERT_EQ(rec.GetDataFrom(zx), 1);
  AcDbObjectId slot;
  ASSERT_EQ(rec.GetBxId1(slot), 1);
  EXPECT_EQ(slot, bx);
  CAssData ass;
  AcDbObjectId owner;
  ASSERT_EQ(ass.GetDataFrom(bx), 1);
  ASSERT_EQ(ass.GetOwnerId(owner), 1);
  EXPECT_EQ(owner, zx);
  {
    AcDbObjectPointer<AcDbEntity> ent(bx, AcDb::kForRead);
    EXPECT_EQ(ent->layer(), wallfix::LayerOf(305) + "边线");
  }
  AcDbEntity* original = nullptr;
  EXPECT_TRUE(BricklayerPubCls::CBxHasBeCutDown::Instance()->GetBxOriGeoData(bx, original));

  // Again, from the other end looking back (side 1 there is the same line).
  AcDbObjectId again;
  ASSERT_EQ(WallFun::GetOrCreateBxOfZx({1000, 0, 0}, zx, 1, again), 1);
  EXPECT_EQ(again, bx);
  EXPECT_EQ(Entities(), before + 1);

  ASSERT_EQ(WallFun::CreateBothBx(zx), 1);
  ASSERT_EQ(rec.GetDataFrom(zx), 1);
  ASSERT_EQ(rec.GetBxId2(slot), 1);
  Ends(slot, s, e);
  EXPECT_NEAR(s.y, -120, 1e-9);
  EXPECT_EQ(Entities(), before + 2);
}

TEST_F(WallBxTest, ZeroWidthAndCopiedRecords)
{
  // A zero wall (width 0): its edge line lies on the centre line.
  const AcDbObjectId zero = CentreLine(coms.zero, 0, 0, 0, 500);
  AcDbObjectId bx;
  ASSERT_EQ(WallFun::GetOrCreateBxOfZx({0, 0, 0}, zero, 0, bx), 1);
  AcGePoint3d s, e;
  Ends(bx, s, e);
  EXPECT_LT(s.distanceTo({0, 0, 0}), 1e-9);
  EXPECT_LT(e.distanceTo({0, 500, 0}), 1e-9);

  // A copy of a wall whose record names the original's edge line gets one
  // of its own.
  const Wall w = DrawWall(coms.q1, 0, 1000, 1000, 1000);
  const AcDbObjectId copy = CentreLine(coms.q1, 0, 2000, 1000, 2000);
  CZxData rec;
  ASSERT_EQ(rec.GetDataFrom(copy), 1);
  rec.SetBxId1(w.bx1);
  ASSERT_EQ(rec.SetDataTo(copy), 1);
  ASSERT_EQ(WallFun::GetOrCreateBxOfZx({0, 2000, 0}, copy, 0, bx), 1);
  EXPECT_NE(bx, w.bx1);
  ASSERT_EQ(rec.GetDataFrom(copy), 1);
  AcDbObjectId slot;
  ASSERT_EQ(rec.GetBxId1(slot), 1);
  EXPECT_EQ(slot, bx);
  EXPECT_FALSE(w.bx1.isErased());
  ASSERT_EQ(rec.GetDataFrom(w.zx), 1);
  ASSERT_EQ(rec.GetBxId1(slot), 1);
  EXPECT_EQ(slot, w.bx1);
}

TEST_F(WallBxTest, WidthsOfWalls)
{
  const AcDbObjectId q1 = CentreLine(coms.q1, 0, 0, 1000, 0), q2 = CentreLine(coms.q2, 0, 500, 1000, 500);
  const AcDbObjectId bare = CentreLine(-1, 0, 1000, 1000, 1000);  // no component, no own width
  double half = 0;
  ASSERT_EQ(WallFun::GetHalfWidthOfWall(q2, half), 1);
  EXPECT_DOUBLE_EQ(half, 185);
  // No width of its own is no width, not the current component's (Q1).
  EXPECT_EQ(WallFun::GetLeftWidthOfWall(bare, half), 0);
  EXPECT_EQ(half, 0);
  // No wall at all is no width, not the current component's.
  const AcDbObjectId gone = CentreLine(coms.q1, 0, 3000, 1000, 3000);
  QnFun::ent::Erase(gone);
  for (const AcDbObjectId& id : {AcDbObjectId::kNull, gone}) {
    EXPECT_EQ(WallFun::GetHalfWidthOfWall(id, half), 0);
    EXPECT_EQ(half, 0);
  }
  AcGeDoubleArray none;
  EXPECT_EQ(WallFun::GetWallWidthArr({q1, gone}, none), 0);
  AcGeDoubleArray widths{5};
  ASSERT_EQ(WallFun::GetWallWidthArr({}, widths), 1);
  EXPECT_EQ(widths, (AcGeDoubleArray{5}));
  ASSERT_EQ(WallFun::GetWallWidthArr({q1, q2}, widths), 1);
  EXPECT_EQ(widths, (AcGeDoubleArray{240, 370}));

  ASSERT_EQ(CSLComponentManager::Instance()->SetCurComID(-1), 1);
  TakeOut();
  EXPECT_EQ(WallFun::GetRightWidthOfWall(bare, half), 0);
  EXPECT_EQ(half, 0);
  EXPECT_EQ(WallFun::GetWallWidthArr({q1, bare, q2}, widths), 0);
  EXPECT_NE(TakeOut().find("严重错误:不能取得墙体宽度!"), std::string::npos);
  EXPECT_EQ(widths, (AcGeDoubleArray{240}));
  AcDbObjectId bx;
  EXPECT_EQ(WallFun::GetOrCreateBxOfZx({0, 1000, 0}, bare, 0, bx), 0);
}

TEST_F(WallBxTest, EndsOfEdgeLines)
{
  const Wall w = DrawWall(coms.q1, 0, 0, 1000, 0);
  AcGePoint3d nearEnd, farEnd;
  ASSERT_EQ(WallFun::GetBxNearFarPt({1000, 0, 0}, w.zx, w.bx1, nearEnd, farEnd), 1);
  EXPECT_LT(nearEnd.distanceTo({1000, 120, 0}), 1e-9);
  EXPECT_LT(farEnd.distanceTo({0, 120, 0}), 1e-9);
  EXPECT_EQ(WallFun::GetBxNearFarPt({500, 0, 0}, w.zx, w.bx1, nearEnd, farEnd), 0);
  EXPECT_NE(TakeOut().find("交点不是中线的顶点!"), std::string::npos);

  ASSERT_EQ(WallFun::ModBxEndPt(w.bx1, {1000, 120, 0}, {900, 120, 0}), 1);
  AcGePoint3d s, e;
  Ends(w.bx1, s, e);
  EXPECT_NEAR(e.x, 900, 1e-9);
  EXPECT_EQ(WallFun::ModBxEndPt(w.text, {0, 0, 0}, {1, 1, 0}), 0);
  EXPECT_NE(TakeOut().find("未支持类型!"), std::string::npos);
}

}  // namespace
