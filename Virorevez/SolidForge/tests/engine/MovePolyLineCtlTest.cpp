// Moving the edges of closed outlines by their own distances, and the edge
// records underneath.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeCircArc3d.h"
#include "SolidForge/MovePolyLineCtl.h"

#include "PolylineFixture.h"

namespace sfmoveedges_test {
namespace {

using sftest::Vertex;

std::string Text(const std::vector<Vertex>& vs)
{
    std::string s;
    for (const Vertex& v : vs)
        s += "(" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.bulge) + ")";
    return s;
}

void ExpectOutline(const AcDbPolyline* pl, const std::vector<Vertex>& expected, double tol = 1e-6)
{
    ASSERT_NE(pl, nullptr);
    EXPECT_TRUE(pl->isClosed());
    const std::vector<Vertex> got = sftest::VerticesOf(*pl);
    ASSERT_EQ(got.size(), expected.size()) << Text(got);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, tol) << i << " " << Text(got);
        EXPECT_NEAR(got[i].y, expected[i].y, tol) << i << " " << Text(got);
        EXPECT_NEAR(got[i].bulge, expected[i].bulge, tol) << i << " " << Text(got);
    }
}

std::unique_ptr<AcDbPolyline> Moved(const std::vector<Vertex>& outline, const std::vector<double>& distances,
                                    bool closed = true)
{
    const auto pl = sftest::Polyline(outline, closed);
    AcDbPolyline* out = nullptr;
    EXPECT_EQ(CMovePolyLineCtl::MoveEdges(pl.get(), distances, &out), 1);
    return std::unique_ptr<AcDbPolyline>(out);
}

const std::vector<Vertex> kCcwSquare = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
const std::vector<Vertex> kCwSquare = {{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}};

