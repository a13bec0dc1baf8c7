// A 2D vector.
#pragma once

#include <vector>

#include "Host/AcGeDefs.h"

class AcGeMatrix2d;

class AcGeVector2d {
public:
  AcGeVector2d() = default;
  AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGeVector2d kIdentity;  // the zero vector
  static const AcGeVector2d kXAxis;
  static const AcGeVector2d kYAxis;

  AcGeVector2d& setToProduct(const AcGeMatrix2d& mat, const AcGeVector2d& vec);
  AcGeVector2d& transformBy(const AcGeMatrix2d& mat);
  // Counter-clockwise rotation.
  AcGeVector2d& rotateBy(double angle);
  // Mirror about the line through the origin along `line`.
  AcGeVector2d& mirror(const AcGeVector2d& line);
  AcGeVector2d& setToSum(const AcGeVector2d& a, const AcGeVector2d& b);

  AcGeVector2d operator*(double scl) const { return {x * scl, y * scl}; }
  AcGeVector2d& operator*=(double scl) { x *= scl; y *= scl; return *this; }
  AcGeVector2d operator/(double scl) const { return {x / scl, y / scl}; }
  AcGeVector2d& operator/=(double scl) { x /= scl; y /= scl; return *this; }
  AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGeVector2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  AcGeVector2d operator-() const { return {-x, -y}; }
  AcGeVector2d& negate() { x = -x; y = -y; return *this; }

  // Vector turned by +90 degrees.
  AcGeVector2d perpVector() const { return {-y, x}; }

  // Direction angle from the x axis, in [0, 2pi).
  double angle() const;
  // Unsigned angle between the two vectors, in [0, pi].
  double angleTo(const AcGeVector2d& vec) const;

  AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  // Unit length; a vector no longer than tol.equalVector() is left unchanged.
  AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  AcGeVector2d& normalize(const AcGeTol& tol, AcGeError& flag);

  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  Adesk::Boolean isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  // Parallel: the unit vectors' cross product is within tol.equalVector().
  Adesk::Boolean isParallelTo(const AcGeVector2d& vec, const AcGeTol& tol = AcGeContext::gTol) const;
  // Parallel and pointing the same way.
  Adesk::Boolean isCodirectionalTo(const AcGeVector2d& vec, const AcGeTol& tol = AcGeContext::gTol) const;
  // Perpendicular: the unit vectors' dot product is within tol.equalVector().
  Adesk::Boolean isPerpendicularTo(const AcGeVector2d& vec, const AcGeTol& tol = AcGeContext::gTol) const;

  double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z component of the 3D cross product.
  double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }

  bool operator==(const AcGeVector2d& v) const { return isEqualTo(v) != 0; }
  bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
  // Equal when the difference is no longer than tol.equalVector().
  Adesk::Boolean isEqualTo(const AcGeVector2d& vec, const AcGeTol& tol = AcGeContext::gTol) const;

  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  AcGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  double x = 0.0;
  double y = 0.0;
};

inline AcGeVector2d operator*(double scl, const AcGeVector2d& v) { return v * scl; }
AcGeVector2d operator*(const AcGeMatrix2d& mat, const AcGeVector2d& vec);

typedef std::vector<AcGeVector2d> AcGeVector2dArray;
