// Curve edits: sides of offsets, end moves, copies with and without
// extended data, circles and polylines broken into pieces, layer scans and
// the elevation mapper over pieces of a curve.
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnCls.h"
#include "CadGlue/QnPoly.h"
#include "DrawingFixture.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbText.h"
#include "Host/AcutWcMatch.h"
#include "Host/DrawOrder.h"

namespace {

using cadgluetest::DrawingTest;
using namespace QnFun;

class CurveEditTest : public DrawingTest {};

TEST_F(CurveEditTest, OffsetSidesOfLinesAndArcs)
{
    AcGePoint3d a, b;
    // Left of a line running along +x is +y.
    ASSERT_EQ(ent::OffSetLine({0, 0, 0}, {1000, 0, 0}, 120, QNE::eTrendLeft, a, b), 1);
    EXPECT_NEAR(a.y, 120, 1e-9);
    EXPECT_NEAR(b.x, 1000, 1e-9);
    ASSERT_EQ(ent::OffSetLine({0, 0, 0}, {1000, 0, 0}, 120, QNE::eTrendRight, a, b), 1);
    EXPECT_NEAR(a.y, -120, 1e-9);
    // A line without length has no direction to be left or right of, and 3 is not accepted as a
    // side.
    EXPECT_EQ(ent::OffSetLine({0, 0, 0}, {0, 0, 0}, 120, 1, a, b), 0);
    EXPECT_EQ(ent::OffSetLine({0, 0, 0}, {1, 0, 0}, 120, 3, a, b), 0);
    // Half circle (1000,0) -> (-1000,0) counter-clockwise about the origin
    // (bulge 1): its left is the centre, radius 1000 - 100 = 900.
    ASSERT_EQ(ent::OffSetArc({1000, 0, 0}, {-1000, 0, 0}, 1.0, 100, QNE::eTrendLeft, a, b), 1);
    EXPECT_NEAR(a.x, 900, 1e-6);
    EXPECT_NEAR(b.x, -900, 1e-6);
    ASSERT_EQ(ent::OffSetArc({1000, 0, 0}, {-1000, 0, 0}, -1.0, 100, QNE::eTrendLeft, a, b), 1);
    EXPECT_NEAR(a.x, 1100, 1e-6);  // clockwise: the centre is on the right
    // Moving 1000 towards the centre would leave a radius of 0, so there is no arc to return.
    EXPECT_EQ(ent::OffSetArc({1000, 0, 0}, {-1000, 0, 0}, 1.0, 1000, QNE::eTrendLeft, a, b), 0);

    const AcDbObjectId line = Append(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    AcDbObjectId off;
    ASSERT_EQ(ent::OffSetCurve(line, 50, QNE::eTrendRight, off), 1);
    AcGePoint3d s, e;
    ASSERT_EQ(geo::GetEndPt(off, s, e), 1);
    EXPECT_NEAR(s.y, -50, 1e-9);
    EXPECT_NEAR(e.x, 1000, 1e-9);
}

TEST_F(CurveEditTest, EndsAndMoves)
{
    const AcDbObjectId line = Append(new AcDbLine({0, 0, 0}, {10, 0, 0}));
    const AcDbObjectId arc = Append(new AcDbArc({0, 0, 0}, 10, 0, 3.14159265358979323846 / 2));
    EXPECT_EQ(ent::GetPtOfCurve({0, 0, 0}, line), QNE::ePtStart);
    // A point 0.0005 beside the end still counts as the end, while the middle of the line is
    // neither end.
    EXPECT_EQ(ent::GetPtOfCurve({10, 0.0005, 0}, line), QNE::ePtEnd);
    EXPECT_EQ(ent::GetPtOfCurve({5, 0, 0}, line), QNE::ePtNone);
    EXPECT_EQ(ent::IsLine(line), 1);
    EXPECT_EQ(ent::IsArc(line), 0);
    EXPECT_EQ(ent::IsArc(arc), 1);
    double bulge = 0;
    ASSERT_EQ(geo::GetArcBugle(arc, bulge), 1);
    EXPECT_NEAR(bulge, std::tan(3.14159265358979323846 / 8), 1e-12);

    // The first point picks the end to move and the second says where it goes. (10,0) is the
    // line's end, so that becomes (20,5); (3,3) below touches neither end and the line is refused.
    EXPECT_EQ(ent::ModCurveEndPt(line, {10, 0, 0}, {20, 5, 0}), 1);
    AcGePoint3d s, e;
    geo::GetEndPt(line, s, e);
    EXPECT_NEAR(e.y, 5, 1e-12);
    EXPECT_EQ(ent::ModCurveEndPt(line, {3, 3, 0}, {20, 5, 0}), 0);
    // The arc keeps its circle: its end goes to (0, 10), radius 10.
    EXPECT_EQ(ent::ModCurveEndPt(arc, {0, 10, 0}, {-30, 30, 0}), 1);
    geo::GetEndPt(arc, s, e);
    // The target (-30,30) lies at 135 degrees from the centre, so the end goes to that angle on
    // the circle of radius 10: about (-7.07, 7.07).
    EXPECT_NEAR(e.x, -10 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(e.y, 10 / std::sqrt(2.0), 1e-9);
    // The tolerance lies between 0.0009 and 0.0011.
    EXPECT_EQ(oth::IsQual(1.0, 1.0009), 1);
    EXPECT_EQ(oth::IsQual(1.0, 1.0011), 0);
}

TEST_F(CurveEditTest, CopiesTextsPiecesAndLayers)
{
    const AcDbObjectId line = Append(new AcDbLine({0, 0, 0}, {10, 0, 0}));
    resbuf* data = acutBuildList(1001, "APP", 1070, 5, 0);
    ASSERT_EQ(dat::SetXdata(line, data), 1);
    // The chain stays with the caller after SetXdata and has to be released here.
    acutRelRb(data);
    AcDbObjectId copy, geoCopy;
    ASSERT_EQ(ent::Copy(line, copy), 1);
    ASSERT_EQ(ent::CopyGeo(line, geoCopy), 1);
    resbuf* rb = nullptr;
    EXPECT_EQ(dat::GetXdata(copy, "APP", rb), 1);
    acutRelRb(rb);
    // The copy of the geometry alone has no data for the application, so this call yields no chain
    // to release.
    EXPECT_EQ(dat::GetXdata(geoCopy, "APP", rb), 0);

    AcDbObjectId text;
    ASSERT_EQ(ent::CreateText({1, 2, 0}, "Q1", 300, 0, text), 1);
    {
        AcDbObjectPointer<AcDbText> t(text, AcDb::kForRead);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->textString(), "Q1");
    }

    auto* circle = new AcDbCircle({0, 0, 0}, {0, 0, 1}, 5);
    // The layer is set so that the scan further down can look for the arcs that replace the circle
    // there.
    circle->setLayer("0");
    const AcDbObjectId c = Append(circle);
    AcDbObjectIdArray arcs;
    ASSERT_EQ(ent::ChangeCircleTo2Arc(c, arcs), 1);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(ent::IsObjectValid(c), 0);
    double len = 0;
    geo::GetLenth(arcs[0], len);
    // Each arc is half of the circle of radius 5, so its length is 5 * pi.
    EXPECT_NEAR(len, 5 * 3.14159265358979323846, 1e-9);

    // A closed polyline of a straight edge and a half circle: two pieces.
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 0), 0);
    // The bulge at vertex 1 belongs to the closing segment from (10,0) back to (0,0), which makes
    // it a half circle.
    pl->addVertexAt(1, AcGePoint2d(10, 0), 1);
    pl->setClosed(true);
    const AcDbObjectId plId = Append(pl);
    AcDbObjectIdArray pieces;
    // With 0 as the last argument the polyline is kept next to its pieces.
    ASSERT_EQ(QnPoly::BreakPlToLineAndArc(plId, pieces, 0), 1);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(ent::IsLine(pieces[0]), 1);
    EXPECT_EQ(ent::IsArc(pieces[1]), 1);
    EXPECT_EQ(ent::IsObjectValid(plId), 1);

