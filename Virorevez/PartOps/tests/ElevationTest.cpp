// Overlap areas of component outlines and the slab a component takes its
// elevation from.
#include <gtest/gtest.h>

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "Host/AcDbPolyline.h"
#include "Host/AdsDef.h"
#include "KeptNamedObject.h"
#include "OpsFixture.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/SLPubFun.h"
#include "PartOps/SubCallBack.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

// Slabs are the entities of colour 1.
struct RedSlabKind : CCusAreatypeOpBase {
  int CheckComType(int) override { return 1; }
  int GetFilter(resbuf*& f) override {
    f = acutBuildList(62, 1, 0);
    return f ? 1 : 0;
  }
};

class ElevationTest : public OpsTest {
 protected:
  // A closed outline of the given class, colour and plane elevation.
  template <class Ent>
  AcDbObjectId Poly(Ent* ent, std::initializer_list<AcGePoint2d> corners, int color, double z = 0) {
    unsigned i = 0;
    for (const AcGePoint2d& c : corners) ent->addVertexAt(i++, c);
    ent->setClosed(true);
    ent->setColorIndex(static_cast<std::int16_t>(color));
    const AcDbObjectId id = Append(ent);
    if constexpr (std::is_base_of_v<QnAcDbAreaTypeEntBase, Ent>) {
      const AcGePoint2d* c = corners.begin();
      EXPECT_EQ(CCusGjAreaTypeData::SetBg(id, {c[0].x, c[0].y, z}, {c[1].x, c[1].y, z}, {c[2].x, c[2].y, z}), 1);
    }
    return id;
  }
  template <class Ent>
  AcDbObjectId Rect(Ent* ent, double x0, double y0, double x1, double y1, int color, double z = 0) {
    return Poly(ent, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color, z);
  }
};

TEST_F(ElevationTest, OverlapAreaOfPlanOutlines) {
  // Registered while the library is loaded.
  SubCallBack::CQnObject* core = nullptr;
  ASSERT_EQ(SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::CMD_CORE, core), 1);
  const AcDbObjectId a = Rect(new QnAcDbFloor, 0, 0, 1000, 1000, 1);
  const AcDbObjectId b = Rect(new QnAcDbFloor, 600, 0, 2000, 1000, 1);
  const AcDbObjectId plain = Rect(new AcDbPolyline, 900, 900, 1100, 1500, 2);
  const AcDbObjectId apart = Rect(new QnAcDbFloor, 5000, 0, 6000, 1000, 1);
  struct Case {
    AcDbObjectId first, second;
    int result;
    double area;
  } cases[] = {
      {a, b, 1, 400.0 * 1000},
      {b, a, 1, 400.0 * 1000},
      {a, plain, 1, 100.0 * 100},  // a plain polyline is its own outline
      {a, apart, 1, 0.0},
      {a, AcDbObjectId(), 0, -1.0},
  };
  for (const Case& c : cases) {
    double area = -1.0;
    EXPECT_EQ(SLPubFun::GetIntersectArea(c.first, c.second, area), c.result);
    EXPECT_NEAR(area, c.area, 1e-6);
  }
  // Nothing registered: no answer.
  const KeptNamedObject kept(SubCallBack::CHoldMapPtr::CMD_CORE);
  double area = -1.0;
  EXPECT_EQ(SLPubFun::GetIntersectArea(a, b, area), 0);
  EXPECT_EQ(area, -1.0);
}

TEST_F(ElevationTest, ComponentTakesTheSlabItOverlapsMost) {
  RedSlabKind slabs;
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabs), 1);
  Rect(new QnAcDbFloor, 0, 0, 1000, 1000, 1, 3000);
  Rect(new QnAcDbFloor, 600, 0, 2000, 1000, 1, 2800);
  // Overlaps: 600 x 600 with the first slab, 800 x 600 with the second.
  const AcDbObjectId room = Rect(new QnAcDbFloor, 400, 200, 1400, 800, 3);
  // Only 50 x 1 over the first slab: below the smallest overlap that counts.
  const AcDbObjectId edge = Rect(new QnAcDbFloor, -50, 0, 50, 1, 3);
  int sloped = -1;
  AcGePoint3d p1(1, 2, 0), p2, p3;
  double elevation = 0;
  ASSERT_EQ(SLPubFun::TryGetBgFromBan(room, sloped, p1, p2, p3, elevation, 1), 1);
  EXPECT_EQ(sloped, 0);
  EXPECT_DOUBLE_EQ(elevation, 2800);
  EXPECT_DOUBLE_EQ(p1.z, 2800);
  EXPECT_DOUBLE_EQ(p1.x, 1);  // a flat slab leaves x and y as given
  elevation = 7;
  EXPECT_EQ(SLPubFun::TryGetBgFromBan(edge, sloped, p1, p2, p3, elevation, 1), 0);
  EXPECT_EQ(elevation, 7);
}

