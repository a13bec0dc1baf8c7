// 3D solids: primitives, volume and extents through transformations,
// booleans and their empty cases, exact filing and shared clones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EntTestUtil.h"
#include "Host/KernelBreak.h"

namespace {

using namespace enttest;

std::unique_ptr<AcDb3dSolid> box(double x, double y, double z) {
  auto s = std::make_unique<AcDb3dSolid>();
  if (s->createBox(x, y, z) != Acad::eOk) return nullptr;
  return s;
}

#define NEED_PRIMITIVES(solid) ASSERT_TRUE(solid) << "box not built"

double volume(const AcDb3dSolid& s) {
  double v = -1;
  EXPECT_EQ(s.getVolume(v), Acad::eOk);
  return v;
}

void expectExtents(const AcDb3dSolid& s, const AcGePoint3d& lo, const AcGePoint3d& hi, double tol = 1e-7) {
  AcDbExtents ext;
  ASSERT_EQ(s.getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(near3(ext.minPoint(), lo, tol));
  EXPECT_TRUE(near3(ext.maxPoint(), hi, tol));
}

TEST(Solid, PrimitivesAsTheHostPlacesThem) {
  auto b = box(10, 20, 30);
  NEED_PRIMITIVES(b);
  EXPECT_NEAR(volume(*b), 6000, 1e-7);
  expectExtents(*b, AcGePoint3d(-5, -10, -15), AcGePoint3d(5, 10, 15));
  double area;
  ASSERT_EQ(b->getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 2 * (200 + 600 + 300), 1e-7);

  AcDb3dSolid cone, elliptic, sphere;
  ASSERT_EQ(cone.createFrustum(2, 2, 2, 1), Acad::eOk);
  EXPECT_NEAR(volume(cone), kPi * 2 / 3 * (4 + 2 + 1), 1e-7);
  expectExtents(cone, AcGePoint3d(-2, -2, -1), AcGePoint3d(2, 2, 1));
  ASSERT_EQ(elliptic.createFrustum(2, 2, 1, 1), Acad::eOk);  // y radii half the x radii
  EXPECT_NEAR(volume(elliptic), kPi / 3 * (4 + 2 + 1), 1e-5);  // spline faces
  ASSERT_EQ(sphere.createSphere(2), Acad::eOk);
  EXPECT_NEAR(volume(sphere), 32 * kPi / 3, 1e-7);
  EXPECT_EQ(sphere.createSphere(0), Acad::eInvalidInput);
  EXPECT_EQ(sphere.createBox(1, -1, 1), Acad::eInvalidInput);
}

TEST(Solid, ExtrudedBulgedOutline) {
  AcDb3dSolid s;
  auto outline = bulgedSquare(1.0);
  Acad::ErrorStatus es = s.createExtrudedSolid(*outline, AcGeVector3d(0, 0, 10));
  ASSERT_EQ(es, Acad::eOk);
  EXPECT_NEAR(volume(s), 10 * (10000 + 1250 * kPi), 1e-5);
  expectExtents(s, AcGePoint3d(0, -50, 0), AcGePoint3d(100, 100, 10));
  // An oblique extrusion keeps the volume of the same height.
  ASSERT_EQ(s.createExtrudedSolid(*outline, AcGeVector3d(5, 0, 10)), Acad::eOk);
  EXPECT_NEAR(volume(s), 10 * (10000 + 1250 * kPi), 1e-5);
  outline->setClosed(false);
  EXPECT_EQ(s.createExtrudedSolid(*outline, AcGeVector3d(0, 0, 10)), Acad::eInvalidInput);
  outline->setClosed(true);
  EXPECT_EQ(s.createExtrudedSolid(*outline, AcGeVector3d(1, 0, 0)), Acad::eInvalidInput);  // in its plane
}

TEST(Solid, VolumeAndExtentsThroughTransforms) {
  auto b = box(10, 20, 30);
  NEED_PRIMITIVES(b);
  AcGeMatrix3d turn =
      AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)) * AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d(0, 0, 1));
  ASSERT_EQ(b->transformBy(turn), Acad::eOk);
  EXPECT_NEAR(volume(*b), 6000, 1e-7);
  expectExtents(*b, AcGePoint3d(90, -5, -15), AcGePoint3d(110, 5, 15));

  AcGeMatrix3d mirror;
  mirror(2, 2) = -1;  // z -> -z
  mirror(2, 3) = 4;
  ASSERT_EQ(b->transformBy(mirror), Acad::eOk);
  EXPECT_NEAR(volume(*b), 6000, 1e-7);
  expectExtents(*b, AcGePoint3d(90, -5, -11), AcGePoint3d(110, 5, 19));

  AcGeMatrix3d stretch;
  stretch(0, 0) = 2;
  ASSERT_EQ(b->transformBy(stretch), Acad::eOk);
  EXPECT_NEAR(volume(*b), 12000, 1e-6);
  // Non-uniform scaling makes spline faces, whose boxes carry their tolerance.
  expectExtents(*b, AcGePoint3d(180, -5, -11), AcGePoint3d(220, 5, 19), 1e-6);
}

