// Builders: where bodies lie, how bulges and bulge counts are read, and the
// input they refuse.
#include <functional>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "Host/AcDb3dPolyline.h"
#include "Host/AcDbLine.h"
#include "SolidTestUtil.h"

namespace {

using namespace soltest;

TEST(Builder, BulgesAreReadFromTheProfileNormalWhateverTheExtrusion) {
  // The top edge bulges out to y = 200 seen from +Z, also when the prism
  // runs downwards.
  AcGeDoubleArray bulges = {0, 0, 1, 0};
  Body down(factory()->extrude(rect(0, 0, 200, 100), bulges, AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1),
                               AcGeVector3d(0, 0, -50)));
  ASSERT_TRUE(down);
  expectExtents(down.get(), AcGePoint3d(0, 0, -50), AcGePoint3d(200, 200, 0));
  // Seen from -Z the same bulge turns the other way: inwards.
  Body flipped(factory()->extrude(rect(0, 0, 200, 150), bulges, AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1),
                                  AcGeVector3d(0, 0, 50)));
  ASSERT_TRUE(flipped);
  EXPECT_NEAR(massOf(flipped.get()).volume, (200.0 * 150 - kPi * 1e4 / 2) * 50, 1e-6);
  // Points off the plane through the base point are laid into it.
  AcGePoint3dArray wavy = rect(0, 0, 100, 100);
  wavy[2].z = 30;
  Body flat(factory()->extrude(wavy, zeros(4), AcGePoint3d(0, 0, 10), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 20)));
  ASSERT_TRUE(flat);
  expectExtents(flat.get(), AcGePoint3d(0, 0, 10), AcGePoint3d(100, 100, 30));
}

TEST(Builder, FaceBodiesFromOutlines) {
  // Two points with two half-circle bulges: a disc.
  Body disc(factory()->CreateFaceBody({AcGePoint3d(0, 0, 5), AcGePoint3d(200, 0, 5)}, {1, 1}, AcGeVector3d(0, 0, 1)));
  ASSERT_TRUE(disc);
  EXPECT_NEAR(massOf(disc.get()).area, 2 * kPi * 1e4, 1e-6);
  // The polyline slot: closed, or open coming back to its start; an open
  // one is refused.
  auto closed = polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 0, 0, 0}, true);
  Body face(factory()->CreateFaceBody(closed.get()));
  ASSERT_TRUE(face);
  EXPECT_NEAR(massOf(face.get()).area, 2e4, 1e-6);
  auto ring = polyline({{0, 0}, {100, 0}, {100, 100}, {0, 0}}, {0, 0, 0, 0}, false);
  Body triangle(factory()->CreateFaceBody(ring.get()));
  ASSERT_TRUE(triangle);
  EXPECT_NEAR(massOf(triangle.get()).area, 1e4, 1e-6);
  auto open = polyline({{0, 0}, {100, 0}, {100, 100}}, {0, 0, 0}, false);
  EXPECT_EQ(factory()->CreateFaceBody(open.get()), nullptr);
  // A twisted quadrilateral becomes a ruled face.
  AcGePoint3dArray twisted = rect(0, 0, 100, 100);
  twisted[2].z = 50;
  Body ruled(factory()->CreateFaceBody(twisted, zeros(4), AcGeVector3d(0, 0, 1)));
  ASSERT_TRUE(ruled);
  EXPECT_GT(massOf(ruled.get()).area, 2e4);
}

TEST(Builder, SweptSheetsOpenOrClosedByTheBulgeCount) {
  // One bulge for two points: the open quarter arc raised by 300.
  const double arc = 1000 * kPi / 2;
  Body wall(factory()->CreateFaceBody_extrude({AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 1000, 0)}, {std::tan(kPi / 8)},
                                              AcGeVector3d(0, 0, 1), 300.0));
  ASSERT_TRUE(wall);
  EXPECT_NEAR(massOf(wall.get()).area, 2 * arc * 300, 1e-6);
  // As many bulges as points: the closed outline's side faces, here swept
  // downwards by a negative distance.
  Body tube(factory()->CreateFaceBody_extrude(rect(0, 0, 100, 50), zeros(4), AcGeVector3d(0, 0, 1), -200.0));
  ASSERT_TRUE(tube);
  EXPECT_NEAR(massOf(tube.get()).area, 2 * 300.0 * 200, 1e-6);
  expectExtents(tube.get(), AcGePoint3d(0, 0, -200), AcGePoint3d(100, 50, 0));
  // The vector form leans the sheet.
  Body leaning(factory()->CreateFaceBody_extrude({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)}, {0},
                                                 AcGeVector3d(0, 0, 1), AcGeVector3d(0, 100, 100)));
  ASSERT_TRUE(leaning);
  EXPECT_NEAR(massOf(leaning.get()).area, 2 * 100 * 100 * std::sqrt(2.0), 1e-6);
  // An open section along an L path.
  auto path = polyline({{0, 0}, {1000, 0}, {1000, 1000}}, {0, 0, 0});
  Body strip(factory()->CreateFaceBody_extrudeAlongPath({AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 100)}, {0},
                                                        AcGeVector3d(1, 0, 0), path.get()));
  ASSERT_TRUE(strip);
  EXPECT_NEAR(massOf(strip.get()).area, 2 * 100.0 * 2000, 1e-5);
}

