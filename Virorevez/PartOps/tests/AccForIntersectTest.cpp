// The outline cache: meeting outlines, point location, refreshes and the
// filtered intersection queries.
#include <type_traits>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbPolyline.h"
#include "OpsFixture.h"
#include "PartOps/CAccForIntersect.h"

namespace {

// A copied cache would delete its records twice.
static_assert(!std::is_copy_constructible_v<CAccForIntersect> && !std::is_copy_assignable_v<CAccForIntersect>);

// A kind whose outline is the accepted polyline itself.
struct OutlineKind : TestKindOp {
  int GetBoundary(const AcDbObjectId& id, AcGePoint3dArray& points, AcGeDoubleArray& bulges) override {
    if (!accepted.count(id) || noOutline.count(id)) return 0;
    if (throwing.count(id)) throw std::runtime_error("outline");
    return QnPoly::GetPlPtAndBugle(id, points, bulges);
  }
  std::set<AcDbObjectId> noOutline;
  std::set<AcDbObjectId> throwing;  // these throw instead of answering
};

using Ids = AcDbObjectIdArray;

class AccForIntersectTest : public OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &walls), 1);
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &columns), 1);
    cache.SetGjOpArr({&walls, nullptr, &columns});
  }

  AcDbObjectId Square(OutlineKind& kind, double x0, double y0, double x1, double y1) {
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, {x0, y0});
    pl->addVertexAt(1, {x1, y0});
    pl->addVertexAt(2, {x1, y1});
    pl->addVertexAt(3, {x0, y1});
    pl->setClosed(true);
    const AcDbObjectId id = Append(pl);
    kind.accepted.insert(id);
    return id;
  }

  void MoveTo(const AcDbObjectId& id, double x0, double y0, double x1, double y1) {
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForWrite), Acad::eOk);
    const AcGePoint2d c[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) pl->setPointAt(i, c[i]);
    pl->close();
  }

  Ids Met(const AcDbObjectId& id) const {
    Ids ids;
    cache.GetIntersectId(id, ids);
    return ids;
  }

  static Ids Sorted(Ids ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  OutlineKind walls, columns;
  CAccForIntersect cache;
};

TEST_F(AccForIntersectTest, CrossingOutlinesMeetNestedOnesDoNot) {
  const AcDbObjectId big = Square(walls, 0, 0, 100, 100);
  const AcDbObjectId nested = Square(walls, 20, 20, 30, 30);
  const AcDbObjectId crossing = Square(columns, 50, 50, 150, 150);
  AddLine(500);  // not a component of either kind

  cache.SetFlashMode(CAccForIntersect::kFlashIntersect);
  ASSERT_EQ(cache.FlashData(), 1);
  EXPECT_EQ(Met(big), Ids{crossing});
  EXPECT_EQ(Met(crossing), Ids{big});
  EXPECT_TRUE(Met(nested).empty());
  CInterInfo* info = nullptr;
  ASSERT_EQ(cache.GetInterInfoEnt(crossing, info), 1);
  EXPECT_EQ(info->GetMyOpType(), CRegistOpSingle::eOpColumn);
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  EXPECT_EQ(info->GetBoundary(pts, bulges), 1);
  EXPECT_EQ(pts.size(), 4u);

  // Outlines only: records, no pairs.
  cache.SetFlashMode(CAccForIntersect::kFlashBoundary);
  ASSERT_EQ(cache.FlashData(), 1);
  EXPECT_EQ(cache.GetInterInfoEnt(big, info), 1);
  EXPECT_TRUE(Met(big).empty());

  // Mode 0 empties the cache.
  cache.SetFlashMode(CAccForIntersect::kFlashNone);
  EXPECT_EQ(cache.FlashData(), 0);
  info = nullptr;
  EXPECT_EQ(cache.GetInterInfoEnt(big, info), 0);
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(cache.FlashById(big), 0);
  EXPECT_EQ(cache.GetInterInfoEnt(big, info), 0);
}

