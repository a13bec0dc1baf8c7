// Wire-mesh strips at the joints of a wall face with other walls and with
// columns: where they are laid, flat or in an internal corner, their legs
// and their height.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "PolylineFixture.h"
#include "WallNeighbourFixture.h"

template <>
struct CCalAlgMethodWallTestAccess<10> {};

namespace sfwallmeshjoints_test {
namespace {

using sfvalues::Bag;

Bag Levels(double bottom, double top, AcGePoint3d start = {0, 0, 0}, AcGePoint3d end = {3000, 0, 0})
{
    return {{"d_dStartDibg", bottom}, {"d_dEndDibg", bottom}, {"d_BgOfStartPt", top},
            {"d_BgOfEndPt", top},     {"Pt_StartPtOfZx", start}, {"Pt_EndPtOfZx", end}};
}

class MeshJointsTest : public sftest::WallNeighbourTest {
protected:
    CCalEntity* Wall(double x0, double y0, double x1, double y1, double bottom = 0, double top = 3000, int type = 302)
    {
        CCalEntity* w = Add(type, Levels(bottom, top), {});
        Outline(w, x0, y0, x1, y1);
        return w;
    }
    CCalEntity* Column(double x0, double y0, double x1, double y1, double top = 3000)
    {
        CCalEntity* c = Add(201, {{"d_dDibg", 0.0}, {"d_dDingbg", top}}, {});
        Outline(c, x0, y0, x1, y1);
        return c;
    }
    TswPieceArray AtWalls(CCalEntity* wall, const std::vector<CCalEntity*>& walls, AcGePoint3d s, AcGePoint3d e,
                          double shortSide = 50, int cornerFlag = 1)
    {
        TswPieceArray pieces;
        m_rule.CreateTSWAtWallJoints(pieces, wall, wall->GetPropW(), walls, s, e, 0.0, shortSide, 300, cornerFlag);
        return pieces;
    }
    TswPieceArray AtColumns(CCalEntity* wall, const std::vector<CCalEntity*>& columns, int cornerFlag = 1,
                            double faceY = 120)
    {
        TswPieceArray pieces;
        m_rule.CreateTSWAtPoleJoints(pieces, wall, wall->GetPropW(), columns, {0, faceY, 0}, {6000, faceY, 0}, 0.0,
                                     50, 300, cornerFlag);
        return pieces;
    }
    // A column with the closed plan outline through the points.
    CCalEntity* ShapedColumn(const std::vector<AcGePoint2d>& points, double top = 3000)
    {
        CCalEntity* c = Column(points[0].x, points[0].y, points[0].x + 1, points[0].y + 1, top);
        AcDbPolyline* outline = c->GetBoundPoly();
        outline->reset(false, 0);
        for (unsigned i = 0; i < points.size(); ++i) outline->addVertexAt(i, points[i]);
        outline->setClosed(true);
        return c;
    }
    static void ExpectStrip(const TswPiece& p, double x, double y, double x2, double y2, const std::string& what)
    {
        EXPECT_NEAR(p.ptStart.x, x, 1e-6) << what;
        EXPECT_NEAR(p.ptStart.y, y, 1e-6) << what;
        EXPECT_NEAR(p.ptStart.z, 0.0, 1e-6) << what;
        EXPECT_NEAR(p.ptEnd.z, 3000.0, 1e-6) << what;
        EXPECT_NEAR(p.ptLeg2.x, x2, 1e-3) << what;
        EXPECT_NEAR(p.ptLeg2.y, y2, 1e-3) << what;
    }
    CCalAlgMethodWall m_rule;
};

TEST_F(MeshJointsTest, FlushNeighbourGivesAFlatStrip)
{
    CCalEntity* w = Wall(0, -100, 3000, 100);
    CCalEntity* next = Wall(3000, -100, 6000, 100);
    const TswPieceArray pieces = AtWalls(w, {w, next}, {0, 100, 0}, {3000, 100, 0});
    ASSERT_EQ(pieces.size(), 1u);
    // The first leg back along the face, the second P - 150 unit(E - P).
    ExpectStrip(pieces[0], 3000, 100, 3150, 100, "flush");
    EXPECT_NEAR(pieces[0].ptLeg1.x, 2850, 1e-3);

    // The wall itself alone in the list, or a neighbour standing on the
    // wall's top: nothing.
    EXPECT_TRUE(AtWalls(w, {w}, {0, 100, 0}, {3000, 100, 0}).empty());
    CCalEntity* above = Wall(3000, -100, 6000, 100, 3000, 6000);
    EXPECT_TRUE(AtWalls(w, {above}, {0, 100, 0}, {3000, 100, 0}).empty());
}

TEST_F(MeshJointsTest, TJointIsAnInternalCorner)
{
    CCalEntity* w = Wall(0, -100, 3000, 100);
    CCalEntity* cross = Wall(3000, -2000, 3200, 2000);
    // Corner flag 0: none; 1: the second leg up the neighbour's free face.
    EXPECT_TRUE(AtWalls(w, {cross}, {0, 100, 0}, {3000, 100, 0}, 50, 0).empty());
    const TswPieceArray corner = AtWalls(w, {cross}, {0, 100, 0}, {3000, 100, 0});
    ASSERT_EQ(corner.size(), 1u);
    ExpectStrip(corner[0], 3000, 100, 3000, 250, "corner");

    // The neighbour's free face is 1900 long: a short side 0.002 above it
    // makes the joint flat (so laid with flag 0), 0.0005 above it does not.
    struct Case {
        double shortSide;
        std::size_t strips;
    } cases[] = {{1900.002, 1}, {1900.0005, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AtWalls(w, {cross}, {0, 100, 0}, {3000, 100, 0}, c.shortSide, 0).size(), c.strips) << c.shortSide;
}

// The face ends 1.0 from a corner of the neighbour's outline, so the point
// 2.0 on lies on the outline piece after the one holding the joint; here that
// piece is the outline's last, and the look goes on round to its first.
TEST_F(MeshJointsTest, JointNextToTheOutlinesClosingCorner)
{
    CCalEntity* w = Wall(0, -100, 3000, 100);
    CCalEntity* cross = Wall(3000, 99, 3200, 2000);
    const TswPieceArray pieces = AtWalls(w, {cross}, {0, 100, 0}, {3000, 100, 0});
    ASSERT_EQ(pieces.size(), 1u);
    // A flat joint: the second leg runs straight on past the joint.
    ExpectStrip(pieces[0], 3000, 100, 3150, 100, "closing corner");
}

TEST_F(MeshJointsTest, NoStripWhereTheFaceStartsIntoARegionOrNoOutlineHoldsTheJoint)
{
    CCalEntity* w = Wall(0, -100, 3000, 100);
    CCalEntity* cross = Wall(3000, -2000, 3200, 2000);
    for (const TswPiece& p : AtWalls(w, {cross}, {3000, 100, 0}, {3500, 100, 0}))
        EXPECT_GT(p.ptStart.x, 3001.0);
    // A neighbour known by its edge lines only bounds a region but gives
    // the joint no height.
    auto left = sftest::Polyline({{3000, -100, 0}, {6000, -100, 0}}, false);
    auto right = sftest::Polyline({{3000, 100, 0}, {6000, 100, 0}}, false);
    auto begin = sftest::Polyline({{3000, -100, 0}, {3000, 100, 0}}, false);
    auto end = sftest::Polyline({{6000, -100, 0}, {6000, 100, 0}}, false);
    CCalEntity* lines = Add(302, {{"LeftBxOfWall", CPropVariant(left.get())}, {"RightBxOfWall", CPropVariant(right.get())},
                                  {"BeginBxOfWall", CPropVariant(begin.get())}, {"EndBxOfWall", CPropVariant(end.get())}},
                            {});
    EXPECT_TRUE(AtWalls(w, {lines}, {0, 100, 0}, {3000, 100, 0}).empty());
}

TEST_F(MeshJointsTest, ArcFaceRunningIntoANeighbourTakesItsFirstLegOnTheFace)
{
    // The face runs from (0,100) to (3000,100) on an arc of bulge 0.5: centre
    // (1500,1225), radius 1875, turning left through (1500,-650). It ends in
    // the side of a cross wall, so E is the face start and the face piece
    // from P back to it is the whole arc run backwards (bulge -0.5). An arc
    // on a straight outline piece is a corner whatever its length.
    CCalEntity* w = Wall(0, -800, 3000, 100);
    CCalEntity* cross = Wall(3000, -2000, 3200, 2000);
    TswPieceArray pieces;
    m_rule.CreateTSWAtWallJoints(pieces, w, w->GetPropW(), {cross}, {0, 100, 0}, {3000, 100, 0}, 0.5, 50, 300, 0);
    EXPECT_TRUE(pieces.empty());
    m_rule.CreateTSWAtWallJoints(pieces, w, w->GetPropW(), {cross}, {0, 100, 0}, {3000, 100, 0}, 0.5, 50, 300, 1);
    ASSERT_EQ(pieces.size(), 1u);
    ExpectStrip(pieces[0], 3000, 100, 3000, 250, "arc corner");
    // The first leg: 150 back along the face's own circle, 0.08 rad of it,
    // turning right (a bulge taken from the arc's length share would put
    // it on another circle, 0.5 off).
    EXPECT_NEAR(pieces[0].ptLeg1.distanceTo(AcGePoint3d(1500, 1225, 0)), 1875.0, 1e-3);
    EXPECT_NEAR(pieces[0].ptLeg1.distanceTo(AcGePoint3d(3000, 100, 0)), 2 * 1875.0 * std::sin(0.04), 1e-3);
    EXPECT_NEAR(pieces[0].dBulge1, -std::tan(0.02), 1e-6);
    EXPECT_NEAR(pieces[0].dBulge2, 0.0, 1e-9);
}

TEST_F(MeshJointsTest, WallsTouchingAtTheJointBoundOneRegion)
{
    // Two walls side by side beyond the face's end, one above and one below
    // its line: the region analysis takes the outer outline of each group of
    // touching curves, so the face end lies on one region's outline and
    // gets one strip, over the height both walls share there.
    CCalEntity* w = Wall(0, -100, 3000, 100);
    CCalEntity* above = Wall(3000, 100, 3200, 2000, 0, 2500);
    CCalEntity* below = Wall(3000, -2000, 3200, 100, 200, 3000);
    const TswPieceArray pieces = AtWalls(w, {above, below}, {0, 100, 0}, {3000, 100, 0});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].ptStart.x, 3000.0, 1e-6);
    EXPECT_NEAR(pieces[0].ptStart.y, 100.0, 1e-6);
    EXPECT_NEAR(pieces[0].ptStart.z, 200.0, 1e-6);
    EXPECT_NEAR(pieces[0].ptEnd.z, 2500.0, 1e-6);
}

TEST(MeshCornerTest, InternalCornerOfTwoSegments)
{
    struct Case {
        const char* what;
        AcGePoint3d p3, p4;
        double b1, b2, w;
        int corner;
    } cases[] = {
        {"square", {0, 0, 0}, {0, 1000, 0}, 0, 0, 50, 1},
        {"in line", {0, 0, 0}, {-1000, 0, 0}, 0, 0, 50, 0},
        {"4 degrees", {0, 0, 0}, {-1000, 69.9, 0}, 0, 0, 50, 0},
        {"short side below", {0, 0, 0}, {0, 40, 0}, 0, 0, 50, 0},
        {"arc on a straight piece, however short", {0, 0, 0}, {0, 10, 0}, 0.5, 0, 50, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCalAlgMethodWall::IsYinJiao({1000, 0, 0}, {0, 0, 0}, c.b1, c.p3, c.p4, c.b2, c.w), c.corner)
            << c.what;
}

TEST_F(MeshJointsTest, ColumnSetBackDecidesCornerOrFlat)
{
    CCalEntity* w = Wall(0, -120, 6000, 120, 0, 3000, 304);
    // Standing 80 beyond the face: a corner, its leg up the column's side.
    CCalEntity* deep = Column(-400, -200, 0, 200);
    EXPECT_TRUE(AtColumns(w, {deep}, 0).empty());
    TswPieceArray corner = AtColumns(w, {deep});
    ASSERT_EQ(corner.size(), 1u);
    ExpectStrip(corner[0], 0, 120, 0, 270, "corner");
    // 30 beyond: flat, the leg straight on.
    CCalEntity* shallow = Column(-400, -200, 0, 150);
    TswPieceArray flat = AtColumns(w, {shallow}, 0);
    ASSERT_EQ(flat.size(), 1u);
    ExpectStrip(flat[0], 0, 120, -150, 120, "flat");
    // On the other face, whose free side is its right, the side beside the
    // joint starts at the column's far corner: it still stands out 30 from
    // the face line, not the 401 from the face's end.
    CCalEntity* below = Column(-400, -150, 0, 200);
    EXPECT_EQ(AtColumns(w, {below}, 0, -120).size(), 1u);
    // Listed twice: twice.
    EXPECT_EQ(AtColumns(w, {shallow, shallow}, 0).size(), 2u);
    // A column whose top is the wall's bottom: none.
    EXPECT_TRUE(AtColumns(w, {Column(-400, -200, 0, 150, 0)}).empty());
}

TEST_F(MeshJointsTest, FaceThroughAColumnGivesTwoFlatJoints)
{
    CCalEntity* w = Wall(0, -120, 6000, 120, 0, 3000, 304);
    const TswPieceArray pieces = AtColumns(w, {Column(2800, 0, 3200, 400)}, 0);
    ASSERT_EQ(pieces.size(), 2u);
    ExpectStrip(pieces[0], 2800, 120, 2950, 120, "before the column");
    ExpectStrip(pieces[1], 3200, 120, 3050, 120, "after it");
}

TEST_F(MeshJointsTest, PieceLeavingAColumnAndComingBackHasAJointAtEachEnd)
{
    // A U column opening onto the wall: the face runs through its two arms
    // and, between them, outside it. The piece in the notch starts and
    // ends on the outline: two joints, four in all.
    CCalEntity* w = Wall(0, -120, 6000, 120, 0, 3000, 304);
    CCalEntity* u = ShapedColumn({{2000, 0}, {2200, 0}, {2200, 300}, {2800, 300}, {2800, 0}, {3000, 0}, {3000, 500},
                                  {2000, 500}});
    const TswPieceArray pieces = AtColumns(w, {u}, 0);
    ASSERT_EQ(pieces.size(), 4u);
    ExpectStrip(pieces[0], 2000, 120, 2150, 120, "before the column");
    ExpectStrip(pieces[1], 2200, 120, 2050, 120, "the notch's start");
    ExpectStrip(pieces[2], 2800, 120, 2950, 120, "the notch's end");
    ExpectStrip(pieces[3], 3000, 120, 2850, 120, "after it");
}

}  // namespace
}  // namespace sfwallmeshjoints_test
