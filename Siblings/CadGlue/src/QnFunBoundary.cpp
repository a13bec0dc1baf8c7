// Rectangles by two corners, the box of two points, and the loops a set of
// curves encloses.
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "CadGlue/CurveEdit.h"
#include "CadGlue/GUtilDb.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbPolyline.h"

namespace QnFun::geo {

void GetMinAndMaxPt(const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& min, AcGePoint3d& max)
{
    min.set(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    max.set(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

}  // namespace QnFun::geo

namespace QnFun::ent {

int CreateRecBy2Pt(const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectId& id, AcDbDatabase* db)
{
    AcGePoint3d lo, hi;
    geo::GetMinAndMaxPt(a, b, lo, hi);
    if (!(hi.x - lo.x > geo::CalTol()) || !(hi.y - lo.y > geo::CalTol())) return 0;
    auto* pl = new AcDbPolyline;
    const AcGePoint2d corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (unsigned i = 0; i < 4; ++i) pl->addVertexAt(i, corners[i]);
    pl->setClosed(true);
    pl->setElevation(a.z);
    const AcDbObjectId made = CGUtilDb::append(pl, db ? db : acdbHostApplicationServices()->workingDatabase());
    if (made.isNull()) return 0;
    id = made;
    return 1;
}

namespace {

// The end points of the curves as graph nodes (points within CalTol() are
// one node).
struct Nodes {
    std::vector<AcGePoint3d> pts;
    int Of(const AcGePoint3d& p)
    {
        for (std::size_t i = 0; i < pts.size(); ++i)
            if (std::hypot(pts[i].x - p.x, pts[i].y - p.y) < geo::CalTol()) return static_cast<int>(i);
        pts.push_back(p);
        return static_cast<int>(pts.size()) - 1;
    }
};

}  // namespace

int CreateBoundary(const AcDbObjectIdArray& curves, AcDbObjectIdArray& boundaries)
{
    // The curves as edges between their end nodes; an edge joining two
    // nodes the earlier edges already connect closes a loop: that edge and
    // the path between its nodes.
    Nodes nodes;
    struct Edge {
        AcDbObjectId id;
        int a, b;
    };
    std::vector<Edge> edges;
    for (const AcDbObjectId& id : curves) {
        AcGePoint3d s, e;
        if (!geo::GetEndPt(id, s, e)) continue;
        edges.push_back({id, nodes.Of(s), nodes.Of(e)});
    }
    std::vector<std::vector<std::pair<int, std::size_t>>> adj(nodes.pts.size());
    int made = 0;
    for (std::size_t k = 0; k < edges.size(); ++k) {
        const Edge& edge = edges[k];
        std::vector<std::size_t> loop;
        if (edge.a == edge.b) {
            loop.push_back(k);  // a closed curve on its own
        } else {
            // The path from a to b over the edges so far (breadth first).
            std::vector<long> from(nodes.pts.size(), -1);
            std::vector<std::size_t> via(nodes.pts.size(), 0);
            std::vector<int> queue{edge.a};
            from[edge.a] = edge.a;
            for (std::size_t q = 0; q < queue.size() && from[edge.b] < 0; ++q)
                for (const auto& [next, e] : adj[queue[q]])
                    if (from[next] < 0) {
                        from[next] = queue[q];
                        via[next] = e;
                        queue.push_back(next);
                    }
            if (from[edge.b] >= 0) {
                loop.push_back(k);
                for (int n = edge.b; n != edge.a; n = static_cast<int>(from[n])) loop.push_back(via[n]);
            }
        }
        adj[edge.a].push_back({edge.b, k});
        adj[edge.b].push_back({edge.a, k});
        if (loop.empty()) continue;
        AcDbObjectIdArray copies, joined;
        for (std::size_t e : loop) {
            AcDbObjectId copy;
            if (CopyGeo(edges[e].id, copy)) copies.push_back(copy);
        }
        if (copies.size() != loop.size() || !QnPoly::JoinCurve(copies, geo::CalTol(), joined)) {
            Erase(copies);
            continue;
        }
        for (const AcDbObjectId& id : joined) {
            if (QnPoly::IsClose(id)) {
                boundaries.push_back(id);
                ++made;
            } else {
                Erase(id);
            }
        }
    }
    return made ? 1 : 0;
}

}  // namespace QnFun::ent