// Mode 2 tests only the outlines whose boxes overlap, and finds the pairs
// that an exact test of every pair finds: squares touching along an edge or
// at a corner, diamonds whose boxes overlap a neighbour's while their sides
// stay apart, nested and crossing outlines, on a jittered grid.
TEST_F(AccForIntersectTest, MeetingPairsAreThoseOfAnExactTestOfEveryPair) {
  std::vector<AcDbObjectId> drawn;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      const double x = 100.0 * i + (i * 7 % 5) * 10.0, y = 100.0 * j + (j * 3 % 4) * 5.0;
      OutlineKind& kind = (i + j) % 2 ? walls : columns;
      if ((i * j) % 3 == 0) {
        drawn.push_back(Square(kind, x, y, x + 100, y + 100));
      } else {
        auto* pl = new AcDbPolyline;  // a diamond in the box x..x+100, y..y+100
        const AcGePoint2d c[] = {{x + 50, y}, {x + 100, y + 50}, {x + 50, y + 100}, {x, y + 50}};
        for (unsigned k = 0; k < 4; ++k) pl->addVertexAt(k, c[k]);
        pl->setClosed(true);
        drawn.push_back(Append(pl));
        kind.accepted.insert(drawn.back());
      }
    }
  const AcDbObjectId edge = Square(walls, 2000, 0, 2100, 100);
  const AcDbObjectId edgeNext = Square(columns, 2100, 0, 2200, 100);   // shares the edge x = 2100
  const AcDbObjectId corner = Square(walls, 2200, 100, 2300, 200);     // meets edgeNext at a corner only
  // A diamond south-west of edge: its box overlaps edge's corner, its side
  // x + y = 1970 passes 30 short of it.
  auto* pl = new AcDbPolyline;
  const AcGePoint2d d[] = {{1960, -90}, {2010, -40}, {1960, 10}, {1910, -40}};
  for (unsigned k = 0; k < 4; ++k) pl->addVertexAt(k, d[k]);
  pl->setClosed(true);
  const AcDbObjectId apart = Append(pl);
  walls.accepted.insert(apart);
  drawn.insert(drawn.end(), {edge, edgeNext, corner, apart});

  cache.SetFlashMode(CAccForIntersect::kFlashIntersect);
  ASSERT_EQ(cache.FlashData(), 1);
  EXPECT_EQ(Met(edge), Ids{edgeNext});
  EXPECT_EQ(Sorted(Met(edgeNext)), Sorted(Ids{edge, corner}));
  EXPECT_TRUE(Met(apart).empty());
  std::size_t pairs = 0;
  for (const AcDbObjectId& a : drawn) {
    Ids expected;
    for (const AcDbObjectId& b : drawn) {
      AcGePoint3dArray points;
      if (a != b && QnFun::geo::GetIntersectPts(a, b, points, AcDb::kOnBothOperands)) expected.push_back(b);
    }
    EXPECT_EQ(Met(a), Sorted(expected));
    pairs += expected.size();
  }
  EXPECT_GT(pairs, 200u);  // the grid's neighbours do meet
}

// Far from the origin the exact test lets outlines a few mm apart meet (its
// tolerance grows with the coordinates): the box pass must still hand such
// pairs to it, in the full pass and in a refresh of one outline.
TEST_F(AccForIntersectTest, BoxPassKeepsPairsTheExactTestFindsFarOut) {
  const double x = 1e13;
  const AcDbObjectId a = Square(walls, x, x, x + 1000, x + 1000);
  const AcDbObjectId b = Square(columns, x + 1005, x, x + 2000, x + 1000);
  AcGePoint3dArray points;
  ASSERT_EQ(QnFun::geo::GetIntersectPts(a, b, points, AcDb::kOnBothOperands), 1);
  cache.SetFlashMode(CAccForIntersect::kFlashIntersect);
  ASSERT_EQ(cache.FlashData(), 1);
  EXPECT_EQ(Met(a), Ids{b});
  MoveTo(b, x + 1006, x, x + 2000, x + 1000);
  ASSERT_EQ(cache.FlashById(b), 1);
  EXPECT_EQ(Met(a), Ids{b});
  EXPECT_EQ(Met(b), Ids{a});
}

