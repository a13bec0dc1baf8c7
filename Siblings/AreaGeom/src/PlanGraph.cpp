/*
 * Cuts lines and arcs into a planar graph and reads closed loops off it. Add collects segments;
 * Build cuts them where they meet, snaps the ends to shared vertices, merges coincident pieces and
 * walks the faces, so it has to run before Faces, OuterBoundaries or Regions. Edge e stands for
 * two half-edges, 2e as stored and 2e+1 reversed, so he >> 1 gives the edge and he ^ 1 the
 * opposite side. A face keeps to the left of its half-edges, which makes inner faces positive in
 * area and the outer walk round a group of edges negative. RegionPieces repeats the whole cycle
 * with extra vertical cuts to open up holes.
 */
#include "AreaGeom/PlanGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace qnarea {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Box {
    double x0, y0, x1, y1;
};

// Growing by the tolerance keeps pairs that merely touch within it from being rejected by the box
// test in Build.
Box BoxOf(const PlanSeg& s, double grow)
{
    Box b{};
    s.Box(b.x0, b.y0, b.x1, b.y1);
    b.x0 -= grow;
    b.y0 -= grow;
    b.x1 += grow;
    b.y1 += grow;
    return b;
}

// Lowest, then leftmost.
bool LowerLeft(const V2& a, const V2& b)
{
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

// Rotates the loop without changing its cyclic order, so the result does not depend on which
// half-edge the walk happened to start from. SortByArea relies on this, since it compares loops of
// equal area by their first point.
PieceLoop StartLowerLeft(PieceLoop loop)
{
    if (loop.empty()) return loop;
    std::size_t best = 0;
    for (std::size_t i = 1; i < loop.size(); ++i)
        if (LowerLeft(loop[i].seg.A(), loop[best].seg.A())) best = i;
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
    return loop;
}

// Largest first. Loops must not be empty, because ties read the first piece of both.
void SortByArea(std::vector<PieceLoop>& loops)
{
    // Areas equal to 1e-9 of the largest count as a tie (a rounded key, so
    // that the order stays a strict one).
    std::vector<std::pair<double, PieceLoop>> keyed;
    double largest = 0.0;
    for (auto& l : loops) {
        const double a = std::fabs(LoopArea(SegsOf(l)));
        largest = std::max(largest, a);
        keyed.emplace_back(a, std::move(l));
    }
    // With a largest area of 100 the unit is 1e-7, so 40.00000001 and 40.00000002 both get the key
    // 400000000 and their start points decide. If the largest area is zero, a unit of 1 avoids
    // dividing by zero.
    const double unit = largest > 0.0 ? largest * 1e-9 : 1.0;
    for (auto& k : keyed) k.first = std::round(k.first / unit);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return LowerLeft(a.second.front().seg.A(), b.second.front().seg.A());
    });
    loops.clear();
    for (auto& k : keyed) loops.push_back(std::move(k.second));
}

}  // namespace

Loop SegsOf(const PieceLoop& loop)
{
    Loop out;
    out.reserve(loop.size());
    for (const GraphPiece& p : loop) out.push_back(p.seg);
    return out;
}

// The tolerance must be positive because Snap divides by it to find grid cells.
PlanGraph::PlanGraph(double tol) : m_tol(tol > 0.0 ? tol : 1e-9) {}

void PlanGraph::Add(const PlanSeg& seg, unsigned labels, int source)
{
    if (seg.Length() <= m_tol) return;
    m_inputs.push_back({seg, labels, source});
}

// Dropped edges stay in m_edges with alive cleared, since half-edge numbers are derived from their
// positions; hence the count instead of the size.
int PlanGraph::EdgeCount() const
{
    return static_cast<int>(std::count_if(m_edges.begin(), m_edges.end(), [](const Edge& e) { return e.alive; }));
}