TEST_F(ElevationTest, SlabsMeetingTheComponentOutline) {
  RedSlabKind slabKind;
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabKind), 1);
  const AcDbObjectId room = Rect(new QnAcDbFloor, 0, 0, 1000, 1000, 3);
  const AcDbObjectId apart = Rect(new QnAcDbFloor, 3000, 0, 4000, 1000, 1, 2500);
  // Its box overlaps the room's box, its hypotenuse (x + y = 2200) passes
  // the room's corner by.
  const AcDbObjectId boxOnly = Poly(new QnAcDbFloor, {{700, 1500}, {1500, 1500}, {1500, 700}}, 1, 2600);
  const AcDbObjectId inside = Rect(new QnAcDbFloor, 100, 100, 300, 300, 1, 2700);
  const AcDbObjectId across = Rect(new QnAcDbFloor, 600, 0, 2000, 1000, 1, 2800);
  const AcDbObjectId plain = Rect(new AcDbPolyline, 0, 0, 1000, 1000, 2);  // no component outline

  AcDbPolyline bound;
  EXPECT_EQ(SLPubFun::GetBound(room, bound), 1);
  EXPECT_EQ(bound.numVerts(), 4u);
  EXPECT_EQ(SLPubFun::GetBound(plain, bound), 0);

  struct Case {
    const char* what;
    AcDbObjectId region;
    AcDbObjectIdArray perhaps, in;
  } cases[] = {
      {"room", room, {boxOnly, inside, across}, {inside, across}},
      {"slab inside the room", inside, {room}, {room}},
      {"slab meeting the room's box only", boxOnly, {across, room}, {across}},
      {"slab far off", apart, {}, {}},
      {"no component outline", plain, {}, {}},
      {"invalid id", AcDbObjectId(), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectIdArray candidates = {apart, boxOnly, inside, across, plain, room};
    std::erase(candidates, c.region);
    AcDbObjectIdArray perhaps, in;
    EXPECT_EQ(SLPubFun::GetObjInPerhaps(c.region, candidates, perhaps), c.perhaps.empty() ? 0 : 1);
    EXPECT_EQ(perhaps, c.perhaps);
    EXPECT_EQ(SLPubFun::GetObjIn(c.region, candidates, in), c.in.empty() ? 0 : 1);
    EXPECT_EQ(in, c.in);
  }
  // The id forms append: what the output held stays first.
  AcDbObjectIdArray held = {plain};
  EXPECT_EQ(SLPubFun::GetObjIn(apart, {room}, held), 1);
  EXPECT_EQ(held, AcDbObjectIdArray{plain});

  // The same slab wins as when every slab of the drawing is measured.
  AcDbObjectId everySlab;
  ASSERT_EQ(SLPubFun::GetLargeIntersect(room, {apart, boxOnly, inside, across}, everySlab), 1);
  EXPECT_EQ(everySlab, across);
  int sloped = -1;
  AcGePoint3d p1, p2, p3;
  double elevation = 0;
  ASSERT_EQ(SLPubFun::TryGetBgFromBan(room, sloped, p1, p2, p3, elevation, 1), 1);
  EXPECT_DOUBLE_EQ(elevation, 2800);
  // A component without an outline takes no slab.
  elevation = 7;
  EXPECT_EQ(SLPubFun::TryGetBgFromBan(plain, sloped, p1, p2, p3, elevation, 1), 0);
  EXPECT_EQ(elevation, 7);
}

}  // namespace
