// Plan records of centre lines, the per-drawing cache, grouping through end
// points and the junction list ordered by angle.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Bricklayer/WallConfigGuard.h"
#include "Bricklayer/ZxInfo.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbHostApplicationServices.h"
#include "ProjectDb/CSLComponentManager.h"
#include "WallFixture.h"

namespace {

using namespace BricklayerPubCls;
using wallfix::WallTest;

constexpr double kPi = 3.14159265358979323846;

class ZxCacheTest : public WallTest {
 protected:
  CZxInfo Info(const AcDbObjectId& id)
  {
    CZxInfo r;
    EXPECT_EQ(r.Init(id), 1);
    return r;
  }
  AcDbObjectId Arc(double cx, double cy, double r, double a0, double a1)
  {
    return Append(new AcDbArc(AcGePoint3d(cx, cy, 0), r, a0, a1));
  }
  AcDbObjectId Zx(double x0, double y0, double x1, double y1) { return CentreLine(coms.q1, x0, y0, x1, y1); }
};

TEST_F(ZxCacheTest, IntersectWithTable)
{
  struct Case {
    double x0, y0, x1, y1;
    int result, n;
    std::vector<AcGePoint2d> pts;
  };
  // Against (0,0)-(10,0).
  const std::vector<Case> cases = {
      {5, 0, 15, 0, 1, 2, {{10, 0}, {5, 0}}},  // overlap: the end of each lying on the other
      {10, 0, 20, 0, 1, 1, {{10, 0}}},          // end to end
      {12, 0, 20, 0, 0, 0, {}},                 // collinear with a gap
      {10, 0, 10, 8, 1, 1, {{10, 0}}},          // an L corner
      {5, 0, 5, 8, 1, 1, {{5, 0}}},             // an end on the interior
  };
  const CZxInfo a = Info(Line(0, 0, 10, 0));
  for (const Case& c : cases) {
    const CZxInfo b = Info(Line(c.x0, c.y0, c.x1, c.y1));
    int n = -1;
    AcGePoint2d p1, p2;
    SCOPED_TRACE(c.x0);
    EXPECT_EQ(a.IntersectWith(b, n, p1, p2), c.result);
    EXPECT_EQ(n, c.n);
    std::vector<AcGePoint2d> got = {p1, p2};
    for (std::size_t i = 0; i < c.pts.size(); ++i) {
      const bool found = c.pts[i].distanceTo(got[0]) < 1e-9 || c.pts[i].distanceTo(got[1]) < 1e-9;
      EXPECT_TRUE(found) << c.pts[i].x;
    }
    EXPECT_EQ(a.IsLinked(b), c.result);
  }
  // Two arcs of one circle sharing one end; two that do not meet.
  const CZxInfo q1 = Info(Arc(0, 0, 100, 0, kPi / 2));
  const CZxInfo q2 = Info(Arc(0, 0, 100, kPi / 2, kPi));
  const CZxInfo q4 = Info(Arc(0, 0, 100, 1.2 * kPi, 1.4 * kPi));
  int n = -1;
  AcGePoint2d p1, p2;
  EXPECT_EQ(q1.IntersectWith(q2, n, p1, p2), 1);
  EXPECT_EQ(n, 1);
  EXPECT_LT(p1.distanceTo(AcGePoint2d(0, 100)), 1e-6);
  EXPECT_EQ(q1.IntersectWith(q4, n, p1, p2), 0);
  EXPECT_EQ(n, 0);
  // A reversed arc (its normal points down) keeps its plan points where the
  // entity has them: it runs from (0,100) to (100,0) and is crossed by a
  // line through (70.7,70.7).
  const AcDbObjectId rev = Arc(0, 0, 100, 0, kPi / 2);
  {
    AcDbObjectPointer<AcDbArc> w(rev, AcDb::kForWrite);
    ASSERT_EQ(w->reverseCurve(), Acad::eOk);
  }
  const CZxInfo r = Info(rev);
  EXPECT_LT(r.GetStartPt().distanceTo(AcGePoint2d(0, 100)), 1e-9);
  EXPECT_LT(r.GetEndPt().distanceTo(AcGePoint2d(100, 0)), 1e-9);
  EXPECT_EQ(r.IsEndPt(AcGePoint3d(100, 0, 0)), 1);
  EXPECT_EQ(r.IntersectWith(Info(Line(50, 50, 100, 100)), n, p1, p2), 1);
  EXPECT_EQ(n, 1);
  EXPECT_LT(p1.distanceTo(AcGePoint2d(100 / std::sqrt(2.0), 100 / std::sqrt(2.0))), 1e-6);
  EXPECT_EQ(r.IntersectWith(Info(Line(-50, 50, -100, 100)), n, p1, p2), 0);
  // A circle is no centre line.
  CZxInfo c;
  EXPECT_EQ(c.Init(Append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5))), 0);
  EXPECT_EQ(c.IsValid(), 0);
}

