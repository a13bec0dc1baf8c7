// Region queries on component outlines (straight and arc edges): the box
// pass against the exact test, offsets, the map forms' items, the all-pairs
// form's single test per pair, polyline relations and the overlap choice.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "AreaGeom/QNGeoOpr.h"
#include "ClassLib/InvalidArgException.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AdsDef.h"
#include "OpsFixture.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/CMapA2BArray.h"
#include "PartOps/SLPubFun.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

using Ids = AcDbObjectIdArray;

struct V {
  double x, y, bulge = 0.0;
};

void Fill(AcDbPolyline& pl, std::initializer_list<V> verts, bool closed = true)
{
  unsigned i = 0;
  for (const V& v : verts) pl.addVertexAt(i++, AcGePoint2d(v.x, v.y), v.bulge);
  pl.setClosed(closed);
}

class RegionTest : public OpsTest {
 protected:
  // A component entity with the outline.
  AcDbObjectId Com(std::initializer_list<V> verts)
  {
    auto* ent = new QnAcDbFloor;
    Fill(*ent, verts);
    return Append(ent);
  }
  AcDbObjectId Rect(double x0, double y0, double x1, double y1)
  {
    return Com({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  }
  // A full circle of two half arcs.
  AcDbObjectId Circle(double cx, double cy, double r) { return Com({{cx - r, cy, 1.0}, {cx + r, cy, 1.0}}); }

  static void Square(AcDbPolyline& pl, double x0, double y0, double x1, double y1, bool closed = true)
  {
    Fill(pl, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, closed);
  }
};

// The ids found for a key, in the map's order of items.
std::vector<Ids> ItemsOf(const SLPubFun::ObjIdsMap& map, const AcDbObjectId& key)
{
  std::vector<Ids> found;
  for (int i = 0; i < map.GetSize(); ++i)
    if (map.GetKeyAt(i) == key) found.push_back(map.GetValueAt(i));
  return found;
}

TEST(MapA2BArray, KeepsInsertionOrderAndRefusesBadIndexes)
{
  CMapA2BArray<int, std::string> map;
  map.Add(7, "a");
  map.Add(3, "b");
  map.Add(7, "c");  // not merged
  ASSERT_EQ(map.GetSize(), 3);
  EXPECT_EQ(map.Find(7), 0);
  EXPECT_EQ(map.Find(3), 1);
  EXPECT_EQ(map.Find(9), -1);
  std::string v = "untouched";
  EXPECT_EQ(map.Lookup(9, v), 0);
  EXPECT_EQ(v, "untouched");
  EXPECT_EQ(map.Lookup(7, v), 1);
  EXPECT_EQ(v, "a");
  map.SetValueAt(2, "d");
  EXPECT_EQ(map.GetKeyAt(2), 7);
  EXPECT_EQ(map.GetValueAt(2), "d");
  EXPECT_EQ(map.GetAt(1).value, "b");
  for (int bad : {-1, 3}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(map.GetKeyAt(bad), CInvalidArgException);
    EXPECT_THROW(map.GetValueAt(bad), CInvalidArgException);
    EXPECT_THROW(map.GetAt(bad), CInvalidArgException);
    EXPECT_THROW(map.SetValueAt(bad, "x"), CInvalidArgException);
  }
  EXPECT_EQ(map.GetSize(), 3);
}

TEST_F(RegionTest, BoxPassKeepsWhatTheExactTestDropsOnArcOutlines)
{
  AcDbPolyline region;
  Square(region, 0, 0, 1000, 1000);
  // Its box touches the region's box at the corner (1000, 1000); the circle
  // stays about 41 away from it.
  const AcDbObjectId cornerCircle = Circle(1100, 1100, 100);
  // Its chord lies outside at x = 1050, its arc bulges in to x = 850.
  const AcDbObjectId bulgingIn = Com({{1050, 300, -1.0}, {1050, 700}});
  // The same shape turned the other way: only its chord is near.
  const AcDbObjectId bulgingOut = Com({{1050, 300, 1.0}, {1050, 700}});
  const AcDbObjectId inside = Circle(500, 500, 100);
  const AcDbObjectId around = Circle(500, 500, 2000);
  const AcDbObjectId centreLine = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(500, 500, 0)));
  const Ids candidates = {cornerCircle, bulgingIn, bulgingOut, inside, around, centreLine};

