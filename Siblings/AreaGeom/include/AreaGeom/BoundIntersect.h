// Box-overlap indexes: regions are keys (64-bit) with plan boxes (minimum x,
// minimum y, maximum x, maximum y), and the index tells which boxes overlap.
//
// Boxes are closed: boxes that only touch (a shared edge or corner) count as
// overlapping. A region never lists itself; an overlapping pair is listed
// under both keys. The same key added twice is two regions (each lists the
// other when their boxes overlap).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct _boundRegion {
    std::int64_t id = 0;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
};

// One entry of CBoundIntersect::GetInBound: a region's key and the keys of
// the regions whose boxes overlap its box, in the order they were added.
struct _boundInItem {
    std::int64_t id = 0;
    std::vector<std::int64_t> ids;
};

// An item of the X-axis list: kind 1 where a region's box begins (its
// minimum x), kind 2 where it ends (its maximum x).
struct _intersectIndexItem {
    const _boundRegion* region = nullptr;
    unsigned char kind = 0;
};
// Sorted by x; at one x the beginnings come before the ends, and items of
// one kind at one x keep the order the regions were added in. So the kind-1
// items give the regions ordered by their minimum x.
using CIntersectIndex = std::vector<_intersectIndexItem>;

namespace areageom {
class BoundTree;
}

class CBoundIntersect {
public:
    CBoundIntersect();
    ~CBoundIntersect();
    CBoundIntersect(const CBoundIntersect&) = delete;
    CBoundIntersect& operator=(const CBoundIntersect&) = delete;

    // A box whose minimum lies above its maximum is taken with its corners
    // swapped; a box with a coordinate that is not a number overlaps nothing
    // and comes last in the X-axis list.
    void AddRegion(std::int64_t id, double minX, double minY, double maxX, double maxY);
    void AddRegion(std::int64_t id, const double box[4]) { AddRegion(id, box[0], box[1], box[2], box[3]); }
    int GetRegionCount() const { return static_cast<int>(m_regions.size()); }
    void Clear();

    // Appends one item per region, in the order the regions were added
    // (also a region that overlaps none, with an empty list). Answers the
    // number of items appended.
    int GetInBound(std::vector<_boundInItem>& items) const;
    // The box-overlap tests that GetInBound has made so far, by every index
    // of the process: a measure of its work for the benchmarks.
    static std::size_t BoxTestsMade();
    // The X-axis list of the regions as they are now.
    const CIntersectIndex& GetIntersectIndex();
    // Sets `positions` to those (from 0, in the order the regions were
    // added, ascending) of the regions whose boxes overlap the box (closed,
    // as above; corners taken in either order; a box with a coordinate that
    // is not a number overlaps nothing). The first query after a change
    // builds a box tree over the regions, so that the queries that follow
    // each test near log n boxes (plus those found).
    void GetOverlapping(double minX, double minY, double maxX, double maxY, std::vector<std::size_t>& positions) const;

private:
    // Stable addresses: the X-axis items point at the regions.
    std::vector<std::unique_ptr<_boundRegion>> m_regions;
    CIntersectIndex m_index;
    mutable std::unique_ptr<areageom::BoundTree> m_tree;  // for the queries; none after a change
};

// The query form: the regions overlapping one region's box.
class CRegionIntersect {
public:
    void AddRegion(std::int64_t id, double minX, double minY, double maxX, double maxY);
    void AddRegion(std::int64_t id, const double box[4]) { AddRegion(id, box[0], box[1], box[2], box[3]); }
    void Clear() { m_regions.clear(); }
    // Appends, in the order they were added, the keys of the regions whose
    // boxes overlap the box of the (first) region with key `id`, that region
    // itself left out. Answers the number appended; 0 also when no region
    // has the key.
    int GetIntersects(std::int64_t id, std::vector<std::int64_t>& ids) const;

private:
    std::vector<_boundRegion> m_regions;
};
