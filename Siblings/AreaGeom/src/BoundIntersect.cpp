#include "AreaGeom/BoundIntersect.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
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
    // std::min and std::max would keep the number of a pair with one that
    // is not, leaving a thin box that overlaps its neighbours: such a box
    // overlaps nothing.
    if (std::isnan(minX) || std::isnan(minY) || std::isnan(maxX) || std::isnan(maxY))
        r.minX = r.minY = r.maxX = r.maxY = std::numeric_limits<double>::quiet_NaN();
    return r;
}

std::atomic<std::size_t> g_boundBoxTests{0};

bool Overlap(const _boundRegion& a, const _boundRegion& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

}  // namespace

namespace areageom {

// A box tree over the regions: each node holds the box around the regions
// of its range, split at the median of their centres along the wider axis
// until a few remain. Pairing the tree with itself tests only boxes whose
// nodes overlap, so the work grows near n log n (plus the pairs found) where
// a sweep along one axis tests every region against the whole band of
// regions that share its x range.
class BoundTree {
public:
    explicit BoundTree(std::vector<_boundRegion> boxes) : m_boxes(std::move(boxes)), m_order(m_boxes.size())
    {
        std::iota(m_order.begin(), m_order.end(), 0);
        if (!m_boxes.empty()) Build(0, m_boxes.size());
    }

    // Appends the positions of the boxes that overlap `box` (in tree order).
    void Query(const _boundRegion& box, std::vector<std::size_t>& out) const
    {
        if (!m_nodes.empty()) Query(0, box, out);
    }

    // Records every overlapping pair under both regions (by their position
    // in the list) and answers the box tests made.
    std::size_t Pairs(std::vector<std::vector<std::size_t>>& partners)
    {
        m_partners = &partners;
        m_tests = 0;
        if (!m_nodes.empty()) Self(0);
        return m_tests;
    }

private:
    static constexpr std::size_t kLeafSize = 4;

    struct Node {
        _boundRegion box;
        std::size_t begin = 0, end = 0;
        std::size_t left = 0, right = 0;  // children; none in a leaf
        bool leaf = true;
    };

    // A centre as the sort takes it: one that is not a number sorts last.
    static double Key(double lo, double hi)
    {
        const double c = 0.5 * lo + 0.5 * hi;
        return std::isnan(c) ? std::numeric_limits<double>::infinity() : c;
    }
    double KeyOf(std::size_t i, bool alongX) const
    {
        const _boundRegion& b = m_boxes[i];
        return alongX ? Key(b.minX, b.maxX) : Key(b.minY, b.maxY);
    }

    std::size_t Build(std::size_t begin, std::size_t end)
    {
        const std::size_t at = m_nodes.size();
        m_nodes.emplace_back();
        Node node;
        node.begin = begin;
        node.end = end;
        // Comparisons, not min and max: a coordinate that is not a number
        // leaves the node's box as it is (such a box overlaps nothing).
        const double inf = std::numeric_limits<double>::infinity();
        node.box.minX = node.box.minY = inf;
        node.box.maxX = node.box.maxY = -inf;
        double lo[2] = {inf, inf}, hi[2] = {-inf, -inf};  // of the centres, along x and y
        for (std::size_t k = begin; k < end; ++k) {
            const _boundRegion& b = m_boxes[m_order[k]];
            if (b.minX < node.box.minX) node.box.minX = b.minX;
            if (b.minY < node.box.minY) node.box.minY = b.minY;
            if (b.maxX > node.box.maxX) node.box.maxX = b.maxX;
            if (b.maxY > node.box.maxY) node.box.maxY = b.maxY;
            for (int axis = 0; axis < 2; ++axis) {
                const double c = KeyOf(m_order[k], axis == 0);
                if (c < lo[axis]) lo[axis] = c;
                if (c > hi[axis]) hi[axis] = c;
            }
        }
        if (end - begin > kLeafSize) {
            const bool alongX = !(hi[1] - lo[1] > hi[0] - lo[0]);
            const std::size_t mid = begin + (end - begin) / 2;
            std::nth_element(m_order.begin() + static_cast<std::ptrdiff_t>(begin),
                             m_order.begin() + static_cast<std::ptrdiff_t>(mid),
                             m_order.begin() + static_cast<std::ptrdiff_t>(end), [&](std::size_t a, std::size_t b) {
                                 const double ka = KeyOf(a, alongX), kb = KeyOf(b, alongX);
                                 return ka < kb || (ka == kb && a < b);
                             });
            node.leaf = false;
            node.left = Build(begin, mid);
            node.right = Build(mid, end);
        }
        m_nodes[at] = node;
        return at;
    }

