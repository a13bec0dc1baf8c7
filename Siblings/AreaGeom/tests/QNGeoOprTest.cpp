// Polyline tests and offsets, the polyline maker and ellipse arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "AreaGeom/Qn3DOpr.h"
#include "AreaGeom/QNGeoOpr.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEllipse.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "TestShapes.h"
#include "PointOf.h"

namespace {

using areatest::Fill;

double AreaOf(const AcDbPolyline& pl)
{
    double a = 0.0;
    pl.getArea(a);
    return a;
}

AcGePoint2d Vertex(const AcDbPolyline& pl, unsigned int i)
{
    AcGePoint2d p;
    pl.getPointAt(i, p);
    return p;
}

CQNGeoOpr& Geo() { return *CQNGeoOpr::Instance(); }

TEST(QNGeoOpr, PointInPolyline)
{
    AcDbPolyline tunnel;
    areatest::Tunnel(tunnel);
    EXPECT_EQ(Geo().IsPtIn(P(2000, 4900), &tunnel), eGePtInside);
    EXPECT_EQ(Geo().IsPtIn(P(2000, 5000), &tunnel), eGePtOnOutline);
    EXPECT_EQ(Geo().IsPtIn(P(3900, 4900), &tunnel), eGePtOutside);
    // Seen from below, the same plan outline.
    AcDbPolyline flipped;
    Fill(flipped, {{0, 0}, {-10, 0}, {-10, 10}, {0, 10}});
    flipped.setNormal(AcGeVector3d(0, 0, -1));
    EXPECT_EQ(Geo().IsPtIn(P(5, 5), &flipped), eGePtInside);
    EXPECT_EQ(Geo().IsPtIn(P(-5, 5), &flipped), eGePtOutside);
}

TEST(QNGeoOpr, MeetOrCoverWithinTolerance)
{
    AcDbPolyline a, b;
    areatest::Rect(a, 0, 0, 100, 100);
    struct Case {
        const char* what;
        double x0, y0, x1, y1;
        int answer;
    } cases[] = {
        {"overlapping", 50, 50, 150, 150, 1},
        {"sharing a side", 100, 0, 200, 100, 1},
        {"half a unit apart", 100.5, 0, 200, 100, 1},
        {"two units apart", 102, 0, 200, 100, 0},
        {"inside", 10, 10, 20, 20, 1},
        {"around", -10, -10, 200, 200, 1},
    };
    for (const auto& c : cases) {
        areatest::Rect(b, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(Geo().IsIntersectOrCover(&a, &b, 1.0), c.answer) << c.what;
        EXPECT_EQ(Geo().IsIntersectOrCover(&b, &a, 1.0), c.answer) << c.what;
    }
    // An open polyline inside covers nothing.
    AcDbPolyline open;
    Fill(open, {{-10, -10}, {200, -10}, {200, 200}}, false);
    areatest::Rect(b, 10, 10, 20, 20);
    EXPECT_EQ(Geo().IsIntersectOrCover(&open, &b, 1.0), 0);
}

TEST(QNGeoOpr, OffsetsOfRectangleAndArcOutline)
{
    AcDbPolyline rect, out;
    areatest::Rect(rect, 0, 0, 4000, 3000);
    ASSERT_EQ(Geo().MoveSimplePoly_Spec(&rect, 100.0, &out), 1);
    EXPECT_EQ(out.numVerts(), 4u);
    EXPECT_NEAR(AreaOf(out), 4200.0 * 3200.0, 1e-6);
    EXPECT_NEAR(Vertex(out, 0).x, -100.0, 1e-9);
    EXPECT_NEAR(Vertex(out, 0).y, -100.0, 1e-9);
    // Clockwise, it still grows; inward it shrinks.
    AcDbPolyline cw;
    Fill(cw, {{0, 0}, {0, 3000}, {4000, 3000}, {4000, 0}});
    ASSERT_EQ(Geo().MoveSimplePoly_Spec(&cw, 100.0, &out), 1);
    EXPECT_NEAR(AreaOf(out), 4200.0 * 3200.0, 1e-6);
    ASSERT_EQ(Geo().MoveSimplePoly_Spec(&rect, -100.0, &out), 1);
    EXPECT_NEAR(AreaOf(out), 3800.0 * 2800.0, 1e-6);

    // The arc stays an arc about the same centre, 100 wider.
    AcDbPolyline tunnel;
    areatest::Tunnel(tunnel);
    ASSERT_EQ(Geo().MoveSimplePoly_Spec(&tunnel, 100.0, &out), 1);
    ASSERT_EQ(out.numVerts(), 4u);
    EXPECT_NEAR(AreaOf(out), 4200.0 * 3100.0 + std::numbers::pi * 2100.0 * 2100.0 / 2.0, 1e-4);
    double bulge = 0.0;
    out.getBulgeAt(2, bulge);
    EXPECT_NEAR(bulge, 1.0, 1e-12);
    EXPECT_NEAR(Vertex(out, 2).x, 4100.0, 1e-9);
    EXPECT_NEAR(Vertex(out, 2).y, 3000.0, 1e-9);

    // Per segment: only the bottom moves, 100 to its left (inward).
    ASSERT_EQ(Geo().MovePoly(&rect, {100.0, 0.0, 0.0, 0.0}, &out), 1);
    EXPECT_NEAR(AreaOf(out), 4000.0 * 2900.0, 1e-6);
    // The last distance serves the segments beyond the list.
    ASSERT_EQ(Geo().MovePoly(&rect, {-50.0}, &out), 1);
    EXPECT_NEAR(AreaOf(out), 4100.0 * 3100.0, 1e-6);
    // An arc shrunk past its centre fails and leaves the result alone.
    AcDbPolyline keep;
    areatest::Rect(keep, 0, 0, 1, 1);
    EXPECT_EQ(Geo().MovePoly(&tunnel, {0.0, 0.0, 2500.0, 0.0}, &keep), 0);
    EXPECT_EQ(keep.numVerts(), 4u);
}

TEST(QNGeoOpr, OffsetFillsANotchThatVanishes)
{
    // A 1000 square with a notch 100 wide and 50 deep in its top side: moved
    // out by 100 the notch's sides would pass each other.
    AcDbPolyline notch, out;
    Fill(notch, {{0, 0}, {1000, 0}, {1000, 1000}, {550, 1000}, {550, 950}, {450, 950}, {450, 1000}, {0, 1000}});
    ASSERT_EQ(Geo().MoveSimplePoly_Spec(&notch, 100.0, &out), 1);
    EXPECT_NEAR(AreaOf(out), 1200.0 * 1200.0, 1e-3);
    EXPECT_EQ(Geo().IsSelfIntersect(&out), 0);
    EXPECT_EQ(Geo().IsConterClock(&out), 1);

    // The same notch in the bottom of the arc outline: the arc comes back
    // exact (a half circle of radius 2100).
    Fill(notch, {{0, 0}, {1950, 0}, {1950, 50}, {2050, 50}, {2050, 0}, {4000, 0}, {4000, 3000, 1.0}, {0, 3000}});
    ASSERT_EQ(Geo().MoveSimplePoly_Spec(&notch, 100.0, &out), 1);
    EXPECT_NEAR(AreaOf(out), 4200.0 * 3100.0 + std::numbers::pi * 2100.0 * 2100.0 / 2.0, 1e-3);
    int halfCircles = 0;
    for (unsigned int i = 0; i < out.numVerts(); ++i) {
        double b = 0.0;
        out.getBulgeAt(i, b);
        if (std::fabs(b - 1.0) < 1e-9) ++halfCircles;
    }
    EXPECT_EQ(halfCircles, 1);
}

TEST(QNGeoOpr, OpenOffsetKeepsVertices)
{
    AcDbPolyline path, out;
    Fill(path, {{0, 0}, {1000, 0}, {1000, 1000}}, false);
    ASSERT_EQ(Geo().MovePolyOut_Spec(&path, {-100.0, -100.0}, &out, 15), 1);
    ASSERT_EQ(out.numVerts(), 3u);
    EXPECT_FALSE(out.isClosed());
    const double want[3][2] = {{0, -100}, {1100, -100}, {1100, 1000}};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Vertex(out, i).x, want[i][0], 1e-9);
        EXPECT_NEAR(Vertex(out, i).y, want[i][1], 1e-9);
    }
}

