// Borders of drawing objects, and the polyline tests that take object ids.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/GeArea.h"
#include "AreaGeom/QNGeoOpr.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEllipse.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "TestShapes.h"

namespace {


// Gives each test its own database and a helper to fill its model space.
class DrawingObjects : public ::testing::Test {
protected:
    AcDbObjectId Add(AcDbEntity* e)
    {
        AcDbBlockTableRecord* ms = nullptr;
        acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        ms->appendAcDbEntity(id, e);
        // Both the entity and the block are closed here, so the code under test can open them
        // again by id.
        e->close();
        ms->close();
        return id;
    }
    AcDbDatabase db;
};

TEST_F(DrawingObjects, BordersInPlanWithTheirObject)
{
    // A polyline seen from below: its bulges turn to plan, and a segment
    // between repeated vertices is a null border.
    auto* pl = new AcDbPolyline;
    // The bulge of 1.0 makes the first segment a half circle; the repeated (100, 0) makes the
    // second one null.
    areatest::Fill(*pl, {{0, 0, 1.0}, {100, 0}, {100, 0}, {100, 50}}, false);
    pl->setNormal(AcGeVector3d(0, 0, -1));
    const AcDbObjectId plId = Add(pl);
    std::vector<CGeBorder> b;
    ASSERT_EQ(AreaOpr::GetBorderFrom(plId, b), 1);
    ASSERT_EQ(b.size(), 3u);
    // Mirroring x reverses the turning direction, so the bulge changes sign while its size stays
    // 1.
    EXPECT_DOUBLE_EQ(b[0].GetBulge(), -1.0);
    EXPECT_NEAR(b[0].GetPointEnd().x, -100.0, 1e-9);  // x mirrored seen from below
    EXPECT_EQ(b[1].IsNull(), 1);
    EXPECT_EQ(b[2].GetAttachObj(), plId);

    // A circle is two half circles; an ellipse 16 arcs; a line one border.
    const AcDbObjectId circle = Add(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 10.0));
    CGeArea disc;
    ASSERT_EQ(disc.ResignFrom(circle), 1);
    EXPECT_EQ(disc.GetBorderCount(), 2);
    EXPECT_NEAR(disc.GetArea(), std::numbers::pi * 100.0, 1e-9);
    const AcDbObjectId ell =
        Add(new AcDbEllipse(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(300, 0, 0), 0.5));
    CGeArea oval;
    ASSERT_EQ(oval.ResignFrom(ell), 1);
    EXPECT_EQ(oval.GetBorderCount(), 16);
    // The arcs only approximate the ellipse, so its area may be off by a thousandth, about 141 of
    // 141372; the circle above is held to 1e-9.
    EXPECT_NEAR(oval.GetArea(), std::numbers::pi * 300.0 * 150.0, std::numbers::pi * 300.0 * 150.0 * 1e-3);
    const AcDbObjectId line = Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0)));
    b.clear();
    ASSERT_EQ(AreaOpr::GetBorderFrom(line, b), 1);
    EXPECT_EQ(b.size(), 1u);
    CGeArea notClosed;
    // A single line has a border but encloses nothing, so no area can be made from it.
    EXPECT_EQ(notClosed.ResignFrom(line), 0);
    // The model space is a valid id but not a drawing curve, and yields no borders.
    EXPECT_EQ(AreaOpr::GetBorderFrom(db.modelSpaceId(), b), 0);
}

TEST_F(DrawingObjects, PolylineAgainstObjects)
{
    auto* sq = new AcDbPolyline;
    areatest::Rect(*sq, 0, 0, 100, 100);
    const AcDbObjectId sqId = Add(sq);
    // Runs from x = -10 to 110 at y = 50, so it crosses the left and right sides: the two points
    // expected below.
    const AcDbObjectId across = Add(new AcDbLine(AcGePoint3d(-10, 50, 0), AcGePoint3d(110, 50, 0)));
    const AcDbObjectId inner = Add(new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 10.0));
    const AcDbObjectId far = Add(new AcDbCircle(AcGePoint3d(500, 50, 0), AcGeVector3d::kZAxis, 10.0));

    AcDbPolyline probe;
    areatest::Rect(probe, 0, 0, 100, 100);
    AcGePoint3dArray pts;
    ASSERT_EQ(CQNGeoOpr::Instance()->IntersectPoly(&probe, across, pts), 1);
    ASSERT_EQ(pts.size(), 2u);
    // The circle lies wholly inside and never meets the square's sides: no crossing, although the
    // next check reports it as covered.
    EXPECT_EQ(CQNGeoOpr::Instance()->IntersectPoly(&probe, inner, pts), 0);

    EXPECT_EQ(CQNGeoOpr::Instance()->IsIntersectOrCover(sqId, inner, 1.0), 1);  // covers it
    // Swapping the arguments exercises the other containment test, where the second curve encloses
    // the first.
    EXPECT_EQ(CQNGeoOpr::Instance()->IsIntersectOrCover(inner, sqId, 1.0), 1);
    // The far circle begins at x = 490, a gap of 390 from the square against a tolerance of 1.
    EXPECT_EQ(CQNGeoOpr::Instance()->IsIntersectOrCover(sqId, far, 1.0), 0);
    // The point is 5 from the centre of a circle of radius 10. The line in the next check is open,
    // so nothing can be inside it.
    EXPECT_EQ(CQNGeoOpr::Instance()->IsPtIn(AcGePoint3d(50, 55, 0), inner), eGePtInside);
    EXPECT_EQ(CQNGeoOpr::Instance()->IsPtIn(AcGePoint3d(50, 55, 0), across), eGePtOutside);
}

}  // namespace