TEST_F(AccForIntersectTest, PointLocation) {
  const AcDbObjectId a = Square(walls, 0, 0, 100, 100);
  const AcDbObjectId b = Square(columns, 100, 0, 200, 100);
  ASSERT_EQ(cache.FlashById(Ids{a, b}), 1);
  const double tol = QnFun::geo::CalTol();
  CInterInfo* info = nullptr;
  ASSERT_EQ(cache.GetInterInfoEnt(a, info), 1);
  struct Case {
    AcGePoint3d pt;
    int where;
  } cases[] = {
      {{50, 0, 0}, CInterInfo::kOnBoundary},
      {{0, 0, 0}, CInterInfo::kOnBoundary},
      {{50, 50, 7}, CInterInfo::kInside},  // z is not compared
      // Beyond the extents by less than tol: tested further.
      {{50, -1e-11, 0}, CInterInfo::kOnBoundary},
      {{-tol / 2, 50, 0}, CInterInfo::kOutside},
      {{-2 * tol, 50, 0}, CInterInfo::kOutside},
      {{50, 100 + 2 * tol, 0}, CInterInfo::kOutside},
      {{300, 300, 0}, CInterInfo::kOutside},
  };
  for (const Case& c : cases) EXPECT_EQ(info->PtInMyBoundary(c.pt), c.where) << c.pt.x << "," << c.pt.y;

  Ids ids;
  std::vector<CInterInfo::PtLocal_T> where;
  EXPECT_EQ(cache.GetGjByPt({100, 50, 0}, ids, where), 1);  // the shared edge
  EXPECT_EQ(Sorted(ids), Sorted({a, b}));
  EXPECT_EQ(where, (std::vector<CInterInfo::PtLocal_T>{CInterInfo::kOnBoundary, CInterInfo::kOnBoundary}));
  EXPECT_EQ(cache.GetGjByPt({150, 50, 0}, ids, where), 1);
  EXPECT_EQ(ids, Ids{b});
  EXPECT_EQ(where, std::vector<CInterInfo::PtLocal_T>{CInterInfo::kInside});
  EXPECT_EQ(cache.GetGjByPt({500, 50, 0}, ids, where), 0);
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(where.empty());
}

TEST_F(AccForIntersectTest, FilteredQueriesDropRemovedRecords) {
  const AcDbObjectId a = Square(walls, 0, 0, 100, 100);
  const AcDbObjectId b = Square(columns, 50, 50, 150, 150);
  const AcDbObjectId c = Square(walls, 90, -50, 200, 10);
  cache.SetFlashMode(CAccForIntersect::kFlashIntersect);
  ASSERT_EQ(cache.FlashData(), 1);
  ASSERT_EQ(Met(a), Sorted({b, c}));

  Ids ids;
  EXPECT_EQ(cache.GetIntersectId(a, CRegistOpSingle::eOpColumn, ids), 1);
  EXPECT_EQ(ids, Ids{b});
  EXPECT_EQ(cache.GetIntersectId(a, &walls, ids), 1);
  EXPECT_EQ(ids, Ids{c});

  EXPECT_EQ(cache.RemoveById(b), 1);
  EXPECT_EQ(cache.RemoveById(b), 0);
  EXPECT_EQ(Met(a), Ids{c});  // no record lists a removed one
  const std::vector<CRegistOpSingle::EOpSingle_T> both{CRegistOpSingle::eOpWall, CRegistOpSingle::eOpColumn};
  EXPECT_EQ(cache.GetIntersectId(a, both, ids), 1);
  EXPECT_EQ(ids, Ids{c});
  EXPECT_EQ(cache.GetIntersectId(a, &columns, ids), 1);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(cache.GetIntersectId(a, CRegistOpSingle::eOpColumn, ids), 1);
  EXPECT_TRUE(ids.empty());

  // No record: 1 and empty; refused input: 0 and the output untouched.
  ids = {a};
  EXPECT_EQ(cache.GetIntersectId(b, both, ids), 1);
  EXPECT_TRUE(ids.empty());
  const Ids kept{a};
  ids = kept;
  EXPECT_EQ(cache.GetIntersectId(AcDbObjectId(), both, ids), 0);
  EXPECT_EQ(cache.GetIntersectId(a, std::vector<CRegistOpSingle::EOpSingle_T>{}, ids), 0);
  EXPECT_EQ(cache.GetIntersectId(AcDbObjectId(), CRegistOpSingle::eOpWall, ids), 0);
  EXPECT_EQ(cache.GetIntersectId(AcDbObjectId(), &walls, ids), 0);
  EXPECT_EQ(cache.GetIntersectId(a, static_cast<const CGjOp*>(nullptr), ids), 0);
  EXPECT_EQ(cache.GetIntersectId(AcDbObjectId(), ids), 0);
  EXPECT_EQ(ids, kept);
}