    AcDbObjectIdArray onZero;
    ASSERT_EQ(QnLayer::GetObjectsOnLayer("0", onZero), 1);
    EXPECT_EQ(std::count(onZero.begin(), onZero.end(), arcs[1]), 1);
    EXPECT_EQ(std::count(onZero.begin(), onZero.end(), c), 0);  // erased
    EXPECT_EQ(QnLayer::GetObjectsOnLayer("NONE", onZero), 0);
}

// A polyline seen from below (normal -z) bends its arcs the other way in
// plan: each piece runs through the polyline's own points.
TEST_F(CurveEditTest, PiecesOfAPolylineSeenFromBelow)
{
    for (double nz : {1.0, -1.0}) {
        auto* pl = new AcDbPolyline();
        pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
        pl->addVertexAt(1, AcGePoint2d(10, 0), 0);
        pl->setNormal(AcGeVector3d(0, 0, nz));
        const AcDbObjectId plId = Append(pl);
        AcGePoint3d mid;
        {
            AcDbObjectPointer<AcDbPolyline> p(plId, AcDb::kForRead);
            // Parameter 0.5 is the middle of the first segment. Taking the point from the polyline
            // itself gives a reference that holds for both normals.
            ASSERT_EQ(p->getPointAtParam(0.5, mid), Acad::eOk);
        }
        AcDbObjectIdArray pieces;
        ASSERT_EQ(QnPoly::BreakPlToLineAndArc(plId, pieces, 0), 1);
        ASSERT_EQ(pieces.size(), 1u);
        AcDbObjectPointer<AcDbArc> arc(pieces[0], AcDb::kForRead);
        ASSERT_TRUE(arc) << nz;
        AcGePoint3d on;
        ASSERT_EQ(arc->getClosestPointTo(mid, on), Acad::eOk);
        // With chord 10 and bulge 0.5 the arc rises 0.5 * 5 = 2.5 from its chord, so a piece bent
        // to the wrong side would miss this point by 5.
        EXPECT_NEAR(on.distanceTo(mid), 0, 1e-6) << nz;
    }
}

