// Polyline and point operations of the common engine: outline area and
// length, extreme and farthest points, vertex lookup, one-sided bands,
// offsets, outlines moved onto a section line, arc bulges and the scaling of
// a drawing entity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Host/AcDbArc.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "Host/AcutPrint.h"
#include "PolylineFixture.h"
#include "SolidForge/CalAlg_Common.h"

namespace {

using Points = std::vector<AcGePoint3d>;
using Bulges = std::vector<double>;
constexpr double kPi = std::numbers::pi;
// The plan normal: seen against it, a positive bulge turns counter-clockwise and the left of +x is
// +y.
const AcGeVector3d kUp(0, 0, 1);

// The count is asserted before the loop, so got[i] stays in range. A fatal failure in here returns
// only from this helper; the calling test goes on with its next statement.
void ExpectPoints(const Points& got, const Points& want, double tol = 1e-9)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, tol);
        EXPECT_NEAR(got[i].y, want[i].y, tol);
        EXPECT_NEAR(got[i].z, want[i].z, tol);
    }
}

// The outputs start at -1, a value no measurement gives. The open square expects -1 back as its
// area, so the function must leave that output alone while it still writes the length: three sides
// of 10, without the closing one, give 30.
TEST(AreaAndLength, ClosedOutlinesMeasureBothOpenOnesOnlyTheLength)
{
    struct Case {
        const char* what;
        Points points;
        Bulges bulges;
        int closed;
        double area, length;
    } cases[] = {
        {"closed square", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {0, 0, 0, 0}, 1, 100, 40},
        {"open square leaves the area", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {0, 0, 0, 0}, 0, -1, 30},
        // A half disc of radius 5: area 25 pi / 2, length 5 pi + 10.
        {"half disc", {{0, 0, 0}, {10, 0, 0}}, {1, 0}, 1, 12.5 * kPi, 5 * kPi + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case; otherwise the open square would find the closed square's 100
        // still in area.
        double area = -1, length = -1;
        EXPECT_EQ(CCalAlg_Common::GetPolylineAreaAndLength(c.points, c.bulges, area, length, kUp, c.closed), 1);
        EXPECT_NEAR(area, c.area, 1e-9);
        EXPECT_NEAR(length, c.length, 1e-9);
    }
    // Both refused calls share this pair, so the exact comparisons at the end cover the two of
    // them.
    double area = -1, length = -1;
    EXPECT_EQ(CCalAlg_Common::GetPolylineAreaAndLength({{0, 0, 0}}, {}, area, length, kUp, 1), 0);
    EXPECT_EQ(CCalAlg_Common::GetPolylineAreaAndLength({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {}, area, length,
                                                       AcGeVector3d(0, 0, 0), 1),
              0);
    EXPECT_EQ(area, -1);
    EXPECT_EQ(length, -1);
}

// The line is the x axis. The point (12, 1, 0) reaches furthest along it but lies 1 beside it, so
// the far end stays at x = 10. The near end may fall behind the first point, here at x = -3.
TEST(ExtremePoints, OnlyPointsOnTheLineMoveTheEnds)
{
    const Points points{{0, 0, 0}, {5, 0, 0}, {4, 3, 0}, {-3, 0, 0}, {10, 0, 0}, {12, 1, 0}};
    AcGeVector3d direction(2, 0, 0);
    AcGePoint3d first, last;
    ASSERT_EQ(CCalAlg_Common::GetExtremePointsAlong(points, direction, first, last), 1);
    ExpectPoints({first, last}, {{-3, 0, 0}, {10, 0, 0}});
    // The direction goes in by reference and comes back at unit length, so a caller that needs the
    // original length has to keep a copy.
    EXPECT_TRUE(direction.isEqualTo(AcGeVector3d(1, 0, 0)));
}

TEST(ExtremePoints, TooFewPointsOrNoDirectionLeaveTheOutputs)
{
    // No case holds a point (7, 7, 7), so outputs that still show it were not assigned.
    const AcGePoint3d unset(7, 7, 7);
    struct Case {
        const char* what;
        Points points;
        AcGeVector3d direction;
    } cases[] = {
        {"one point", {{1, 0, 0}}, {1, 0, 0}},
        {"zero direction", {{0, 0, 0}, {5, 0, 0}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The call takes the direction by reference and the case is const, so a copy goes in.
        // Comparing it with the original shows that a refused call does not normalise it.
        AcGeVector3d direction = c.direction;
        AcGePoint3d first = unset, last = unset;
        EXPECT_EQ(CCalAlg_Common::GetExtremePointsAlong(c.points, direction, first, last), 0);
        ExpectPoints({first, last}, {unset, unset});
        EXPECT_TRUE(direction.isEqualTo(c.direction));
    }
}

// Each axis is compared by itself. The third row shifts two axes by 0.029, about 0.041 in straight
// distance, and still counts as the same point.
TEST(SamePoint, EveryCoordinateWithinStrictlyLessThan003)
{
    struct Case {
        AcGeVector3d d;
        int result;
    } cases[] = {{{0.029, 0, 0}, 1}, {{0.03, 0, 0}, 0}, {{0, -0.029, 0.029}, 1}, {{0, 0, -0.031}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d.x + c.d.y + c.d.z);
        // At coordinates in the hundreds base + d is rounded, so the shift read back differs from
        // d in its last digits. The 0.03 row sits right on the limit, and another base could tip
        // its result.
        const AcGePoint3d base(100, 200, 300);
        EXPECT_EQ(CCalAlg_Common::IsSamePoint(base, base + c.d), c.result);
        EXPECT_EQ(CCalAlg_Common::IsSamePoint(base.asVector(), base.asVector() + c.d), c.result);
    }
}

// In the 3-4-5 triangle the distances are 3 for (0, 1), 4 for (0, 2) and 5 for (1, 2), so the pair
// (1, 2) wins without a tie.
TEST(FarthestPair, TheFirstOfTheFarthestPairs)
{
    int i = -9, j = -9;
    ASSERT_EQ(CCalAlg_Common::GetFarthestPointPair({{0, 0, 0}, {3, 0, 0}, {0, 4, 0}}, i, j), 1);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(1, 2));
    // Both diagonals of a square are equally long: the earlier pair stays.
    ASSERT_EQ(CCalAlg_Common::GetFarthestPointPair({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, i, j), 1);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(0, 2));
    // No point, one point and three coincident points have no two points a distance apart, so the
    // call returns 0 and the indices keep their -9.
    for (const Points& none : {Points{}, Points{{1, 1, 1}}, Points{{2, 2, 0}, {2, 2, 0}, {2, 2, 0}}}) {
        int a = -9, b = -9;
        EXPECT_EQ(CCalAlg_Common::GetFarthestPointPair(none, a, b), 0);
        EXPECT_EQ(std::make_pair(a, b), std::make_pair(-9, -9));
    }
}

// The point at x = 0.02 lies within 0.1 of vertices 0 and 1 and gets the lower index. The one at x
// = 0.14 is 0.14 from vertex 0 but 0.09 from vertex 1, so it gets 1.
TEST(VertexIndex, TheFirstVertexWithinATenth)
{
    auto polyline = sftest::Polyline({{0, 0, 0}, {0.05, 0, 0}, {10, 0, 0}}, false);
    struct Case {
        AcGePoint3d point;
        int index;
    } cases[] = {{{0.02, 0, 0}, 0}, {{0.14, 0, 0}, 1}, {{10.09, 0, 0}, 2}, {{5, 5, 0}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.x);
        EXPECT_EQ(CCalAlg_Common::FindVertexIndex(polyline.get(), c.point), c.index);
    }
    // A missing polyline gives the same -1 as a point near no vertex.
    EXPECT_EQ(CCalAlg_Common::FindVertexIndex(nullptr, AcGePoint3d(0, 0, 0)), -1);
}

// Two points with one bulge come back as a ring of four points with four bulges. The new points
// run back from the far end, (10, 2) before (0, 2), so that the ring does not cross itself.
TEST(SideBand, AStraightSegmentGetsItsBandOnTheLeft)
{
    Points points{{0, 0, 0}, {10, 0, 0}};
    Bulges bulges{0.0};
    ASSERT_EQ(CCalAlg_Common::SegmentToSideBand(points, bulges, kUp, 2), 1);
    ExpectPoints(points, {{0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {0, 2, 0}});
    EXPECT_EQ(bulges, Bulges(4, 0.0));
}

TEST(SideBand, AnArcGetsAConcentricInnerArc)
{
    // Half circle (0,0)-(10,0), bulge 1: centre (5,0), radius 5, inner radius 3.
    Points points{{0, 0, 0}, {10, 0, 0}};
    Bulges bulges{1.0};
    ASSERT_EQ(CCalAlg_Common::SegmentToSideBand(points, bulges, kUp, 2), 1);
    // The inner ends slide along the radii towards (5, 0): x = 10 becomes 8 and x = 0 becomes 2.
    ExpectPoints(points, {{0, 0, 0}, {10, 0, 0}, {8, 0, 0}, {2, 0, 0}});
    // The inner arc is walked backwards, hence the opposite sign; the zeros are the two straight
    // ends of the band.
    EXPECT_EQ(bulges, (Bulges{1, 0, -1, 0}));

    // A small positive bulge: its centre lies far to the left (+y) of the
    // chord, so the inner ends move 2 up towards it. R = 10 / 4 (b + 1 / b).
    for (double b : {0.01, -0.01}) {
        SCOPED_TRACE(b);
        Points flat{{0, 0, 0}, {10, 0, 0}};
        Bulges flatBulges{b};
        ASSERT_EQ(CCalAlg_Common::SegmentToSideBand(flat, flatBulges, kUp, 2), 1);
        // For b = 0.01 this is 2.5 * (0.01 + 100) = 250.025, with the centre at y = 249.975. For b
        // = -0.01 the centre is at y = -249.975, so the band of an arc follows the centre's side
        // and not the left of the chord.
        const double radius = 2.5 * (std::fabs(b) + 1 / std::fabs(b));
        const AcGePoint3d centre(5, (b > 0 ? 1 : -1) * std::sqrt(radius * radius - 25), 0);
        EXPECT_NEAR(flat[2].distanceTo(centre), radius - 2, 1e-6);
        EXPECT_NEAR(flat[3].distanceTo(centre), radius - 2, 1e-6);
        // Two from the start and radius - 2 from the centre together put the inner end on the
        // radius through the start.
        EXPECT_NEAR(flat[3].distanceTo(AcGePoint3d(0, 0, 0)), 2, 1e-6);
        EXPECT_EQ(flatBulges, (Bulges{b, 0, -b, 0}));
    }
}

// The width is 6 in each case, though only the last one is refused because of it. The lists are
// both input and output, so a refusal must not leave them half rewritten.
TEST(SideBand, InputThatGivesNoBandLeavesTheLists)
{
    struct Case {
        const char* what;
        Points points;
        Bulges bulges;
        AcGeVector3d axis;
    } cases[] = {
        {"three points", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {0, 0}, kUp},
        {"no bulge", {{0, 0, 0}, {10, 0, 0}}, {}, kUp},
        {"zero axis", {{0, 0, 0}, {10, 0, 0}}, {0.5}, {0, 0, 0}},
        {"width past the centre", {{0, 0, 0}, {10, 0, 0}}, {1.0}, kUp},  // radius 5, width 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Points points = c.points;
        Bulges bulges = c.bulges;
        EXPECT_EQ(CCalAlg_Common::SegmentToSideBand(points, bulges, c.axis, 6), 0);
        ExpectPoints(points, c.points);
        EXPECT_EQ(bulges, c.bulges);
    }
}

// A distance of 0.002 counts as success and yields a copy at y = 0; a true offset would miss the
// 1e-9 tolerance by far. The second call appends to the same list.
TEST(Offset, TinyDistancesCopyOthersOffset)
{
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    std::vector<AcDbCurve*> result;
    ASSERT_EQ(CCalAlg_Common::OffsetCurve(&line, 0.002, result), 1);
    ASSERT_EQ(CCalAlg_Common::OffsetCurve(&line, 5, result), 1);
    ASSERT_EQ(result.size(), 2u);
    std::vector<std::unique_ptr<AcDbCurve>> owned(result.begin(), result.end());
    AcGePoint3d start, end;
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The curves are the caller's to delete, so the copy has to be a separate object: line
        // itself lives on the stack.
        ASSERT_NE(owned[i].get(), &line);
        owned[i]->getStartPoint(start);
        owned[i]->getEndPoint(end);
        EXPECT_NEAR(start.x, 0, 1e-9);
        EXPECT_NEAR(end.x, 10, 1e-9);
        // The absolute value leaves open to which side a distance of 5 goes.
        EXPECT_NEAR(std::fabs(start.y), i == 0 ? 0 : 5, 1e-9);
    }

    // An arc of radius 1 moved inward by 2 vanishes: nothing is appended.
    AcDbArc arc(AcGePoint3d(0, 0, 0), 1, 0, kPi);
    std::vector<AcDbCurve*> none;
    EXPECT_EQ(CCalAlg_Common::OffsetCurve(&arc, -2, none), 0);
    EXPECT_EQ(CCalAlg_Common::OffsetCurve(nullptr, 0, none), 0);
    EXPECT_TRUE(none.empty());
}

// A curve whose offsets come back with an empty entry between two curves.
class GappedOffsetLine : public AcDbLine {
public:
    using AcDbLine::AcDbLine;
    // Returns eOk in spite of the null, so the status gives no hint and the caller has to look at
    // each entry.
    Acad::ErrorStatus getOffsetCurves(double d, std::vector<AcDbCurve*>& out) const override
    {
        out.push_back(new AcDbLine(AcGePoint3d(0, d, 0), AcGePoint3d(10, d, 0)));
        out.push_back(nullptr);
        out.push_back(new AcDbLine(AcGePoint3d(0, -d, 0), AcGePoint3d(10, -d, 0)));
        return Acad::eOk;
    }
};

TEST(Offset, AnEmptyOffsetEntryFailsAndLeavesNothingUnowned)
{
    // The curve before the empty entry stays with the caller; the one after
    // it is freed (the leak check sees it otherwise).
    GappedOffsetLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    std::vector<AcDbCurve*> result;
    EXPECT_EQ(CCalAlg_Common::OffsetCurve(&line, 5, result), 0);
    std::vector<std::unique_ptr<AcDbCurve>> owned(result.begin(), result.end());
    EXPECT_EQ(owned.size(), 1u);
}

TEST(SectionProjection, PointsGoOntoTheSectionPlaneAndLine)
{
    // Section along the x axis; a square from (10,10) to (30,30) whose first
    // edge is a half circle below it (centre (20,10), radius 10).
    auto outline = sftest::Polyline({{10, 10, 1}, {30, 10, 0}, {30, 30, 0}, {10, 30, 0}}, true);
    // Only whether want is empty is read below: an empty list selects the arch formula, a filled
    // one y = 0.
    struct Case {
        const char* what;
        std::vector<sftest::Vertex> section;
        Points want;
    } cases[] = {
        // The arc adds the far point of its circle along the section: x 10
        // or 30, both on the outline already.
        {"straight section", {{0, 0, 0}, {100, 0, 0}}, {{10, 0, 0}, {0, 0, 0}, {30, 0, 0}, {30, 0, 0}, {10, 0, 0}}},
        // First segment bulging up by 25 (radius 62.5 about (50,-37.5)):
        // every point moves up onto the arc, y = -37.5 + sqrt(62.5^2 - (x - 50)^2).
        {"arched section", {{0, 0, -0.5}, {100, 0, 0}}, {}},
        // A straight first segment among arcs: the plane projections stay.
        {"straight first segment among arcs", {{0, 0, 0}, {100, 0, 0.5}, {100, 100, 0}},
         {{10, 0, 0}, {0, 0, 0}, {30, 0, 0}, {30, 0, 0}, {10, 0, 0}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto section = sftest::Polyline(c.section, false);
        // The stray point shows that the result is replaced and not appended to: four vertices and
        // one arc point make exactly 5.
        Points result{{1, 2, 3}};
        ASSERT_EQ(CCalAlg_Common::ProjectOutlineToSectionLine(outline.get(), section.get(), result), 1);
        ASSERT_EQ(result.size(), 5u);
        // The arc's far point may fall at x = 10 or at x = 30, so the found value stands in as its
        // own expectation and the next check limits it to those two.
        const double xs[] = {10, result[1].x, 30, 30, 10};
        EXPECT_TRUE(std::fabs(result[1].x - 10) < 1e-9 || std::fabs(result[1].x - 30) < 1e-9) << result[1].x;
        Points want;
        for (double x : xs) {
            // On the arch x = 10 gives -37.5 + sqrt(3906.25 - 1600) = 10.52 and x = 30 gives
            // 21.71.
            const double y = c.want.empty() ? -37.5 + std::sqrt(62.5 * 62.5 - (x - 50) * (x - 50)) : 0.0;
            want.emplace_back(x, y, 0);
        }
        ExpectPoints(result, want, 1e-6);
    }
}

// A missing polyline is refused before the result is touched, so its one point remains. A section
// with a single vertex is refused with the list emptied. Two coincident vertices give the section
// no direction and are refused as well.
TEST(SectionProjection, MissingOrShortPolylinesGiveNothing)
{
    auto outline = sftest::Polyline({{10, 10, 0}, {30, 10, 0}}, false);
    auto section = sftest::Polyline({{0, 0, 0}, {100, 0, 0}}, false);
    auto single = sftest::Polyline({{0, 0, 0}}, false);
    auto empty = sftest::Polyline({{5, 5, 0}, {5, 5, 0}}, false);
    Points result{{1, 2, 3}};
    EXPECT_EQ(CCalAlg_Common::ProjectOutlineToSectionLine(nullptr, section.get(), result), 0);
    EXPECT_EQ(CCalAlg_Common::ProjectOutlineToSectionLine(outline.get(), nullptr, result), 0);
    EXPECT_EQ(result.size(), 1u);
    EXPECT_EQ(CCalAlg_Common::ProjectOutlineToSectionLine(outline.get(), single.get(), result), 0);
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(CCalAlg_Common::ProjectOutlineToSectionLine(outline.get(), empty.get(), result), 0);
}

// The bulge is tan(sweep / 4), so a half turn gives tan(pi / 4) = 1. The third arc runs from 270
// degrees to 0: its sweep has to be taken across angle 0 as 90 degrees, which gives tan(pi / 8) =
// 0.414.
TEST(ArcBulge, SweepOverFourTurnedByTheNormal)
{
    struct Case {
        const char* what;
        AcGeVector3d normal;
        double start, end, bulge;
    } cases[] = {
        {"half circle counter-clockwise", {0, 0, 1}, 0, kPi, 1},
        {"half circle seen from below", {0, 0, -1}, 0, kPi, -1},
        {"quarter across angle 0", {0, 0, 1}, 1.5 * kPi, 0, std::tan(kPi / 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbArc arc(AcGePoint3d(0, 0, 0), c.normal, 5, c.start, c.end);
        EXPECT_NEAR(CCalAlg_Common::GetArcBulge(&arc), c.bulge, 1e-9);
    }
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    EXPECT_EQ(CCalAlg_Common::GetArcBulge(&line), 0);
    EXPECT_EQ(CCalAlg_Common::GetArcBulge(nullptr), 0);
}

class ScaleEntityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        // The sink captures this, so TearDown has to put the old one back before the fixture is
        // destroyed.
        m_oldSink = acutSetPrintSink([this](const std::string& t) { printed += t; });
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        ASSERT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        // Once appended, the line belongs to the database and is closed here, not deleted. Both
        // objects are closed so that the tests can open the line again by its id.
        line->close();
        space->close();
    }
    void TearDown() override
    {
        acutSetPrintSink(m_oldSink);
        // db is a member and is destroyed after TearDown, so the host has to let go of it first.
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    Points Ends() const
    {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        return {line->startPoint(), line->endPoint()};
    }

    AcDbDatabase db;
    AcDbObjectId id;
    std::string printed;

private:
    AcutPrintSink m_oldSink;
};

TEST_F(ScaleEntityTest, TheEntityIsScaledAboutTheBasePoint)
{
    // x -> 1 + 2 (x - 1).
    EXPECT_EQ(CCalAlg_Common::ScaleEntity(id, AcGePoint3d(1, 0, 0), 2), 1);
    ExpectPoints(Ends(), {{-1, 0, 0}, {19, 0, 0}});
    EXPECT_EQ(printed, "");
}

// The null id fails at the selection and prints nothing. The factor 0 has no inverse, fails at the
// transformation and prints the message. The line keeps its ends.
TEST_F(ScaleEntityTest, AFailedSelectionOrTransformIsReported)
{
    EXPECT_EQ(CCalAlg_Common::ScaleEntity(AcDbObjectId(), AcGePoint3d(1, 0, 0), 2), 0);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(CCalAlg_Common::ScaleEntity(id, AcGePoint3d(1, 0, 0), 0), 0);
    EXPECT_EQ(printed, "\nFailed in transformation of selection set：缩放失败 ");
    ExpectPoints(Ends(), {{0, 0, 0}, {10, 0, 0}});
}

}  // namespace
