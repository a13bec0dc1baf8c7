// The pieces two slab outlines share: the overlap of collinear straight
// edges in the first outline's running direction, and an arc edge both hold.
#include <gtest/gtest.h>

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

}  // namespace