    void Test(std::size_t i, std::size_t j)
    {
        ++m_tests;
        if (!Overlap(m_boxes[i], m_boxes[j])) return;
        (*m_partners)[i].push_back(j);
        (*m_partners)[j].push_back(i);
    }

    void Query(std::size_t at, const _boundRegion& box, std::vector<std::size_t>& out) const
    {
        const Node& node = m_nodes[at];
        if (!Overlap(node.box, box)) return;
        if (node.leaf) {
            for (std::size_t k = node.begin; k < node.end; ++k)
                if (Overlap(m_boxes[m_order[k]], box)) out.push_back(m_order[k]);
            return;
        }
        Query(node.left, box, out);
        Query(node.right, box, out);
    }

    // The pairs inside one node.
    void Self(std::size_t at)
    {
        const Node& node = m_nodes[at];
        if (node.leaf) {
            for (std::size_t a = node.begin; a < node.end; ++a)
                for (std::size_t b = a + 1; b < node.end; ++b) Test(m_order[a], m_order[b]);
            return;
        }
        Self(node.left);
        Self(node.right);
        Cross(node.left, node.right);
    }

    // The pairs with one region in each of two disjoint nodes.
    void Cross(std::size_t at, std::size_t other)
    {
        const Node& a = m_nodes[at];
        const Node& b = m_nodes[other];
        ++m_tests;
        if (!Overlap(a.box, b.box)) return;
        if (a.leaf && b.leaf) {
            for (std::size_t i = a.begin; i < a.end; ++i)
                for (std::size_t j = b.begin; j < b.end; ++j) Test(m_order[i], m_order[j]);
        } else if (a.leaf || (!b.leaf && b.end - b.begin > a.end - a.begin)) {
            Cross(at, b.left);
            Cross(at, b.right);
        } else {
            Cross(a.left, other);
            Cross(a.right, other);
        }
    }

    const std::vector<_boundRegion> m_boxes;
    std::vector<std::size_t> m_order;
    std::vector<Node> m_nodes;
    std::vector<std::vector<std::size_t>>* m_partners = nullptr;
    std::size_t m_tests = 0;
};

}  // namespace areageom

namespace {
using areageom::BoundTree;
}  // namespace

CBoundIntersect::CBoundIntersect() = default;
CBoundIntersect::~CBoundIntersect() = default;

void CBoundIntersect::AddRegion(std::int64_t id, double minX, double minY, double maxX, double maxY)
{
    m_regions.push_back(std::make_unique<_boundRegion>(MakeRegion(id, minX, minY, maxX, maxY)));
    m_index.clear();
    m_tree.reset();
}

void CBoundIntersect::Clear()
{
    m_regions.clear();
    m_index.clear();
    m_tree.reset();
}

void CBoundIntersect::GetOverlapping(double minX, double minY, double maxX, double maxY,
                                     std::vector<std::size_t>& positions) const
{
    positions.clear();
    if (!m_tree) {
        std::vector<_boundRegion> boxes;
        boxes.reserve(m_regions.size());
        for (const auto& r : m_regions) boxes.push_back(*r);
        m_tree = std::make_unique<BoundTree>(std::move(boxes));
    }
    m_tree->Query(MakeRegion(0, minX, minY, maxX, maxY), positions);
    std::sort(positions.begin(), positions.end());
}

int CBoundIntersect::GetInBound(std::vector<_boundInItem>& items) const
{
    const std::size_t n = m_regions.size();
    std::vector<_boundRegion> boxes;
    boxes.reserve(n);
    for (const auto& r : m_regions) boxes.push_back(*r);
    std::vector<std::vector<std::size_t>> partners(n);
    BoundTree tree(std::move(boxes));
    g_boundBoxTests.fetch_add(tree.Pairs(partners), std::memory_order_relaxed);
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
    // A box that is not a number goes last (a comparison with NaN would
    // break the sort's ordering).
    for (Keyed& k : keyed)
        if (std::isnan(k.x)) k.x = std::numeric_limits<double>::infinity();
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
