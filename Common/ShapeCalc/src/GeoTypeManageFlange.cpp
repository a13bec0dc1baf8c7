// Measurers of L, T, Z and F sections (outlines whose sides all meet at
// right angles).
#include <cmath>

#include "Host/AcGeLine2d.h"
#include "Host/AcGeMatrix2d.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "SideMath.h"

using namespace shapecalc;

namespace {

// Index of the longest side among first, first + 2, ...; ties to the lower.
int LongestOfEvery2nd(const std::vector<double>& L, int first) {
  int best = first;
  for (int i = first + 2; i < static_cast<int>(L.size()); i += 2)
    if (L[i] > L[best]) best = i;
  return best;
}

// The end point of `side` nearer to `other`; on a tie the end point.
AcGePoint2d EndNearer(const AcGeLineSeg2d& side, const AcGeLineSeg2d& other) {
  // The distance is to the segment itself, so where two sides meet, the shared corner measures
  // zero whichever way the sides run.
  const double ds = other.distanceTo(side.startPoint(), AcGeContext::gTol);
  const double de = other.distanceTo(side.endPoint(), AcGeContext::gTol);
  return ds < de ? side.startPoint() : side.endPoint();
}

AcGePoint2d OtherEnd(const AcGeLineSeg2d& side, const AcGePoint2d& end) {
  return end.isEqualTo(side.startPoint()) ? side.endPoint() : side.startPoint();
}

}  // namespace

// Takes the longest side of each direction as an outer leg; the two must be neighbours, and each
// must equal the sum of the other two sides in its direction. Counter-clockwise sides 100, 10, 90,
// 70, 10, 80 give E = 0 and O = 5, with 90 + 10 and 10 + 70 as the sums. The dims become {10, 90,
// 70, 10}, and the base lies 5 in from the corner along both legs, where their centre lines cross.
bool CGeoTypeManage::CreateLParam(CGeoTypeParam& param, const Sides& sides) {
  const int n = 6;
  const std::vector<double> L = RoundedLengths(sides);
  auto l = [&](int i) { return L[GetValidVal(i, n)]; };
  const int E = LongestOfEvery2nd(L, 0), O = LongestOfEvery2nd(L, 1);
  if (!(std::abs(E - O) == 1 || (E == 0 && O == 5))) return false;
  // The tolerance absorbs the rounding of each length on its own: 10.5 + 90.5 is 101, but the
  // rounded parts give 102.
  if (std::fabs(l(E) - l(E + 2) - l(E + 4)) > s_LenTol) return false;
  if (std::fabs(l(O) - l(O + 2) - l(O + 4)) > s_LenTol) return false;
  double P, Q, R, S;
  if (O == E + 1) {
    P = l(E + 2), Q = l(E + 4), R = l(O - 2), S = l(O - 4);
  } else {
    P = l(E - 2), Q = l(E - 4), R = l(O + 2), S = l(O + 4);
  }
  const AcGeLineSeg2d& se = sides[E];
  const AcGeLineSeg2d& so = sides[O];
  const AcGePoint2d corner = EndNearer(se, so);
  const AcGeVector2d A = OtherEnd(se, corner) - corner;
  const AcGePoint2d bStart = EndNearer(so, se);
  const AcGeVector2d B = OtherEnd(so, bStart) - bStart;
  param.m_type = CGeoTypeParam::kLSection;
  if (Cross(A, B) > 0.0) {
    param.m_dims = {P, Q, S, R};
    param.m_angle = A.angle();
  } else {
    // A mirrored L: the legs exchanged and turned by a quarter turn.
    param.m_dims = {R, S, Q, P};
    param.m_angle = B.angle();
  }
  const AcGePoint2d base = corner + Unit(A) * (P / 2.0) + Unit(B) * (R / 2.0);
  SetPlacement(param, base, param.m_angle, 0);
  return true;
}

