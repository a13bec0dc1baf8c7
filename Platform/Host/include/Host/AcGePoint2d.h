// A 2D point.
#pragma once

#include <vector>

#include "Host/AcGeDefs.h"
#include "Host/AcGeVector2d.h"

// Holds a plane position as two public doubles and gives it affine arithmetic: adding or
// subtracting a vector moves the point, while subtracting two points yields the vector between
// them. Matrix and line types are only forward-declared because the matrix header includes this
// one, so members using them are just declared here.
class AcGeMatrix2d;
class AcGeLine2d;

class AcGePoint2d {
public:
  AcGePoint2d() = default;
  AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGePoint2d kOrigin;

  AcGePoint2d& setToProduct(const AcGeMatrix2d& mat, const AcGePoint2d& pnt);
  AcGePoint2d& transformBy(const AcGeMatrix2d& mat);
  // Counter-clockwise rotation about wrtPoint.
  AcGePoint2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = kOrigin);
  AcGePoint2d& mirror(const AcGeLine2d& line);
  AcGePoint2d& scaleBy(double scaleFactor, const AcGePoint2d& wrtPoint = kOrigin);

  // Scales about the origin; scaleBy() takes a centre instead.
  AcGePoint2d operator*(double scl) const { return {x * scl, y * scl}; }
  AcGePoint2d& operator*=(double scl) { x *= scl; y *= scl; return *this; }
  // No zero check: scl must be nonzero for finite coordinates.
  AcGePoint2d operator/(double scl) const { return {x / scl, y / scl}; }
  AcGePoint2d& operator/=(double scl) { x /= scl; y /= scl; return *this; }
  AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGePoint2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
  AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGePoint2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  // Runs from p to this point: (5, 3) - (2, 1) gives (3, 2).
  AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  AcGePoint2d& setToSum(const AcGePoint2d& pnt, const AcGeVector2d& vec);
  AcGeVector2d asVector() const { return {x, y}; }

  double distanceTo(const AcGePoint2d& pnt) const;

  // Uses the current gTol, so equality is approximate and not transitive.
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p) != 0; }
  bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
  // Equal when no farther apart than tol.equalPoint().
  Adesk::Boolean isEqualTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  // Index 0 is x; any other value gives y, without a range check.
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  AcGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  double x = 0.0;
  double y = 0.0;
};

inline AcGePoint2d operator*(double scl, const AcGePoint2d& p) { return p * scl; }
AcGePoint2d operator*(const AcGeMatrix2d& mat, const AcGePoint2d& pnt);

typedef std::vector<AcGePoint2d> AcGePoint2dArray;
