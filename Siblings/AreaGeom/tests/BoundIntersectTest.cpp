// Box-overlap indexes.
#include <gtest/gtest.h>

#include "AreaGeom/BoundIntersect.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

using Ids = std::vector<std::int64_t>;

TEST(BoundIntersect, EveryRegionGetsItsOverlapsUnderBothKeys)
{
    CBoundIntersect index;
    index.AddRegion(10, 0, 0, 100, 100);
    index.AddRegion(20, 100, 0, 200, 100);    // touches 10 along x = 100
    index.AddRegion(30, 50, 50, 150, 150);    // overlaps 10 and 20
    index.AddRegion(40, 500, 500, 400, 400);  // corners swapped; overlaps nothing
    index.AddRegion(50, 200, 100, 300, 300);  // touches 20 at a corner only
    std::vector<_boundInItem> items{{99, {}}};  // appended to
    ASSERT_EQ(index.GetInBound(items), 5);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[1].id, 10);
    EXPECT_EQ(items[1].ids, (Ids{20, 30}));
    EXPECT_EQ(items[2].ids, (Ids{10, 30, 50}));
    EXPECT_EQ(items[3].ids, (Ids{10, 20}));
    EXPECT_EQ(items[4].id, 40);
    EXPECT_TRUE(items[4].ids.empty());
    EXPECT_EQ(items[5].ids, (Ids{20}));
}

// The pairs every region must get, by testing all pairs of boxes.
std::vector<Ids> AllPairs(const std::vector<_boundRegion>& boxes)
{
    std::vector<Ids> out(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            const _boundRegion& a = boxes[i];
            const _boundRegion& b = boxes[j];
            if (i != j && a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY)
                out[i].push_back(b.id);
        }
    return out;
}

// Many boxes on a coarse lattice, so that they touch, repeat and nest:
// each region lists exactly the regions a test of every pair finds, in the
// order they were added. Long thin boxes along both axes (walls), points,
// a box over everything and a box that is not a number are among them.
TEST(BoundIntersect, FindsTheSamePairsAsTestingEveryPair)
{
    std::mt19937 random(45);
    std::uniform_int_distribution<int> at(0, 60), size(0, 6), shape(0, 9);
    std::vector<_boundRegion> boxes;
    for (int i = 0; i < 1500; ++i) {
        const double x = at(random) * 10.0, y = at(random) * 10.0;
        double w = size(random) * 10.0, h = size(random) * 10.0;
        if (shape(random) == 0) w = 400.0;       // along x
        else if (shape(random) == 0) h = 400.0;  // along y
        boxes.push_back({i % 700, x, y, x + w, y + h});  // some keys twice
    }
    boxes.push_back({9000, -1e9, -1e9, 1e9, 1e9});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    boxes.push_back({9001, nan, 0, 10, 10});
    CBoundIntersect index;
    for (const _boundRegion& b : boxes) index.AddRegion(b.id, b.minX, b.minY, b.maxX, b.maxY);
    std::vector<_boundInItem> items;
    const std::size_t tests = CBoundIntersect::BoxTestsMade();
    ASSERT_EQ(index.GetInBound(items), static_cast<int>(boxes.size()));
    EXPECT_GT(CBoundIntersect::BoxTestsMade(), tests);
    const std::vector<Ids> expected = AllPairs(boxes);
    ASSERT_EQ(items.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].id, boxes[i].id);
        EXPECT_EQ(items[i].ids, expected[i]);
    }
    EXPECT_TRUE(items.back().ids.empty());  // the box that is not a number

    // A query box gets the positions a test of every box finds, ascending:
    // each region's own box, points on the lattice, a box given with its
    // corners swapped and one that is not a number; and after a region is
    // added, that one too.
    const auto expect = [&](const _boundRegion& q) {
        std::vector<std::size_t> want, got{7};
        const _boundRegion box{0, std::min(q.minX, q.maxX), std::min(q.minY, q.maxY), std::max(q.minX, q.maxX),
                               std::max(q.minY, q.maxY)};
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            const _boundRegion& b = boxes[j];
            if (b.minX <= box.maxX && box.minX <= b.maxX && b.minY <= box.maxY && box.minY <= b.maxY) want.push_back(j);
        }
        index.GetOverlapping(q.minX, q.minY, q.maxX, q.maxY, got);
        EXPECT_EQ(got, want) << q.minX << " " << q.minY << " " << q.maxX << " " << q.maxY;
    };
    for (std::size_t i = 0; i < boxes.size(); i += 7) expect(boxes[i]);
    for (int i = 0; i < 200; ++i) {
        const double x = at(random) * 10.0, y = at(random) * 10.0;
        expect({0, x, y, x, y});
    }
    expect({0, 300, 300, 250, 250});
    expect({0, nan, 0, 600, 600});
    boxes.push_back({9002, 10000, 10000, 10010, 10010});
    index.AddRegion(9002, 10000, 10000, 10010, 10010);
    expect({0, 10005, 10005, 10020, 10020});
    expect({0, 0, 0, 600, 600});
}