TEST(MovePolyLineCtlTest, StraightOutlinesMoveEdgeByEdge)
{
    struct Case {
        const char* name;
        std::vector<Vertex> outline;
        std::vector<double> distances;
        std::vector<Vertex> expected;
    };
    const Case cases[] = {
        {"grows", kCcwSquare, {10, 10, 10, 10}, {{-10, -10, 0}, {110, -10, 0}, {110, 110, 0}, {-10, 110, 0}}},
        {"grows clockwise", kCwSquare, {10, 10, 10, 10}, {{-10, -10, 0}, {-10, 110, 0}, {110, 110, 0}, {110, -10, 0}}},
        {"shrinks", kCcwSquare, {-10, -10, -10, -10}, {{10, 10, 0}, {90, 10, 0}, {90, 90, 0}, {10, 90, 0}}},
        {"one edge", kCcwSquare, {10, 0, 0, 0}, {{0, -10, 0}, {100, -10, 0}, {100, 100, 0}, {0, 100, 0}}},
        {"one value serves all", kCcwSquare, {10}, {{-10, -10, 0}, {110, -10, 0}, {110, 110, 0}, {-10, 110, 0}}},
        // The last value serves the edges past the list: edges 1 to 3 by 5.
        {"short list", kCcwSquare, {10, 5}, {{-5, -10, 0}, {105, -10, 0}, {105, 105, 0}, {-5, 105, 0}}},
        // Two collinear bottom edges moved apart stay parallel: a link joins them.
        {"collinear edges",
         {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}},
         {10, 20, 0, 0, 0},
         {{0, -10, 0}, {50, -10, 0}, {50, -20, 0}, {100, -20, 0}, {100, 100, 0}, {0, 100, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = Moved(c.outline, c.distances);
        ExpectOutline(out.get(), c.expected);
        EXPECT_TRUE(out->normal().isEqualTo(AcGeVector3d::kZAxis));
    }
}

TEST(MovePolyLineCtlTest, NearZeroDistancesCopyAndAnOpenFlagStillCloses)
{
    // Every distance within 0.0001 of zero: the same vertices, bulges and
    // normal, closed, even for a polyline whose closed flag is off.
    const std::vector<Vertex> outline = {{0, 0, 0}, {100, 0, 0.5}, {100, 100, 0}, {0, 100, -0.25}};
    ExpectOutline(Moved(outline, {0.00005, -0.00005, 0, 0}, false).get(), outline, 1e-12);
    ExpectOutline(Moved(outline, {}, false).get(), outline, 1e-12);
    // The closing edge of an open polyline is moved like the others.
    ExpectOutline(Moved(kCcwSquare, {10}, false).get(),
                  {{-10, -10, 0}, {110, -10, 0}, {110, 110, 0}, {-10, 110, 0}});
}

TEST(MovePolyLineCtlTest, FullCircleGrowsItsRadiusOrTakesTheGeneralPath)
{
    // Two half circles of radius 500 about (500, 0).
    const std::vector<Vertex> circle = {{0, 0, 1}, {1000, 0, 1}};
    ExpectOutline(Moved(circle, {50, 50}).get(), {{-50, 0, 1}, {1050, 0, 1}});
    // Clockwise halves grow too.
    ExpectOutline(Moved({{0, 0, -1}, {1000, 0, -1}}, {50, 50}).get(), {{-50, 0, -1}, {1050, 0, -1}});
    // Unequal distances take the general path: the two moved halves are
    // concentric (radii 550 and 560) and never meet, so both are flattened
    // (bulge 1 halved) until they do. The outline is no longer a circle.
    const auto general = Moved(circle, {50, 60});
    ASSERT_NE(general, nullptr);
    for (const Vertex& v : sftest::VerticesOf(*general)) EXPECT_LT(std::fabs(v.bulge), 0.9);
}

TEST(MovePolyLineCtlTest, ArcEdgeKeepsItsCentreAndMeetsItsMovedNeighbours)
{
    // A 100 square whose right edge bulges out (bulge 0.5 over the 100
    // chord: sagitta 25, radius 62.5, centre (62.5, 50)). Moved by 10 the
    // arc has radius 72.5 and the moved bottom y = -10 meets it at
    // x = 62.5 + sqrt(72.5^2 - 60^2), the top y = 110 likewise.
    const double x = 62.5 + std::sqrt(72.5 * 72.5 - 60.0 * 60.0);
    const auto shallow = Moved({{0, 0, 0}, {100, 0, 0.5}, {100, 100, 0}, {0, 100, 0}}, {10});
    ASSERT_NE(shallow, nullptr);
    const std::vector<Vertex> got = sftest::VerticesOf(*shallow);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(got[1].x, x, 1e-6);
    EXPECT_NEAR(got[1].y, -10, 1e-6);
    EXPECT_NEAR(got[2].x, x, 1e-6);
    EXPECT_NEAR(got[2].y, 110, 1e-6);
    // The new bulge is measured between the new corners: half-sweep
    // asin(60 / 72.5), bulge tan(sweep / 4).
    EXPECT_NEAR(got[1].bulge, std::tan(std::asin(60.0 / 72.5) / 2.0), 1e-9);
}

TEST(MovePolyLineCtlTest, InwardMovePastAnArcsCentreDropsTheArc)
{
    // The corner at (100, 100) rounded by a quarter circle of radius 5 about
    // (95, 95). Moved 10 inward the arc would have radius -5: it goes, and
    // the moved right and top edges meet at (90, 90).
    const double quarter = std::tan(std::numbers::pi / 8);
    const auto out = Moved({{0, 0, 0}, {100, 0, 0}, {100, 95, quarter}, {95, 100, 0}, {0, 100, 0}}, {-10});
    ExpectOutline(out.get(), {{10, 10, 0}, {90, 10, 0}, {90, 90, 0}, {10, 90, 0}});
    // Moved 3 inward it keeps radius 2.
    const auto kept = Moved({{0, 0, 0}, {100, 0, 0}, {100, 95, quarter}, {95, 100, 0}, {0, 100, 0}}, {-3});
    ExpectOutline(kept.get(), {{3, 3, 0}, {97, 3, 0}, {97, 95, quarter}, {95, 97, 0}, {3, 97, 0}});
}

TEST(MovePolyLineCtlTest, MoveAllEdgesAndOffsetCurves)
{
    const auto pl = sftest::Polyline(kCwSquare, true);
    AcDbPolyline* out = nullptr;
    EXPECT_EQ(CMovePolyLineCtl::MoveAllEdges(pl.get(), -10, &out), 1);
    ExpectOutline(out, {{10, 10, 0}, {10, 90, 0}, {90, 90, 0}, {90, 10, 0}});
    delete out;

    // One record per edge, moved outward for either orientation, no corners.
    struct Case {
        std::vector<Vertex> outline;
        AcGePoint3d firstBegin;
    };
    for (const Case& c : {Case{kCcwSquare, {0, -10, 0}}, Case{kCwSquare, {-10, 0, 0}}}) {
        std::vector<CQnGeCurve3D> curves;
        EXPECT_EQ(CMovePolyLineCtl::GetOffsetCurves(sftest::Polyline(c.outline, true).get(), {10}, curves), 1);
        ASSERT_EQ(curves.size(), 4u);
        EXPECT_TRUE(curves[0].GetPointBegin().isEqualTo(c.firstBegin));
    }
    // Appending to a list that holds records already: those stay, and the
    // new ones move by their own edge's distance.
    std::vector<CQnGeCurve3D> curves;
    const auto square = sftest::Polyline(kCcwSquare, true);
    CMovePolyLineCtl::GetOffsetCurves(square.get(), {10, 20}, curves);
    CMovePolyLineCtl::GetOffsetCurves(square.get(), {10, 20}, curves);
    ASSERT_EQ(curves.size(), 8u);
    EXPECT_TRUE(curves[0].GetPointBegin().isEqualTo(AcGePoint3d(0, -10, 0)));
    EXPECT_TRUE(curves[4].GetPointBegin().isEqualTo(AcGePoint3d(0, -10, 0)));
    EXPECT_TRUE(curves[5].GetPointBegin().isEqualTo(AcGePoint3d(120, 0, 0)));
}

TEST(MovePolyLineCtlTest, DegenerateOutlinesGiveNoPolyline)
{
    for (const auto& outline : std::vector<std::vector<Vertex>>{{}, {{5, 5, 0}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}) {
        const auto out = Moved(outline, {10});
        EXPECT_EQ(out, nullptr);
    }
    AcDbPolyline* out = reinterpret_cast<AcDbPolyline*>(1);
    EXPECT_EQ(CMovePolyLineCtl::MoveEdges(nullptr, {10}, &out), 1);
    EXPECT_EQ(out, nullptr);
    // A repeated vertex is passed over: the square still grows.
    ExpectOutline(Moved({{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, {10}).get(),
                  {{-10, -10, 0}, {110, -10, 0}, {110, 110, 0}, {-10, 110, 0}});
}

TEST(MovePolyLineCtlTest, ShortDistanceListsAndValuesThatAreNoNumbers)
{
    // A circle given one distance takes it for both halves.
    ExpectOutline(Moved({{0, 0, 1}, {1000, 0, 1}}, {50}).get(), {{-50, 0, 1}, {1050, 0, 1}});
    // Offset records without any distance stay where they are.
    std::vector<CQnGeCurve3D> curves;
    EXPECT_EQ(CMovePolyLineCtl::GetOffsetCurves(sftest::Polyline(kCcwSquare, true).get(), {}, curves), 1);
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_TRUE(curves[0].GetPointBegin().isEqualTo(AcGePoint3d(0, 0, 0)));
    // A distance or a coordinate that is no number gives no outline.
    EXPECT_EQ(Moved(kCcwSquare, {10, std::nan(""), 10, 10}), nullptr);
    EXPECT_EQ(Moved({{0, 0, 0}, {100, 0, 0}, {100, INFINITY, 0}, {0, 100, 0}}, {10}), nullptr);
}

TEST(QnGeCurve3DTest, ArcsRunCounterClockwiseAndMeasureSignedBulges)
{
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    // The counter-clockwise quarter circle about the origin from (100, 0) to
    // (0, 100), and the same edge run clockwise.
    const double b = std::tan(std::numbers::pi / 8);
    const CQnGeCurve3D forward(AcGePoint3d(100, 0, 0), AcGePoint3d(0, 100, 0), b, z);
    const CQnGeCurve3D backward(AcGePoint3d(0, 100, 0), AcGePoint3d(100, 0, 0), -b, z);
    EXPECT_EQ(forward.m_backward, 0);
    EXPECT_EQ(backward.m_backward, 1);
    EXPECT_TRUE(backward.GetPointBegin().isEqualTo(AcGePoint3d(100, 0, 0)));
    EXPECT_NEAR(forward.GetBulge(), b, 1e-12);
    EXPECT_NEAR(backward.GetBulge(), b, 1e-12);
    double between = 0;
    backward.GetBulgeBetween(AcGePoint3d(0, 100, 0), AcGePoint3d(100, 0, 0), between);
    EXPECT_NEAR(between, -b, 1e-12);
    const AcGePoint3d mid(100 / std::sqrt(2.0), 100 / std::sqrt(2.0), 0);
    forward.GetBulgeBetween(AcGePoint3d(100, 0, 0), mid, between);
    EXPECT_NEAR(between, std::tan(std::numbers::pi / 16), 1e-12);

    // Offsets: a forward arc moved left shrinks, a backward one grows; a
    // line moves to its left.
    CQnGeCurve3D f = forward, r = backward;
    f.Offset(10);
    r.Offset(10);
    EXPECT_NEAR(static_cast<AcGeCircArc3d*>(f.m_curve)->radius(), 90, 1e-12);
    EXPECT_NEAR(static_cast<AcGeCircArc3d*>(r.m_curve)->radius(), 110, 1e-12);
    CQnGeCurve3D line(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), 0, z);
    line.Offset(10);
    EXPECT_TRUE(line.GetPointBegin().isEqualTo(AcGePoint3d(0, 10, 0)));
    EXPECT_TRUE(line.m_chord.isEqualTo(AcGeVector3d(-100, 0, 0)));

    // A zero-length edge holds nothing.
    const CQnGeCurve3D none(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0), 0.5, z);
    EXPECT_EQ(none.m_curve, nullptr);
    EXPECT_TRUE(none.m_normal.isZeroLength());
}

TEST(QnGeCurve3DTest, IntersectionsAndFarPoints)
{
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    // Extended lines meet beyond their ends.
    const CQnGeCurve3D a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 0, z);
    const CQnGeCurve3D b(AcGePoint3d(20, 5, 0), AcGePoint3d(20, 50, 0), 0, z);
    AcGePoint3dArray points;
    a.IntersectWith(b, points, AcDb::kExtendBoth);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(20, 0, 0)));
    // Parallel lines that share an end point give that point.
    const CQnGeCurve3D c(AcGePoint3d(10, 0, 0), AcGePoint3d(30, 0, 0), 0, z);
    points.clear();
    a.IntersectWith(c, points, AcDb::kExtendBoth);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(10, 0, 0)));

    AcGePoint3dArray far = {{100000, 0, 0}, {100000.5, 0, 0}, {3, 4, 0}};
    CMovePolyLineCtl::RemoveFarPoints(AcGePoint3d(0, 0, 0), far);
    ASSERT_EQ(far.size(), 2u);
    EXPECT_TRUE(far[0].isEqualTo(AcGePoint3d(100000, 0, 0)));

    AcGePoint3dArray corners = {{0, 0, 0}};
    CMovePolyLineCtl::AddCornerPoint(corners, AcGeVector3d(0, -3, 0), AcGePoint3d(0.00005, 0, 0));
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_NEAR(corners[1].y, -0.0001, 1e-12);
}

