// Free-end extension of centre lines, break points against polylines and
// zero walls.
#include <cmath>

#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallConfigGuard.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/ZxInfo.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnCls.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/QnConfig.h"
#include "ProjectDb/CConnectManager.h"
#include "RecordTags.h"
#include "TestKit/TestKit.h"
#include "WallFixture.h"

namespace {

using wallfix::Wall;
using wallfix::WallTest;

class WallExtendTest : public WallTest {
 protected:
  static void Ends(const AcDbObjectId& id, AcGePoint3d& s, AcGePoint3d& e) { ASSERT_EQ(QnFun::geo::GetEndPt(id, s, e), 1); }
  AcDbObjectId Poly(std::vector<AcGePoint2d> pts)
  {
    auto* pl = new AcDbPolyline();
    for (unsigned i = 0; i < pts.size(); ++i) pl->addVertexAt(i, pts[i]);
    return Append(pl);
  }
};

TEST_F(WallExtendTest, FreeEndsMoveOntoTheWallHoldingThem)
{
  QnConfig::Instance()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, true, true);
  const Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  const Wall b = DrawWall(coms.q1, 3000, 3000, 3000, 100);  // ends inside a's outline (y <= 120)
  const Wall c = DrawWall(coms.q1, 4000, 3000, 4000, 200);  // ends beyond it
  BricklayerPubCls::CZxInfoCache* cache = BricklayerPubCls::CZxInfoCache::Instance();
  ASSERT_EQ(cache->Refresh(), 1);
  ASSERT_EQ(cache->UpdateByIds({a.zx, b.zx, c.zx}), 1);  // the outlines too
  AcDbObjectIdArray out;
  ASSERT_EQ(WallFun::AutoExtendZxArr({b.zx, c.zx}, out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{b.zx, c.zx}));
  AcGePoint3d s, e;
  Ends(b.zx, s, e);
  EXPECT_LT(e.distanceTo(AcGePoint3d(3000, 0, 0)), 1e-6);
  EXPECT_LT(s.distanceTo(AcGePoint3d(3000, 3000, 0)), 1e-9);  // the free start has no target
  Ends(c.zx, s, e);
  EXPECT_LT(e.distanceTo(AcGePoint3d(4000, 200, 0)), 1e-9);
}

TEST_F(WallExtendTest, OffPassesThroughAndShortLinesGo)
{
  const Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  const Wall b = DrawWall(coms.q1, 3000, 3000, 3000, 100);
  BricklayerPubCls::CZxInfoCache::Instance()->Refresh();
  AcDbObjectIdArray out;
  {
    CWallConfigGuard guard;
    guard.SetAutoExternd(false);
    ASSERT_EQ(WallFun::AutoExtendZxArr({b.zx, a.zx}, out), 1);
  }
  EXPECT_EQ(out, (AcDbObjectIdArray{b.zx, a.zx}));
  AcGePoint3d s, e;
  Ends(b.zx, s, e);
  EXPECT_NEAR(e.y, 100, 1e-9);
  EXPECT_NE(qntest::ReadFile(QnCls::oth::CErrLog::GetLogPath()).find("112,"), std::string::npos);

  // One free end (the other joins d), no target and no longer than
  // dMinLess (1 here): deleted with its lines, out of the cache.
  // (Set outright: the guard above writes back what an earlier guard of the
  // process remembered.)
  QnConfig::Instance()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, true, true);
  QnConfig::Instance()->SetValueF(QnConfig::KN_Wall, QnConfig::VN_dMinLess, 1.0, true);
  const AcDbObjectId d = CentreLine(coms.q1, 9000, 0, 9000, 1000);
  const Wall tiny = DrawWall(coms.q1, 9000, 1000, 9000, 1000.0005, 120);
  BricklayerPubCls::CZxInfoCache::Instance()->UpdateByIds({d, tiny.zx});
  out.clear();
  ASSERT_EQ(WallFun::AutoExtendZxArr({tiny.zx}, out), 1);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(tiny.zx.isErased());
  EXPECT_TRUE(tiny.bx1.isErased());
  EXPECT_TRUE(tiny.text.isErased());
  EXPECT_EQ(BricklayerPubCls::CZxInfoCache::Instance()->Has(tiny.zx), 0);
}

