// A 3D point.
#pragma once

#include <vector>

#include "Host/AcGeDefs.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGeVector3d.h"

class AcGeMatrix3d;
class AcGePlanarEnt;
class AcGeLine3d;

class AcGePoint3d {
public:
  AcGePoint3d() = default;
  AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // The point with coordinates pnt in the plane's coordinate system.
  AcGePoint3d(const AcGePlanarEnt& plane, const AcGePoint2d& pnt);

  static const AcGePoint3d kOrigin;

  AcGePoint3d& setToProduct(const AcGeMatrix3d& mat, const AcGePoint3d& pnt);
  AcGePoint3d& transformBy(const AcGeMatrix3d& mat);
  // Rotation by angle about the axis vec through wrtPoint, counter-clockwise
  // seen from vec's tip.
  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& vec, const AcGePoint3d& wrtPoint = kOrigin);
  // Mirror in the plane.
  AcGePoint3d& mirror(const AcGePlanarEnt& plane);
  AcGePoint3d& scaleBy(double scaleFactor, const AcGePoint3d& wrtPoint = kOrigin);
  // Coordinates in the plane's coordinate system (the offset along the
  // normal is dropped).
  AcGePoint2d convert2d(const AcGePlanarEnt& plane) const;
  // Projection onto the plane along vec; unchanged when vec lies in it.
  AcGePoint3d project(const AcGePlanarEnt& plane, const AcGeVector3d& vec) const;
  // Perpendicular projection onto the plane.
  AcGePoint3d orthoProject(const AcGePlanarEnt& plane) const;

  AcGePoint3d operator*(double scl) const { return {x * scl, y * scl, z * scl}; }
  AcGePoint3d& operator*=(double scl) { x *= scl; y *= scl; z *= scl; return *this; }
  AcGePoint3d operator/(double scl) const { return {x / scl, y / scl, z / scl}; }
  AcGePoint3d& operator/=(double scl) { x /= scl; y /= scl; z /= scl; return *this; }
  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGePoint3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint3d& setToSum(const AcGePoint3d& pnt, const AcGeVector3d& vec);
  AcGeVector3d asVector() const { return {x, y, z}; }

  double distanceTo(const AcGePoint3d& pnt) const;

  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p) != 0; }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
  // Equal when no farther apart than tol.equalPoint().
  Adesk::Boolean isEqualTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  AcGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
  AcGePoint3d& set(const AcGePlanarEnt& plane, const AcGePoint2d& pnt);

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline AcGePoint3d operator*(double scl, const AcGePoint3d& p) { return p * scl; }
AcGePoint3d operator*(const AcGeMatrix3d& mat, const AcGePoint3d& pnt);

typedef std::vector<AcGePoint3d> AcGePoint3dArray;