  Ids perhaps = {centreLine};  // emptied first
  EXPECT_EQ(SLPubFun::GetObjInPerhaps(region, candidates, perhaps), 1);
  EXPECT_EQ(perhaps, (Ids{cornerCircle, bulgingIn, inside, around}));
  Ids in = {centreLine};  // appended to
  EXPECT_EQ(SLPubFun::GetObjIn(region, candidates, in), 1);
  EXPECT_EQ(in, (Ids{centreLine, bulgingIn, inside, around}));

  // Components at a point: the square of half size 10 around it.
  Ids atPoint;
  EXPECT_EQ(SLPubFun::GetObjInByPoint(AcGePoint3d(1100, 1195, 0), 10, candidates, atPoint), 1);
  EXPECT_EQ(atPoint, (Ids{cornerCircle, around}));
  atPoint.clear();
  // Inside the circle's box, outside the circle.
  EXPECT_EQ(SLPubFun::GetObjInByPoint(AcGePoint3d(1005, 1005, 0), 3, {cornerCircle}, atPoint), 0);
  EXPECT_TRUE(atPoint.empty());
}

TEST_F(RegionTest, RegionFormsGiveEveryRegionAnItemAndOffsetsReachOut)
{
  const AcDbObjectId region = Rect(0, 0, 1000, 1000);
  const AcDbObjectId lonely = Rect(5000, 0, 6000, 1000);
  // 50 outside the region's right edge, nearest at (1050, 500).
  const AcDbObjectId near = Circle(1150, 500, 100);
  const AcDbObjectId inside = Circle(500, 500, 100);
  const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(500, 500, 0)));

  struct Case {
    double offset;
    Ids forRegion;
  } cases[] = {{0.0, {inside}}, {100.0, {inside, near}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    SLPubFun::ObjIdsMap out;
    EXPECT_EQ(SLPubFun::GetObjIn(Ids{region, line, lonely}, Ids{inside, near, line}, out, c.offset), 1);
    ASSERT_EQ(out.GetSize(), 2);  // the line has no outline
    EXPECT_EQ(out.GetKeyAt(0), region);
    EXPECT_EQ(out.GetValueAt(0), c.forRegion);
    EXPECT_EQ(out.GetKeyAt(1), lonely);
    EXPECT_TRUE(out.GetValueAt(1).empty());
  }

  // One set as regions and as objects: each gets its neighbours once, not
  // itself.
  const AcDbObjectId overlapping = Rect(900, 0, 1100, 1000);
  SLPubFun::ObjIdsMap same;
  const Ids set = {region, overlapping, inside};
  EXPECT_EQ(SLPubFun::GetObjIn(set, set, same, 0.0), 1);
  ASSERT_EQ(same.GetSize(), 3);
  EXPECT_EQ(same.GetValueAt(0), (Ids{overlapping, inside}));
  EXPECT_EQ(same.GetValueAt(1), (Ids{region}));
  EXPECT_EQ(same.GetValueAt(2), (Ids{region}));

  // An empty list on either side: 0, the map untouched.
  SLPubFun::ObjIdsMap kept;
  kept.Add(line, {line});
  EXPECT_EQ(SLPubFun::GetObjIn(Ids{}, Ids{inside}, kept, 0.0), 0);
  EXPECT_EQ(SLPubFun::GetObjIn(Ids{region}, Ids{}, kept, 0.0), 0);
  EXPECT_EQ(kept.GetSize(), 1);

  // The region-map form: a null outline takes no part, an id given twice is
  // two items, a region meeting nothing an empty one.
  AcDbPolyline square, far;
  Square(square, 0, 0, 1000, 1000);
  Square(far, 5000, 0, 6000, 1000);
  SLPubFun::ObjPolyMap regions;
  regions.Add(region, &square);
  regions.Add(line, nullptr);
  regions.Add(lonely, &far);
  regions.Add(region, &square);
  SLPubFun::ObjIdsMap out;
  EXPECT_EQ(SLPubFun::GetObjIn(regions, Ids{near, inside, line}, out), 1);
  EXPECT_EQ(ItemsOf(out, region), (std::vector<Ids>{{inside}, {inside}}));
  EXPECT_EQ(ItemsOf(out, lonely), (std::vector<Ids>{{}}));
  EXPECT_TRUE(ItemsOf(out, line).empty());
  EXPECT_EQ(out.GetSize(), 3);
  EXPECT_EQ(square.numVerts(), 4u);  // the caller's outlines stay
}

