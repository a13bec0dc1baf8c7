// Outlines for the section tests: polylines from points and bulges, the
// world corners of a polyline, and whether two corner sets coincide.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ShapeCalc/GeoTypeParam.h"

namespace shapetest {

constexpr double kPi = 3.14159265358979323846;

// An L of legs 600 and 450, 150 thick, its corner at the origin.
inline const std::vector<AcGePoint2d> kL = {{0, 0}, {600, 0}, {600, 150}, {150, 150}, {150, 450}, {0, 450}};

inline std::unique_ptr<AcDbPolyline> MakePoly(const std::vector<AcGePoint2d>& pts,
                                              const std::vector<double>& bulges = {}, bool closed = true) {
  auto poly = std::make_unique<AcDbPolyline>();
  for (unsigned int i = 0; i < pts.size(); ++i)
    poly->addVertexAt(i, pts[i], i < bulges.size() ? bulges[i] : 0.0, -1.0, -1.0);
  poly->setClosed(closed);
  return poly;
}

inline CGeoTypeParam Record(CGeoTypeParam::GeometricalType type, std::vector<double> dims) {
  CGeoTypeParam p;
  p.m_type = type;
  p.m_dims = std::move(dims);
  return p;
}

// World corners of the polyline, in vertex order.
inline std::vector<AcGePoint2d> Corners(const AcDbPolyline& poly) {
  std::vector<AcGePoint2d> out;
  for (unsigned int i = 0; i < poly.numVerts(); ++i) {
    AcGePoint3d p;
    poly.getPointAtParam(i, p);
    out.emplace_back(p.x, p.y);
  }
  return out;
}

inline std::vector<double> Bulges(const AcDbPolyline& poly) {
  std::vector<double> out;
  for (unsigned int i = 0; i < poly.numVerts(); ++i) {
    double b = 0.0;
    poly.getBulgeAt(i, b);
    out.push_back(b);
  }
  return out;
}

// Every corner of a has one of b within tol and the counts agree.
inline bool SameCorners(const std::vector<AcGePoint2d>& a, const std::vector<AcGePoint2d>& b, double tol) {
  if (a.size() != b.size()) return false;
  auto covered = [tol](const std::vector<AcGePoint2d>& x, const std::vector<AcGePoint2d>& y) {
    for (const AcGePoint2d& p : x) {
      bool found = false;
      for (const AcGePoint2d& q : y) found = found || p.distanceTo(q) <= tol;
      if (!found) return false;
    }
    return true;
  };
  return covered(a, b) && covered(b, a);
}

// The points turned by angle about the origin, then moved.
inline std::vector<AcGePoint2d> Placed(const std::vector<AcGePoint2d>& pts, double angle, AcGeVector2d move) {
  std::vector<AcGePoint2d> out;
  for (const AcGePoint2d& p : pts) {
    const double c = std::cos(angle), s = std::sin(angle);
    out.emplace_back(c * p.x - s * p.y + move.x, s * p.x + c * p.y + move.y);
  }
  return out;
}

// The list started at vertex `first`, backwards when `reverse`.
inline std::vector<AcGePoint2d> Rotated(const std::vector<AcGePoint2d>& pts, std::size_t first, bool reverse) {
  std::vector<AcGePoint2d> out;
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) out.push_back(reverse ? pts[(first + n - i) % n] : pts[(first + i) % n]);
  return out;
}

inline std::vector<AcGePoint2d> MirroredX(const std::vector<AcGePoint2d>& pts) {
  std::vector<AcGePoint2d> out;
  for (const AcGePoint2d& p : pts) out.emplace_back(-p.x, p.y);
  return out;
}

}  // namespace shapetest
