#include "AreaGeom/BoundIntersect.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <utility>

namespace {

_boundRegion MakeRegion(std::int64_t id, double minX, double minY, double maxX, double maxY)
{
    _boundRegion r;
    r.id = id;
    r.minX = std::min(minX, maxX);
    r.maxX = std::max(minX, maxX);
    r.minY = std::min(minY, maxY);
    r.maxY = std::max(minY, maxY);
    return r;
}

std::atomic<std::size_t> g_boundBoxTests{0};

bool Overlap(const _boundRegion& a, const _boundRegion& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

}  // namespace

void CBoundIntersect::AddRegion(std::int64_t id, double minX, double minY, double maxX, double maxY)
{
    m_regions.push_back(std::make_unique<_boundRegion>(MakeRegion(id, minX, minY, maxX, maxY)));
    m_index.clear();
}

void CBoundIntersect::Clear()
{
    m_regions.clear();
    m_index.clear();
}

int CBoundIntersect::GetInBound(std::vector<_boundInItem>& items) const
{
    const std::size_t n = m_regions.size();
    // Sweep along x: each region meets the regions that begin before it
    // ends.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return m_regions[a]->minX < m_regions[b]->minX; });
    std::vector<std::vector<std::size_t>> partners(n);
    std::size_t tests = 0;
    for (std::size_t oi = 0; oi < n; ++oi) {
        const _boundRegion& a = *m_regions[order[oi]];
        for (std::size_t oj = oi + 1; oj < n; ++oj) {
            const _boundRegion& b = *m_regions[order[oj]];
            if (b.minX > a.maxX) break;
            ++tests;
            if (Overlap(a, b)) {
                partners[order[oi]].push_back(order[oj]);
                partners[order[oj]].push_back(order[oi]);
            }
        }
    }
    g_boundBoxTests.fetch_add(tests, std::memory_order_relaxed);
    for (std::size_t i = 0; i < n; ++i) {
        std::sort(partners[i].begin(), partners[i].end());
        _boundInItem item;
        item.id = m_regions[i]->id;
        for (std::size_t j : partners[i]) item.ids.push_back(m_regions[j]->id);
        items.push_back(std::move(item));
    }
    return static_cast<int>(n);
}

std::size_t CBoundIntersect::BoxTestsMade() { return g_boundBoxTests.load(std::memory_order_relaxed); }

const CIntersectIndex& CBoundIntersect::GetIntersectIndex()
{
    m_index.clear();
    struct Keyed {
        double x;
        unsigned char kind;
        std::size_t order;
        const _boundRegion* region;
    };
    std::vector<Keyed> keyed;
    for (std::size_t i = 0; i < m_regions.size(); ++i) {
        keyed.push_back({m_regions[i]->minX, 1, i, m_regions[i].get()});
        keyed.push_back({m_regions[i]->maxX, 2, i, m_regions[i].get()});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.x != b.x) return a.x < b.x;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.order < b.order;
    });
    for (const Keyed& k : keyed) m_index.push_back({k.region, k.kind});
    return m_index;
}

void CRegionIntersect::AddRegion(std::int64_t id, double minX, double minY, double maxX, double maxY)
{
    m_regions.push_back(MakeRegion(id, minX, minY, maxX, maxY));
}

int CRegionIntersect::GetIntersects(std::int64_t id, std::vector<std::int64_t>& ids) const
{
    const auto q = std::find_if(m_regions.begin(), m_regions.end(), [&](const _boundRegion& r) { return r.id == id; });
    if (q == m_regions.end()) return 0;
    int count = 0;
    for (auto it = m_regions.begin(); it != m_regions.end(); ++it) {
        if (it == q || !Overlap(*it, *q)) continue;
        ids.push_back(it->id);
        ++count;
    }
    return count;
}
