// A 3x3 matrix of a 2D affine transformation. Points are columns: the
// transformed point is M * p; entry[i][j] is row i, column j and the
// translation is the last column.
#pragma once

#include "Host/AcGeDefs.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGeVector2d.h"

class AcGeLine2d;

class AcGeMatrix2d {
public:
  AcGeMatrix2d();  // identity

  static const AcGeMatrix2d kIdentity;

  AcGeMatrix2d& setToIdentity();

  AcGeMatrix2d operator*(const AcGeMatrix2d& mat) const;
  AcGeMatrix2d& operator*=(const AcGeMatrix2d& mat);
  // this = leftSide * this
  AcGeMatrix2d& preMultBy(const AcGeMatrix2d& leftSide);
  // this = this * rightSide
  AcGeMatrix2d& postMultBy(const AcGeMatrix2d& rightSide);
  AcGeMatrix2d& setToProduct(const AcGeMatrix2d& mat1, const AcGeMatrix2d& mat2);

  // Inversion; a singular matrix is left unchanged (inverse() then returns
  // it as it is).
  AcGeMatrix2d& invert();
  AcGeMatrix2d inverse() const;
  Adesk::Boolean inverse(AcGeMatrix2d& inv, double tol) const;
  Adesk::Boolean isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeMatrix2d& transposeIt();
  AcGeMatrix2d transpose() const;

  bool operator==(const AcGeMatrix2d& mat) const { return isEqualTo(mat) != 0; }
  bool operator!=(const AcGeMatrix2d& mat) const { return !isEqualTo(mat); }
  // Entry-wise within tol.equalVector() (tol.equalPoint() for the translation).
  Adesk::Boolean isEqualTo(const AcGeMatrix2d& mat, const AcGeTol& tol = AcGeContext::gTol) const;

  Adesk::Boolean isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  // Largest scale of the linear part's columns.
  double scale() const;
  double det() const;

  AcGeMatrix2d& setTranslation(const AcGeVector2d& vec);
  AcGeVector2d translation() const;

  // The matrix mapping (u, v) to origin + u * e0 + v * e1.
  AcGeMatrix2d& setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& e0, const AcGeVector2d& e1);
  void getCoordSystem(AcGePoint2d& origin, AcGeVector2d& e0, AcGeVector2d& e1) const;

  AcGeMatrix2d& setToTranslation(const AcGeVector2d& vec);
  // Counter-clockwise rotation about center.
  AcGeMatrix2d& setToRotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  AcGeMatrix2d& setToScaling(double scaleAll, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  // Point reflection through pnt.
  AcGeMatrix2d& setToMirroring(const AcGePoint2d& pnt);
  // Reflection in the infinite line.
  AcGeMatrix2d& setToMirroring(const AcGeLine2d& line);
  // The matrix taking the "from" coordinate system onto the "to" one.
  AcGeMatrix2d& setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                   const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                   const AcGeVector2d& toE0, const AcGeVector2d& toE1);

  static AcGeMatrix2d translation(const AcGeVector2d& vec);
  static AcGeMatrix2d rotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  static AcGeMatrix2d scaling(double scaleAll, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  static AcGeMatrix2d mirroring(const AcGePoint2d& pnt);
  static AcGeMatrix2d mirroring(const AcGeLine2d& line);
  static AcGeMatrix2d alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                    const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                    const AcGeVector2d& toE0, const AcGeVector2d& toE1);

  double operator()(unsigned int row, unsigned int col) const { return entry[row][col]; }
  double& operator()(unsigned int row, unsigned int col) { return entry[row][col]; }
  const double* operator[](unsigned int row) const { return entry[row]; }
  double* operator[](unsigned int row) { return entry[row]; }

  double entry[3][3];
};