// Finds the flange's outer face k as a side equal to the other three in its direction, such as 200
// = 96 + 8 + 96. Counted from it, k + 1 and k - 1 are the flange ends, k + 3 and k - 3 the stem
// sides, k + 4 the stem end.
bool CGeoTypeManage::CreateTParam(CGeoTypeParam& param, const Sides& sides) {
  const int n = 8;
  const std::vector<double> L = RoundedLengths(sides);
  auto l = [&](int i) { return L[GetValidVal(i, n)]; };
  auto side = [&](int i) -> const AcGeLineSeg2d& { return sides[GetValidVal(i, n)]; };
  const int E = LongestOfEvery2nd(L, 0), O = LongestOfEvery2nd(L, 1);
  int k;
  if (std::fabs(l(E) - l(E + 2) - l(E + 4) - l(E + 6)) <= s_LenTol)
    k = E;
  else if (std::fabs(l(O) - l(O + 2) - l(O + 4) - l(O + 6)) <= s_LenTol)
    k = O;
  else
    return false;
  if (std::fabs(l(k + 1) - l(k - 1)) > s_LenTol || std::fabs(l(k + 3) - l(k - 3)) > s_LenTol) return false;
  AcGeLine2d stemEnd;
  side(k + 4).getLine(stemEnd);
  AcGePoint2d at;
  // A channel passes the sums as well, for example a back of 100 = 10 + 80 + 10 between equal
  // legs. There the line through side k + 4 cuts leg k + 1, while in a T it runs clear of the
  // flange end.
  if (stemEnd.intersectWith(side(k + 1), at, AcGeContext::gTol)) return false;
  const AcGeLineSeg2d flangeAxis(side(k + 1).midPoint(), side(k - 1).midPoint());
  const AcGeLine2d stemAxis(side(k + 4).midPoint(), side(k + 3).direction());
  AcGePoint2d base;
  if (!flangeAxis.intersectWith(stemAxis, base, AcGeContext::gTol)) return false;
  const AcGeVector2d v = side(k + 4).midPoint() - base;
  // Zero means a stem pointing down, at 3pi/2. A stem pointing up gives pi/2 - 3pi/2 = -pi, which
  // becomes pi.
  double angle = v.angle() - 3.0 * kHalfPi;
  if (angle < 0.0) angle += kTwoPi;
  double A = l(k + 2), C = l(k + 6);
  const double B = l(k + 4), D = l(k + 1), F = l(k + 3);
  const AcGeVector2d w = side(k + 1).midPoint() - base;
  // With the stem turned down, A is the outstand on the left. A negative product puts side k + 1
  // on the right, so the two change places.
  if (Cross(w, v) < 0.0) Swap(A, C);
  param.m_type = CGeoTypeParam::kTSection;
  param.m_dims = {A, B, C, D, F};
  SetPlacement(param, base, angle, 0);
  return true;
}

// Looks for the web faces i and i + 4, whose neighbours at both ends run the same way, and reads
// the flanges from the sides around them. Sides 80, 10, 72, 190, 80, 10, 72, 190 give k = 3, W = 8
// and dims {72, 8, 72, 10, 180, 10}.
bool CGeoTypeManage::CreateZParam(CGeoTypeParam& param, const Sides& sides) {
  const int n = 8;
  const std::vector<double> L = RoundedLengths(sides);
  auto l = [&](int i) { return L[GetValidVal(i, n)]; };
  auto side = [&](int i) -> const AcGeLineSeg2d& { return sides[GetValidVal(i, n)]; };
  auto dir = [&](int i) { return side(i).direction(); };
  int k = -1;
  double W = 0.0;
  for (int i = 0; i < 4 && k < 0; ++i) {
    if ((dir(i - 1) - dir(i + 1)).length() > 1.0) continue;
    if ((dir(i + 3) - dir(i + 5)).length() > 1.0) continue;
    if ((dir(i) + dir(i + 4)).length() > 1.0) continue;
    if (std::fabs((l(i + 1) + l(i - 1)) - (l(i + 3) + l(i + 5))) > s_LenTol) continue;
    AcGePoint2d at;
    const AcGePoint2d s = side(i).startPoint(), e = side(i).endPoint();
    double w;
    if (AcGeLine2d(s, dir(i + 1)).intersectWith(side(i + 4), at, AcGeContext::gTol))
      w = s.distanceTo(at);
    else if (AcGeLine2d(e, dir(i + 1)).intersectWith(side(i + 4), at, AcGeContext::gTol))
      w = e.distanceTo(at);
    else
      continue;
    if (w < s_LenTol) continue;
    k = i;
    W = w;
  }
  if (k < 0) return false;
  const double t = l(k + 1) - l(k + 3);
  // A flange's outer face also spans the web, so it is longer than the inner face by W: 80 - 72 =
  // 8. The smaller of the two is therefore the outstand.
  if (std::fabs(std::fabs(t) - W) > s_LenTol) return false;
  const double c = Cross(dir(k), dir(k + 1));
  double a = HalfTurn(dir(k).angle()) - kHalfPi;
  double A = std::min(l(k + 1), l(k + 3)), C = std::min(l(k - 1), l(k - 3));
  double D = l(k + 2), F = l(k - 2);
  // Each web face is the clear height plus one flange thickness: (190 + 190 - 10 - 10) / 2 = 180.
  const double H = (l(k) + l(k + 4) - l(k + 2) - l(k - 2)) / 2.0;
  AcGeLineSeg2d turned = side(k);
  turned.transformBy(AcGeMatrix2d::rotation(-a));
  AcGePoint2d p, q;
  // The placement is taken at the web's lower end once it is turned upright, so a side k running
  // down swaps the ends and the flanges.
  if (turned.startPoint().y <= turned.endPoint().y) {
    p = side(k).startPoint(), q = side(k + 4).endPoint();
  } else {
    p = side(k).endPoint(), q = side(k + 4).startPoint();
    Swap(A, C);
    Swap(D, F);
  }
  int mirrored = 0;
  if (c <= 0.0) {
    mirrored = 1;
    // A reflection reverses the sense of turning, hence the negated angle.
    a = kTwoPi - a;
  }
  param.m_type = CGeoTypeParam::kZSection;
  param.m_dims = {A, W, C, D, H, F};
  SetPlacement(param, AcGePoint2d((p.x + q.x) / 2.0, (p.y + q.y) / 2.0), a, mirrored);
  return true;
}