TEST(QNGeoOpr, RemoveVertexNotNeeded)
{
    AcDbPolyline pl;
    const double q = std::tan(std::numbers::pi / 8.0);
    // Repeated vertex, a vertex inside the bottom side, the right side as two
    // quarter arcs of one half circle.
    Fill(pl, {{0, 0}, {0, 0}, {5, 0}, {10, 0, q}, {15, 5, q}, {10, 10}, {0, 10}});
    const double area = AreaOf(pl);
    ASSERT_EQ(Geo().RemoveVertexNotNeed(&pl, eGeRemoveRepeated | eGeRemoveInline), 1);
    EXPECT_EQ(pl.numVerts(), 4u);
    EXPECT_NEAR(AreaOf(pl), area, 1e-9);
    double b = 0.0;
    pl.getBulgeAt(1, b);
    EXPECT_NEAR(b, 1.0, 1e-12);

    Fill(pl, {{0, 0}, {0, 0}, {5, 0}, {10, 0}});
    ASSERT_EQ(Geo().RemoveVertexNotNeed(&pl, eGeRemoveRepeated), 1);
    EXPECT_EQ(pl.numVerts(), 3u);
    // A polyline that would shrink to one point stays as it is.
    Fill(pl, {{1, 1}, {1, 1}}, false);
    EXPECT_EQ(Geo().RemoveVertexNotNeed(&pl, 3), 0);
    EXPECT_EQ(pl.numVerts(), 2u);
}

