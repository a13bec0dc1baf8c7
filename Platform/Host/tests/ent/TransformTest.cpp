// transformBy of the entities: mirrors flip bulges and arc senses, rotations
// turn the object coordinate systems, non-similar matrices are refused where
// the geometry cannot follow.
#include <gtest/gtest.h>

#include <cmath>

#include "EntTestUtil.h"
#include "Host/AcGePlane.h"

namespace {

using namespace enttest;

// The plane passes through the origin with its normal along X, so y and z stay put. A mirror
// reverses handedness, which is what the tests using it depend on.
AcGeMatrix3d mirrorX() {  // x -> -x
  return AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0)));
}

TEST(TransformPolyline, MirrorKeepsAreaAndFlipsBulges) {
  struct Case {
    const char* name;
    AcGeMatrix3d m;
  } cases[] = {
      {"mirror in YZ", mirrorX()},
      {"mirror in XY", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 3), AcGeVector3d(0, 0, 1)))},
      {"mirror in a slanted vertical plane",
       AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(10, 0, 0), AcGeVector3d(1, 1, 0)))},
  };
  for (const auto& c : cases) {
    auto pl = bulgedSquare(1.0);
    // The second bulge differs in size and sign and curves into the square, so a transform that
    // merely made bulges negative would fail on it.
    pl->setBulgeAt(2, -0.25);
    double area0;
    pl->getArea(area0);
    // Both points are taken before the transform, as (50,-50,0) and (100,100,0), because the
    // matrix is applied to them later to get the expected places. The slanted plane x + y = 10,
    // for instance, sends (100,100) to (-90,-90).
    AcGePoint3d arcMid, v2;
    pl->getPointAtParam(0.5, arcMid);
    pl->getPointAt(2, v2);
    ASSERT_EQ(pl->transformBy(c.m), Acad::eOk) << c.name;
    double area1, b0, b2;
    pl->getArea(area1);
    EXPECT_NEAR(area1, area0, 1e-8) << c.name;
    pl->getBulgeAt(0, b0);
    pl->getBulgeAt(2, b2);
    // The mirror in XY flips the signs too, although the outline looks the same from above: with
    // the arc still passing through y = -50, a bulge of -1 only fits a normal turned to -Z. A sign
    // change is exact, so no tolerance is given.
    EXPECT_EQ(b0, -1.0) << c.name;
    EXPECT_EQ(b2, 0.25) << c.name;
    // Every point goes where the matrix sends it, arcs included.
    AcGePoint3d p;
    pl->getPointAt(2, p);
    EXPECT_TRUE(near3(p, v2.transformBy(c.m), 1e-9)) << c.name;
    pl->getPointAtParam(0.5, p);
    EXPECT_TRUE(near3(p, arcMid.transformBy(c.m), 1e-9)) << c.name;
  }
}

TEST(TransformPolyline, RotationsTurnThePlane) {
  auto pl = bulgedSquare(1.0);
  double len0, e;
  pl->getEndParam(e);
  pl->getDistAtParam(e, len0);
  AcGePoint3d mid0;
  pl->getPointAtParam(0.5, mid0);
  // Stand the outline up: 90 degrees about the X axis through (0, 0, 10).
  AcGeMatrix3d r = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d(1, 0, 0), AcGePoint3d(0, 0, 10));
  ASSERT_EQ(pl->transformBy(r), Acad::eOk);
  // The turn takes y to z and z to -y, so the normal +Z becomes -Y. Vertex 2 lies 10 below the
  // axis: (100,100,-10) relative to it turns to (100,10,100), which is (100,10,110) in world
  // coordinates.
  EXPECT_TRUE(near3(pl->normal(), AcGeVector3d(0, -1, 0)));
  AcGePoint3d p;
  pl->getPointAt(2, p);
  EXPECT_TRUE(near3(p, AcGePoint3d(100, 10, 110), 1e-9));
  pl->getPointAtParam(0.5, p);
  EXPECT_TRUE(near3(p, mid0.transformBy(r), 1e-9));
  double len1, b;
  // The end parameter from before the turn still serves, since it counts segments and not length.
  pl->getDistAtParam(e, len1);
  EXPECT_NEAR(len1, len0, 1e-9);
  pl->getBulgeAt(0, b);
  // A rotation keeps handedness, so the bulge keeps its sign, unlike under a mirror.
  EXPECT_EQ(b, 1.0);
  // Uniform scaling scales widths too; a non-uniform one is refused unchanged.
  pl->setConstantWidth(2.0);
  ASSERT_EQ(pl->transformBy(AcGeMatrix3d::scaling(3.0)), Acad::eOk);
  double w;
  ASSERT_EQ(pl->getConstantWidth(w), Acad::eOk);
  EXPECT_NEAR(w, 6.0, 1e-12);
  AcGeMatrix3d stretch;
  // Doubling x alone would make the half circle a half ellipse, which a bulge cannot describe.
  stretch(0, 0) = 2.0;
  AcGePoint3d before, after;
  pl->getPointAt(1, before);
  EXPECT_EQ(pl->transformBy(stretch), Acad::eNotApplicable);
  pl->getPointAt(1, after);
  EXPECT_TRUE(near3(after, before, 0.0));
}