TEST_F(ZxCacheTest, CacheRemoveRefreshAndLinks)
{
  const AcDbObjectId a = Zx(0, 0, 1000, 0), b = Zx(1000, 0, 1000, 1000), c = Zx(0, 0, 1000, 1000);
  const AcDbObjectId far = Zx(5000, 5000, 6000, 5000);
  CZxInfoCache* cache = CZxInfoCache::Instance();
  ASSERT_NE(cache, nullptr);
  ASSERT_EQ(cache->Refresh(), 1);
  EXPECT_EQ(cache->Count(), 4);

  // Only a centre line that is gone is removed.
  EXPECT_EQ(cache->RemoveById(far), 0);
  EXPECT_EQ(cache->Has(far), 1);
  ASSERT_EQ(QnFun::ent::Erase(far), 1);
  EXPECT_EQ(cache->RemoveById(far), 1);
  EXPECT_EQ(cache->Has(far), 0);

  // a and b meet each other: neither is listed; c meets both ends of each
  // ((0,0) with a, (1000,1000) with b) and is listed once per given line.
  AcDbObjectIdArray out;
  ASSERT_EQ(cache->GetLinkedZxArr({a, b}, out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{c, c}));
  ASSERT_EQ(cache->GetLinkedZx(a, out), 1);
  EXPECT_EQ(out.size(), 2u);

  ASSERT_EQ(cache->GetZxByEndPt(AcGePoint3d(1000, 0, 0), out), 1);
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(cache->GetZxByEndPt(AcGePoint3d(500, 0, 0), out), 0);

  // A skipped refresh keeps what the cache holds, also a line added since.
  const AcDbObjectId d = Zx(0, 2000, 100, 2000);
  EXPECT_EQ(cache->SkipNextRefresh(), 1);
  EXPECT_EQ(cache->Refresh(), 0);
  EXPECT_EQ(cache->Has(d), 0);
  EXPECT_EQ(cache->Refresh(), 1);
  EXPECT_EQ(cache->Has(d), 1);

  // With initialisation off a refresh changes nothing.
  const AcDbObjectId e = Zx(0, 3000, 100, 3000);
  {
    CWallConfigGuard guard;
    guard.SetInitZx(false);
    EXPECT_EQ(cache->Refresh(), 1);
    EXPECT_EQ(cache->Has(e), 0);
  }
  // An erased id has no links; a live one while the cache is empty leaves
  // the output alone.
  ASSERT_EQ(QnFun::ent::Erase(d), 1);
  EXPECT_EQ(cache->GetLinkedZx(d, out), 0);
  CZxInfoCache::ReleaseAll();
  out = {a};
  EXPECT_EQ(CZxInfoCache::Instance()->GetLinkedZx(b, out), 0);
  EXPECT_EQ(out, (AcDbObjectIdArray{a}));
}

