// Volumes and areas of what the builders make, against closed forms.
#include <functional>

#include "SolidTestUtil.h"

namespace {

using namespace soltest;

// One row of the table: how to make a body and what it must measure. The build step is a function,
// so each body is made inside the loop of the test, under the trace that names its row.
struct Case {
  const char* name;
  // Returns a new body that the caller must delete; the test puts it in a Body at once.
  std::function<AcDbEntity*()> build;
  double volume;
  double area;  // < 0: not checked
  // Relative to the expected value, but the volume check uses it as an absolute bound when the
  // expected volume is below 1, as for the sheets with volume 0.
  double relTol;
};

// The square across the X axis at the path's start, 100 wide, centred.
AcGePoint3dArray crossSection() {
  // The corners lie in the plane x = 0 and enclose 1e4, so a sweep's expected volume is 1e4 times
  // the length of its path.
  return {AcGePoint3d(0, -50, -50), AcGePoint3d(0, 50, -50), AcGePoint3d(0, 50, 50), AcGePoint3d(0, -50, 50)};
}

// The paths used here all start at the origin heading along +X, square to the section. The
// polyline is only lent to the call and is freed on return.
AcDbEntity* sweepAlong(const std::vector<AcGePoint2d>& path, const AcGeDoubleArray& bulges) {
  auto pl = polyline(path, bulges);
  return factory()->extrudeAlongPath(crossSection(), zeros(4), AcGeVector3d(1, 0, 0), pl.get());
}

// Area of the helicoid strip between radii r0 and r1 over the angle.
double helicoidArea(double r0, double r1, double pitch, double angle) {
  // The rise per radian. A strip at radius r has the area element sqrt(r * r + c * c) dr dθ; f is
  // twice its antiderivative in r, hence the angle / 2 below.
  double c = pitch / (2 * kPi);
  auto f = [c](double r) { return r * std::sqrt(r * r + c * c) + c * c * std::log(r + std::sqrt(r * r + c * c)); };
  return angle / 2 * (f(r1) - f(r0));
}

// A bulge is the tangent of a quarter of the arc's included angle: 90 degrees gives tan(22.5°),
// about 0.414, and a half circle gives 1.
const double kBulge90 = std::tan(kPi / 8);  // a quarter circle

std::vector<Case> cases() {
  // These serve the two bulged prisms only: r is half of the 200 long edge a, because a bulge of 1
  // makes that edge the diameter of the half circle.
  const double r = 100, h = 50, a = 200, b = 100;
  return {
      {"box", [] { return box(10, 20, 30, 100, 200, 300); }, 6e6, 2 * (2e4 + 3e4 + 6e4), 1e-9},
      {"box less a hole through it (faces with holes)",
       [] {
         // The hole sticks out 10 beyond both ends, so no faces of the two boxes coincide. It
         // takes 20 * 30 * 300 = 1.8e5 from 6e6; each end loses 600 of area and the hole's walls
         // add 2 * 50 * 300 = 3e4.
         AcDbEntity* b = box(0, 0, 0, 100, 200, 300);
         AcDbEntity* hole = box(40, 50, -10, 20, 30, 320);
         factory()->booleanOper(CEntityFactory::kSubtract, b, hole, 0, 0.01);
         return b;
       },
       6e6 - 600 * 300, 2 * (2e4 - 600) + 2 * 3e4 + 2 * 6e4 + 2 * (20 + 30) * 300, 1e-9},
      {"prism with an outward half-circle bulge",
       [] {
         // Entry 2 belongs to the edge from (200, 100) to (0, 100). The outline runs
         // counter-clockwise, so a positive bulge bows outwards and adds half a disc of radius
         // 100.
         AcGeDoubleArray bulges = {0, 0, 1, 0};
         return factory()->extrude(rect(0, 0, 200, 100), bulges, AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1),
                                   AcGeVector3d(0, 0, 50), 1.0, 0.0);
       },
       (a * b + kPi * r * r / 2) * h, 2 * (a * b + kPi * r * r / 2) + h * (a + 2 * b + kPi * r), 1e-9},
      {"prism with an inward half-circle bulge, extruded downwards",
       [] {
         // The negative sign bows the same edge inwards by 100. The rectangle is 150 deep here,
         // which leaves 50 between the arc and the opposite edge. The expected volume stays
         // positive although the extrusion runs down.
         AcGeDoubleArray bulges = {0, 0, -1, 0};
         return factory()->extrude(rect(0, 0, 200, 150), bulges, AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1),
                                   AcGeVector3d(0, 0, -50), 1.0, 0.0);
       },
       (a * 150 - kPi * r * r / 2) * h, -1, 1e-9},
      {"sweep along an L path",
       [] {
         // With a mitred corner, what the outer side gains the inner side loses, so the volume is
         // the section times the 2000 of centre line.
         return sweepAlong({{0, 0}, {1000, 0}, {1000, 1000}}, {0, 0, 0});
       },
       1e4 * 2000, -1, 1e-7},
      {"sweep along a quarter arc",
       [] {
         // The arc has radius 1000 about (0, 1000) and leaves the origin along +X. The section is
         // centred on it, so Pappus gives 1e4 times the arc length of 500 * kPi. The last bulge
         // has no segment to act on, as the path is open.
         return sweepAlong({{0, 0}, {1000, 1000}}, {kBulge90, 0});
       },
       1e4 * 1000 * kPi / 2, -1, 1e-7},
      {"sweep along a line and a tangent arc",
       [] {
         return sweepAlong({{0, 0}, {1000, 0}, {2000, 1000}}, {0, kBulge90, 0});
       },
       1e4 * (1000 + 500 * kPi), -1, 1e-7},
      {"frustum", [] { return factory()->createCone(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 300), 100, 50); },
       kPi * 300 / 3 * (1e4 + 5e3 + 2500), kPi * (1e4 + 2500) + kPi * 150 * std::sqrt(300.0 * 300 + 50 * 50), 1e-9},
      {"cylinder", [] { return factory()->createCone(AcGePoint3d(0, 0, 0), AcGePoint3d(300, 0, 0), 50, 50); },
       kPi * 2500 * 300, 2 * kPi * 2500 + 2 * kPi * 50 * 300, 1e-9},
      {"sphere", [] { return factory()->createSphere(AcGePoint3d(5, 5, 5), 100); }, 4.0 / 3 * kPi * 1e6, 4 * kPi * 1e4,
       1e-9},
      {"spherical cap by a slice",
       [] {
         // The part above z = 50 is kept, a cap of height 50: kPi * 2500 * 250 / 3. Its area is
         // the curved part plus a disc of squared radius 1e4 - 2500. With flag 0 no rest is handed
         // out, so there is nothing more to free.
         AcDbEntity* s = factory()->createSphere(AcGePoint3d(0, 0, 0), 100);
         AcDbEntity* rest = nullptr;
         factory()->getSlice(AcGePoint3d(0, 0, 50), AcGeVector3d(0, 0, 1), s, 0, rest);
         return s;
       },
       kPi * 50 * 50 * (300 - 50) / 3, 2 * kPi * 100 * 50 + kPi * (1e4 - 2500), 1e-9},
      {"pyramid to an apex",
       [] {
         // The base is 4e4 and the height 300. Each side is a triangle of base 200 and slant
         // height sqrt(300² + 100²), which gives the 100 * slant taken four times.
         return factory()->createPyramid(rect(-100, -100, 100, 100), AcGeVector3d(0, 0, 1), AcGePoint3d(0, 0, 300));
       },
       4e4 * 300 / 3, 4e4 + 4 * 100 * std::sqrt(300.0 * 300 + 100 * 100), 1e-9},
      {"pyramid frustum to a top section",
       [] {
         return factory()->createPyramid(rect(-100, -100, 100, 100), AcGeVector3d(0, 0, 1),
                                         rect(-50, -50, 50, 50, 300));
       },
       300.0 / 3 * (4e4 + 2e4 + 1e4), -1, 1e-9},
      {"tapered extrusion",
       [] {
         // Over a height of 100 this angle moves each side in by 25, so the 100 wide base ends in
         // a 50 wide top: areas 1e4 and 2500, with their geometric mean 5e3 as the middle term.
         return factory()->extrude(rect(0, 0, 100, 100), zeros(4), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1),
                                   AcGeVector3d(0, 0, 100), 1.0, std::atan(25.0 / 100.0));
       },
       100.0 / 3 * (1e4 + 5e3 + 2500), -1, 1e-9},
      {"scaled extrusion",
       [] {
         // A factor of 0.5 ends in the same 50 wide top as the tapered row, hence the same volume.
         // The point the section shrinks towards doesn't matter, since a sideways shift of the top
         // leaves a frustum's volume alone.
         return factory()->extrude(rect(0, 0, 100, 100), zeros(4), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1),
                                   AcGeVector3d(0, 0, 100), 0.5, 0.0);
       },
       100.0 / 3 * (1e4 + 5e3 + 2500), -1, 1e-9},
      {"helical sweep (Pappus)",
       [] {
         // The profile is 400 by 100 and centred on the radius of 1000. A height of 4500 at a
         // pitch of 3000 makes 1.5 turns; the rise itself adds no volume.
         AcGePoint3dArray profile = {AcGePoint3d(-200, 0, 0), AcGePoint3d(-200, -100, 0), AcGePoint3d(200, -100, 0),
                                     AcGePoint3d(200, 0, 0)};
         return factory()->createHelix(profile, zeros(4), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 4500),
                                       AcGeVector3d(1, 0, 0), 0, 1000, 3000);
       },
       400 * 100 * 2 * kPi * 1000 * 1.5, -1, 1e-6},
      {"helical face, both sides",
       [] {
         // A line instead of an outline gives a sheet. It reaches 200 to either side of the radius
         // 1000, hence radii 800 to 1200, and 1.5 turns are the angle 3 * kPi.
         AcGePoint3dArray profile = {AcGePoint3d(-200, 0, 0), AcGePoint3d(200, 0, 0)};
         return factory()->create_face_helix(profile, {0}, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 4500),
                                             AcGeVector3d(0, 1, 0), 1, 1000, 3000);
       },
       0, 2 * helicoidArea(800, 1200, 3000, 3 * kPi), 1e-6},
      {"loft through two sections",
       [] {
         return factory()->create_by_faces_to_skin({rect(-100, -100, 100, 100), rect(-50, -50, 50, 50, 300)}, 0);
       },
       300.0 / 3 * (4e4 + 2e4 + 1e4), -1, 1e-9},
      {"loft through nine sections along a rising line",
       [] {
         // Eight steps of 100 along X, each 10 higher. The sections stay upright, so the rise only
         // shears the 200 x 50 x 800 block and keeps its volume of 8e6.
         std::vector<AcGePoint3dArray> sections;
         for (int i = 0; i <= 8; ++i) {
           double x = 100.0 * i, z = 10.0 * i;
           sections.push_back(
               {AcGePoint3d(x, 0, z), AcGePoint3d(x, 200, z), AcGePoint3d(x, 200, z - 50), AcGePoint3d(x, 0, z - 50)});
         }
         return factory()->create_by_faces_to_skin(sections, 0);
       },
       200 * 50 * 800, -1, 1e-7},
      {"ruled loft through three sections: two frustums",
       [] {
         // The waist at z = 300 tells the ruled form from a smooth one: straight sides give 7e6
         // for each half, while sides curving smoothly through the three sections would enclose a
         // different volume.
         return factory()->create_by_faces_to_skin(
             {rect(-100, -100, 100, 100), rect(-50, -50, 50, 50, 300), rect(-100, -100, 100, 100, 600)}, 0, true);
       },
       2 * 300.0 / 3 * (4e4 + 2e4 + 1e4), -1, 1e-9},
      {"skin through two-point sections, both sides",
       [] {
         // Sections of two points span a strip of 800 by 200 with no volume; its area counts once
         // for each side.
         std::vector<AcGePoint3dArray> sections;
         for (int i = 0; i <= 8; ++i)
           sections.push_back({AcGePoint3d(100.0 * i, 0, 0), AcGePoint3d(100.0 * i, 200, 0)});
         return factory()->create_by_faces_to_skin(sections, 1);
       },
       0, 2 * 800.0 * 200, 1e-7},
      {"ellipsoid", [] { return factory()->createEllipsoid(600, 100, 200, 300); }, 4.0 / 3 * kPi * 100 * 200 * 300, -1,
       1e-4},
      {"ellipsoid cap", [] { return factory()->createEllipsoid(100, 100, 200, 300); },
       kPi * 100 * 200 * 100 * 100 * (900 - 100) / (3 * 9e4), -1, 1e-4},
      {"pipe",
       [] {
         return factory()->createPipe(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 500, 0), AcGeVector3d(0, 1, 0), 100, 80);
       },
       kPi * (1e4 - 6400) * 500, 2 * kPi * (1e4 - 6400) + 2 * kPi * 180 * 500, 1e-9},
      {"planar face, both sides",
       [] { return factory()->CreateFaceBody(rect(0, 0, 300, 200), zeros(4), AcGeVector3d(0, 0, 1)); }, 0, 2 * 6e4,
       1e-9},
      {"half cylinder face, both sides",
       [] {
         // The angles are in degrees here, unlike the taper of extrude, which is in radians. Half
         // a cylinder has the area kPi * 100 * 400, doubled for the two sides.
         return factory()->create_face_cylinder_cone(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 400), 100, 100, 0, 180);
       },
       0, 2 * kPi * 100 * 400, 1e-9},
      {"sphere face, both sides", [] { return factory()->createSphereFace(AcGePoint3d(0, 0, 0), 100); }, 0,
       2 * 4 * kPi * 1e4, 1e-9},
  };
}