TEST_F(WallExtendTest, ZeroWallsAndBreakPoints)
{
  const Wall a = DrawWall(coms.q1, 0, 0, 6000, 0);
  AcDbObjectIdArray out;
  ASSERT_EQ(WallFun::CreateZeroWallsAtPts(a.bx1, {AcGePoint3d(3000, 0, 0)}, out), 1);
  ASSERT_EQ(out.size(), 1u);
  AcGePoint3d s, e;
  Ends(out[0], s, e);
  EXPECT_LT(s.distanceTo(AcGePoint3d(3000, 120, 0)), 1e-9);
  EXPECT_LT(e.distanceTo(AcGePoint3d(3000, 0, 0)), 1e-9);
  EXPECT_EQ(recordtags::Ints(out[0], "ZxOfWallOfGjModel")[-1], coms.zero);
  EXPECT_EQ(WallFun::IsZeroWall(out[0]), 1);
  EXPECT_EQ(WallFun::IsZeroWall(a.zx), 0);

  // A crossing at the end gives none; a line among the entities none.
  AcGePoint3dArray pts;
  ASSERT_EQ(WallFun::GetSbtgBreakPts(a.zx, {Poly({{6000, -10}, {6000, 10}}), Line(100, -10, 100, 10)}, pts), 1);
  EXPECT_TRUE(pts.empty());
  // Two crossings 5 apart with dSbtgBreak 10: one point.
  QnConfig::Instance()->SetValueF(QnConfig::KN_Wall, QnConfig::VN_dSbtgBreak, 10.0, true);
  ASSERT_EQ(WallFun::GetSbtgBreakPts(a.zx, {Poly({{2000, -10}, {2000, 10}, {2005, 10}, {2005, -10}})}, pts), 1);
  EXPECT_EQ(pts.size(), 1u);
}

// On an arc wall the zero wall is square to the tangent, on the left of the
// arc's running sense: towards the centre counter-clockwise, away from it
// clockwise.
TEST_F(WallExtendTest, ZeroWallOnAnArcFollowsItsTangent)
{
  const double b = std::tan(3.14159265358979323846 / 8), d = 1000 / std::sqrt(2.0), k = 120 / std::sqrt(2.0);
  const AcGePoint3d at(d, d, 0);
  struct Case {
    AcGePoint3d start, end;
    double bulge, from;  // the zero wall's start lies at (from, from)
  };
  for (const Case& c : {Case{{1000, 0, 0}, {0, 1000, 0}, b, d - k}, Case{{0, 1000, 0}, {1000, 0, 0}, -b, d + k}}) {
    SCOPED_TRACE(c.bulge);
    AcDbObjectIdArray out;
    ASSERT_EQ(WallFun::CreateZeroWallAtPt(c.start, c.end, c.bulge, at, 240, out), 1);
    ASSERT_EQ(out.size(), 1u);
    AcGePoint3d s, e;
    Ends(out[0], s, e);
    EXPECT_LT(s.distanceTo(AcGePoint3d(c.from, c.from, 0)), 1e-6);
    EXPECT_LT(e.distanceTo(at), 1e-9);
  }
}

// Ids whose links cannot be made (no end points to read) pass through as
// they were given, not dropped.
TEST_F(WallExtendTest, UnlinkableInputPassesThrough)
{
  QnConfig::Instance()->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, true, true);
  BricklayerPubCls::CZxInfoCache::Instance()->Refresh();
  const AcDbObjectId text = Text(0, 0, "Q1");
  AcDbObjectIdArray out;
  ASSERT_EQ(WallFun::AutoExtendZxArr({text}, out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{text}));
}

// Without a zero-wall component in the project the line drawn for the zero
// wall is taken back: no line without its record is left behind.
TEST_F(WallExtendTest, ZeroWallWithoutItsComponentLeavesNoLine)
{
  CConnectManager::Instance()->CloseDataBase(CQnDataBase::ProjectDataBase);
  const std::size_t before = db->approxNumObjects();
  AcDbObjectIdArray out;
  TakeOut();
  EXPECT_EQ(WallFun::CreateZeroWallAtPt(AcGePoint3d(0, 0, 0), AcGePoint3d(6000, 0, 0), 0, AcGePoint3d(2000, 0, 0),
                                        240, out),
            0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(db->approxNumObjects(), before);
  EXPECT_NE(TakeOut().find("无法从数据库取得0墙的comid!"), std::string::npos);
}

// A wall without width gives no line to cut it with: no zero wall is made,
// the break says so and fails, and the wall stays whole with its lines
// (not "broken" into pieces that its redraw at once joins again).
TEST_F(WallExtendTest, AWallWithoutWidthIsNotBrokenByZeroWalls)
{
  const AcDbObjectId zx = Line(0, 0, 6000, 0);
  {
    CDrawWall engine;
    ASSERT_EQ(engine.DrawBySet({zx}, coms.zero), 1) << TakeOut();
  }
  const AcDbObjectId bx1 = Slot(zx, 1);
  ASSERT_FALSE(bx1.isNull());
  TakeOut();
  CDrawWall engine;
  AcDbObjectIdArray zeros, pieces;
  EXPECT_EQ(engine.BreakZxAtPts(zx, {AcGePoint3d(3000, 0, 0)}, zeros, pieces), 0);
  EXPECT_TRUE(zeros.empty());
  EXPECT_TRUE(pieces.empty());
  EXPECT_NE(TakeOut().find("建0墙失败!"), std::string::npos);
  EXPECT_FALSE(zx.isErased());
  EXPECT_EQ(Slot(zx, 1), bx1);
  AcDbObjectIdArray zxs;
  ASSERT_EQ(SelAllZx(zxs), 1);
  EXPECT_EQ(zxs, (AcDbObjectIdArray{zx}));
}

}  // namespace