TEST_F(CurveEditTest, ElevationsSpreadByLength)
{
    // 3000 at (0,0), 3600 at (10,0); pieces cut at (5,0) get 3000/3300 and
    // 3300/3600 (half of the 600 rise at the half length).
    AcDbLine whole({0, 0, 0}, {10, 0, 0});
    const AcDbObjectId p1 = Append(new AcDbLine({0, 0, 0}, {5, 0, 0}));
    const AcDbObjectId p2 = Append(new AcDbLine({5, 0, 0}, {10, 0, 0}));
    QnCls::geo::CCurveBg bg;
    ASSERT_EQ(bg.Init(&whole, 3000, 3600, {p1, p2}), 1);
    QnCls::geo::CCurveBg::CBgInfo info;
    ASSERT_EQ(bg.GetBgInfo(p1, info), 1);
    // Entries 2 and 5 are read as the elevations at the start and the end of the piece.
    EXPECT_NEAR(info.m_values[2], 3000, 1e-9);
    EXPECT_NEAR(info.m_values[5], 3300, 1e-9);
    ASSERT_EQ(bg.GetBgInfo(p2, info), 1);
    EXPECT_NEAR(info.m_values[2], 3300, 1e-9);
    EXPECT_NEAR(info.m_values[5], 3600, 1e-9);
    AcDbLine point({1, 1, 0}, {1, 1, 0});
    QnCls::geo::CCurveBg none;
    // A curve without length offers nothing to spread the rise over. Init refuses it, and the
    // mapper then has no values for any piece asked of it.
    EXPECT_EQ(none.Init(&point, 0, 1, {}), 0);
    EXPECT_EQ(none.GetBgInfo(p1, info), 0);
}

}  // namespace

namespace {

TEST_F(CurveEditTest, UserSelectionWithPrompts)
{
    const AcDbObjectId a = Append(new AcDbLine({0, 0, 0}, {10, 0, 0}));
    const AcDbObjectId b = Append(new AcDbLine({0, 100, 0}, {10, 100, 0}));
    AcDbObjectIdArray ids;
    // Feed queues the answers in the order the prompts will read them; the empty one ends the
    // selection.
    Feed({HandleToken(a), HandleToken(b), ""});
    EXPECT_EQ(cad::UserSelect("\n pick", "\n drop", nullptr, false, ids), cad::ArxDbgSelSet::kSelected);
    EXPECT_EQ(ids, (AcDbObjectIdArray{a, b}));
    // Single: the first answer that selects ends it.
    ids.clear();
    Feed({HandleToken(b), HandleToken(a)});
    EXPECT_EQ(cad::UserSelect("\n pick", "\n drop", nullptr, true, ids), cad::ArxDbgSelSet::kSelected);
    EXPECT_EQ(ids, (AcDbObjectIdArray{b}));
    // The first handle ended the selection, so the second is still waiting.
    EXPECT_EQ(qnui::ScriptInput::Instance().Size(), 1u);
    // The waiting handle must not be taken as the first answer of the next case.
    Reset();
    Feed({"<esc>"});
    // Escape reports a cancelled selection and an empty answer reports none. In both cases the ids
    // found before stay in the array, as the last check shows.
    EXPECT_EQ(cad::UserSelect("\n pick", "\n drop", nullptr, false, ids), cad::ArxDbgSelSet::kCanceled);
    Feed({""});
    EXPECT_EQ(cad::UserSelect("\n pick", "\n drop", nullptr, false, ids), cad::ArxDbgSelSet::kNone);
    EXPECT_EQ(ids, (AcDbObjectIdArray{b}));
}

}  // namespace