// A deduction moves a neighbour into a face and back for each test it
// makes: the shape must keep one location, not a chain that grows with
// every move and that each later operation walks.
TEST(Solid, MovesAndMovesBackKeepOneLocation) {
  auto b = box(10, 20, 30);
  NEED_PRIMITIVES(b);
  const AcGeVector3d d(0, 0.03, 0);
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(b->transformBy(AcGeMatrix3d::translation(d)), Acad::eOk);
    ASSERT_EQ(b->transformBy(AcGeMatrix3d::translation(-d)), Acad::eOk);
  }
  EXPECT_TRUE(b->shape().Location().IsIdentity());
  expectExtents(*b, AcGePoint3d(-5, -10, -15), AcGePoint3d(5, 10, 15));

  AcGeMatrix3d turn =
      AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)) * AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d(0, 0, 1));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(b->transformBy(turn), Acad::eOk);
  EXPECT_TRUE(b->shape().Location().NextLocation().IsIdentity()) << "one item";
  // The centre goes (100,0,0), (100,100,0), (0,100,0); three quarter turns
  // swap the box's x and y extents.
  EXPECT_NEAR(volume(*b), 6000, 1e-7);
  expectExtents(*b, AcGePoint3d(-10, 95, -15), AcGePoint3d(10, 105, 15), 1e-6);
}

TEST(Solid, BooleansConsumeTheArgument) {
  auto probe = box(1, 1, 1);
  NEED_PRIMITIVES(probe);
  struct Case {
    AcDb::BoolOperType op;
    double shift;  // the second 10-cube moved along X
    double volume;
    bool null;
  } cases[] = {
      {AcDb::kBoolUnite, 5, 1500, false},     {AcDb::kBoolIntersect, 5, 500, false},
      {AcDb::kBoolSubtract, 5, 500, false},   {AcDb::kBoolIntersect, 20, 0, true},
      {AcDb::kBoolSubtract, 0, 0, true},      {AcDb::kBoolUnite, 20, 2000, false},
  };
  for (const auto& c : cases) {
    auto a = box(10, 10, 10), b = box(10, 10, 10);
    b->transformBy(AcGeMatrix3d::translation(AcGeVector3d(c.shift, 0, 0)));
    ASSERT_EQ(a->booleanOper(c.op, b.get()), Acad::eOk) << c.op << " " << c.shift;
    EXPECT_TRUE(b->isNull());
    EXPECT_EQ(a->isNull(), c.null) << c.op << " " << c.shift;
    if (!c.null) {
      EXPECT_NEAR(volume(*a), c.volume, 1e-6) << c.op << " " << c.shift;
    }
  }
}

// A stop asked for by the run ends a boolean as a modelling failure and
// leaves both solids as they were; once the run's check is gone it is made.
TEST(Solid, AStopOfTheRunEndsABooleanAsAFailure) {
  for (AcDb::BoolOperType op : {AcDb::kBoolUnite, AcDb::kBoolSubtract, AcDb::kBoolIntersect}) {
    auto a = box(10, 10, 10), b = box(10, 10, 10);
    NEED_PRIMITIVES(a);
    b->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)));
    {
      kernelbreak::Scope stop([] { return true; });
      EXPECT_FALSE(kernelbreak::StopSeen()) << op;
      EXPECT_EQ(a->booleanOper(op, b.get()), Acad::eGeneralModelingFailure) << op;
      EXPECT_TRUE(kernelbreak::StopSeen()) << op;
    }
    EXPECT_FALSE(kernelbreak::StopSeen()) << op;
    EXPECT_NEAR(volume(*a), 1000, 1e-9) << op;
    EXPECT_NEAR(volume(*b), 1000, 1e-9) << op;
    ASSERT_EQ(a->booleanOper(op, b.get()), Acad::eOk) << op;
    EXPECT_NEAR(volume(*a), op == AcDb::kBoolUnite ? 1500 : 500, 1e-6) << op;
  }
}

