// Recognition: reading the inputs, the shared tests and the choice of a
// measurer by the number of sides.
#include "ShapeCalc/GeoTypeManage.h"

#include <algorithm>
#include <cmath>

#include "Host/AcDbPolyline.h"
#include "Host/AcGeLine2d.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGeTol.h"
#include "ShapeCalc/GeoTypeCreate.h"
#include "SideMath.h"

using namespace shapecalc;

const double CGeoTypeManage::s_maxZero = 1e-7;
const double CGeoTypeManage::s_LenTol = 1.0;

namespace {

// Parallel and perpendicular sides: 5.0 for points, 0.005 for directions.
const AcGeTol& SideTol() {
  static const AcGeTol tol(5.0, 0.005);
  return tol;
}

// How far a rebuilt corner may lie from the drawn one: the dimensions are
// whole units, and a corner sums up to a few of them.
constexpr double kRebuildTol = 2.0;

// Two sides that are not neighbours cross each other: each one's ends lie
// strictly on both sides of the other's line. No section of the catalogue
// crosses itself.
bool CrossesItself(const AcGePoint2dArray& p) {
  const std::size_t n = p.size();
  auto side = [](const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c) {
    const double v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return (v > 0.0) - (v < 0.0);
  };
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing side meets the first
      const AcGePoint2d &a = p[i], &b = p[(i + 1) % n], &c = p[j], &d = p[(j + 1) % n];
      if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
    }
  return false;
}