// Returns the nearest vertex within the tolerance, or appends a new one. Cells are one tolerance
// wide, so a vertex close enough must lie in the 3 by 3 block around p. With tolerance 0.01, x =
// 0.995 falls in cell 99 and x = 1.003 in cell 100, yet they still find each other. A vertex keeps
// the position of the first point that made it.
int PlanGraph::Snap(const V2& p)
{
    const double cell = m_tol;
    const long long cx = static_cast<long long>(std::floor(p.x / cell));
    const long long cy = static_cast<long long>(std::floor(p.y / cell));
    int best = -1;
    double bestD = kInf;
    for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy) {
            auto it = m_grid.find({cx + dx, cy + dy});
            if (it == m_grid.end()) continue;
            for (int v : it->second) {
                const double d = Dist(m_verts[v], p);
                if (d <= m_tol && d < bestD) {
                    bestD = d;
                    best = v;
                }
            }
        }
    if (best >= 0) return best;
    m_verts.push_back(p);
    m_grid[{cx, cy}].push_back(static_cast<int>(m_verts.size()) - 1);
    return static_cast<int>(m_verts.size()) - 1;
}

// Starts from the stored inputs and clears the old vertices, edges and grid, so it can be run
// again. With prune false, dangling edges and bridges stay in the graph and are walked on both
// sides.
void PlanGraph::Build(bool prune)
{
    m_verts.clear();
    m_edges.clear();
    m_grid.clear();
    const std::size_t n = m_inputs.size();
    std::vector<Box> boxes(n);
    for (std::size_t i = 0; i < n; ++i) boxes[i] = BoxOf(m_inputs[i].seg, m_tol);

    // Cut parameters of every segment: its ends and where others meet it.
    std::vector<std::vector<double>> cuts(n, std::vector<double>{0.0, 1.0});
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return boxes[a].x0 < boxes[b].x0; });
    for (std::size_t oi = 0; oi < n; ++oi) {
        const std::size_t i = order[oi];
        for (std::size_t oj = oi + 1; oj < n; ++oj) {
            const std::size_t j = order[oj];
            // The order is by left edge, so no later box can reach back to this one either.
            if (boxes[j].x0 > boxes[i].x1) break;
            if (boxes[j].y0 > boxes[i].y1 || boxes[j].y1 < boxes[i].y0) continue;
            for (const SegHit& h : SegHits(m_inputs[i].seg, m_inputs[j].seg, m_tol)) {
                // Hits may lie slightly past an end, within the tolerance; clamping keeps the cuts
                // on the segment.
                cuts[i].push_back(std::clamp(h.t1, 0.0, 1.0));
                cuts[j].push_back(std::clamp(h.t2, 0.0, 1.0));
            }
        }
    }

    std::map<std::pair<int, int>, std::vector<int>> byEnds;
    for (std::size_t i = 0; i < n; ++i) {
        const PlanSeg& s = m_inputs[i].seg;
        auto& ts = cuts[i];
        std::sort(ts.begin(), ts.end());
        for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
            const double t0 = ts[k], t1 = ts[k + 1];
            if (t1 <= t0) continue;
            const int va = Snap(s.At(t0));
            const int vb = Snap(s.At(t1));
            // A piece whose ends snap together is dropped, so an edge has two different vertices.
            // Prune counts on that when it looks for the other end.
            if (va == vb) continue;
            const PlanSeg part = s.Part(t0, t1);
            Edge e;
            e.va = va;
            e.vb = vb;
            // Rebuilt on the snapped vertices so that neighbouring pieces share exact end points
            // and loops close; the bulge keeps the arc's swept angle.
            e.seg = PlanSeg(m_verts[va], m_verts[vb], part.Bulge());
            e.labels = m_inputs[i].labels;
            e.source = m_inputs[i].source;
            // One edge for pieces lying on each other.
            const auto key = std::minmax(va, vb);
            auto& same = byEnds[{key.first, key.second}];
            bool merged = false;
            for (int other : same) {
                // A chord and an arc can join the same two vertices, so the ends alone do not
                // prove a match; the middles have to agree as well. The middle is the same in
                // either direction, which lets opposite runs merge. The merged edge collects the
                // labels of both but keeps the source of the first.
                if (Dist(m_edges[other].seg.At(0.5), e.seg.At(0.5)) <= m_tol) {
                    m_edges[other].labels |= e.labels;
                    merged = true;
                    break;
                }
            }
            if (merged) continue;
            same.push_back(static_cast<int>(m_edges.size()));
            m_edges.push_back(e);
        }
    }

    if (!m_verts.empty()) {
        m_box[0] = m_box[2] = m_verts[0].x;
        m_box[1] = m_box[3] = m_verts[0].y;
        for (const V2& v : m_verts) {
            m_box[0] = std::min(m_box[0], v.x);
            m_box[1] = std::min(m_box[1], v.y);
            m_box[2] = std::max(m_box[2], v.x);
            m_box[3] = std::max(m_box[3], v.y);
        }
    }

    // The order matters: SortOutgoing lists the edges that Prune left alive, and Trace steps
    // through those lists.
    if (prune) Prune();
    SortOutgoing();
    Trace();
    if (!prune) return;
    // Bridges (the same face on both sides) bound nothing: drop them and
    // walk again until none is left.
    for (;;) {
        bool dropped = false;
        for (std::size_t e = 0; e < m_edges.size(); ++e) {
            if (!m_edges[e].alive) continue;
            // Take two squares joined by one line: its ends have degree 3, so Prune leaves it, but
            // the outer walk passes along both of its sides. A further round happens only after an
            // edge was dropped, so the loop ends.
            if (m_faceOf[2 * e] == m_faceOf[2 * e + 1]) {
                m_edges[e].alive = false;
                dropped = true;
            }
        }
        if (!dropped) break;
        Prune();
        SortOutgoing();
        Trace();
    }
}

