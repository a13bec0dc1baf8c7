// A 3D vector.
#pragma once

#include <vector>

#include "Host/AcGeDefs.h"
#include "Host/AcGeVector2d.h"

class AcGeMatrix3d;
class AcGePlanarEnt;

class AcGeVector3d {
public:
  AcGeVector3d() = default;
  AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // The vector with coordinates vec in the plane's axes.
  AcGeVector3d(const AcGePlanarEnt& plane, const AcGeVector2d& vec);

  static const AcGeVector3d kIdentity;  // the zero vector
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;

  AcGeVector3d& setToProduct(const AcGeMatrix3d& mat, const AcGeVector3d& vec);
  // Transforms as a direction: the matrix's translation does not apply.
  AcGeVector3d& transformBy(const AcGeMatrix3d& mat);
  // Rotation by angle about axis, counter-clockwise seen from axis's tip.
  AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
  // Mirror in the plane through the origin with the given normal.
  AcGeVector3d& mirror(const AcGeVector3d& normalToPlane);
  AcGeVector3d& setToSum(const AcGeVector3d& a, const AcGeVector3d& b);
  // Coordinates in the plane's axes (the normal component is dropped).
  AcGeVector2d convert2d(const AcGePlanarEnt& plane) const;

  AcGeVector3d operator*(double scl) const { return {x * scl, y * scl, z * scl}; }
  AcGeVector3d& operator*=(double scl) { x *= scl; y *= scl; z *= scl; return *this; }
  AcGeVector3d operator/(double scl) const { return {x / scl, y / scl, z / scl}; }
  AcGeVector3d& operator/=(double scl) { x /= scl; y /= scl; z /= scl; return *this; }
  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  AcGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }

  // A vector perpendicular to this one (the arbitrary-axis rule of the
  // host's object coordinate systems).
  AcGeVector3d perpVector() const;

  // Unsigned angle between the two vectors, in [0, pi].
  double angleTo(const AcGeVector3d& vec) const;
  // Angle from this vector to vec, counter-clockwise seen from refVec's tip
  // (right-handed about refVec), in [0, 2pi): the unsigned angle when
  // refVec . (this x vec) >= 0, else 2pi minus it.
  double angleTo(const AcGeVector3d& vec, const AcGeVector3d& refVec) const;

  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  // Unit length; a vector no longer than tol.equalVector() is left unchanged.
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  AcGeVector3d& normalize(const AcGeTol& tol, AcGeError& flag);

  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  Adesk::Boolean isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  // Parallel: the unit vectors' cross product is no longer than
  // tol.equalVector(). A zero-length vector is parallel to nothing.
  Adesk::Boolean isParallelTo(const AcGeVector3d& vec, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isParallelTo(const AcGeVector3d& vec, const AcGeTol& tol, AcGeError& flag) const;
  // Parallel and pointing the same way.
  Adesk::Boolean isCodirectionalTo(const AcGeVector3d& vec, const AcGeTol& tol = AcGeContext::gTol) const;
  // Perpendicular: |unit dot product| no more than tol.equalVector().
  Adesk::Boolean isPerpendicularTo(const AcGeVector3d& vec, const AcGeTol& tol = AcGeContext::gTol) const;

  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }

  // Projection along projectDirection onto the plane through the origin
  // with the given normal; unchanged when the direction lies in the plane.
  AcGeVector3d project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection,
                       const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector3d project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection,
                       const AcGeTol& tol, AcGeError& flag) const;
  // Perpendicular projection onto that plane.
  AcGeVector3d orthoProject(const AcGeVector3d& planeNormal) const;
  AcGeVector3d orthoProject(const AcGeVector3d& planeNormal, const AcGeTol& tol, AcGeError& flag) const;

  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v) != 0; }
  bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
  // Equal when the difference is no longer than tol.equalVector().
  Adesk::Boolean isEqualTo(const AcGeVector3d& vec, const AcGeTol& tol = AcGeContext::gTol) const;

  // Index (0, 1, 2) of the component with the largest magnitude.
  unsigned int largestElement() const;

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  AcGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  AcGeVector3d& set(const AcGePlanarEnt& plane, const AcGeVector2d& vec);

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline AcGeVector3d operator*(double scl, const AcGeVector3d& v) { return v * scl; }
AcGeVector3d operator*(const AcGeMatrix3d& mat, const AcGeVector3d& vec);

typedef std::vector<AcGeVector3d> AcGeVector3dArray;