TEST_F(AccForIntersectTest, RefreshByIdKeepsWhatCannotBeRetaken) {
  const AcDbObjectId a = Square(walls, 0, 0, 100, 100);
  const AcDbObjectId b = Square(columns, 50, 50, 150, 150);
  const AcDbObjectId stray = AddLine(900);  // no kind accepts it
  cache.SetFlashMode(CAccForIntersect::kFlashIntersect);
  ASSERT_EQ(cache.FlashById(Ids{a, b}), 1);
  ASSERT_EQ(Met(a), Ids{b});

  // Invalid, erased and unaccepted ids and an empty array change nothing.
  const AcDbObjectId gone = Square(walls, 10, 10, 20, 20);
  {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, gone, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
  }
  walls.noOutline.insert(gone);
  for (const Ids& bad : {Ids{}, Ids{AcDbObjectId()}, Ids{stray}, Ids{gone}}) {
    EXPECT_EQ(cache.FlashById(bad), 1);
    CInterInfo* info = nullptr;
    EXPECT_EQ(cache.GetInterInfoEnt(gone, info), 0);
    EXPECT_EQ(cache.GetInterInfoEnt(stray, info), 0);
    EXPECT_EQ(Met(a), Ids{b});
  }
  EXPECT_EQ(cache.RemoveById(AcDbObjectId()), 0);
  EXPECT_EQ(cache.RemoveById(Ids{AcDbObjectId(), stray}), 1);

  // An outline that cannot be taken again leaves the record as it was.
  CInterInfo* before = nullptr;
  ASSERT_EQ(cache.GetInterInfoEnt(a, before), 1);
  walls.noOutline.insert(a);
  MoveTo(a, 1000, 1000, 1100, 1100);
  EXPECT_EQ(cache.FlashById(a), 1);
  CInterInfo* after = nullptr;
  ASSERT_EQ(cache.GetInterInfoEnt(a, after), 1);
  EXPECT_EQ(after, before);
  EXPECT_EQ(after->PtInMyBoundary({50, 50, 0}), CInterInfo::kInside);
  EXPECT_EQ(Met(a), Ids{b});

  // Retaken after a move: the pair it left is withdrawn both ways.
  walls.noOutline.erase(a);
  EXPECT_EQ(cache.FlashById(a), 1);
  EXPECT_EQ(after->PtInMyBoundary({1050, 1050, 0}), CInterInfo::kInside);
  EXPECT_TRUE(Met(a).empty());
  EXPECT_TRUE(Met(b).empty());
  MoveTo(b, 1050, 1050, 1200, 1200);
  EXPECT_EQ(cache.FlashById(b), 1);
  EXPECT_EQ(Met(a), Ids{b});
  EXPECT_EQ(Met(b), Ids{a});
}

}  // namespace
namespace {

// A component removed and taken again after a move no longer meets what it
// met before, on either side.
TEST_F(AccForIntersectTest, RemovedThenRetakenDropsItsOldPairs) {
  const AcDbObjectId a = Square(walls, 0, 0, 100, 100);
  const AcDbObjectId b = Square(columns, 50, 50, 150, 150);
  const AcDbObjectId c = Square(columns, 1050, 1050, 1150, 1150);
  cache.SetFlashMode(CAccForIntersect::kFlashIntersect);
  ASSERT_EQ(cache.FlashData(), 1);
  ASSERT_EQ(Met(a), Ids{b});
  EXPECT_EQ(cache.RemoveById(b), 1);
  EXPECT_TRUE(Met(a).empty());  // a removed record is listed by none
  MoveTo(b, 1000, 1000, 1100, 1100);
  ASSERT_EQ(cache.FlashById(b), 1);
  EXPECT_TRUE(Met(a).empty());
  EXPECT_EQ(Met(b), Ids{c});
  EXPECT_EQ(Met(c), Ids{b});
}

// An operation object that throws while giving an outline fails the refresh
// and keeps what was stored before it (the sanitizer build also reports the
// outline under way if it is leaked).
TEST_F(AccForIntersectTest, OutlineThatThrowsFailsTheRefreshAndKeepsTheCache) {
  const AcDbObjectId a = Square(walls, 0, 0, 100, 100);
  const AcDbObjectId b = Square(walls, 50, 50, 150, 150);
  cache.SetFlashMode(CAccForIntersect::kFlashIntersect);
  ASSERT_EQ(cache.FlashById(a), 1);
  walls.throwing.insert(b);
  EXPECT_EQ(cache.FlashById(Ids{b}), 0);
  EXPECT_EQ(cache.FlashData(), 0);
  CInterInfo* info = nullptr;
  EXPECT_EQ(cache.GetInterInfoEnt(b, info), 0);
  walls.throwing.erase(b);
  ASSERT_EQ(cache.FlashData(), 1);
  EXPECT_EQ(Met(a), Ids{b});
}

// Random edits of a small floor: outlines moved and refreshed (in pairs,
// an id listed twice, one id refreshed twice), removed and taken again,
// some accepted by both kinds, two with equal boxes. After each edit every
// live record lists exactly the live records an exact test of every pair
// finds.
TEST_F(AccForIntersectTest, EditsKeepThePairsOfAnExactTestOfEveryPair) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> at(0, 12), size(1, 4), pick(0, 39), edit(0, 9);
  std::vector<AcDbObjectId> ids;
  auto place = [&](const AcDbObjectId& id) {
    const double x = at(random) * 50.0, y = at(random) * 50.0, w = size(random) * 50.0;
    MoveTo(id, x, y, x + w, y + (edit(random) < 2 ? w : size(random) * 50.0));
  };
  for (int i = 0; i < 40; ++i) {
    ids.push_back(Square(i % 3 ? walls : columns, 0, 0, 10, 10));
    if (i % 7 == 0) columns.accepted.insert(ids.back());
    place(ids.back());
  }
  MoveTo(ids[1], 100, 100, 200, 200);
  MoveTo(ids[2], 100, 100, 200, 200);
  cache.SetFlashMode(CAccForIntersect::kFlashIntersect);
  ASSERT_EQ(cache.FlashData(), 1);
  std::set<AcDbObjectId> removed;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    for (const AcDbObjectId& a : ids) {
      if (removed.count(a)) continue;
      Ids expected, got;
      for (const AcDbObjectId& b : ids) {
        AcGePoint3dArray points;
        if (a != b && !removed.count(b) && QnFun::geo::GetIntersectPts(a, b, points, AcDb::kOnBothOperands))
          expected.push_back(b);
      }
      for (const AcDbObjectId& b : Met(a))
        if (!removed.count(b)) got.push_back(b);
      ASSERT_EQ(got, Sorted(expected));
    }
    const int what = edit(random);
    const AcDbObjectId a = ids[pick(random)], b = ids[pick(random)];
    if (what == 0) {
      cache.RemoveById(a);
      removed.insert(a);
    } else if (what < 6) {
      place(a);
      place(b);
      removed.erase(a);
      removed.erase(b);
      ASSERT_EQ(cache.FlashById(Ids{a, b, a}), 1);
    } else {
      place(a);
      removed.erase(a);
      ASSERT_EQ(cache.FlashById(a), 1);
      ASSERT_EQ(cache.FlashById(a), 1);
    }
  }
}

}  // namespace
