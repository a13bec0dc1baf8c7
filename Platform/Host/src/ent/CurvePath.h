#pragma once
// A curve as a chain of spans (straight segments and conic arcs) with the
// curve's own parameter range on each span. Lines, arcs, circles, ellipses
// and both polylines describe themselves this way, and the parameter,
// distance, extents, closest-point, area and intersection services of the
// curve classes all work on it.
#include <vector>

#include "Host/AcDbExtents.h"
#include "Host/AcDbDefs.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "Host/AcadStatus.h"

namespace qnent {

struct CurveSpan {
  enum Kind { kSegment, kConic };
  Kind kind = kSegment;

  // Segment from p0 to p1; span parameter w from 0 to 1.
  AcGePoint3d p0, p1;
  // Conic c + cos(w) u + sin(w) v for w from w0 to w0 + sweep (sweep > 0).
  // A circular arc when u and v are perpendicular and of equal length.
  AcGePoint3d c;
  AcGeVector3d u, v;
  double w0 = 0.0, sweep = 0.0;
  // The conic's end points; points along it are found from ps, so that an
  // arc of a very large radius (a small polyline bulge) stays accurate.
  AcGePoint3d ps, pe;

  // Curve parameters at the span's start and end; the curve parameter is
  // linear in w.
  double t0 = 0.0, t1 = 1.0;

  static CurveSpan segment(const AcGePoint3d& a, const AcGePoint3d& b, double t0, double t1);
  static CurveSpan conic(const AcGePoint3d& c, const AcGeVector3d& u, const AcGeVector3d& v, double w0,
                          double sweep, double t0, double t1);
  // The same with the exact end points given (polyline vertices).
  static CurveSpan conic(const AcGePoint3d& c, const AcGeVector3d& u, const AcGeVector3d& v, double w0,
                          double sweep, double t0, double t1, const AcGePoint3d& ps, const AcGePoint3d& pe);

  double wStart() const { return kind == kSegment ? 0.0 : w0; }
  double wEnd() const { return kind == kSegment ? 1.0 : w0 + sweep; }
  double tToW(double t) const;
  double wToT(double w) const;
  // d(curve parameter) / dw.
  double dtdw() const;

  AcGePoint3d at(double w) const;
  AcGeVector3d d1(double w) const;  // d/dw
  AcGeVector3d d2(double w) const;  // d2/dw2
  AcGePoint3d startPoint() const { return kind == kSegment ? p0 : ps; }
  AcGePoint3d endPoint() const { return kind == kSegment ? p1 : pe; }

  bool isCircular() const;
  bool isFullConic() const;
  // Length along the span between two span parameters (wa <= wb).
  double length(double wa, double wb) const;
  double length() const { return length(wStart(), wEnd()); }
  // Span parameter at a length from the span's start.
  double wAtLength(double s) const;
  bool isDegenerate(double tol) const;
  // Largest coordinate or size, for tolerances (a far centre counts only
  // up to a thousand times the size of the span's own points).
  double scale() const;
  // Signed area swept from `ref` along the span, seen from unit normal m
  // (half the integral of (X - ref) x dX).
  double sweptArea(const AcGePoint3d& ref, const AcGeVector3d& m) const;
};

class CurvePath {
 public:
  std::vector<CurveSpan> spans;
  // The chain ends where it starts (a closed polyline, a circle, ...).
  bool closed = false;

  bool empty() const { return spans.empty(); }
  double startParam() const { return spans.empty() ? 0.0 : spans.front().t0; }
  double endParam() const { return spans.empty() ? 0.0 : spans.back().t1; }
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;
  double length() const;
  double scale() const;
  double tol() const;

  Acad::ErrorStatus pointAtParam(double t, AcGePoint3d& p) const;
  Acad::ErrorStatus firstDeriv(double t, AcGeVector3d& d) const;
  Acad::ErrorStatus secondDeriv(double t, AcGeVector3d& d) const;
  Acad::ErrorStatus distAtParam(double t, double& dist) const;
  Acad::ErrorStatus paramAtDist(double dist, double& t) const;
  // The parameter of a point on the curve (within the point tolerance);
  // eInvalidInput for a point off the curve.
  Acad::ErrorStatus paramAtPoint(const AcGePoint3d& p, double& t) const;
  // The nearest curve point; with extend, an open chain continues beyond
  // its ends (lines as rays, arcs as whole circles).
  Acad::ErrorStatus closestPoint(const AcGePoint3d& p, bool extend, AcGePoint3d& out) const;
  void addExtents(AcDbExtents& ext) const;
  // Area enclosed by the chain closed by its chord, signed as seen from the
  // given normal (positive counter-clockwise).
  double signedArea(const AcGeVector3d& normal) const;

  // Points where two chains meet, appended to `out` without repeats. With a
  // projection normal, both chains are first projected onto the plane
  // through `projOrigin` with that normal, and the points found are given
  // on chain a.
  static void intersect(const CurvePath& a, bool extendA, const CurvePath& b, bool extendB,
                        AcGePoint3dArray& out, const AcGeVector3d* projNormal = nullptr,
                        const AcGePoint3d* projOrigin = nullptr);

 private:
  // Which span holds parameter t (the one starting there at a joint).
  int spanAt(double t, double& w) const;
  void extendFlags(int i, bool extend, bool& atStart, bool& atEnd) const;
};

}  // namespace qnent