TEST(MassProp, AgainstClosedForms) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Body body(c.build());
    // Fatal, so a row that builds nothing ends the test and the rows after it don't run; wrong
    // measures below only mark a failure and the loop goes on.
    ASSERT_TRUE(body) << "not built";
    Mass m = massOf(body.get());
    EXPECT_NEAR(m.volume, c.volume, c.relTol * std::max(1.0, c.volume));
    if (c.area >= 0) {
      EXPECT_NEAR(m.area, c.area, c.relTol * c.area);
    }
  }
}

TEST(MassProp, NoBodyGivesZeros) {
  // Starting from 7 shows that the call itself writes the zeros.
  double v = 7, a = 7;
  EXPECT_EQ(factory()->getMassProp(nullptr, v, a), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(a, 0);
  // An entity, but not a solid: it must be answered just like null.
  AcDbPolyline notABody;
  v = a = 7;
  EXPECT_EQ(factory()->getMassProp(&notABody, v, a), 0);
  EXPECT_EQ(v + a, 0);
}

TEST(MassProp, CentroidOfSolidsAndOfSheets) {
  Body b(box(0, 0, 0, 100, 200, 300));
  AcGePoint3d c;
  ASSERT_EQ(factory()->getCentroid(b.get(), c), 1);
  EXPECT_NEAR(c.distanceTo(AcGePoint3d(50, 100, 150)), 0, 1e-9);
  // A sheet at z = 20 has no volume to weigh by, so its centroid has to come from its area.
  Body f(factory()->CreateFaceBody(rect(0, 0, 300, 100, 20), zeros(4), AcGeVector3d(0, 0, 1)));
  ASSERT_EQ(factory()->getCentroid(f.get(), c), 1);
  EXPECT_NEAR(c.distanceTo(AcGePoint3d(150, 50, 20)), 0, 1e-9);
  // An L: its parts 300 x 100 about (150, 50) and 100 x 200 about (50, 200).
  const AcGePoint3dArray l = {AcGePoint3d(0, 0, 0),     AcGePoint3d(300, 0, 0),   AcGePoint3d(300, 100, 0),
                              AcGePoint3d(100, 100, 0), AcGePoint3d(100, 300, 0), AcGePoint3d(0, 300, 0)};
  // Weighted by area, x is (3e4 * 150 + 2e4 * 50) / 5e4 = 110, and y comes to 110 likewise; z is
  // half the height of 50.
  Body lp(factory()->extrude(l, zeros(6), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 50), 1.0,
                             0.0));
  ASSERT_EQ(factory()->getCentroid(lp.get(), c), 1);
  EXPECT_NEAR(c.distanceTo(AcGePoint3d(110, 110, 25)), 0, 1e-9);
  EXPECT_NEAR(massOf(lp.get()).volume, 5e4 * 50, 1e-6);
  // Unlike getMassProp, which zeroes its results, a failed getCentroid leaves the point as it was.
  AcGePoint3d untouched(1, 2, 3);
  EXPECT_EQ(factory()->getCentroid(nullptr, untouched), 0);
  EXPECT_EQ(untouched, AcGePoint3d(1, 2, 3));
}