namespace {

// Each name matches itself and nothing its wildcard characters would match.
TEST(WcLiteralTest, NamesMatchOnlyThemselves)
{
  // Unescaped, each name but one would match its lookalike: # stands for a digit, a point for a
  // character that is neither letter nor digit, @ for a letter, ~ negates and ` escapes. The pair
  // "a-b" is equal on purpose and only checks that the name matches itself.
  const struct {
    const char* name;
    const char* lookalike;
  } cases[] = {{"QN_1#楼墙", "QN_12楼墙"}, {"A.B", "A-B"}, {"[AB]", "A"},   {"~X", "Y"},
               {"Q*", "QX"},            {"a-b", "a-b"},  {"x`y", "xy"}, {"@墙", "A墙"}};
  for (const auto& c : cases) {
    const std::string literal = QnFun::oth::WcLiteral(c.name);
    EXPECT_EQ(acutWcMatch(c.name, literal.c_str()), RTNORM) << c.name;
    if (std::string(c.name) != c.lookalike) {
      EXPECT_NE(acutWcMatch(c.lookalike, literal.c_str()), RTNORM) << c.name;
    }
  }
  // A name without wildcard characters comes back unchanged.
  EXPECT_EQ(QnFun::oth::WcLiteral("QN_砖内墙"), "QN_砖内墙");
}

TEST_F(CurveEditTest, AngleLeavingAnEndAndBoxesApart)
{
    constexpr double pi = 3.14159265358979323846;
    const AcDbObjectId line = Append(new AcDbLine({0, 0, 0}, {10, 10, 0}));
    double a = -1;
    ASSERT_EQ(geo::GetAngle({0, 0, 0}, line, a), 1);
    EXPECT_NEAR(a, pi / 4, 1e-12);
    ASSERT_EQ(geo::GetAngle({10, 10, 0}, line, a), 1);
    // The angle is that of the direction from the given end into the line. From (10,10) it runs
    // back towards the origin, which is pi / 4 + pi.
    EXPECT_NEAR(a, 5 * pi / 4, 1e-12);
    EXPECT_EQ(geo::GetAngle({5, 5, 0}, line, a), 0);  // no end
    // A counter-clockwise quarter from (10,0) to (0,10) about the origin
    // leaves its start upwards and its end towards +x; one whose normal
    // points down turns the other way.
    const AcDbObjectId arc = Append(new AcDbArc({0, 0, 0}, 10, 0, pi / 2));
    ASSERT_EQ(geo::GetAngle({10, 0, 0}, arc, a), 1);
    EXPECT_NEAR(a, pi / 2, 1e-9);
    ASSERT_EQ(geo::GetAngle({0, 10, 0}, arc, a), 1);
    EXPECT_NEAR(a, 0, 1e-9);
    auto* down = new AcDbArc({0, 0, 0}, {0, 0, -1}, 10, 0, pi / 2);
    AcGePoint3d s, e;
    // The ends are read from the pointer before the arc is appended, as the start point is needed
    // to ask for the angle there.
    ASSERT_EQ(geo::GetEndPt(down, s, e), 1);
    const AcDbObjectId cw = Append(down);
    ASSERT_EQ(geo::GetAngle(s, cw, a), 1);
    const AcGeVector3d r = s - AcGePoint3d(0, 0, 0);
    // Clockwise seen from +Z: the radius turned -90 degrees.
    EXPECT_NEAR(std::cos(a), r.y / 10, 1e-9);
    // Turning (x, y) by -90 degrees gives (y, -x); divided by the radius 10 these are the cosine
    // and the sine expected.
    EXPECT_NEAR(std::sin(a), -r.x / 10, 1e-9);
    const AcDbObjectId circle = Append(new AcDbCircle({0, 0, 0}, {0, 0, 1}, 5));
    // A circle has no end for the point to be at, although (5,0) lies on it.
    EXPECT_EQ(geo::GetAngle({5, 0, 0}, circle, a), 0);

    const AcDbExtents b1({0, 0, 0}, {1, 1, 0}), b2({1.5, 0, 0}, {2, 1, 0});
    // The boxes are 1.5 - 1 = 0.5 apart in x. That is more than 1e-6, so they exclude each other,
    // but less than 0.6, so with that tolerance they do not.
    EXPECT_EQ(geo::IsExclude(b1, b2, 1e-6), 1);
    EXPECT_EQ(geo::IsExclude(b1, b2, 0.6), 0);
    EXPECT_EQ(geo::IsExclude(b1, AcDbExtents({1, 1, 0}, {3, 3, 0}), 1e-6), 0);  // corners touch
}

}  // namespace

namespace {

TEST_F(CurveEditTest, BreakLineAndArcAtPoints)
{
    const AcDbObjectId line = Append(new AcDbLine({0, 0, 0}, {10, 0, 0}));
    AcDbObjectIdArray pieces;
    // Points at an end, off the line or repeated do not cut.
    EXPECT_EQ(ent::BreakLineByPtArr({{0.0005, 0, 0}, {3, 3, 0}}, line, pieces), 0);
    EXPECT_FALSE(line.isErased());
    // The points come unsorted and 5 comes twice, yet the cuts are 2 and 5 in order along the
    // line: three pieces, each running the way the line did.
    ASSERT_EQ(ent::BreakLineByPtArr({{5, 0, 0}, {2, 0, 0}, {5, 0, 0}, {3, 3, 0}}, line, pieces), 1);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(line.isErased());
    const double ends[3][2] = {{0, 2}, {2, 5}, {5, 10}};
    for (int i = 0; i < 3; ++i) {
        AcGePoint3d s, e;
        ASSERT_EQ(geo::GetEndPt(pieces[i], s, e), 1);
        EXPECT_NEAR(s.x, ends[i][0], 1e-9);
        EXPECT_NEAR(e.x, ends[i][1], 1e-9);
    }
    const AcDbObjectId arc = Append(new AcDbArc({0, 0, 0}, 10, 0, 3.14159265358979323846));
    // Cleared so that the size checked below counts only the pieces of the arc.
    pieces.clear();
    EXPECT_EQ(ent::BreakLineByPtArr({{0, 10, 0}}, arc, pieces), 0);  // no line
    ASSERT_EQ(ent::BreakArcByPtArr({{0, 10, 0}}, arc, pieces), 1);
    ASSERT_EQ(pieces.size(), 2u);
    AcGePoint3d s, e;
    ASSERT_EQ(geo::GetEndPt(pieces[0], s, e), 1);
    EXPECT_NEAR(s.x, 10, 1e-9);
    // The half circle is cut at its top, so the first piece runs from (10,0) to (0,10).
    EXPECT_NEAR(e.y, 10, 1e-9);
}

}  // namespace

