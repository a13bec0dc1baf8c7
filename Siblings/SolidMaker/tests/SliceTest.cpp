// Plane cuts: the kept side, the rest, sheets cut on their own faces,
// sections and the body of all faces.
#include "SolidTestUtil.h"

namespace {

using namespace soltest;

TEST(Slice, KeepsTheSideTheNormalPointsTo) {
  struct {
    AcGeVector3d normal;
    AcGePoint3d lo, hi;
  } table[] = {
      {AcGeVector3d(0, 0, 1), AcGePoint3d(0, 0, 30), AcGePoint3d(100, 200, 100)},
      {AcGeVector3d(0, 0, -5), AcGePoint3d(0, 0, 0), AcGePoint3d(100, 200, 30)},
  };
  for (const auto& c : table) {
    AcDbEntity* b = box(0, 0, 0, 100, 200, 100);
    AcDbEntity* rest = nullptr;
    ASSERT_EQ(factory()->getSlice(AcGePoint3d(7, 7, 30), c.normal, b, 1, rest), 1);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(rest, nullptr);
    expectExtents(b, c.lo, c.hi);
    EXPECT_NEAR(massOf(b).volume + massOf(rest).volume, 2e6, 1e-6);
    delete b;
    delete rest;
  }
  // The plane form, and a flag other than 1 leaves rest alone.
  AcDbEntity* b = box(0, 0, 0, 100, 100, 100);
  AcDbEntity* rest = reinterpret_cast<AcDbEntity*>(0x1);
  ASSERT_EQ(factory()->getSlice(AcGePlane(AcGePoint3d(40, 0, 0), AcGeVector3d(-1, 0, 0)), b, 0, rest), 1);
  EXPECT_EQ(rest, reinterpret_cast<AcDbEntity*>(0x1));
  EXPECT_NEAR(massOf(b).volume, 4e5, 1e-6);
  delete b;
}

TEST(Slice, WholeBodiesOnOneSide) {
  // Wholly on the kept side (touching the plane): unchanged, no rest.
  AcDbEntity* b = box(0, 0, 0, 10, 10, 10);
  AcDbEntity* rest = nullptr;
  ASSERT_EQ(factory()->getSlice(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), b, 1, rest), 1);
  EXPECT_NEAR(massOf(b).volume, 1000, 1e-9);
  EXPECT_EQ(rest, nullptr);
  // Wholly on the other side: the body becomes null, all of it is the rest.
  ASSERT_EQ(factory()->getSlice(AcGePoint3d(0, 0, 10), AcGeVector3d(0, 0, 1), b, 1, rest), 1);
  EXPECT_EQ(b, nullptr);
  ASSERT_NE(rest, nullptr);
  EXPECT_NEAR(massOf(rest).volume, 1000, 1e-9);
  // Nothing to cut, or no plane: 0, nothing changed.
  AcDbEntity* none = nullptr;
  EXPECT_EQ(factory()->getSlice(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), none, 0, none), 0);
  EXPECT_EQ(factory()->getSlice(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 0, 0), rest, 0, none), 0);
  EXPECT_NEAR(massOf(rest).volume, 1000, 1e-9);
  delete rest;
}

TEST(Slice, AllFacesCutOnTheirOwnPlanesLeavesTheSides) {
  // A raft 1000 x 500 x 200: its faces cut at the top (normal down) and at
  // the bottom (normal up) keep the four side faces only.
  AcDbEntity* raft = box(0, 0, 0, 1000, 500, 200);
  ASSERT_EQ(factory()->GetEntity_AllFaces(raft), 1);
  Mass faces = massOf(raft);
  EXPECT_EQ(faces.volume, 0);
  EXPECT_NEAR(faces.area, 2 * (2 * (1000.0 * 500 + 1000.0 * 200 + 500.0 * 200)), 1e-6);
  AcDbEntity* rest = nullptr;
  ASSERT_EQ(factory()->getSlice(AcGePoint3d(0, 0, 200), AcGeVector3d(0, 0, -1), raft, 0, rest), 1);
  ASSERT_EQ(factory()->getSlice(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), raft, 0, rest), 1);
  ASSERT_NE(raft, nullptr);
  EXPECT_NEAR(massOf(raft).area, 2 * (2 * (1000.0 + 500.0) * 200), 1e-6);
  // Cut halfway up, the sides keep their upper halves.
  ASSERT_EQ(factory()->getSlice(AcGePoint3d(0, 0, 100), AcGeVector3d(0, 0, 1), raft, 1, rest), 1);
  EXPECT_NEAR(massOf(raft).area, 2 * (2 * (1000.0 + 500.0) * 100), 1e-6);
  ASSERT_NE(rest, nullptr);
  EXPECT_NEAR(massOf(rest).area, 2 * (2 * (1000.0 + 500.0) * 100), 1e-6);
  delete raft;
  delete rest;
}

TEST(Slice, SectionFace) {
  // A cylinder cut across its axis: a disc; along it: a rectangle.
  AcDbEntity* c = factory()->createCone(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 400), 100, 100);
  ASSERT_EQ(factory()->getSliceFace(c, AcGePoint3d(0, 0, 150), AcGeVector3d(0, 0, 1)), 1);
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(massOf(c).area, 2 * kPi * 1e4, 1e-6);
  delete c;
  c = factory()->createCone(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 400), 100, 100);
  ASSERT_EQ(factory()->getSliceFace(c, AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0)), 1);
  EXPECT_NEAR(massOf(c).area, 2 * 200.0 * 400, 1e-6);
  delete c;
  // A plane that misses the body leaves nothing.
  c = factory()->createCone(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 400), 100, 100);
  ASSERT_EQ(factory()->getSliceFace(c, AcGePoint3d(0, 0, 999), AcGeVector3d(0, 0, 1)), 1);
  EXPECT_EQ(c, nullptr);
}

}  // namespace
