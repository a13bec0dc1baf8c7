// Measurers of rectangles, trapezoids, regular polygons, circles and
// circular segments.
#include <cmath>

#include "Host/AcGeMatrix2d.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "SideMath.h"

using namespace shapecalc;

bool CGeoTypeManage::CreateRectangeParam(CGeoTypeParam& param, const Sides& sides) {
  const double l0 = Round(sides[0].length()), l1 = Round(sides[1].length());
  const double a0 = HalfTurn(sides[0].direction().angle()), a1 = HalfTurn(sides[1].direction().angle());
  const double t0 = sides[0].direction().angleTo(AcGeVector2d::kXAxis);
  const double t1 = sides[1].direction().angleTo(AcGeVector2d::kXAxis);
  // The width is the side whose direction is closer to +X.
  param.m_type = CGeoTypeParam::kRectangle;
  if (t1 >= t0) {
    param.m_dims = {l0, l1};
    param.m_angle = a0;
  } else {
    param.m_dims = {l1, l0};
    param.m_angle = a1;
  }
  const AcGePoint2d m0 = sides[0].midPoint(), m2 = sides[2].midPoint();
  SetPlacement(param, AcGePoint2d((m0.x + m2.x) / 2.0, (m0.y + m2.y) / 2.0), param.m_angle, 0);
  return true;
}

bool CGeoTypeManage::CreateIsoscelesTrapezoidParam(CGeoTypeParam& param, const Sides& sides) {
  const std::vector<double> L = RoundedLengths(sides);
  int k;
  if (IsParallelTo(sides[0], sides[2])) {
    if (IsParallelTo(sides[1], sides[3])) return false;  // a parallelogram
    if (std::fabs(L[1] - L[3]) > s_LenTol) return false;
    k = 0;
  } else {
    if (!IsParallelTo(sides[1], sides[3])) return false;
    if (std::fabs(L[0] - L[2]) > s_LenTol) return false;
    k = 1;
  }
  double top = L[k], bottom = L[k + 2];
  const double leg = L[k + 1];
  const AcGePoint2d mk = sides[k].midPoint(), mo = sides[k + 2].midPoint();
  const AcGePoint2d centre((mk.x + mo.x) / 2.0, (mk.y + mo.y) / 2.0);
  const double angle = HalfTurn(sides[k].direction().angle());
  // The first dimension is the parallel side that lies higher in the
  // section's own frame.
  AcGeLineSeg2d a = sides[k], b = sides[k + 2];
  const AcGeMatrix2d back = AcGeMatrix2d::rotation(-angle, centre);
  a.transformBy(back);
  b.transformBy(back);
  if (a.startPoint().y < b.startPoint().y) Swap(top, bottom);
  param.m_type = CGeoTypeParam::kIsoscelesTrapezoid;
  param.m_dims = {top, bottom, leg};
  SetPlacement(param, centre, angle, 0);
  return true;
}

bool CGeoTypeManage::CreateOrthogonalTrapezoidParam(CGeoTypeParam&, const Sides& sides) {
  // A four-sided outline with one right-angled leg: no type in the
  // catalogue, so never recognised.
  (void)IsParallelTo(sides[0], sides[2]);
  (void)IsPerpendicularTo(sides[0], sides[1]);
  return false;
}

bool CGeoTypeManage::CreateEvenPolygonParam(CGeoTypeParam& param, const Sides& sides, int n) {
  AcGePoint2d centre;
  double angle = sides[0].direction().angle();
  if (n % 2 == 0) {
    const AcGePoint2d m0 = sides[0].midPoint(), mo = sides[n / 2].midPoint();
    centre.set((m0.x + mo.x) / 2.0, (m0.y + mo.y) / 2.0);
    angle = HalfTurn(angle);
  } else {
    // No opposite side: the centre is the mean of the corners, and a side
    // drawn clockwise runs against the built polygon's sides.
    double area = 0.0;
    for (const AcGeLineSeg2d& s : sides) {
      centre.x += s.startPoint().x / n;
      centre.y += s.startPoint().y / n;
      area += Cross(s.startPoint().asVector(), s.endPoint().asVector());
    }
    if (area < 0.0) angle += kPi;
    if (angle >= kTwoPi) angle -= kTwoPi;
  }
  const double step = kTwoPi / n;
  while (angle > step) angle -= step;
  param.m_dims = {sides[0].length()};
  SetPlacement(param, centre, angle, 0);
  return true;
}