namespace {

TEST_F(CurveEditTest, OffsetTowardsAPointAndDirections)
{
    constexpr double pi = 3.14159265358979323846;
    const AcDbObjectId line = Append(new AcDbLine({0, 0, 0}, {-10, 0, 0}));
    AcDbObjectIdArray made;
    // The line runs towards -x, so its left is -y. The side comes from the point instead: (-5,7)
    // lies above, and the copy lands at y = 2.
    ASSERT_EQ(ent::OffSetCurve(line, 2, AcGePoint3d(-5, 7, 0), made), 1);
    AcGePoint3d s, e;
    ASSERT_EQ(geo::GetEndPt(made.back(), s, e), 1);
    EXPECT_NEAR(s.y, 2, 1e-9);
    // (-50,0) is beyond the end but on the line extended, so it lies on neither side.
    EXPECT_EQ(ent::OffSetCurve(line, 2, AcGePoint3d(-50, 0, 0), made), 0);  // on its line
    const AcDbObjectId arc = Append(new AcDbArc({0, 0, 0}, 10, 0, pi / 2));
    ASSERT_EQ(ent::OffSetCurve(arc, 2, AcGePoint3d(1, 1, 0), made), 1);  // inside: radius 8
    ASSERT_EQ(geo::GetEndPt(made.back(), s, e), 1);
    EXPECT_NEAR(s.x, 8, 1e-6);

    double a = -1;
    // With 1 the angle is taken from start to end, here towards -x and so pi; with 0 it is taken
    // the other way round and gives 0.
    ASSERT_EQ(geo::GetLineAngle(line, 1, a), 1);
    EXPECT_NEAR(a, pi, 1e-12);
    ASSERT_EQ(geo::GetLineAngle(line, 0, a), 1);
    EXPECT_NEAR(a, 0, 1e-12);
    EXPECT_EQ(geo::GetLineAngle(arc, 1, a), 0);
    ASSERT_EQ(geo::CalTangentOfArc(arc, {0, 10, 0}, a), 1);
    // At its top a counter-clockwise arc about the origin heads towards -x.
    EXPECT_NEAR(a, pi, 1e-9);
    {
        // The line is erased when the guard leaves its scope, so the check has to stand after the
        // closing brace.
        QnCls::ent::CEraseWhenQuit scope(line);
    }
    EXPECT_TRUE(line.isErased());
}

}  // namespace