TEST_F(RegionTest, AllPairsTestEachOverlappingPairOnce)
{
  // A chain a-b-c of meeting squares, d whose box overlaps a's box only at
  // a corner (its circle stays away), e alone, a line without outline.
  const AcDbObjectId a = Rect(0, 0, 100, 100);
  const AcDbObjectId b = Rect(90, 0, 190, 100);
  const AcDbObjectId c = Com({{180, 50, 1.0}, {280, 50, 1.0}});
  const AcDbObjectId d = Circle(-50, 150, 50);
  const AcDbObjectId e = Rect(1000, 1000, 1100, 1100);
  const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(50, 50, 0)));
  // Overlapping boxes: a-b, b-c, a-d.
  CQNGeoOpr::ResetIntersectOrCoverCount();
  SLPubFun::ObjIdsMap out;
  EXPECT_EQ(SLPubFun::GetObjIn(Ids{a, line, b, c, d, e}, out, 0.0), 1);
  EXPECT_EQ(CQNGeoOpr::GetIntersectOrCoverCount(), 3);
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_EQ(ItemsOf(out, a), (std::vector<Ids>{{b}}));
  EXPECT_EQ(ItemsOf(out, b), (std::vector<Ids>{{a, c}}));
  EXPECT_EQ(ItemsOf(out, c), (std::vector<Ids>{{b}}));

  // Moved out by 30, d's circle reaches a's moved outline.
  SLPubFun::ObjIdsMap moved;
  EXPECT_EQ(SLPubFun::GetObjIn(Ids{a, d}, moved, 30.0), 1);
  EXPECT_EQ(ItemsOf(moved, a), (std::vector<Ids>{{d}}));
  EXPECT_EQ(ItemsOf(moved, d), (std::vector<Ids>{{a}}));

  SLPubFun::ObjIdsMap none;
  EXPECT_EQ(SLPubFun::GetObjIn(Ids{e, line}, none, 0.0), 0);
  EXPECT_EQ(SLPubFun::GetObjIn(Ids{}, none, 0.0), 0);
  EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(RegionTest, PolylineRelations)
{
  AcDbPolyline big, small, corner, openBig, apart, circleIn, farDot;
  Square(big, 0, 0, 1000, 1000);
  Square(small, 200, 200, 400, 400);
  Square(corner, 1000, 1000, 1200, 1200);
  Square(openBig, 0, 0, 1000, 1000, false);
  Square(apart, 2000, 0, 2100, 100);
  Fill(circleIn, {{400, 500, 1.0}, {600, 500, 1.0}});
  Fill(farDot, {{5000, 5000, 0.0}});
  struct Case {
    const char* what;
    const AcDbPolyline &a, &b;
    int relation, meets;
  } cases[] = {
      {"corner contact", big, corner, SLPubFun::ePlyIntersect, 1},
      {"small in big", big, small, SLPubFun::ePlyContains, 1},
      {"big around small", small, big, SLPubFun::ePlyInside, 1},
      {"circle in big", big, circleIn, SLPubFun::ePlyContains, 1},
      {"open outer", openBig, small, SLPubFun::ePlyApart, 0},
      {"inside an open outer", small, openBig, SLPubFun::ePlyApart, 0},
      {"apart", big, apart, SLPubFun::ePlyApart, 0},
      {"a single vertex far off", big, farDot, SLPubFun::ePlyApart, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SLPubFun::GetRelationWith(c.a, c.b), c.relation);
    EXPECT_EQ(SLPubFun::IsObjIntersectWith(c.a, c.b), c.meets);
  }

  // The id forms on entities of the same outlines.
  const AcDbObjectId bigId = Rect(0, 0, 1000, 1000), circleId = Circle(500, 500, 100);
  const AcDbObjectId apartId = Rect(2000, 0, 2100, 100);
  const AcDbObjectId lineId = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  EXPECT_EQ(SLPubFun::IsObjIntersectWith(bigId, circleId), 1);
  EXPECT_EQ(SLPubFun::IsObjIntersectWith(circleId, bigId), 1);
  EXPECT_EQ(SLPubFun::IsObjIntersectWith(small, bigId), 1);
  EXPECT_EQ(SLPubFun::IsObjIntersectWith(bigId, apartId), 0);
  EXPECT_EQ(SLPubFun::IsObjIntersectWith(lineId, bigId), 0);  // not a polyline
  const AcDbObjectId doorId = Append(new CQnDbDoor());  // no curve: no pieces to lie inside
  EXPECT_EQ(SLPubFun::IsObjIntersectWith(big, doorId), 0);

  // Mask 6: what lies inside the polyline or around it, not what crosses it.
  const AcDbObjectId aroundId = Rect(-100, -100, 1100, 1100);
  const AcDbObjectId crossing = Rect(900, 400, 1200, 600);
  Ids found = {lineId};
  EXPECT_EQ(SLPubFun::GetPolysAccordWith(big, {circleId, aroundId, crossing, apartId, lineId}, found, 6), 1);
  EXPECT_EQ(found, (Ids{lineId, circleId, aroundId}));
  found.clear();
  EXPECT_EQ(SLPubFun::GetPolysAccordWith(big, {circleId, aroundId, crossing}, found, 1), 1);
  EXPECT_EQ(found, (Ids{crossing}));
}