TEST(BoundIntersect, XAxisListOrdersRegionsByTheirLeftEdge)
{
    CBoundIntersect index;
    index.AddRegion(1, 300, 0, 400, 10);
    index.AddRegion(2, 0, 0, 100, 10);
    index.AddRegion(3, 100, 50, 200, 60);  // begins where 2 ends
    index.AddRegion(4, 0, 20, 50, 30);     // begins with 2
    const CIntersectIndex& x = index.GetIntersectIndex();
    ASSERT_EQ(x.size(), 8u);
    Ids begins;
    for (const auto& item : x)
        if (item.kind == 1) begins.push_back(item.region->id);
    EXPECT_EQ(begins, (Ids{2, 4, 3, 1}));
    // At x = 100 the beginning of 3 comes before the end of 2.
    EXPECT_EQ(x[3].region->id, 3);
    EXPECT_EQ(x[3].kind, 1);
    EXPECT_EQ(x[4].region->id, 2);
    EXPECT_EQ(x[4].kind, 2);
    index.Clear();
    EXPECT_EQ(index.GetRegionCount(), 0);
    EXPECT_TRUE(index.GetIntersectIndex().empty());
}

// A coordinate that is not a number, wherever it stands, leaves a box that
// overlaps nothing (not a thin box at the other coordinate), for the pairs,
// the query form and the X-axis list, where such boxes come last.
TEST(BoundIntersect, BoxesThatAreNotANumberOverlapNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const _boundRegion bad[] = {{11, nan, 0, 100, 100}, {12, 0, nan, 100, 100}, {13, 0, 0, nan, 100},
                                {14, 0, 0, 100, nan}, {15, 50, 50, nan, nan}};
    CBoundIntersect index;
    CRegionIntersect query;
    index.AddRegion(1, 0, 0, 100, 100);
    query.AddRegion(1, 0, 0, 100, 100);
    for (const _boundRegion& b : bad) {
        index.AddRegion(b.id, b.minX, b.minY, b.maxX, b.maxY);
        query.AddRegion(b.id, b.minX, b.minY, b.maxX, b.maxY);
    }
    index.AddRegion(2, 100, 100, 200, 200);  // touches 1 at a corner
    std::vector<_boundInItem> items;
    ASSERT_EQ(index.GetInBound(items), 7);
    EXPECT_EQ(items.front().ids, (Ids{2}));
    EXPECT_EQ(items.back().ids, (Ids{1}));
    for (std::size_t i = 1; i + 1 < items.size(); ++i) EXPECT_TRUE(items[i].ids.empty()) << items[i].id;
    Ids found;
    EXPECT_EQ(query.GetIntersects(1, found), 0);
    EXPECT_EQ(query.GetIntersects(13, found), 0);
    EXPECT_TRUE(found.empty());

    Ids begins;
    for (const auto& item : index.GetIntersectIndex())
        if (item.kind == 1) begins.push_back(item.region->id);
    EXPECT_EQ(begins, (Ids{1, 2, 11, 12, 13, 14, 15}));
}

TEST(RegionIntersect, RegionsOverlappingOneQueryBox)
{
    CRegionIntersect query;
    const double box[4] = {0, 0, 10, 10};
    query.AddRegion(7, 20, 20, 30, 30);
    query.AddRegion(8, 10, 10, 15, 15);  // touches the query's corner
    query.AddRegion(-1, box);
    query.AddRegion(9, 5, -5, 6, 1);
    Ids found{1};
    EXPECT_EQ(query.GetIntersects(-1, found), 2);
    EXPECT_EQ(found, (Ids{1, 8, 9}));
    EXPECT_EQ(query.GetIntersects(12345, found), 0);
}

}  // namespace