// The side counts that have a measurer. An outline of any other count is no
// section whatever its shape, so it is turned down before any test that
// compares its sides with each other.
bool HasMeasurer(int n) {
  switch (n) {
    case 4:
    case 5:
    case 6:
    case 8:
    case 10:
    case 12:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CGeoTypeManage::Trans2d(const AcGePoint3dArray& from, AcGePoint2dArray& to) {
  to.resize(from.size());
  for (std::size_t i = 0; i < from.size(); ++i) to[i].set(from[i].x, from[i].y);
}

bool CGeoTypeManage::IsAllZero(const std::vector<double>& values) {
  for (double v : values)
    if (std::fabs(v) > s_maxZero) return false;
  return true;
}

bool CGeoTypeManage::IsParallelTo(const AcGeLinearEnt2d& a, const AcGeLinearEnt2d& b) {
  return a.isParallelTo(b, SideTol());
}

bool CGeoTypeManage::IsPerpendicularTo(const AcGeLinearEnt2d& a, const AcGeLinearEnt2d& b) {
  return a.isPerpendicularTo(b, SideTol());
}

bool CGeoTypeManage::IsAllPerpendicular(const Sides& sides) {
  for (std::size_t i = 1; i < sides.size(); ++i)
    if (!IsPerpendicularTo(sides[i - 1], sides[i])) return false;
  return true;
}

bool CGeoTypeManage::IsPolygon(const AcGePoint2dArray& p) {
  const std::size_t n = p.size();
  if (n < 3) return false;
  // A side of no length has no direction, so no corner angle to compare.
  const double d0 = p[0].distanceTo(p[n - 1]);
  if (d0 <= 0.0) return false;
  for (std::size_t i = 1; i < n; ++i) {
    const double d = p[i - 1].distanceTo(p[i]);
    if (d <= 0.0 || std::fabs(d - d0) > s_LenTol) return false;
  }
  // The corners are held to the precision of the sides: a corner may be off
  // by the turn of a side whose end moved across it by the side tolerance,
  // which the rounding of drawn corners stays well within.
  const double cornerTol = std::max(s_maxZero, s_LenTol / d0);
  const double a0 = (p[n - 1] - p[0]).angleTo(p[1] - p[0]);
  for (std::size_t i = 1; i < n; ++i) {
    const AcGePoint2d& next = p[(i + 1) % n];
    if (std::fabs((p[i - 1] - p[i]).angleTo(next - p[i]) - a0) > cornerTol) return false;
  }
  return true;
}

int CGeoTypeManage::GetValidVal(int a, int n) {
  while (a < 0) a += n;
  while (a >= n) a -= n;
  return a;
}

void CGeoTypeManage::Swap(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
}

bool CGeoTypeManage::IsIn(const AcGeLineSeg2d& a, const AcGeLineSeg2d& b, const AcGeLineSeg2d& c) {
  AcGeLine2d line;
  a.getLine(line);
  AcGePoint2d at;
  return line.intersectWith(AcGeLineSeg2d(b.midPoint(), c.midPoint()), at, AcGeContext::gTol);
}

void CGeoTypeManage::SetMatrix(CGeoTypeParam& param) {
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(param.m_angle, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  param.m_matrix.setToIdentity();
  if (param.m_mirrored)
    param.m_matrix = AcGeMatrix3d::mirroring(AcGeLine3d::kYAxis) * turn;
  else
    param.m_matrix = turn;
  param.m_matrix.setTranslation(AcGeVector3d(param.m_basePoint.x, param.m_basePoint.y, 0.0));
}

void CGeoTypeManage::SetPlacement(CGeoTypeParam& param, const AcGePoint2d& base, double angle, int mirrored) {
  param.m_basePoint.x = base.x;
  param.m_basePoint.y = base.y;
  param.m_angle = angle;
  param.m_mirrored = mirrored;
  SetMatrix(param);
}

bool CGeoTypeManage::IsRebuildOn(const CGeoTypeParam& param, const Sides& sides) {
  AcDbPolyline rebuilt;
  if (!CGeoTypeCreate::CreateFromGeoParam(rebuilt, param) || rebuilt.numVerts() != sides.size()) return false;
  AcGePoint2dArray built(rebuilt.numVerts());
  for (unsigned int i = 0; i < rebuilt.numVerts(); ++i) {
    AcGePoint3d p;
    rebuilt.getPointAtParam(i, p);
    built[i].set(p.x, p.y);
  }
  auto near = [](const AcGePoint2d& p, const AcGePoint2dArray& among) {
    for (const AcGePoint2d& q : among)
      if (p.distanceTo(q) <= kRebuildTol) return true;
    return false;
  };
  AcGePoint2dArray drawn;
  for (const AcGeLineSeg2d& s : sides) drawn.push_back(s.startPoint());
  for (const AcGePoint2d& p : built)
    if (!near(p, drawn)) return false;
  for (const AcGePoint2d& p : drawn)
    if (!near(p, built)) return false;
  return true;
}

// ---------------------------------------------------------------- entries

bool CGeoTypeManage::GetGeoParam(CGeoTypeParam& param, const AcDbPolyline& poly) {
  const unsigned int n = poly.numVerts();
  AcGePoint2dArray points(n);
  for (unsigned int i = 0; i < n; ++i) {
    AcGePoint3d p;
    poly.getPointAtParam(i, p);
    points[i].set(p.x, p.y);
  }
  if (!poly.hasBulges()) return GetGeoParam(param, points);
  std::vector<double> bulges(n, 0.0);
  for (unsigned int i = 0; i < n; ++i) poly.getBulgeAt(i, bulges[i]);
  return GetGeoParam(param, points, bulges);
}

bool CGeoTypeManage::GetGeoParam(CGeoTypeParam& param, const AcGePoint3dArray& points) {
  AcGePoint2dArray flat;
  Trans2d(points, flat);
  return GetGeoParam(param, flat);
}

bool CGeoTypeManage::GetGeoParam(CGeoTypeParam& param, const AcGePoint3dArray& points,
                                 const std::vector<double>& bulges) {
  AcGePoint2dArray flat;
  Trans2d(points, flat);
  return GetGeoParam(param, flat, bulges);
}

bool CGeoTypeManage::GetGeoParam(CGeoTypeParam& param, const AcGePoint2dArray& points,
                                 const std::vector<double>& bulges) {
  if (bulges.size() != points.size() || points.size() < 2) return false;
  if (IsAllZero(bulges)) return GetGeoParam(param, points);
  if (points.size() == 2) return GetCircArcParam(param, points, bulges);
  return false;  // straight sides mixed with arcs
}

bool CGeoTypeManage::GetGeoParam(CGeoTypeParam& param, const AcGePoint2dArray& points) {
  const int n = static_cast<int>(points.size());
  // The crossing test compares every pair of sides: it runs only on the few
  // sides of an outline that a measurer can read.
  if (!HasMeasurer(n) || CrossesItself(points)) return false;
  Sides sides;
  sides.reserve(n);
  for (int i = 0; i < n; ++i) sides.emplace_back(points[i], points[(i + 1) % n]);
  const bool square = IsAllPerpendicular(sides);
  CGeoTypeParam result = param;
  // A regular polygon: its code, then its side and placement.
  auto regular = [&](CGeoTypeParam::GeometricalType type) {
    result.m_type = type;
    return CreateEvenPolygonParam(result, sides, n);
  };
  const bool found = [&] {
    switch (n) {
      case 4:
        if (square) return CreateRectangeParam(result, sides);
        return CreateIsoscelesTrapezoidParam(result, sides) || CreateOrthogonalTrapezoidParam(result, sides);
      case 5:
        return !square && IsPolygon(points) && regular(CGeoTypeParam::kPentagon);
      case 6:
        if (square) return CreateLParam(result, sides);
        if (IsPolygon(points)) return regular(CGeoTypeParam::kHexagon);
        return CreateSZCTParam(result, sides);
      case 8:
        if (square) return CreateTParam(result, sides) || CreateZParam(result, sides);
        return IsPolygon(points) && regular(CGeoTypeParam::kOctagon);
      case 10:
        return square && CreateFParam(result, sides);
      case 12:
        if (!square) return CreateI2Param(result, sides);
        {
          // An I whose flanges are equal also passes the cross's tests from
          // some start vertices: the cross is taken only when it rebuilds
          // onto the drawn outline.
          CGeoTypeParam cross = result;
          if (CreateCrossParam(cross, sides) && IsRebuildOn(cross, sides)) {
            result = cross;
            return true;
          }
        }
        return CreateI1Param(result, sides);
      default:
        return false;
    }
  }();
  if (!found) return false;
  // A reading that builds nothing (a side that rounds to no length) is no
  // section; the pentagon has no builder.
  AcDbPolyline built;
  if (result.m_type != CGeoTypeParam::kPentagon && !CGeoTypeCreate::CreateOriginalGeo(built, result)) return false;
  param = result;
  return true;
}

// ---------------------------------------------------------------- types

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType(const AcDbPolyline& poly) {
  CGeoTypeParam p;
  return GetGeoParam(p, poly) ? p.m_type : CGeoTypeParam::kNoType;
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType(const AcGePoint2dArray& points) {
  CGeoTypeParam p;
  return GetGeoParam(p, points) ? p.m_type : CGeoTypeParam::kNoType;
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType(const AcGePoint3dArray& points) {
  CGeoTypeParam p;
  return GetGeoParam(p, points) ? p.m_type : CGeoTypeParam::kNoType;
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType(const AcGePoint2dArray& points,
                                                          const std::vector<double>& bulges) {
  CGeoTypeParam p;
  return GetGeoParam(p, points, bulges) ? p.m_type : CGeoTypeParam::kNoType;
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType(const AcGePoint3dArray& points,
                                                          const std::vector<double>& bulges) {
  CGeoTypeParam p;
  return GetGeoParam(p, points, bulges) ? p.m_type : CGeoTypeParam::kNoType;
}