TEST(Builder, SweepsAlongOtherPathCurves) {
  // The square of the memory test swept up a line: a plain prism.
  AcGePoint3dArray square = rect(0, 0, 100, 100);
  AcDbLine line(AcGePoint3d(50, 50, 0), AcGePoint3d(50, 50, 1000));
  Body post(factory()->extrudeAlongPath(square, zeros(4), AcGeVector3d(0, 0, 1000), &line));
  ASSERT_TRUE(post);
  EXPECT_NEAR(massOf(post.get()).volume, 1e7, 1e-6);
  // A 3D polyline up and then across.
  AcDb3dPolyline p3;
  p3.appendVertex(AcGePoint3d(50, 50, 0));
  p3.appendVertex(AcGePoint3d(50, 50, 1000));
  p3.appendVertex(AcGePoint3d(1050, 50, 1000));
  Body bent(factory()->extrudeAlongPath(square, zeros(4), AcGeVector3d(0, 0, 1), &p3));
  ASSERT_TRUE(bent);
  EXPECT_NEAR(massOf(bent.get()).volume, 1e4 * 2000, 1e-3);
  EXPECT_EQ(factory()->extrudeAlongPath(square, zeros(4), AcGeVector3d(0, 0, 1), nullptr), nullptr);
}

TEST(Builder, PrimitivesArePlacedAsDocumented) {
  Body b(box(10, 10, 10, -10, 20, -5));  // negative sizes run the other way
  ASSERT_TRUE(b);
  expectExtents(b.get(), AcGePoint3d(0, 10, 5), AcGePoint3d(10, 30, 10));
  // A quarter of a cylinder face from angle 0 (world X) to 90.
  Body q(factory()->create_face_cylinder_cone(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 100), 50, 50, 0, 90));
  ASSERT_TRUE(q);
  expectExtents(q.get(), AcGePoint3d(0, 0, 0), AcGePoint3d(50, 50, 100), 1e-5);
  // The ellipsoid stands on the origin.
  Body e(factory()->createEllipsoid(100, 100, 200, 300));
  ASSERT_TRUE(e);
  expectExtents(e.get(), AcGePoint3d(-100 * std::sqrt(1 - 4.0 / 9), -200 * std::sqrt(1 - 4.0 / 9), 0),
                AcGePoint3d(100 * std::sqrt(1 - 4.0 / 9), 200 * std::sqrt(1 - 4.0 / 9), 100), 0.5);
  // A quarter turn of a helix: turn 0 runs counter-clockwise seen from the
  // top (from +X towards +Y), any other value clockwise.
  AcGePoint3dArray profile = {AcGePoint3d(-50, 0, 0), AcGePoint3d(-50, -20, 0), AcGePoint3d(50, -20, 0),
                              AcGePoint3d(50, 0, 0)};
  for (int turn : {0, 1}) {
    SCOPED_TRACE(turn);
    Body h(factory()->createHelix(profile, zeros(4), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 250),
                                  AcGeVector3d(1, 0, 0), turn, 1000, 1000));
    ASSERT_TRUE(h);
    AcDbExtents ext;
    ASSERT_EQ(factory()->GetExtents(h.get(), ext), 1);
    const double side = turn == 0 ? ext.maxPoint().y : -ext.minPoint().y;
    EXPECT_NEAR(side, 1050, 1);
    EXPECT_NEAR(ext.minPoint().z, -20, 1e-3);
    EXPECT_NEAR(ext.maxPoint().z, 250, 1e-3);
  }
}

