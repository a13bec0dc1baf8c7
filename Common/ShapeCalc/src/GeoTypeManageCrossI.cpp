// Measurers of cross and I sections (twelve sides).
#include <cmath>

#include "Host/AcGeLine2d.h"
#include "Host/AcGeMatrix2d.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "SideMath.h"

using namespace shapecalc;

namespace {

// Two direction angles agree within 2 degrees, the short way round.
bool SameDirection(double a, double b) {
  double d = std::fabs(a - b);
  if (d > kPi) d = kTwoPi - d;
  return d <= 0.03490658503988659;
}

// m1 the midpoint of side k and m2 that of side k + 6; turned round when the
// axis from m1 to m2 points into the lower half-plane.
struct IAxis {
  AcGePoint2d m1;
  AcGeVector2d v;
  int k;
  double angle;
};

// The sides of the I that face each other across its axis have equal and
// opposite vectors: 1 and 11, 3 and 9, 5 and 7 from side i.
template <class VecOf>
bool FacingSidesAgree(const VecOf& V, int i, double tol) {
  return (V(i + 1) + V(i + 11)).length() <= tol && (V(i + 3) + V(i + 9)).length() <= tol &&
         (V(i + 5) + V(i + 7)).length() <= tol;
}

IAxis ReadIAxis(const std::vector<AcGeLineSeg2d>& sides, int k) {
  IAxis ax;
  ax.m1 = sides[k % 12].midPoint();
  const AcGePoint2d m2 = sides[(k + 6) % 12].midPoint();
  ax.v = m2 - ax.m1;
  ax.k = k;
  double alpha = ax.v.angle();
  if (alpha >= kPi) {
    alpha -= kPi;
    ax.v = ax.m1 - m2;
    ax.m1 = m2;
    ax.k = k + 6;
  }
  ax.angle = alpha - kHalfPi;
  return ax;
}

}  // namespace

bool CGeoTypeManage::CreateCrossParam(CGeoTypeParam& param, const Sides& sides) {
  const int n = 12;
  auto side = [&](int i) -> const AcGeLineSeg2d& { return sides[GetValidVal(i, n)]; };
  const AcGeTol colinear(1.0, 0.0001);
  int k = -1;
  for (int i = 0; i < 6 && k < 0; ++i) {
    if (side(i).isColinearTo(side(i + 4), colinear) && side(i + 1).isColinearTo(side(i + 9), colinear) &&
        side(i + 3).isColinearTo(side(i + 7), colinear) && side(i + 6).isColinearTo(side(i + 10), colinear))
      k = i;
  }
  if (k < 0) return false;
  double a = side(k).length(), b = side(k + 2).length(), c = side(k + 4).length();
  double e = side(k + 1).length(), f = side(k - 1).length(), g = side(k - 3).length();
  if (b > c + a) {
    if (IsIn(side(k + 5), side(k + 1), side(k + 3))) return false;
  } else if (g + e < f && IsIn(side(k + 5), side(k + 4), side(k + 6))) {
    return false;
  }
  const AcGeLineSeg2d across(side(k + 2).midPoint(), side(k + 8).midPoint());
  const AcGeLineSeg2d upright(side(k + 5).midPoint(), side(k + 11).midPoint());
  AcGePoint2d centre;
  if (!across.intersectWith(upright, centre, AcGeContext::gTol)) return false;
  double theta = HalfTurn(side(k).direction().angle());
  const bool quarter = theta <= kPi / 4.0;
  if (!quarter) {
    theta -= kHalfPi;
  } else {
    Swap(g, c);
    Swap(f, b);
    Swap(e, a);
  }
  const AcGeMatrix2d back = AcGeMatrix2d::rotation(-theta, centre);
  auto turnedStart = [&](int i) {
    AcGeLineSeg2d s = side(i);
    s.transformBy(back);
    return s.startPoint();
  };
  const AcGePoint2d p1 = turnedStart(k), p2 = turnedStart(k + 4);
  if (!quarter) {
    if (p2.y < p1.y) Swap(c, a);
  } else if (p1.x < p2.x) {
    Swap(g, e);
  }
  const AcGePoint2d q1 = turnedStart(k + 1), q2 = turnedStart(k - 3);
  if (!quarter) {
    if (q1.x < q2.x) Swap(g, e);
  } else if (q2.y < q1.y) {
    Swap(c, a);
  }
  param.m_type = CGeoTypeParam::kCross;
  param.m_dims = {g, f, e, c, b, a};
  SetPlacement(param, centre, theta, 0);
  return true;
}