// Strips dangling edges until no vertex of degree 1 is left. In an open chain a-b-c-d, the queue
// starts with a and d; removing c-d exposes c, then b, and the chain is eaten up from that end.
void PlanGraph::Prune()
{
    std::vector<int> degree(m_verts.size(), 0);
    std::vector<std::vector<int>> incident(m_verts.size());
    for (std::size_t e = 0; e < m_edges.size(); ++e) {
        if (!m_edges[e].alive) continue;
        ++degree[m_edges[e].va];
        ++degree[m_edges[e].vb];
        incident[m_edges[e].va].push_back(static_cast<int>(e));
        incident[m_edges[e].vb].push_back(static_cast<int>(e));
    }
    std::vector<int> queue;
    for (std::size_t v = 0; v < degree.size(); ++v)
        if (degree[v] == 1) queue.push_back(static_cast<int>(v));
    while (!queue.empty()) {
        const int v = queue.back();
        queue.pop_back();
        // The degree may have fallen to 0 since the vertex was queued, as happens to a in that
        // chain, and then there is nothing left to remove.
        if (degree[v] != 1) continue;
        for (int e : incident[v]) {
            if (!m_edges[e].alive) continue;
            m_edges[e].alive = false;
            const int other = m_edges[e].va == v ? m_edges[e].vb : m_edges[e].va;
            --degree[v];
            --degree[other];
            if (degree[other] == 1) queue.push_back(other);
            break;
        }
    }
}

PlanSeg PlanGraph::HalfSeg(int he) const
{
    const Edge& e = m_edges[he >> 1];
    return (he & 1) ? e.seg.Reversed() : e.seg;
}

// Lists the live half-edges leaving each vertex in angular order and records the position of each
// in its list, so that Next can find its place without searching. Dead half-edges keep position
// -1.
void PlanGraph::SortOutgoing()
{
    m_out.assign(m_verts.size(), {});
    m_posInOut.assign(m_edges.size() * 2, -1);
    for (std::size_t e = 0; e < m_edges.size(); ++e) {
        if (!m_edges[e].alive) continue;
        m_out[m_edges[e].va].push_back(static_cast<int>(2 * e));
        m_out[m_edges[e].vb].push_back(static_cast<int>(2 * e + 1));
    }
    for (auto& list : m_out) {
        std::vector<std::pair<std::pair<double, double>, int>> keyed;
        for (int he : list) {
            const PlanSeg s = HalfSeg(he);
            const V2 t = s.Tangent(0.0);
            keyed.push_back({{std::atan2(t.y, t.x), s.Curvature()}, he});
        }
        // Counter-clockwise by leaving direction; of two leaving the same
        // way, the one bending more to the left comes later.
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            // Tangents of a line and an arc that touch can differ by rounding; within 1e-10 they
            // count as one direction and the curvature decides.
            if (std::fabs(a.first.first - b.first.first) > 1e-10) return a.first.first < b.first.first;
            if (a.first.second != b.first.second) return a.first.second < b.first.second;
            return a.second < b.second;
        });
        for (std::size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
        for (std::size_t i = 0; i < list.size(); ++i) m_posInOut[list[i]] = static_cast<int>(i);
    }
}