// A straight prism is taken as sound without the modeller's check only when
// its outline is a simple polygon; any other prism is still checked, so one
// whose outline crosses or touches itself is not trusted as a neighbour's
// solid.
TEST(Builder, APrismIsTrustedAsBuiltOnlyWhenItsOutlineIsSimple) {
  using P = AcGePoint3d;
  struct Case {
    const char* name;
    AcGePoint3dArray outline;
    bool sound;
  } table[] = {
      {"rectangle", rect(0, 0, 900, 240), true},
      {"L shape", {P(0, 0, 0), P(600, 0, 0), P(600, 200, 0), P(200, 200, 0), P(200, 600, 0), P(0, 600, 0)}, true},
      {"U shape, two bottom edges on one line",
       {P(0, 0, 0), P(100, 0, 0), P(100, 50, 0), P(200, 50, 0), P(200, 0, 0), P(300, 0, 0), P(300, 100, 0),
        P(0, 100, 0)},
       true},
      {"bow tie", {P(1000, -300, 0), P(1240, 300, 0), P(1240, -300, 0), P(1000, 300, 0)}, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    Body prism(factory()->extrude(c.outline, zeros(c.outline.size()), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1),
                                  AcGeVector3d(0, 0, 3000)));
    ASSERT_TRUE(prism);
    EXPECT_EQ(factory()->isSound(prism.get()), c.sound ? 1 : 0);
  }
}

// A straight prism of a simple polygon is put together face by face: it must
// be a valid closed solid facing out, whichever way its outline runs and its
// extrusion goes, with each edge's curve stored on both its planes, and the
// cuts must take it as they take any solid.
TEST(Builder, APolygonPrismIsASoundSolidWhicheverWayItRuns) {
  using P = AcGePoint3d;
  using V = AcGeVector3d;
  const AcGePoint3dArray ell = {P(0, 0, 0), P(600, 0, 0), P(600, 200, 0), P(200, 200, 0), P(200, 600, 0), P(0, 600, 0)};
  AcGePoint3dArray clockwise(ell.rbegin(), ell.rend());
  struct Case {
    const char* name;
    AcGePoint3dArray outline;
    V normal, along;
    double volume;
  } table[] = {
      {"anticlockwise, up", ell, V(0, 0, 1), V(0, 0, 3000), 200000.0 * 3000},
      {"clockwise, up", clockwise, V(0, 0, 1), V(0, 0, 3000), 200000.0 * 3000},
      {"anticlockwise, down", ell, V(0, 0, 1), V(0, 0, -3000), 200000.0 * 3000},
      {"normal down, going up", ell, V(0, 0, -1), V(0, 0, 3000), 200000.0 * 3000},
      {"leaning", clockwise, V(0, 0, 1), V(400, -300, 3000), 200000.0 * 3000},
      {"upright outline", {P(0, 0, 0), P(900, 0, 0), P(900, 0, 2100), P(0, 0, 2100)}, V(0, 1, 0), V(0, 240, 0),
       900.0 * 2100 * 240},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    Body prism(factory()->extrude(c.outline, zeros(c.outline.size()), c.outline.front(), c.normal, c.along));
    ASSERT_TRUE(prism);
    const TopoDS_Shape shape = AcDb3dSolid::cast(prism.get())->shape();
    EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    EXPECT_NEAR(props.Mass(), c.volume, 1e-6 * c.volume);
    int faces = 0;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next(), ++faces)
      for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
        double first = 0, last = 0;
        Standard_Boolean stored = Standard_False;
        BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Current()), TopoDS::Face(f.Current()), first, last, &stored);
        EXPECT_TRUE(stored);
      }
    EXPECT_EQ(faces, static_cast<int>(c.outline.size()) + 2);
    // A box through the middle of the outline's first side.
    const P a = c.outline[0], b = c.outline[1];
    Body cutter(box((a.x + b.x) / 2 - 50, (a.y + b.y) / 2 - 50, (a.z + b.z) / 2 - 50, 100, 100, 100));
    AcDbEntity* cut = prism.release();
    AcDbEntity* tool = cutter.get();
    ASSERT_EQ(factory()->booleanOper(CEntityFactory::kSubtract, cut, tool, 1, 0.01), 1);
    prism.reset(cut);
    EXPECT_LT(massOf(prism.get()).volume, c.volume - 1e5);
    EXPECT_GT(massOf(prism.get()).volume, c.volume - 1e6);
  }
}

