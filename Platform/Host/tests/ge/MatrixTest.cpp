// Matrices: composition, inversion and the standard transformations.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Host/AcGeLine2d.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGeMatrix2d.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlane.h"

namespace {

const AcGeTol kInverseTol(1e-9, 1e-9);

void expectPoint(const AcGePoint3d& got, double x, double y, double z) {
  EXPECT_NEAR(got.x, x, 1e-12);
  EXPECT_NEAR(got.y, y, 1e-12);
  EXPECT_NEAR(got.z, z, 1e-12);
}

TEST(Matrix3d, InverseTimesMatrixIsIdentity) {
  const AcGeMatrix3d cases[] = {
      AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, -2, 3), AcGePoint3d(5, 6, -7)),
      AcGeMatrix3d::translation(AcGeVector3d(100, -3, 0.5)) * AcGeMatrix3d::scaling(0.001, AcGePoint3d(1, 1, 1)),
      AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 0))) *
          AcGeMatrix3d::rotation(2.0, AcGeVector3d::kZAxis),
      AcGeMatrix3d().setCoordSystem(AcGePoint3d(3, 4, 5), AcGeVector3d(0, 2, 0), AcGeVector3d(-1, 0, 0),
                                    AcGeVector3d(0, 0, 3)),
  };
  for (const AcGeMatrix3d& m : cases) {
    EXPECT_TRUE((m.inverse() * m).isEqualTo(AcGeMatrix3d::kIdentity, kInverseTol));
    EXPECT_TRUE((m * m.inverse()).isEqualTo(AcGeMatrix3d::kIdentity, kInverseTol));
    EXPECT_FALSE(m.isSingular());
  }
}

TEST(Matrix3d, SingularMatrixIsReportedAndLeftAsItIs) {
  const AcGeMatrix3d flat = AcGeMatrix3d::projection(AcGePlane::kXYPlane, AcGeVector3d::kZAxis);
  EXPECT_TRUE(flat.isSingular());
  AcGeMatrix3d inv;
  EXPECT_FALSE(flat.inverse(inv, 1e-12));
  EXPECT_TRUE(flat.inverse().isEqualTo(flat));
  EXPECT_NEAR(flat.det(), 0.0, 1e-15);
}

TEST(Matrix3d, RotationAboutAPointMovesKnownPoints) {
  // A quarter turn about the vertical through (1,1,0): (2,1,0) -> (1,2,0).
  expectPoint(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0)) * AcGePoint3d(2, 1, 5),
              1, 2, 5);
  // A third of a turn about (1,1,1) cycles the axes.
  expectPoint(AcGeMatrix3d::rotation(2 * std::numbers::pi / 3, AcGeVector3d(1, 1, 1)) * AcGePoint3d(1, 0, 0), 0, 1, 0);
  // A quarter turn about the line x = 10, z = 0 running along -y: -x turns
  // towards (-y) x (-x) = -z.
  expectPoint(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d(0, -1, 0), AcGePoint3d(10, 0, 0)) * AcGePoint3d(0, 0, 0),
              10, 0, -10);
  // Vectors ignore the translation.
  AcGeVector3d v(1, 0, 0);
  v.transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis, AcGePoint3d(50, 50, 0)));
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 1, 0), kInverseTol));
}

TEST(Matrix3d, CoordinateSystemsAndAlignment) {
  // Local (x, y, z) goes to origin + x X + y Y + z Z.
  AcGeMatrix3d cs;
  cs.setCoordSystem(AcGePoint3d(10, 20, 30), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, 0, 1));
  expectPoint(cs * AcGePoint3d(2, 3, 4), 7, 22, 34);
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  cs.getCoordSystem(o, x, y, z);
  expectPoint(o, 10, 20, 30);
  EXPECT_TRUE(y.isEqualTo(AcGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(cs.translation().isEqualTo(AcGeVector3d(10, 20, 30)));

  const AcGeMatrix3d align = AcGeMatrix3d::alignCoordSys(
      AcGePoint3d(1, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGePoint3d(0, 0, 5),
      AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  expectPoint(align * AcGePoint3d(2, 0, 0), 0, 1, 5);

  const AcGePlane tilted(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 1));
  EXPECT_TRUE((AcGeMatrix3d::worldToPlane(tilted) * AcGeMatrix3d::planeToWorld(tilted))
                  .isEqualTo(AcGeMatrix3d::kIdentity, kInverseTol));
  // A point of the plane has no height in the plane's system.
  const AcGePoint3d local = AcGeMatrix3d::worldToPlane(tilted) * AcGePoint3d(7, 3, 2);
  EXPECT_NEAR(local.z, 0.0, 1e-12);
  EXPECT_TRUE(AcGeMatrix3d::planeToWorld(AcGeVector3d::kZAxis).isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST(Matrix3d, Mirroring) {
  // About the y axis line: a point of the XY plane swaps the sign of x.
  expectPoint(AcGeMatrix3d::mirroring(AcGeLine3d::kYAxis) * AcGePoint3d(3, 4, 0), -3, 4, 0);
  expectPoint(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 2), AcGeVector3d::kZAxis)) * AcGePoint3d(1, 1, 5),
              1, 1, -1);
  expectPoint(AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)) * AcGePoint3d(0, 0, 0), 2, 2, 2);
  EXPECT_NEAR(AcGeMatrix3d::mirroring(AcGePlane::kXYPlane).det(), -1.0, 1e-15);
  // Scaling about a point keeps that point.
  expectPoint(AcGeMatrix3d::scaling(3, AcGePoint3d(1, 1, 1)) * AcGePoint3d(2, 1, 1), 4, 1, 1);
}

TEST(Matrix2d, RotationMirrorAndInverse) {
  const AcGeMatrix2d rot = AcGeMatrix2d::rotation(std::numbers::pi / 2, AcGePoint2d(1, 1));
  const AcGePoint2d p = rot * AcGePoint2d(2, 1);
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, 2.0, 1e-12);
  // Mirror in the line y = x + 1: (0, 0) -> (-1, 1).
  const AcGeMatrix2d mir = AcGeMatrix2d::mirroring(AcGeLine2d(AcGePoint2d(0, 1), AcGeVector2d(2, 2)));
  const AcGePoint2d q = mir * AcGePoint2d(0, 0);
  EXPECT_NEAR(q.x, -1.0, 1e-12);
  EXPECT_NEAR(q.y, 1.0, 1e-12);
  AcGeVector2d v(1, 0);
  v.transformBy(mir);  // directions mirror in the line's direction
  EXPECT_TRUE(v.isEqualTo(AcGeVector2d(0, 1), kInverseTol));
  const AcGeMatrix2d m = rot * mir * AcGeMatrix2d::scaling(2.5, AcGePoint2d(3, -1));
  EXPECT_TRUE((m.inverse() * m).isEqualTo(AcGeMatrix2d::kIdentity, kInverseTol));
  EXPECT_NEAR(m.det(), -6.25, 1e-12);
}

}  // namespace