void CGeoTypeManage::CreateSemiCircle(CGeoTypeParam& param, const AcGeCircArc2d& arc) {
  const AcGePoint2d c = arc.center();
  const AcGePoint2d start = arc.startPoint(), end = arc.endPoint();
  const double as = (start - c).angle();
  double ae = (end - c).angle();
  if (ae < as) ae += kTwoPi;
  double angle = (as + ae) / 2.0 - kHalfPi;
  if (angle > kTwoPi) angle -= kTwoPi;
  // The section's origin is the chord's midpoint, where the builder puts it.
  SetPlacement(param, AcGePoint2d((start.x + end.x) / 2.0, (start.y + end.y) / 2.0), angle, 0);
}

bool CGeoTypeManage::GetCircArcParam(CGeoTypeParam& param, const AcGePoint2dArray& points,
                                     const std::vector<double>& bulges) {
  const AcGePoint2d& p0 = points[0];
  const AcGePoint2d& p1 = points[1];
  const double b0 = bulges[0], b1 = bulges[1];
  if (p0.distanceTo(p1) <= 0.0) return false;  // no chord: no circle, no segment
  auto isOne = [](double b) { return std::fabs(std::fabs(b) - 1.0) < s_maxZero; };
  auto isZero = [](double b) { return std::fabs(b) < s_maxZero; };
  // The arc of a side, made to run counter-clockwise.
  auto arcOf = [](const AcGePoint2d& from, const AcGePoint2d& to, double b) {
    AcGeCircArc2d arc;
    if (b > 0.0)
      arc.set(from, to, b, Adesk::kFalse);
    else
      arc.set(to, from, -b, Adesk::kFalse);
    return arc;
  };
  // A segment's record: written only on success, like every measurer's.
  auto segment = [&](const AcGeCircArc2d& arc, double chord, double height) {
    CGeoTypeParam result = param;
    result.m_type = CGeoTypeParam::kCircularSegment;
    result.m_dims = {chord, height};
    CreateSemiCircle(result, arc);
    // A bulge of no finite value, or one so large that the arc has no
    // finite height, is no segment.
    for (double v : {chord, height, result.m_basePoint.x, result.m_basePoint.y, result.m_angle})
      if (!std::isfinite(v)) return false;
    param = result;
    return true;
  };
  auto halfCircle = [&](const AcGeCircArc2d& arc) { return segment(arc, 2.0 * arc.radius(), arc.radius()); };
  // Chord and height; an arc of more than half a circle is higher than its
  // radius.
  auto flatter = [&](const AcGeCircArc2d& arc, double b) {
    const double r = arc.radius();
    const double d = AcGePoint2d((p0.x + p1.x) / 2.0, (p0.y + p1.y) / 2.0).distanceTo(arc.center());
    return segment(arc, p0.distanceTo(p1), std::fabs(b) > 1.0 ? r + d : r - d);
  };
  if (isOne(b0) && isOne(b1)) {
    if (std::fabs(b0 - b1) >= s_maxZero) return false;  // two half arcs over each other
    param.m_type = CGeoTypeParam::kCircle;
    param.m_dims = {p0.distanceTo(p1)};
    param.m_basePoint.x = (p0.x + p1.x) / 2.0;
    param.m_basePoint.y = (p0.y + p1.y) / 2.0;
    param.m_matrix.setToTranslation(AcGeVector3d(param.m_basePoint.x, param.m_basePoint.y, 0.0));
    return true;
  }
  if (isOne(b0) && isZero(b1)) return halfCircle(arcOf(p0, p1, b0));
  if (isOne(b0)) return false;
  if (isZero(b0)) {
    const AcGeCircArc2d arc = arcOf(p1, p0, b1);
    return std::fabs(b1) == 1.0 ? halfCircle(arc) : flatter(arc, b1);
  }
  if (isZero(b1)) return flatter(arcOf(p0, p1, b0), b0);
  return false;
}