// The centre lines ending at a point, as the records stand: near an end,
// across the edges and corners of the filing cells (0.002 wide), at and
// beyond the tolerance (0.001), far out where the cell numbers are no longer
// exact (2e12) with the point on either side of that range, and at no point
// at all; a line moved and read again ends at its new end only, one removed
// or gone at a refresh nowhere; a short line with both ends in one cell is
// found once; the lines come in the records' (id) order whatever order they
// were read in.
TEST_F(ZxCacheTest, CentreLinesEndingAtAPoint)
{
  const AcDbObjectId diagonal = Zx(0.0039, 0.0039, 1000, 1000), far = Zx(2e12 + 0.0002, 3, 2e12 - 1000, 3);
  const AcDbObjectId shortLine = Zx(10, 10, 10.0005, 10), moved = Zx(0, -500, 1000, -500);
  CZxInfoCache* cache = CZxInfoCache::Instance();
  ASSERT_EQ(cache->Refresh(), 1);
  struct Case {
    const char* name;
    AcGePoint3d pt;
    AcDbObjectIdArray found;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"at the start", {0.0039, 0.0039, 0}, {diagonal}},
      {"across a cell corner", {0.0041, 0.0041, 0}, {diagonal}},
      {"within the tolerance", {0.0045, 0.0045, 0}, {diagonal}},
      {"beyond the tolerance", {0.0047, 0.0047, 0}, {}},
      {"at the far end", {1000, 1000, 0}, {diagonal}},
      {"in between", {500, 500, 0}, {}},
      {"near a start beyond exact cells", {2e12 - 0.0005, 3, 0}, {far}},
      {"beyond exact cells", {2e12 + 0.0002, 3, 0}, {far}},
      {"both ends of a short line", {10.0002, 10, 0}, {shortLine}},
      {"not a number", {nan, nan, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbObjectIdArray out;
    EXPECT_EQ(cache->GetZxByEndPt(c.pt, out), c.found.empty() ? 0 : 1);
    EXPECT_EQ(out, c.found);
  }

  AcDbObjectIdArray out;
  ASSERT_EQ(QnFun::ent::ModLine(moved, AcGePoint3d(1000, -500, 0), AcGePoint3d(1000, -800, 0)), 1);
  ASSERT_EQ(cache->UpdateByIds({moved}), 1);
  EXPECT_EQ(cache->GetZxByEndPt(AcGePoint3d(1000, -500, 0), out), 0);
  ASSERT_EQ(cache->GetZxByEndPt(AcGePoint3d(1000, -800, 0), out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{moved}));
  ASSERT_EQ(QnFun::ent::Erase(moved), 1);
  ASSERT_EQ(cache->RemoveById(moved), 1);
  EXPECT_EQ(cache->GetZxByEndPt(AcGePoint3d(0, -500, 0), out), 0);
  ASSERT_EQ(QnFun::ent::Erase(shortLine), 1);
  ASSERT_EQ(cache->Refresh(), 1);
  EXPECT_EQ(cache->GetZxByEndPt(AcGePoint3d(10, 10, 0), out), 0);

  // Three lines ending at (0,5000), read again last to first and the first
  // once more.
  const AcDbObjectId a = Zx(0, 5000, 1000, 5000), b = Zx(0, 5000, 0, 6000), c = Zx(-1000, 5000, 0, 5000);
  ASSERT_EQ(cache->UpdateByIds({c, b, a}), 1);
  ASSERT_EQ(cache->UpdateByIds({a}), 1);
  ASSERT_EQ(cache->GetZxByEndPt(AcGePoint3d(0, 5000, 0), out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{a, b, c}));
}

// The centre lines met by given ones, as the records stand, in the records'
// (id) order whatever the plan cells (4000 wide) they lie in: lines in
// other cells than the given line's start, one crossing it in two cells,
// one so long that it is tried for every line, and a given line so long
// that every record is tried; a line moved onto the given one and read
// again is met there, one removed is not.
TEST_F(ZxCacheTest, CentreLinesMetByGivenOnes)
{
  const AcDbObjectId q = Zx(0, 2000, 12000, 2000), v1 = Zx(10000, 1000, 10000, 3000), v2 = Zx(1000, 1000, 1000, 3000);
  const AcDbObjectId diagonal = Zx(3000, 1000, 7000, 3000), tall = Zx(6000, -2e6, 6000, 2e6);
  const AcDbObjectId away = Zx(20000, 1000, 20000, 3000), moved = Zx(8000, 30000, 8000, 31000);
  const AcDbObjectId huge = Zx(5200 - 1e6, 2000 - 1e6, 5200 + 1e6, 2000 + 1e6);
  CZxInfoCache* cache = CZxInfoCache::Instance();
  ASSERT_EQ(cache->Refresh(), 1);
  struct Case {
    const char* name;
    AcDbObjectId id;
    AcDbObjectIdArray met;
  };
  const Case cases[] = {
      {"along a row of cells", q, {v1, v2, diagonal, tall, huge}},
      {"in a cell the other does not start in", v1, {q}},
      {"across two cells", diagonal, {q, tall, huge}},
      {"tried for every line", tall, {q, diagonal, huge}},
      {"trying every line", huge, {q, diagonal, tall}},
      {"meeting nothing", away, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbObjectIdArray out;
    EXPECT_EQ(cache->GetLinkedZx(c.id, out), c.met.empty() ? 0 : 1);
    EXPECT_EQ(out, c.met);
  }

  AcDbObjectIdArray out;
  ASSERT_EQ(QnFun::ent::ModLine(moved, AcGePoint3d(8000, 31000, 0), AcGePoint3d(8000, 1000, 0)), 1);
  ASSERT_EQ(cache->UpdateByIds({moved}), 1);
  ASSERT_EQ(QnFun::ent::Erase(v2), 1);
  ASSERT_EQ(cache->RemoveById(v2), 1);
  ASSERT_EQ(cache->GetLinkedZxArr({q, v1}, out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{diagonal, tall, moved, huge}));
  ASSERT_EQ(cache->GetLinkedZxArr({huge, q}, out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{diagonal, tall, moved, v1, diagonal, tall, moved}));
}

// A refresh asks for each component's width once: three walls of a
// component without a width give one "不能取当前墙宽度" per refresh, and the
// next refresh asks again; the walls of two other components each get their
// own width in the outlines (370 wide for Q2, 240 for Q1).
TEST_F(ZxCacheTest, ARefreshAsksForEachComponentsWidthOnce)
{
  int bare = -1;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(303, "NQ", 1, bare), 1);
  for (int i = 0; i < 3; ++i) CentreLine(bare, 0, 1000.0 * i, 2000, 1000.0 * i);
  const AcDbObjectId q1 = Zx(0, 10000, 2000, 10000), q2 = CentreLine(coms.q2, 0, 20000, 2000, 20000);
  CZxInfoCache* cache = CZxInfoCache::Instance();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    TakeOut();
    ASSERT_EQ(cache->Refresh(), 1);
    const std::string out = TakeOut();
    std::size_t asked = 0;
    for (std::size_t at = out.find("不能取当前墙宽度"); at != std::string::npos; at = out.find("不能取当前墙宽度", at + 1))
      ++asked;
    EXPECT_EQ(asked, 1u) << out;
  }
  const auto inOutline = [&](const AcDbObjectId& wall, double x, double y) {
    AcDbObjectIdArray ids;
    std::vector<CInterInfo::PtLocal_T> where;
    cache->GetGjByPt(AcGePoint3d(x, y, 0), ids, where);
    return std::find(ids.begin(), ids.end(), wall) != ids.end();
  };
  EXPECT_TRUE(inOutline(q2, 1000, 20150));
  EXPECT_TRUE(inOutline(q1, 1000, 10100));
  EXPECT_FALSE(inOutline(q1, 1000, 10150));
}

