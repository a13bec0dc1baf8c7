// Geometry, entity, array, xdata and handle helpers over a small drawing.
#include <cmath>
#include <numbers>

#include "CadGlue/QnFun.h"
#include "DrawingFixture.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbText.h"

namespace {

using cadgluetest::DrawingTest;

// Builds the outline from four vertices and the closed flag, without repeating the first point.
// For 10 by 20 the closed perimeter is 60; without the flag the last edge of 20 would be missing
// and the length would be 40. The new polyline belongs to the caller until it is appended.
AcDbPolyline* Rectangle(double x0, double y0, double x1, double y1)
{
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(x0, y0));
    pl->addVertexAt(1, AcGePoint2d(x1, y0));
    pl->addVertexAt(2, AcGePoint2d(x1, y1));
    pl->addVertexAt(3, AcGePoint2d(x0, y1));
    pl->setClosed(true);
    return pl;
}

// The shapes have results that are easy to check: the line is 5 long (3-4-5), the rectangle has
// perimeter 60 and area 200, and the arc of radius 2 over a quarter turn is pi long. The text is
// no curve and serves as the case the curve helpers must refuse.
class QnFunTest : public DrawingTest {
 protected:
    void SetUp() override
    {
        // Runs first because Append needs the drawing that the base fixture sets up.
        DrawingTest::SetUp();
        line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)));
        rect = Append(Rectangle(0, 0, 10, 20));
        arc = Append(new AcDbArc(AcGePoint3d(0, 0, 0), 2, 0, std::numbers::pi / 2));
        text = Append(new AcDbText(AcGePoint3d(100, 100, 0), "T", AcDbObjectId::kNull, 1.0));
    }
    AcDbObjectId line, rect, arc, text;
};

TEST_F(QnFunTest, LengthsAndAreas)
{
    const struct {
        AcDbObjectId id;
        int ok;
        double length;
    } cases[] = {{line, 1, 5.0}, {rect, 1, 60.0}, {arc, 1, std::numbers::pi}, {text, 0, -1.0}, {AcDbObjectId(), 0, -1.0}};
    for (const auto& c : cases) {
        // A value no length can have: the text and null id rows expect it back, so a failed call
        // must leave len untouched.
        double len = -1.0;
        EXPECT_EQ(QnFun::geo::GetLenth(c.id, len), c.ok);
        EXPECT_NEAR(len, c.length, 1e-9);
    }
    // A bulge is the tangent of a quarter of the included angle, and its sign gives only the
    // direction, so the length ignores it. Bulge 1 is a half turn: chord 2 gives radius 1 and
    // length pi. tan(pi/8) is a quarter turn: the radius is 2 / (2 sin 45°) = sqrt(2), so the
    // length is sqrt(2) * pi / 2. Coincident ends give 0 and still count as success, whatever the
    // bulge.
    const struct {
        AcGePoint2d a, b;
        double bulge, length;
    } segments[] = {
        {{0, 0}, {2, 0}, 0.0, 2.0},
        {{0, 0}, {2, 0}, 1.0, std::numbers::pi},                        // half circle of radius 1
        {{0, 0}, {2, 0}, -1.0, std::numbers::pi},                       // the other way round
        {{0, 0}, {2, 0}, std::tan(std::numbers::pi / 8), std::numbers::pi * std::sqrt(2.0) / 2},  // a quarter circle
        {{1, 1}, {1, 1}, 1.0, 0.0},
    };
    for (const auto& s : segments) {
        double len = -1;
        EXPECT_EQ(QnFun::geo::GetLenth(s.a, s.b, s.bulge, len), 1);
        EXPECT_NEAR(len, s.length, 1e-9);
    }
    double len3 = 0;
    QnFun::geo::GetLenth(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 7), 0.0, len3);
    EXPECT_DOUBLE_EQ(len3, 7.0);

    double area = -1;
    EXPECT_EQ(QnFun::geo::GetArea(rect, area), 1);
    EXPECT_NEAR(area, 200.0, 1e-9);
    EXPECT_EQ(QnFun::geo::GetArea(text, area), 0);
}

TEST_F(QnFunTest, MirrorMatrixReflectsInThePlane)
{
    AcGeMatrix3d m;
    // The vector is the normal of the mirror plane and need not have unit length. The plane is x =
    // 5, so x = 1 goes to 2 * 5 - 1 = 9 while y and z stay.
    ASSERT_EQ(QnFun::geo::GetMirrorMatrix(AcGePoint3d(5, 0, 0), AcGeVector3d(2, 0, 0), m), 1);
    AcGePoint3d p(1, 2, 3);
    EXPECT_TRUE(p.transformBy(m).isEqualTo(AcGePoint3d(9, 2, 3)));
    const AcGeMatrix3d before = m;
    // A zero normal defines no plane; the call fails and must keep the matrix it was given.
    EXPECT_EQ(QnFun::geo::GetMirrorMatrix(AcGePoint3d(5, 0, 0), AcGeVector3d(0, 0, 0), m), 0);
    EXPECT_EQ(m, before);
}