// A body's measures follow it as it moves, is turned, mirrored and scaled,
// and as it comes back to where it was measured first.
TEST(MassProp, MeasuresFollowTheBodyWhereverItGoes) {
  Body b(box(0, 0, 0, 100, 200, 300));
  AcGePoint3d c;
  ASSERT_EQ(factory()->getCentroid(b.get(), c), 1);
  EXPECT_NEAR(c.distanceTo(AcGePoint3d(50, 100, 150)), 0, 1e-9);
  const Mass before = massOf(b.get());
  // The moves add up, so the order of the rows matters: each centroid is the one above it after
  // one more move. The second row undoes the first, the quarter turn takes (50, 100) to (-100,
  // 50), the mirror flips x, and the scaling doubles all three coordinates.
  const struct {
    AcGeMatrix3d move;
    AcGePoint3d centroid;
  } moves[] = {
      {AcGeMatrix3d::translation(AcGeVector3d(1000, 0, 0)), AcGePoint3d(1050, 100, 150)},
      {AcGeMatrix3d::translation(AcGeVector3d(-1000, 0, 0)), AcGePoint3d(50, 100, 150)},
      {AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d(0, 0, 1), AcGePoint3d(0, 0, 0)), AcGePoint3d(-100, 50, 150)},
      {AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0))),
       AcGePoint3d(100, 50, 150)},
      {AcGeMatrix3d::scaling(2, AcGePoint3d(0, 0, 0)), AcGePoint3d(200, 100, 300)},
  };
  // Kept from row to row because the body stays scaled. It holds one factor, not a product, which
  // fits a table with a single scaling: 2 makes the volume 8 times and the area 4 times the first.
  double scale = 1;
  for (const auto& m : moves) {
    SCOPED_TRACE(m.centroid.x);
    ASSERT_EQ(b->transformBy(m.move), Acad::eOk);
    if (m.move.scale() != 1) scale = m.move.scale();
    ASSERT_EQ(factory()->getCentroid(b.get(), c), 1);
    EXPECT_NEAR(c.distanceTo(m.centroid), 0, 1e-9);
    const Mass now = massOf(b.get());
    EXPECT_NEAR(now.volume, before.volume * scale * scale * scale, 1e-6);
    EXPECT_NEAR(now.area, before.area * scale * scale, 1e-6);
  }
}

}  // namespace