TEST_F(ZxCacheTest, AClosedDrawingTakesItsCacheWithIt)
{
  const AcDbObjectId a = Zx(0, 0, 1000, 0);
  ASSERT_EQ(CZxInfoCache::Instance()->Refresh(), 1);
  ASSERT_EQ(CZxInfoCache::Instance()->Has(a), 1);
  // A second drawing, opened and closed while the first is put aside.
  AcDbDatabase* first = db.get();
  {
    auto other = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(other.get());
    ASSERT_NE(CZxInfoCache::Instance(), nullptr);
    EXPECT_EQ(CZxInfoCache::Purge(), 2);
  }
  EXPECT_EQ(CZxInfoCache::Purge(), 1);
  acdbHostApplicationServices()->setWorkingDatabase(first);
  // The first drawing closed, a new one made (possibly at the same address)
  // starts with an empty cache.
  db.reset();
  db = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  EXPECT_EQ(CZxInfoCache::Instance()->Has(a), 0);
  EXPECT_EQ(CZxInfoCache::Instance()->Count(), 0);
  EXPECT_EQ(CZxInfoCache::Purge(), 1);
}

TEST_F(ZxCacheTest, Groups)
{
  CZxGroupArr groups;
  AcDbObjectIdArray g;
  // A-B, C-D, B-C: one group in joining order.
  const AcDbObjectId ab = Line(0, 0, 1000, 0), cd = Line(2000, 0, 3000, 0), bc = Line(1000, 0, 2000, 0);
  ASSERT_EQ(groups.GroupZx({ab, cd, bc}), 1);
  ASSERT_EQ(groups.Count(), 1);
  ASSERT_EQ(groups.GetGroup(0, g), 1);
  EXPECT_EQ(g, (AcDbObjectIdArray{ab, cd, bc}));
  EXPECT_EQ(groups.GetGroup(1, g), 0);
  EXPECT_EQ(groups.GetGroup(-1, g), 0);
  EXPECT_EQ(g, (AcDbObjectIdArray{ab, cd, bc}));

  // Crossing lines, and an end on an interior: two groups each.
  const AcDbObjectId x1 = Line(0, 5000, 1000, 5000), x2 = Line(500, 4500, 500, 5500);
  ASSERT_EQ(groups.GroupZx({x1, x2}), 1);
  EXPECT_EQ(groups.Count(), 2);
  const AcDbObjectId t2 = Line(500, 5000, 500, 6000);
  ASSERT_EQ(groups.GroupZx({x1, t2}), 1);
  EXPECT_EQ(groups.Count(), 2);
  // Ends 0.002 apart (twice the drawing tolerance): two groups.
  const AcDbObjectId n1 = Line(0, 8000, 1000, 8000), n2 = Line(1000.002, 8000, 2000, 8000);
  ASSERT_EQ(groups.GroupZx({n1, n2}), 1);
  EXPECT_EQ(groups.Count(), 2);
  // A rectangle: one group; erased ids and circles are skipped.
  const AcDbObjectId r1 = Line(0, 0, 0, -1000), r2 = Line(0, -1000, 1000, -1000), r3 = Line(1000, -1000, 1000, 0);
  const AcDbObjectId circle = Append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));
  const AcDbObjectId gone = Line(0, 0, 5, 5);
  ASSERT_EQ(QnFun::ent::Erase(gone), 1);
  ASSERT_EQ(groups.GroupZx({ab, r1, r2, circle, gone, r3}), 1);
  ASSERT_EQ(groups.Count(), 1);
  ASSERT_EQ(groups.GetGroup(0, g), 1);
  EXPECT_EQ(g, (AcDbObjectIdArray{ab, r1, r2, r3}));
  g.clear();
  EXPECT_EQ(groups.GetGroupOfZx(r2, g), 1);
  EXPECT_EQ(g.size(), 4u);
  g.clear();
  EXPECT_EQ(groups.GetGroupOfZx(x1, g), 0);
  // Groups come out by the last member to join: [x1] then [ab, bc-chain].
  ASSERT_EQ(groups.GroupZx({ab, x1, bc}), 1);
  ASSERT_EQ(groups.GetGroup(0, g), 1);
  EXPECT_EQ(g, (AcDbObjectIdArray{x1}));

  // Initialisation off: the input as given is the one group.
  {
    CWallConfigGuard guard;
    guard.SetInitZx(false);
    ASSERT_EQ(groups.GroupZx({x1, circle, gone, x2}), 1);
    ASSERT_EQ(groups.Count(), 1);
    ASSERT_EQ(groups.GetGroup(0, g), 1);
    EXPECT_EQ(g, (AcDbObjectIdArray{x1, circle, gone, x2}));
  }
  EXPECT_EQ(groups.GroupZx({}), 0);
  EXPECT_EQ(groups.GroupZx({circle, gone}), 0);
}