TEST_F(RegionTest, OverlapSearchesBetweenListsAndOfBoxes)
{
  // GetPolyIn: keys from A only, partners from B only, exact test by id.
  const AcDbObjectId room = Rect(0, 0, 1000, 1000);
  const AcDbObjectId slabIn = Circle(500, 500, 100);
  const AcDbObjectId slabBoxOnly = Circle(1100, 1100, 100);
  const AcDbObjectId otherRoom = Rect(800, 0, 1500, 900);
  SLPubFun::ObjIdsMap out;
  EXPECT_EQ(SLPubFun::GetPolyIn({room, otherRoom}, {slabIn, slabBoxOnly, room}, out), 1);
  ASSERT_EQ(out.GetSize(), 2);
  EXPECT_EQ(ItemsOf(out, room), (std::vector<Ids>{{slabIn}}));  // not itself
  EXPECT_EQ(ItemsOf(out, otherRoom), (std::vector<Ids>{{room}}));

  // The box pass alone lists the box-only neighbour too.
  SLPubFun::ObjIdsMap boxes;
  EXPECT_EQ(SLPubFun::GetIntersectObjsPerhaps(Ids{room, slabBoxOnly, AcDbObjectId()}, boxes), 1);
  ASSERT_EQ(boxes.GetSize(), 2);
  EXPECT_EQ(ItemsOf(boxes, room), (std::vector<Ids>{{slabBoxOnly}}));

  // The outline form: null entries keep the later indexes in place.
  AcDbPolyline p0, p2;
  Square(p0, 0, 0, 10, 10);
  Square(p2, 5, 5, 20, 20);
  std::vector<AcDbPolyline*> polys = {&p0, nullptr, &p2};
  std::vector<_boundInItem> items;
  EXPECT_EQ(SLPubFun::GetIntersectObjsPerhaps(polys, items), 1);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].id, 0);
  EXPECT_EQ(items[0].ids, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(items[1].id, 2);

  // The map form against itself: a key whose box neighbours all fail the
  // exact test still gets its (empty) item.
  AcDbPolyline rp, bp;
  Square(rp, 0, 0, 1000, 1000);
  Fill(bp, {{1000, 1100, 1.0}, {1200, 1100, 1.0}});
  SLPubFun::ObjPolyMap map;
  map.Add(room, &rp);
  map.Add(slabBoxOnly, &bp);
  SLPubFun::ObjIdsMap self;
  EXPECT_EQ(SLPubFun::GetObjIn(map, self), 1);
  EXPECT_EQ(ItemsOf(self, room), (std::vector<Ids>{{}}));
  EXPECT_EQ(ItemsOf(self, slabBoxOnly), (std::vector<Ids>{{}}));
}