TEST(Solid, BooleansWithNullOperands) {
  auto probe = box(1, 1, 1);
  NEED_PRIMITIVES(probe);
  struct Case {
    AcDb::BoolOperType op;
    bool thisNull, argNull;
    double volume;  // -1: the result is null
  } cases[] = {
      {AcDb::kBoolUnite, false, true, 1000},    {AcDb::kBoolSubtract, false, true, 1000},
      {AcDb::kBoolIntersect, false, true, -1},  {AcDb::kBoolUnite, true, false, 1000},
      {AcDb::kBoolSubtract, true, false, -1},   {AcDb::kBoolIntersect, true, false, -1},
  };
  for (const auto& c : cases) {
    AcDb3dSolid a, b;
    if (!c.thisNull) a.createBox(10, 10, 10);
    if (!c.argNull) b.createBox(10, 10, 10);
    ASSERT_EQ(a.booleanOper(c.op, &b), Acad::eOk);
    EXPECT_TRUE(b.isNull());
    if (c.volume < 0) {
      EXPECT_TRUE(a.isNull()) << c.op;
    } else {
      EXPECT_NEAR(volume(a), c.volume, 1e-7) << c.op;
    }
  }
  AcDb3dSolid a;
  a.createBox(1, 1, 1);
  EXPECT_EQ(a.booleanOper(AcDb::kBoolUnite, &a), Acad::eInvalidInput);
  EXPECT_EQ(a.booleanOper(AcDb::kBoolUnite, nullptr), Acad::eInvalidInput);
  double v;
  AcDb3dSolid empty;
  EXPECT_EQ(empty.getVolume(v), Acad::eDegenerateGeometry);
  AcDbExtents ext;
  EXPECT_EQ(empty.getGeomExtents(ext), Acad::eInvalidExtents);
}

TEST(Solid, FilingKeepsTheShapeExactly) {
  auto b = box(10, 1.0 / 3, 7.1);
  NEED_PRIMITIVES(b);
  b->transformBy(AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, 1, 1), AcGePoint3d(0.1, 0.2, 0.3)));
  b->setColorIndex(3);
  Acad::ErrorStatus es;
  auto copy = refiled(*b, &es);
  ASSERT_EQ(es, Acad::eOk);
  // Coordinates come back bit for bit (the B-rep text form would round them).
  AcDbExtents e0, e1;
  b->getGeomExtents(e0);
  copy->getGeomExtents(e1);
  EXPECT_TRUE(near3(e0.minPoint(), e1.minPoint(), 0.0));
  EXPECT_TRUE(near3(e0.maxPoint(), e1.maxPoint(), 0.0));
  EXPECT_EQ(volume(*copy), volume(*b));
  EXPECT_EQ(copy->colorIndex(), 3);
  // A shape once read files the same bytes ever after (a fresh one differs
  // only in its modelling state flags).
  EXPECT_TRUE(sameItems(filedItems(*refiled(*copy)), filedItems(*copy)));

  // DXF carries the same bytes in chunks.
  AcDbDxfMemFiler dxf;
  ASSERT_EQ(b->dxfOutFields(&dxf), Acad::eOk);
  dxf.rewind();
  AcDb3dSolid fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(volume(fromDxf), volume(*b));

  // A null solid files as null; bytes that are not a shape are refused.
  AcDb3dSolid empty;
  auto back = refiled(empty, &es);
  ASSERT_EQ(es, Acad::eOk);
  EXPECT_TRUE(back->isNull());
  TopoDS_Shape s;
  EXPECT_FALSE(acdbShapeFromBytes("not a shape at all", s));
  AcDbMemFiler f;
  b->dwgOutFields(&f);
  f.items().back().s = "garbage";
  f.rewind();
  AcDb3dSolid target;
  EXPECT_EQ(target.dwgInFields(&f), Acad::eFilerError);
  EXPECT_TRUE(target.isNull());
}

TEST(Solid, CloneSharesTheShapeAndCopiesTheRest) {
  auto b = box(2, 3, 4);
  NEED_PRIMITIVES(b);
  b->setColorIndex(5);
  std::unique_ptr<AcDb3dSolid> c(AcDb3dSolid::cast(b->clone()));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->shape().IsSame(b->shape()));
  EXPECT_EQ(c->colorIndex(), 5);
  // Moving the copy leaves the original where it was.
  c->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
  expectExtents(*b, AcGePoint3d(-1, -1.5, -2), AcGePoint3d(1, 1.5, 2));
  expectExtents(*c, AcGePoint3d(9, -1.5, -2), AcGePoint3d(11, 1.5, 2));
  // The copy filer alone (not a clone) still carries the whole shape.
  auto viaFiler = refiled(*b);
  EXPECT_NEAR(volume(*viaFiler), 24, 1e-9);
}

}  // namespace