TEST_F(ZxCacheTest, JunctionsByAngle)
{
  const AcGePoint3d o(0, 0, 0);
  const AcDbObjectId l225 = Line(-1000, -1000, 0, 0);  // ends at o, leaves towards 225 degrees
  const AcDbObjectId l0 = Line(0, 0, 1000, 0), l90 = Line(0, 0, 0, 1000);
  CZxJdMap map;
  ASSERT_EQ(map.AddJd(o, {l225, l90, l0}), 1);
  // A second offer at (nearly) the same point changes nothing.
  ASSERT_EQ(map.AddJd(AcGePoint3d(0.0005, 0, 0), {l0}), 1);
  ASSERT_EQ(map.Jds().size(), 1u);
  EXPECT_EQ(map.IsEveryJdValid(), 1);
  ASSERT_EQ(map.SortAllJd(), 1);
  EXPECT_EQ(map.Jds()[0].zxIds, (AcDbObjectIdArray{l0, l90, l225}));
  AcDbObjectId next;
  ASSERT_EQ(map.GetNextZx(o, l225, next), 1);
  EXPECT_EQ(next, l0);
  ASSERT_EQ(map.GetNextZx(o, l0, next), 1);
  EXPECT_EQ(next, l90);
  EXPECT_EQ(map.GetNextZx(AcGePoint3d(5, 5, 0), l0, next), 0);
  ASSERT_EQ(CZxJdMap::GetNextZxInArr({l0}, l0, next), 1);
  EXPECT_EQ(next, l0);
  AcGePoint3d at;
  ASSERT_EQ(map.GetJdOfZx(l90, at), 1);
  EXPECT_EQ(map.IsJdPt(AcGePoint3d(0, 0.0001, 0)), 1);

  // An arc about (-1000,0) from 270 to 360 degrees ends at o; it leaves o
  // along its tangent downwards, towards 270 degrees.
  const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(-1000, 0, 0), 1000, 1.5 * kPi, 0));
  AcDbObjectIdArray ids = {arc, l225, l0};
  ASSERT_EQ(map.SortZxByAngle(o, ids), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{l0, l225, arc}));

  // Two at the same angle both stay, in the order given.
  const AcDbObjectId twin = Line(0, 0, 2000, 0);
  ids = {twin, l90, l0};
  ASSERT_EQ(map.SortZxByAngle(o, ids), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{twin, l0, l90}));

  // A line not ending at the point fails the sort; the ids stay as given.
  const AcDbObjectId apart = Line(100, 100, 200, 100);
  ids = {l90, apart, l0};
  TakeOut();
  EXPECT_EQ(map.SortZxByAngle(o, ids), 0);
  EXPECT_EQ(ids, (AcDbObjectIdArray{l90, apart, l0}));
  EXPECT_NE(TakeOut().find("无法计算实体角度!"), std::string::npos);
  CZxJdMap bad;
  bad.AddJd(o, {l90, apart, l0});
  EXPECT_EQ(bad.SortAllJd(), 0);
  EXPECT_EQ(bad.Jds()[0].zxIds, (AcDbObjectIdArray{l90, apart, l0}));
  EXPECT_NE(TakeOut().find("在绘制交点上排序出错!"), std::string::npos);

  // A junction of one line; an empty list.
  CZxJdMap single;
  single.AddJd(AcGePoint3d(1000, 0, 0), {l0});
  EXPECT_EQ(single.IsEveryJdValid(), 0);
  EXPECT_EQ(single.SortAllJd(), 0);
  EXPECT_NE(TakeOut().find("\n 交点上至少要有两条中线!"), std::string::npos);
  EXPECT_EQ(CZxJdMap().IsEveryJdValid(), 0);
  EXPECT_EQ(CZxJdMap().SortAllJd(), 1);
}

