// Measurer of the six-sided sloped sections SZCT and ZDCSZCT.
#include <cmath>

#include "Host/AcGeLine2d.h"
#include "Host/AcGeMatrix2d.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "SideMath.h"

using namespace shapecalc;

bool CGeoTypeManage::CreateSZCTParam(CGeoTypeParam& param, const Sides& sides) {
  // Each pair of parallel sides is tried as the end faces: a slope may
  // happen to be parallel to the opposite slope, and such a pair is taken
  // only when its record rebuilds onto the drawn outline.
  for (int k = 0; k < 3; ++k) {
    if (!IsParallelTo(sides[k], sides[k + 3])) continue;
    CGeoTypeParam result = param;
    if (MeasureSZCT(result, sides, k) && IsRebuildOn(result, sides)) {
      param = result;
      return true;
    }
  }
  return false;
}

bool CGeoTypeManage::MeasureSZCT(CGeoTypeParam& param, const Sides& sides, int k) {
  const int n = 6;
  const std::vector<double> L = RoundedLengths(sides);
  auto l = [&](int i) { return L[GetValidVal(i, n)]; };
  auto side = [&](int i) -> const AcGeLineSeg2d& { return sides[GetValidVal(i, n)]; };
  if (std::fabs(l(k - 1) - l(k + 1)) > s_LenTol || std::fabs(l(k + 4) - l(k + 2)) > s_LenTol) return false;
  const AcGePoint2d m0 = side(k).midPoint(), m3 = side(k + 3).midPoint();
  const AcGeLine2d axis(m0, m3);
  if (!IsPerpendicularTo(axis, side(k))) return false;
  const AcGeMatrix2d mirror = AcGeMatrix2d::mirroring(axis);
  AcGeLineSeg2d s1 = side(k + 1), s2 = side(k + 2);
  s1.transformBy(mirror);
  s2.transformBy(mirror);
  if (!IsParallelTo(s1, side(k - 1)) || !IsParallelTo(s2, side(k + 4))) return false;
  const AcGePoint2d Q = side(k + 1).endPoint();
  const double h1 = AcGeLine2d(side(k).startPoint(), m0).distanceTo(Q, AcGeContext::gTol);
  const double h2 = m0.distanceTo(m3) - h1;
  if (h2 < 1.0) return false;
  AcGeVector2d v;
  AcGePoint2d base;
  if (IsParallelTo(axis, side(k + 1))) {
    param.m_type = CGeoTypeParam::kSZCT;
    v = m3 - m0;
    param.m_dims = {l(k + 3), l(k), h2, h1};
    base = m3 - Unit(v) * (h2 / 2.0);
  } else if (IsParallelTo(axis, side(k + 2))) {
    param.m_type = CGeoTypeParam::kSZCT;
    v = m0 - m3;
    param.m_dims = {l(k), l(k + 3), h1, h2};
    base = m0 - Unit(v) * (h1 / 2.0);
  } else {
    // The longer end face at the bottom.
    double a, c, e, f, d;
    const AcGeVector2d along = m3 - m0;
    if (l(k) <= l(k + 3)) {
      v = m0 - m3;
      a = l(k + 3), c = l(k), e = h1, f = h2;
      d = AcGeLine2d(side(k + 3).endPoint(), along).distanceTo(Q, AcGeContext::gTol);
    } else {
      v = m3 - m0;
      a = l(k), c = l(k + 3), e = h2, f = h1;
      d = AcGeLine2d(side(k).startPoint(), along).distanceTo(Q, AcGeContext::gTol);
    }
    if (d < a) return false;
    param.m_type = CGeoTypeParam::kZDCSZCT;
    param.m_dims = {a, d - a, c, e, f};
    base.set((m0.x + m3.x) / 2.0, (m0.y + m3.y) / 2.0);
  }
  SetPlacement(param, base, v.angle() - kHalfPi, 0);
  return true;
}
