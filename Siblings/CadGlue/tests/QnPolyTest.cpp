// Outlines of drawing objects as polylines, copies, and vertex arrays.
#include <cmath>
#include <numbers>

#include "CadGlue/PointConv.h"
#include "CadGlue/QnPoly.h"
#include "DrawingFixture.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbText.h"

namespace {

using cadgluetest::DrawingTest;

// The expected or measured figures of one polyline, so that a table row can be compared field by
// field.
struct Outline {
    int verts;
    bool closed;
    double length, area;
};

// The length is the distance at the end parameter, so it includes the closing edge and the arcs.
// For an open polyline the area is taken as if a chord closed it: a half circle of radius 2 gives
// 2 pi.
Outline Describe(const AcDbPolyline& pl)
{
    double end = 0, len = 0, area = 0;
    pl.getEndParam(end);
    pl.getDistAtParam(end, len);
    pl.getArea(area);
    return {static_cast<int>(pl.numVerts()), pl.isClosed(), len, area};
}

class QnPolyTest : public DrawingTest {};

TEST_F(QnPolyTest, OutlinesOfCurves)
{
    // A straight edge of 10, then a half circle of radius 5 (bulge 1 over a chord of 10), then the
    // closing diagonal. The length is 10 + 5 pi + sqrt(200); the area is the triangle's 50 plus
    // the half disc's 12.5 pi, as the arc swells outwards.
    auto* src = new AcDbPolyline;
    src->addVertexAt(0, AcGePoint2d(0, 0), 0, 2, 2);
    src->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
    src->addVertexAt(2, AcGePoint2d(10, 10));
    src->setClosed(true);
    // A circle becomes two half-circle segments, hence two vertices and closed. The arc with its
    // normal pointing down is a quarter of radius 2: length pi, and area pi for the sector less 2
    // for the triangle.
    const struct {
        AcDbObjectId id;
        int ok;
        Outline outline;
    } cases[] = {
        {Append(new AcDbLine(AcGePoint3d(1, 1, 5), AcGePoint3d(4, 5, 5))), 1, {2, false, 5.0, 0.0}},
        {Append(new AcDbArc(AcGePoint3d(0, 0, 0), 2, 0, std::numbers::pi)), 1, {2, false, 2 * std::numbers::pi, 2 * std::numbers::pi}},
        {Append(new AcDbArc(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 2, 0, std::numbers::pi / 2)), 1, {2, false, std::numbers::pi, std::numbers::pi - 2}},
        {Append(new AcDbCircle(AcGePoint3d(3, 3, 0), AcGeVector3d(0, 0, 1), 1)), 1, {2, true, 2 * std::numbers::pi, std::numbers::pi}},
        {Append(src), 1, {3, true, 10 + 5 * std::numbers::pi + std::sqrt(200.0), 50 + 12.5 * std::numbers::pi}},
    };
    for (const auto& c : cases) {
        AcDbPolyline pl;
        ASSERT_EQ(QnPoly::AssignPoly(c.id, pl), c.ok);
        const Outline o = Describe(pl);
        EXPECT_EQ(o.verts, c.outline.verts);
        EXPECT_EQ(o.closed, c.outline.closed);
        EXPECT_NEAR(o.length, c.outline.length, 1e-9);
        EXPECT_NEAR(o.area, c.outline.area, 1e-9);
    }
    AcDbPolyline pl;
    const AcDbObjectId text = Append(new AcDbText(AcGePoint3d(0, 0, 0), "T", AcDbObjectId::kNull, 1.0));
    // Text has no outline, so the call fails.
    EXPECT_EQ(QnPoly::AssignPoly(text, pl), 0);
    EXPECT_EQ(QnPoly::IsClose(cases[3].id), 1);
    EXPECT_EQ(QnPoly::IsClose(cases[0].id), 0);
    EXPECT_EQ(QnPoly::IsClose(text), 0);
}

TEST_F(QnPolyTest, CopiesWithAndWithoutWidths)
{
    AcDbPolyline src;
    src.addVertexAt(0, AcGePoint2d(0, 0), 0.5, 3, 4);
    src.addVertexAt(1, AcGePoint2d(10, 0));
    src.setElevation(7);
    AcDbPolyline copy, bare;
    ASSERT_EQ(QnPoly::AssignPoly(src, copy), 1);
    // Drops the widths only; the bulge of 0.5 must survive, otherwise the arc would turn straight.
    ASSERT_EQ(QnPoly::CopyPolyNoWidth(src, bare), 1);
    double sw = 0, ew = 0, bulge = 0;
    copy.getWidthsAt(0, sw, ew);
    EXPECT_DOUBLE_EQ(sw, 3);
    EXPECT_DOUBLE_EQ(copy.elevation(), 7);
    bare.getWidthsAt(0, sw, ew);
    bare.getBulgeAt(0, bulge);
    EXPECT_DOUBLE_EQ(sw, 0);
    EXPECT_DOUBLE_EQ(bulge, 0.5);
    // Clearing the target before reading the source would lose both vertices here.
    EXPECT_EQ(QnPoly::AssignPoly(copy, copy), 1);  // onto itself
    EXPECT_EQ(copy.numVerts(), 2u);
}

TEST_F(QnPolyTest, VerticesAndBulgesRoundTrip)
{
    AcDbPolyline pl;
    // Set before the reset to show that replacing the vertices keeps the closed flag. The
    // elevation comes from the z of the points.
    pl.setClosed(true);
    const AcGePoint3dArray pts{{0, 0, 3}, {10, 0, 3}, {10, 10, 3}};
    ASSERT_EQ(QnPoly::ResetPlPtAndBugle(&pl, pts, {0.0, 1.0}), 1);  // the last bulge missing: 0
    EXPECT_TRUE(pl.isClosed());
    EXPECT_DOUBLE_EQ(pl.elevation(), 3);
    AcGePoint3dArray back;
    AcGeDoubleArray bulges;
    ASSERT_EQ(QnPoly::GetPlPtAndBugle(&pl, back, bulges), 1);
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(back[i].isEqualTo(pts[i]));
    EXPECT_EQ(bulges, (AcGeDoubleArray{0.0, 1.0, 0.0}));
    // An empty point list is refused, and the three old vertices remain.
    EXPECT_EQ(QnPoly::ResetPlPtAndBugle(&pl, {}, {}), 0);
    EXPECT_EQ(pl.numVerts(), 3u);

    // The starting point must be gone afterwards: the conversion replaces the array and returns
    // the number of points written.
    AcGePoint2dArray plan{{9, 9}};
    ASSERT_EQ(qncommon::Change3DptsTo2D(back, plan), 3);
    EXPECT_EQ(plan, (AcGePoint2dArray{{0, 0}, {10, 0}, {10, 10}}));
    AcGePoint2dArray own;
    ASSERT_EQ(QnPoly::GetPlPtAndBugle(&pl, own, bulges), 1);
    EXPECT_EQ(own, plan);
    AcDbPolyline rebuilt;
    // Without a last argument the polyline is built closed.
    ASSERT_EQ(QnPoly::AssignPoly(plan, bulges, rebuilt), 1);
    EXPECT_TRUE(rebuilt.isClosed());
    EXPECT_EQ(rebuilt.numVerts(), 3u);
    EXPECT_EQ(QnPoly::GetPlPtAndBugle(static_cast<const AcDbPolyline*>(nullptr), back, bulges), 0);
}

TEST_F(QnPolyTest, AResidentPolylineNotOpenForWriteIsLeftAlone)
{
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 0));
    const AcDbObjectId id = Append(pl);
    AcDbObjectPointer<AcDbPolyline> read(id, AcDb::kForRead);
    ASSERT_TRUE(read);
    AcGePoint2dArray pts{{1, 1}, {2, 2}};
    // The points themselves are usable and false merely asks for an open polyline, so the refusal
    // is due to the read-only opening. The single old vertex must still be there.
    EXPECT_EQ(QnPoly::AssignPoly(pts, {}, *read.object(), false), 0);
    EXPECT_EQ(read->numVerts(), 1u);
}

}  // namespace