// The twin he ^ 1 leaves the vertex where he arrives; its predecessor in counter-clockwise order
// is the next edge clockwise, which keeps the same face on the left. At a crossing listed south,
// east, north, west, arriving eastward gives the twin west at index 3, so the walk turns to north
// at index 2. At a dead end the list has one entry and the walk returns along the twin.
int PlanGraph::Next(int he) const
{
    const int v = Head(he);
    const auto& list = m_out[v];
    const int n = static_cast<int>(list.size());
    const int i = m_posInOut[he ^ 1];
    return list[(i - 1 + n) % n];
}

// Assigns each live half-edge to one face by following Next until it is back at the start. A lone
// 2 by 2 square yields two faces, with areas +4 for the inside and -4 for the outside. The step
// limit stops a walk that fails to close.
void PlanGraph::Trace()
{
    m_faceOf.assign(m_edges.size() * 2, -1);
    m_faces.clear();
    m_faceArea.clear();
    const int limit = static_cast<int>(m_edges.size()) * 2 + 2;
    for (std::size_t he = 0; he < m_edges.size() * 2; ++he) {
        if (!m_edges[he >> 1].alive || m_faceOf[he] != -1) continue;
        const int fid = static_cast<int>(m_faces.size());
        std::vector<int> hes;
        int h = static_cast<int>(he);
        int steps = 0;
        do {
            m_faceOf[h] = fid;
            hes.push_back(h);
            h = Next(h);
        } while (h != static_cast<int>(he) && ++steps < limit);
        Loop segs;
        for (int x : hes) segs.push_back(HalfSeg(x));
        m_faceArea.push_back(LoopArea(segs));
        m_faces.push_back(std::move(hes));
    }
}

PieceLoop PlanGraph::LoopOf(const std::vector<int>& hes) const
{
    PieceLoop loop;
    for (int he : hes) {
        const Edge& e = m_edges[he >> 1];
        loop.push_back({HalfSeg(he), e.labels, e.source});
    }
    return loop;
}

std::vector<PieceLoop> PlanGraph::Faces() const
{
    std::vector<PieceLoop> out;
    // Areas up to the tolerance squared count as slivers; the test also leaves out the negative
    // outer walks.
    const double eps = m_tol * m_tol;
    for (std::size_t f = 0; f < m_faces.size(); ++f)
        if (m_faceArea[f] > eps) out.push_back(StartLowerLeft(LoopOf(m_faces[f])));
    SortByArea(out);
    return out;
}

std::vector<PieceLoop> PlanGraph::OuterBoundaries() const
{
    std::vector<PieceLoop> cands;
    const double eps = m_tol * m_tol;
    for (std::size_t f = 0; f < m_faces.size(); ++f) {
        if (m_faceArea[f] >= -eps) continue;
        std::vector<int> rev;
        // Reversing both the order and the direction turns the clockwise walk a, b, c into c^1,
        // b^1, a^1, which joins end to end and runs counter-clockwise.
        for (auto it = m_faces[f].rbegin(); it != m_faces[f].rend(); ++it) rev.push_back(*it ^ 1);
        cands.push_back(LoopOf(rev));
    }
    std::vector<PieceLoop> out;
    for (std::size_t i = 0; i < cands.size(); ++i) {
        // Separate groups share no vertex, so one point of a group stands for the whole of it. A
        // square lying inside another is dropped here.
        const V2 probe = cands[i].front().seg.A();
        bool enclosed = false;
        for (std::size_t j = 0; j < cands.size() && !enclosed; ++j)
            if (j != i && LoopWinding(SegsOf(cands[j]), probe) != 0) enclosed = true;
        if (!enclosed) out.push_back(StartLowerLeft(cands[i]));
    }
    SortByArea(out);
    return out;
}