TEST(QNGeoOpr, SelfIntersectionAndDirection)
{
    AcDbPolyline pl;
    struct Case {
        const char* what;
        std::initializer_list<areatest::V> verts;
        bool closed;
        int crosses;
    } cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 0},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true, 1},
        {"doubling back", {{0, 0}, {10, 0}, {5, 0}}, false, 1},
        {"figure eight touching", {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}}, true, 1},
        {"arc outline", {{0, 0}, {4000, 0}, {4000, 3000, 1.0}, {0, 3000}}, true, 0},
        {"arc bulging across", {{0, 0}, {100, 0}, {100, 10, 1.0}, {0, 10}, {0, 5}, {200, 5}, {200, -50}, {0, -50}}, true, 1},
    };
    for (const auto& c : cases) {
        Fill(pl, c.verts, c.closed);
        EXPECT_EQ(Geo().IsSelfIntersect(&pl), c.crosses) << c.what;
    }
    areatest::Rect(pl, 0, 0, 10, 10);
    EXPECT_EQ(Geo().IsConterClock(&pl), 1);
    pl.reverseCurve();
    EXPECT_EQ(Geo().IsConterClock(&pl), 0);
}

TEST(QnPolyline, CreatedInThePlaneOfTheNormal)
{
    CQn3DOpr* op = CQn3DOpr::Instance();
    // A vertical path in the plane y = 50 (normal +Y).
    std::unique_ptr<AcDbPolyline> path(op->CreatePolyline({P(50, 50, 0), P(50, 50, 1000)}, {0.0}, {0, 1, 0}, 0));
    ASSERT_TRUE(path);
    AcGePoint3d e;
    path->getPointAt(1, e);
    EXPECT_NEAR(e.x, 50, 1e-9);
    EXPECT_NEAR(e.y, 50, 1e-9);
    EXPECT_NEAR(e.z, 1000, 1e-9);
    EXPECT_FALSE(path->isClosed());

    // A closed outline with an arc; bulges are read about the normal.
    std::unique_ptr<AcDbPolyline> t(op->CreatePolyline({P(0, 0, 7), P(4000, 0, 7), P(4000, 3000, 7), P(0, 3000, 7)},
                                                       {0, 0, 1, 0}, {0, 0, 2}, 1));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isClosed());
    EXPECT_NEAR(t->elevation(), 7.0, 1e-12);
    EXPECT_NEAR(AreaOf(*t), 4000.0 * 3000.0 + std::numbers::pi * 2000.0 * 2000.0 / 2.0, 1e-4);

    EXPECT_EQ(op->CreatePolyline({P(0, 0, 0), P(10, 0, 5)}, {}, {0, 0, 1}, 0), nullptr);  // off the plane
    EXPECT_EQ(op->CreatePolyline({P(0, 0, 0)}, {}, {0, 0, 1}, 0), nullptr);
    EXPECT_EQ(op->CreatePolyline({P(0, 0, 0), P(1, 0, 0)}, {}, {0, 0, 0}, 0), nullptr);
}

TEST(QNGeoOpr, EllipseBecomesArcsInItsBlock)
{
    AcDbDatabase db;
    AcDbObjectId ellId;
    {
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* ell = new AcDbEllipse(P(100, 200), AcGeVector3d::kZAxis, AcGeVector3d(2000, 0, 0), 0.5);
        ell->setColorIndex(3);
        ASSERT_EQ(ms->appendAcDbEntity(ellId, ell), Acad::eOk);
        ell->close();
        ms->close();
    }
    AcDbObjectIdArray ids;
    EXPECT_EQ(Geo().ExplodeEllipse(ellId, ids, 3), 0);
    EXPECT_TRUE(ids.empty());
    ASSERT_EQ(Geo().ExplodeEllipse(ellId, ids, 8), 1);
    ASSERT_EQ(ids.size(), 8u);
    AcGePoint3d prevEnd;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        AcDbObjectPointer<AcDbArc> arc(ids[i], AcDb::kForRead);
        ASSERT_TRUE(arc);
        EXPECT_EQ(arc->colorIndex(), 3);
        AcGePoint3d s, e;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        // The ends lie on the ellipse, and the arc passes through the
        // ellipse's point halfway along the step.
        for (const AcGePoint3d& q : {s, e}) {
            const double u = (q.x - 100) / 2000, v = (q.y - 200) / 1000;
            EXPECT_NEAR(u * u + v * v, 1.0, 1e-9);
        }
        const double um = (i + 0.5) * 2 * std::numbers::pi / 8;
        const AcGePoint3d m(100 + 2000 * std::cos(um), 200 + 1000 * std::sin(um), 0);
        EXPECT_NEAR(m.distanceTo(arc->center()), arc->radius(), 1e-6);
        // They start at the major axis's end and follow on from each other.
        EXPECT_NEAR(s.distanceTo(i == 0 ? P(2100, 200) : prevEnd), 0.0, 1e-9);
        prevEnd = e;
    }
    EXPECT_EQ(Geo().ExplodeEllipse(db.modelSpaceId(), ids, 8), 0);
}

}  // namespace
