// The pieces two slab outlines share: the overlap of collinear straight
// edges in the first outline's running direction, and an arc edge both hold.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "Host/AcDbPolyline.h"
#include "SlabKit/CBanExport.h"

namespace {

// The closed outline of the corners, each with the bulge of the edge it
// starts.
CGeArea Area(const std::vector<AcGePoint3d>& corners)
{
    AcDbPolyline pl;
    for (unsigned i = 0; i < corners.size(); ++i) pl.addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y), corners[i].z);
    pl.setClosed(true);
    CGeArea area;
    area.ResignFrom(&pl);
    return area;
}

TEST(SuperpositionEdgeTest, CollinearEdgesShareTheirOverlap)
{
    // x = 6000 from 0 to 8000 against x = 6000 from 2000 to 10000.
    const CGeArea west = Area({{0, 0, 0}, {6000, 0, 0}, {6000, 8000, 0}, {0, 8000, 0}});
    const CGeArea east = Area({{6000, 2000, 0}, {9000, 2000, 0}, {9000, 10000, 0}, {6000, 10000, 0}});
    std::vector<CGeBorder> pieces;
    EXPECT_EQ(CBanExport::GetSuperpositionEdge(west, east, pieces), 1);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].GetPointBegin().isEqualTo(AcGePoint3d(6000, 2000, 0)));
    EXPECT_TRUE(pieces[0].GetPointEnd().isEqualTo(AcGePoint3d(6000, 8000, 0)));
    // Apart by 1: nothing shared.
    pieces.clear();
    const CGeArea apart = Area({{6001, 0, 0}, {9000, 0, 0}, {9000, 8000, 0}, {6001, 8000, 0}});
    EXPECT_EQ(CBanExport::GetSuperpositionEdge(west, apart, pieces), 0);
    EXPECT_TRUE(pieces.empty());
}

TEST(SuperpositionEdgeTest, AnArcEdgeHeldByBothIsShared)
{
    const CGeArea west = Area({{0, 0, 0}, {6000, 0, 0.2}, {6000, 8000, 0}, {0, 8000, 0}});
    const CGeArea east = Area({{6000, 0, 0}, {12000, 0, 0}, {12000, 8000, 0}, {6000, 8000, -0.2}});
    std::vector<CGeBorder> pieces;
    EXPECT_EQ(CBanExport::GetSuperpositionEdge(west, east, pieces), 1);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(pieces[0].GetBulge(), 0.2);
}

TEST(SuperpositionEdgeTest, ArcsOfOneCircleShareTheirCommonPart)
{
    // The unit circle scaled to 1000 about the origin: a runs anticlockwise
    // from 0 to 90 degrees (bulge tan(90/4)), b from 45 to 135 degrees,
    // or back from 135 to 45; they share 45..90, a quarter of a's way round
    // being half of it: bulge tan(45/4) = 0.198912.
    const double r = 1000.0, h = r * std::sqrt(0.5);
    const double quarter = std::tan(M_PI / 8), eighth = std::tan(M_PI / 16);
    const CGeArea a = Area({{r, 0, quarter}, {0, r, 0}, {0, 0, 0}});
    struct Case {
        const char* name;
        CGeArea b;
    } cases[] = {
        {"the same way", Area({{h, h, quarter}, {-h, h, 0}, {0, 0, 0}})},
        {"the other way", Area({{-h, h, -quarter}, {h, h, 0}, {0, 0, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CGeBorder> pieces;
        EXPECT_EQ(CBanExport::GetSuperpositionEdge(a, c.b, pieces), 1);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_TRUE(pieces[0].GetPointBegin().isEqualTo(AcGePoint3d(h, h, 0), AcGeTol(1e-6, 1e-6)));
        EXPECT_TRUE(pieces[0].GetPointEnd().isEqualTo(AcGePoint3d(0, r, 0), AcGeTol(1e-6, 1e-6)));
        EXPECT_NEAR(pieces[0].GetBulge(), eighth, 1e-12);
    }
    // An arc of another circle through the same points shares nothing, nor
    // does one of the same circle beyond a's end.
    std::vector<CGeBorder> none;
    EXPECT_EQ(CBanExport::GetSuperpositionEdge(a, Area({{r, 0, 0.5}, {0, r, 0}, {r, r, 0}}), none), 0);
    EXPECT_EQ(CBanExport::GetSuperpositionEdge(a, Area({{-h, h, quarter}, {-h, -h, 0}, {0, 0, 0}}), none), 0);
    EXPECT_TRUE(none.empty());
}

}  // namespace
