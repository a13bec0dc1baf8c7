// A 4x4 matrix of a 3D affine transformation. Points are columns: the
// transformed point is M * p; entry[i][j] is row i, column j and the
// translation is the last column.
#pragma once

#include "Host/AcGeDefs.h"
#include "Host/AcGeMatrix2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcGeLine3d;
class AcGePlane;
class AcGePlanarEnt;

class AcGeMatrix3d {
public:
  AcGeMatrix3d();  // identity

  static const AcGeMatrix3d kIdentity;

  AcGeMatrix3d& setToIdentity();

  AcGeMatrix3d operator*(const AcGeMatrix3d& mat) const;
  AcGeMatrix3d& operator*=(const AcGeMatrix3d& mat);
  // this = leftSide * this
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& leftSide);
  // this = this * rightSide
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& rightSide);
  AcGeMatrix3d& setToProduct(const AcGeMatrix3d& mat1, const AcGeMatrix3d& mat2);

  // Inversion; a singular matrix is left unchanged (inverse() then returns
  // it as it is).
  AcGeMatrix3d& invert();
  AcGeMatrix3d inverse() const;
  AcGeMatrix3d inverse(const AcGeTol& tol) const;
  Adesk::Boolean inverse(AcGeMatrix3d& inv, double tol) const;
  Adesk::Boolean isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeMatrix3d& transposeIt();
  AcGeMatrix3d transpose() const;

  bool operator==(const AcGeMatrix3d& mat) const { return isEqualTo(mat) != 0; }
  bool operator!=(const AcGeMatrix3d& mat) const { return !isEqualTo(mat); }
  // Entry-wise within tol.equalVector() (tol.equalPoint() for the translation).
  Adesk::Boolean isEqualTo(const AcGeMatrix3d& mat, const AcGeTol& tol = AcGeContext::gTol) const;

  Adesk::Boolean isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // Largest scale of the linear part's columns.
  double scale() const;
  double det() const;
  double norm() const;

  AcGeMatrix3d& setTranslation(const AcGeVector3d& vec);
  AcGeVector3d translation() const;

  // The matrix mapping local (u, v, w) to origin + u * x + v * y + w * z,
  // i.e. the columns are the axes and the origin.
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                               const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                      AcGeVector3d& zAxis) const;

  AcGeMatrix3d& setToTranslation(const AcGeVector3d& vec);
  // Rotation by angle about the axis through center, counter-clockwise seen
  // from the axis's tip.
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                              const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(double scaleAll, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  // Reflection in the plane.
  AcGeMatrix3d& setToMirroring(const AcGePlane& plane);
  // Point reflection through pnt.
  AcGeMatrix3d& setToMirroring(const AcGePoint3d& pnt);
  // Reflection through the infinite line (a half turn about it).
  AcGeMatrix3d& setToMirroring(const AcGeLine3d& line);
  // Parallel projection onto the plane along projectDir.
  AcGeMatrix3d& setToProjection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir);
  // The matrix taking the "from" coordinate system onto the "to" one.
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                   const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                   const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                   const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  // World to the plane's coordinate system; with a normal, the plane through
  // the origin whose axes follow the arbitrary-axis rule.
  AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
  AcGeMatrix3d& setToWorldToPlane(const AcGePlane& plane);
  AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
  AcGeMatrix3d& setToPlaneToWorld(const AcGePlane& plane);

  static AcGeMatrix3d translation(const AcGeVector3d& vec);
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double scaleAll, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d mirroring(const AcGePlane& plane);
  static AcGeMatrix3d mirroring(const AcGePoint3d& pnt);
  static AcGeMatrix3d mirroring(const AcGeLine3d& line);
  static AcGeMatrix3d projection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir);
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                    const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                    const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
  static AcGeMatrix3d worldToPlane(const AcGePlane& plane);
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
  static AcGeMatrix3d planeToWorld(const AcGePlane& plane);

  double operator()(unsigned int row, unsigned int col) const { return entry[row][col]; }
  double& operator()(unsigned int row, unsigned int col) { return entry[row][col]; }
  const double* operator[](unsigned int row) const { return entry[row]; }
  double* operator[](unsigned int row) { return entry[row]; }

  double entry[4][4];
};