TEST(TransformArc, MirrorSwapsTheEnds) {
  AcDbArc arc(AcGePoint3d(0, 0, 0), 5.0, 0.0, kPi / 2);
  ASSERT_EQ(arc.transformBy(mirrorX()), Acad::eOk);
  // (5,0) -> (-5,0) and (0,5) stays: counter-clockwise from (0,5) to (-5,0).
  EXPECT_NEAR(arc.startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);
  // The normal stays +Z, so the reversed sense has to show up as exchanged ends.
  EXPECT_TRUE(near3(arc.normal(), AcGeVector3d(0, 0, 1)));

  // Turning about the arc's own centre adds 90 degrees to both angles. The results equal those of
  // the mirror above, but here the start remains the start.
  AcDbArc turned(AcGePoint3d(1, 1, 0), 2.0, 0.0, kPi / 2);
  ASSERT_EQ(turned.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d(0, 0, 1), AcGePoint3d(1, 1, 0)) *
                               AcGeMatrix3d::scaling(1.0)),
            Acad::eOk);
  EXPECT_NEAR(turned.startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(turned.endAngle(), kPi, 1e-12);

  AcGeMatrix3d stretch;
  stretch(1, 1) = 0.5;
  EXPECT_EQ(arc.transformBy(stretch), Acad::eNotApplicable);
  AcDbCircle circle(AcGePoint3d(), AcGeVector3d(0, 0, 1), 1.0);
  EXPECT_EQ(circle.transformBy(stretch), Acad::eNotApplicable);
  // A line follows any affine matrix.
  AcDbLine line(AcGePoint3d(0, 2, 0), AcGePoint3d(4, 2, 0));
  ASSERT_EQ(line.transformBy(stretch), Acad::eOk);
  EXPECT_TRUE(near3(line.startPoint(), AcGePoint3d(0, 1, 0)));
}

TEST(TransformEllipse, MirrorKeepsThePoints) {
  AcDbEllipse el(AcGePoint3d(1, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), 0.5, 0.2, 2.0);
  AcGePoint3d s0, e0, m0;
  el.getStartPoint(s0);
  el.getEndPoint(e0);
  double sp, ep;
  el.getStartParam(sp);
  el.getEndParam(ep);
  el.getPointAtParam((sp + ep) / 2, m0);
  AcGeMatrix3d m = mirrorX();
  ASSERT_EQ(el.transformBy(m), Acad::eOk);
  AcGePoint3d s1, e1, m1;
  el.getStartPoint(s1);
  el.getEndPoint(e1);
  // The mirrored start is the image of the old end, and the other way round.
  EXPECT_TRUE(near3(s1, e0.transformBy(m), 1e-9));
  EXPECT_TRUE(near3(e1, s0.transformBy(m), 1e-9));
  double t;
  // The two ends are shared with the complementary arc, so a point from the middle shows that the
  // right part was kept.
  EXPECT_EQ(el.getParamAtPoint(m0.transformBy(m), t), Acad::eOk);
}

TEST(TransformText, RotationHeightAndMirror) {
  AcDbText text(AcGePoint3d(10, 0, 0), "墙体 A", AcDbObjectId::kNull, 2.5, 0.0);
  ASSERT_EQ(text.transformBy(AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d(0, 0, 1)) * AcGeMatrix3d::scaling(2.0)),
            Acad::eOk);
  EXPECT_NEAR(text.rotation(), kPi / 6, 1e-12);
  EXPECT_NEAR(text.height(), 5.0, 1e-12);
  // Scaling and rotation are about the world origin, so the insertion point moves as well: 10
  // becomes 20 along X, then turns 30 degrees to about (17.32, 10).
  EXPECT_TRUE(near3(text.position(), AcGePoint3d(20 * std::cos(kPi / 6), 20 * std::sin(kPi / 6), 0)));
  ASSERT_EQ(text.transformBy(mirrorX()), Acad::eOk);
  EXPECT_TRUE(near3(text.normal(), AcGeVector3d(0, 0, -1)));
  EXPECT_EQ(text.textString(), "墙体 A");
}

TEST(TransformExtents, ThicknessAndText) {
  AcDbCircle c(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 2.0);
  c.setThickness(3.0);
  AcDbExtents ext;
  ASSERT_EQ(c.getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(near3(ext.minPoint(), AcGePoint3d(-2, -2, 0)));
  // Thickness raises only the top, from z = 0 to 3 along the normal.
  EXPECT_TRUE(near3(ext.maxPoint(), AcGePoint3d(2, 2, 3)));

  // Two wide characters and one narrow one, height 10.
  AcDbText t(AcGePoint3d(0, 0, 0), "墙1墙", AcDbObjectId::kNull, 10.0);
  ASSERT_EQ(t.getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(near3(ext.maxPoint(), AcGePoint3d(27, 10, 0)));
  t.setHorizontalMode(AcDb::kTextCenter);
  // Centred text is placed by its alignment point, not its position: half of the width 27 lies to
  // the left, so the minimum x is 100 - 13.5 = 86.5.
  t.setAlignmentPoint(AcGePoint3d(100, 0, 0));
  ASSERT_EQ(t.getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(near3(ext.minPoint(), AcGePoint3d(86.5, 0, 0)));
}

}  // namespace