bool CGeoTypeManage::CreateI1Param(CGeoTypeParam& param, const Sides& sides) {
  const int n = 12;
  const std::vector<double> L = RoundedLengths(sides);
  auto l = [&](int i) { return L[GetValidVal(i, n)]; };
  auto V = [&](int i) { return Vec(sides[GetValidVal(i, n)]); };
  auto A = [&](int i) { return sides[GetValidVal(i, n)].direction().angle(); };
  int k = -1;
  double D = 0.0;
  for (int i = 0; i < 6; ++i) {
    if (!(SameDirection(A(i + 1), A(i + 3)) && SameDirection(A(i + 1), A(i + 5)) &&
          SameDirection(A(i + 7), A(i + 9)) && SameDirection(A(i + 7), A(i + 11))))
      continue;
    // This i decides.
    if (SameDirection(A(i + 1), A(i + 7))) return false;
    if (!FacingSidesAgree(V, i, s_LenTol)) return false;
    if (std::fabs(l(i + 2) - l(i + 10)) > s_LenTol || std::fabs(l(i + 4) - l(i + 8)) > s_LenTol) return false;
    D = sides[GetValidVal(i + 3, n)].distanceTo(sides[GetValidVal(i + 9, n)], AcGeContext::gTol);
    if (D > l(i)) return false;
    k = i;
    break;
  }
  if (k < 0) return false;
  const IAxis ax = ReadIAxis(sides, k);
  k = ax.k;
  param.m_type = CGeoTypeParam::kI1Section;
  param.m_dims = {D, l(k), l(k + 6), l(k + 5), l(k + 3), l(k + 1)};
  const AcGePoint2d base = ax.m1 + Unit(ax.v) * (l(k + 1) / 2.0);
  SetPlacement(param, base, ax.angle, 0);
  return true;
}

bool CGeoTypeManage::CreateI2Param(CGeoTypeParam& param, const Sides& sides) {
  const int n = 12;
  const std::vector<double> L = RoundedLengths(sides);
  auto l = [&](int i) { return L[GetValidVal(i, n)]; };
  auto V = [&](int i) { return Vec(sides[GetValidVal(i, n)]); };
  auto side = [&](int i) -> const AcGeLineSeg2d& { return sides[GetValidVal(i, n)]; };
  int k = -1;
  double D = 0.0;
  for (int i = 0; i < 6 && k < 0; ++i) {
    if (!IsParallelTo(side(i), side(i + 6))) continue;
    bool square = true;
    for (int j = 1; j < 12 && square; j += 2) square = IsPerpendicularTo(side(i), side(i + j));
    if (!square) continue;
    if (std::fabs(l(i + 2) - l(i + 10)) > s_LenTol || std::fabs(l(i + 4) - l(i + 8)) > s_LenTol) continue;
    if (!FacingSidesAgree(V, i, s_LenTol)) continue;
    D = side(i + 3).distanceTo(side(i + 9), AcGeContext::gTol);
    if (D > l(i)) return false;
    k = i;
  }
  if (k < 0) return false;
  const AcGeMatrix2d mirror = AcGeMatrix2d::mirroring(AcGeLine2d(side(k).midPoint(), side(k + 6).midPoint()));
  AcGeVector2d m2 = V(k + 2), m4 = V(k + 4);
  m2.transformBy(mirror);
  m4.transformBy(mirror);
  if ((m2 + V(k + 10)).length() > s_LenTol || (m4 + V(k + 8)).length() > s_LenTol) return false;
  const IAxis ax = ReadIAxis(sides, k);
  k = ax.k;
  // Haunch heights: a line along the flanges through one end of the
  // haunch meets the flange's end face (the side, else its line); the
  // height runs from there to the haunch's other end.
  auto haunch = [&](const AcGePoint2d& through, int flange, const AcGePoint2d& other, double& height) {
    const AcGeLine2d across(through, side(k).direction());
    AcGePoint2d at;
    if (!across.intersectWith(side(flange), at, AcGeContext::gTol)) {
      AcGeLine2d face;
      side(flange).getLine(face);
      if (!across.intersectWith(face, at, AcGeContext::gTol)) return false;
    }
    height = at.distanceTo(other);
    return true;
  };
  double hb, ht;
  if (!haunch(side(k + 2).endPoint(), k + 1, side(k + 2).startPoint(), hb)) return false;
  if (!haunch(side(k + 4).startPoint(), k + 5, side(k + 4).endPoint(), ht)) return false;
  param.m_type = CGeoTypeParam::kI2Section;
  param.m_dims = {D, l(k), l(k + 6), l(k + 5), l(k + 3), l(k + 1), ht, hb};
  const AcGePoint2d base = ax.m1 + Unit(ax.v) * (l(k + 1) / 2.0);
  SetPlacement(param, base, ax.angle, 0);
  return true;
}
