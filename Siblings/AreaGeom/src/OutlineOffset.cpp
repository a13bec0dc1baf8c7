// The whole-outline offset of a closed polyline on OpenCASCADE: the outline
// becomes a planar face of exact lines and circle arcs, BRepOffsetAPI
// offsets it with intersection joins (sharp corners, vanishing edges left
// out), and the outer wire of the result is read back as points and bulges.
#include "PolyOutline.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <cmath>

namespace qnarea {

namespace {

gp_Pnt P(const V2& v) { return gp_Pnt(v.x, v.y, 0.0); }

bool ReadWire(const TopoDS_Wire& wire, PolyOutline& out)
{
    out.pts.clear();
    out.bulges.clear();
    for (BRepTools_WireExplorer ex(wire); ex.More(); ex.Next()) {
        const TopoDS_Edge& edge = ex.Current();
        const gp_Pnt start = BRep_Tool::Pnt(ex.CurrentVertex());
        BRepAdaptor_Curve curve(edge);
        const bool reversed = edge.Orientation() == TopAbs_REVERSED;
        const gp_Pnt end = curve.Value(reversed ? curve.FirstParameter() : curve.LastParameter());
        const V2 a{start.X(), start.Y()}, b{end.X(), end.Y()};
        double bulge = 0.0;
        if (curve.GetType() == GeomAbs_Circle) {
            // The arc's middle decides: bulge = sagitta / half chord, positive
            // when the arc bulges to the right of its chord.
            const gp_Pnt mp = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2.0);
            const V2 mid{mp.X(), mp.Y()};
            const double half = Dist(a, b) / 2.0;
            if (half <= 0.0) return false;
            const V2 chordMid = (a + b) * 0.5;
            const double sag = Dist(mid, chordMid);
            const double side = (b - a).cross(mid - a);
            bulge = (side < 0.0 ? 1.0 : -1.0) * sag / half;
        } else if (curve.GetType() != GeomAbs_Line) {
            return false;
        }
        out.pts.push_back(a);
        out.bulges.push_back(bulge);
    }
    return out.pts.size() >= 2;
}

}  // namespace

bool OffsetWholeOutline(const PolyOutline& in, double dist, PolyOutline& out)
{
    try {
        const double area = in.Area();
        if (area == 0.0) return false;
        BRepBuilderAPI_MakeWire wireMaker;
        for (const PlanSeg& s : in.Segments()) {
            if (s.Length() <= kGeTol) continue;
            if (!s.IsArc()) {
                wireMaker.Add(BRepBuilderAPI_MakeEdge(P(s.A()), P(s.B())).Edge());
            } else {
                GC_MakeArcOfCircle arc(P(s.A()), P(s.At(0.5)), P(s.B()));
                if (!arc.IsDone()) return false;
                wireMaker.Add(BRepBuilderAPI_MakeEdge(arc.Value()).Edge());
            }
        }
        if (!wireMaker.IsDone()) return false;
        BRepBuilderAPI_MakeFace faceMaker(wireMaker.Wire(), true);
        if (!faceMaker.IsDone()) return false;
        // A positive offset of a face grows it: "left" grows a clockwise
        // outline and shrinks a counter-clockwise one.
        const double grow = area > 0.0 ? -dist : dist;
        BRepOffsetAPI_MakeOffset offset(faceMaker.Face(), GeomAbs_Intersection);
        offset.Perform(grow);
        if (!offset.IsDone()) return false;
        PolyOutline best;
        double bestArea = 0.0;
        for (TopExp_Explorer ex(offset.Shape(), TopAbs_WIRE); ex.More(); ex.Next()) {
            PolyOutline cand = in;
            cand.closed = true;
            if (!ReadWire(TopoDS::Wire(ex.Current()), cand)) continue;
            const double a = std::fabs(cand.Area());
            if (a > bestArea) {
                bestArea = a;
                best = cand;
            }
        }
        if (bestArea <= 0.0) return false;
        // Run the same way as the given outline.
        if ((best.Area() > 0.0) != (area > 0.0)) {
            PolyOutline rev = best;
            const std::size_t n = best.pts.size();
            for (std::size_t i = 0; i < n; ++i) {
                rev.pts[i] = best.pts[(n - i) % n];
                rev.bulges[i] = -best.bulges[(2 * n - i - 1) % n];
            }
            best = rev;
        }
        out = best;
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

}  // namespace qnarea