TEST_F(QnFunTest, ExtentsEndPointsAndIntersections)
{
    AcDbExtents ext;
    ASSERT_EQ(QnFun::geo::GetExtentOfEnt(rect, ext), 1);
    EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(10, 20, 0)));
    AcGePoint3d s, e;
    ASSERT_EQ(QnFun::geo::GetEndPt(line, s, e), 1);
    EXPECT_TRUE(e.isEqualTo(AcGePoint3d(3, 4, 0)));
    EXPECT_EQ(QnFun::geo::GetEndPt(text, s, e), 0);

    AcGePoint3dArray pts;
    ASSERT_EQ(QnFun::geo::GetIntersectPts(line, rect, pts), 1);  // through the corner (0,0)
    // The corner belongs to two edges of the rectangle but is reported once.
    ASSERT_EQ(pts.size(), 1u);
    const AcDbObjectId far = Append(Rectangle(50, 50, 60, 60));
    // Without an intersection the call returns 0 and leaves the point found earlier in the array.
    EXPECT_EQ(QnFun::geo::GetIntersectPts(far, rect, pts), 0);
    EXPECT_EQ(pts.size(), 1u);
}

TEST_F(QnFunTest, ValidityEraseMoveVisibilityAndColour)
{
    EXPECT_EQ(QnFun::ent::IsObjectValid(line), 1);
    EXPECT_EQ(QnFun::ent::Erase(line), 1);
    EXPECT_EQ(QnFun::ent::Erase(line), 1);  // already erased
    EXPECT_EQ(QnFun::ent::IsObjectValid(line), 0);
    // One erased id and one null id among two good ones; the result keeps the order of the good
    // ones.
    AcDbObjectIdArray ids{line, rect, AcDbObjectId(), arc};
    AcDbObjectIdArray valid;
    EXPECT_EQ(QnFun::ent::GetObjectValid(ids, valid), 2);
    EXPECT_EQ(valid, (AcDbObjectIdArray{rect, arc}));
    // The form with one argument filters the array in place.
    EXPECT_EQ(QnFun::ent::GetObjectValid(ids), 2);
    EXPECT_EQ(ids, valid);
    // Passing false brings the erased entity back under the same id.
    EXPECT_EQ(QnFun::ent::Erase(line, false), 1);
    EXPECT_EQ(QnFun::ent::IsObjectValid(line), 1);

    // The displacement is the second point minus the first, here (10,0,0), so the line now starts
    // at (10,0,0).
    EXPECT_EQ(QnFun::ent::Move(AcDbObjectIdArray{line, arc}, AcGePoint3d(1, 1, 0), AcGePoint3d(11, 1, 0)), RTNORM);
    AcGePoint3d s, e;
    QnFun::geo::GetEndPt(line, s, e);
    EXPECT_TRUE(s.isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_EQ(QnFun::ent::Move(AcDbObjectId(), AcGeVector3d(1, 0, 0)), RTERROR);

    EXPECT_EQ(QnFun::ent::SetEntVisible(rect, 0), 1);
    EXPECT_EQ(QnFun::ent::ChangeEntColor(rect, 3), 1);
    // 300 lies outside the colour index range; the refusal must leave colour 3 in place, which is
    // checked below.
    EXPECT_EQ(QnFun::ent::ChangeEntColor(rect, 300), 0);
    {
        // The block closes rect again before the next helpers use it.
        AcDbObjectPointer<AcDbEntity> ent(rect, AcDb::kForRead);
        EXPECT_EQ(ent->visibility(), AcDb::kInvisible);
        EXPECT_EQ(ent->colorIndex(), 3);
    }
    EXPECT_EQ(QnFun::ent::IsKindOf(rect, AcDbCurve::desc()), 1);
    EXPECT_EQ(QnFun::ent::IsKindOf(text, AcDbCurve::desc()), 0);
    EXPECT_EQ(QnFun::ent::HighLight(AcDbObjectIdArray{rect, arc}), 1);
    EXPECT_EQ(QnFun::ent::UnHighLight(AcDbObjectId()), 0);

    AcDbObjectId made;
    ASSERT_EQ(QnFun::ent::CreateLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), made), 1);
    // A new entity left open would block later attempts to open it for write.
    EXPECT_TRUE(IsClosed(made));
}

