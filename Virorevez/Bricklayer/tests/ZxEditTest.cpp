// Breaking centre lines at intersections, end-point links and junctions, and
// the merge of collinear straight centre lines.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "Bricklayer/ZxEdit.h"
#include "CadGlue/QnFun.h"
#include "DrawingStore/CDataOP.h"
#include "Host/AcDbArc.h"
#include "RecordTags.h"
#include "WallFixture.h"

namespace {

using namespace BricklayerPubCls;
using wallfix::WallTest;

class ZxEditTest : public WallTest {
 protected:
  AcDbObjectId Zx(double x0, double y0, double x1, double y1, int comId = -2)
  {
    return CentreLine(comId == -2 ? coms.q1 : comId, x0, y0, x1, y1);
  }
  // A centre line with its own tops from `top0` at its start to `top1`.
  AcDbObjectId ZxWithTops(double x0, double y0, double x1, double y1, double top0, double top1)
  {
    const AcDbObjectId id = Zx(x0, y0, x1, y1);
    QNData_Im::CDataOP rec("ZxOfWallOfGjModel", db.get());
    rec.GetDataFromObj(id);
    rec.SetDouble(5, top0);
    rec.SetDouble(6, top1);
    rec.SetInt(7, 0);
    EXPECT_EQ(rec.SetDataToObj(id), 0);
    return id;
  }
  // The link records of the centre lines, linked, by id.
  static std::map<AcDbObjectId, CZxLinkInfo> Linked(AcDbObjectIdArray ids)
  {
    CZxLinkMap map;
    std::map<AcDbObjectId, CZxLinkInfo> byId;
    EXPECT_EQ(map.Init(ids), 1);
    EXPECT_EQ(map.Link(), 1);
    EXPECT_EQ(map.CopyTo(byId), 1);
    return byId;
  }
  static void Ends(const AcDbObjectId& id, AcGePoint3d& s, AcGePoint3d& e) { ASSERT_EQ(QnFun::geo::GetEndPt(id, s, e), 1); }
  static int ComOf(const AcDbObjectId& id) { return recordtags::Ints(id, "ZxOfWallOfGjModel")[-1]; }
};

TEST_F(ZxEditTest, BreakCarriesComponentAndOwnTops)
{
  const AcDbObjectId a = ZxWithTops(0, 0, 10, 0, 3000, 3600);
  const AcDbObjectId b = Zx(5, -5, 5, 5);
  CZxInfoCache::Instance()->Refresh();
  CBreakInputZx brk;
  ASSERT_EQ(brk.Init({a, b}, {}), 1);
  ASSERT_EQ(brk.Break(), 1);
  AcDbObjectIdArray out;
  ASSERT_EQ(brk.GetResult(out), 1);
  ASSERT_EQ(out.size(), 4u);
  for (const AcDbObjectId& p : out) {
    EXPECT_EQ(ComOf(p), coms.q1);
    EXPECT_EQ(CZxInfoCache::Instance()->Has(p), 1);
  }
  EXPECT_TRUE(a.isErased());
  EXPECT_EQ(CZxInfoCache::Instance()->Has(a), 0);
  // a's pieces come first (a was made first: ids in order), from its start;
  // tops 3000 -> 3600 over a length of 10 give 3300 at the middle.
  AcGePoint3d s, e;
  Ends(out[0], s, e);
  EXPECT_NEAR(s.x, 0, 1e-9);
  EXPECT_NEAR(e.x, 5, 1e-9);
  auto tops = recordtags::Reals(out[0], "ZxOfWallOfGjModel");
  EXPECT_NEAR(tops[5], 3000, 1e-6);
  EXPECT_NEAR(tops[6], 3300, 1e-6);
  tops = recordtags::Reals(out[1], "ZxOfWallOfGjModel");
  EXPECT_NEAR(tops[5], 3300, 1e-6);
  EXPECT_NEAR(tops[6], 3600, 1e-6);
}

TEST_F(ZxEditTest, BreakCases)
{
  // End to end: both unchanged.
  const AcDbObjectId a = Zx(0, 0, 10, 0), b = Zx(10, 0, 20, 0);
  CBreakInputZx e2e;
  ASSERT_EQ(e2e.Init({b, a, a}, {a}), 1);
  ASSERT_EQ(e2e.Break(), 1);
  AcDbObjectIdArray out;
  ASSERT_EQ(e2e.GetResult(out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{a, b}));

  // A T: only the touched line breaks; a point within the tolerance of an
  // end breaks nothing.
  const AcDbObjectId t1 = Zx(0, 100, 10, 100), t2 = Zx(4, 100, 4, 110), t3 = Zx(10.0005, 95, 10.0005, 105);
  CBreakInputZx tee;
  ASSERT_EQ(tee.Init({t1, t2, t3}, {}), 1);
  ASSERT_EQ(tee.Break(), 1);
  ASSERT_EQ(tee.GetResult(out), 1);
  ASSERT_EQ(out.size(), 4u);  // two pieces of t1, t2, two pieces of t3
  EXPECT_EQ(out[2], t2);

  // Only crossing a cutting line: broken, the cutter whole and not listed.
  const AcDbObjectId c = Zx(0, 200, 10, 200), cutter = Zx(5, 195, 5, 205);
  CBreakInputZx cut;
  ASSERT_EQ(cut.Init({c}, {cutter}), 1);
  ASSERT_EQ(cut.Break(), 1);
  ASSERT_EQ(cut.GetResult(out), 1);
  EXPECT_EQ(out.size(), 2u);
  EXPECT_FALSE(cutter.isErased());
  EXPECT_EQ(std::count(out.begin(), out.end(), cutter), 0);

  // Three lines through one point: each cut once there.
  const AcDbObjectId x1 = Zx(0, 300, 10, 300), x2 = Zx(5, 295, 5, 305), x3 = Zx(0, 295, 10, 305);
  CBreakInputZx three;
  ASSERT_EQ(three.Init({x1, x2, x3}, {}), 1);
  ASSERT_EQ(three.Break(), 1);
  ASSERT_EQ(three.GetResult(out), 1);
  EXPECT_EQ(out.size(), 6u);

  CBreakInputZx none;
  EXPECT_EQ(none.Init({}, {a}), 0);
  EXPECT_EQ(none.GetResult(out), 0);
}

// A centre line that cannot be cut (here its entity was erased between Init
// and Break) stays in the result as it is when it still exists; an arc is
// cut on its circle.
TEST_F(ZxEditTest, FailedBreakKeepsTheLine)
{
  const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0, 3.14159265358979323846));
  const AcDbObjectId line = Zx(-20, 5, 20, 5);
  const AcDbObjectId locked = Zx(0, -50, 0, -40);
  const AcDbObjectId crossing = Zx(-5, -45, 5, -45);
  // The locked line is kept open for write, so it cannot be read and cut.
  AcDbObjectPointer<AcDbEntity> hold;
  CBreakInputZx brk;
  ASSERT_EQ(brk.Init({arc, line, locked, crossing}, {}), 1);
  ASSERT_EQ(hold.open(locked, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(brk.Break(), 1);
  hold.close();
  AcDbObjectIdArray out;
  ASSERT_EQ(brk.GetResult(out), 1);
  // arc: 3 pieces (cut twice by y = 5), line: 3 pieces, locked whole,
  // crossing: 2 pieces.
  EXPECT_EQ(out.size(), 9u);
  EXPECT_EQ(std::count(out.begin(), out.end(), locked), 1);
}

TEST_F(ZxEditTest, LinksAndJunctions)
{
  const AcDbObjectId a = Zx(0, 0, 10, 0), b = Zx(0, 0, 0, 10), c = Zx(-10, 0, 0, 0);
  const AcDbObjectId d = Zx(10, 0, 20, 0);  // end to end with a
  const AcDbObjectId t = Zx(15, 0, 15, 10);  // ends on d's interior: no link
  CZxJdMap jds;
  ASSERT_EQ(BricklayerPubFun::GetJdArrOfZx({a, b, c, d, t, a}, jds), 1);
  ASSERT_EQ(jds.Jds().size(), 2u);
  EXPECT_EQ(jds.Jds()[0].zxIds.size(), 3u);
  EXPECT_EQ(jds.Jds()[1].zxIds.size(), 2u);
  EXPECT_EQ(jds.IsJdPt(AcGePoint3d(15, 0, 0)), 0);
  CZxJdMap one;
  EXPECT_EQ(BricklayerPubFun::GetJdArrOfZx({a}, one), 1);
  EXPECT_EQ(one.Jds().size(), 0u);
  EXPECT_EQ(BricklayerPubFun::GetJdArrOfZx({}, one), 0);

  // Init drops repeats from the caller's ids; B identical to A links both ends.
  AcDbObjectIdArray ids = {a, a, d};
  CZxLinkMap map;
  ASSERT_EQ(map.Init(ids), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{a, d}));
  CZxLinkInfo x, y;
  x.Init(a);
  y.Init(a);
  x.Link(&y);
  AcGePoint3d pt;
  AcDbObjectIdArray links;
  EXPECT_EQ(x.GetStartLinks(pt, links), 1);
  EXPECT_EQ(x.GetEndLinks(pt, links), 1);
  EXPECT_EQ(x.Link(nullptr), 0);
}

