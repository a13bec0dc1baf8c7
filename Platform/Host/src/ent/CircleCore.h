#pragma once
// What circles and arcs share: the circle of a centre, normal and radius
// between two angles (measured in the normal's object coordinate system),
// its similarity transformation and the "AcDbCircle" DXF group.
#include "Host/AcGeCircArc3d.h"
#include "ent/CurvePath.h"
#include "ent/EntFiler.h"
#include "ent/EntGeom.h"

namespace qnent {

// The span from `start` over `sweep`, parameterised by the angle.
inline CurveSpan circleSpan(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double start,
                            double sweep) {
  AcGeVector3d ax, ay;
  ocsAxes(normal, ax, ay);
  return CurveSpan::conic(center, ax * radius, ay * radius, start, sweep, start, start + sweep);
}

// A new AcGeCircArc3d from angle a0 to a1.
inline AcGeCircArc3d* newCircArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double a0,
                                 double a1) {
  AcGeVector3d ax, ay;
  ocsAxes(normal, ax, ay);
  return new AcGeCircArc3d(center, normal, ax, radius, a0, a1);
}

// Applies a similarity matrix to the circle's data; false (nothing
// changed) for any other matrix. `mirrors` tells whether it reflects.
inline bool transformCircle(const AcGeMatrix3d& xform, AcGePoint3d& center, double& radius, AcGeVector3d& normal,
                            double& thickness, bool& mirrors) {
  double s;
  if (!isSimilarity(xform, s, mirrors)) return false;
  center = xformPoint(xform, center);
  radius *= s;
  normal = unit(xformVector(xform, normal));
  thickness *= s;
  return true;
}

inline void writeCircleDxf(AcDbDxfFiler* filer, const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                           double thickness) {
  filer->writeString(100, "AcDbCircle");
  filer->writeDouble(39, thickness);
  filer->writePoint3d(10, center);
  filer->writeDouble(40, radius);
  filer->writeVector3d(210, normal);
}

// Reads the "AcDbCircle" group into the given values (those it lacks keep
// theirs); the radius is not checked here.
inline Acad::ErrorStatus readCircleDxf(AcDbDxfFiler* filer, AcGePoint3d& center, double& radius,
                                       AcGeVector3d& normal, double& thickness) {
  return readDxfGroup(filer, "AcDbCircle", [&](const resbuf& rb) {
    switch (rb.restype) {
      case 10: center = rbPoint(rb); break;
      case 40: radius = rb.resval.rreal; break;
      case 39: thickness = rb.resval.rreal; break;
      case 210: normal = safeNormal(rbVector(rb)); break;
      default: break;
    }
    return true;
  });
}

}  // namespace qnent