TEST_F(RegionTest, LargestOverlapNeedsMoreThanTheThreshold)
{
  // The component is 100 x 100 (area 10000).
  const AcDbObjectId com = Rect(0, 0, 100, 100);
  const AcDbObjectId o50 = Rect(99.5, 0, 200, 100);  // 0.5 x 100
  const AcDbObjectId o80 = Rect(0, 99.2, 100, 200);  // 100 x 0.8
  const AcDbObjectId o100 = Rect(-100, 0, 1, 100);   // exactly 100
  const AcDbObjectId caller = Rect(5000, 0, 5100, 100);
  // Two overlaps equal within the comparison tolerance: 4000 and 4000 + 5e-5.
  const AcDbObjectId tieLow = Rect(60, 0, 200, 100);
  const AcDbObjectId tieHigh = Rect(59.9999995, 0, 200, 100);

  struct Case {
    const char* what;
    Ids candidates;
    AcDbObjectId start, best;
    int result;
  } cases[] = {
      {"50 and 80: none, the caller's id stays", {o50, o80}, caller, caller, 1},
      {"none, no valid start", {o50, o80, o100}, AcDbObjectId(), AcDbObjectId(), 0},
      {"a tie: the one nearer the component's area", {tieLow, tieHigh}, caller, tieHigh, 1},
      {"a tie, the other order", {tieHigh, tieLow}, caller, tieHigh, 1},
      {"a larger overlap wins", {o80, tieLow}, caller, tieLow, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectId best = c.start;
    EXPECT_EQ(SLPubFun::GetLargeIntersect(com, c.candidates, best), c.result);
    EXPECT_EQ(best, c.best);
  }
}

TEST_F(RegionTest, NoSlabElevationWithoutAnOverlapAboveTheThreshold)
{
  struct Slabs : CCusAreatypeOpBase {
    int CheckComType(int) override { return 1; }
    int GetFilter(resbuf*& f) override {
      f = acutBuildList(62, 1, 0);
      return f ? 1 : 0;
    }
  } slabs;
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabs), 1);
  auto slab = [&](double x0, double y0, double x1, double y1) {
    auto* ent = new QnAcDbFloor;
    Fill(*ent, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    ent->setColorIndex(1);
    const AcDbObjectId id = Append(ent);
    EXPECT_EQ(CCusGjAreaTypeData::SetBg(id, {x0, y0, 3000}, {x1, y0, 3000}, {x1, y1, 3000}), 1);
    return id;
  };
  const AcDbObjectId com = Rect(0, 0, 100, 100);
  slab(-100, 0, 1, 100);     // exactly 100
  slab(0, 99.2, 100, 1000);  // 80
  int sloped = -1;
  AcGePoint3d p1, p2, p3;
  double elevation = 7;
  EXPECT_EQ(SLPubFun::TryGetBgFromBan(com, sloped, p1, p2, p3, elevation, 1), 0);
  EXPECT_EQ(elevation, 7);
  EXPECT_EQ(sloped, -1);
  slab(50, 50, 1000, 1000);  // 2500
  EXPECT_EQ(SLPubFun::TryGetBgFromBan(com, sloped, p1, p2, p3, elevation, 1), 1);
  EXPECT_EQ(elevation, 3000);
}