// Ends link within the drawing tolerance (0.001) wherever they lie: near
// and across the filing cells (0.002 wide), about the origin and far from
// it; and each record's links come in record order.
TEST_F(ZxEditTest, LinksFollowEndsAnywhere)
{
  struct Case {
    const char* name;
    AcGePoint2d end, start;  // the first line's end, the second one's start
    bool linked;
  };
  const Case cases[] = {
      {"same point", {5, 5}, {5, 5}, true},
      {"across a cell edge in x", {0.0039, 7}, {0.0041, 7}, true},
      {"across a cell edge in y", {7, -0.0019}, {7, -0.0022}, true},
      {"across the origin", {-0.0003, -0.0003}, {0.0003, 0.0003}, true},
      {"just beyond the tolerance", {0.0035, 3}, {0.0046, 3}, false},
      {"far from the origin", {1e13, 2e13}, {1e13, 2e13}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId a = Zx(c.end.x - 10, c.end.y, c.end.x, c.end.y);
    const AcDbObjectId b = Zx(c.start.x, c.start.y, c.start.x, c.start.y + 10);
    std::map<AcDbObjectId, CZxLinkInfo> byId = Linked({a, b});
    AcGePoint3d pt;
    AcDbObjectIdArray links;
    EXPECT_EQ(byId[a].GetEndLinks(pt, links), c.linked ? 1 : 0);
    EXPECT_EQ(links, c.linked ? AcDbObjectIdArray{b} : AcDbObjectIdArray{});
    EXPECT_EQ(byId[b].GetStartLinks(pt, links), c.linked ? 1 : 0);
    EXPECT_EQ(links, c.linked ? AcDbObjectIdArray{a} : AcDbObjectIdArray{});
    EXPECT_EQ(byId[a].GetStartLinks(pt, links), 0);
  }

  // Three ends within the tolerance of each other in three cells.
  const AcDbObjectId a = Zx(-10, 0.0039, 0.0039, 0.0039);
  const AcDbObjectId b = Zx(0.0041, 0.0039, 10, 0.0039);
  const AcDbObjectId c = Zx(0.0039, 0.0041, 0.0039, 10);
  std::map<AcDbObjectId, CZxLinkInfo> byId = Linked({a, b, c});
  AcGePoint3d pt;
  AcDbObjectIdArray links;
  byId[a].GetEndLinks(pt, links);
  EXPECT_EQ(links, (AcDbObjectIdArray{b, c}));
  byId[b].GetStartLinks(pt, links);
  EXPECT_EQ(links, (AcDbObjectIdArray{a, c}));
  byId[c].GetStartLinks(pt, links);
  EXPECT_EQ(links, (AcDbObjectIdArray{a, b}));
}

TEST_F(ZxEditTest, LineMerge)
{
  const AcDbObjectId a = Zx(0, 0, 10, 0), b = Zx(10, 0, 20, 0);
  CZxInfoCache::Instance()->Refresh();
  CMergeLineZx merge;
  ASSERT_EQ(merge.Init({}, {a, b}, {}), 1);
  ASSERT_EQ(merge.Run(), 1);
  AcDbObjectIdArray out;
  ASSERT_EQ(merge.GetResult(out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{a}));
  AcGePoint3d s, e;
  Ends(a, s, e);
  EXPECT_NEAR(s.x, 0, 1e-9);
  EXPECT_NEAR(e.x, 20, 1e-9);
  EXPECT_TRUE(b.isErased());
  EXPECT_EQ(CZxInfoCache::Instance()->Has(b), 0);
}

TEST_F(ZxEditTest, LineMergeRefusals)
{
  struct Case {
    const char* name;
    // 1 a third line at the joint, 2 an arc there, 3 another component,
    // 4 the second line with its own tops
    int extra;
  };
  for (const Case& c : {Case{"T", 1}, Case{"arc", 2}, Case{"components", 3}, Case{"own tops", 4}}) {
    SCOPED_TRACE(c.name);
    const double y = 1000.0 * c.extra;
    const AcDbObjectId a = Zx(0, y, 10, y);
    const AcDbObjectId b =
        c.extra == 4 ? ZxWithTops(10, y, 20, y, 3600, 3600) : Zx(10, y, 20, y, c.extra == 3 ? coms.q3 : coms.q1);
    AcDbObjectIdArray others;
    AcDbObjectIdArray lines = {a, b};
    if (c.extra == 1) lines.push_back(Zx(10, y, 10, y + 10));
    // An arc about (10, y + 10) ending at (10, y).
    if (c.extra == 2) others.push_back(Append(new AcDbArc(AcGePoint3d(10, y + 10, 0), 10, 1.0, 1.5 * 3.14159265358979323846)));
    CMergeLineZx merge;
    ASSERT_EQ(merge.Init({}, lines, others), 1);
    ASSERT_EQ(merge.Run(), 1);
    AcDbObjectIdArray out;
    ASSERT_EQ(merge.GetResult(out), 1);
    EXPECT_EQ(out, lines);
    EXPECT_FALSE(b.isErased());
  }
}

// Joins end to end, by the contact within 1.0: the first line of the class
// takes, again and again, the first line after it that continues or
// precedes it, unless a junction of three or more lies within 1.0 of the
// contact. Duplicates are ends within 1.0 too.
TEST_F(ZxEditTest, LineMergeJoins)
{
  struct Seg {
    double x0, y0, x1, y1;
  };
  struct Case {
    const char* name;
    std::vector<Seg> lines;  // in the order given
    std::vector<int> kept;   // positions of the lines left
    Seg first;               // the first line afterwards
  };
  const Case cases[] = {
      {"a chain given out of order", {{0, 0, 10, 0}, {20, 0, 30, 0}, {10, 0, 20, 0}}, {0}, {0, 0, 30, 0}},
      {"contact half a unit apart", {{0, 0, 10, 0}, {10.5, 0, 20, 0}}, {0}, {0, 0, 20, 0}},
      {"contact just over a unit apart", {{0, 0, 10, 0}, {11.03125, 0, 20, 0}}, {0, 1}, {0, 0, 10, 0}},
      {"a junction half a unit from the contact",
       {{0, 0, 10, 0}, {10.5, 0, 20, 0}, {10, 0, 10, 10}, {10, 0, 10, -10}},
       {0, 1, 2, 3},
       {0, 0, 10, 0}},
      {"the first continuing line in class order wins",
       {{0, 0, 10, 0}, {10.6, 0, 40, 0}, {10.2, 0, 30, 0}},
       {0, 2},
       {0, 0, 40, 0}},
      {"a duplicate half a unit off", {{0, 0, 10, 0}, {0.5, 0, 10.5, 0}}, {0}, {0, 0, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbObjectIdArray lines;
    for (const Seg& s : c.lines) lines.push_back(Zx(s.x0, s.y0, s.x1, s.y1));
    CZxInfoCache::Instance()->Refresh();
    CMergeLineZx merge;
    ASSERT_EQ(merge.Init({}, lines, {}), 1);
    ASSERT_EQ(merge.Run(), 1);
    AcDbObjectIdArray out, want;
    ASSERT_EQ(merge.GetResult(out), 1);
    for (int i : c.kept) want.push_back(lines[static_cast<std::size_t>(i)]);
    EXPECT_EQ(out, want);
    AcGePoint3d s, e;
    Ends(lines[0], s, e);
    EXPECT_EQ(AcGePoint2d(s.x, s.y), AcGePoint2d(c.first.x0, c.first.y0));
    EXPECT_EQ(AcGePoint2d(e.x, e.y), AcGePoint2d(c.first.x1, c.first.y1));
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].isErased(), std::find(c.kept.begin(), c.kept.end(), static_cast<int>(i)) == c.kept.end());
    for (const AcDbObjectId& id : lines) QnFun::ent::Erase(id);
  }
}

TEST_F(ZxEditTest, DuplicateKeepsThePreferredLine)
{
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    const double y = reversed ? 500 : 0;
    const AcDbObjectId old = Zx(0, y, 10, y);
    const AcDbObjectId fresh = reversed ? Zx(10, y, 0, y) : Zx(0, y, 10, y);
    CMergeLineZx merge;
    ASSERT_EQ(merge.Init({fresh}, {old, fresh}, {}), 1);
    ASSERT_EQ(merge.Run(), 1);
    AcDbObjectIdArray out;
    ASSERT_EQ(merge.GetResult(out), 1);
    EXPECT_EQ(out, (AcDbObjectIdArray{fresh}));
    EXPECT_TRUE(old.isErased());
  }
}

}  // namespace

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;