TEST(QnGeCurve3DTest, HostCurvesAndPointQueries)
{
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    // The half circle below the chord (0, 0)-(100, 0): centre (50, 0), radius 50.
    const CQnGeCurve3D arc(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), 1.0, z);
    const CQnGeCurve3D line(AcGePoint3d(100, 0, 0), AcGePoint3d(100, 80, 0), 0, z);
    const CQnGeCurve3D none(AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 0), 0, z);

    std::unique_ptr<AcDbEntity> dbArc(arc.CreateDbCurve());
    ASSERT_NE(dynamic_cast<AcDbArc*>(dbArc.get()), nullptr);
    EXPECT_NEAR(static_cast<AcDbArc*>(dbArc.get())->radius(), 50, 1e-12);
    std::unique_ptr<AcDbEntity> dbLine(line.CreateDbCurve());
    ASSERT_NE(dynamic_cast<AcDbLine*>(dbLine.get()), nullptr);
    EXPECT_TRUE(static_cast<AcDbLine*>(dbLine.get())->endPoint().isEqualTo(AcGePoint3d(100, 80, 0)));
    EXPECT_EQ(none.CreateDbCurve(), nullptr);
    AcDbArc host;
    EXPECT_EQ(CQnGeCurve3D::ToDbArc(line.m_curve, &host), 0);

    AcGePoint3dArray common;
    EXPECT_EQ(arc.GetCommonPoints(line, common), 1);
    ASSERT_EQ(common.size(), 1u);
    EXPECT_TRUE(common[0].isEqualTo(AcGePoint3d(100, 0, 0)));
    EXPECT_EQ(arc.GetCommonPoints(none, common), 0);

    EXPECT_TRUE(arc.GetPointLCent().isEqualTo(AcGePoint3d(50, -50, 0)));
    EXPECT_TRUE(line.GetPointLCent().isEqualTo(AcGePoint3d(100, 40, 0)));
    EXPECT_EQ(arc.IsArc(), 1);
    EXPECT_EQ(line.IsArc(), 0);
    EXPECT_EQ(arc.IsPointOn(AcGePoint3d(50, -50, 0)), 1);
    EXPECT_EQ(arc.IsPointOn(AcGePoint3d(50, 50, 0)), 0);
    EXPECT_EQ(none.IsPointOn(AcGePoint3d(5, 5, 0)), 0);
    double t = -1;
    EXPECT_EQ(line.GetParamOf(AcGePoint3d(100, 40, 0), t), 1);
    EXPECT_NEAR(t, 0.5, 1e-12);
    t = -1;
    EXPECT_EQ(line.GetParamOf(AcGePoint3d(0, 0, 0), t), 0);
    EXPECT_EQ(t, -1);
    AcGePoint3d closest(1, 1, 1);
    EXPECT_EQ(line.GetClosestPoint2d(AcGePoint3d(0, 0, 0), closest), 0);
}

}  // namespace
}  // namespace sfmoveedges_test