// Tries each side as the flange's full outer face, with the flange on one side of the web and the
// arm on the other. Sides 10, 100, 70, 10, 70, 90, 100, 10, 90, 190 match at i = 6 and give dims
// {90, 10, 70, 100, 10, 80, 10}. The drawing sense decides whether the indices run down or up from
// i.
bool CGeoTypeManage::CreateFParam(CGeoTypeParam& param, const Sides& sides) {
  const int n = 10;
  const std::vector<double> L = RoundedLengths(sides);
  auto l = [&](int i) { return L[GetValidVal(i, n)]; };
  auto V = [&](int i) { return Vec(sides[GetValidVal(i, n)]); };
  auto mid = [&](int i) { return sides[GetValidVal(i, n)].midPoint(); };
  bool found = false;
  std::vector<double> dims;
  AcGePoint2d place;
  double angle = 0.0;
  int mirrored = 0;
  for (int i = 0; i < n; ++i) {
    double A, B, C, D, E, G, H;
    AcGePoint2d base;
    AcGeVector2d u, u2;
    if ((V(i) + V(i + 2)).length() <= l(i)) {
      if ((V(i) + V(i - 2)).length() < l(i)) continue;
      if (l(i + 1) > l(i - 1)) continue;
      if (std::fabs(l(i) - l(i - 6) - l(i - 8)) > s_LenTol) continue;
      if (std::fabs(l(i - 1) + l(i - 3) + l(i - 5) - l(i - 7) - l(i - 9)) > s_LenTol) continue;
      if ((V(i - 4) + V(i - 2)).length() > s_LenTol) continue;
      if ((V(i) + V(i - 6) + V(i - 8)).length() > s_LenTol) continue;
      A = l(i - 8), B = l(i - 6), C = l(i - 4), D = l(i - 5), E = l(i - 3), G = l(i - 1) - l(i + 1), H = l(i - 9);
      // Leads from the web's free end along its axis to the middle of the flange thickness: 100 +
      // 10 + 80 + 5 = 195 in the example.
      base = mid(i - 6) + Unit(-V(i - 7)) * (D + E + G + H / 2.0);
      u = -V(i);
      u2 = -V(i - 1);
    } else {
      if (l(i + 9) > l(i + 1)) continue;
      if (std::fabs(l(i) - l(i + 6) - l(i + 8)) > s_LenTol) continue;
      if (std::fabs(l(i + 1) + l(i + 3) + l(i + 5) - l(i + 7) - l(i + 9)) > s_LenTol) continue;
      if ((V(i + 4) + V(i + 2)).length() > s_LenTol) continue;
      if ((V(i) + V(i + 6) + V(i + 8)).length() > s_LenTol) continue;
      A = l(i + 8), B = l(i + 6), C = l(i + 4), D = l(i + 5), E = l(i + 3), G = l(i + 1) - l(i + 9), H = l(i + 9);
      base = mid(i + 6) + Unit(V(i + 7)) * (D + E + G + H / 2.0);
      u = sides[i].direction();
      u2 = V(i + 1);
    }
    if (Cross(u, u2) >= 0.0) {
      mirrored = 0;
      angle = u2.angle() - kHalfPi;
    } else {
      mirrored = 1;
      angle = kHalfPi - u2.angle();
    }
    place = base;
    dims = {A, B, C, D, E, G, H};
    // The search goes on after a match, so the last side that passes decides.
    found = true;
  }
  if (!found) return false;
  param.m_type = CGeoTypeParam::kFSection;
  param.m_dims = dims;
  SetPlacement(param, place, angle, mirrored);
  return true;
}