namespace {

TEST_F(CurveEditTest, NearestPointsDirectionsAndPointFilters)
{
    const AcDbObjectId line = Append(new AcDbLine({0, 0, 0}, {10, 0, 0}));
    AcGePoint3d p;
    ASSERT_EQ(geo::GetClosePt(line, {15, 3, 0}, p), 1);
    // The foot of the point is at x = 15, past the end, so without extension the end (10,0) is
    // nearest.
    EXPECT_LT(p.distanceTo({10, 0, 0}), 1e-9);
    ASSERT_EQ(geo::GetClosePt(line, {15, 3, 0}, p, true), 1);  // on the line extended
    EXPECT_LT(p.distanceTo({15, 0, 0}), 1e-9);
    EXPECT_EQ(geo::GetClosePt(AcDbObjectId::kNull, {1, 1, 0}, p), 0);

    EXPECT_EQ(geo::GetMinDisPt({}, {0, 0, 0}, p), 0);
    ASSERT_EQ(geo::GetMinDisPt({{5, 0, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 0, 0}, p), 1);
    EXPECT_EQ(p, AcGePoint3d(1, 1, 0));  // the first of equals

    AcGeVector2d d;
    ASSERT_EQ(geo::GetDirectOfPlSeg({0, 0, 0}, {0, 5, 0}, 0, {0, 2, 0}, d), 1);
    EXPECT_NEAR(d.y, 1, 1e-12);
    // A counter-clockwise half circle from (10, 0) to (-10, 0) about the
    // origin: at its top it runs towards -x; clockwise the other way.
    ASSERT_EQ(geo::GetDirectOfPlSeg({10, 0, 0}, {-10, 0, 0}, 1, {0, 10, 0}, d), 1);
    EXPECT_NEAR(d.x, -1, 1e-9);
    ASSERT_EQ(geo::GetDirectOfPlSeg({-10, 0, 0}, {10, 0, 0}, -1, {0, 10, 0}, d), 1);
    EXPECT_NEAR(d.x, 1, 1e-9);
    EXPECT_EQ(geo::GetDirectOfPlSeg({1, 1, 0}, {1, 1, 0}, 0, {1, 1, 0}, d), 0);
    // The centre is equally far from the whole arc, so no single direction belongs to it.
    EXPECT_EQ(geo::GetDirectOfPlSeg({10, 0, 0}, {-10, 0, 0}, 1, {0, 0, 0}, d), 0);  // on the centre

    AcGePoint3dArray pts{{0, 0, 0}, {0.5, 0, 0}, {1, 0, 0}, {3, 0, 0}, {3.5, 0, 0}, {4, 0, 0}};
    // The points at distance 0 and 0.5 go; the one at exactly 1 stays.
    EXPECT_EQ(oth::RemovePt(pts, {0, 0, 0}, 1), 2);  // strictly closer than 1
    EXPECT_EQ(pts.front(), AcGePoint3d(1, 0, 0));
    EXPECT_EQ(oth::RemovePtSamePt(pts, 1), 1);  // 3.5 joins 3; 4 is 1 away and stays
    EXPECT_EQ(pts, (AcGePoint3dArray{{1, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
}

TEST_F(CurveEditTest, CutByOtherCurves)
{
    const AcDbObjectId line = Append(new AcDbLine({0, 0, 0}, {10, 0, 0}));
    const AcDbObjectId touching = Append(new AcDbLine({10, 0, 0}, {10, 5, 0}));  // at its end
    const AcDbObjectId apart = Append(new AcDbLine({0, 3, 0}, {10, 3, 0}));
    AcDbObjectIdArray pieces;
    // Touching at an end, lying apart, being the line itself or being null gives no cut, so the
    // line is neither split nor erased.
    EXPECT_EQ(ent::BreakLineOrArcByOther(line, {touching, apart, line, AcDbObjectId::kNull}, pieces), 0);
    EXPECT_FALSE(line.isErased());
    const AcDbObjectId crossing = Append(new AcDbLine({4, -1, 0}, {4, 1, 0}));
    const AcDbObjectId onIt = Append(new AcDbLine({7, 0, 0}, {7, -4, 0}));  // ends on its interior
    // The crossing cuts at x = 4 and the line ending on it cuts at x = 7, which leaves 0 to 4, 4
    // to 7 and 7 to 10. Only the curve being cut is replaced.
    ASSERT_EQ(ent::BreakLineOrArcByOther(line, {crossing, onIt, touching}, pieces), 1);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(line.isErased());
    EXPECT_FALSE(crossing.isErased());
    // A line lying along it, from its interior on past its end, cuts it
    // where it starts.
    const AcDbObjectId under = Append(new AcDbLine({0, 8, 0}, {10, 8, 0}));
    const AcDbObjectId along = Append(new AcDbLine({6, 8, 0}, {15, 8, 0}));
    pieces.clear();
    ASSERT_EQ(ent::BreakLineOrArcByOther(under, {along}, pieces), 1);
    EXPECT_EQ(pieces.size(), 2u);
    EXPECT_FALSE(along.isErased());

    const AcDbObjectId arc = Append(new AcDbArc({0, 0, 0}, 10, 0, 3.14159265358979323846));
    pieces.clear();
    // The line from the centre straight up meets the half circle once, at (0,10).
    ASSERT_EQ(ent::BreakLineOrArcByOther(arc, {Append(new AcDbLine({0, 0, 0}, {0, 20, 0}))}, pieces), 1);
    EXPECT_EQ(pieces.size(), 2u);
    const AcDbObjectId text = Append(new AcDbText({0, 0, 0}, "x", AcDbObjectId::kNull, 1, 0));
    // A text is neither a line nor an arc and is refused, whatever the cutting curves are.
    EXPECT_EQ(ent::BreakLineOrArcByOther(text, {crossing}, pieces), 0);
}

TEST_F(CurveEditTest, MovedToTheBottomOfTheDrawOrder)
{
    const AcDbObjectId a = Append(new AcDbLine({0, 0, 0}, {1, 0, 0}));
    const AcDbObjectId b = Append(new AcDbLine({0, 1, 0}, {1, 1, 0}));
    const AcDbObjectId c = Append(new AcDbLine({0, 2, 0}, {1, 2, 0}));
    EXPECT_EQ(QnCls::ent::CChangeEntDrawOrder::moveToBottom({}), 1);
    EXPECT_EQ(QnCls::ent::CChangeEntDrawOrder::moveToBottom({c, b}), 1);
    // The ids are listed from the bottom up. The moved ones keep the order they were given in, c
    // below b, and a now lies above both.
    EXPECT_EQ(qndb::EntitiesInDrawOrder(db->modelSpaceId()), (std::vector<AcDbObjectId>{c, b, a}));
    ent::Erase(b);
    // The erased one is passed over, the rest still moves.
    EXPECT_EQ(QnCls::ent::CChangeEntDrawOrder::moveToBottom({b, a}), 0);
    EXPECT_EQ(qndb::EntitiesInDrawOrder(db->modelSpaceId()), (std::vector<AcDbObjectId>{a, c}));
}

}  // namespace

namespace {

TEST_F(CurveEditTest, PointsOnLinesAndRaysAndMidPoints)
{
    const AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
    // The last argument chooses between the line without ends (1) and the segment from a to b (0);
    // (2000,0) lies on the first only.
    EXPECT_EQ(geo::IsOnLine({2000, 0, 0}, a, b, 1), 1);
    EXPECT_EQ(geo::IsOnLine({2000, 0, 0}, a, b, 0), 0);
    // The tolerance across the line lies between 0.0009 and 0.002.
    EXPECT_EQ(geo::IsOnLine({500, 0.0009, 0}, a, b, 0), 1);
    EXPECT_EQ(geo::IsOnLine({500, 0.002, 0}, a, b, 1), 0);
    EXPECT_EQ(geo::IsOnLine({0, 0, 0}, a, a, 1), 1);  // no length: its point only
    EXPECT_EQ(geo::IsOnLine({1, 0, 0}, a, a, 1), 0);
    const AcGeVector3d east(1, 0, 0);
    EXPECT_EQ(geo::IsOnRay({5000, 0, 0}, a, east), 1);
    EXPECT_EQ(geo::IsOnRay({-1, 0, 0}, a, east), 0);
    EXPECT_EQ(geo::IsOnRay(a, a, east), 1);
    // A zero vector gives the ray no direction, so no point beyond its origin is accepted.
    EXPECT_EQ(geo::IsOnRay({1, 0, 0}, a, AcGeVector3d()), 0);
    const AcGePoint3d moved = geo::TransPt({1, 2, 3}, AcGeVector3d(10, 20, 30));
    EXPECT_EQ(moved, AcGePoint3d(11, 22, 33));

    AcDbObjectId line, arc, up;
    ASSERT_EQ(ent::CreateLineOrArc({0, 0, 0}, {1000, 0, 0}, 0, line), 1);
    ASSERT_EQ(ent::CreateLineOrArc({0, 0, 0}, {1000, 0, 0}, 1, arc), 1);  // a half circle, counter-clockwise
    ASSERT_EQ(ent::CreateLineOrArc({0, 0, 0}, {1000, 0, 0}, -1, up), 1);
    EXPECT_EQ(ent::IsLine(line), 1);
    EXPECT_EQ(ent::IsArc(arc), 1);
    AcGePoint3d m;
    ASSERT_EQ(geo::GetMidPtOfLine(line, m), 1);
    EXPECT_NEAR(m.distanceTo({500, 0, 0}), 0, 1e-9);
    ASSERT_EQ(geo::GetMidPtOfArc(arc, m), 1);
    // The chord of 1000 is the diameter, so the radius is 500 about (500,0). Running
    // counter-clockwise from (0,0) to (1000,0) leads through the lower half; bulge -1 leads
    // through the upper one.
    EXPECT_NEAR(m.distanceTo({500, -500, 0}), 0, 1e-6);
    ASSERT_EQ(geo::GetMidPtOfArc(up, m), 1);
    EXPECT_NEAR(m.distanceTo({500, 500, 0}), 0, 1e-6);
    EXPECT_EQ(geo::GetMidPtOfArc(line, m), 0);
    AcDbObjectId none;
    EXPECT_EQ(ent::CreateLineOrArc({0, 0, 0}, {0, 0, 0}, 0, none), 0);

    // The recorder sees what came in after it began, not what was there.
    QnCls::cad::CNewEntByCmd watch(true);
    AcDbObjectIdArray seen;
    EXPECT_EQ(watch.GetNewEnt(seen), 0);
    AcDbObjectId fresh, gone;
    ASSERT_EQ(ent::CreateLineOrArc({0, 5, 0}, {10, 5, 0}, 0, fresh), 1);
    ASSERT_EQ(ent::CreateLineOrArc({0, 6, 0}, {10, 6, 0}, 0, gone), 1);
    ent::Erase(gone);
    // Of the two lines added since the recorder began, the erased one is left out of the result.
    ASSERT_EQ(watch.GetNewEnt(seen), 1);
    EXPECT_EQ(seen, (AcDbObjectIdArray{fresh}));
}

}  // namespace

namespace {

// Each wanted entry is x, y and the bulge of the segment leaving that vertex. The count is
// asserted before the loop, so that no vertex is read past the end.
void ExpectVertices(AcDbObjectId plId, const std::vector<std::array<double, 3>>& want, bool closed)
{
    AcDbObjectPointer<AcDbPolyline> pl(plId, AcDb::kForRead);
    ASSERT_TRUE(pl);
    ASSERT_EQ(pl->numVerts(), want.size());
    EXPECT_EQ(pl->isClosed(), closed);
    for (unsigned i = 0; i < want.size(); ++i) {
        AcGePoint2d p;
        double bulge = 0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, bulge);
        EXPECT_NEAR(p.x, want[i][0], 1e-3) << i;
        EXPECT_NEAR(p.y, want[i][1], 1e-3) << i;
        EXPECT_NEAR(bulge, want[i][2], 1e-9) << i;
    }
}

}  // namespace

TEST_F(CurveEditTest, CurvesJoinedTurnedAndOffsetAsOnePath)
{
    // A quarter turn is pi / 2, and the tangent of a quarter of that is its bulge.
    const double quarter = std::tan(std::numbers::pi / 8);
    // A line, a quarter arc turning left, and a line drawn backwards.
    const AcDbObjectId l1 = Append(new AcDbLine({0, 0, 0}, {1000, 0, 0}));
    // About (1000,1000) from -90 to 0 degrees, the arc runs from (1000,0) to (2000,1000) and so
    // links the two lines.
    const AcDbObjectId arc = Append(new AcDbArc({1000, 1000, 0}, 1000, -std::numbers::pi / 2, 0));
    const AcDbObjectId l2 = Append(new AcDbLine({3000, 1000, 0}, {2000, 1000, 0}));
    AcDbObjectIdArray joined;
    // The path begins with l2 and ends at (2000,1000). The arc touches that with its end and is
    // reversed, then l1 touches (1000,0) with its end and is reversed as well, so the run starts
    // at (3000,1000).
    ASSERT_EQ(QnPoly::JoinCurve({l2, arc, l1}, 1e-7, joined), 1);
    ASSERT_EQ(joined.size(), 1u);
    for (const AcDbObjectId& id : {l1, arc, l2}) EXPECT_TRUE(id.isErased());
    AcDbObjectPointer<AcDbPolyline> pl(joined[0], AcDb::kForRead);
    AcGePoint3d start;
    ASSERT_EQ(pl->getStartPoint(start), Acad::eOk);
    // Closed here because ChangePlStartPt opens the same polyline for write.
    pl.close();
    // Whichever way the run came out, it can be turned to start at (0,0).
    ASSERT_EQ(QnPoly::ChangePlStartPt(joined[0], {0, 0, 0}), 1);
    ExpectVertices(joined[0], {{0, 0, 0}, {1000, 0, quarter}, {2000, 1000, 0}, {3000, 1000, 0}}, false);
    ASSERT_EQ(QnPoly::ChangePlStartPt(joined[0], {3000, 1000, 0}), 1);
    // Reversed, the arc leaves from (2000,1000) instead of (1000,0), so its bulge moves to that
    // vertex and changes sign.
    ExpectVertices(joined[0], {{3000, 1000, 0}, {2000, 1000, -quarter}, {1000, 0, 0}, {0, 0, 0}}, false);
    EXPECT_EQ(QnPoly::ChangePlStartPt(joined[0], {1500, 0, 0}), 0) << "no vertex there";
    // Turned back first, because the right-hand side of the path depends on the way it runs.
    ASSERT_EQ(QnPoly::ChangePlStartPt(joined[0], {0, 0, 0}), 1);

    // Offset to the right by 100: the arc grows to 1100 and meets the last
    // line's offset where the circle crosses y = 900.
    AcDbObjectIdArray made;
    ASSERT_EQ(ent::OffSetCurve(joined[0], 100, QNE::eTrendRight, made), 1);
    ASSERT_EQ(made.size(), 1u);
    // The line y = 900 lies 100 below the centre of the arc, so x is 1000 + sqrt(1100² - 100²),
    // about 2095.4.
    const double x = 1000 + std::sqrt(1100.0 * 1100 - 100 * 100);
    // The arc starts at -pi / 2 and stops at the angle of that crossing, about -0.091. The sweep
    // is therefore about 1.480, a little less than the quarter turn of 1.571.
    const double sweep = std::atan2(-100, x - 1000) + std::numbers::pi / 2;
    ExpectVertices(made[0], {{0, -100, 0}, {1000, -100, std::tan(sweep / 4)}, {x, 900, 0}, {3000, 900, 0}}, false);

    // A closed ring: joined closed, turned to another corner, offset inward.
    AcDbObjectIdArray sides, ring;
    const double sq[4][2] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    for (int i = 0; i < 4; ++i)
        sides.push_back(
            Append(new AcDbLine({sq[i][0], sq[i][1], 0}, {sq[(i + 1) % 4][0], sq[(i + 1) % 4][1], 0})));
    // The fourth side brings the path back to its start, so the polyline is closed with four
    // vertices and no repeated corner.
    ASSERT_EQ(QnPoly::JoinCurve(sides, 1e-7, ring), 1);
    ASSERT_EQ(QnPoly::ChangePlStartPt(ring[0], {1000, 1000, 0}), 1);
    ExpectVertices(ring[0], {{1000, 1000, 0}, {0, 1000, 0}, {0, 0, 0}, {1000, 0, 0}}, true);
    made.clear();
    // The ring runs counter-clockwise, so its left is the inside and each corner moves in by 100
    // along both axes.
    ASSERT_EQ(ent::OffSetCurve(ring[0], 100, QNE::eTrendLeft, made), 1);
    ExpectVertices(made[0], {{900, 900, 0}, {100, 900, 0}, {100, 100, 0}, {900, 100, 0}}, true);

    // A circle is no piece of a path: nothing is joined, nothing erased.
    const AcDbObjectId circle = Append(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 500));
    const AcDbObjectId l3 = Append(new AcDbLine({500, 0, 0}, {900, 0, 0}));
    AcDbObjectIdArray none;
    EXPECT_EQ(QnPoly::JoinCurve({l3, circle}, 1e-7, none), 0);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(l3.isErased());
}
