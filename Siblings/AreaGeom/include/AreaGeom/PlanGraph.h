// The plan graph of a set of segments: every segment is cut where it meets
// another (within the tolerance, ends and crossings snapped to one vertex),
// pieces lying on each other become one edge, and the faces of the graph
// are walked. It serves the closed-area analysis (the smallest areas that
// the curves bound, or their outer outlines) and the area booleans.
//
// Order: faces are given by decreasing area, ties by their lowest-left
// vertex; a face's pieces start at its lowest-left vertex and run
// counter-clockwise.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "AreaGeom/PlanGeom.h"

namespace qnarea {

// Label bit of the cut lines that the booleans add to split a region with
// holes into pieces without holes.
inline constexpr unsigned kCutLabel = 0x80000000u;

// One edge piece of a face, with the labels of the segments it lies on
// (or-ed) and the source number of the first of them.
struct GraphPiece {
    PlanSeg seg;
    unsigned labels = 0;
    int source = -1;
};
using PieceLoop = std::vector<GraphPiece>;

Loop SegsOf(const PieceLoop& loop);

class PlanGraph {
public:
    explicit PlanGraph(double tol = kAreaTol);

    // Segments not longer than the tolerance are ignored.
    void Add(const PlanSeg& seg, unsigned labels = 0, int source = -1);
    // Cuts, snaps and links the segments. With `prune` the edges that bound
    // no area (free ends, and bridges between separate loops) are dropped.
    void Build(bool prune);

    // The bounded faces: the smallest areas the segments enclose (an island
    // inside a face is not taken out of it; it is a face of its own).
    std::vector<PieceLoop> Faces() const;
    // The outer outline of every connected group of edges that no other
    // group's outline encloses.
    std::vector<PieceLoop> OuterBoundaries() const;
    // The union of the bounded faces whose inner point passes `inside`:
    // its outer outlines (counter-clockwise) and its holes (clockwise).
    // Edges labelled kCutLabel that run through the union split it.
    void Regions(const std::function<bool(const V2&)>& inside, std::vector<PieceLoop>& outers,
                 std::vector<PieceLoop>& holes) const;

    int VertexCount() const { return static_cast<int>(m_verts.size()); }
    int EdgeCount() const;

private:
    struct Edge {
        int va = -1, vb = -1;
        PlanSeg seg;
        unsigned labels = 0;
        int source = -1;
        bool alive = true;
    };
    struct Input {
        PlanSeg seg;
        unsigned labels;
        int source;
    };

    int Snap(const V2& p);
    void SortOutgoing();
    void Prune();
    void Trace();
    int Next(int he) const;
    PlanSeg HalfSeg(int he) const;
    int Tail(int he) const { return (he & 1) ? m_edges[he >> 1].vb : m_edges[he >> 1].va; }
    int Head(int he) const { return (he & 1) ? m_edges[he >> 1].va : m_edges[he >> 1].vb; }
    PieceLoop LoopOf(const std::vector<int>& hes) const;
    V2 InnerPoint(int face) const;

    double m_tol;
    std::vector<Input> m_inputs;
    std::vector<V2> m_verts;
    std::vector<Edge> m_edges;
    std::vector<std::vector<int>> m_out;  // per vertex, alive outgoing half-edges counter-clockwise
    std::vector<int> m_posInOut;          // per half-edge, its place in its tail's list
    std::vector<int> m_faceOf;            // per half-edge
    std::vector<std::vector<int>> m_faces;
    std::vector<double> m_faceArea;
    double m_box[4] = {0, 0, 0, 0};
    // Vertex grid for snapping.
    struct CellKey {
        long long x, y;
        bool operator<(const CellKey& o) const { return x < o.x || (x == o.x && y < o.y); }
    };
    std::map<CellKey, std::vector<int>> m_grid;
};

// The pieces of the union of the bounded faces of the given segments whose
// inner points pass `inside`, each piece one outline without holes: where
// the union has a hole, vertical cut lines through the hole split it.
std::vector<PieceLoop> RegionPieces(const std::vector<GraphPiece>& segs,
                                    const std::function<bool(const V2&)>& inside, double tol = kAreaTol);

}  // namespace qnarea