V2 PlanGraph::InnerPoint(int face) const
{
    // From the middle of the face's longest edge, straight into the face
    // (its left side), halfway to the nearest edge met.
    int best = m_faces[face].front();
    double bestLen = -1.0;
    for (int he : m_faces[face]) {
        const double l = m_edges[he >> 1].seg.Length();
        if (l > bestLen) {
            bestLen = l;
            best = he;
        }
    }
    const PlanSeg s = HalfSeg(best);
    const V2 m = s.At(0.5);
    const V2 dir = s.Tangent(0.5).left();
    const double reach = 2.0 * (std::hypot(m_box[2] - m_box[0], m_box[3] - m_box[1]) + 1.0);
    const PlanSeg ray(m, m + dir * reach, 0.0);
    // The ray starts on its own edge; this small parameter, scaled to the size of the coordinates,
    // keeps that hit at the start from counting as the nearest.
    const double skip = 1e-12 * (1.0 + std::fabs(m.x) + std::fabs(m.y)) / reach;
    double nearest = kInf;
    for (const Edge& e : m_edges) {
        if (!e.alive) continue;
        for (const SegHit& h : CarrierHits(ray, e.seg, 0.0)) {
            if (h.t1 <= skip || h.t1 > 1.0) continue;
            const double t2 = h.t2;
            const double eps2 = 1e-12;
            if (t2 < -eps2 || t2 > 1.0 + eps2) continue;
            // The ray is reach long, so t1 * reach is a distance. From the bottom side of a 2 by 2
            // square at the origin, the ray from (1, 0) meets the top at 2 and the result is (1,
            // 1).
            nearest = std::min(nearest, h.t1 * reach);
        }
    }
    if (!std::isfinite(nearest)) nearest = m_tol;
    return m + dir * (nearest / 2.0);
}