class ArcMergeTest : public ZxEditTest {
 protected:
  AcDbObjectId ArcZx(double a0, double a1, int comId, double r = 1000)
  {
    return MakeCentreLine(Append(new AcDbArc(AcGePoint3d(0, 0, 0), r, a0, a1)), comId);
  }
  static double EndAngle(const AcDbObjectId& id)
  {
    AcDbObjectPointer<AcDbArc> a(id, AcDb::kForRead);
    return a->endAngle();
  }
  static double StartAngle(const AcDbObjectId& id)
  {
    AcDbObjectPointer<AcDbArc> a(id, AcDb::kForRead);
    return a->startAngle();
  }
};

TEST_F(ArcMergeTest, GroupsByCircle)
{
  const AcDbObjectId a = ArcZx(0, 1, coms.q1), b = ArcZx(2, 3, coms.q1), c = ArcZx(0, 1, coms.q1, 500);
  const AcDbObjectId other = Append(new AcDbArc(AcGePoint3d(5000, 0, 0), 1000, 0, 1));
  CArcZxGroups groups;
  ASSERT_EQ(groups.AddArcs({a, Line(0, 0, 1, 1), c, other, b}), 1);
  std::list<AcDbObjectIdArray> out;
  ASSERT_EQ(groups.GetGroups(out), 1);
  EXPECT_EQ(out, (std::list<AcDbObjectIdArray>{{a, b}, {c}, {other}}));
  EXPECT_EQ(CArcZxGroups().GetGroups(out), 0);
  EXPECT_EQ(CArcZxGroups().AddArcs({}), 0);
}