// A second offer closer than the drawing tolerance (0.001, in 3D) to the
// first is refused, the first offer's ids staying, wherever the two lie:
// across the edges and corners of the filing cells (0.002 wide), about the
// origin, far out, and where one of the two lies beyond the range of exact
// cell numbers (2e12) and the other does not.
TEST_F(ZxCacheTest, JunctionOffersNearEachOther)
{
  struct Case {
    const char* name;
    AcGePoint3d first, second;
    bool refused;
  };
  const Case cases[] = {
      {"same point", {5, 5, 0}, {5, 5, 0}, true},
      {"across a cell edge", {0.0039, 7, 0}, {0.0041, 7, 0}, true},
      {"across a cell edge, just inside", {0.00355, 7, 0}, {0.00445, 7, 0}, true},
      {"across a cell edge, just outside", {0.00345, 7, 0}, {0.00455, 7, 0}, false},
      {"across a cell corner", {0.0039, 0.0039, 0}, {0.0041, 0.0041, 0}, true},
      {"across the origin", {-0.0004, -0.0004, 0}, {0.0003, 0.0003, 0}, true},
      {"negative, across a cell edge", {-8, -0.0041, 0}, {-8, -0.0039, 0}, true},
      {"within the tolerance along each axis, not in all", {0, 0, 0}, {0.0008, 0.0008, 0}, false},
      {"far out, across a cell edge", {1e9 + 0.0019, -1e9, 0}, {1e9 + 0.0021, -1e9, 0}, true},
      {"the second beyond exact cells", {2e12 - 0.0005, 3, 0}, {2e12 + 0.0002, 3, 0}, true},
      {"the first beyond exact cells", {2e12 + 0.0002, 3, 0}, {2e12 - 0.0005, 3, 0}, true},
      {"apart in z only", {5, 5, 0}, {5, 5, 0.0011}, false},
  };
  const AcDbObjectId a = Line(0, 0, 1000, 0), b = Line(0, 0, 0, 1000), c = Line(0, 0, -1000, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CZxJdMap map;
    EXPECT_EQ(map.AddJd(k.first, {a, b}), 1);
    EXPECT_EQ(map.AddJd(k.second, {c, a}), 1);
    EXPECT_EQ(map.Jds().size(), k.refused ? 1u : 2u);
    EXPECT_EQ(map.Jds()[0].zxIds, (AcDbObjectIdArray{a, b}));
    EXPECT_EQ(map.IsJdPt(k.second), 1);
  }

  // A point within the tolerance of two entries: the first entry answers,
  // also when it is filed in the cell looked at last.
  CZxJdMap map;
  map.AddJd(AcGePoint3d(0.0021, 0, 0), {a, b});
  map.AddJd(AcGePoint3d(0.0009, 0, 0), {a, c});
  ASSERT_EQ(map.Jds().size(), 2u);
  AcDbObjectId next;
  ASSERT_EQ(map.GetNextZx(AcGePoint3d(0.0015, 0, 0), a, next), 1);
  EXPECT_EQ(next, b);
}

