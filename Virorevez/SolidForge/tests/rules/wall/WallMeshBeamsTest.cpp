// Wire mesh against beams: the beams along a wall face, the joint lines of
// a stretch with the beam, the strip builder that folds a leg away from an
// outline, and the internal-corner test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "PolylineFixture.h"
#include "WallNeighbourFixture.h"

namespace sfwallmeshbeams_test {
namespace {

using sfvalues::Bag;

void ExpectPoint(const AcGePoint3d& got, const AcGePoint3d& want, const std::string& what, double tol = 1e-6)
{
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

Bag WallBag(double ts, double te)
{
    return {{"Pt_StartPtOfZx", AcGePoint3d(0, 0, 0)},
            {"Pt_EndPtOfZx", AcGePoint3d(6000, 0, 0)},
            {"d_BgOfStartPt", ts},
            {"d_BgOfEndPt", te}};
}

Bag BeamBag(AcGePoint3d s, AcGePoint3d e, double h)
{
    return {{"startpoint", s}, {"endpoint", e}, {"JMHeight", h}};
}

// --- builder ---

TEST(TswByPolyTest, FlatAndFoldedLegs)
{
    const auto wall = sftest::Rect(0, -100, 6000, 100);
    const auto beam = sftest::Rect(0, -50, 6000, 50);
    struct Case {
        const char* what;
        const AcDbPolyline* outline;
        AcGePoint3d pa;
        AcGeVector3d d;
        int fold;
        AcGePoint3d leg1, leg2;
    } cases[] = {
        {"flat", nullptr, {0, 100, 0}, {0, 0, -1}, 0, {0, 100, 2850}, {0, 100, 3150}},
        // Sideways (0,-1): one unit that way lies inside the wall, so out.
        {"folded under a beam", wall.get(), {1000, 100, 0}, {0, 0, -1}, 1, {1000, 100, 2850}, {1000, 250, 3000}},
        // Sideways (0,1): outside the beam, more than 0.1 off its edge.
        {"folded beside a beam", beam.get(), {1000, 50, 0}, {0, 0, 1}, 1, {1000, 50, 3150}, {1000, 200, 3000}},
        // One unit sideways lies 0.05 beyond the beam's edge: on it, so back.
        {"test point on the edge", beam.get(), {1000, 49.05, 0}, {0, 0, 1}, 1, {1000, 49.05, 3150},
         {1000, -100.95, 3000}},
        {"test point 0.2 off the edge", beam.get(), {1000, 49.2, 0}, {0, 0, 1}, 1, {1000, 49.2, 3150},
         {1000, 199.2, 3000}},
        {"no outline", nullptr, {1000, 50, 0}, {0, 0, 1}, 1, {1000, 50, 3150}, {1000, 200, 3000}},
    };
    for (const Case& c : cases) {
        TswPieceArray pieces;
        const AcGePoint3d pb(5000, c.pa.y, 777);
        CCalAlgMethodWall::AddTSWPieceByPoly(pieces, c.outline, c.pa, pb, 0.0, 3000, 3000, c.d, 300, c.fold);
        ASSERT_EQ(pieces.size(), 1u) << c.what;
        ExpectPoint(pieces[0].ptStart, {c.pa.x, c.pa.y, 3000}, c.what);
        ExpectPoint(pieces[0].ptEnd, {5000, c.pa.y, 3000}, c.what);
        ExpectPoint(pieces[0].ptLeg1, c.leg1, c.what);
        ExpectPoint(pieces[0].ptLeg2, c.leg2, c.what);
        EXPECT_EQ(pieces[0].dBulge1, 0.0) << c.what;
        EXPECT_EQ(pieces[0].dBulge2, 0.0) << c.what;
    }
}

// --- joint lines ---

class BeamJointTest : public sfvalues::ValuesTest {
protected:
    static TswPieceArray Joints(const Bag& wall, const Bag& beam, int fold, int beside)
    {
        auto w = Entity(304, wall);
        auto b = Entity(101, beam);
        TswPieceArray pieces;
        const auto outline = sftest::Rect(0, -100, 6000, 100);
        EXPECT_EQ(CCalAlgMethodWall::CreateTSWPieceOfLiang(pieces, outline.get(), w->GetPropW(), b->GetPropW(),
                                                           {0, 100, 0}, {6000, 100, 0}, 0.0, 300, fold, beside),
                  1);
        return pieces;
    }
};

TEST_F(BeamJointTest, UndersideAndTopEdgeWhereTheyExist)
{
    const Bag beam = BeamBag({0, 0, 3500}, {6000, 0, 3500}, 500);
    struct Case {
        const char* what;
        Bag wall, beam;
        int beside;
        std::vector<std::vector<AcGePoint3d>> records;  // start, end, leg1, leg2
    } cases[] = {
        {"underside on the top", WallBag(3000, 3000), beam, 0,
         {{{0, 100, 3000}, {6000, 100, 3000}, {0, 100, 2850}, {0, 100, 3150}}}},
        {"beside: the first leg up", WallBag(3000, 3000), beam, 1,
         {{{0, 100, 3000}, {6000, 100, 3000}, {0, 100, 3150}, {0, 100, 2850}}}},
        {"wall rising above the beam", WallBag(4000, 4000), beam, 0,
         {{{0, 100, 3000}, {6000, 100, 3000}, {0, 100, 2850}, {0, 100, 3150}},
          {{0, 100, 3500}, {6000, 100, 3500}, {0, 100, 3650}, {0, 100, 3350}}}},
        {"top rising through the underside", WallBag(2800, 3200), beam, 0,
         {{{3000, 100, 3000}, {6000, 100, 3000}, {3000, 100, 2850}, {3000, 100, 3150}}}},
        {"underside 100 above the top", WallBag(3000, 3000), BeamBag({0, 0, 3600}, {6000, 0, 3600}, 500), 0, {}},
        // The beam's top level with the wall's top at the start: no top edge.
        {"top edge level at one end", WallBag(3500, 4000), beam, 0,
         {{{0, 100, 3000}, {6000, 100, 3000}, {0, 100, 2850}, {0, 100, 3150}}}},
        // Without "JMHeight" the underside is the axis plane: level with the
        // top, a joint along it; the top edge, level too, gives none.
        {"absent section height", WallBag(3000, 3000),
         {{"startpoint", AcGePoint3d(0, 0, 3000)}, {"endpoint", AcGePoint3d(6000, 0, 3000)}}, 0,
         {{{0, 100, 3000}, {6000, 100, 3000}, {0, 100, 2850}, {0, 100, 3150}}}},
        {"axis standing upright", WallBag(3000, 3000), BeamBag({0, 0, 3000}, {0, 0, 3500}, 500), 0, {}},
    };
    for (const Case& c : cases) {
        const TswPieceArray pieces = Joints(c.wall, c.beam, 0, c.beside);
        ASSERT_EQ(pieces.size(), c.records.size()) << c.what;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::string what = std::string(c.what) + " #" + std::to_string(i);
            ExpectPoint(pieces[i].ptStart, c.records[i][0], what);
            ExpectPoint(pieces[i].ptEnd, c.records[i][1], what);
            ExpectPoint(pieces[i].ptLeg1, c.records[i][2], what);
            ExpectPoint(pieces[i].ptLeg2, c.records[i][3], what);
            EXPECT_NEAR(pieces[i].dBulge, 0.0, 1e-12) << what;
        }
    }
}

TEST_F(BeamJointTest, SlantedWallFoldsAlongItsFace)
{
    // Same heights; the folded leg runs down the leaning face instead of
    // across the wall's top.
    const AcGeVector3d lean(0, 0.5, std::sqrt(3.0) / 2);
    Bag wall = WallBag(3000, 3000);
    wall.emplace_back("n_nIsXQiang", 1);
    wall.emplace_back("vctDir", lean);
    const TswPieceArray pieces = Joints(wall, BeamBag({0, 0, 3500}, {6000, 0, 3500}, 500), 1, 0);
    ASSERT_EQ(pieces.size(), 1u);
    ExpectPoint(pieces[0].ptStart, {0, 100, 3000}, "start");
    ExpectPoint(pieces[0].ptLeg1, {0, 100, 2850}, "first leg");
    // One unit along -lean lies inside the wall: the leg runs along +lean.
    ExpectPoint(pieces[0].ptLeg2, AcGePoint3d(0, 100, 3000) + lean * 150.0, "folded leg");
}

// --- beam search and the corner test ---

class BeamSearchTest : public sftest::WallNeighbourTest {
protected:
    // The wall (0,0)-(6000,0), 200 thick, 0-3000; the face y = 100.
    CCalEntity* Wall(int solids = 1)
    {
        std::vector<AcDbEntity*> body;
        for (int i = 0; i < solids; ++i) body.push_back(sftest::Box(0, -100, 0, 6000, 200, 3000));
        CCalEntity* w = Add(304, WallBag(3000, 3000), body);
        Outline(w, 0, -100, 6000, 100);
        return w;
    }
    // A beam along x over the plan box, its underside at 3000 and its top
    // at 3500, its solid reaching down to `solidBottom`.
    CCalEntity* Beam(double x0, double y0, double x1, double y1, double solidBottom = 2900)
    {
        const double ym = (y0 + y1) / 2;
        CCalEntity* b = Add(101, BeamBag({x0, ym, 3500}, {x1, ym, 3500}, 500),
                            {sftest::Box(x0, y0, solidBottom, x1 - x0, y1 - y0, 3500 - solidBottom)});
        Outline(b, x0, y0, x1, y1);
        return b;
    }
    static TswPieceArray Search(CCalEntity* w, const std::vector<CCalEntity*>& beams, double c, int flag = 1)
    {
        TswPieceArray pieces;
        CCalAlgMethodWall::CreateTSWPiecesOfLiang(pieces, w, w->GetPropW(), beams, {0, 100, 0}, {6000, 100, 0}, 0.0,
                                                  c, 300, flag);
        return pieces;
    }
};

TEST_F(BeamSearchTest, UnderOrBesideTheBeam)
{
    CCalEntity* w = Wall();
    // 300 wide on the axis: reaching 50 past the face.
    CCalEntity* wide = Beam(0, -150, 6000, 150);
    const TswPieceArray corner = Search(w, {wide}, 50);
    ASSERT_EQ(corner.size(), 1u);
    ExpectPoint(corner[0].ptEnd, {6000, 100, 3000}, "whole face");
    ExpectPoint(corner[0].ptLeg2, {0, 250, 3000}, "folded out under the beam");
    const TswPieceArray flat = Search(w, {wide}, 60);
    ASSERT_EQ(flat.size(), 1u);
    ExpectPoint(flat[0].ptLeg2, {0, 100, 3150}, "flat");
    EXPECT_TRUE(Search(w, {wide}, 50, 0).empty());

    // 100 wide: beside it, projected onto its side y = 50, set back 50.
    const TswPieceArray beside = Search(w, {Beam(0, -50, 6000, 50)}, 50);
    ASSERT_EQ(beside.size(), 1u);
    ExpectPoint(beside[0].ptStart, {0, 50, 3000}, "projected start");
    ExpectPoint(beside[0].ptEnd, {6000, 50, 3000}, "projected end");
    ExpectPoint(beside[0].ptLeg1, {0, 50, 3150}, "up the beam's side");
    ExpectPoint(beside[0].ptLeg2, {0, 200, 3000}, "over the wall's top, away from the beam");

    // Only the stretch under a shorter beam.
    const TswPieceArray part = Search(w, {Beam(2000, -150, 4000, 150)}, 60);
    ASSERT_EQ(part.size(), 1u);
    ExpectPoint(part[0].ptStart, {2000, 100, 3000}, "part start");
    ExpectPoint(part[0].ptEnd, {4000, 100, 3000}, "part end");
}

TEST_F(BeamSearchTest, BeamsThatGiveNoStretchUnderThem)
{
    CCalEntity* w = Wall();
    // A stretch 3 long under the beam is dropped (the face is then taken
    // as beside it, projected onto its side y = 150); 3.5 is kept.
    const TswPieceArray shortPart = Search(w, {Beam(0, -150, 3, 150)}, 60);
    ASSERT_EQ(shortPart.size(), 1u);
    EXPECT_NEAR(shortPart[0].ptStart.y, 150.0, 1e-6);
    const TswPieceArray kept = Search(w, {Beam(0, -150, 3.5, 150)}, 60);
    ASSERT_EQ(kept.size(), 1u);
    ExpectPoint(kept[0].ptEnd, {3.5, 100, 3000}, "kept part");

    // Crossing the wall; resting on its top (no second try lower); a wall
    // with two solids; no beams.
    CCalEntity* crossing = Add(101, BeamBag({3000, -1000, 3500}, {3000, 1000, 3500}, 500),
                               {sftest::Box(2900, -1000, 2900, 200, 2000, 600)});
    Outline(crossing, 2900, -1000, 3100, 1000);
    EXPECT_TRUE(Search(w, {crossing}, 60).empty());
    EXPECT_TRUE(Search(w, {Beam(0, -150, 6000, 150, 3000)}, 60).empty());
    EXPECT_TRUE(Search(Wall(2), {Beam(0, -150, 6000, 150)}, 60).empty());
    EXPECT_TRUE(Search(w, {}, 60).empty());

    // Two beams: records in list order.
    const TswPieceArray two = Search(w, {Beam(3000, -150, 6000, 150), Beam(0, -150, 3000, 150)}, 60);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0].ptStart.x, 3000.0, 1e-6);
    EXPECT_NEAR(two[1].ptStart.x, 0.0, 1e-6);
}