TEST_F(ArcMergeTest, JoinsAtAFreeJoint)
{
  for (bool secondIsInput : {false, true}) {
    SCOPED_TRACE(secondIsInput);
    const AcDbObjectId a = ArcZx(0, kHalfTurn / 2, coms.q1), b = ArcZx(kHalfTurn / 2, kHalfTurn, coms.q1);
    CZxInfoCache::Instance()->Refresh();
    CArcZxMerge merge(secondIsInput ? AcDbObjectIdArray{b} : AcDbObjectIdArray{}, {a, b});
    ASSERT_EQ(merge.Merge(), 1);
    AcDbObjectIdArray out;
    ASSERT_EQ(merge.GetResult(out), 1);
    const AcDbObjectId kept = secondIsInput ? b : a;
    EXPECT_EQ(out, (AcDbObjectIdArray{kept}));
    EXPECT_NEAR(StartAngle(kept), 0, 1e-9);
    EXPECT_NEAR(EndAngle(kept), kHalfTurn, 1e-9);
    EXPECT_TRUE((secondIsInput ? a : b).isErased());
    EXPECT_EQ(CZxInfoCache::Instance()->Has(secondIsInput ? a : b), 0);
    QnFun::ent::Erase(kept);
  }
}

// A reversed arc (normal pointing down) is placed by its own points: its
// middle lies on it and the mirrored quadrant does not.
TEST_F(ArcMergeTest, ReversedArcLiesWhereItIsDrawn)
{
  const AcDbObjectId rev = ArcZx(0, kHalfTurn / 2, coms.q1);
  {
    AcDbObjectPointer<AcDbArc> w(rev, AcDb::kForWrite);
    ASSERT_EQ(w->reverseCurve(), Acad::eOk);
  }
  CArcZxInfo rec;
  ASSERT_EQ(rec.InitFromArc(rev), 1);
  const double d = 1000 / std::sqrt(2.0);
  EXPECT_EQ(rec.GetPtPos(AcGePoint3d(d, d, 0)), 2);
  EXPECT_EQ(rec.GetPtPos(AcGePoint3d(-d, d, 0)), 3);
  EXPECT_EQ(rec.GetPtPos(AcGePoint3d(1000, 0, 0)), 1);
}