// Group order and member order when several groups join, and the extents
// test of a group (its whole box, with a margin of 1e-6) before the end
// points.
TEST_F(ZxCacheTest, GroupsJoinInLiveOrder)
{
  struct Seg {
    double x0, y0, x1, y1;
  };
  struct Case {
    const char* name;
    std::vector<Seg> lines;                   // in input order
    std::vector<std::vector<int>> groups;     // positions in the input
  };
  const Case cases[] = {
      // b's group was made after a's, but a's moved behind it when c joined.
      {"touched groups join in live-list order",
       {{0, 0, 10, 0}, {100, 0, 110, 0}, {10, 0, 20, 0}, {20, 0, 100, 0}},
       {{1, 0, 2, 3}}},
      {"groups come out by their last joining",
       {{0, 50, 10, 50}, {0, 60, 10, 60}, {10, 50, 20, 50}},
       {{1}, {0, 2}}},
      {"ends within the tolerance, boxes apart", {{-10, 0, 0, 0}, {0.0005, 0, 10, 0}}, {{0}, {1}}},
      {"ends within the tolerance, the group's box reaching over",
       {{-10, 0, 0, 0}, {-10, 0, 5, -5}, {0.0005, 0, 10, 0}},
       {{0, 1, 2}}},
      {"far from the origin, negative",
       {{-3e11 - 10, -3e11, -3e11, -3e11}, {-3e11 + 10, -3e11, -3e11 + 20, -3e11}, {-3e11, -3e11, -3e11 + 10, -3e11}},
       {{0, 1, 2}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AcDbObjectIdArray ids;
    for (const Seg& s : k.lines) ids.push_back(Line(s.x0, s.y0, s.x1, s.y1));
    CZxGroupArr groups;
    ASSERT_EQ(groups.GroupZx(ids), 1);
    ASSERT_EQ(groups.Count(), static_cast<int>(k.groups.size()));
    for (int g = 0; g < groups.Count(); ++g) {
      AcDbObjectIdArray got, want;
      groups.GetGroup(g, got);
      for (int i : k.groups[static_cast<std::size_t>(g)]) want.push_back(ids[static_cast<std::size_t>(i)]);
      EXPECT_EQ(got, want) << "group " << g;
    }
  }
}

}  // namespace