TEST(QnFunPointsTest, RepeatedPointsAndOrderAlongADirection)
{
    // With a tolerance of 1e-6, the third point repeats the first (1e-7 apart) and the fourth
    // repeats the second (5e-7 apart), while the last is 2e-6 away and stays. The first of each
    // group survives and the return value is the number removed.
    AcGePoint3dArray pts{{0, 0, 0}, {5, 0, 0}, {0, 0, 1e-7}, {5.0000005, 0, 0}, {0, 0, 2e-6}};
    EXPECT_EQ(QnFun::ent::MoveSamePoints(pts, 1e-6), 2);
    EXPECT_EQ(pts, (AcGePoint3dArray{{0, 0, 0}, {5, 0, 0}, {0, 0, 2e-6}}));

    AcGePoint3dArray line{{3, 0, 0}, {-1, 5, 0}, {2, 0, 0}, {-1, -5, 0}};
    // Points are ordered by their projection on the direction. Along (-1,0,0) the x values 3, 2,
    // -1 project to -3, -2, 1, so x comes out falling.
    ASSERT_EQ(QnFun::ent::SortPoints(line, AcGeVector3d(-1, 0, 0)), 1);
    EXPECT_EQ(line, (AcGePoint3dArray{{3, 0, 0}, {2, 0, 0}, {-1, 5, 0}, {-1, -5, 0}}));  // ties keep order
    // A zero direction gives no order, so the call fails.
    EXPECT_EQ(QnFun::ent::SortPoints(line, AcGeVector3d(0, 0, 0)), 0);
}

TEST(QnFunArraysTest, UniqueAndSubtract)
{
    std::vector<int> a{3, 1, 3, 2, 1};
    // Returns how many elements were removed, not how many remain; the first occurrences keep
    // their order.
    EXPECT_EQ(QnFun::oth::UniqueArr(a), 2);
    EXPECT_EQ(a, (std::vector<int>{3, 1, 2}));
    // 7 is not in the array and is ignored, so only the removal of 1 is counted.
    EXPECT_EQ(QnFun::oth::SubArr(a, {1, 7}), 1);
    EXPECT_EQ(a, (std::vector<int>{3, 2}));
    std::vector<int> empty;
    EXPECT_EQ(QnFun::oth::UniqueArr(empty), 0);
    // Points repeat when equal within the tolerance, not only when exact.
    AcGePoint3dArray pts{{0, 0, 0}, {5, 0, 0}, {1e-12, 0, 0}, {5, 0, 1e-12}};
    EXPECT_EQ(QnFun::oth::UniqueArr(pts), 2);
    EXPECT_EQ(pts, (AcGePoint3dArray{{0, 0, 0}, {5, 0, 0}}));
}

TEST_F(QnFunTest, LocatedPrintAndErrorPrint)
{
    QnFun::oth::QnAcutPrintf("\n %s,<file:%s>,<Line:%d>", "数据库出错!", ".\\Gj", 611);
    QnAcutPrintfErrMsg("\n FILE:%s", "SLPubFun");
    // The text of both calls is gathered in printed, so this also checks that neither adds a line
    // break of its own.
    EXPECT_EQ(printed, "\n 数据库出错!,<file:.\\Gj>,<Line:611>\n FILE:SLPubFun");
}

TEST_F(QnFunTest, XdataOfAnApplication)
{
    // A junk address that must never be read: it proves that a failed GetXdata sets the pointer to
    // null.
    resbuf* rb = reinterpret_cast<resbuf*>(0x1);
    EXPECT_EQ(QnFun::dat::GetXdata(rect, "QN_APP", rb), 0);
    EXPECT_EQ(rb, nullptr);
    // Group 1001 names the application, 1070 carries a 16-bit integer, and the final 0 ends the
    // argument list.
    resbuf* data = acutBuildList(1001, "QN_APP", 1070, 5, 0);
    EXPECT_EQ(QnFun::dat::SetXdata(rect, data), 1);  // registers the application
    // SetXdata does not take over the list; the caller still frees it.
    acutRelRb(data);
    // The application name is found whatever its case.
    ASSERT_EQ(QnFun::dat::GetXdata(rect, "qn_app", rb), 1);
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(rb->rbnext, nullptr);
    // The first node holds the application name, so the value is in the second.
    EXPECT_EQ(rb->rbnext->resval.rint, 5);
    // The list returned by GetXdata is the caller's to free.
    acutRelRb(rb);
}