// An input arc continuing an existing reversed arc (normal pointing down)
// takes in the whole of it.
TEST_F(ArcMergeTest, JoinsAReversedArc)
{
  const AcDbObjectId old = ArcZx(kHalfTurn / 2, kHalfTurn, coms.q1);
  {
    AcDbObjectPointer<AcDbArc> w(old, AcDb::kForWrite);
    ASSERT_EQ(w->reverseCurve(), Acad::eOk);  // now from (-1000,0) to (0,1000)
  }
  const AcDbObjectId fresh = ArcZx(0, kHalfTurn / 2, coms.q1);
  CZxInfoCache::Instance()->Refresh();
  CArcZxMerge merge({fresh}, {old, fresh});
  ASSERT_EQ(merge.Merge(), 1);
  AcDbObjectIdArray out;
  ASSERT_EQ(merge.GetResult(out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{fresh}));
  EXPECT_TRUE(old.isErased());
  EXPECT_NEAR(StartAngle(fresh), 0, 1e-9);
  EXPECT_NEAR(EndAngle(fresh), kHalfTurn, 1e-9);
}

TEST_F(ArcMergeTest, Refusals)
{
  // A third centre line ending at the joint; another component.
  const AcDbObjectId a = ArcZx(0, kHalfTurn / 2, coms.q1), b = ArcZx(kHalfTurn / 2, kHalfTurn, coms.q1);
  const AcDbObjectId spoke = Zx(0, 1000, 0, 2000);
  CZxInfoCache::Instance()->Refresh();
  CArcZxMerge t({}, {a, b});
  ASSERT_EQ(t.Merge(), 1);
  AcDbObjectIdArray out;
  ASSERT_EQ(t.GetResult(out), 1);
  EXPECT_EQ(out.size(), 2u);
  QnFun::ent::Erase(spoke);
  QnFun::ent::Erase(b);
  const AcDbObjectId c = ArcZx(kHalfTurn / 2, kHalfTurn, coms.q3);
  CZxInfoCache::Instance()->Refresh();
  CArcZxMerge coms2({}, {a, c});
  ASSERT_EQ(coms2.Merge(), 1);
  ASSERT_EQ(coms2.GetResult(out), 1);
  EXPECT_EQ(out.size(), 2u);
  EXPECT_FALSE(c.isErased());
}

