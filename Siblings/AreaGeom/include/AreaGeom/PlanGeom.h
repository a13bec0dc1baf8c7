// The plan geometry kernel under the border and area classes: straight and
// circular segments given by two points and a bulge, their crossings with a
// distance tolerance, and closed loops of them (area, winding, distance).
// Exact on arcs: an arc is kept as its circle, never as chords.
#pragma once

#include <cmath>
#include <vector>

#include "AreaGeom/AreaGeomDefs.h"

namespace qnarea {

struct V2 {
    double x = 0.0;
    double y = 0.0;
    V2() = default;
    V2(double xx, double yy) : x(xx), y(yy) {}
    V2 operator+(const V2& o) const { return {x + o.x, y + o.y}; }
    V2 operator-(const V2& o) const { return {x - o.x, y - o.y}; }
    V2 operator*(double s) const { return {x * s, y * s}; }
    V2 operator/(double s) const { return {x / s, y / s}; }
    double dot(const V2& o) const { return x * o.x + y * o.y; }
    double cross(const V2& o) const { return x * o.y - y * o.x; }
    double len() const { return std::hypot(x, y); }
    V2 unit() const
    {
        const double l = len();
        return l > 0.0 ? V2{x / l, y / l} : V2{};
    }
    V2 left() const { return {-y, x}; }  // turned a quarter counter-clockwise
};

inline double Dist(const V2& a, const V2& b) { return (a - b).len(); }

// Angle normalised into [0, 2pi).
double NormAngle(double a);

// One segment. Parameter t runs from 0 at `a` to 1 at `b`, linear in length
// (for an arc, in angle). Outside [0, 1] a line continues straight and an
// arc around its circle.
class PlanSeg {
public:
    PlanSeg() = default;
    PlanSeg(const V2& a, const V2& b, double bulge);

    const V2& A() const { return m_a; }
    const V2& B() const { return m_b; }
    double Bulge() const { return m_bulge; }
    bool IsArc() const { return m_arc; }
    const V2& Center() const { return m_c; }
    double Radius() const { return m_r; }
    double StartAngle() const { return m_a0; }
    // Signed sweep (radians, negative for clockwise); 0 for a line.
    double Sweep() const { return m_sw; }

    double Length() const;
    V2 At(double t) const;
    // Unit tangent in the running direction.
    V2 Tangent(double t) const;
    // Signed curvature: 1/r turning left, -1/r turning right, 0 straight.
    double Curvature() const { return m_arc ? (m_sw > 0 ? 1.0 / m_r : -1.0 / m_r) : 0.0; }
    // Parameter of the point's projection onto the line or circle; for an
    // arc the value lies in [-(k-1)/2, 1+(k-1)/2] with k = 2pi/|sweep|, the
    // representation nearest to the segment.
    double ParamOf(const V2& p) const;
    // Nearest point of the segment (or, with extend, of its line or circle);
    // `t` receives its parameter.
    V2 Closest(const V2& p, bool extend, double* t = nullptr) const;
    double Distance(const V2& p, bool extend = false) const { return Dist(p, Closest(p, extend)); }
    // The part from parameter t0 to t1 (t1 < t0 runs backwards).
    PlanSeg Part(double t0, double t1) const;
    PlanSeg Reversed() const { return PlanSeg(m_b, m_a, -m_bulge); }
    // Signed area between the chord and the arc (0 for a line), as the
    // bulge's sign.
    double SegmentArea() const;
    // Bounding box of the segment itself.
    void Box(double& x0, double& y0, double& x1, double& y1) const;
    // On one line (the shorter segment's ends within the tolerance of the
    // longer's line), or on one circle (centres and radii within it).
    bool SameCarrier(const PlanSeg& o, double tol) const;

private:
    V2 m_a, m_b;
    double m_bulge = 0.0;
    bool m_arc = false;
    V2 m_c;
    double m_r = 0.0, m_a0 = 0.0, m_sw = 0.0;
};

struct SegHit {
    V2 p;
    double t1 = 0.0;  // parameter on the first segment
    double t2 = 0.0;  // parameter on the second
};

// Points where the carriers (line or circle) of two segments meet, with a
// distance tolerance for touching (a near-tangency gives one point). Lines
// on one line, and arcs on one circle, give none. No parameter filter.
std::vector<SegHit> CarrierHits(const PlanSeg& s1, const PlanSeg& s2, double tol);

// Contact points of two segments within the tolerance: crossings and
// touchings on both segments, and, where they run along each other, the
// ends of the common stretch. Sorted along s1 and without repeats.
// With extension bits (1 begin, 2 end; 3 the whole line or circle) the
// segments count as extended for the crossings.
std::vector<SegHit> SegHits(const PlanSeg& s1, const PlanSeg& s2, double tol, int ext1 = 0, int ext2 = 0);

// The parameter intervals of s1 (within [0, 1]) that lie on s2 within the
// tolerance, when both are on one carrier; empty otherwise.
std::vector<std::pair<double, double>> OverlapOn(const PlanSeg& s1, const PlanSeg& s2, double tol);

// Smallest distance between two segments (0 when they meet).
double SegDistance(const PlanSeg& s1, const PlanSeg& s2);

// A closed loop: segment i ends where segment i + 1 begins.
using Loop = std::vector<PlanSeg>;

// Signed area (positive counter-clockwise), arcs exact.
double LoopArea(const Loop& loop);
double LoopLength(const Loop& loop);
// Winding number of the loop around the point (the point must not lie on it).
int LoopWinding(const Loop& loop, const V2& p);
// Distance from the point to the loop.
double LoopDistance(const Loop& loop, const V2& p, int* index = nullptr);
// 1 inside (winding not 0, farther than tol from the loop), 2 on the loop
// (within tol), 0 outside.
int LoopClassify(const Loop& loop, const V2& p, double tol);

}  // namespace qnarea