TEST_F(QnFunTest, HandlesAndIds)
{
    // The id goes to a handle, to text and back again, and must end as the same id. The calls
    // after that each get an input with no answer: a null id, a null handle, text that is not
    // hexadecimal and a handle no object has.
    AcDbHandle h;
    ASSERT_EQ(QnFun::cad::Id2Handle(rect, h), 1);
    std::string text;
    ASSERT_EQ(QnFun::cad::Handle2Str(h, text), 1);
    AcDbHandle back;
    ASSERT_EQ(QnFun::cad::Str2Handle(text, back), 1);
    AcDbObjectId id;
    ASSERT_EQ(QnFun::cad::Handle2Id(back, id), 1);
    EXPECT_EQ(id, rect);
    EXPECT_EQ(QnFun::cad::Id2Handle(AcDbObjectId(), h), 0);
    EXPECT_EQ(QnFun::cad::Handle2Str(AcDbHandle(), text), 0);
    EXPECT_EQ(QnFun::cad::Str2Handle("zz", back), 0);
    EXPECT_EQ(QnFun::cad::Handle2Id(AcDbHandle(0xFFFFFF), id), 0);
    // The failed lookup left the id from the round trip alone.
    EXPECT_EQ(id, rect);
}

TEST(QnFunModuleTest, ModelPathEndsInABackslash)
{
    std::string folder;
    // The address of any function inside a module is enough to find that module's folder.
    ASSERT_EQ(QnFun::cad::GetModelPath(reinterpret_cast<const void*>(&QnFun::geo::CalTol), folder), 1);
    ASSERT_FALSE(folder.empty());
    // The trailing backslash lets callers append a file name directly; forward slashes must not
    // remain.
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_EQ(folder.find('/'), std::string::npos);
    EXPECT_EQ(QnFun::cad::GetModelPath(nullptr, folder), 0);

    QnFun::oth::QnArxVersion(reinterpret_cast<const void*>(&QnFun::geo::CalTol), "Apr 22 2013", "16:31:26");
    // The list outlives a single call, so this count holds only if nothing was registered before.
    ASSERT_EQ(QnFun::oth::LoadedModules().size(), 1u);
    EXPECT_EQ(QnFun::oth::LoadedModules()[0].date, "Apr 22 2013");
    // Removes the entry by the same module address, which also leaves the list empty for other
    // tests.
    QnFun::oth::QnArxUnloadInfo(reinterpret_cast<const void*>(&QnFun::geo::CalTol), "", "");
    EXPECT_TRUE(QnFun::oth::LoadedModules().empty());
}

}  // namespace

#include "CadGlue/QnGeo.h"

TEST(QnGeoDistance, PlanAndSpacePoints)
{
    EXPECT_DOUBLE_EQ(QnGeo::Dis2Pt(AcGePoint2d(0, 0), AcGePoint2d(3, 4)), 5.0);
    EXPECT_DOUBLE_EQ(QnGeo::Dis2Pt(AcGePoint3d(1, 2, 0), AcGePoint3d(1, 2, 7)), 7.0);  // z counts
    EXPECT_DOUBLE_EQ(QnGeo::Dis2Pt(AcGePoint3d(1, 2, 3), AcGePoint3d(1, 2, 3)), 0.0);
}

TEST(QnFunArcTest, ArcCentreFromEndPointsAndBulge)
{
    // The included angle is four times the arctangent of the bulge: pi/8 gives 90 degrees and 3
    // pi/8 gives 270. A positive bulge runs counter-clockwise. Above 180 degrees the centre moves
    // to the other side of the chord, which the three quarters row covers.
    const double quarter = std::tan(std::numbers::pi / 8), threeQuarters = std::tan(3 * std::numbers::pi / 8);
    // Rows with ok 0 expect (7,7,7), the value centre starts with, so a refused arc must not
    // change it. In the first row the ends have z 5 and 9 and the centre takes the z of the first.
    struct Case {
        const char* what;
        AcGePoint3d a, b;
        double bulge;
        int ok;
        AcGePoint3d centre;
    } cases[] = {
        {"quarter, counter-clockwise", {1000, 0, 5}, {0, 1000, 9}, quarter, 1, {0, 0, 5}},
        {"quarter, clockwise", {0, 1000, 0}, {1000, 0, 0}, -quarter, 1, {0, 0, 0}},
        {"three quarters", {1000, 0, 0}, {0, -1000, 0}, threeQuarters, 1, {0, 0, 0}},
        {"half", {-500, 200, 0}, {500, 200, 0}, 1, 1, {0, 200, 0}},
        {"straight", {0, 0, 0}, {1000, 0, 0}, 0, 0, {7, 7, 7}},
        {"coincident ends", {10, 10, 0}, {10, 10, 0}, 0.5, 0, {7, 7, 7}},
        {"non-finite bulge", {0, 0, 0}, {1000, 0, 0}, std::nan(""), 0, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcGePoint3d centre(7, 7, 7);
        EXPECT_EQ(QnFun::geo::GetOrigin(c.a, c.b, c.bulge, centre), c.ok);
        EXPECT_NEAR(centre.distanceTo(c.centre), 0, 1e-6);
    }
}