// The sound mark belongs to the shape the body held when it was built: a
// copy keeps it, a body given another shape is checked again, however many
// bodies were built since.
TEST(Builder, TheSoundMarkGoesWithTheShape) {
  using P = AcGePoint3d;
  const auto up = [](const AcGePoint3dArray& outline) {
    return factory()->extrude(outline, zeros(outline.size()), P(0, 0, 0), AcGeVector3d(0, 0, 1),
                              AcGeVector3d(0, 0, 3000));
  };
  Body sound(up(rect(0, 0, 900, 240)));
  Body bow(up({P(1000, -300, 0), P(1240, 300, 0), P(1240, -300, 0), P(1000, 300, 0)}));
  ASSERT_TRUE(sound && bow);
  for (int i = 0; i < 300; ++i) Body(factory()->createBox(AcGePoint3d(0, 0, 10.0 * i), 10, 10, 10));
  Body copy(factory()->clone(sound.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(factory()->isSound(copy.get()), 1);
  AcDb3dSolid::cast(sound.get())->setShape(AcDb3dSolid::cast(bow.get())->shape());
  EXPECT_EQ(factory()->isSound(sound.get()), 0);
}

TEST(Builder, RefusedInputGivesNull) {
  const AcGeVector3d z(0, 0, 1);
  const AcGePoint3d o(0, 0, 0);
  struct Case {
    const char* name;
    std::function<AcDbEntity*()> build;
  } table[] = {
      {"extrusion in the profile plane",
       [&] { return factory()->extrude(rect(0, 0, 1, 1), zeros(4), o, z, AcGeVector3d(1, 0, 0)); }},
      {"zero extrusion", [&] { return factory()->extrude(rect(0, 0, 1, 1), zeros(4), o, z, AcGeVector3d()); }},
      {"collinear profile",
       [&] {
         return factory()->extrude({o, AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)}, zeros(3), o, z,
                                   AcGeVector3d(0, 0, 1));
       }},
      {"one point", [&] { return factory()->extrude({o}, {0}, o, z, AcGeVector3d(0, 0, 1)); }},
      {"taper consuming the profile",
       [&] { return factory()->extrude(rect(0, 0, 10, 10), zeros(4), o, z, AcGeVector3d(0, 0, 100), 1.0, 1.0); }},
      {"zero box", [] { return box(0, 0, 0, 1, 0, 1); }},
      {"cone without radii", [&] { return factory()->createCone(o, AcGePoint3d(0, 0, 1), 0, 0); }},
      {"cone without height", [&] { return factory()->createCone(o, o, 1, 1); }},
      {"pipe inner not below outer", [&] { return factory()->createPipe(o, AcGePoint3d(0, 0, 1), z, 5, 5); }},
      {"sphere of radius 0", [&] { return factory()->createSphere(o, 0); }},
      {"pyramid apex in the base plane",
       [&] { return factory()->createPyramid(rect(0, 0, 1, 1), z, AcGePoint3d(5, 5, 0)); }},
      {"helix without pitch",
       [&] {
         return factory()->createHelix(rect(0, 0, 1, 1), zeros(4), o, AcGePoint3d(0, 0, 10), AcGeVector3d(1, 0, 0), 0,
                                       100, 0);
       }},
      {"helix start along its axis",
       [&] { return factory()->createHelix(rect(0, 0, 1, 1), zeros(4), o, AcGePoint3d(0, 0, 10), z, 0, 100, 5); }},
      {"loft of one section", [] { return factory()->create_by_faces_to_skin({rect(0, 0, 1, 1)}, 0); }},
      {"loft of unequal sections",
       [] {
         return factory()->create_by_faces_to_skin(
             {rect(0, 0, 1, 1), {AcGePoint3d(0, 0, 5), AcGePoint3d(1, 0, 5), AcGePoint3d(1, 1, 5)}}, 0);
       }},
      {"non-planar pentagon",
       [&] {
         AcGePoint3dArray p = {o, AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 5), AcGePoint3d(5, 15, 0),
                               AcGePoint3d(0, 10, 0)};
         return factory()->CreateFaceBody(p, zeros(5), z);
       }},
      {"sheet swept along its own line",
       [&] {
         return factory()->CreateFaceBody_extrude({o, AcGePoint3d(10, 0, 0)}, {0}, z, AcGeVector3d(5, 0, 0));
       }},
  };
  const int before = CEntityFactory::GetEntNum();
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    AcDbEntity* e = c.build();
    EXPECT_EQ(e, nullptr);
    delete e;
  }
  EXPECT_EQ(CEntityFactory::GetEntNum(), before);
}

}  // namespace
