// The boundary walk: its order, the coedge chain, inner loops, sheets and
// surfaces without loops.
#include "SolidMaker/BrepWalk.h"
#include "SolidTestUtil.h"

namespace {

using namespace soltest;

// Twice the signed area of a loop seen along the normal (positive when it
// runs counter-clockwise seen from the normal's tip).
double turning(const CBrepLoop& loop, const AcGeVector3d& n) {
  AcGeVector3d sum(0, 0, 0);
  AcGePoint3dArray v = loop.vertices();
  for (std::size_t i = 0; i < v.size(); ++i) sum += (v[i] - v[0]).crossProduct(v[(i + 1) % v.size()] - v[0]);
  return sum.dotProduct(n);
}

TEST(BrepWalk, BoxFacesInOrderWithChainedCoedges) {
  Body b(box(0, 0, 0, 100, 200, 300));
  std::vector<CBrepLump> lumps;
  ASSERT_EQ(CBrepWalk::Walk(b.get(), lumps), 1);
  ASSERT_EQ(lumps.size(), 1u);
  ASSERT_EQ(lumps[0].shells.size(), 1u);
  const auto& faces = lumps[0].shells[0].faces;
  ASSERT_EQ(faces.size(), 6u);
  const AcGeVector3d normals[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const CBrepFace& f = faces[i];
    EXPECT_TRUE(f.planar);
    EXPECT_NEAR((f.normal - normals[i]).length(), 0, 1e-12);
    ASSERT_EQ(f.loops.size(), 1u);
    const CBrepLoop& l = f.loops[0];
    EXPECT_TRUE(l.outer);
    ASSERT_EQ(l.coedges.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_TRUE(l.coedges[k].straight);
      EXPECT_EQ(l.coedges[k].end, l.coedges[(k + 1) % 4].start);
    }
    EXPECT_GT(turning(l, f.normal), 0) << "outer loops run counter-clockwise seen from outside";
  }
  // The first face's start and end points, edge by edge: its 4 corners,
  // each twice, all at x = 0.
  AcGePoint3dArray points;
  for (const CBrepCoedge& c : faces[0].loops[0].coedges) {
    points.push_back(c.start);
    points.push_back(c.end);
  }
  EXPECT_EQ(points.size(), 8u);
  for (const AcGePoint3d& p : points) EXPECT_EQ(p.x, 0);
}

TEST(BrepWalk, InnerLoopsAfterTheOuterOne) {
  // A plate with a square hole.
  AcDbEntity* plate = box(0, 0, 0, 300, 300, 10);
  AcDbEntity* hole = box(100, 100, -5, 100, 100, 20);
  ASSERT_EQ(factory()->booleanOper(CEntityFactory::kSubtract, plate, hole, 0), 1);
  Body owned(plate);
  std::vector<CBrepLump> lumps;
  ASSERT_EQ(CBrepWalk::Walk(plate, lumps), 1);
  int holed = 0;
  for (const CBrepFace& f : lumps.at(0).shells.at(0).faces) {
    if (f.loops.size() != 2) continue;
    ++holed;
    EXPECT_TRUE(f.loops[0].outer);
    EXPECT_FALSE(f.loops[1].outer);
    EXPECT_GT(turning(f.loops[0], f.normal), 0);
    EXPECT_LT(turning(f.loops[1], f.normal), 0);
    for (const AcGePoint3d& p : f.loops[1].vertices()) {
      EXPECT_TRUE(p.x == 100 || p.x == 200) << p.x;
      EXPECT_TRUE(p.y == 100 || p.y == 200) << p.y;
    }
  }
  EXPECT_EQ(holed, 2) << "top and bottom";
}

TEST(BrepWalk, SheetsAndSurfacesWithoutLoops) {
  Body sheet(factory()->CreateFaceBody(rect(0, 0, 10, 10), zeros(4), AcGeVector3d(0, 0, 1)));
  std::vector<CBrepLump> lumps;
  ASSERT_EQ(CBrepWalk::Walk(sheet.get(), lumps), 1);
  ASSERT_EQ(lumps.size(), 1u);
  ASSERT_EQ(lumps[0].shells.size(), 1u);
  ASSERT_EQ(lumps[0].shells[0].faces.size(), 1u);
  EXPECT_EQ(lumps[0].shells[0].faces[0].loops[0].vertices().size(), 4u);
  // A sphere's face has no loop once the seam and the poles are left out.
  Body ball(factory()->createSphere(AcGePoint3d(0, 0, 0), 5));
  ASSERT_EQ(CBrepWalk::Walk(ball.get(), lumps), 1);
  ASSERT_EQ(lumps.at(0).shells.at(0).faces.size(), 1u);
  EXPECT_TRUE(lumps[0].shells[0].faces[0].loops.empty());
  // No body.
  EXPECT_EQ(CBrepWalk::Walk(nullptr, lumps), 0);
  EXPECT_TRUE(lumps.empty());
}

}  // namespace