// Collects the borders of the faces for which inside holds at one inner point. That point speaks
// for the whole face, so the answer must not change within a face. Outers and holes are appended
// to, not cleared.
void PlanGraph::Regions(const std::function<bool(const V2&)>& inside, std::vector<PieceLoop>& outers,
                        std::vector<PieceLoop>& holes) const
{
    const double eps = m_tol * m_tol;
    std::vector<char> inR(m_faces.size(), 0);
    for (std::size_t f = 0; f < m_faces.size(); ++f)
        inR[f] = m_faceArea[f] > eps && inside(InnerPoint(static_cast<int>(f)));
    // The outer walk of a group of edges lying inside a face of another
    // group (an island) belongs to that face: the smallest face around it.
    std::vector<int> group(m_verts.size());
    std::iota(group.begin(), group.end(), 0);
    auto root = [&](int v) {
        while (group[v] != v) v = group[v] = group[group[v]];
        return v;
    };
    for (const Edge& e : m_edges)
        if (e.alive) group[root(e.va)] = root(e.vb);
    auto groupOf = [&](std::size_t face) { return root(Tail(m_faces[face].front())); };
    for (std::size_t c = 0; c < m_faces.size(); ++c) {
        if (m_faceArea[c] >= -eps) continue;
        const V2 probe = m_verts[Tail(m_faces[c].front())];
        const int own = groupOf(c);
        double best = kInf;
        int parent = -1;
        for (std::size_t f = 0; f < m_faces.size(); ++f) {
            if (m_faceArea[f] <= eps || m_faceArea[f] >= best || groupOf(f) == own) continue;
            Loop segs;
            for (int he : m_faces[f]) segs.push_back(HalfSeg(he));
            if (LoopWinding(segs, probe) != 0) {
                best = m_faceArea[f];
                parent = static_cast<int>(f);
            }
        }
        // A 2 by 2 square within a 10 by 10 one, both in the region, has its outer walk take the
        // state of the big face. Both sides then agree and the small outline is no border; without
        // this step it would come out as a hole.
        if (parent >= 0) inR[c] = inR[parent];
    }
    auto boundary = [&](int he) {
        const Edge& e = m_edges[he >> 1];
        if (!e.alive || !inR[m_faceOf[he]]) return false;
        // A cut edge counts as border even with the region on both sides, which is how a cut
        // splits a region in two.
        return !inR[m_faceOf[he ^ 1]] || (e.labels & kCutLabel) != 0;
    };
    std::vector<char> seen(m_edges.size() * 2, 0);
    const int limit = static_cast<int>(m_edges.size()) * 2 + 2;
    for (std::size_t start = 0; start < m_edges.size() * 2; ++start) {
        if (seen[start] || !boundary(static_cast<int>(start))) continue;
        std::vector<int> hes;
        int h = static_cast<int>(start);
        int steps = 0;
        do {
            seen[h] = 1;
            hes.push_back(h);
            const auto& list = m_out[Head(h)];
            const int n = static_cast<int>(list.size());
            const int i = m_posInOut[h ^ 1];
            int next = -1;
            for (int k = 1; k <= n; ++k) {
                // Turns like Next but passes over edges that are not border. At k = n the index
                // returns to the twin itself, so turning back is the last choice. The double
                // modulo keeps the index positive: i = 1, k = 3, n = 4 gives 2.
                const int g = list[((i - k) % n + n) % n];
                if (boundary(g)) {
                    next = g;
                    break;
                }
            }
            if (next < 0) break;
            h = next;
        } while (h != static_cast<int>(start) && ++steps < limit);
        PieceLoop loop = LoopOf(hes);
        if (LoopArea(SegsOf(loop)) > 0.0)
            outers.push_back(StartLowerLeft(std::move(loop)));
        else
            holes.push_back(std::move(loop));
    }
    SortByArea(outers);
}

// Returns the region as loops without holes by running a vertical cut through each hole found and
// building again. Cuts add up in the list over at most four rounds, and the outers of the last
// round run are returned.
std::vector<PieceLoop> RegionPieces(const std::vector<GraphPiece>& segs,
                                    const std::function<bool(const V2&)>& inside, double tol)
{
    std::vector<GraphPiece> all = segs;
    double x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
    for (const GraphPiece& p : segs) {
        double a, b, c, d;
        p.seg.Box(a, b, c, d);
        x0 = std::min(x0, a);
        y0 = std::min(y0, b);
        x1 = std::max(x1, c);
        y1 = std::max(y1, d);
    }
    std::vector<PieceLoop> outers;
    for (int round = 0; round < 4; ++round) {
        PlanGraph g(tol);
        for (const GraphPiece& p : all) g.Add(p.seg, p.labels, p.source);
        g.Build(true);
        std::vector<PieceLoop> holes;
        outers.clear();
        g.Regions(inside, outers, holes);
        if (holes.empty()) break;
        // Cuts overshoot the input box, by 3 for a height of 200, so they cross the outline fully;
        // the loose ends are pruned in Build. With no input the box stays infinite, but then no
        // hole is found and this line is not reached.
        const double margin = 1.0 + 0.01 * (y1 - y0);
        for (const PieceLoop& h : holes) {
            double a = kInf, c = -kInf;
            for (const GraphPiece& p : h) {
                double bx0, by0, bx1, by1;
                p.seg.Box(bx0, by0, bx1, by1);
                a = std::min(a, bx0);
                c = std::max(c, bx1);
            }
            // A later round (a hole the first cut missed) cuts off-centre.
            const double x = a + (c - a) * (0.5 + 0.1 * round);
            all.push_back({PlanSeg(V2{x, y0 - margin}, V2{x, y1 + margin}, 0.0), kCutLabel, -1});
        }
    }
    return outers;
}

}  // namespace qnarea