TEST_F(BeamSearchTest, CornerByHowFarTheNeighbourReachesPastTheFace)
{
    CCalEntity* w = Wall();
    const CGeBorder face({0, 100, 0}, {6000, 100, 0}, 0.0);
    const auto reaching = sftest::Rect(2000, -150, 4000, 150);
    const auto flush = sftest::Rect(2000, -100, 4000, 100);
    struct Case {
        const char* what;
        const AcDbPolyline* outline;
        double bulge, c;
        int corner;
    } cases[] = {
        {"reach 50, C 50", reaching.get(), 0.0, 50, 1},
        {"reach 50, C 50.0005", reaching.get(), 0.0, 50.0005, 1},
        {"reach 50, C 60", reaching.get(), 0.0, 60, 0},
        {"flush, C 0.01", flush.get(), 0.0, 0.01, 0},
        {"flush, C 0", flush.get(), 0.0, 0, 1},
        {"arched face", reaching.get(), 0.2, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCalAlgMethodWall::IsYinJiaoOverFace(w, CGeBorder(face.GetPointBegin(), face.GetPointEnd(), c.bulge),
                                                       {0, 100, 0}, c.outline, c.c),
                  c.corner)
            << c.what;
    CCalEntity* bare = Add(304, WallBag(3000, 3000), {});
    EXPECT_EQ(CCalAlgMethodWall::IsYinJiaoOverFace(bare, face, {0, 100, 0}, reaching.get(), 50), 0);
}

}  // namespace
}  // namespace sfwallmeshbeams_test