TEST_F(ArcMergeTest, SameArcAndOverlaps)
{
  // Identical arcs of two components, one of them input: the existing one goes.
  const AcDbObjectId old = ArcZx(0, 1, coms.q1), fresh = ArcZx(0, 1, coms.q3);
  CZxInfoCache::Instance()->Refresh();
  CArcZxMerge same({fresh}, {old, fresh});
  ASSERT_EQ(same.Merge(), 1);
  AcDbObjectIdArray out;
  ASSERT_EQ(same.GetResult(out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{fresh}));
  EXPECT_TRUE(old.isErased());

  // Overlapping arcs of two components cannot be merged: they are left as
  // they are at once, not found again pass after pass until the merge fails.
  const AcDbObjectId p = ArcZx(2, 3, coms.q1), q = ArcZx(2.5, 3.5, coms.q3);
  CZxInfoCache::Instance()->Refresh();
  TakeOut();
  CArcZxMerge overlap({}, {p, q});
  EXPECT_EQ(overlap.Merge(), 1);
  EXPECT_EQ(TakeOut().find("防御代码"), std::string::npos);
  ASSERT_EQ(overlap.GetResult(out), 1);
  EXPECT_EQ(out.size(), 2u);

  // Overlapping arcs of one component: the survivor covers both.
  const AcDbObjectId r = ArcZx(4, 5, coms.q1), s = ArcZx(4.5, 5.5, coms.q1);
  CZxInfoCache::Instance()->Refresh();
  CArcZxMerge one({}, {r, s});
  ASSERT_EQ(one.Merge(), 1);
  ASSERT_EQ(one.GetResult(out), 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(StartAngle(out[0]), 4, 1e-9);
  EXPECT_NEAR(EndAngle(out[0]), 5.5, 1e-9);

  // An input arc lying within an existing one of its component: the input
  // survives and takes the whole span, so no part of the wall is lost.
  const AcDbObjectId outer = ArcZx(0.5, 2.5, coms.q1, 2000), inner = ArcZx(1, 2, coms.q1, 2000);
  CZxInfoCache::Instance()->Refresh();
  CArcZxMerge within({inner}, {outer, inner});
  ASSERT_EQ(within.Merge(), 1);
  ASSERT_EQ(within.GetResult(out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{inner}));
  EXPECT_TRUE(outer.isErased());
  EXPECT_NEAR(StartAngle(inner), 0.5, 1e-9);
  EXPECT_NEAR(EndAngle(inner), 2.5, 1e-9);
}

}  // namespace
