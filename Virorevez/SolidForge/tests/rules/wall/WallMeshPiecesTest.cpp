// Wire-mesh strips of walls, piece by piece: the record, the legs of a
// joint strip's cross-section, the trim by neighbour elevations, the
// upright piece bodies and the full cover taken out of them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "PolylineFixture.h"
#include "SolidForge/Create3DEntity.h"
#include "ToolChest/QnCommon.h"
#include "WallNeighbourFixture.h"

template <>
struct CCalAlgMethodWallTestAccess<9> {};

namespace sfwallmeshpieces_test {
namespace {

using sftest::Box;
using sfvalues::Bag;

CEntityFactory* F() { return CEntityFactory::Instance(); }

double Area(const AcDbEntity* body)
{
    double v = 0.0, a = 0.0;
    F()->getMassProp(body, v, a);
    return a;
}

void ExpectPoint(const AcGePoint3d& got, double x, double y, const std::string& what, double tol = 1e-6)
{
    EXPECT_NEAR(got.x, x, tol) << what;
    EXPECT_NEAR(got.y, y, tol) << what;
}

// --- record ---

TEST(TswPieceTest, NewPieceAndMovedStart)
{
    const TswPiece fresh;
    for (const AcGePoint3d& p : {fresh.ptStart, fresh.ptEnd, fresh.ptLeg1, fresh.ptLeg2})
        EXPECT_EQ(p, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(fresh.dBulge, 0.0);
    EXPECT_EQ(fresh.dBulge1, 0.0);
    EXPECT_EQ(fresh.dBulge2, 0.0);

    TswPiece piece;
    piece.ptStart = {100, 0, 0};
    piece.ptLeg1 = {250, 0, 0};
    piece.ptLeg2 = {100, 150, 0};
    piece.MoveStartTo({400, 50, 10});
    EXPECT_EQ(piece.ptLeg1 - piece.ptStart, AcGeVector3d(150, 0, 0));
    EXPECT_EQ(piece.ptLeg2 - piece.ptStart, AcGeVector3d(0, 150, 0));
    EXPECT_EQ(piece.ptLeg1.z, 10.0);
}

// --- legs ---

TEST(TswLegsTest, StraightShortAndCornerLegs)
{
    struct Case {
        const char* what;
        AcGePoint3d e;
        AcGePoint3d n;
        int y;
        double x1, y1, x2, y2;
    } cases[] = {
        // Flat: the second leg straight on past P.
        {"flat", {1000, 0, 0}, {}, 0, 150, 0, -150, 0},
        // A face piece shorter than h: the first leg lengthened beyond E.
        {"short face", {100, 0, 0}, {}, 0, 150, 0, -150, 0},
        // A wall corner: toward N, 2.0 away, lengthened to h.
        {"wall corner", {1000, 0, 0}, {0, 2, 0}, 1, 150, 0, 0, 150},
    };
    for (const Case& c : cases) {
        AcGePoint3d leg1, leg2;
        double b1 = 9, b2 = 9;
        EXPECT_EQ(CCalAlgMethodWall::GetTSWLegsAtWall({0, 0, 0}, c.e, 0.0, c.n, 0.0, 150, c.y, leg1, b1, leg2, b2),
                  1);
        ExpectPoint(leg1, c.x1, c.y1, c.what);
        ExpectPoint(leg2, c.x2, c.y2, c.what);
        EXPECT_NEAR(b1, 0.0, 1e-12) << c.what;
        EXPECT_NEAR(b2, 0.0, 1e-12) << c.what;
    }
}

TEST(TswLegsTest, ArcFaceLegsFollowItsCircle)
{
    // A half circle from (0,0) to (1000,0) turning left (centre (500,0),
    // radius 500, through (500,-500)): 150 along it is 0.3 rad.
    AcGePoint3d leg1, leg2;
    double b1 = 0, b2 = 0;
    CCalAlgMethodWall::GetTSWLegsAtWall({0, 0, 0}, {1000, 0, 0}, 1.0, {}, 0.0, 150, 0, leg1, b1, leg2, b2);
    const double dx = 500 - 500 * std::cos(0.3), dy = 500 * std::sin(0.3);
    ExpectPoint(leg1, dx, -dy, "first leg", 1e-3);
    ExpectPoint(leg2, dx, dy, "second leg, backwards on the circle", 1e-3);
    EXPECT_NEAR(b1, std::tan(0.3 / 4), 1e-6);
    EXPECT_NEAR(b2, -std::tan(0.3 / 4), 1e-6);
}

TEST(TswLegsTest, LegTowardItsOwnStartStaysThere)
{
    // A face piece or neighbour point at P itself gives the leg no
    // direction: it stays at P, straight, and the other leg is unchanged.
    struct Case {
        const char* what;
        AcGePoint3d e, n;
        int y;
        double x1, y1, x2, y2;
    } cases[] = {
        {"face piece without length, flat", {0, 0, 0}, {}, 0, 0, 0, 0, 0},
        {"neighbour point at P", {1000, 0, 0}, {0, 0, 0}, 1, 150, 0, 0, 0},
    };
    for (const Case& c : cases) {
        AcGePoint3d leg1, leg2;
        double b1 = 9, b2 = 9;
        CCalAlgMethodWall::GetTSWLegsAtWall({0, 0, 0}, c.e, 0.0, c.n, 0.0, 150, c.y, leg1, b1, leg2, b2);
        ExpectPoint(leg1, c.x1, c.y1, c.what);
        ExpectPoint(leg2, c.x2, c.y2, c.what);
        EXPECT_EQ(b1, 0.0) << c.what;
        EXPECT_EQ(b2, 0.0) << c.what;
    }
}

TEST(TswLegsTest, ColumnCornerTakesTheSideLeadingAway)
{
    // The wall x 0..6000, y -120..120; the joint P at (0,120).
    const auto wall = sftest::Rect(0, -120, 6000, 120);
    struct Case {
        const char* what;
        double x0, y0, x1, y1;  // column box
        double x2, y2;          // far end of the second leg
    } cases[] = {
        // P inside the column's side x = 0: toward its start (down) lies
        // along the wall's end, so toward its end (up), lengthened.
        {"mid-side", -400, -200, 0, 200, 0, 270},
        // P at the column's corner (0,120): the side after it runs into
        // the wall's end, the one before it away along y = 120.
        {"vertex, side after along the wall", 0, -200, 400, 120, 150, 120},
        // P at the corner (0,120) of a column above the face: the side
        // after it leads up, away from the wall.
        {"vertex, side after outside", -400, 120, 0, 520, 0, 270},
    };
    for (const Case& c : cases) {
        const auto column = sftest::Rect(c.x0, c.y0, c.x1, c.y1);
        AcGePoint3d leg1, leg2;
        double b1 = 9, b2 = 9;
        CCalAlgMethodWall::GetTSWLegsAtPole({0, 120, 0}, {6000, 120, 0}, 0.0, wall.get(), column.get(), 150, 1, leg1,
                                            b1, leg2, b2);
        ExpectPoint(leg1, 150, 120, c.what);
        ExpectPoint(leg2, c.x2, c.y2, c.what);
    }
}

// --- trim by neighbour elevations ---

class MeshTrimTest : public sftest::WallNeighbourTest {
protected:
    static TswPiece Strip(double lo, double hi, double x = 0, double y = 0)
    {
        TswPiece p;
        p.ptStart = {x, y, lo};
        p.ptEnd = {x, y, hi};
        return p;
    }
    // The pieces' ranges after the trim.
    std::vector<std::pair<double, double>> Trim(TswPieceArray pieces, const std::vector<CCalEntity*>& beams,
                                                const std::vector<CCalEntity*>* columns,
                                                const std::vector<CCalEntity*>& slabs)
    {
        m_rule.TrimTSWPiecesByNeighbours(pieces, beams, columns, slabs);
        std::vector<std::pair<double, double>> out;
        for (const TswPiece& p : pieces) out.emplace_back(p.ptStart.z, p.ptEnd.z);
        return out;
    }
    CCalEntity* Column(double bottom, double top, double x0 = -200, double y0 = -200)
    {
        CCalEntity* c = Add(201, {{"d_dDibg", bottom}, {"d_dDingbg", top}}, {});
        Outline(c, x0, y0, x0 + 400, y0 + 400);
        return c;
    }
    CCalEntity* Beam(double zStart, double zEnd, double height)
    {
        CCalEntity* b = Add(101, {{"startpoint", AcGePoint3d(-3000, 0, zStart)},
                                  {"endpoint", AcGePoint3d(3000, 0, zEnd)},
                                  {"JMHeight", height}},
                            {});
        Outline(b, -3000, -125, 3000, 125);
        return b;
    }
    using Ranges = std::vector<std::pair<double, double>>;
    CCalAlgMethodWall m_rule;
};

TEST_F(MeshTrimTest, ColumnsDropOrShortenTheStrip)
{
    const std::vector<CCalEntity*> none;
    const std::vector<CCalEntity*> same{Column(0, 3000)};
    const std::vector<CCalEntity*> nearly{Column(0, 3000.0000005)};
    EXPECT_EQ(Trim({Strip(0, 3000)}, none, &same, none), Ranges{});
    EXPECT_EQ(Trim({Strip(0, 3000)}, none, &nearly, none), Ranges{});
    EXPECT_EQ(Trim({Strip(-100, 3000)}, none, &same, none), (Ranges{{-100, 0}}));
    // Two strips dropped, the ones between and after them kept in order.
    EXPECT_EQ(Trim({Strip(0, 3000), Strip(-100, 2000, 5000, 0), Strip(0, 3000), Strip(-200, 1000, 5000, 0)}, none,
                   &same, none),
              (Ranges{{-100, 2000}, {-200, 1000}}));
    // Without the column list the column trims nothing.
    EXPECT_EQ(Trim({Strip(0, 3000)}, none, nullptr, none), (Ranges{{0, 3000}}));
    // The corner 0.05 off the column's outline is trimmed, 0.2 off is not.
    EXPECT_EQ(Trim({Strip(-100, 3000, 200.05, 0)}, none, &same, none), (Ranges{{-100, 0}}));
    EXPECT_EQ(Trim({Strip(-100, 3000, 200.2, 0)}, none, &same, none), (Ranges{{-100, 3000}}));
}

TEST_F(MeshTrimTest, BeamsShortenOrSplitAndTheSplitOffPartIsTrimmedInTurn)
{
    const std::vector<CCalEntity*> none;
    EXPECT_EQ(Trim({Strip(0, 3000)}, {Beam(3000, 3000, 600)}, nullptr, none), (Ranges{{0, 2400}}));
    // A beam 1000-1500 inside the strip; a flat slab 2800-3000 then trims
    // the upper part appended after it.
    CCalEntity* slab = Add(401, {{"BANTYPE", 0}, {"TOPBG", 3000.0}, {"Width", std::string("200")}}, {});
    Outline(slab, -3000, -3000, 3000, 3000);
    EXPECT_EQ(Trim({Strip(0, 3000)}, {Beam(1500, 1500, 500)}, nullptr, {slab}),
              (Ranges{{0, 1000}, {1500, 2800}}));
}

TEST_F(MeshTrimTest, BeamEndsWithinAThousandthAreLevel)
{
    // At the beam's middle, where a sloping beam's top lies half the rise
    // up: a level beam leaves the strip's top above it as a piece of its own.
    const std::vector<CCalEntity*> none;
    EXPECT_EQ(Trim({Strip(0, 3000.0002)}, {Beam(3000, 3000.0004, 600)}, nullptr, none).size(), 2u);
    const Ranges sloping = Trim({Strip(0, 3000.001)}, {Beam(3000, 3000.002, 600)}, nullptr, none);
    ASSERT_EQ(sloping.size(), 1u);
    EXPECT_NEAR(sloping[0].second, 2400.001, 1e-6);
}

TEST_F(MeshTrimTest, SlabOfAnotherKindHasTheRangeZero)
{
    CCalEntity* slab = Add(401, {{"BANTYPE", 2}, {"TOPBG", 3000.0}, {"Width", std::string("200")}}, {});
    Outline(slab, -3000, -3000, 3000, 3000);
    const std::vector<CCalEntity*> none;
    EXPECT_EQ(Trim({Strip(-500, 2500)}, none, nullptr, {slab}), (Ranges{{-500, 0}, {0, 2500}}));
    EXPECT_EQ(Trim({Strip(100, 2500)}, none, nullptr, {slab}), (Ranges{{100, 2500}}));
}

TEST_F(MeshTrimTest, WallTopAndBottomAtAPoint)
{
    const Bag whole = {{"d_BgOfStartPt", 3000.0}, {"d_BgOfEndPt", 3600.0}, {"d_dStartDibg", 0.0},
                       {"d_dEndDibg", 0.0},       {"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
                       {"Pt_EndPtOfZx", AcGePoint3d(6000, 0, 0)}};
    double top = -1, bottom = -1;
    auto wall = Entity(302, whole);
    CCalAlgMethodWall::GetWallTopBottomBg(wall->GetPropW(), {3000, 100, 0}, top, bottom);
    EXPECT_NEAR(top, 3300.0, 1e-6);
    EXPECT_NEAR(bottom, 0.0, 1e-6);
    for (std::size_t drop = 0; drop < whole.size(); ++drop) {
        Bag bag = whole;
        bag.erase(bag.begin() + static_cast<long>(drop));
        auto lacking = Entity(302, bag);
        top = bottom = -1;
        CCalAlgMethodWall::GetWallTopBottomBg(lacking->GetPropW(), {3000, 100, 0}, top, bottom);
        EXPECT_EQ(top, 0.0) << whole[drop].first;
        EXPECT_EQ(bottom, 0.0) << whole[drop].first;
    }
}

// --- upright piece bodies and the full cover ---

class MeshBodyTest : public sftest::WallNeighbourTest {
protected:
    // A corner strip at (0,0) from 0 to 2800: legs 150 along +x and +y.
    static TswPiece Corner()
    {
        TswPiece p;
        p.ptStart = {0, 0, 0};
        p.ptEnd = {0, 0, 2800};
        p.ptLeg1 = {150, 0, 40};  // its height is brought to the start's
        p.ptLeg2 = {0, 150, 0};
        return p;
    }
    CCalAlgMethodWall m_rule;
    CPropVariants m_bag;
};

TEST_F(MeshBodyTest, UprightBodyIsCountedAndKeyed)
{
    CCalEntity* wall = Add(304, {}, {});
    CCalItem* item = Item(wall, 30405, "m2", {});
    int count = 2;  // the third body of the run
    TswPiece piece = Corner();
    m_rule.InitValue();
    EXPECT_EQ(m_rule.CreateTSWPieceEnt(piece, {}, 0, count, item, &m_bag, nullptr), 1);
    EXPECT_EQ(count, 3);
    EXPECT_NEAR(m_rule.GetArea(), 1.68e6, 1e-3);  // 300 x 2800, both sides
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    CPropVariant* key = nullptr;
    ASSERT_TRUE(m_bag.GetValue("TSWWAY" + qncommon::SimpleStr(3, 3), key));
    EXPECT_EQ(key->GetAsInteger(), 0);
    EXPECT_EQ(piece.ptLeg1.z, 0.0);

    // Legs within 2.0 with equal bulges: one leg.
    TswPiece one = Corner();
    one.ptLeg2 = {151, 1, 0};
    m_rule.InitValue();
    m_rule.CreateTSWPieceEnt(one, {}, 0, count, item, &m_bag, nullptr);
    EXPECT_NEAR(m_rule.GetArea(), 150.0 * 2800 * 2, 1e-3);
    EXPECT_EQ(count, 4);
}

TEST_F(MeshBodyTest, SlantedFormSparesABrickWallAlongALeg)
{
    // A brick wall whose edge line runs along the first leg and whose
    // solid takes the corner 0..100 x 0..100.
    auto edge = sftest::Polyline({{0, 0, 0}, {3000, 0, 0}}, false);
    CCalEntity* brick = Add(304, {{"LeftBxOfWall", CPropVariant(edge.get())}}, {Box(-50, -50, 0, 150, 150, 3000)});
    CCalEntity* wall = Add(304, {}, {});
    CCalItem* item = Item(wall, 30405, "m2", {});
    const std::vector<CCalEntity*> cut{brick};
    int count = 0;
    TswPiece a = Corner(), b = Corner();
    m_rule.InitValue();
    m_rule.CreateTSWPieceEnt_XQiang(a, {}, 0, count, item, &m_bag, &cut);
    EXPECT_NEAR(m_rule.GetArea(), 1.68e6, 1e-3);
    m_rule.InitValue();
    m_rule.CreateTSWPieceEnt(b, {}, 0, count, item, &m_bag, &cut);
    // Each leg loses its first 100.
    EXPECT_NEAR(m_rule.GetArea(), 2 * 50.0 * 2800 * 2, 1e-3);
    EXPECT_EQ(count, 2);
}

TEST_F(MeshBodyTest, SlantedFormLeansSoThatTheBodyRisesByTheHeight)
{
    // The corner strip's legs: 150 along +x (leg 1) and 150 along +y. Along
    // (1,0,1) the body is the vector (2800,0,2800): the x leg sweeps 150 x
    // 2800, the y leg 150 x 2800 x sqrt 2; both sides counted.
    const double leaning = 2 * 150.0 * 2800 * (1 + std::sqrt(2.0));
    const double upright = 1.68e6;
    auto edge = [](double y) { return sftest::Polyline({{-1000, y, 0}, {3000, y, 0}}, false); };
    auto left = edge(1000), right = edge(-1000), nearLeft = edge(500);
    struct Case {
        const char* what;
        Bag bag;
        double area;
    } cases[] = {
        {"upright wall", {{"n_nIsXQiang", 0}, {"vctDir", AcGeVector3d(1, 0, 1)}}, upright},
        {"lean along the wall's slant", {{"n_nIsXQiang", 1}, {"vctDir", AcGeVector3d(1, 0, 1)}}, leaning},
        // A lean given downwards rises along its opposite, the same plane.
        {"lean given downwards", {{"n_nIsXQiang", 1}, {"vctDir", AcGeVector3d(-1, 0, -1)}}, leaning},
        // A level lean cannot rise by the height: the body stands upright.
        {"lean without rise", {{"n_nIsXQiang", 1}, {"vctDir", AcGeVector3d(1, 0, 0)}}, upright},
        // The leg's end as far from both edge lines: the wall's own lean;
        // nearer the left one: the left face's (upright here).
        {"equally far from both edges",
         {{"n_nIsXQiang", 1}, {"vctDir", AcGeVector3d(1, 0, 1)}, {"vctLeft", AcGeVector3d(0, 0, 1)},
          {"vctRight", AcGeVector3d(0, 0, 1)}, {"LeftBxOfWall", CPropVariant(left.get())},
          {"RightBxOfWall", CPropVariant(right.get())}},
         leaning},
        {"nearer the left edge",
         {{"n_nIsXQiang", 1}, {"vctDir", AcGeVector3d(1, 0, 1)}, {"vctLeft", AcGeVector3d(0, 0, 1)},
          {"vctRight", AcGeVector3d(1, 0, 1)}, {"LeftBxOfWall", CPropVariant(nearLeft.get())},
          {"RightBxOfWall", CPropVariant(right.get())}},
         upright},
    };
    CCalEntity* wall = Add(304, {}, {});
    CCalItem* item = Item(wall, 30405, "m2", {});
    for (const Case& c : cases) {
        auto owner = Entity(304, c.bag);
        int count = 0;
        TswPiece piece = Corner();
        m_rule.InitValue();
        m_rule.CreateTSWPieceEnt_XQiang(piece, {}, 0, count, item, owner->GetPropW()->GetProps(), nullptr);
        EXPECT_EQ(count, 1) << c.what;
        EXPECT_NEAR(m_rule.GetArea(), c.area, 1e-2) << c.what;
    }
}

TEST_F(MeshBodyTest, FullCoverTakenOutOfTheStrips)
{
    CCalEntity* wall = Add(304, {}, {});
    CCalItem* item = Item(wall, 30405, "m2", {});
    // Both legs lie on full-cover borders meeting at the corner; a third
    // border elsewhere.
    const std::vector<CGeBorder> covers{CGeBorder({-500, 0, 0}, {3000, 0, 0}), CGeBorder({0, 0, 0}, {0, 3000, 0}),
                                        CGeBorder({5000, 0, 0}, {5000, 3000, 0})};
    int count = 0;
    TswPiece kept = Corner();
    m_rule.InitValue();
    m_rule.CreateTSWPieceEnt(kept, covers, 0, count, item, &m_bag, nullptr);  // flag 0: whole
    EXPECT_NEAR(m_rule.GetArea(), 1.68e6, 1e-3);
    TswPiece covered = Corner();
    m_rule.InitValue();
    m_rule.CreateTSWPieceEnt(covered, covers, 1, count, item, &m_bag, nullptr);
    EXPECT_EQ(m_rule.GetArea(), 0.0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(item->GetCalSolid().size(), 1u);
}

TEST_F(MeshBodyTest, AlongABorderTheScanStopsWhereItLiesWhollyOnOne)
{
    const AcGeDoubleArray h{3000, 3000, 0, 0};
    auto face = [&] { return CCreate3DEntity::CreateWall(0, {0, 0, 0}, {1000, 0, 0}, h, 0.03); };
    const CGeBorder piece({0, 0, 0}, {1000, 0, 0});
    // The first covers 0..400 (runs along), the second all of it (the
    // piece lies on it), the third 600..1000 after the stop.
    const std::vector<CGeBorder> covers{CGeBorder({-100, 0, 0}, {400, 0, 0}), CGeBorder({-100, 0, 0}, {2000, 0, 0}),
                                        CGeBorder({600, 0, 0}, {1000, 0, 0})};
    AcDbEntity* body = face();
    CCalAlgMethodWall::SubtractManpuAlongBx(covers, 1, body, piece, 3000, 0);
    EXPECT_EQ(body, nullptr);
    // Without the middle one both others are cut: 200 of 1000 is left.
    body = face();
    CCalAlgMethodWall::SubtractManpuAlongBx({covers[0], covers[2]}, 1, body, piece, 3000, 0);
    EXPECT_NEAR(Area(body), 200.0 * 3000 * 2, 1e-3);
    delete body;
    body = face();
    CCalAlgMethodWall::SubtractManpuAlongBx(covers, 0, body, piece, 3000, 0);
    EXPECT_NEAR(Area(body), 1000.0 * 3000 * 2, 1e-3);
    delete body;
}

TEST_F(MeshBodyTest, FullCoverFaces)
{
    // The wall 0..6000 x -120..120, 3000 high; a 202 column over 1000..1400
    // whose view solid would take 2000 of the face but its deduction solid
    // only its own 400.
    CCalEntity* wall = Add(304, {}, {Box(0, -120, 0, 6000, 240, 3000)});
    CCalEntity* column = Add(202, {}, {Box(1000, -200, 0, 2000, 400, 3000)},
                             new sftest::GivenPoleView(Box(1000, -200, 0, 400, 400, 3000)));
    CCalItem* item = Item(wall, 30405, "m2", {});
    const AcGeDoubleArray heights{3000, 3000, 0, 0};
    const std::vector<CGeBorder> borders{
        CGeBorder({0, 0, 0}, {1.5, 0, 0}),         // within 2.0: skipped
        CGeBorder({10, 0, 0}, {12.5, 0, 0}),       // 2.5 long: used
        CGeBorder({0, 500, 0}, {6000, 500, 0}),    // outside the wall: nothing left
        CGeBorder({0, 0, 0}, {6000, 0, 0}),        // less the column's 400
    };
    int count = 0;
    m_rule.InitValue();
    EXPECT_EQ(m_rule.CreateTSWManpuEnt(wall, item, borders, heights, {}, {column}, {}, count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(m_rule.GetArea(), (2.5 + 5600.0) * 3000 * 2, 1e-2);
    EXPECT_EQ(column->GetModelView()->GetShowMode(), 1);
    ASSERT_EQ(item->GetCalSolid().size(), 2u);

    // A wall whose view holds no solid gets none.
    CCalEntity* bare = Add(304, {}, {});
    int unchanged = 0;
    EXPECT_EQ(m_rule.CreateTSWManpuEnt(bare, item, borders, heights, {}, {}, {}, unchanged), 0);
    EXPECT_EQ(unchanged, 0);
}

}  // namespace
}  // namespace sfwallmeshpieces_test