// Accepts the ids it is given.
struct ListedKind : TestKindOp {
  explicit ListedKind(std::set<AcDbObjectId> ids) { accepted = std::move(ids); }
};

TEST_F(RegionTest, CrossingNeighboursOfAComponent)
{
  const AcDbObjectId beam = Rect(0, 0, 1000, 100);
  const AcDbObjectId column = Rect(900, -50, 1100, 150);     // crosses the beam's outline
  const AcDbObjectId slabUnder = Rect(-100, -100, 1200, 300);  // holds it, no crossing
  const AcDbObjectId stranger = Rect(400, 0, 500, 100);       // no operation takes it
  const AcDbObjectId far = Rect(5000, 0, 6000, 100);
  ListedKind beams({beam}), columns({column, far}), slabs({slabUnder, column});
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpBeam, &beams), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(static_cast<CRegistOpSingle::EOpSingle_T>(1), &columns), 1);
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabs), 1);

  Ids crossing, others = {far, far};
  EXPECT_EQ(SLPubFun::GetObjIntersectWith(beam, crossing, others), 1);
  // The column is accepted by two operations and still listed once.
  EXPECT_EQ(crossing, (Ids{column}));
  EXPECT_EQ(others, (Ids{far, slabUnder}));

  Ids untouched = {far};
  EXPECT_EQ(SLPubFun::GetObjIntersectWith(stranger, crossing, untouched), 0);  // no operation
  EXPECT_EQ(untouched, (Ids{far}));

  // The polyline form collects the nearby entities without a test.
  AcDbPolyline around;
  Square(around, 950, 0, 1050, 50);
  Ids first = {far}, second;
  EXPECT_EQ(SLPubFun::GetObjIntersectWith(around, first, second), 1);
  EXPECT_EQ(first, (Ids{far}));
  EXPECT_EQ(second, (Ids{beam, column, slabUnder}));

  // Attached objects come from the operation that handles the component.
  Ids attached = {far};
  SLPubFun::GetAttachObjs(beam, attached);
  SLPubFun::GetAttachObjs(stranger, attached);
  EXPECT_EQ(attached, (Ids{far}));
}

TEST_F(RegionTest, OutlineVerticesAndShortCurves)
{
  // Three points on one line: the middle one goes.
  AcGePoint3dArray pts = {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}};
  AcGeDoubleArray bulges = {0, 0, 0};
  EXPECT_EQ(SLPubFun::RemoveVertexNotNeed(pts, bulges, 2), 1);
  EXPECT_EQ(pts, (AcGePoint3dArray{{0, 0, 0}, {100, 0, 0}}));
  EXPECT_EQ(bulges.size(), 2u);
  // Lists of different lengths, or too short: refused, unchanged.
  AcGePoint3dArray three = {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}};
  AcGeDoubleArray two = {0, 0};
  EXPECT_EQ(SLPubFun::RemoveVertexNotNeed(three, two, 2), 0);
  EXPECT_EQ(three.size(), 3u);
  EXPECT_EQ(two.size(), 2u);
  AcGePoint3dArray one = {{0, 0, 0}};
  AcGeDoubleArray oneBulge = {0};
  EXPECT_EQ(SLPubFun::RemoveVertexNotNeed(one, oneBulge, 2), 0);

  const AcDbObjectId tiny = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0.0005, 0, 0)));
  const AcDbObjectId five = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
  const AcDbObjectId ten = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0)));
  const AcDbObjectId square = Rect(0, 0, 1, 1);  // perimeter 4
  struct Case {
    double length;
    Ids ids;
  } cases[] = {{0.0, {tiny}}, {10.0, {tiny, five, ten, square}}, {4.5, {tiny, square}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Ids ids = {AcDbObjectId()};  // emptied first
    EXPECT_EQ(SLPubFun::GetMinLenthCurve(c.length, ids), 1);
    EXPECT_EQ(ids, c.ids);
  }
}

}  // namespace
